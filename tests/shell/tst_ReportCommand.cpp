/*
 * Checks what a report menu item asks the user and what it hands to the report output. A test
 * prepares the session and the database, queues the dialog's answer in MessageScript, usually puts
 * a RecordingReportOutput in place, and then calls runReportCommand. The recorded requests are
 * compared by template, values, caption and window. Script and output have to exist before the
 * command runs, and the queued answers write into local variables of the test, which must outlive
 * the command. Besides the normal run of the items, the tests cover cancelled dialogs, missing
 * rights, a failing database and a missing template.
 */
#include "MessageScript.h"
#include "RecordingReportOutput.h"
#include "ReportCommand.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "frmReport.h"
#include "frmReportDate.h"
#include "frmReportMonth.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>
#include <tuple>

using namespace shell;

namespace {

// init stores this as the session's server date, so the latest day a dialog offers does not depend
// on the day the test runs.
const QDate Today(2026, 12, 26);

// How the test answers the command's dialog: its class, what it enters, and whether it confirms.
struct Answer
{
    // Text that merely begins with "date" also picks the date dialog: "date2023" enters 17 May
    // 2023 in place of 10 November 2026.
    QString dialog; // "range", "month", "date" or empty for none
    bool confirm = true;
};

// Queues the answer and returns; the lambda runs later, inside the command. It therefore copies
// the answer, which callers pass as a temporary, but keeps references to title and latest, which
// the caller must hold until the command is over. With an empty dialog name nothing is queued,
// title stays empty and latest stays an invalid date.
void expectDialog(MessageScript &script, const Answer &answer, QString &title, QDate &latest)
{
    // The three dialogs share one layout: button 0 confirms and button 1 cancels.
    const int button = answer.confirm ? 0 : 1;
    if (answer.dialog == QLatin1String("range")) {
        // The title and the limit are read before the dates are entered, so they are what the
        // command itself had set. Both dates lie before Today and so within the usual limit.
        script.expectDialog<frmReport>([=, &title, &latest](frmReport &d) {
            title = d.windowTitle();
            latest = d.dtpTo->maximumDate();
            d.dtpFrom->setDate(QDate(2026, 12, 1));
            d.dtpTo->setDate(QDate(2026, 12, 15));
            d.cmdOption[button]->click();
        });
    } else if (answer.dialog == QLatin1String("month")) {
        // The blanks around 41 are deliberate input: the OR Logbook test expects the number 41.0
        // from them. The first of November stands for the whole month there, 11/01/2026 to
        // 11/30/2026.
        script.expectDialog<frmReportMonth>([=, &title, &latest](frmReportMonth &d) {
            title = d.windowTitle();
            latest = d.dtpMonth->maximumDate();
            d.dtpMonth->setDate(QDate(2026, 11, 1));
            d.txtCase->setText(QStringLiteral(" 41 "));
            d.cmdOption[button]->click();
        });
    } else if (answer.dialog.startsWith(QLatin1String("date"))) {
        // This dialog reports its mode in place of a title, "1" for a month and "2" for a year. It
        // leaves latest alone, so rows that use it expect an invalid QDate.
        script.expectDialog<frmReportDate>([=, &title](frmReportDate &d) {
            title = QString::number(d.setMode());
            d.dtpDate->setDate(answer.dialog == QLatin1String("date2023") ? QDate(2023, 5, 17) : QDate(2026, 11, 10));
            d.cmdOption[button]->click();
        });
    }
}

using Values = QVariantList;

} // namespace

// QtTest runs init before and cleanup after each row of a data table, so no row sees the session
// or the database of the row before it.
class tst_ReportCommand : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        // The reset comes first, since it would wipe the session values filled in below.
        core::resetProcessState();
        QVERIFY(m_db.open());
        core::Session &s = core::session();
        s.ServerDate = QDateTime(Today, QTime(9, 15));
        // The name, the address and the user below reappear among the values of several reports,
        // so the tables repeat these texts exactly.
        s.HospitalInfo.Company = QStringLiteral("Riverside Medical Center");
        s.HospitalInfo.Address1 = QStringLiteral("12 Mabini Street, Iloilo City");
        s.CurrentUser.EmployeeCode = QStringLiteral("1001");
        s.CurrentUser.EmployeeName = QStringLiteral("Santos, Maria");
    }

    void cleanup()
    {
        // The current report is held outside the test object, so one left behind would reach the
        // next test. It is let go before the database is closed.
        reports::ReleaseCurrentReport();
        m_db.close();
    }

    // One row for each item and client. The row's values have to be streamed in the order of the
    // columns and with their types; a QString column also takes a plain literal. For the date
    // dialog the title column holds the mode number, and latest is an invalid QDate where no limit
    // is recorded.
    void eachItemPassesItsValuesToItsTemplate_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDate>("latest");
        QTest::addColumn<QString>("file");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<bool>("modal");

        const QString name = QStringLiteral("Riverside Medical Center");
        const QString address = QStringLiteral("12 Mabini Street, Iloilo City");
        // The two days that expectDialog enters in the range dialog, as the text a report
        // receives: month, day, year.
        const Values period{"12/01/2026", "12/15/2026"};
        const QString census = QStringLiteral("Enter Report Dates for Census Report");
        // The limit expected of a dialog that accepts days ahead of the server date.
        const QDate future(9999, 12, 31);
        QTest::newRow("Price List") << "KAVIN" << "mnuPriceList" << "" << "" << QDate() << "ListProcedures.RPT"
                                    << Values{"OR"} << "List of Procedures and Supplies" << false << false;
        // Values are compared by position, so their order is part of what is checked. The address
        // comes before the name here, while the Monthly Report of ZOVA wants the name first.
        QTest::newRow("Monthly Census Report")
            << "DEMO" << "mnuCensusOrig" << "range" << census << Today << "MonthlyCensus.rpt"
            << Values{address, name, "A", "12/01/2026", "12/15/2026"} << "Operating Room Census Report" << false << false;
        // The four DOLIQ census items share one template and differ in two letters: D or S for
        // detailed or summary, then H or A for HMO patients or all patients.
        QTest::newRow("HMO Patients Detailed")
            << "DOLIQ" << "mnuCensusDetailed" << "range" << census << Today << "MonthlyCensus.rpt"
            << Values{address, name, "D", "H", "12/01/2026", "12/15/2026"} << "Operating Room Census Report (Detailed)"
            << false << false;
        QTest::newRow("HMO Patients Summary")
            << "DOLIQ" << "mnuCensusSummary" << "range" << census << Today << "MonthlyCensus.rpt"
            << Values{address, name, "S", "H", "12/01/2026", "12/15/2026"} << "Operating Room Census Report (Summary)"
            << false << false;
        QTest::newRow("All Patients Detailed")
            << "DOLIQ" << "mnuCensusAllDetailed" << "range" << census << Today << "MonthlyCensus.rpt"
            << Values{address, name, "D", "A", "12/01/2026", "12/15/2026"} << "Operating Room Census Report (Detailed)"
            << false << false;
        QTest::newRow("All Patients Summary")
            << "DOLIQ" << "mnuCensusAllSummary" << "range" << census << Today << "MonthlyCensus.rpt"
            << Values{address, name, "S", "A", "12/01/2026", "12/15/2026"} << "Operating Room Census Report (Summary)"
            << false << false;
        // The same menu name leads to different templates. ZOVA's takes the name, the address and
        // a heading before the dates; the other clients' takes the dates alone and shows the group
        // tree.
        QTest::newRow("Monthly Report, ZOVA")
            << "ZOVA" << "mnuMonthly" << "range" << "Enter Report Date for Monthly Report" << Today
            << "Monthly_Report.RPT" << Values{name, address, "MONTHLY MICU REPORT", "12/01/2026", "12/15/2026"}
            << "Monthly Report" << false << false;
        QTest::newRow("Monthly Report, other clients")
            << "DEMO" << "mnuMonthly" << "range" << "Enter Report Date for Monthly Report" << Today
            << "MonthlyReport.RPT" << period << "Monthly Report" << true << false;
        QTest::newRow("PhilHealth LogBook, hidden")
            << "DEMO" << "mnuPhilhealth" << "range" << "Enter Report Date for Philhealth LogBook" << Today
            << "DailyAdmissionLogbook.rpt" << Values{"12/01/2026", "12/15/2026", address} << "Philhealth LogBook" << false
            << false;
        // The blank at the end of the title belongs to the expected text, since the comparison is
        // exact.
        QTest::newRow("Schedule of Operations reaches ahead")
            << "DEMO" << "mnuScheduleofoperations" << "range" << "Enter Report Date " << future
            << "ScheduleofOperation.rpt" << period << "Schedule of Operations Report" << false << false;
        QTest::newRow("OR Mandatory Report")
            << "ZOVA" << "mnuORMandatory" << "range" << "Enter Report Date for OR Mandatory Report" << Today
            << "OR_Mandatory_Report.rpt" << period << "OR Mandatory" << false << false;
        QTest::newRow("OR Report") << "DEMO" << "mnuORReport" << "range" << "Enter Report Date for OR Report" << Today
                                   << "ORReport.rpt" << period << "OR Report" << false << false;
        // For this client the logbook asks for a range and makes one modal report without a
        // caption. The month dialog and the two parts of the other form are covered by
        // orLogbookShowsItsSecondPartUnlessOnePage.
        QTest::newRow("OR Logbook, GAVLU") << "GAVLU" << "mnuORLogbook" << "range" << "ENTER Report Date" << Today
                                           << "DailyORLogbook.rpt" << period << "" << false << true;
        // Although the dialog is in month mode, the picked day goes to the report unchanged as
        // 11/10/2026, followed by the employee code of the current user.
        QTest::newRow("Monthly OR Room Cases")
            << "FUB" << "mnuMonthlyORRoomCases" << "date" << "1" << QDate() << "MonthlySummaryORDRCases.rpt"
            << Values{"11/10/2026", "1001"} << "Monthly Summary of OR Room Cases" << false << false;
        // The picked day is widened to its year: 17 May 2023 becomes 01/01/2023 to 12/31/2023. A
        // year other than that of Today shows that the choice is used and not the server date.
        QTest::newRow("Yearly OR Room Cases")
            << "FUB" << "mnuYearlyORRoomCases" << "date2023" << "2" << QDate() << "YearlyReport_OrCases.rpt"
            << Values{"01/01/2023", "12/31/2023"} << "OR Cases Yearly Report" << false << false;
        QTest::newRow("OR Top Cases") << "FUB" << "mnuTopCases" << "range" << "Enter Report Date for Room Cases" << Today
                                      << "OrTopRoomCases.rpt" << period << "Census Report" << false << false;
        // Uses the same template and dates as the OR Mandatory Report, so only the dialog title
        // and the caption tell the two items apart.
        QTest::newRow("DOH LogBook, hidden")
            << "DEMO" << "mnuDOH" << "range" << "Enter Report Date for DOH LogBook OR/DR Cases Report" << Today
            << "OR_Mandatory_Report.rpt" << period << "DOH LogBook OR/DR Cases" << false << false;
        // Without a dialog or values the row still needs its empty entries, because each column
        // has to be filled.
        QTest::newRow("Cash Basis, hidden") << "DEMO" << "mnuCash" << "" << "" << QDate() << "CashBasisAllPatients.RPT"
                                            << Values{} << "Cash Basis Report" << false << false;
        QTest::newRow("Time and Motion")
            << "FUB" << "mnuTimeNMotion" << "range" << "Enter Report Date for Time and Motion" << Today
            << "TimeNMotion.RPT" << period << "Time and Motion" << false << false;
        const QString income = QStringLiteral("Enter Report Date for Income Report");
        QTest::newRow("Equipment Charges") << "DEMO" << "mnuEquipment" << "range" << income << Today
                                           << "EquipmentPostCharge.RPT" << period << "Equipment Charges (EQ)" << false
                                           << false;
        // Both menu names must give the same report, and the menu name serves as the row's name.
        // The last value is a bool, not a text.
        for (const char *menu : {"mnuDetailed", "mnuOldFormatIncomeDetailed"})
            QTest::newRow(menu) << "DEMO" << menu << "range" << income << Today << "Nurse_Station_Income_Detailed.RPT"
                                << Values{"12/01/2026", "12/15/2026", "OR", false} << "Income Report (Detailed)" << false
                                << false;
        for (const char *menu : {"mnuSummary", "mnuOldFormatIncomeSummary"})
            QTest::newRow(menu) << "DEMO" << menu << "range" << income << Today << "Nurse_Station_Income_Summary.RPT"
                                << Values{"12/01/2026", "12/15/2026", "OR", false} << "Income Report (Summary)" << false
                                << false;
        QTest::newRow("New Format detailed") << "DEMO" << "mnuProcedureCount" << "range" << income << Today
                                             << "ProcedureCountYOLT.rpt" << Values{"12/01/2026", "12/15/2026", "OR"}
                                             << "Income Report (Detailed)" << false << false;
        QTest::newRow("New Format summary") << "DEMO" << "mnuYOLTIncomeReport" << "range" << income << Today
                                            << "IncomeReportYOLT.rpt" << Values{"12/01/2026", "12/15/2026", "OR"}
                                            << "Income Report (Summary)" << false << false;
        // The last value is an empty text and still counts, since a list of three values would not
        // compare equal.
        QTest::newRow("Post Charged Meds Summary")
            << "DEMO" << "mnuMedsSummary" << "range" << "Enter Report Date for Post Charged Meds Summary" << Today
            << "MedSummary.RPT" << Values{"12/01/2026", "12/15/2026", "O", ""} << "Post Charged Meds Summary" << true
            << false;
        // The number sent as the third value tells the shared template how to group: 0 by patient,
        // 1 by doctor, 2 by procedure, 3 by date.
        const std::pair<const char *, int> groupings[] = {
            {"mnuPerDate", 3}, {"mnuPerDoctor", 1}, {"mnuPerPatient", 0}, {"mnuPerProcedure", 2}};
        for (const auto &[menu, grouping] : groupings)
            QTest::newRow(menu) << "DEMO" << menu << "range" << "Enter report date" << Today << "PxOperations.RPT"
                                << Values{"12/01/2026", "12/15/2026", grouping, name, address}
                                << "List of Patients with Operations" << false << false;
        QTest::newRow("Audit Report") << "DEMO" << "mnuAudit" << "range" << "Enter Report Date for Audit Report" << Today
                                      << "Audit_report.RPT"
                                      << Values{"12/01/2026", "12/15/2026", name, address, "OPERATING ROOM AUDIT REPORT"}
                                      << "Audit Report" << false << false;
        // The blank texts keep the places of values that are not filled, so the heading stays
        // fourth and "OR" stays last. The menu is compared through a string_view because comparing
        // two const char pointers would compare addresses and not letters.
        for (const auto &[menu, heading, caption] :
             {std::tuple{"mnuLedger", "PATIENT'S OR LEDGER", "Patient Ledger"},
              std::tuple{"mnuPxCSSR", "PATIENT'S OR-CSSR LEDGER", "Patient's Ledger"}})
            QTest::newRow(menu) << "DEMO" << menu << "" << "" << QDate() << (menu == std::string_view("mnuLedger") ? "Patient_Ledger.RPT" : "Patient_CSR_Ledger.RPT")
                                << Values{name, address, "", heading, "", "", "", "", "", "", "", "", "", "", "", "OR"}
                                << caption << false << false;
        // The user's name is sent here, where Monthly OR Room Cases sends the employee code.
        QTest::newRow("List of Lab AM Pick-UP") << "ZOVA" << "mnuAMPickUp" << "range" << "ENTER Report Date" << Today
                                                << "ListAMPickUps.rpt"
                                                << Values{"OR", "12/01/2026", "12/15/2026", "Santos, Maria"}
                                                << "List of Laboratory AM Pick-up Requests" << false << false;
        QTest::newRow("Yearly Income Report") << "FUB" << "mnuYearlyIncome" << "date2023" << "2" << QDate()
                                              << "ORDRYearlyIncomeReport.rpt" << Values{"01/01/2023", "12/31/2023"}
                                              << "OR-DR Yearly Income Report" << false << false;
        QTest::newRow("Procedure By Category Report")
            << "DEMO" << "mnuProcCatRep" << "range" << "Enter Report Date for Income Report" << Today
            << "ByCategoryReport.rpt" << period << "Procedure By Category Report" << false << false;
    }

    // Runs one item with its dialog confirmed and compares the dialog and the single request with
    // the row.
    void eachItemPassesItsValuesToItsTemplate()
    {
        QFETCH(QString, client);
        QFETCH(QString, menu);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QDate, latest);
        QFETCH(QString, file);
        QFETCH(Values, values);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(bool, modal);
        // Set before the command runs, because the client code decides which template, dialog and
        // values some menu names get.
        core::session().HospitalInfo.ClientCode = client;
        // Holding both 18 and 21 lets the income items get past their check of rights and reach
        // the dialog.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                                         "('1001', '|18|21|')")));
        RecordingReportOutput output;
        MessageScript script;
        QString shownTitle;
        QDate shownLatest;
        expectDialog(script, {dialog, true}, shownTitle, shownLatest);

        runReportCommand(menu, nullptr);

        // Checked first, so a dialog that did not come up is reported as such and not as a wrong
        // title.
        QVERIFY(script.done());
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownLatest, latest);
        // QCOMPARE leaves the test when it fails, so first() below is not called on an empty list.
        QCOMPARE(output.requests.size(), 1);
        const ReportRequest &r = output.requests.first();
        QCOMPARE(r.templateFile, file);
        QCOMPARE(r.values, values);
        QCOMPARE(r.caption, caption);
        // The enum is reduced to a bool, the form in which the table holds it.
        QCOMPARE(r.groupTree == reports::GroupTree::Shown, groupTree);
        QCOMPARE(r.window == ReportWindow::Modal, modal);
    }

    void onlyScheduleOfOperationsReachesAhead()
    {
        // One run of the station: the dialog that looked ahead lends its reach to no later command.
        RecordingReportOutput output;
        MessageScript script;
        QString titles[3];
        QDate latest[3];
        // Three range dialogs are queued, one for each command, each with its own slots in titles
        // and latest. Slot 0 belongs to the first menu below, so the order of the menus has to
        // match the checks at the end.
        for (int i = 0; i < 3; ++i)
            expectDialog(script, {QStringLiteral("range"), true}, titles[i], latest[i]);

        // Schedule of Operations goes first, since a limit carried over could show up only in the
        // commands that follow it.
        for (const char *menu : {"mnuScheduleofoperations", "mnuORReport", "mnuProcCatRep"})
            runReportCommand(QString::fromLatin1(menu), nullptr);

        QVERIFY(script.done());
        QCOMPARE(latest[0], QDate(9999, 12, 31));
        QCOMPARE(latest[1], Today);
        QCOMPARE(latest[2], Today);
        QCOMPARE(output.requests.size(), 3);
    }

    // The same item with the setting off and on: two requests in the first case, one in the
    // second.
    void orLogbookShowsItsSecondPartUnlessOnePage_data()
    {
        QTest::addColumn<bool>("onePage");
        QTest::newRow("two parts") << false;
        QTest::newRow("one page") << true;
    }

    void orLogbookShowsItsSecondPartUnlessOnePage()
    {
        QFETCH(bool, onePage);
        // The setting is stored as the text "1" or "0" and loaded into the session. The next line
        // makes sure it arrived, so that a failure further down points to the command.
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("ORLogbookOnePage"), onePage ? "1" : "0"}}));
        QCOMPARE(core::session().SystemSettings.LogbookOnePage(), onePage);
        RecordingReportOutput output;
        MessageScript script;
        QString title;
        QDate latest;
        expectDialog(script, {QStringLiteral("month"), true}, title, latest);

        runReportCommand(QStringLiteral("mnuORLogbook"), nullptr);

        QVERIFY(script.done());
        QCOMPARE(title, QStringLiteral("ENTER Report Month"));
        QCOMPARE(latest, Today);
        // The count is settled before at(0) and at(1) are used below, as both need the entry to
        // exist.
        QCOMPARE(output.requests.size(), onePage ? 1 : 2);
        const ReportRequest &first = output.requests.at(0);
        QCOMPARE(first.templateFile, QStringLiteral("OR Logbook_Part1.rpt"));
        // November picked in the dialog becomes its first and last day, and " 41 " becomes a
        // number. The second part below receives the same two days but neither the case number nor
        // the user's name.
        QCOMPARE(first.values, (Values{"11/01/2026", "11/30/2026", 41.0, "Santos, Maria"}));
        QCOMPARE(first.window, ReportWindow::Modal);
        QCOMPARE(first.caption, QString());
        if (!onePage) {
            const ReportRequest &second = output.requests.at(1);
            QCOMPARE(second.templateFile, QStringLiteral("OR Logbook_Part2.rpt"));
            QCOMPARE(second.values, (Values{"11/01/2026", "11/30/2026"}));
            QCOMPARE(second.window, ReportWindow::Modal);
        }
    }

    // Covers the range, month and date dialogs, with the date dialog cancelled both as a month and
    // as a year picker.
    void cancelledDialogEndsTheCommand_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("range") << "DEMO" << "mnuORReport" << "range";
        QTest::newRow("OR Logbook, GAVLU") << "GAVLU" << "mnuORLogbook" << "range";
        QTest::newRow("OR Logbook, month") << "DEMO" << "mnuORLogbook" << "month";
        QTest::newRow("Statistical Report") << "DEMO" << "mnuStat" << "month";
        QTest::newRow("month picker") << "FUB" << "mnuMonthlyORRoomCases" << "date";
        QTest::newRow("year picker") << "FUB" << "mnuYearlyORRoomCases" << "date";
    }

    void cancelledDialogEndsTheCommand()
    {
        QFETCH(QString, client);
        QFETCH(QString, menu);
        QFETCH(QString, dialog);
        core::session().HospitalInfo.ClientCode = client;
        // With a start number already in the session, a missing number cannot be what stops the
        // command; it has to notice the cancel itself.
        core::session().ReportStartCaseNo = QStringLiteral("5");
        // Makes the first statement from here on fail, and those after it. The same fault gives
        // mnuStat an error box in failingPreparationShowsTheErrorBoxAndNoReport, so a query made
        // in spite of the cancel would not pass unnoticed.
        m_db.conn().failStatement(1, db::Fault::FromThenOn);
        RecordingReportOutput output;
        MessageScript script;
        QString title;
        QDate latest;
        // The false makes the answer press the second button after filling in the fields, so valid
        // entries are present and still have to be ignored.
        expectDialog(script, {dialog, false}, title, latest);

        runReportCommand(menu, nullptr);

        // No box, no report, and nothing asked of the database.
        QVERIFY(script.done());
        QVERIFY(output.requests.isEmpty());
    }

    // Rights "18" and "21" guard the six income items: the refusal, and no dialog.
    void incomeItemsNeedTheirRight_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("refusal"); // empty: the dialog comes
        const QString detailed = QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.");
        const QString summary = QStringLiteral("Sorry, you don't have access right to view Summary Income Report.");
        // The detailed items ask for right 18. "|180|" contains the digits 18 but not the entry
        // between its bars, so it has to be refused.
        for (const char *menu : {"mnuDetailed", "mnuOldFormatIncomeDetailed", "mnuProcedureCount"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, holds 18").arg(QLatin1String(menu)))) << menu << "|18|" << "";
            QTest::newRow(qPrintable(QStringLiteral("%1, holds 21 only").arg(QLatin1String(menu)))) << menu << "|21|" << detailed;
            QTest::newRow(qPrintable(QStringLiteral("%1, 180 is not 18").arg(QLatin1String(menu)))) << menu << "|180|" << detailed;
        }
        // The summary items ask for right 21, and holding 18 does not help. In the last row the
        // user has an entry in the table, but with an empty list of rights.
        for (const char *menu : {"mnuSummary", "mnuOldFormatIncomeSummary", "mnuYOLTIncomeReport"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, holds 21").arg(QLatin1String(menu)))) << menu << "|21|" << "";
            QTest::newRow(qPrintable(QStringLiteral("%1, holds 18 only").arg(QLatin1String(menu)))) << menu << "|18|" << summary;
            QTest::newRow(qPrintable(QStringLiteral("%1, no rights").arg(QLatin1String(menu)))) << menu << "" << summary;
        }
    }

    void incomeItemsNeedTheirRight()
    {
        QFETCH(QString, menu);
        QFETCH(QString, rights);
        QFETCH(QString, refusal);
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('1001', ?)"),
                          {rights}));
        RecordingReportOutput output;
        MessageScript script;
        QString title;
        QDate latest;
        // A user with the right gets the dialog and cancels it, so no report is made in either
        // case and one check at the end serves both. That the dialog came at all is the proof of
        // the right.
        if (refusal.isEmpty())
            expectDialog(script, {QStringLiteral("range"), false}, title, latest);
        else
            script.expectMessage(refusal, QStringLiteral("Notification"), ui::Icon::Information);

        runReportCommand(menu, nullptr);

        QVERIFY(script.done());
        QVERIFY(output.requests.isEmpty());
    }

    void admissionCensusReadsTheServerDateFirst()
    {
        // The clock was read before midnight; the census is asked for after it.
        core::session().ServerDate = QDateTime(Today, QTime(23, 58));
        // The session still says 26 December, 23:58, while the server has reached 27 December,
        // 00:04. The report has to carry 12/27/2026, so the command must read the clock again
        // before it builds the values.
        m_db.conn().setFixedServerTime(QDateTime(Today.addDays(1), QTime(0, 4)));
        RecordingReportOutput output;
        MessageScript script;

        runReportCommand(QStringLiteral("mnuAdmCensus"), nullptr);

        // Nothing was queued, because this item takes its day from the server and asks no
        // question.
        QVERIFY(script.done());
        QCOMPARE(output.requests.size(), 1);
        QCOMPARE(output.requests.first().templateFile, QStringLiteral("CensusByStation_GXE.RPT"));
        QCOMPARE(output.requests.first().values, (Values{"12/27/2026", ""}));
        QCOMPARE(output.requests.first().caption, QStringLiteral("Census Report"));
    }

    // Here no RecordingReportOutput stands in for the output, so the request goes as far as
    // looking for the template. mnuCash suits this because it opens no dialog, which leaves the
    // error box as the single thing to expect.
    void missingTemplateShowsTheErrorBoxAndNoViewer()
    {
        // This test runs where no Reports folder lies beside it.
        reports::setContext({&m_db.conn(), {}, {}, nullptr});
        MessageScript script;
        script.expectErrorBox();

        runReportCommand(QStringLiteral("mnuCash"), nullptr);

        QVERIFY(script.done());
        // The box has to name the template it could not load, so a failure for some other reason
        // does not pass.
        QVERIFY(script.shown().first().text.contains(QStringLiteral("CashBasisAllPatients.RPT")));
        // topLevelWidgets also lists windows that are not visible, so a viewer that was created
        // but not shown would be found too.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<reports::frmReportViewer *>(w));
        QVERIFY(!reports::CurrentReport());
    }

    // Mirrors the cancelled run of mnuStat: the dialog is confirmed this time, and the failure
    // comes while the report is being prepared.
    void failingPreparationShowsTheErrorBoxAndNoReport()
    {
        RecordingReportOutput output;
        MessageScript script;
        QString title;
        QDate latest;
        expectDialog(script, {QStringLiteral("month"), true}, title, latest);
        // Queued after the dialog, as the box follows the confirmation.
        script.expectErrorBox();
        // Set last, so the statements of init have already run and the fault meets those of the
        // command.
        m_db.conn().failStatement(1, db::Fault::FromThenOn);

        runReportCommand(QStringLiteral("mnuStat"), nullptr);

        QVERIFY(script.done());
        QCOMPARE(title, QStringLiteral("Enter Report Date for Statistical Report"));
        QCOMPARE(latest, Today);
        QVERIFY(output.requests.isEmpty());
    }
};

SURGIVANT_TEST_MAIN(tst_ReportCommand)
#include "tst_ReportCommand.moc"
