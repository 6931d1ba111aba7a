/*
 * Runs the program's report commands against the demo hospital and compares the laid-out pages, as
 * text, with stored references. A command is driven with its dialog answered by script, the report
 * requests it makes are recorded instead of printed, and the requested template is then laid out
 * on the same database with the recorded values. The clock, the signed-in user and the hospital
 * settings are process-wide state, reset before each test, so that a dump depends on neither the
 * day nor the test before. Further tests cover row order, the patient last chosen, two
 * workstations at once and a failed preparation.
 */
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "RecordingReportOutput.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportCommand.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "Workstations.h"
#include "frmReport.h"
#include "frmReportDate.h"
#include "frmReportMonth.h"
#include "report_queries.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace shell;

namespace {

// Both the database's server time and the session's date are set to this moment. Periods in the
// table that end on 26 December therefore end on the tests' own today, and a date of printing on a
// page stays the same on whatever day the tests run.
const QDateTime Now(QDate(2026, 12, 26), QTime(9, 0));

// Templates are looked for beside the test executable, not in the source tree, so the Reports
// folder has to be in place there before the tests run.
QString templatePath(const QString &file)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + file;
}

// The template laid out on the connection with the values, as a text dump.
QString dumpOf(db::Connection &c, const QString &file, const QVariantList &values)
{
    std::shared_ptr<reports::Report> report = reports::Report::open(templatePath(file));
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    // The heading comes from the session at the time of the call, not from the recorded request.
    // The hospital settings must therefore be loaded before a dump is made, as init() does.
    report->setHeading(hospital.Company, hospital.Address1);
    report->setParameters(values);
    // Laying out comes last, because it reads the rows over the connection with the heading and
    // the values already set. The caller picks the connection, which lets the two-workstation test
    // lay out over its own.
    return report->pages(c)->dump();
}

} // namespace

// The fixture opens a new demo database for each test function and each data row, so a test may
// insert or delete rows without cleaning up. The helper printedBy() stands among the slots, but Qt
// Test runs only slots that take no arguments, so it is not taken for a test.
class tst_ReportTemplates : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    bool matches(const QString &dump, const QString &name)
    {
        // The dump is compared with the reference of that name kept under the test source folder,
        // so a reference is changed there and not beside the executable.
        return matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), name);
    }

private Q_SLOTS:
    void init()
    {
        // The session outlives a test, so it is cleared before the new database is opened; the
        // client code that printedBy() writes would otherwise reach the next row.
        core::resetProcessState();
        QVERIFY(m_db.open());
        // The demo's week of bookings lies around the server's today.
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_db.loadDemo());
        // The settings are read after the demo is loaded, since before that the new database has
        // no demo hospital to read.
        core::LoadHospitalSettings();
        // The session keeps its own copy of the date, which has to agree with the server time
        // fixed above, or a command and a query could take different days for today.
        core::session().ServerDate = Now;
        core::session().CurrentUser = {QStringLiteral("1001"), QStringLiteral("Santos, Maria"), QStringLiteral("MCS"),
                                       QStringLiteral("29")};
    }

    void cleanup() { m_db.close(); }

    // The report a menu item prints, as its command asks for it with the dates given, as text dumps.
    QStringList printedBy(const QString &client, const QString &menu, QDate from, QDate to)
    {
        // Overwrites the code that the loaded settings gave, because one menu item can lead to
        // different templates by client: mnuMonthly gives Monthly_Report for ZOVA and
        // MonthlyReport for DEMO.
        core::session().HospitalInfo.ClientCode = client;
        // Both helpers have to exist before the command runs: the script answers the dialog while
        // the command waits for it, and the recorder collects the requests that are read
        // afterwards.
        RecordingReportOutput output;
        MessageScript script;
        // The dates given decide which dialog is expected. Two dates mean frmReport; a first date
        // alone means frmReportMonth for mnuORLogbook and mnuStat and frmReportDate for other
        // menus; no date means that no dialog is expected. The test for two dates comes first, so
        // the GAVLU logbook, from 1 to 15 November, is answered in frmReport although its menu is
        // mnuORLogbook.
        if (to.isValid()) {
            script.expectDialog<frmReport>([&](frmReport &d) {
                d.dtpFrom->setDate(from);
                d.dtpTo->setDate(to);
                // The click comes after both dates are set, since it confirms the dialog with what
                // the fields hold at that moment.
                d.cmdOption[0]->click();
            });
        } else if (from.isValid() && (menu == QLatin1String("mnuORLogbook") || menu == QLatin1String("mnuStat"))) {
            script.expectDialog<frmReportMonth>([&](frmReportMonth &d) {
                d.dtpMonth->setDate(from);
                d.txtCase->setText(QStringLiteral("41"));
                d.cmdOption[0]->click();
            });
        } else if (from.isValid()) {
            script.expectDialog<frmReportDate>([&](frmReportDate &d) {
                d.dtpDate->setDate(from);
                d.cmdOption[0]->click();
            });
        }
        runReportCommand(menu, nullptr);
        // An expected dialog that never came gives an empty list. The rows of the table name at
        // least one reference, so the caller's comparison of sizes then fails.
        if (!script.done())
            return {};
        QStringList dumps;
        // One command may ask for several reports, and their order is kept, because references are
        // matched by position. The layout runs after the command has returned, on the connection
        // that still holds whatever rows the command prepared.
        for (const ReportRequest &r : std::as_const(output.requests))
            dumps.append(dumpOf(m_db.conn(), r.templateFile, r.values));
        return dumps;
    }

    // Each report as its command asks for it, laid out on the demo hospital; one reference per report shown.
    void eachReportPrintsTheDemoData_data()
    {
        // The columns have to stand in the order in which the row helper streams its values:
        // client, menu, onePage, from, to, references. Qt Test checks the type of each streamed
        // value against its column.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("onePage");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("references");

        const QDate oct1(2026, 10, 1), oct31(2026, 10, 31), nov1(2026, 11, 1), nov30(2026, 11, 30);
        const QDate dec1(2026, 12, 1), dec26(2026, 12, 26), dec31(2026, 12, 31);
        // The flag for one page is the last parameter, so that it can be left out, yet it is
        // streamed third to fit the columns. An empty pair of braces for a date makes an invalid
        // QDate, which printedBy() reads as a date not asked for.
        auto row = [](const char *tag, const char *client, const char *menu, QDate from, QDate to, QStringList refs,
                      bool onePage = false) {
            QTest::newRow(tag) << QString::fromLatin1(client) << QString::fromLatin1(menu) << onePage << from << to << refs;
        };
        row("Price List", "KAVIN", "mnuPriceList", {}, {}, {"ListProcedures"});
        row("Monthly Census Report", "DEMO", "mnuCensusOrig", oct1, oct31, {"MonthlyCensus_5_values"});
        row("HMO Patients Detailed", "DOLIQ", "mnuCensusDetailed", oct1, dec26, {"MonthlyCensus_D_H"});
        row("All Patients Summary", "DOLIQ", "mnuCensusAllSummary", oct1, dec26, {"MonthlyCensus_S_A"});
        row("Monthly Report, ZOVA", "ZOVA", "mnuMonthly", nov1, nov30, {"Monthly_Report"});
        row("Monthly Report", "DEMO", "mnuMonthly", nov1, nov30, {"MonthlyReport"});
        row("PhilHealth LogBook", "DEMO", "mnuPhilhealth", oct1, dec26, {"DailyAdmissionLogbook"});
        row("Schedule of Operations", "DEMO", "mnuScheduleofoperations", dec26, dec31, {"ScheduleofOperation"});
        row("OR Mandatory Report", "ZOVA", "mnuORMandatory", oct1, dec26, {"OR_Mandatory_Report"});
        row("DOH LogBook", "DEMO", "mnuDOH", nov1, nov30, {"OR_Mandatory_Report_November"});
        row("OR Report", "DEMO", "mnuORReport", dec1, dec26, {"ORReport"});
        row("OR Logbook, GAVLU", "GAVLU", "mnuORLogbook", nov1, QDate(2026, 11, 15), {"DailyORLogbook"});
        // Two references mean that the command has to make two requests, part 1 before part 2. The
        // next row runs the same menu and month with the one-page setting on and expects part 1
        // alone.
        row("OR Logbook", "DEMO", "mnuORLogbook", nov1, {}, {"OR_Logbook_Part1", "OR_Logbook_Part2"});
        row("OR Logbook, one page", "DEMO", "mnuORLogbook", nov1, {}, {"OR_Logbook_Part1"}, true);
        row("Monthly OR Room Cases", "FUB", "mnuMonthlyORRoomCases", QDate(2026, 11, 10), {},
            {"MonthlySummaryORDRCases"});
        row("Yearly OR Room Cases", "FUB", "mnuYearlyORRoomCases", QDate(2026, 3, 4), {}, {"YearlyReport_OrCases"});
        row("OR Top Cases", "FUB", "mnuTopCases", oct1, dec26, {"OrTopRoomCases"});
        row("Statistical Report", "DEMO", "mnuStat", nov1, {}, {"Census_SummaryByProcedure"});
        row("Cash Basis", "DEMO", "mnuCash", {}, {}, {"CashBasisAllPatients"});
        row("Time and Motion", "FUB", "mnuTimeNMotion", nov1, nov30, {"TimeNMotion"});
        row("Procedure By Category Report", "DEMO", "mnuProcCatRep", dec1, dec26, {"ByCategoryReport"});
        row("Equipment Charges", "DEMO", "mnuEquipment", dec1, dec26, {"EquipmentPostCharge"});
        row("Income Report (Detailed)", "DEMO", "mnuDetailed", dec1, dec26, {"Nurse_Station_Income_Detailed"});
        row("Income Report (Summary)", "DEMO", "mnuSummary", dec1, dec26, {"Nurse_Station_Income_Summary"});
        row("Income Report (Detailed), New Format", "DEMO", "mnuProcedureCount", dec1, dec26, {"ProcedureCountYOLT"});
        row("Income Report (Summary), New Format", "DEMO", "mnuYOLTIncomeReport", dec1, dec26, {"IncomeReportYOLT"});
        row("Post Charged Meds Summary", "DEMO", "mnuMedsSummary", dec1, dec26, {"MedSummary"});
        row("Patients with Operation by Date", "DEMO", "mnuPerDate", dec1, dec26, {"PxOperations_by_date"});
        row("Patients with Operation by Doctor", "DEMO", "mnuPerDoctor", dec1, dec26, {"PxOperations_by_doctor"});
        row("Patients with Operation by Patient Type", "DEMO", "mnuPerPatient", dec1, dec26, {"PxOperations_by_phic"});
        row("Patients with Operation by Procedure", "DEMO", "mnuPerProcedure", dec1, dec26, {"PxOperations_by_procedure"});
        row("Audit Report", "DEMO", "mnuAudit", dec1, dec26, {"Audit_report"});
        row("Yearly Income Report", "FUB", "mnuYearlyIncome", dec1, {}, {"ORDRYearlyIncomeReport"});
        row("List of Lab AM Pick-UP", "ZOVA", "mnuAMPickUp", dec1, dec26, {"ListAMPickUps"});
    }

    void eachReportPrintsTheDemoData()
    {
        QFETCH(QString, client);
        QFETCH(QString, menu);
        QFETCH(bool, onePage);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, references);
        // The setting is written for each row, with 0 where the row does not ask for one page, and
        // before the command runs, so that the logbook command finds it.
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("ORLogbookOnePage"), onePage ? "1" : "0"}}));
        const QStringList dumps = printedBy(client, menu, from, to);
        // A failed QCOMPARE returns from the function, so the loop below does not index past the
        // end of a shorter list of dumps.
        QCOMPARE(dumps.size(), references.size());
        for (qsizetype i = 0; i < references.size(); ++i)
            QVERIFY2(matches(dumps.at(i), references.at(i)), qPrintable(references.at(i)));
    }

    // Rows come in one order on both engines, the hospital server's: empty values first, and equal
    // counts by the report's own columns, without regard to case.
    void reportsOrderEmptyValuesFirstAndTiesByTheirOwnColumns()
    {
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), QStringLiteral("H900")},
                                                                       {QStringLiteral("LastName"), QStringLiteral("Zamora")},
                                                                       {QStringLiteral("FirstName"), QStringLiteral("Lito")}}));
        // The small first letter matters. By character code "b" (98) comes after "C" (67), so a
        // comparison by code would put this procedure behind "Caesarean section", while one
        // without regard to case puts it before.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                            {{QStringLiteral("OtherRevenueID"), QStringLiteral("OR900")},
                             {QStringLiteral("OtherRevenue"), QStringLiteral("biopsy, needle")},
                             {QStringLiteral("OtherSectionID"), QStringLiteral("OR")}}));
        // A case of November that no room holds yet, and one with a room but without its procedure.
        const auto operation = [&](const char *day, const QVariant &room, const QVariant &procedure) {
            // An empty QVariant is bound as a null, which makes the missing room or procedure an
            // empty value in the table and not an empty text.
            return m_db.insert(QStringLiteral("STATION..tbORMasterFile"),
                               {{QStringLiteral("IdNum"), QStringLiteral("X900")}, {QStringLiteral("HospNum"), QStringLiteral("H900")},
                                {QStringLiteral("OperationDate"), QString::fromLatin1(day)}, {QStringLiteral("ORNumber"), room},
                                {QStringLiteral("ProcedureID"), procedure}});
        };
        QVERIFY(operation("2026-11-20", QVariant(), QStringLiteral("OR900")));
        QVERIFY(operation("2026-11-21", QStringLiteral("OR 1"), QVariant()));

        const QString monthly = printedBy(QStringLiteral("DEMO"), QStringLiteral("mnuMonthly"), QDate(2026, 11, 1),
                                          QDate(2026, 11, 30))
                                    .value(0);
        // The patient has two lines in the report, one without a room and one under OR 1, and
        // indexOf finds the first of them. Were empty rooms sorted last, the first line found
        // would be the one under the OR 1 heading, and the comparison below would fail.
        const qsizetype roomless = monthly.indexOf(QStringLiteral("\"Zamora, Lito \""));
        QVERIFY2(roomless >= 0, qPrintable(monthly));
        QVERIFY2(roomless < monthly.indexOf(QStringLiteral("bold \"OR 1\"")), qPrintable(monthly));

        // The cases counted once: the one without a procedure, then by name whatever its case.
        const QString top = printedBy(QStringLiteral("FUB"), QStringLiteral("mnuTopCases"), QDate(2026, 10, 1),
                                      QDate(2026, 12, 26))
                                .value(0);
        // Picks the procedure names out of the dump: text boxes at x 36 that are 300 by 11 in 8
        // point, at any height on the page. The multiline option lets ^ and $ match at each line
        // of the dump, and the capture may be empty, as it is for the case without a procedure.
        static const QRegularExpression procedure(QStringLiteral("^  text 36,\\d+ 300x11 8pt \"(.*)\"$"),
                                                  QRegularExpression::MultilineOption);
        QStringList names;
        for (auto it = procedure.globalMatch(top); it.hasNext();)
            names.append(it.next().captured(1));
        // The empty name marks where the procedures counted once begin. It has to be found, and
        // not in first place, because procedures with higher counts come before it; the three
        // names from there on then show the order among equal counts.
        const qsizetype once = names.indexOf(QString());
        QVERIFY2(once > 0, qPrintable(names.join(u'|')));
        QCOMPARE(names.mid(once, 3), (QStringList{QString(), QStringLiteral("biopsy, needle"),
                                                  QStringLiteral("Caesarean section, low transverse")}));
    }

    // The ledgers print the patient last chosen: after two patients in turn, only the second's values
    // and lines.
    void ledgersPrintTheLastPatientChosen()
    {
        // The first patient has neither address, account nor room, while the second has them all,
        // and blanks around both numbers besides. A value kept from the first patient would show
        // in the second's list, and the expected values below hold the numbers without their
        // blanks.
        core::PatientContext first;
        first.IdNum = QStringLiteral("2612001");
        first.HospNum = QStringLiteral("100001");
        first.PatientName = QStringLiteral("Dela Cruz, Juan");
        core::PatientContext second;
        second.IdNum = QStringLiteral(" 2612002 ");
        second.HospNum = QStringLiteral(" 100002 ");
        second.PatientName = QStringLiteral("Reyes, Maria");
        second.PatientAddress = QStringLiteral("7 Luna Street");
        second.AccountNumber = QStringLiteral("100002");
        second.AccountHolder = QStringLiteral("PERSONAL");
        second.AdmissionDate = QStringLiteral("12/14/2026");
        second.RoomID = QStringLiteral("202");
        // One recorder serves both patients, so the four requests stand in the order of the calls:
        // 0 and 1 are the first patient's ledger and CSSR, 2 and 3 the second's.
        RecordingReportOutput output;
        for (const core::PatientContext &p : {first, second}) {
            core::session().CurrentPatient = p;
            runReportCommand(QStringLiteral("mnuLedger"), nullptr);
            runReportCommand(QStringLiteral("mnuPxCSSR"), nullptr);
        }
        QCOMPARE(output.requests.size(), 4);
        const QVariantList values = output.requests.at(2).values;
        // The first four values are passed over and the eleven from index 4 to 14 compared. The
        // patient's two numbers appear twice, at 8 and 9 and again in reverse order at 13 and 14,
        // and index 11 stays empty.
        QCOMPARE(values.mid(4, 11), (QVariantList{"Reyes, Maria", "7 Luna Street", "100002", "PERSONAL", "2612002", "100002",
                                                  "12/14/2026", "", "202", "100002", "2612002"}));
        QVERIFY(matches(dumpOf(m_db.conn(), output.requests.at(2).templateFile, values), QStringLiteral("Patient_Ledger")));
        QVERIFY(matches(dumpOf(m_db.conn(), output.requests.at(3).templateFile, output.requests.at(3).values),
                        QStringLiteral("Patient_CSR_Ledger")));
    }

    // Two workstations prepare and print the statistical report for two months at the same moment.
    void twoWorkstationsPrintTheirOwnMonths()
    {
        // The workstation's number picks its month and its place in the array of dumps. No two
        // workstations write to the same element, so the array needs no lock.
        const QVariantList months[2] = {{"10/01/2026", "10/31/2026"}, {"11/01/2026", "11/30/2026"}};
        QString dumps[2];
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
            // The time that init() fixed belongs to the fixture's own connection, so a workstation
            // has to fix it on the connection it is handed.
            c.setFixedServerTime(Now);
            const QVariantList &month = months[workstation];
            // Several rounds give the two preparations more chance to overlap, and from the second
            // round on each has to replace counts that already stand for its month.
            for (int round = 0; round < 3; ++round)
                prepareMonthlyReport(c, month.at(0).toString(), month.at(1).toString());
            dumps[workstation] = dumpOf(c, QStringLiteral("Census_SummaryByProcedure.rpt"),
                                        {QStringLiteral("Riverside"), QStringLiteral("Northfield"), month.at(0), month.at(1)});
        });
        // The errors are looked at before the dumps, since a workstation that failed leaves its
        // dump empty and the reference comparison would hide the cause.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY(matches(dumps[0], QStringLiteral("Census_SummaryByProcedure_October")));
        QVERIFY(matches(dumps[1], QStringLiteral("Census_SummaryByProcedure_November")));
    }

    void monthlyCountsAreReplacedWhole()
    {
        const QString from = QStringLiteral("11/01/2026"), to = QStringLiteral("11/30/2026");
        prepareMonthlyReport(m_db.conn(), from, to);
        const QString rowsOfNovember = QStringLiteral(
            "SELECT COUNT(*) FROM STATION..tbORMonthlyReport WHERE DateFrom = ? AND DateTo = ?");
        const QVariant before = m_db.scalar(rowsOfNovember, {QDate(2026, 11, 1), QDate(2026, 11, 30)});
        // There must be counts to keep, or the comparison after the failure would hold for an
        // empty month as well.
        QVERIFY(before.toInt() > 0);
        // Removing the cases before 15 November makes a new preparation come out differently from
        // the counts already stored, so that old and new counts can be told apart.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE OperationDate < ?"),
                          {QDate(2026, 11, 15)}));

        // The new counts fail half-way: the month keeps its old counts, not half of them.
        // The transaction, the procedure's savepoint, the old counts' removal, then the new counts.
        m_db.conn().failStatement(4);
        QString failed;
        // If nothing is thrown, the statement stays empty and the check below fails, so a failure
        // that was not raised does not pass unnoticed.
        try {
            prepareMonthlyReport(m_db.conn(), from, to);
        } catch (const db::DbError &e) {
            failed = e.statement();
        }
        // The failure is set by the statement's position, so this check proves that it hit the
        // insert of the new counts. A step added to the preparation would shift the position, and
        // the number above would have to follow.
        QVERIFY2(failed.contains(QStringLiteral("INSERT INTO STATION..tbORMonthlyReport")), qPrintable(failed));
        QCOMPARE(m_db.scalar(rowsOfNovember, {QDate(2026, 11, 1), QDate(2026, 11, 30)}), before);

        // The same call now has to succeed. The sum of the counts must equal the cases left in
        // November, those from the 15th to the 30th; counts added to the old ones instead of
        // replacing them would make the sum too large.
        prepareMonthlyReport(m_db.conn(), from, to);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT SUM(Cases) FROM STATION..tbORMonthlyReport WHERE DateFrom = ?"),
                             {QDate(2026, 11, 1)})
                     .toInt(),
                 m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE OperationDate >= ? AND "
                                            "OperationDate <= ?"),
                             {QDate(2026, 11, 1), QDate(2026, 11, 30)})
                     .toInt());
    }
};

SURGIVANT_TEST_MAIN(tst_ReportTemplates)
#include "tst_ReportTemplates.moc"
