/*
 * Opens a patient's chart on the request status tab and checks how its lists are filled, how they
 * expand and restore, how a pending request is revoked and how pending requests are reported.
 * Tests write requests with addRequest(), open the tab with openStatusTab(), act by clicks, and
 * read back the grids and, through stateOf(), the stored row. Requests added after the tab is open
 * appear only after a reload, which several tests use to see whether one took place. Revoking is a
 * scripted dialogue of question, user validation and outcome. Two tests skip the screen and call
 * orders::revokeRequest() in a transaction of their own.
 */
#include "FlexGrid.h"
#include "GridMouse.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "frmReportViewer.h"
#include "ErrorOf.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "RequestStatusPage.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "request_status_queries.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>

#include "ProcedureRegistry.h"
#include "Transaction.h"

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

// Joins a row's cells from column 1 on; column 0 is left out. A grid of 12 columns gives 11 cells,
// and empty ones remain as nothing between two bars, so a value in the wrong column shows. Columns
// of zero width are included.
QString rowOf(const controls::FlexGrid &g, int row)
{
    QStringList cells;
    for (int col = 1; col < g.Cols(); ++col)
        cells.append(g.TextMatrix(row, col));
    return cells.join(u'|');
}

} // namespace

// The chart's tab "Nurses Activity Request", opened as a user opens it: the chart on its first tab, then
// the request status chosen.
class tst_RequestStatusPage : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

    // Null when the chart has no such page. openStatusTab() tests for that, so the helpers below
    // may be used once it has returned true.
    orders::RequestStatusPage *page() const { return m_tab.chart()->findChild<orders::RequestStatusPage *>(); }
    // List 0 holds the processed requests, with or without a result, list 1 the pending ones, and
    // list 2 those that have a result. A processed request with a result therefore stands in both
    // 0 and 2.
    controls::FlexGrid &list(int index) const
    {
        return *page()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexProcessed%1").arg(index));
    }
    controls::FlexGrid &assessments() const { return *page()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList")); }
    QWidget *control(const QString &name) const { return page()->findChild<QWidget *>(name); }

    // Requests and settings that the first filling should see must be stored before this call.
    // What is added later needs "Refresh" or another reload.
    bool openStatusTab(const QString &idNum = QStringLiteral("A1"), const QString &hospNum = QStringLiteral("H1"))
    {
        if (!m_tab.openChart(idNum, hospNum))
            return false;
        m_tab.chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"))->setCurrentIndex(1);
        return page() != nullptr;
    }

    // Inserts a request of station OR by user 1001, then sets the columns in "more" on it. The
    // hospital number is made from the admission's: "A2" becomes "H2", so an idNum must follow
    // that pattern. Without a RecordStatus in "more" the request is pending.
    bool addRequest(const QString &idNum, const QString &item, const QString &dept, const QString &requested,
                    Values more = {})
    {
        if (!m_tab.addRow(QStringLiteral("STATION..tbNurseCommunicationFile"),
                          {{"IdNum", idNum}, {"HospNum", QString(idNum).replace(u'A', u'H')}, {"ItemID", item},
                           {"RevenueID", dept}, {"Quantity", 1},
                           {"RequestDate", requested}, {"StationID", "OR"}, {"UserID", "1001"}}))
            return false;
        // The row just inserted is found as the one with the highest number, which relies on
        // request numbers going up.
        const QVariant last = m_tab.db.scalar(QStringLiteral("SELECT MAX(RequestNum) FROM STATION..tbNurseCommunicationFile"));
        // Because these are updates after the insert, "more" can also replace a default, such as
        // StationID "ER" in place of "OR". Column names go into the SQL as text, values are bound.
        for (const auto &[column, value] : more)
            if (!m_tab.db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET %1 = ? WHERE RequestNum = ?").arg(column),
                               {value, last}))
                return false;
        return true;
    }
    // Status, revoking user and reason as one text: "||" for a request nobody touched,
    // "R|1001|wrong exam" for a revoked one. COALESCE is needed because joining a Null would make
    // the whole text Null. The row is found by its item alone, so a test should hold only one
    // request for the item it asks about.
    QString stateOf(const QString &item)
    {
        return m_tab.db
            .scalar(QStringLiteral("SELECT COALESCE(RecordStatus, '') || '|' || COALESCE(RevokeBy, '') || '|' || "
                                   "COALESCE(RevokeRemarks, '') FROM STATION..tbNurseCommunicationFile WHERE ItemID = ?"),
                    {item})
            .toString();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        QVERIFY(validation::addOperatingRoomStation(m_tab.db));
        // Revoking needs right 2: 1001 holds it, RN7 has only right 1. The tests of refusals
        // depend on this difference.
        QVERIFY(validation::addUser(m_tab.db, QStringLiteral("1001"), QStringLiteral("secret"), QStringLiteral("|1|2")));
        QVERIFY(validation::addUser(m_tab.db, QStringLiteral("RN7"), QStringLiteral("code7"), QStringLiteral("|1")));
        for (const auto &[id, name] : {std::pair{"L1", "Creatinine"}, std::pair{"L2", "Potassium"}})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                                 {{"LabExamID", id}, {"LabExam", name}, {"LabSectionID", "CHM"}, {"Status", "A"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoXrayExam"), {{"XrayExamID", "X1"}, {"XrayExam", "Chest PA"}, {"Status", "A"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoUltraExam"), {{"UltraExamID", "U1"}, {"UltraExam", "Whole abdomen"}, {"Status", "A"}}));
    }
    void cleanup()
    {
        m_tab.close();
        // Viewers that a report test left open as windows go first, and only then the current
        // report. topLevelWidgets() returns its list by value, so deleting while looping does not
        // disturb the loop.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                delete w;
        reports::ReleaseCurrentReport();
    }

    void anAdmissionWithoutRecordsShowsTheEmptyLayouts()
    {
        // Another admission's requests are not this one's.
        QVERIFY(addRequest(QStringLiteral("A2"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00")));
        QVERIFY(openStatusTab());
        // An empty list has a layout of its own: six columns where a filled one has twelve. Rows()
        // counts the header, so 2 means one blank line, the same number as for a list with a
        // single request. Only the disabled state and the columns tell the two apart.
        for (int i : {0, 2}) {
            QCOMPARE(list(i).Cols(), 6);
            QCOMPARE(list(i).Rows(), 2);
            QCOMPARE(list(i).TextMatrix(0, 4).trimmed(), QStringLiteral("DATE/TIME"));
            QVERIFY(!list(i).isEnabled());
        }
        // The pending list keeps its 13 columns whether it is empty or not.
        QCOMPARE(list(1).Cols(), 13);
        QCOMPARE(list(1).Rows(), 2);
        QCOMPARE(list(1).TextMatrix(0, 11), QStringLiteral("REMARKS"));
        QVERIFY(!list(1).isEnabled());
        QVERIFY(!page()->hasPendingRequests());
        QVERIFY(control(QStringLiteral("txtMessage"))->isVisible());
        QCOMPARE(qobject_cast<QLineEdit *>(control(QStringLiteral("txtMessage")))->text(), QStringLiteral("No Assessment Entered........"));
    }

    void recordsFillTheListsInTheOrderReceived()
    {
        // The tab is opened before any request exists, so the refill below has to change the lists
        // from the empty to the filled layout.
        QVERIFY(openStatusTab());
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00"),
                           {{"RecordStatus", "X"}, {"ProcessBy", "1001"}, {"ProcessDate", "2026-12-20 08:00:00"}, {"Remarks", "fasting"}}));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("X1"), QStringLiteral("XR"), QStringLiteral("2026-12-20 07:05:00"),
                           {{"RecordStatus", "X"}, {"ProcessBy", "RAD1"}, {"ProcessDate", "2026-12-20 09:00:00"},
                            {"ResultBy", "RAD1"}, {"ResultDate", "2026-12-20 11:30:00"}}));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("US"), QStringLiteral("2026-12-20 07:10:00"),
                           {{"RecordStatus", "X"}, {"ProcessDate", "2026-12-20 10:00:00"}}));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L2"), QStringLiteral("LB"), QStringLiteral("2026-12-21 06:00:00"),
                           {{"Remarks", "stat"}}));
        // A revoked request belongs to none of the three lists; the row counts below would be one
        // higher if it slipped into one.
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("X1"), QStringLiteral("XR"), QStringLiteral("2026-12-21 06:30:00"),
                           {{"RecordStatus", "R"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BILLING..tbCashAssessment"),
                             {{"IDNum", "A1"}, {"TransDate", "2026-12-20 10:00:00"}, {"RevenueID", "PT"}, {"ItemID", "P1"},
                              {"Refnum", "OR0001"}, {"Quantity", 1}, {"Amount", 350}, {"Description", "Chest therapy"},
                              {"UserID", "1001"}, {"ORNumber", "R-77"}}));
        // A refill brings them, as "Refresh" does.
        qobject_cast<QPushButton *>(control(QStringLiteral("cmdView0")))->click();

        QCOMPARE(list(0).Cols(), 12);
        QCOMPARE(list(0).Rows(), 4);
        // User 1001 appears by name, because init() stored that user. RAD1, which has no user
        // record in this test, stays a code in the results row below.
        QCOMPARE(rowOf(list(0), 1),
                 QStringLiteral("Creatinine|1|LB|12/20/2026 07:00:00 AM|L1|Cruz, Ana|12/20/2026 08:00:00 AM|Cruz, Ana|||fasting"));
        QCOMPARE(list(0).TextMatrix(2, 1), QStringLiteral("Chest PA"));
        // Null fields are empty cells; the row's other cells are filled.
        QCOMPARE(rowOf(list(0), 3), QStringLiteral("Whole abdomen|1|US|12/20/2026 07:10:00 AM|U1|Cruz, Ana|12/20/2026 10:00:00 AM||||"));
        QVERIFY(list(0).isEnabled());
        // The same X-ray request as in row 2 of the processed list, this time because it has a
        // result.
        QCOMPARE(list(2).Rows(), 2);
        QCOMPARE(rowOf(list(2), 1),
                 QStringLiteral("Chest PA|1|XR|12/20/2026 07:05:00 AM|X1|Cruz, Ana|12/20/2026 09:00:00 AM|RAD1|12/20/2026 11:30:00 AM|RAD1|"));
        QCOMPARE(list(1).Rows(), 2);
        QCOMPARE(list(1).Cols(), 13);
        QCOMPARE(list(1).TextMatrix(1, 1), QStringLiteral("Potassium"));
        QCOMPARE(list(1).TextMatrix(1, 3), QStringLiteral("LB"));
        QCOMPARE(list(1).TextMatrix(1, 11), QStringLiteral("stat"));
        // Column 12 holds the request's number, which the revocation reads from the row.
        QVERIFY(!list(1).TextMatrix(1, 12).isEmpty());
        QVERIFY(list(1).isEnabled());
        QVERIFY(page()->hasPendingRequests());
        QCOMPARE(assessments().Rows(), 2);
        QCOMPARE(assessments().TextMatrix(1, 3), QStringLiteral("PT"));
        QCOMPARE(assessments().TextMatrix(1, 6), QStringLiteral("OR0001"));
        QCOMPARE(assessments().TextMatrix(1, 11), QStringLiteral("Given"));
        QVERIFY(!control(QStringLiteral("txtMessage"))->isVisible());
        QCOMPARE(m_tab.chart()->findChild<QProgressBar *>(QStringLiteral("ProgressBarMeter"))->value(), 100);
        // The widths at rest follow the lists' widths: 458 and 1191, 440 and 1143.
        QCOMPARE(list(0).ColWidth(2), 458);
        QCOMPARE(list(0).ColWidth(6), 1191);
        // In the results list column 9 is the date of the result; the processed list gives it no
        // width.
        QCOMPARE(list(0).ColWidth(9), 0);
        QCOMPARE(list(2).ColWidth(9), 2001);
    }

    // A ward's request for a medicine by its generic code, or for a supply, shows the item's name that
    // the request was sent with, as an exam shows its catalogue name.
    void aWardRequestShowsTheNameItWasSentWith()
    {
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("G002"), QStringLiteral("PH"), QStringLiteral("2026-12-20 07:00:00"),
                           {{"Description", "CEFAZOLIN(ANTIBIOTIC)"}}));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("50001"), QStringLiteral("CS"), QStringLiteral("2026-12-20 07:05:00"),
                           {{"Description", "GAUZE PAD 4X4"}, {"RecordStatus", "X"}}));
        // The catalogue's name wins over the stored description: "as typed" must not show, because
        // L1 is a known laboratory exam.
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:10:00"),
                           {{"Description", "as typed"}}));
        QVERIFY(openStatusTab());
        QCOMPARE(list(1).TextMatrix(0, 1), QStringLiteral("ITEM DESCRIPTION"));
        QCOMPARE((QStringList{list(1).TextMatrix(1, 1), list(1).TextMatrix(1, 5), list(1).TextMatrix(2, 1)}),
                 (QStringList{"CEFAZOLIN(ANTIBIOTIC)", "G002", "Creatinine"}));
        QCOMPARE(list(0).TextMatrix(1, 1), QStringLiteral("GAUZE PAD 4X4"));
    }

    void reloadingThePendingListAloneLeavesTheOthers()
    {
        QVERIFY(openStatusTab());
        QVERIFY(!page()->hasPendingRequests());
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L2"), QStringLiteral("LB"), QStringLiteral("2026-12-21 06:00:00")));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00"),
                           {{"RecordStatus", "X"}}));
        // Both a pending and a processed request are waiting in the database. Only the pending one
        // may appear: list 0 still has the six columns of the empty layout and stays disabled.
        page()->reloadPendingRequests();
        QCOMPARE(list(1).TextMatrix(1, 1), QStringLiteral("Potassium"));
        QVERIFY(page()->hasPendingRequests());
        QCOMPARE(list(0).Cols(), 6);
        QVERIFY(!list(0).isEnabled());
    }

    void aFailedRefillShowsTheCommonErrorBox()
    {
        QVERIFY(openStatusTab());
        MessageScript script;
        script.expectErrorBox();
        // Armed only after the tab is open, so the fault hits the first statement of the refill
        // and not the opening.
        m_tab.db.conn().failStatement(1);
        qobject_cast<QPushButton *>(control(QStringLiteral("cmdView0")))->click();
        m_tab.db.conn().clearFault();
        QVERIFY(script.done());
    }

    // A double-click on the assessment frame (0) or on a caption (1 to 3), one after the other.
    void expandingAndRestoring_data()
    {
        QTest::addColumn<bool>("expandList");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QStringList>("hidden");
        const QStringList frameHides = {"mshflexProcessed0", "mshflexProcessed1", "mshflexProcessed2", "mshflexReports",
                                        "imgRequest1", "imgRequest2"};
        QTest::newRow("the frame expands") << false << QList<int>{0} << 11000 << true << frameHides;
        QTest::newRow("the frame restores") << false << QList<int>{0, 0} << 6375 << false << QStringList{};
        // The captions react only when ExpandPostChargeList is on; the frame above expands without
        // it.
        QTest::newRow("captions without the setting") << false << QList<int>{1, 2, 3} << 6375 << false << QStringList{};
        QTest::newRow("processed") << true << QList<int>{1} << 10050 << true << QStringList{"mshflexProcessed1", "imgRequest2"};
        QTest::newRow("pending") << true << QList<int>{2} << 10050 << true << QStringList{"imgRequest1"};
        QTest::newRow("results") << true << QList<int>{3} << 10050 << true
                                 << QStringList{"mshflexProcessed0", "mshflexProcessed1", "imgRequest1", "imgRequest2"};
        QTest::newRow("results restores") << true << QList<int>{3, 3} << 6375 << false << QStringList{};
        QTest::newRow("the reports caption") << true << QList<int>{0 + 4} << 6375 << false << QStringList{};
        // The second double-click takes its own restoring row; the list expanded first stays so.
        QTest::newRow("another caption while expanded") << true << QList<int>{1, 2} << 6375 << false
                                                        << QStringList{"mshflexProcessed1", "imgRequest2"};
        // The frame's restoring row shows what the results' expansion hid.
        QTest::newRow("the frame while a caption expanded") << true << QList<int>{3, 0} << 6375 << false << QStringList{};
    }
    void expandingAndRestoring()
    {
        QFETCH(bool, expandList);
        QFETCH(QList<int>, clicks);
        QFETCH(int, height);
        QFETCH(bool, expanded);
        QFETCH(QStringList, hidden);
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ExpandPostChargeList"), expandList ? "1" : "0"}}));
        QVERIFY(openStatusTab());
        // The clicks go to the named widget itself, so in the row {1, 2} caption 2 still gets its
        // double-click after the first one has hidden it.
        for (int click : clicks) {
            // 4 stands for the "Reports" caption.
            QWidget *target = click == 0   ? control(QStringLiteral("fraList"))
                              : click == 4 ? control(QStringLiteral("imgRequest0"))
                                           : control(QStringLiteral("imgRequest%1").arg(click));
            QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(4, 4));
        }
        QCOMPARE(page()->tabHeight(), height);
        QCOMPARE(page()->ListExpanded(), expanded);
        // Goes through all the widgets and not just the hidden ones, so a widget that vanished
        // without being listed fails too. The refresh button and the report icon must stay visible
        // in every row.
        for (const char *name : {"mshflexProcessed0", "mshflexProcessed1", "mshflexProcessed2", "mshflexReports", "imgRequest0",
                                 "imgRequest1", "imgRequest2", "imgRequest3", "fraList", "imgPendingRequest0", "cmdView0"}) {
            QWidget *w = m_tab.chart()->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QVERIFY2(w->isVisible() == !hidden.contains(QString::fromLatin1(name)), name);
        }
    }

    void thePendingCaptionMovesToTheLeftEdgeAndBack()
    {
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ExpandPostChargeList"), "1"}}));
        QVERIFY(openStatusTab());
        QWidget *caption = control(QStringLiteral("imgRequest2"));
        // Measured here and compared at the end, so the test does not depend on a fixed position.
        const int atRest = caption->x();
        QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(4, 4));
        // Lets pending layout work run, so that the positions read next are the new ones.
        QCoreApplication::processEvents();
        QVERIFY(caption->x() < page()->width() / 4);
        QCOMPARE(list(1).x(), caption->x());
        QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
        QCOMPARE(caption->x(), atRest);
    }

    // The widths follow the list's width at its last refill, not its expansion.
    void aRefillWhileExpandedTakesTheWideColumns()
    {
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ExpandPostChargeList"), "1"}}));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00"),
                           {{"RecordStatus", "X"}}));
        QVERIFY(openStatusTab());
        auto *refresh = qobject_cast<QPushButton *>(control(QStringLiteral("cmdView0")));
        QTest::mouseDClick(control(QStringLiteral("imgRequest1")), Qt::LeftButton, {}, QPoint(4, 4));
        // Expanding alone leaves column 2 at 458. The refill then takes it to 898, restoring the
        // list leaves 898, and the next refill brings back 458. Widths are thus set by the refill
        // alone.
        QCOMPARE(list(0).ColWidth(2), 458);
        refresh->click();
        QCOMPARE(list(0).ColWidth(2), 898);
        QCOMPARE(list(0).ColWidth(6), 2334);
        QTest::mouseDClick(control(QStringLiteral("imgRequest1")), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(list(0).ColWidth(2), 898);
        refresh->click();
        QCOMPARE(list(0).ColWidth(2), 458);
        QCOMPARE(list(0).ColWidth(6), 1191);
    }

    // "path" is a keyword that selects the expected dialogue in revocation(), "stored" is the text
    // from stateOf(), and "reloaded" tells whether the lists must have been read again. Only the
    // laboratory lock and the missing right end without a reload.
    void revocation_data()
    {
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<bool>("disableLB");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("meanwhile"); // an update of the request after the list showed it
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("reloaded");
        // RN7 fails both tests, lacking right 2 as well. The laboratory message is expected, which
        // fixes the order: the lock is tested before the right.
        QTest::newRow("laboratory lock before the right") << "RN7" << true << "LB" << "" << "labLocked" << "||" << false;
        // Here the user has the right, so only the lock can stop the revocation, and it must
        // recognise the department despite the blanks.
        QTest::newRow("laboratory lock, blanks around LB") << "1001" << true << " LB " << "" << "labLocked" << "||" << false;
        QTest::newRow("laboratory lock, another department") << "1001" << true << "XR" << "" << "revoke" << "R|1001|wrong exam" << true;
        QTest::newRow("without right 2") << "RN7" << false << "LB" << "" << "noRight" << "||" << false;
        QTest::newRow("laboratory revoked as any") << "1001" << false << "LB" << "" << "revoke" << "R|1001|wrong exam" << true;
        // The request moves to another station after the list was shown. Nothing may be stored,
        // but the stale list is read again.
        QTest::newRow("another station") << "1001" << false << "LB" << "StationID = 'ER'" << "otherStation" << "||" << true;
        QTest::newRow("revoked meanwhile") << "1001" << false << "LB"
                                           << "RecordStatus = 'R', RevokeBy = 'RN9', RevokeDate = '2026-12-21 08:00:00'"
                                           << "revokedBefore" << "R|RN9|" << true;
        QTest::newRow("processed meanwhile") << "1001" << false << "LB"
                                             << "RecordStatus = 'X', ProcessBy = 'MT1', ProcessDate = '2026-12-21 14:05:09'"
                                             << "processedBefore" << "X||" << true;
        // Even an answer of "No" reloads the lists.
        QTest::newRow("No") << "1001" << false << "LB" << "" << "no" << "||" << true;
        QTest::newRow("Esc then No") << "1001" << false << "LB" << "" << "escNo" << "||" << true;
        QTest::newRow("a refused code, then again") << "1001" << false << "LB" << "" << "refusedThenRevoke" << "R|1001|" << true;
        // A reason is not required: the request is revoked and the reason stays empty.
        QTest::newRow("an empty reason") << "1001" << false << "LB" << "" << "emptyReason" << "R|1001|" << true;
    }
    void revocation()
    {
        QFETCH(QString, signedIn);
        QFETCH(bool, disableLB);
        QFETCH(QString, dept);
        QFETCH(QString, meanwhile);
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QFETCH(bool, reloaded);
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("DisableLBCancellation"), disableLB ? "1" : "0"}}));
        core::session().CurrentUser.EmployeeCode = signedIn;
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), dept, QStringLiteral("2026-12-20 07:00:00")));
        QVERIFY(openStatusTab());
        QVERIFY(list(1).isEnabled());
        // Has no WHERE clause, so it must run before the second request is added; at this point L1
        // is the only row.
        if (!meanwhile.isEmpty())
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET %1").arg(meanwhile)));
        // A request sent since the list showed: a reload brings it.
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L2"), QStringLiteral("LB"), QStringLiteral("2026-12-21 07:00:00")));

        // The name is read from the row and not spelled out, since the data rows vary the
        // department.
        const QString question = QStringLiteral("Are you sure you want to revoke %1?").arg(list(1).TextMatrix(1, 1));
        MessageScript script;
        if (path == u"labLocked")
            script.expectMessage(QStringLiteral("Sorry, cancellation of laboratory requests was disabled by your administrator.\n\n"
                                                "Please notify the laboratory department to do the cancellation instead."),
                                 Notification, ui::Icon::Information);
        else if (path == u"noRight")
            script.expectMessage(QStringLiteral("Sorry, you don't have access right to revoke requests."), Notification,
                                 ui::Icon::Information);
        else if (path == u"otherStation")
            script.expectMessage(QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ER"), Notification,
                                 ui::Icon::Information);
        else if (path == u"revokedBefore")
            script.expectMessage(QStringLiteral("Item(s)/exam(s) requested has been revoked By: RN9 at 12/21/2026 08:00:00 AM"),
                                 Notification, ui::Icon::Information);
        else if (path == u"processedBefore")
            script.expectMessage(QStringLiteral("Item(s)/exam(s) requested has been processed By: MT1 at 12/21/2026 02:05:09 PM"),
                                 Notification, ui::Icon::Information);
        else {
            // After a cancelled or refused validation the same question returns with this line in
            // front, and the user may answer again. In "escNo" the second answer is No; in
            // "refusedThenRevoke" it is Yes and leads to a second validation.
            const QString again = QStringLiteral("Request was not revoked! \n") + question;
            script.expectMessage(question, Confirmation, ui::Icon::Question, path == u"no" ? QMessageBox::No : QMessageBox::Yes);
            if (path == u"revoke")
                validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("secret"), QStringLiteral("wrong exam"));
            if (path == u"emptyReason")
                validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("secret"));
            if (path == u"escNo") {
                validation::expectValidationCancelled(script);
                script.expectMessage(again, Confirmation, ui::Icon::Question, QMessageBox::No);
            }
            if (path == u"refusedThenRevoke") {
                validation::expectRefusedValidation(script, QStringLiteral("1001"), QStringLiteral("wrong"));
                script.expectMessage(again, Confirmation, ui::Icon::Question, QMessageBox::Yes);
                validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("secret"));
            }
        }
        // The whole dialogue has to be scripted by now, because the double-click runs through all
        // of it before returning.
        doubleClickRow(list(1), 1);
        QVERIFY(script.done());
        QCOMPARE(stateOf(QStringLiteral("L1")), stored);
        // The later request sorts last, so the last row tells. After a revocation it is the only
        // row, after a "No" it follows Creatinine, and without a reload the last row is still the
        // old one.
        QCOMPARE(list(1).TextMatrix(list(1).Rows() - 1, 1) == u"Potassium", reloaded);
    }

    // The server's procedure as it declares itself: the station goes as a fourth argument only to one
    // that declares exactly four parameters; the number goes trimmed.
    void theArgumentsFollowTheDeclaredParameters_data()
    {
        QTest::addColumn<int>("declared");
        QTest::addColumn<QVariantList>("passed");
        QTest::newRow("three") << 3 << QVariantList{"NUM", "1001", "wrong exam"};
        QTest::newRow("four") << 4 << QVariantList{"NUM", "1001", "wrong exam", "OR"};
        QTest::newRow("five") << 5 << QVariantList{"NUM", "1001", "wrong exam"};
    }
    void theArgumentsFollowTheDeclaredParameters()
    {
        QFETCH(int, declared);
        QFETCH(QVariantList, passed);
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00")));
        QVERIFY(openStatusTab());
        const QString number = list(1).TextMatrix(1, 12);
        // The cell as a bound list may hold it, with blanks around.
        list(1).setTextMatrix(1, 12, QStringLiteral("  ") + number + QStringLiteral(" "));
        // Starts from the registry the connection already has, not from an empty one, and puts the
        // test's own revoke procedure into it.
        auto registry = std::make_shared<db::ProcedureRegistry>(m_tab.db.conn().procedures());
        QList<db::ProcedureParam> params;
        // The first three parameters are required and the rest optional, so a call with three
        // arguments is valid for each of the declared counts.
        for (int i = 0; i < declared; ++i)
            params.append(i < 3 ? db::param(QStringLiteral("P%1").arg(i)) : db::optionalParam(QStringLiteral("P%1").arg(i)));
        QVariantList received;
        // Only notes what it was called with and reports success; the request itself is not
        // changed. It holds "received" by reference, so it may be called only while this test
        // function runs.
        registry->add(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), params, db::ProcAccess::Writes,
                      [&received](db::Connection &, const QVariantList &args) {
                          received = args;
                          return db::ResultSet::fromRows({QStringLiteral("Revoked")}, {{1}});
                      });
        m_tab.db.conn().setProcedures(registry);
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure you want to revoke Creatinine?"), Confirmation, ui::Icon::Question,
                             QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("secret"), QStringLiteral("wrong exam"));
        doubleClickRow(list(1), 1);
        QVERIFY(script.done());
        // The data function cannot know the number that the database assigned, so it is put in
        // here. It is the number without the blanks added above, which proves the trimming.
        passed[0] = number;
        // The first three must match exactly. The fourth is compared as text, where a missing one
        // reads as empty: "three" and "five" expect nothing there, "four" expects "OR".
        QCOMPARE(received.mid(0, 3), passed.mid(0, 3));
        QCOMPARE(received.value(3).toString(), passed.value(3).toString());
    }

    // Each statement of the revocation failing in turn: the message after the rollback, nothing stored,
    // the lists as they were. The reload after the commit failing leaves the revocation in place.
    void aFaultAtEachStatementStoresNothing_data()
    {
        // The numbers count from the moment the fault is armed, which is after the user's
        // validation. Adding or removing a statement in the revocation shifts them, and the row
        // for the reload has to move along.
        QTest::addColumn<int>("statement");
        QTest::addColumn<bool>("committed");
        // Begin, the signed-in user's rights, the revoking user, the procedure's savepoint, its update, the
        // savepoint's release, commit; then the reload.
        for (int k = 1; k <= 7; ++k)
            QTest::addRow("statement %d", k) << k << false;
        QTest::newRow("the reload") << 8 << true;
    }
    void aFaultAtEachStatementStoresNothing()
    {
        QFETCH(int, statement);
        QFETCH(bool, committed);
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00")));
        QVERIFY(openStatusTab());
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure you want to revoke Creatinine?"), Confirmation, ui::Icon::Question,
                             QMessageBox::Yes);
        // The fault is armed in the step after the validation, so the statements before it do not
        // count. The message can only be scripted here, too: it names the absolute number. With 40
        // statements run so far and the third to fail, it must say 43.
        validation::expectValidationThen(script, QStringLiteral("1001"), QStringLiteral("secret"), [&] {
            m_tab.db.conn().failStatement(statement);
            if (committed)
                script.expectErrorBox();
            else
                script.expectMessage(QStringLiteral("Error While Canceling Request  Injected fault at statement %1.")
                                         .arg(m_tab.db.conn().statementCount() + statement),
                                     QStringLiteral("Surgivant"), ui::Icon::NoIcon);
        });
        doubleClickRow(list(1), 1);
        QVERIFY(script.done());
        m_tab.db.conn().clearFault();
        // The reload runs after the commit, so its failure cannot undo the revocation. The pending
        // list is then expected to be blank, whereas after a rollback it still shows the request.
        QCOMPARE(stateOf(QStringLiteral("L1")), committed ? QStringLiteral("R|1001|") : QStringLiteral("||"));
        QCOMPARE(list(1).TextMatrix(1, 1), committed ? QString() : QStringLiteral("Creatinine"));
    }

    // Below the tab the revocation tests the signed-in user's right "2" itself, and revokes in the name of
    // an operating-room user only; a refusal revokes nothing.
    void theRevocationTestsTheRightWhoeverCalls_data()
    {
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("revoker");
        QTest::addColumn<QString>("refusal"); // empty: revoked
        const QString noRight = QStringLiteral("Sorry, you don't have access right to revoke requests.");
        // The right is asked of the signed-in user alone: RN7 lacks right 2 and may still be named
        // as the revoker, as long as that user is known.
        QTest::newRow("holds 2") << "1001" << "RN7" << "";
        QTest::newRow("signed in without 2") << "RN7" << "1001" << noRight;
        QTest::newRow("signed in as nobody known") << "NOBODY" << "1001" << noRight;
        QTest::newRow("nobody signed in") << "" << "1001" << noRight;
        // The signed-in user has the right here, so the refusal comes from the test of the
        // revoker.
        QTest::newRow("in the name of nobody known") << "1001" << "NOBODY"
                                                      << "Unauthorized User for this department(OR-Operating Room)";
    }
    void theRevocationTestsTheRightWhoeverCalls()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, revoker);
        QFETCH(QString, refusal);
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00")));
        // No condition is needed, as this is the only request in the table.
        const QString number = m_tab.db.scalar(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseCommunicationFile")).toString();
        db::Connection &c = m_tab.db.conn();
        if (refusal.isEmpty()) {
            // The caller owns the transaction: revokeRequest() works inside it, and the result is
            // checked only after the commit.
            db::Transaction tx(c);
            QVERIFY(orders::revokeRequest(c, number, signedIn, revoker, QStringLiteral("wrong exam"), QStringLiteral("OR")));
            tx.commit();
            QCOMPARE(stateOf(QStringLiteral("L1")), QStringLiteral("R|") + revoker + QStringLiteral("|wrong exam"));
            return;
        }
        // The refusal arrives as an exception, which leaves the block before commit() is reached.
        // stateOf() below then confirms that the request is untouched.
        const db::DbError e = errorOf([&] {
            db::Transaction tx(c);
            orders::revokeRequest(c, number, signedIn, revoker, QStringLiteral("wrong exam"), QStringLiteral("OR"));
            tx.commit();
        });
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QCOMPARE(stateOf(QStringLiteral("L1")), QStringLiteral("||"));
    }

    void twoWorkstationsRevokingOneRequestRevokeItOnce()
    {
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00")));
        const QString number = m_tab.db.scalar(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseCommunicationFile")).toString();
        // Creates RN0 and RN1, both with right 2, so that neither can be refused for lack of it
        // and only the race decides.
        for (int i = 0; i < 2; ++i)
            QVERIFY(validation::addUser(m_tab.db, QStringLiteral("RN%1").arg(i), QStringLiteral("code"), QStringLiteral("|1|2")));
        // Atomic, because the callbacks of the two workstations may run at the same time.
        std::atomic<int> revoked = 0;
        // Each workstation's nurse, signed in, revokes as herself.
        const QStringList errors = runWorkstations(m_tab.db, 2, [&](db::Connection &c, int i) {
            db::Transaction tx(c);
            const QString nurse = QStringLiteral("RN%1").arg(i);
            // The return value tells who did it: the workstation that comes second gets false and
            // no error, so it still commits and the list of errors stays empty.
            if (orders::revokeRequest(c, number, nurse, nurse, {}, QStringLiteral("OR")))
                ++revoked;
            tx.commit();
        });
        QCOMPARE(errors, QStringList{});
        QCOMPARE(revoked.load(), 1);
        // Which nurse comes first is left open; the test only requires that one of the two is
        // recorded.
        QVERIFY(stateOf(QStringLiteral("L1")).startsWith(u"R|RN"));
    }

    // The second workstation, on its screen: told what the first did, and the lists reloaded.
    void aRevocationThatCameSecondIsTold()
    {
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00")));
        QVERIFY(openStatusTab());
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure you want to revoke Creatinine?"), Confirmation, ui::Icon::Question,
                             QMessageBox::Yes);
        // Plays the other workstation: the request is processed after this user has confirmed and
        // been validated, but before the revocation runs. A check made only at the double-click
        // would miss it.
        validation::expectValidationThen(script, QStringLiteral("1001"), QStringLiteral("secret"), [&] {
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', "
                                                 "ProcessBy = 'MT1', ProcessDate = '2026-12-21 14:05:09'")));
        });
        script.expectMessage(QStringLiteral("Item(s)/exam(s) requested has been processed By: MT1 at 12/21/2026 02:05:09 PM"),
                             Notification, ui::Icon::Information);
        doubleClickRow(list(1), 1);
        QVERIFY(script.done());
        QCOMPARE(stateOf(QStringLiteral("L1")), QStringLiteral("X||"));
        // The lists were reloaded after the message, so the request processed elsewhere is no
        // longer pending.
        QVERIFY(!page()->hasPendingRequests());
    }

    // Another list's double-click writes nothing and reloads the lists.
    void otherListsOnlyReload()
    {
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00"),
                           {{"RecordStatus", "X"}}));
        QVERIFY(openStatusTab());
        // Stored after the tab was opened, so its appearance in the pending list below proves the
        // reload. No question is scripted, as none is expected.
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L2"), QStringLiteral("LB"), QStringLiteral("2026-12-21 07:00:00")));
        MessageScript script;
        doubleClickRow(list(0), 1);
        QVERIFY(script.done());
        QCOMPARE(list(1).TextMatrix(1, 1), QStringLiteral("Potassium"));
        QCOMPARE(stateOf(QStringLiteral("L2")), QStringLiteral("||"));
    }

    // The icons beside "Pending Requests Current Station" and "Pending Requests All Station".
    void thePendingRequestsReport_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reference");
        QTest::newRow("this station") << 0 << "List of All Pending Requests By Station" << "pending_requests_or";
        QTest::newRow("all stations") << 1 << "List of All Pending Requests By All Station" << "pending_requests_all";
    }
    void thePendingRequestsReport()
    {
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, reference);
        // A fixed server time keeps the time of the run out of the report, so that its text can be
        // compared with a stored reference.
        m_tab.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 21), QTime(9, 15)));
        // Of these five requests three are pending: L2 and X1 at station OR and U1 at ER. The
        // other two, one processed and one revoked, are there to be left out by both reports.
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L2"), QStringLiteral("LB"), QStringLiteral("2026-12-21 06:00:00")));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("X1"), QStringLiteral("XR"), QStringLiteral("2026-12-20 07:05:00")));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-20 07:00:00"),
                           {{"RecordStatus", "X"}}));
        QVERIFY(addRequest(QStringLiteral("A2"), QStringLiteral("U1"), QStringLiteral("US"), QStringLiteral("2026-12-19 22:00:00"),
                           {{"StationID", "ER"}}));
        QVERIFY(addRequest(QStringLiteral("A2"), QStringLiteral("L1"), QStringLiteral("LB"), QStringLiteral("2026-12-19 22:10:00"),
                           {{"RecordStatus", "R"}}));
        QVERIFY(openStatusTab());
        MessageScript script;
        QTest::mouseClick(control(QStringLiteral("imgPendingRequest%1").arg(icon)), Qt::LeftButton);
        QVERIFY(script.done());
        reports::frmReportViewer *viewer = nullptr;
        // The viewer may be a window of its own or a child of the main window, so both places are
        // searched.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<reports::frmReportViewer *>(w))
                viewer = v;
        if (!viewer)
            viewer = m_tab.main->findChild<reports::frmReportViewer *>();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), title);
        // Compares the text dump of all the pages with the named reference, so a deliberate change
        // to the report's layout also needs a new reference.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_tab.db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 reference));
    }
};

SURGIVANT_TEST_MAIN(tst_RequestStatusPage)
#include "tst_RequestStatusPage.moc"
