/*
 * Runs a Reports menu command from its catalogue row: it tests the right, asks for the period,
 * prepares data where needed, collects the values, then shows one or two templates. The dialogs
 * and the value lookup meet in the session, where ReportDateFrom and ReportDateTo carry the chosen
 * period and an empty start date means cancelled. printReport() sends the finished request to an
 * installed output, or to the report engine when there is none.
 */
#include "ReportCommand.h"

#include "ErrorBox.h"
#include "MessageBox.h"
#include "ReportCatalogue.h"
#include "ReportDates.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "UserRights.h"
#include "frmReport.h"
#include "frmReportDate.h"
#include "frmReportMonth.h"
#include "modGlobals.h"
#include "report_queries.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <stdexcept>

namespace shell {

namespace {

// Not owned: whoever installs an output must keep it alive until it is replaced or cleared with
// nullptr.
ReportOutput *installedOutput = nullptr;

// The load has to come first, because ShowReport is not told the template. The file name is looked
// up in the Reports folder beside the program.
void showInEngine(const ReportRequest &request)
{
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\") + request.templateFile,
                        request.values);
    reports::ShowReport(request.groupTree, request.caption,
                        request.window == ReportWindow::Modal ? reports::Output::MedicationSheet
                                                              : reports::Output::Viewer,
                        reports::PrintExport::Allowed);
}

void askRange(const ReportItem &item, QWidget *parent)
{
    frmReport dialog(parent);
    if (!item.dialogTitle.isEmpty())
        dialog.setWindowTitle(item.dialogTitle);
    // Each command sets the limit itself, so a report that may look ahead never lends it to the next.
    switch (item.dialog) {
    case ReportDialog::RangeFuture:
        dialog.setAllowFutureDate(true);
        break;
    case ReportDialog::RangeCapped:
        dialog.setAllowFutureDate(false);
        dialog.setMaximumDate(serverToday());
        break;
    // Only Range arrives here, as askPeriod() sends just the three range kinds to askRange().
    default:
        dialog.setAllowFutureDate(false);
        break;
    }
    ui::execModal(dialog);
}

void askMonth(const ReportItem &item, QWidget *parent)
{
    frmReportMonth dialog(parent);
    if (!item.dialogTitle.isEmpty())
        dialog.setWindowTitle(item.dialogTitle);
    dialog.dtpMonth->setMaximumDate(serverToday());
    ui::execModal(dialog);
}

void askDate(qint16 mode, QWidget *parent)
{
    frmReportDate dialog(parent);
    dialog.setSetMode(mode);
    ui::execModal(dialog);
}

// Shows the item's dialog; false when the user cancelled it.
bool askPeriod(const ReportItem &item, QWidget *parent)
{
    // None returns true without looking at the dates, which may be left from an earlier command.
    // The other kinds go on to the last line, which reads the outcome from the session and not
    // from a dialog result.
    core::Session &s = core::session();
    switch (item.dialog) {
    case ReportDialog::None:
        return true;
    case ReportDialog::Range:
    case ReportDialog::RangeCapped:
    case ReportDialog::RangeFuture:
        askRange(item, parent);
        break;
    case ReportDialog::Month:
        askMonth(item, parent);
        break;
    case ReportDialog::MonthPicker:
        askDate(1, parent);
        break;
    case ReportDialog::YearPicker:
        askDate(2, parent);
        // A cancelled dialog leaves the start empty and this test keeps it so; otherwise it would
        // become "01/01/" and pass for a choice. From "03/01/2024" the last four characters give
        // 01/01/2024 to 12/31/2024.
        if (!s.ReportDateFrom.isEmpty()) {
            const QString year = s.ReportDateFrom.right(4);
            s.ReportDateFrom = QStringLiteral("01/01/") + year;
            s.ReportDateTo = QStringLiteral("12/31/") + year;
        }
        break;
    }
    return !s.ReportDateFrom.isEmpty();
}

QVariant value(const ReportArgument &argument)
{
    const core::Session &s = core::session();
    switch (argument.value) {
    case ReportValue::Literal:
        return argument.literal;
    case ReportValue::From:
        return s.ReportDateFrom;
    case ReportValue::To:
        return s.ReportDateTo;
    case ReportValue::HospitalName:
        return s.HospitalInfo.Company;
    case ReportValue::HospitalAddress:
        return s.HospitalInfo.Address1;
    case ReportValue::Station:
        return s.StationCode;
    case ReportValue::ShowAmount:
        return s.HospitalInfo.IsShowAmount;
    case ReportValue::UserName:
        return s.CurrentUser.EmployeeName;
    case ReportValue::UserCode:
        return s.CurrentUser.EmployeeCode;
    case ReportValue::CaseNumber:
        // Empty text, or text that is not a number, becomes 0; " 12 " becomes 12.
        return s.ReportStartCaseNo.trimmed().toDouble();
    case ReportValue::ServerDay:
        // Read now: the last read may lie before midnight.
        core::GetServerDate();
        return reportDateText(core::session().ServerDate.date());
    case ReportValue::PatientName:
        return s.CurrentPatient.PatientName;
    case ReportValue::PatientAddress:
        return s.CurrentPatient.PatientAddress;
    case ReportValue::AccountNumber:
        return s.CurrentPatient.AccountNumber;
    case ReportValue::AccountHolder:
        return s.CurrentPatient.AccountHolder;
    case ReportValue::IdNum:
        return s.CurrentPatient.IdNum.trimmed();
    case ReportValue::HospNum:
        return s.CurrentPatient.HospNum.trimmed();
    case ReportValue::AdmissionDate:
        return s.CurrentPatient.AdmissionDate;
    case ReportValue::DischargeDate:
        return s.CurrentPatient.DischargeDate;
    case ReportValue::RoomID:
        return s.CurrentPatient.RoomID;
    }
    // Reached when a ReportValue has no case above. The report then gets an invalid QVariant in
    // that position, so a new kind needs its own case.
    return {};
}

} // namespace

void printReport(const ReportRequest &request)
{
    if (installedOutput)
        installedOutput->show(request);
    else
        showInEngine(request);
}

void installReportOutput(ReportOutput *output)
{
    installedOutput = output;
}

void runReportCommand(const QString &menu, QWidget *parent)
{
    // The returns inside leave only this callback, after a refused right or a cancelled dialog,
    // with nothing printed.
    ui::attempt(parent, [&] {
        core::Session &s = core::session();
        const ReportItem *item = reportItem(menu, s.HospitalInfo.ClientCode);
        if (!item)
            throw std::logic_error("The Reports menu has no report \"" + menu.toStdString() + "\".");
        if (!item->right.isEmpty() && !core::HasRight(item->right)) {
            ui::showMessage(parent, reportRightRefusal(item->right), QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        if (!askPeriod(*item, parent))
            return;
        // Has to follow the dialog, which sets the two dates, and come before printing, which uses
        // the prepared data.
        if (item->steps == ReportSteps::Statistical)
            prepareMonthlyReport(core::connection(), s.ReportDateFrom, s.ReportDateTo);
        // Filled in the order of the row's arguments, because the values reach the template by
        // position.
        QVariantList values;
        for (const ReportArgument &argument : item->arguments)
            values.append(value(argument));
        printReport({item->templateFile, values, item->caption, item->window, item->groupTree});
        // The second part reuses the caption, window and group tree but takes the two dates alone,
        // whatever arguments the row lists.
        if (item->steps == ReportSteps::Logbook && !s.SystemSettings.LogbookOnePage())
            printReport({item->secondTemplate, {s.ReportDateFrom, s.ReportDateTo}, item->caption, item->window,
                         item->groupTree});
    });
}

} // namespace shell
