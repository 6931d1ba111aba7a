#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace charges {

// The doctors' meal of an operating-room line: the amount, the procedure it goes with and remarks.
struct MealEntry
{
    double Amount = 0;
    QString Procedure;
    QString Remarks;
};

// "Additional Amount (Doctors' Meals)": the amount and remarks of the doctors' meal added to an
// operating-room line. Borderless; OK, with an amount that is a number or empty (0), is its only way out.
class frmMeals : public QDialog
{
    Q_OBJECT

public:
    explicit frmMeals(QWidget *parent = nullptr);

    // What the dialog shows when it opens.
    void setEntry(const MealEntry &entry);
    // The amount and remarks confirmed with OK.
    MealEntry result() const { return m_result; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void chkClear_Click();
    void cmdOK_Click();

    QLabel *lblHeading = nullptr;
    std::array<QLabel *, 3> Label1{};
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QCheckBox *chkClear = nullptr;
    QPushButton *cmdOK = nullptr;

    MealEntry m_result;
    bool m_confirmed = false;
};

} // namespace charges
