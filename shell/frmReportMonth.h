#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace shell {

// "ENTER Report Month": asks for a month and the first case number of a report. "OK" leaves the first
// and the last day of the month in ReportDateFrom and ReportDateTo ("mm/dd/yyyy") and the number as
// typed in ReportStartCaseNo; "Cancel" leaves the dates empty and the number as it was.
class frmReportMonth : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportMonth(QWidget *parent = nullptr);

    QDateEdit *dtpMonth = nullptr;
    QLineEdit *txtCase = nullptr;
    QPushButton *cmdOption[2] = {};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void cmdOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
};

// True when the text is a number above 0 ("3", "1.5"); false for an empty text, "0", "." or "1/2".
bool isStartingCaseNumber(const QString &text);

} // namespace shell
