/*
 * Runs the report engine against a demo database and checks what comes out as laid-out pages,
 * message boxes, viewers or print jobs. A test loads a template with a list of values, which makes
 * it the engine's current report, then either lays it out and compares its texts or shows it and
 * inspects the window. The current report and the context are state of the engine, not of the test
 * class, so they are set before each test and reset after it. The database has to be open and
 * filled before the context points at its connection, and a report has to be loaded before pages
 * are asked for. Expected boxes and dialogs are scripted before the call that raises them.
 */
#include "MessageScript.h"
#include "PageDocument.h"
#include "HospitalConfiguration.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "frmReportMedicationsheet.h"
#include "frmReportViewer.h"
#include "modGlobals.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

using namespace reports;

namespace {

// The macro must expand to a string literal, as QStringLiteral takes nothing else. The two paths
// below are built from this constant at start-up, so it has to stay defined above them.
const QString programFolder = QStringLiteral(SURGIVANT_PROGRAM_FOLDER);
const QString nurseLogs = programFolder + QStringLiteral("\\Reports\\NurseLogs.RPT");
const QString procedureRoom = programFolder + QStringLiteral("\\Reports\\ProcedureRoom.RPT");
const QString address = QStringLiteral("1200 Riverside Avenue, Northfield");

// The seven values the user-logs screen passes.
QVariantList logValues(const QString &code, const QString &user = QString())
{
    // The engine receives a bare list, so a value's meaning lies in its position: the type code is
    // third, the two dates fourth and fifth, the user sixth. The dates are handed over as text,
    // month first.
    return {QString(), address, code, QStringLiteral("03/02/2026"), QStringLiteral("03/06/2026"), user, QString()};
}

// Flattens the pages in page and item order, which lets a test look at the text that follows a
// heading. Each entry is one whole item, so contains() on the result matches complete texts and
// not parts of them.
QStringList texts(const PageDocument &pages)
{
    QStringList out;
    for (const PageDocument::Page &page : pages.pages)
        for (const PageDocument::Item &item : page.items)
            if (item.kind == PageDocument::Item::Kind::Text && !item.text.isEmpty())
                out.append(item.text);
    return out;
}

// Runs a report command the way every caller does: errors go to the common error box.
template<class F>
void command(F f)
{
    // The box raised here is answered by the MessageScript of the calling test. Without the catch
    // the exception would leave the test function and no box would appear to compare.
    try {
        f();
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e);
    }
}

} // namespace

class tst_ReportEngine : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Lays out whatever report is current, so it has to be called after LoadReport and before
    // anything releases the report. The shared pointer keeps the document alive for the whole
    // expression in texts(*pages()).
    std::shared_ptr<const PageDocument> pages() { return CurrentReport()->pages(m_db.conn()); }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // Pins the clock that the footer prints, so "Printed 03/09/2026 08:30 AM" can be compared
        // literally on whatever day the tests run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 3, 9), QTime(8, 30)));
        // The last member is the area for viewer windows. It is null here; the test that opens
        // viewers sets a context with an area of its own.
        setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                    QStringLiteral("1200 Riverside Avenue, Northfield"), nullptr});
    }

    void cleanup()
    {
        // The engine is reset first because its context points at the connection that the next
        // line closes.
        resetEngine();
        m_db.close();
    }

    void nurseLogsListEachDayWithItsTotal()
    {
        LoadReport(nurseLogs, logValues(QStringLiteral("V"), QStringLiteral("1001")));
        const QStringList t = texts(*pages());
        // The three days named here add up to 3 + 1 + 1 = 5 of the 6 entries; the sixth falls on a
        // day the list leaves out.
        for (const char *expected : {"Mercy Valley General Hospital", "1200 Riverside Avenue, Northfield",
                                     "User 1001, 03/02/2026 to 03/06/2026", "Monday, March 2, 2026", "ADD ROOM: OR 4 ROOM ID: 4 STATUS: 1",
                                     "Entries on 03/02/2026: 3", "Entries on 03/03/2026: 1", "Entries on 03/05/2026: 1",
                                     "Total entries: 6", "Entries by user", "Printed 03/09/2026 08:30 AM", "Page 1 of 1"})
            QVERIFY2(t.contains(QLatin1String(expected)), expected);
        // The user summary is read by position: the two texts right after its heading are the user
        // and that user's count.
        QCOMPARE(t.mid(t.indexOf(QStringLiteral("Entries by user")) + 1, 2), (QStringList{QStringLiteral("1001"), QStringLiteral("6")}));
        QVERIFY(!t.contains(QStringLiteral("OLDDIET:DAT OLDREMARKS: NEWDIET:NPO NEWREMARKS:NPO POST MIDNIGHT")));
    }

    void theHeadingIsTheHospitalAsTheContextHoldsIt()
    {
        // The database's row is not read again: the heading is the one start-up handed the engine.
        setContext({&m_db.conn(), QStringLiteral("Northfield Heart Institute"), {}, nullptr});
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET Company = 'Changed Elsewhere'")));
        LoadReport(nurseLogs, logValues(QStringLiteral("F")));
        const QStringList t = texts(*pages());
        QVERIFY(t.contains(QStringLiteral("Northfield Heart Institute")));
        QVERIFY(!t.contains(QStringLiteral("Changed Elsewhere")));
    }

    // Only the type code varies; the dates and the user stay the same. The last row fixes that an
    // unknown code lays out a report with a total of 0 instead of failing.
    void nurseLogsSelectByTransactionType_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("total");
        QTest::newRow("Build File OR Room") << "I" << "Total entries: 3";
        QTest::newRow("Change Diet") << "B" << "Total entries: 1";
        QTest::newRow("Clinical Operation") << "J" << "Total entries: 2";
        QTest::newRow("Send Request") << "F" << "Total entries: 2";
        QTest::newRow("a code no type has") << "G" << "Total entries: 0";
    }

    void nurseLogsSelectByTransactionType()
    {
        QFETCH(QString, code);
        QFETCH(QString, total);
        LoadReport(nurseLogs, logValues(code));
        QVERIFY(texts(*pages()).contains(total));
    }

    // Pasted into a query between quotes, the first value would turn the condition into one that
    // holds for every row, and the second would empty the log table. Bound as plain values, both
    // are just user names that nobody has.
    void aParameterHoldingSqlChangesNoQuery_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("always true") << QStringLiteral("1001' OR '1'='1");
        QTest::newRow("second statement") << QStringLiteral("1001'; DELETE FROM STATION..tbStationLogs; --");
    }

    void aParameterHoldingSqlChangesNoQuery()
    {
        QFETCH(QString, user);
        // Counted before the report is loaded and again after the layout, so a deletion in either
        // step shows. The total of 0 catches the first value, this count the second.
        const int rows = m_db.count(QStringLiteral("STATION..tbStationLogs"));
        LoadReport(nurseLogs, logValues(QStringLiteral("V"), user));
        QVERIFY(texts(*pages()).contains(QStringLiteral("Total entries: 0")));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), rows);
    }

    void procedureRoomGroupsTheProceduresOfEachRoom()
    {
        LoadReport(procedureRoom, {QStringLiteral("Mercy Valley General Hospital"), address});
        const auto doc = pages();
        QStringList rooms;
        for (const PageDocument::GroupEntry &g : doc->groups)
            rooms.append(g.label);
        // OR 4 has no procedures and must still be a group of its own, with a count of 0 further
        // down. The four counts 3, 3, 2 and 0 make the total of 8.
        QCOMPARE(rooms, (QStringList{QStringLiteral("OR 1"), QStringLiteral("OR 2"), QStringLiteral("OR 3 (CARDIO)"),
                                     QStringLiteral("OR 4")}));
        const QStringList t = texts(*doc);
        QCOMPARE(t.filter(QStringLiteral("Procedures assigned:")),
                 (QStringList{QStringLiteral("Procedures assigned: 3"), QStringLiteral("Procedures assigned: 3"),
                              QStringLiteral("Procedures assigned: 2"), QStringLiteral("Procedures assigned: 0")}));
        // The anchors keep out longer texts that merely contain one of the words. The statuses
        // come in room order, so the single Inactive belongs to OR 4.
        QCOMPARE(t.filter(QRegularExpression(QStringLiteral("^(Active|Inactive)$"))),
                 (QStringList{QStringLiteral("Active"), QStringLiteral("Active"), QStringLiteral("Active"), QStringLiteral("Inactive")}));
        QVERIFY(t.contains(QStringLiteral("Total procedure assignments: 8")));
    }

    void aMissingTemplateKeepsTheCurrentReport()
    {
        LoadReport(nurseLogs, logValues(QStringLiteral("F")));
        // Holding the pointer allows a check of identity: after the failed load the current report
        // must be this same object, not an equal one loaded anew.
        const std::shared_ptr<Report> before = CurrentReport();
        MessageScript script;
        script.expectMessage(QStringLiteral("The report file \"\\Reports\\Census_Missing.rpt\" does not exist.\r\n\r\n"
                                            "Please notify your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        // The path is passed without the program folder, and the message has to quote it just as
        // it was given.
        command([] { LoadReport(QStringLiteral("\\Reports\\Census_Missing.rpt"), {}); });
        QVERIFY(script.done());
        QCOMPARE(CurrentReport(), before);
    }

    void aMissingSubreportFailsWithItsName()
    {
        // A sub-report is looked up in the current report, so one has to be loaded first. The
        // message names that report by its file name alone, without the folder.
        LoadReport(nurseLogs, logValues(QStringLiteral("F")));
        MessageScript script;
        script.expectMessage(QStringLiteral("The report \"NurseLogs.RPT\" has no sub-report named \"Historical1.rpt\".\r\n\r\n"
                                            "Please notify your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        command([] { LoadSubreport(QStringLiteral("Historical1.rpt"), {QStringLiteral("0001")}); });
        QVERIFY(script.done());
    }

    void printingDirectlyOpensNoWindowAndReleasesTheReport()
    {
        QStringList printed;
        // Receives the finished document in place of a printer, so the test needs no device. It
        // has to be set before ShowReport, which prints within the call.
        setPrintHandler([&](const PageDocument &doc, const QString &caption) {
            printed.append(QStringLiteral("%1: %2 page(s)").arg(caption).arg(doc.pageCount()));
        });
        LoadReport(nurseLogs, logValues(QStringLiteral("F")));
        ShowReport(GroupTree::Hidden, QStringLiteral("Nurse Log"), Output::Printer);
        QCOMPARE(printed, QStringList{QStringLiteral("Nurse Log: 1 page(s)")});
        QVERIFY(!CurrentReport());
        // Other widgets give null in the cast and pass; a viewer fails the test only when it is
        // visible.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmReportViewer *>(w) || !w->isVisible());
    }

    void eachReportOpensAViewerOfItsOwn()
    {
        QMdiArea area;
        setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"), address, &area});
        LoadReport(nurseLogs, logValues(QStringLiteral("F")));
        ShowReport(GroupTree::Hidden, QStringLiteral("Nurse Log"), Output::Viewer);
        LoadReport(procedureRoom, {QStringLiteral("Mercy Valley General Hospital"), address});
        ShowReport(GroupTree::Shown, QStringLiteral("Procedures per OR Room"), Output::Viewer, PrintExport::Disabled);

        // The list comes in the order of creation, so index 0 is the nurse log and index 1 the
        // room report.
        const QList<QMdiSubWindow *> windows = area.subWindowList();
        QCOMPARE(windows.size(), 2);
        auto *logs = qobject_cast<frmReportViewer *>(windows.at(0)->widget());
        auto *rooms = qobject_cast<frmReportViewer *>(windows.at(1)->widget());
        QVERIFY(logs && rooms);
        QCOMPARE(windows.at(1)->windowTitle(), QStringLiteral("Procedures per OR Room"));
        QVERIFY(windows.at(1)->isMaximized());
        QVERIFY(texts(*logs->CRViewer1->document()).contains(QStringLiteral("NURSE LOGS")));
        QVERIFY(texts(*rooms->CRViewer1->document()).contains(QStringLiteral("PROCEDURES PER OR ROOM")));
        QVERIFY(logs->CRViewer1->isPrintEnabled() && !logs->CRViewer1->isGroupTreeVisible());
        QVERIFY(!rooms->CRViewer1->isPrintEnabled() && rooms->CRViewer1->isGroupTreeVisible());

        // Once the older window closes there must be no current report, yet the other viewer still
        // shows its pages. A viewer therefore has to hold its document itself and not fetch it
        // through the current report.
        windows.at(0)->close();
        QVERIFY(!CurrentReport());
        QCOMPARE(area.subWindowList().size(), 1);
        QVERIFY(texts(*rooms->CRViewer1->document()).contains(QStringLiteral("PROCEDURES PER OR ROOM")));
    }

    void theMedicationSheetViewerWaitsAndAlwaysPrints()
    {
        // One entry a minute from 08:00 on the last day of the range: i = 75 gives hour 8 + 1 = 9
        // and minute 15, so 09:15. That many are needed to fill more than two pages, or the page
        // buttons would have nothing to show.
        for (int i = 0; i < 120; ++i)
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbStationLogs"),
                                {{QStringLiteral("Idnum"), QStringLiteral("26000130")},
                                 {QStringLiteral("Transdate"), QStringLiteral("2026-03-06 %1:%2:00.000").arg(8 + i / 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'))},
                                 {QStringLiteral("Remarks"), QStringLiteral("SEND REQUEST: CBC")},
                                 {QStringLiteral("UserID"), QStringLiteral("1002")},
                                 {QStringLiteral("Hostname"), QStringLiteral("OR-WS02")},
                                 {QStringLiteral("StationID"), QStringLiteral("OR")}}));
        LoadReport(nurseLogs, logValues(QStringLiteral("F")));
        int pageCount = 0;
        int afterLast = -1;
        MessageScript script;
        // Runs while ShowReport is still waiting on the dialog. The page numbers are copied out to
        // locals because they are compared after the viewer has been dismissed.
        script.expectDialog<frmReportMedicationsheet>([&](frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Nurse Log"));
            // Printing must be enabled here even though the call below passes
            // PrintExport::Disabled.
            QVERIFY(viewer.CRViewer1->isPrintEnabled());
            pageCount = viewer.CRViewer1->pageCount();
            viewer.CRViewer1->findChild<QToolButton *>(QStringLiteral("cmdLastPage"))->click();
            viewer.CRViewer1->findChild<QToolButton *>(QStringLiteral("cmdPreviousPage"))->click();
            afterLast = viewer.CRViewer1->currentPage();
            QVERIFY(CurrentReport());
            viewer.reject();
        });
        ShowReport(GroupTree::Hidden, QStringLiteral("Nurse Log"), Output::MedicationSheet, PrintExport::Disabled);
        QVERIFY(script.done());
        QVERIFY(pageCount > 2);
        // Pages count from 0, so of 5 pages the last is 4 and one step back is 3, which is the
        // count less 2.
        QCOMPARE(afterLast, pageCount - 2);
        QVERIFY(!CurrentReport());
    }
};

// The test class is defined in this source file, so the moc output included below has to be
// compiled with it; without that line its meta-object would be undefined at link time.
SURGIVANT_TEST_MAIN(tst_ReportEngine)
#include "tst_ReportEngine.moc"
