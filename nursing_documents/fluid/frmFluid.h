#pragma once

#include "fluid_queries.h"

#include <QDialog>
#include <QString>
#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nursing_documents {

// "Fluid Intake and Output Entry": one admission's fluid balance of one day, a column for each shift
// and one for the 24 hours, each saved by its own "Save"; "Print" prints the day's stored sheet,
// "Print All" every day of the admission. Nothing is computed: the nurse types the totals.
class frmFluid : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PName READ PName WRITE setPName)

public:
    explicit frmFluid(QWidget *parent = nullptr);

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    QString PName() const { return m_pName; }
    void setPName(const QString &name) { m_pName = name; }

    // The opening, once the opener has set the properties: the server's day and its stored columns. A
    // database error reaches the caller, and the form is not shown.
    void Form_Load();

public Q_SLOTS:
    void cmdSave_Click(int Index);
    void Command1_Click(int Index);
    void dtpDate_Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void LoadFluidEntries(const QDate &day);
    void ClearFluidEntries();
    FluidColumn column(int shift) const;
    void print(bool allDays);

    QGroupBox *Frame1 = nullptr;
    QLabel *lblID = nullptr;
    QLabel *lblPatient = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QDateEdit *dtpDate = nullptr;
    std::array<QLabel *, 3> Label29{};
    std::array<QLineEdit *, FluidShifts> txtOral{};
    std::array<QLineEdit *, FluidShifts> txtParenteral{};
    std::array<QLineEdit *, FluidShifts> txtInputTotal{};
    std::array<QLineEdit *, FluidShifts> txtUrine{};
    std::array<QLineEdit *, FluidShifts> txtDrainage{};
    std::array<QLineEdit *, FluidShifts> txtOthers{};
    std::array<QLineEdit *, FluidShifts> txtOutputTotal{};
    std::array<QPushButton *, FluidShifts> cmdSave{};
    std::array<QPushButton *, 3> Command1{};

    QString m_idNum;
    QString m_pName;
};

} // namespace nursing_documents
