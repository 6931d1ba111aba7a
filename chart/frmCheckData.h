#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chart {

// What the missing-information dialog shows and, after an accepted close, what it saved.
struct CheckDataEntry
{
    QString IdNum;
    QString AdmittingDiagnosis;
    QString ChiefComplaints;
    QString Diet;
    // Empty unless a diet was picked: the admission then keeps its diet.
    QString DietID;
};

// "Please Enter the Missing Information": the admitting diagnosis, chief complaints and diet of an
// admission, saved in one transaction without a transaction user.
class frmCheckData : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheckData(QWidget *parent = nullptr);

    void setEntry(const CheckDataEntry &entry);
    CheckDataEntry entry() const;

private Q_SLOTS:
    void cmdOption_Click(int index);
    void cmdDiet_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void save();

    std::array<QPlainTextEdit *, 2> txtEntry{};
    std::array<QLineEdit *, 2> txtDiet{};
    QPushButton *cmdDiet = nullptr;
    std::array<QPushButton *, 2> cmdOption{};
    QString m_idNum;
};

} // namespace chart
