/*
 * Checks how verified results are listed, printed and marked, from the screen's opening down to
 * the database rows. A test first decides which results wait, then scripts the dialog and message
 * boxes, and only then opens the screen, whose buttons are worked from inside the script's
 * callback. A print handler collects captions, dumps pages or throws to act as a failed print.
 * Afterwards the tests ask the database which requests still wait and which rows were staged for
 * the report. A fixed server time makes a mark set by one workstation distinguishable from
 * another's, and a second connection plays that other workstation.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ProcessState.h"
#include "RadiologyPrint.h"
#include "RecordingLabViewer.h"
#include "ReferenceDump.h"
#include "ReportEngine.h"
#include "ReportError.h"
#include "ResultsChart.h"
#include "SharedComponents.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "clsCurrentuser.h"
#include "frmAutoPrint.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The mark keepOnly gives the results it takes off the lists. It lies a week before the server
// time set in init, so it cannot be mistaken for a mark made during a test.
const char *const Printed = "2026-12-20 11:00:00";

} // namespace

// The "Verified Results" screen as the main window's button opens it: its lists, Print Tagged and
// Print All, and the marks that take a printed result off every station's list.
class tst_VerifiedResults : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ResultsChart m_chart;
    QStringList m_printed; // captions of the reports sent to the printer

    // Leaves waiting only the verified results of these revenues.
    bool keepOnly(const QStringList &revenues)
    {
        // Builds the quoted list for the IN clause: LB and US become 'LB','US', and all the other
        // revenues are then marked as printed.
        QStringList quoted;
        for (const QString &r : revenues)
            quoted.append(u'\'' + r + u'\'');
        // With no revenues the WHERE is left out altogether and the whole table is marked, so
        // nothing waits.
        return m_db.exec(QStringLiteral("UPDATE STATION..tbNurseResultsAutoPrint SET PrintedDate = '%1'%2")
                             .arg(QLatin1String(Printed),
                                  quoted.isEmpty() ? QString() : QStringLiteral(" WHERE RevenueID NOT IN (%1)").arg(quoted.join(u','))));
    }
    // Adds a result for admission 2612001 at station OR without a printed date, so it waits. No
    // result row is added with it in the radiology tables; a request that lacks one there stays
    // without a result to print.
    bool addVerified(int request, const char *revenue, const char *item)
    {
        return m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseResultsAutoPrint (RequestNum, IdNum, RevenueID, ItemID, "
                                        "StationID, VerifiedDate) VALUES (?, '2612001', ?, ?, 'OR', '2026-12-20 12:00:00')"),
                         {request, QString::fromLatin1(revenue), QString::fromLatin1(item)});
    }
    // The requests of a revenue still waiting, as the main window's poll finds them.
    QStringList waiting(const QString &revenue)
    {
        QStringList numbers;
        // The procedure returns the waiting results of all revenues at the station; the filter by
        // revenue is made here.
        db::ResultSet rs = m_db.conn().call(QStringLiteral("STATION..sp_Nurse_Get_ResultsAutoPrint"), {QStringLiteral("OR")});
        while (rs.next())
            if (rs.text(QStringLiteral("RevenueID")) == revenue)
                numbers.append(rs.text(QStringLiteral("RequestNum")));
        return numbers;
    }
    // The screen as the main window opens it, worked while it is open; the boxes it shows while open
    // are expected after this.
    static void expectScreen(MessageScript &script, std::function<void(results::frmAutoPrint &)> work)
    {
        // The callback runs later, when the dialog shows up, so work is captured by value. A
        // screen still open after the work is rejected here so that the opening call can return; a
        // test that cares whether the screen closed itself must therefore look inside its work.
        script.expectDialog<results::frmAutoPrint>([work](results::frmAutoPrint &d) {
            work(d);
            if (d.isVisible())
                d.reject();
        });
    }
    // The dialog is opened and worked inside this one call, so every expectation has to be queued
    // before it. The result tells whether all of them were met.
    static bool open(MessageScript &script)
    {
        core::screens().open(QStringLiteral("frmAutoPrint"), nullptr);
        return script.done();
    }
    // For tests with no box after the screen appears. The others call expectScreen, queue their
    // boxes in the order they come up, and then call open themselves.
    bool run(MessageScript &script, std::function<void(results::frmAutoPrint &)> work)
    {
        expectScreen(script, std::move(work));
        return open(script);
    }
    static QTabWidget *tabs(results::frmAutoPrint &d) { return d.findChild<QTabWidget *>(QStringLiteral("tabViewResults")); }
    template<class W>
    static W *in(results::frmAutoPrint &d, const char *name)
    {
        // The name must be the widget's object name and W its class, otherwise findChild gives
        // nullptr.
        return d.findChild<W *>(QString::fromLatin1(name));
    }
    // In tab order: laboratory, X-ray, CT, ultrasound.
    static QList<bool> enabledTabs(results::frmAutoPrint &d)
    {
        QList<bool> on;
        for (int i = 0; i < 4; ++i)
            on.append(tabs(d)->isTabEnabled(i));
        return on;
    }
    // Rows are numbered as in TextMatrix, where 0 is the heading, so grid row 1 is model row 0. A
    // real mouse click on the cell is sent, so the grid reacts as it does to a user.
    static void clickRow(controls::FlexGrid *g, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, 2)).center());
    }

    // The user's staged print rows of the admission, every column the result report reads.
    QList<QMap<QString, QString>> stagedRows(const QString &user)
    {
        // Each row is a map from the column name in lower case to its text, so callers must look
        // columns up in lower case too.
        QList<QMap<QString, QString>> rows;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT * FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = '2612001' "
                                                            "ORDER BY RadioResultID"),
                                             {user});
        while (rs.next()) {
            QMap<QString, QString> row;
            for (int i = 0; i < rs.columnCount(); ++i)
                row.insert(rs.columnName(i).toLower(), rs.text(i));
            rows.append(row);
        }
        return rows;
    }
    // Adds a result row for request 91012; calling it twice gives that request two rows. The
    // padding goes on both sides of the free text columns except the interpretation, which is
    // stored exactly as passed, so a test can see which values are trimmed on their way to the
    // report.
    bool addXrayResult(const char *interpretation, const char *xrayNum, const char *padding)
    {
        const QString pad = QString::fromLatin1(padding);
        const auto padded = [&](const char *t) { return pad + QString::fromLatin1(t) + pad; };
        return m_db.insert(QStringLiteral("RADIOLOGY..tbXRResult"),
                           {{QStringLiteral("Requestnum"), QStringLiteral("91012")}, {QStringLiteral("IdNum"), QStringLiteral("2612001")},
                            {QStringLiteral("ItemCode"), QStringLiteral("XR001")}, {QStringLiteral("TransDate"), QStringLiteral("2026-12-03 14:20:00")},
                            {QStringLiteral("Interpretation"), QString::fromLatin1(interpretation)},
                            {QStringLiteral("XrayNum"), padded(xrayNum)}, {QStringLiteral("TelNum"), padded("555-0101")},
                            {QStringLiteral("ControlNum"), padded("C-7")}, {QStringLiteral("Radiologist2"), padded("Reyes, Ana")},
                            {QStringLiteral("Remarks"), padded("Repeat in 2 weeks")}, {QStringLiteral("RadCode"), QStringLiteral("D021")},
                            {QStringLiteral("Radiologist3"), padded("Lim, Jose")}, {QStringLiteral("Radiologist4"), padded("Tan, Rosa")}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_chart.setUp(m_db));
        // Marks made through this connection during a test carry 10:30; a second connection is
        // given 10:45 to tell them apart.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
        // The reports' heading the hospital's, as the main window hands it to the report engine.
        const core::Session &s = core::session();
        // The context keeps a pointer to the connection, so it can only be set once setUp has made
        // the database ready.
        reports::setContext({&m_db.conn(), s.HospitalInfo.Company, s.HospitalInfo.Address1, nullptr});
        // A new user object for each test, so a viewer factory set by one test is gone in the
        // next.
        core::sharedComponents().CurrentUser = std::make_unique<components::clsCurrentuser>();
        // The record is shared by all the viewers and outlives a test, so it is emptied here.
        RecordingLabViewer::recorded().clear();
        m_printed.clear();
        // Takes the place of the printer and keeps only the captions. A test that sets its own
        // handler replaces this one and has to fill m_printed itself if it checks it.
        reports::setPrintHandler([this](const reports::PageDocument &, const QString &caption) { m_printed.append(caption); });
    }
    void cleanup()
    {
        // Removed first: the handler holds this object, and some tests leave one that refers to
        // their own local variables, which no longer exist by now.
        reports::setPrintHandler({});
        reports::ReleaseCurrentReport();
        core::sharedComponents().CurrentUser.reset();
        // Set by theViewersMembers; left in place it would change how later tests print.
        core::session().HospitalInfo.ClientCode.clear();
        m_chart.tearDown();
        m_db.close();
    }

    void tabStatesByTheListsWithRows_data()
    {
        // The revenues left waiting, then the expected state of the four tabs, then the tab the
        // screen opens on, which is the first one with rows. The empty case never compares the
        // last two, hence its empty list and -1.
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("current");
        QTest::newRow("all empty") << QStringList{} << QList<bool>{} << -1;
        QTest::newRow("only CT") << QStringList{QStringLiteral("CT")} << QList<bool>{false, false, true, false} << 2;
        QTest::newRow("laboratory with ultrasound") << QStringList{QStringLiteral("LB"), QStringLiteral("US")}
                                                    << QList<bool>{true, false, false, true} << 0;
    }
    void tabStatesByTheListsWithRows()
    {
        QFETCH(QStringList, kept);
        QFETCH(QList<bool>, enabled);
        QFETCH(int, current);
        QVERIFY(keepOnly(kept));
        MessageScript script;
        // Queued ahead of the screen, because with nothing to print the message comes up before
        // the dialog is worked.
        if (kept.isEmpty())
            script.expectMessage(QStringLiteral("No results are available for printing."), QStringLiteral("Notification"),
                                 ui::Icon::Information);
        bool closedByItself = false;
        // A failed check inside the callback leaves only the callback, not the test, so what must
        // hold afterwards is carried out in a variable.
        QVERIFY(run(script, [&](results::frmAutoPrint &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Verified Results"));
            if (kept.isEmpty()) {
                // The empty screen may still be open when the callback starts, so its closing is
                // waited for rather than tested once.
                closedByItself = QTest::qWaitFor([&] { return !d.isVisible(); });
                return;
            }
            QCOMPARE(enabledTabs(d), enabled);
            QCOMPARE(tabs(d)->currentIndex(), current);
            // No row has been clicked yet, so none of the four buttons for a tagged result may be
            // enabled, not even on a tab that has rows.
            for (const char *b : {"cmdPrint", "cmdPrintTag", "cmdPrintCT", "cmdPrintUltra"})
                QVERIFY(!in<QPushButton>(d, b)->isEnabled());
        }));
        QCOMPARE(closedByItself, kept.isEmpty());
    }

    // The four lists read the server's clock and each record once between them.
    void theListsReadEachRecordOnce()
    {
        // Lifts the time fixed in init, so that the screen has to ask the server and the log can
        // count it.
        m_db.conn().setFixedServerTime({});
        StatementLog log(m_db.conn());
        MessageScript script;
        // The lists are loaded by the time the callback runs. Stopping here leaves out whatever is
        // run while the screen closes.
        QVERIFY(run(script, [&](results::frmAutoPrint &) { log.stop(); }));
        QVERIFY2(log.repeatedReads().isEmpty(), qPrintable(log.repeatedReads().join(u'\n')));
        QCOMPARE(log.clockReads(), 1);
    }

    // The laboratory list: its columns by position, the date as the lists show it.
    void theListsShowTheirColumns()
    {
        MessageScript script;
        QVERIFY(run(script, [&](results::frmAutoPrint &d) {
            auto *lab = in<controls::FlexGrid>(d, "grdResults");
            // The heading and two waiting laboratory results, 91021 and 91022.
            QCOMPARE(lab->Rows(), 3);
            QCOMPARE(lab->TextMatrix(1, 1), QStringLiteral("Dela Cruz, Juan Cruz"));
            QCOMPARE(lab->TextMatrix(1, 2), QStringLiteral("Complete blood count"));
            QCOMPARE(lab->TextMatrix(1, 3), QStringLiteral("12/20/2026 09:40:00 AM"));
            QCOMPARE(lab->TextMatrix(1, 4), QStringLiteral("LB-2612-0031"));
            QCOMPARE(lab->TextMatrix(1, 5), QStringLiteral("91021"));
            QCOMPARE(lab->TextMatrix(1, 6), QStringLiteral("2612001"));
            QCOMPARE(lab->ColWidth(1), 3000);
            auto *xray = in<controls::FlexGrid>(d, "mshflexRadiology0");
            QCOMPARE(xray->Cols(), 15);
            QCOMPARE(xray->TextMatrix(1, 5), QStringLiteral("91012"));
            // Shown with month first and a twelve-hour clock: 14:20 on 3 December 2026 reads
            // 12/03/2026 02:20:00 PM.
            QCOMPARE(xray->TextMatrix(1, 3), QStringLiteral("12/03/2026 02:20:00 PM"));
            QCOMPARE(xray->TextMatrix(1, 7), QStringLiteral("100001"));
            QCOMPARE(xray->TextMatrix(1, 14), QStringLiteral("Mendoza, Ramon"));
            QCOMPARE(xray->ColWidth(10), 1000);
        }));
    }

    void theViewersMembers_data()
    {
        // Only the client VEQ printing a tagged result gets the viewer to look at, with AutoPrint
        // off and ViewMode 0. The other three rows expect AutoPrint on and ViewMode 1.
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("autoPrint");
        QTest::addColumn<int>("viewMode");
        QTest::newRow("VEQ, tagged") << QStringLiteral("VEQ") << false << false << 0;
        QTest::newRow("VEQ, all") << QStringLiteral("VEQ") << true << true << 1;
        QTest::newRow("another client, tagged") << QStringLiteral("ZOVA") << false << true << 1;
        QTest::newRow("another client, all") << QStringLiteral("ZOVA") << true << true << 1;
    }
    void theViewersMembers()
    {
        QFETCH(QString, client);
        QFETCH(bool, all);
        QFETCH(bool, autoPrint);
        QFETCH(int, viewMode);
        core::session().HospitalInfo.ClientCode = client;
        // Set after init has made the current user, because the factory belongs to that object.
        // Each result then gets a recording viewer that keeps the members it was given.
        core::sharedComponents().CurrentUser->KORVEXCLASSES().setLabViewerFactory([] { return std::make_unique<RecordingLabViewer>(); });
        MessageScript script;
        QVERIFY(run(script, [&](results::frmAutoPrint &d) {
            auto *lab = in<controls::FlexGrid>(d, "grdResults");
            if (all) {
                in<QPushButton>(d, "cmdAll")->click();
            } else {
                // The second row is request 91022. Print All works down the list and ends on it
                // too, so the checks on the last viewer hold in both cases.
                clickRow(lab, 2);
                in<QPushButton>(d, "cmdPrint")->click();
            }
        }));
        const QList<RecordingLabViewer::Members> &seen = RecordingLabViewer::recorded();
        // One viewer for each printed result: two for Print All, one for a tagged row.
        QCOMPARE(seen.size(), all ? 2 : 1);
        for (const RecordingLabViewer::Members &m : seen) {
            QCOMPARE(m.value(QStringLiteral("AutoPrint")).toBool(), autoPrint);
            QCOMPARE(m.value(QStringLiteral("ViewMode")).toInt(), viewMode);
            QCOMPARE(m.value(QStringLiteral("IDNumber")).toString(), QStringLiteral("2612001"));
            QCOMPARE(m.value(QStringLiteral("UserID")).toString(), QStringLiteral("1001"));
            // Compared by address: the viewer must be handed the session's own connection, not
            // another one to the same database.
            QCOMPARE(m.value(QStringLiteral("sqlconnection")).value<void *>(), static_cast<void *>(&core::connection()));
        }
        QCOMPARE(seen.last().value(QStringLiteral("RequestNum")).toString(), QStringLiteral("91022"));
        QCOMPARE(seen.last().value(QStringLiteral("CSNumber")).toString(), QStringLiteral("LB-2612-0031"));
        // The recording viewer prints nothing: only a result meant to be shown counts as done.
        QCOMPARE(waiting(QStringLiteral("LB")).size(), autoPrint ? 2 : 1);
    }

    // Laboratory results printed by the real viewer leave the list; a failed print stays.
    void printAllOnTheLastListCloses()
    {
        // Both laboratory results are the only ones waiting, so printing them empties the last
        // list.
        QVERIFY(keepOnly({QStringLiteral("LB")}));
        MessageScript script;
        bool closed = false;
        expectScreen(script, [&](results::frmAutoPrint &d) {
            in<QPushButton>(d, "cmdAll")->click();
            // Read right after the click, since expectScreen would reject a screen that is still
            // open and hide the difference.
            closed = !d.isVisible();
        });
        // Queued after the screen, unlike in the test of empty lists: here the message comes from
        // the reload that follows the printing.
        script.expectMessage(QStringLiteral("No results are available for printing."), QStringLiteral("Notification"),
                             ui::Icon::Information);
        QVERIFY(open(script));
        QVERIFY(closed);
        QCOMPARE(m_printed, (QStringList{QStringLiteral("Laboratory Result"), QStringLiteral("Laboratory Result")}));
        QCOMPARE(waiting(QStringLiteral("LB")), QStringList{});
    }

    // A laboratory print that fails leaves its result listed; a second Print All runs its bar from 0 again.
    void aFailedLaboratoryPrintStaysListed()
    {
        QVERIFY(keepOnly({QStringLiteral("LB"), QStringLiteral("CT")}));
        MessageScript script;
        QList<int> bars;
        expectScreen(script, [&](results::frmAutoPrint &d) {
            auto *bar = in<QProgressBar>(d, "pbarPrint");
            // Set inside the callback because it looks at the dialog's own widgets. It notes the
            // bar's state in the middle of a print and then throws, so no result counts as
            // printed.
            reports::setPrintHandler([&](const reports::PageDocument &, const QString &) {
                // The bar counts the result in hand, not the finished ones: it already stands at 1
                // during the first print and reaches the maximum of 2 during the last.
                bars.append(bar->value());
                QCOMPARE(bar->maximum(), 2);
                QVERIFY(bar->isVisible() && in<QLabel>(d, "lblStatus")->isVisible());
                // The first 37 characters are the fixed wording and the patient's name; the text
                // after them differs from result to result and is not compared.
                QCOMPARE(in<QLabel>(d, "lblStatus")->text().left(37), QStringLiteral("  Printing :  Dela Cruz, Juan Cruz's "));
                throw reports::ReportError(QStringLiteral("No default printer is set up on this workstation."));
            });
            in<QPushButton>(d, "cmdAll")->click();
            in<QPushButton>(d, "cmdAll")->click();
            QVERIFY(d.isVisible());
            // The bar and the status text go away even though both prints failed.
            QVERIFY(!bar->isVisible() && !in<QLabel>(d, "lblStatus")->isVisible());
            QCOMPARE(in<controls::FlexGrid>(d, "grdResults")->Rows(), 3);
        });
        // Two results, each printed twice, give four failures, and each shows its own box.
        for (int i = 0; i < 4; ++i)
            script.expectErrorBox();
        QVERIFY(open(script));
        // A bar that was not set back before the second run would go on from 2 instead of starting
        // at 1 again.
        QCOMPARE(bars, (QList<int>{1, 2, 1, 2}));
        QCOMPARE(waiting(QStringLiteral("LB")).size(), 2);
    }

    // Print Tagged waits for a row of its own list; the last X-ray leaves its tab off and the screen open.
    void printTaggedTheLastXray()
    {
        MessageScript script;
        QVERIFY(run(script, [&](results::frmAutoPrint &d) {
            tabs(d)->setCurrentIndex(1);
            auto *xray = in<controls::FlexGrid>(d, "mshflexRadiology0");
            auto *tagged = in<QPushButton>(d, "cmdPrintTag");
            // A row picked in the laboratory list must not enable the X-ray tab's button.
            clickRow(in<controls::FlexGrid>(d, "grdResults"), 1);
            QVERIFY(!tagged->isEnabled());
            clickRow(xray, 1);
            QVERIFY(tagged->isEnabled());
            tagged->click();
            // The printed row is gone after the reload, so the button has to wait for a new pick.
            QVERIFY(!tagged->isEnabled());
            QVERIFY(!tabs(d)->isTabEnabled(1));
            // An emptied list still has row 1, now blank, so the text is checked rather than the
            // number of rows.
            QCOMPARE(xray->TextMatrix(1, 5), QString());
            QVERIFY(d.isVisible());
            QVERIFY(tabs(d)->isTabEnabled(0) && tabs(d)->isTabEnabled(2));
        }));
        QCOMPARE(m_printed, QStringList{QStringLiteral("Xray Result")});
        QCOMPARE(waiting(QStringLiteral("XR")), QStringList{});
        // One print stages exactly one row for the user and the admission.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE UserID = '1001' AND AdmNum = '2612001'")).toInt(), 1);
        // The staged row takes the list's values, trimmed.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT PatientName FROM RADIOLOGY..tbRadioResult WHERE UserID = '1001'")).toString(),
                 QStringLiteral("Dela Cruz, Juan Cruz"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT TransDate FROM RADIOLOGY..tbRadioResult WHERE UserID = '1001'")).toString(),
                 QStringLiteral("12/03/2026 02:20:00 PM"));
    }

    // Each radiology list prints its result under its section, from the rows staged for the user.
    void eachSectionPrintsItsResult_data()
    {
        // The tab number also picks the grid in the test below, so the two orders must agree: 1
        // X-ray, 2 CT, 3 ultrasound.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reference");
        QTest::newRow("X-ray") << 1 << QStringLiteral("cmdPrintTag") << QStringLiteral("Xray Result") << QStringLiteral("verified_xray");
        QTest::newRow("CT") << 2 << QStringLiteral("cmdPrintCT") << QStringLiteral("CT Result") << QStringLiteral("verified_ct");
        QTest::newRow("ultrasound") << 3 << QStringLiteral("cmdPrintUltra") << QStringLiteral("Ultrasound Result")
                                    << QStringLiteral("verified_ultrasound");
    }
    void eachSectionPrintsItsResult()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, reference);
        QStringList dumps;
        // Replaces the handler from init, so it records the caption as well as the pages, as text
        // for the comparison.
        reports::setPrintHandler([&](const reports::PageDocument &pages, const QString &printed) {
            m_printed.append(printed);
            dumps.append(pages.dump());
        });
        MessageScript script;
        QVERIFY(run(script, [&](results::frmAutoPrint &d) {
            tabs(d)->setCurrentIndex(tab);
            // Indexed by tab. The empty name fills the place of tab 0, the laboratory, which this
            // test never uses.
            const char *const grids[] = {"", "mshflexRadiology0", "mshflexRadiology1", "mshflexRadiology2"};
            clickRow(in<controls::FlexGrid>(d, grids[tab]), 1);
            d.findChild<QPushButton *>(button)->click();
        }));
        QCOMPARE(m_printed, QStringList{caption});
        // value(0) gives an empty text when nothing was printed, so the comparison fails instead
        // of reading past the end of the list.
        QVERIFY(matchesReference(dumps.value(0), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
    }

    // A transaction whose result is not there yet prints nothing and stays listed.
    void aTransactionWithoutAResultStays()
    {
        QVERIFY(keepOnly({QStringLiteral("US")}));
        // Request 91099 waits on the list but has no row among the ultrasound results, while the
        // other waiting request has one.
        QVERIFY(addVerified(91099, "US", "US001"));
        MessageScript script;
        bool open = false;
        expectScreen(script, [&](results::frmAutoPrint &d) {
            in<QPushButton>(d, "cmdPrintAllUltra")->click();
            // Must be seen inside the callback: the screen stays open because 91099 is still
            // listed. The variable hides the method of the same name, hence the this-> below.
            open = d.isVisible();
        });
        script.expectMessage(QStringLiteral("No result was found for Dela Cruz, Juan Cruz's Whole abdomen."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        QVERIFY(this->open(script));
        QVERIFY(open);
        // Only the request with a result was printed. The missing one did not stop the run, and it
        // is the one left waiting.
        QCOMPARE(m_printed, QStringList{QStringLiteral("Ultrasound Result")});
        QCOMPARE(waiting(QStringLiteral("US")), QStringList{QStringLiteral("91099")});
    }

    // A fault at any statement of a print leaves that result listed, and Print All prints the next.
    void aFaultAtEachStatementOfAPrint()
    {
        // The CT result keeps the screen open whatever happens to the X-ray list.
        QVERIFY(keepOnly({QStringLiteral("XR"), QStringLiteral("CT")}));
        // Gives the X-ray list two results: 91012 is printed first, 91011 second.
        QVERIFY(addVerified(91011, "XR", "XR001"));
        // Which result stays listed with the fault at each statement from the click on: the first
        // row's print, then the second row's, then the lists' reload (nothing stays).
        QStringList outcomes;
        // The loop normally ends at the break below. The limit only keeps a print that never
        // succeeds from looping for ever.
        for (int statement = 1; statement < 60; ++statement) {
            // Clears the marks of the round before, so that each round starts with both results
            // waiting.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseResultsAutoPrint SET PrintedDate = NULL WHERE RevenueID = 'XR'")));
            MessageScript script;
            expectScreen(script, [&](results::frmAutoPrint &d) {
                tabs(d)->setCurrentIndex(1);
                // Armed after the screen has loaded and the tab is chosen, so statement 1 is the
                // first one the click runs. It is cleared right after the click, before the checks
                // use the same connection.
                m_db.conn().failStatement(statement);
                in<QPushButton>(d, "cmdXrayPrintAll")->click();
                m_db.conn().clearFault();
            });
            // One box in every round, the last one too: there both prints have succeeded and the
            // fault strikes the reload.
            script.expectErrorBox();
            QVERIFY(open(script));
            const QStringList left = waiting(QStringLiteral("XR"));
            // One fault may cost one result at most; the other must have been printed and marked.
            QVERIFY(left.size() <= 1);
            outcomes.append(left.isEmpty() ? QStringLiteral("none") : left.first());
            if (left.isEmpty())
                break;
        }
        const qsizetype first = outcomes.count(QStringLiteral("91012"));
        const qsizetype second = outcomes.count(QStringLiteral("91011"));
        // If a print runs n statements, faults 1 to n leave 91012, n+1 to 2n leave 91011, and 2n+1
        // leaves none. With n = 4 that is 4 + 4 + 1 = 9 outcomes. Equal counts show that both
        // prints run the same number of statements.
        QVERIFY(first >= 4);
        QCOMPARE(second, first);
        QCOMPARE(outcomes.last(), QStringLiteral("none"));
        QCOMPARE(outcomes.size(), first + second + 1);
        // The first 91011 comes after the last 91012, so the two prints do not overlap: the second
        // starts only when the first is over.
        QVERIFY(outcomes.indexOf(QStringLiteral("91011")) > outcomes.lastIndexOf(QStringLiteral("91012")));
    }

    // Two workstations print the same result: the first mark stands, and no list returns it again.
    void twoWorkstationsMarkOnce()
    {
        std::unique_ptr<db::Connection> other = m_db.connect();
        QVERIFY(other);
        m_db.conn().call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {QStringLiteral("91012"), QStringLiteral("XR")});
        other->setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 45)));
        // The second mark comes fifteen minutes later and with spaces around the number. The date
        // read next must still be 10:30.
        other->call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {QStringLiteral(" 91012 "), QStringLiteral("XR")});
        QCOMPARE(db::value::dateTime(m_db.scalar(QStringLiteral("SELECT PrintedDate FROM STATION..tbNurseResultsAutoPrint "
                                                                 "WHERE RequestNum = 91012"))),
                 QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
        // Asked through the other connection, so the mark is seen by the workstation that came
        // second as well.
        db::ResultSet list = other->call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), {QStringLiteral("OR"), 1});
        QVERIFY(!list.next());
        QCOMPARE(waiting(QStringLiteral("XR")), QStringList{});
        // Another revenue's result of the same number is not touched.
        QCOMPARE(waiting(QStringLiteral("LB")).size(), 2);
    }
    // The X-ray print stages the list's values and the result's, trimmed where the report needs them, from
    // the first of the request's result rows; a request with several result rows prints once.
    void theStagedRowOfAnXrayPrint()
    {
        // Takes out the result already there, so that the two rows added next are the only ones
        // for the request.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM RADIOLOGY..tbXRResult WHERE Requestnum = '91012'")));
        // The first row is padded and the second is not. They also differ in number and
        // interpretation, so the staged values show which of them was used.
        QVERIFY(addXrayResult(" Clear lung fields. ", "XR-55", "  "));
        QVERIFY(addXrayResult("Second reading.", "XR-56", ""));
        MessageScript script;
        QVERIFY(run(script, [&](results::frmAutoPrint &d) {
            tabs(d)->setCurrentIndex(1);
            auto *xray = in<controls::FlexGrid>(d, "mshflexRadiology0");
            // Two result rows but one waiting request, so the list has a single line below the
            // heading.
            QCOMPARE(xray->Rows(), 2);
            clickRow(xray, 1);
            in<QPushButton>(d, "cmdPrintTag")->click();
        }));
        QCOMPARE(m_printed, QStringList{QStringLiteral("Xray Result")});
        const QList<QMap<QString, QString>> staged = stagedRows(QStringLiteral("1001"));
        // The second result row must not stage a row of its own.
        QCOMPARE(staged.size(), 1);
        const QMap<QString, QString> &row = staged.first();
        // XrayNum and FilmNum both come from the padded XR-55, but only XrayNum is trimmed.
        // ControlNum and the interpretation keep their spaces too, while the telephone number, the
        // remarks and the other radiologists lose theirs.
        const QList<std::pair<const char *, const char *>> expected = {
            {"PatientName", "Dela Cruz, Juan Cruz"},
            {"HospNum", "100001"},
            {"AttendingDoctor", "Castillo, Roberto Aquino"},
            {"ExamName", "Plain abdomen, KUB"},
            {"CivilStatus", "Married"},
            {"Age", "34"},
            {"Sex", "M"},
            {"AdmNum", "2612001"},
            {"XrayNum", "XR-55"},
            {"RoomID", "201"},
            {"TransDate", "12/03/2026 02:20:00 PM"},
            {"Interpretation", " Clear lung fields. "},
            {"Radiologist", "Mendoza, Ramon"},
            {"Address", "10 Mabini St., Poblacion, Northfield, Riverside"},
            {"TelNum", "555-0101"},
            {"FilmNum", "  XR-55  "},
            {"ControlNum", "  C-7  "},
            {"UserID", "1001"},
            {"Radiologist2", "Reyes, Ana"},
            {"Remarks", "Repeat in 2 weeks"},
            {"Reserved", ""},
            {"RadCode", "D021"},
            {"Radiologist3", "Lim, Jose"},
            {"Radiologist4", "Tan, Rosa"},
        };
        // The names are lowered because stagedRows keeps its keys in lower case.
        for (const auto &[column, value] : expected)
            QCOMPARE(row.value(QString::fromLatin1(column).toLower()), QString::fromLatin1(value));
        QCOMPARE(waiting(QStringLiteral("XR")), QStringList{});
    }

    // Two workstations run Print All on one X-ray list at once: the other one's run falls inside this
    // screen's first print. Each result keeps one mark, each user's print rows are its own, and no list
    // returns the results again.
    void twoWorkstationsPrintAllAtOnce()
    {
        // The CT result keeps one list filled, so the screen stays open when the X-ray list runs
        // empty.
        QVERIFY(keepOnly({QStringLiteral("XR"), QStringLiteral("CT")}));
        QVERIFY(addVerified(91011, "XR", "XR001"));
        std::unique_ptr<db::Connection> other = m_db.connect();
        QVERIFY(other);
        other->setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 45)));
        // The other station's whole Print All without a screen: it reads the list, then stages and
        // marks each result in turn through its own connection.
        const auto otherPrintsAll = [&] {
            // Its list read in full before it prints, as the screen reads it.
            QList<results::RadiologyPrintJob> jobs;
            db::ResultSet list = other->call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), {QStringLiteral("OR"), 1});
            while (list.next()) {
                results::RadiologyPrintJob job;
                // Result columns count from 0 and the grid's data from 1, so the request is column
                // 4 here and column 5 in the grid.
                job.requestNumber = list.text(4);
                job.values.admission = list.text(5);
                // A user other than the screen's 1001, so that the rows staged by the two stations
                // can be told apart.
                job.userCode = QStringLiteral("2002");
                jobs.append(job);
            }
            QCOMPARE(jobs.size(), 2);
            for (const results::RadiologyPrintJob &job : jobs) {
                QVERIFY(results::stageRadiologyResult(*other, job));
                other->call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {job.requestNumber, QStringLiteral("XR")});
            }
        };
        reports::setPrintHandler([&](const reports::PageDocument &, const QString &caption) {
            // True only during the first print, since the caption is added afterwards. The other
            // station therefore runs once, after this screen has read its list and before it has
            // marked anything.
            if (m_printed.isEmpty())
                otherPrintsAll();
            m_printed.append(caption);
        });
        MessageScript script;
        QVERIFY(run(script, [&](results::frmAutoPrint &d) {
            tabs(d)->setCurrentIndex(1);
            in<QPushButton>(d, "cmdXrayPrintAll")->click();
            QVERIFY(!tabs(d)->isTabEnabled(1));
        }));
        // Both are printed here as well: the screen goes by the list it had read, and the marks
        // made meanwhile do not stop it.
        QCOMPARE(m_printed, (QStringList{QStringLiteral("Xray Result"), QStringLiteral("Xray Result")}));
        db::ResultSet marks = m_db.conn().query(QStringLiteral("SELECT RequestNum, PrintedDate FROM STATION..tbNurseResultsAutoPrint "
                                                               "WHERE RevenueID = 'XR' AND RequestNum IN (91011, 91012)"));
        int marked = 0;
        while (marks.next()) {
            ++marked;
            // The other station's 10:45 stands for both. This screen marked the same results
            // afterwards with 10:30, and a later mark must not replace an earlier one.
            QCOMPARE(db::value::dateTime(marks.value(1)), QDateTime(QDate(2026, 12, 27), QTime(10, 45)));
        }
        // Counted because the loop above would pass without a single row.
        QCOMPARE(marked, 2);
        // Each user printed two results of the same admission but has one staged row left, so a
        // new print replaces that user's former row and leaves the other user's alone.
        QCOMPARE(stagedRows(QStringLiteral("1001")).size(), 1);
        QCOMPARE(stagedRows(QStringLiteral("2002")).size(), 1);
        // Both procedures are asked through both connections: the X-ray list itself and the poll
        // over all revenues.
        for (db::Connection *c : {&m_db.conn(), other.get()}) {
            QVERIFY(!c->call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), {QStringLiteral("OR"), 1}).next());
            db::ResultSet all = c->call(QStringLiteral("STATION..sp_Nurse_Get_ResultsAutoPrint"), {QStringLiteral("OR")});
            while (all.next())
                QVERIFY(all.text(QStringLiteral("RevenueID")) != QStringLiteral("XR"));
        }
    }
};

SURGIVANT_TEST_MAIN(tst_VerifiedResults)
#include "tst_VerifiedResults.moc"
