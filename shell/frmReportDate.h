#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace shell {

// "Report Date": asks for one date, shown as a day, a month or a year. "OK" leaves the whole chosen
// date in both ReportDateFrom and ReportDateTo as "mm/dd/yyyy"; "Cancel" leaves both empty.
class frmReportDate : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportDate(QWidget *parent = nullptr);

    // The picker's display: 1 "MM/yyyy", 2 "yyyy", any other value "MM/dd/yyyy".
    void setSetMode(qint16 mode);
    qint16 setMode() const { return m_mode; }

    QDateEdit *dtpDate = nullptr;
    QPushButton *cmdOption[2] = {};

private Q_SLOTS:
    void cmdOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    qint16 m_mode = 0;
};

} // namespace shell
