/*
 * Runs the station reports list as a user would: a double-click on a report code, an optional
 * period dialog, then a viewer whose pages are compared with reference dumps. The database, the
 * server clock and the session are set up anew for each test, since the printed pages depend on
 * them. Later tests call the two preparations, census and discharged list, directly to see what
 * their tables hold after an injected fault or when two workstations run at once. Viewers and list
 * are released before the database is closed.
 */
#include "ClientCodes.h"
#include "Connection.h"
#include "DbError.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "ReportViewers.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "StationReportsList.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"
#include "frmReport.h"
#include "station_report_queries.h"

#include <QDateEdit>
#include <QPushButton>
#include <memory>

using chart::StationReportsList;

namespace {

const QString notification = QStringLiteral("Notification");
// The demo hospital's day of the reports; the workstation last read the server's clock before midnight.
const QDateTime serverTime(QDate(2026, 12, 20), QTime(10, 0));
// Ten minutes before midnight, so that it falls on another calendar day than the server time
// above.
const QDateTime staleServerDate(QDate(2026, 12, 19), QTime(23, 50));

// Handed to the list as a function, so the patient comes from the chart. It names 100001 while the
// session's current patient is 100002, and a report that took its patient from the session would
// print different pages.
core::ChartContext chartOfJuan()
{
    core::ChartContext c;
    c.IdNum = QStringLiteral("2612001");
    c.HospNum = QStringLiteral("100001");
    c.PatientName = QStringLiteral("DELA CRUZ, JUAN CRUZ");
    return c;
}

} // namespace

class tst_StationReports : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Rebuilt for each test once the settings are loaded, and dropped in cleanup while the
    // connection is still open.
    std::unique_ptr<StationReportsList> m_list;

    controls::FlexGrid *grid() const { return m_list->findChild<controls::FlexGrid *>(QStringLiteral("mshflexReports")); }
    // Double-clicks the listed row of that code, or a row given that code when none lists it.
    void doubleClick(const QString &code)
    {
        // The search starts at row 1 because row 0 holds the headings. A code that is not found,
        // such as "12", gets an extra row at the end, so codes outside the list can be tried
        // through the same handler.
        controls::FlexGrid *g = grid();
        int row = 1;
        while (row < g->Rows() && g->TextMatrix(row, 1) != code)
            ++row;
        if (row == g->Rows()) {
            g->setRows(row + 1);
            g->setTextMatrix(row, 1, code);
        }
        // The handler takes no arguments and works on the grid's current row, so the row has to be
        // set first.
        g->setRow(row);
        m_list->mshflexReports_DblClick();
    }
    static void expectPeriod(MessageScript &script, const QString &caption, const QDate &from, const QDate &to)
    {
        // The values are captured by copy because the dialog opens later, during the double-click,
        // when this function has already returned.
        script.expectDialog<shell::frmReport>([=](shell::frmReport &d) {
            QCOMPARE(d.windowTitle(), caption);
            d.dtpFrom->setDate(from);
            d.dtpTo->setDate(to);
            // Option 0 accepts the period; the cancelling helper below presses option 1.
            d.cmdOption[0]->click();
        });
    }
    static void expectCancelledPeriod(MessageScript &script)
    {
        script.expectDialog<shell::frmReport>([](shell::frmReport &d) { d.cmdOption[1]->click(); });
    }
    // Codes 3 and 6 branch on this value. With ZOVA, code 3 prints without a period and code 6
    // asks for one; with an empty client it is the other way round. Set it before the
    // double-click.
    void setClient(const QString &client)
    {
        core::session().HospitalInfo.ClientCode = client;
    }
    int rowsOf(const QString &table) { return m_db.count(table); }

private Q_SLOTS:
    // The order matters: the settings are read from the loaded demo rows, and the report context
    // then takes the company and address from those settings.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // Pins the server's clock, so that dates printed on the pages match the stored dumps on
        // whatever day the tests run.
        m_db.conn().setFixedServerTime(serverTime);
        core::LoadHospitalSettings();
        core::Session &s = core::session();
        reports::setContext({&m_db.conn(), s.HospitalInfo.Company, s.HospitalInfo.Address1, nullptr});
        s.ServerDate = serverTime;
        s.CurrentUser.EmployeeCode = QStringLiteral("1001");
        // The patient list has moved on to another patient since the chart opened.
        s.CurrentPatient.HospNum = QStringLiteral("100002");
        m_list = std::make_unique<StationReportsList>(chartOfJuan);
        m_list->loadList();
    }
    void cleanup()
    {
        // Viewers and list go first, while the connection they were working with is still open.
        closeReportViewers();
        m_list.reset();
        m_db.close();
    }

    void listHoldsTheListedReportsByName()
    {
        controls::FlexGrid *g = grid();
        QCOMPARE(g->Cols(), 4);
        // Twelve reports and the heading row.
        QCOMPARE(g->Rows(), 13);
        QVERIFY(g->isEnabled());
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("Census Report by Station"));
        QCOMPARE(g->TextMatrix(12, 3), QStringLiteral("Room Transfer (By Date)"));
        // The code column is hidden by a width of zero but still filled, since the double-click
        // finds the report through it.
        QCOMPARE(g->ColWidth(1), 0);
        QCOMPARE(g->ColWidth(3), 4800);
        // Code 12 must not be offered; a later test also double-clicks it and expects nothing to
        // happen.
        for (int row = 1; row < g->Rows(); ++row)
            QVERIFY(g->TextMatrix(row, 1) != u"12");

        // With the status of all reports set to 0, a reload has to clear the old rows, leave the
        // heading alone and disable the grid, so there is nothing to double-click.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurse_ReportList SET RecordStatus = 0")));
        m_list->loadList();
        QCOMPARE(g->Rows(), 1);
        QVERIFY(!g->isEnabled());
    }

    // Each report on the demo hospital: the viewer's title and group tree, and the pages against their dump.
    void eachReportPrintsTheDemoHospital_data()
    {
        // Each row gives a code and client, the period to enter if one is asked for, and what the
        // viewer must then show. The reference names the dump to compare with.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("caption"); // of the period dialog; empty: no period is asked
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QString>("reference");
        // A null date for the reports that ask no period. It is not read there, because the empty
        // caption skips the dialog.
        const QDate none;
        const QString own = QStringLiteral("ENTER Report Date");
        const QString income = QStringLiteral("Enter Report Date for Income Report");
        QTest::newRow("0 diet list") << "0" << "" << "" << none << none << "Diet List" << false << "station_diet_list";
        QTest::newRow("1 census") << "1" << "" << "" << none << none << "Census Report by Station" << false << "station_census";
        QTest::newRow("2 discharged") << "2" << "" << "" << none << none << "Discharged List" << false << "station_discharged_list";
        // The same code and title as the next row but another reference: this one covers a single
        // admission, the next one the station's patients over a period.
        QTest::newRow("3 ZOVA admission") << "3" << "ZOVA" << "" << none << none << "List of Request and Orders" << true
                                          << "station_request_orders";
        QTest::newRow("3 station period") << "3" << "" << own << QDate(2026, 12, 18) << QDate(2026, 12, 20)
                                          << "List of Request and Orders" << true << "station_requests_all_patients";
        // The posted medicines and supplies open a viewer with an empty title, so the empty text
        // here is an expected value and not an omission.
        QTest::newRow("4 medicines") << "4" << "" << "" << none << none << "" << false << "station_posted_medicines";
        QTest::newRow("5 supplies") << "5" << "" << "" << none << none << "" << false << "station_posted_supplies";
        QTest::newRow("6 ZOVA period") << "6" << "ZOVA" << own << QDate(2026, 12, 1) << QDate(2026, 12, 20)
                                       << "List of Processed Requests" << false << "station_processed_requests";
        // The title says "Request" where the ZOVA branch says "Requests". Both are compared
        // exactly, so the difference has to stay.
        QTest::newRow("6 admission") << "6" << "" << "" << none << none << "List of Processed Request" << false
                                     << "station_processed_requests_admission";
        QTest::newRow("7 notices") << "7" << "" << "" << none << none << "Patient Discharge Notice Status" << false
                                   << "station_discharge_notices";
        QTest::newRow("8 income detailed") << "8" << "" << income << QDate(2026, 12, 1) << QDate(2026, 12, 20)
                                           << "Income Report (Detailed)" << false << "station_income_detailed";
        QTest::newRow("9 income summary") << "9" << "" << income << QDate(2026, 12, 1) << QDate(2026, 12, 20)
                                          << "Income Report (Summary)" << false << "station_income_summary";
        // This period runs one day past the fixed server date of December 20.
        QTest::newRow("14 room transfers") << "14" << "" << "Enter Report Date for Room Transfer" << QDate(2026, 12, 19)
                                           << QDate(2026, 12, 21) << "Room Transfer (By Date)" << false
                                           << "station_room_transfers";
        QTest::newRow("16 by doctor") << "16" << "" << "" << none << none << "Patient List (Group by doctor)" << true
                                      << "station_patients_by_doctor";
    }
    void eachReportPrintsTheDemoHospital()
    {
        QFETCH(QString, code);
        QFETCH(QString, client);
        QFETCH(QString, caption);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, title);
        QFETCH(bool, groupTree);
        QFETCH(QString, reference);
        setClient(client);
        // The amounts show where the hospital shows them.
        core::session().HospitalInfo.IsShowAmount = true;
        {
            // The script has its own block, so it is finished with before the viewer is examined.
            MessageScript script;
            if (!caption.isEmpty())
                expectPeriod(script, caption, from, to);
            // The expected period dialog must be queued by now, because it opens and closes within
            // this call.
            doubleClick(code);
            QVERIFY(script.done());
        }
        // The viewer is created by the handler and not returned, so it is picked up as the last
        // one opened.
        reports::frmReportViewer *viewer = lastReportViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), title);
        QCOMPARE(viewer->findChild<reports::ReportPreview *>(QStringLiteral("CRViewer1"))->isGroupTreeVisible(), groupTree);
        // Compares a text dump of the pages with the stored one, so a change in the demo rows, the
        // layout or the fixed time shows up as a difference.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(),
                                 QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
    }

    // The Reports menu prints the census without counting it first: the template reads the admissions.
    void censusPrintsTheSameWithoutItsPreparation()
    {
        // Loads the template directly, with the date as its text parameter, and must match the
        // same reference as the double-click on code 1.
        reports::LoadReport(QStringLiteral("\\Reports\\CensusByStation_GXE.RPT"), {QStringLiteral("12/20/2026")});
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(),
                                 QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("station_census")));
        // No rows in the census table proves that the matching pages did not come from a
        // preparation.
        QCOMPARE(rowsOf(QStringLiteral("PATIENT_DATA..tbAdmCensusByStation")), 0);
    }

    // After midnight the census and the discharged list are of the new day, whatever date was read last.
    void censusAndDischargesReadTheServerDateFirst()
    {
        core::session().ServerDate = staleServerDate;
        doubleClick(QStringLiteral("1"));
        // The row must carry the 20th although the session still said the 19th, so the handler has
        // to read the server date before it prepares the census.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmCensusByStation "
                                            "WHERE CensusDate = ? AND StationID = 'OR'"),
                             {QDate(2026, 12, 20)})
                     .toInt(),
                 1);
        QVERIFY(reports::CurrentReport()->pages(m_db.conn())->dump().contains(u"As of December 20, 2026"));

        // Made stale a second time, so that the discharged list has to read the date for itself
        // and cannot profit from the census before it.
        core::session().ServerDate = staleServerDate;
        doubleClick(QStringLiteral("2"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT IDNum FROM STATION..tbNurseDischargeList WHERE DischargeDate = ?"),
                             {QDate(2026, 12, 20)})
                     .toString(),
                 QStringLiteral("2612013"));
        // Together with the query above, this shows that the list holds one patient of the new day
        // and none for the stale date.
        QCOMPARE(rowsOf(QStringLiteral("STATION..tbNurseDischargeList")), 1);
    }

    // The two income reports have separate rights: "|21" opens code 9 but not code 8, and "|18"
    // the reverse. Holding one must not let a user into the other.
    void incomeReportsAskTheirOwnRight_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal"); // empty: the period is asked
        const QString detailed = QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.");
        const QString summary = QStringLiteral("Sorry, you don't have access right to view Summary Income Report.");
        QTest::newRow("summary right, detailed") << "|21" << "8" << detailed;
        QTest::newRow("summary right, summary") << "|21" << "9" << "";
        QTest::newRow("detailed right, detailed") << "|18" << "8" << "";
        QTest::newRow("detailed right, summary") << "|18" << "9" << summary;
        // Codes 1 and 3 grant neither report. Only the summary refusal is tried here.
        QTest::newRow("neither") << "|1|3" << "9" << summary;
    }
    void incomeReportsAskTheirOwnRight()
    {
        QFETCH(QString, rights);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = '1001'"),
                          {rights}));
        MessageScript script;
        // A granted right shows itself by the period dialog, which is cancelled at once. That way
        // no report opens in either case and the last check holds for all rows.
        if (refusal.isEmpty())
            expectCancelledPeriod(script);
        else
            script.expectMessage(refusal, notification, ui::Icon::Information);
        doubleClick(code);
        QVERIFY(script.done());
        QVERIFY(!lastReportViewer());
    }

    // A cancelled period prints nothing; a code the list does not know ("01" is not "1") does nothing.
    void cancelledPeriodOrUnknownCodePrintsNothing_data()
    {
        // The rows with a period are the reports that ask for one under the given client; the last
        // two are codes that must be ignored without a box.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("asksPeriod");
        QTest::newRow("3") << "3" << "" << true;
        QTest::newRow("6 ZOVA") << "6" << "ZOVA" << true;
        QTest::newRow("8") << "8" << "" << true;
        QTest::newRow("9") << "9" << "" << true;
        QTest::newRow("14") << "14" << "" << true;
        QTest::newRow("01") << "01" << "" << false;
        QTest::newRow("12, not listed") << "12" << "" << false;
    }
    void cancelledPeriodOrUnknownCodePrintsNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, client);
        QFETCH(bool, asksPeriod);
        setClient(client);
        MessageScript script;
        if (asksPeriod)
            expectCancelledPeriod(script);
        doubleClick(code);
        QVERIFY(script.done());
        QVERIFY(!lastReportViewer());
        // Stricter than the missing viewer: no report may even have been loaded, so the cancel has
        // to be noticed before loading starts.
        QVERIFY(!reports::CurrentReport());
    }

    // A preparation that fails at any of its statements leaves what was prepared before as it was.
    void failedPreparationLeavesTheRowsAsTheyWere_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("census") << "PATIENT_DATA..tbAdmCensusByStation";
        QTest::newRow("discharged") << "STATION..tbNurseDischargeList";
    }
    void failedPreparationLeavesTheRowsAsTheyWere()
    {
        QFETCH(QString, table);
        db::Connection &c = m_db.conn();
        // The table name alone selects the preparation to run, since the two tables lie in
        // different databases.
        const bool census = table.startsWith(u"PATIENT_DATA");
        const auto prepare = [&] {
            if (census)
                chart::prepareCensusByStation(c, serverTime.date(), QStringLiteral("OR"));
            else
                chart::prepareDischargeList(c, QStringLiteral("OR"), serverTime.date(), 7);
        };
        // A first successful run supplies the row that the failed runs must leave alone.
        prepare();
        const QVariant before = m_db.scalar(QStringLiteral("SELECT PreparedAt FROM %1").arg(table));
        // Moves the stamp back a minute, to 09:59. The server clock stands still at 10:00, so
        // without this a rewritten row would look the same as an untouched one.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE %1 SET PreparedAt = ?").arg(table), {serverTime.addSecs(-60)}));
        int failures = 0;
        // Has no upper bound because the number of statements is not fixed here. If a preparation
        // ran 5, faults 1 to 5 would each fail and the sixth would never be reached, which ends
        // the loop.
        for (int k = 1;; ++k) {
            c.failStatement(k);
            bool failed = false;
            try {
                prepare();
            } catch (const db::DbError &) {
                failed = true;
            }
            // Needed on both ways out: after a run that succeeded, the fault is still waiting and
            // would hit a later query on this connection.
            c.clearFault();
            if (!failed)
                break;
            ++failures;
            // Zero rows would mean that a delete outlived the failure, and a newer stamp that a
            // write did.
            QCOMPARE(rowsOf(table), 1);
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT PreparedAt FROM %1").arg(table)).toDateTime(), serverTime.addSecs(-60));
        }
        // Guards the loop itself: if the faults stopped reaching the preparation, the loop would
        // end at once without having checked anything.
        QVERIFY(failures >= 3);
        QVERIFY(before.isValid());
    }

    // A failing preparation ends the double-click in the common error box, with no report shown.
    void failedPreparationShowsTheErrorAndNoReport()
    {
        MessageScript script;
        script.expectErrorBox();
        // The statement after the server date's read: the first of the preparation.
        m_db.conn().failStatement(2);
        // Code 2 asks for no period, so the error box is the only one the script has to answer.
        doubleClick(QStringLiteral("2"));
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QVERIFY(!lastReportViewer());
    }

    // Two workstations preparing the discharged list at once each print their own rows, and their
    // census of the day stays one row.
    void workstationsPreparingAtOnceKeepTheirRowsApart()
    {
        // The workstations run at the same time and append to one list, which is why the list
        // needs a lock.
        QMutex mutex;
        QList<qint64> runs;
        // Each workstation works on the connection it is given; the fixture's own connection is
        // used again only after both have ended.
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int) {
            db::retryOnConflict(c, [&] { chart::prepareCensusByStation(c, serverTime.date(), QStringLiteral("OR")); });
            // Drawn once and outside the retry, so a repeated preparation writes under the same
            // key as the attempt before it.
            const qint64 run = chart::drawReportRun(c);
            db::retryOnConflict(c, [&] { chart::prepareDischargeList(c, QStringLiteral("OR"), serverTime.date(), run); });
            QMutexLocker lock(&mutex);
            runs.append(run);
        });
        // Problems in the workstations come back as texts and are checked here, after the runs,
        // with the messages shown on failure.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(runs.size(), 2);
        QVERIFY(runs.at(0) != runs.at(1));
        // Each run must find its own single discharged patient. One preparation clearing the table
        // for the other would leave a count of 0.
        for (qint64 run : runs)
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeList WHERE RunKey = ?"), {run})
                         .toInt(),
                     1);
        // The census has no run key: both workstations prepare the same day and station, and the
        // second must replace the first one's row and not add another.
        QCOMPARE(rowsOf(QStringLiteral("PATIENT_DATA..tbAdmCensusByStation")), 1);
        // Five patients are in the house. Adding the two preparations together would give 10.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT InHouse FROM PATIENT_DATA..tbAdmCensusByStation")).toInt(), 5);
    }
};

// As the class is declared in a source file, the generated code for its Q_OBJECT is included right
// after this line.
SURGIVANT_TEST_MAIN(tst_StationReports)
#include "tst_StationReports.moc"
