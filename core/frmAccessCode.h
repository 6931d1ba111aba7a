#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace core {

// A second way into the rights editor, for a sign-in to department "00" with the configured code of
// this form. Shown modally.
class frmAccessCode : public QDialog
{
    Q_OBJECT

public:
    explicit frmAccessCode(QWidget *parent = nullptr);

private Q_SLOTS:
    void txtAccessCode_ReturnPressed();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    QLabel *lblTitle = nullptr;
    QLabel *lblSubTitle = nullptr;
    QLineEdit *txtAccessCode = nullptr;
};

} // namespace core
