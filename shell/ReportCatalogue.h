#pragma once

#include "ReportCommand.h"

#include <QList>
#include <QString>
#include <QVariant>

// The Reports menu's report commands, one row each: what differs from one report to the next. The
// command that runs a row is ReportCommand's runReportCommand.
namespace shell {

enum class ReportDialog {
    None,
    Range,       // frmReport, reaching the server date
    RangeCapped, // frmReport, its latest date set to the server date by the command
    RangeFuture, // frmReport, reaching 12/31/9999
    Month,       // frmReportMonth: a month and a starting case number
    MonthPicker, // frmReportDate in mode 1
    YearPicker,  // frmReportDate in mode 2; the period becomes the whole year
};

// A value the command passes, built when the dialog has closed.
enum class ReportValue {
    Literal, // the argument's own literal
    From,
    To,
    HospitalName,
    HospitalAddress,
    Station,
    ShowAmount,
    UserName,
    UserCode,
    CaseNumber, // the month dialog's starting case number, as a number
    ServerDay,  // the server's date read now, as "mm/dd/yyyy"
    // The current patient's, as they stand; empty before any patient was chosen.
    PatientName,
    PatientAddress,
    AccountNumber,
    AccountHolder,
    IdNum,   // trimmed
    HospNum, // trimmed
    AdmissionDate,
    DischargeDate,
    RoomID,
};

struct ReportArgument
{
    ReportValue value = ReportValue::Literal;
    QVariant literal;
};

// What a command does beside the common steps.
enum class ReportSteps {
    Standard,
    Logbook,     // modal viewer; then `secondTemplate` with from, to unless LogbookOnePage
    Statistical, // prepares the month's rows with STATION..sp_Or_MonthlyReport first
};

struct ReportItem
{
    QString menu;   // the menu item's name
    QString client; // the client code this row is for; empty: every other client
    QString right;
    ReportDialog dialog = ReportDialog::None;
    QString dialogTitle; // empty: the dialog keeps its own
    QString templateFile;
    QList<ReportArgument> arguments;
    QString caption;
    reports::GroupTree groupTree = reports::GroupTree::Hidden;
    ReportWindow window = ReportWindow::Viewer;
    ReportSteps steps = ReportSteps::Standard;
    QString secondTemplate;
};

const QList<ReportItem> &reportCatalogue();
// The row of the menu item for this client (the client's own row, else the row for every client);
// nullptr when the item is no report command.
const ReportItem *reportItem(const QString &menu, const QString &clientCode);

// The refusal of a right that report commands test.
QString reportRightRefusal(const QString &right);

} // namespace shell
