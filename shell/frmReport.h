#pragma once

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QPushButton;

namespace shell {

// "ENTER Report Date": asks for the period of a report from one day to another. "&View" leaves the two
// days in ReportDateFrom and ReportDateTo as "mm/dd/yyyy"; "&Close" (or Esc) leaves both empty.
class frmReport : public QDialog
{
    Q_OBJECT

public:
    explicit frmReport(QWidget *parent = nullptr);

    // Both pickers reach 12/31/9999 when true, the server date when false (as at first).
    void setAllowFutureDate(bool allow);
    bool allowFutureDate() const { return m_allowFutureDate; }
    // The latest selectable date of both pickers, whatever AllowFutureDate holds.
    void setMaximumDate(const QDate &date);

    QGroupBox *fraDates = nullptr;
    QDateEdit *dtpFrom = nullptr;
    QDateEdit *dtpTo = nullptr;
    QPushButton *cmdOption[2] = {};

private Q_SLOTS:
    void cmdOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    bool m_allowFutureDate = false;
};

} // namespace shell
