#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace case_rate {

// "Message": a longer notice with the information icon and one OK. The text cannot be selected or
// edited; whatever takes the focus hands it to OK, so Enter closes the box.
class frmCustomMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmCustomMessage(QWidget *parent = nullptr);

    void setMessage(const QString &text);
    QString message() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    QLabel *Picture1 = nullptr;
    QPlainTextEdit *txtMessage = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace case_rate
