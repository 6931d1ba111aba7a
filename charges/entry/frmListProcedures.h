#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace charges {

// "List Of OR Procedures": tags a charged operation with one of the operating room's procedures.
// One picker per tagging; TaggedProcedureCode() is empty when it was closed without a pick.
class frmListProcedures : public QDialog
{
    Q_OBJECT

public:
    explicit frmListProcedures(QWidget *parent = nullptr);

    QString TaggedProcedureCode() const { return m_taggedProcedureCode; }

private Q_SLOTS:
    void cmdOption_Click();
    void cmdCancel_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    QLabel *lblHeading = nullptr;
    controls::FlexGrid *mshFlexProcedures = nullptr;
    QPushButton *cmdOption = nullptr;
    QPushButton *cmdCancel = nullptr;

    QString m_taggedProcedureCode;
};

} // namespace charges
