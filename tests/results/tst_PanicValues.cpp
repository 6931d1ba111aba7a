/*
 * Drives the panic-value window through simulated mouse clicks against a test database and checks
 * what it lists, what it hands to a viewer and which values end up marked as read. Tests that need
 * the window go through one helper, which scripts the dialog, opens it by name and closes it
 * afterwards. The read state is checked separately, by asking the database which requests are
 * still listed. The signed-in user object is shared global state: it is rebuilt before a test, and
 * the viewer factories are installed on it, so a factory has to be set after that step and before
 * a click opens a result.
 */
#include "Connection.h"
#include "DbError.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "RecordingLabViewer.h"
#include "ReportEngine.h"
#include "ResultsChart.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "clsCurrentuser.h"
#include "frmPanicValues.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QPushButton>

namespace {

// A viewer whose results cannot be read.
class FailingViewer : public components::clsLabViewer
{
public:
    // Replaces the base method without calling it, so the step that marks a value as read is
    // skipped and the caller gets a database error instead of a result.
    bool Show_Results() override { throw db::DbError(QStringLiteral("The result cannot be read."), QStringLiteral("1")); }
};

} // namespace

// "Laboratory Results with Panic Values" as the main window's panic button opens it.
class tst_PanicValues : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ResultsChart m_chart;

    using Work = std::function<void(results::frmPanicValues &)>;
    // Queues the dialog expectation, then any follow-up expectations, and opens the window last,
    // because the script must know what to answer before anything appears. Returns whether the
    // script was used up, so a window or error box that never came fails the caller's QVERIFY.
    bool run(MessageScript &script, Work work, const std::function<void(MessageScript &)> &thenExpect = {})
    {
        // A failing QVERIFY or QCOMPARE inside work returns from that lambda alone. The reject
        // after it still runs, so a failed check does not leave the dialog open and the test
        // hanging.
        script.expectDialog<results::frmPanicValues>([work](results::frmPanicValues &d) {
            work(d);
            d.reject();
        });
        if (thenExpect)
            thenExpect(script);
        core::screens().open(QStringLiteral("frmPanicValues"), nullptr);
        return script.done();
    }
    static controls::FlexGrid *grid(results::frmPanicValues &d) { return d.findChild<controls::FlexGrid *>(QStringLiteral("mshPx")); }
    static QPushButton *button(results::frmPanicValues &d, const char *name)
    {
        return d.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Takes rows as the grid counts them, with the header as row 0, while the model counts data
    // rows from 0: grid row 2 is model row 1. For a row that does not exist the index is invalid
    // and the click hits no cell.
    static void click(results::frmPanicValues &d, int row, bool twice = false)
    {
        controls::FlexGrid *g = grid(d);
        const QPoint at = g->visualRect(g->model()->index(row - 1, 3)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // Asks the database rather than the window, so it shows what was really marked. Field 11
    // counts from 0 and holds the request number, which the grid shows one column further on, in
    // column 12.
    QStringList unread()
    {
        QStringList requests;
        db::ResultSet rs = m_db.conn().call(QStringLiteral("Station..GetLBAbnormalResult"), {QStringLiteral("OR")});
        while (rs.next())
            requests.append(rs.text(11));
        return requests;
    }
    // Needs the user object that init creates. The factory goes away with that object in cleanup,
    // so a test that does not call this gets the default viewer.
    void recordViewers()
    {
        core::sharedComponents().CurrentUser->KORVEXCLASSES().setLabViewerFactory([] { return std::make_unique<RecordingLabViewer>(); });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_chart.setUp(m_db));
        // A fixed server time lets a read mark be compared exactly; the two-workstation test
        // expects 10:30 from this connection.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
        core::sharedComponents().CurrentUser = std::make_unique<components::clsCurrentuser>();
        // The recordings are static and outlive a test, so they are emptied here to keep the
        // counts from adding up.
        RecordingLabViewer::recorded().clear();
    }
    void cleanup()
    {
        core::sharedComponents().CurrentUser.reset();
        m_chart.tearDown();
        // Report viewers stay open after the dialog has closed. One left over would satisfy the
        // title search in the double-click test even if that test had opened nothing. The widget
        // list is a copy, so deleting while looping does not disturb it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                delete w;
        reports::ReleaseCurrentReport();
        m_db.close();
    }

    void theListNewestFirstAndShaded()
    {
        MessageScript script;
        QVERIFY(run(script, [&](results::frmPanicValues &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Laboratory Results with Panic Values"));
            controls::FlexGrid *g = grid(d);
            QCOMPARE(g->Cols(), 13);
            // The header plus two values.
            QCOMPARE(g->Rows(), 3);
            // The list starts at grid column 1, so position n holds column n + 1: position 11 is
            // column 12, the hidden request number.
            QStringList first;
            for (int c = 1; c < 13; ++c)
                first.append(g->TextMatrix(1, c));
            QCOMPARE(first.mid(0, 10), (QStringList{QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz"),
                                                    QStringLiteral("Juan"), QStringLiteral("Cruz"), QStringLiteral("LB-2612-0063"),
                                                    QStringLiteral("Complete blood count"), QStringLiteral("< 7.0"),
                                                    QStringLiteral("6.8"), QStringLiteral("g/dL")}));
            QCOMPARE(first.at(11), QStringLiteral("91163"));
            QCOMPARE(g->TextMatrix(2, 12), QStringLiteral("91164"));
            QCOMPARE(g->TextMatrix(0, 9), QStringLiteral("Result "));
            QCOMPARE(g->TextMatrix(1, 11), QStringLiteral("12/20/2026 10:20:00 AM"));
            QCOMPARE(g->ColWidth(0), 0);
            QCOMPARE(g->ColWidth(12), 0);
            QCOMPARE(g->ColWidth(7), 2000);
            // Rows alternate in background, white then light blue, while bold red is confined here
            // to the result in column 9 and does not spill into column 8 beside it.
            QCOMPARE(g->CellBackColor(1, 4), QColor(Qt::white));
            QCOMPARE(g->CellBackColor(2, 4), QColor(197, 226, 254));
            for (int r : {1, 2}) {
                QVERIFY(g->CellFontBold(r, 9));
                QCOMPARE(g->CellForeColor(r, 9), QColor(255, 0, 0));
                QVERIFY(!g->CellFontBold(r, 8));
            }
            QVERIFY(!button(d, "cmdViewResult")->isEnabled());
        }));
    }

    // Nothing to open: no rows, or a row without its request or reference number.
    void rowsThatCannotBeOpened_data()
    {
        // The updates have no WHERE clause, so they change both rows. A reference number of blanks
        // must count as missing, just like NULL.
        QTest::addColumn<QString>("change");
        QTest::newRow("no rows") << QStringLiteral("DELETE FROM LABORATORY..tbLBPanicValues");
        QTest::newRow("no request number") << QStringLiteral("UPDATE LABORATORY..tbLBPanicValues SET RequestNum = NULL");
        QTest::newRow("no reference number") << QStringLiteral("UPDATE LABORATORY..tbLBPanicValues SET ReferenceNum = '  '");
    }
    void rowsThatCannotBeOpened()
    {
        QFETCH(QString, change);
        // Changed before the window opens, so the first load of the list already sees it.
        QVERIFY(m_db.exec(change));
        recordViewers();
        MessageScript script;
        QVERIFY(run(script, [&](results::frmPanicValues &d) {
            click(d, 1, true);
            QVERIFY(!button(d, "cmdViewResult")->isEnabled());
        }));
        QVERIFY(RecordingLabViewer::recorded().isEmpty());
    }

    // A viewable row enables the button, another row keeps it on; pressed on a row that cannot be
    // opened it opens nothing and reads the list again.
    void theClickSequences()
    {
        // Request 91164 is grid row 2, so row 1 stays viewable and row 2 does not.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE LABORATORY..tbLBPanicValues SET ReferenceNum = NULL WHERE RequestNum = 91164")));
        recordViewers();
        MessageScript script;
        QVERIFY(run(script, [&](results::frmPanicValues &d) {
            QPushButton *view = button(d, "cmdViewResult");
            click(d, 1);
            QVERIFY(view->isEnabled());
            click(d, 2);
            QVERIFY(view->isEnabled());
            // Changed behind the open window, which loaded 6.8. Finding 6.5 in the cell afterwards
            // proves that the list was read again and not merely repainted.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE LABORATORY..tbLBPanicValues SET Result = '6.5' WHERE RequestNum = 91163")));
            view->click();
            QVERIFY(!view->isEnabled());
            QCOMPARE(grid(d)->TextMatrix(1, 9), QStringLiteral("6.5"));
        }));
        QVERIFY(RecordingLabViewer::recorded().isEmpty());
        QCOMPARE(unread().size(), 2);
    }

    // "View Result" hands the viewer the row and reads the list again; the window itself writes
    // nothing, so a viewer that marks nothing leaves both values on the list.
    void viewResultOpensTheRowAndReadsTheListAgain()
    {
        recordViewers();
        MessageScript script;
        QVERIFY(run(script, [&](results::frmPanicValues &d) {
            click(d, 1);
            QVERIFY(m_db.exec(QStringLiteral("UPDATE LABORATORY..tbLBPanicValues SET Result = '6.5' WHERE RequestNum = 91163")));
            button(d, "cmdViewResult")->click();
            QVERIFY(!button(d, "cmdViewResult")->isEnabled());
            QCOMPARE(grid(d)->Rows(), 3);
            QCOMPARE(grid(d)->TextMatrix(1, 9), QStringLiteral("6.5"));
        }));
        QCOMPARE(RecordingLabViewer::recorded().size(), 1);
        // The case, request and patient numbers come from the clicked row, the user and station
        // from the signed-in user.
        const RecordingLabViewer::Members &m = RecordingLabViewer::recorded().first();
        QCOMPARE(m.value(QStringLiteral("CSNumber")).toString(), QStringLiteral("LB-2612-0063"));
        QCOMPARE(m.value(QStringLiteral("RequestNum")).toString(), QStringLiteral("91163"));
        QVERIFY(m.value(QStringLiteral("AutoPrint")).toBool());
        QCOMPARE(m.value(QStringLiteral("ViewMode")).toInt(), 0);
        QCOMPARE(m.value(QStringLiteral("HospitalNumber")).toString(), QStringLiteral("100001"));
        QCOMPARE(m.value(QStringLiteral("IDNumber")).toString(), QStringLiteral("2612001"));
        QCOMPARE(m.value(QStringLiteral("UserID")).toString(), QStringLiteral("1001"));
        QCOMPARE(m.value(QStringLiteral("StationID")).toString(), QStringLiteral("ER"));
        QVERIFY(m.value(QStringLiteral("ERPanicValuePrint")).toBool());
        QCOMPARE(unread().size(), 2);
    }

    // The double-click opens the result in the class library's viewer, which reads the value for the
    // signed-in nurse; a viewer that fails marks nothing.
    void theDoubleClickShowsTheResult()
    {
        MessageScript script;
        // No recording factory is installed here, so the real viewer runs and marks request 91164,
        // the second row, as read.
        QVERIFY(run(script, [&](results::frmPanicValues &d) { click(d, 2, true); }));
        bool shown = false;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<reports::frmReportViewer *>(w))
                shown = shown || v->windowTitle() == u"Laboratory Result";
        QVERIFY(shown);
        QCOMPARE(unread(), QStringList{QStringLiteral("91163")});
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT ReadBy FROM LABORATORY..tbLBPanicValues WHERE RequestNum = 91164")).toString(),
                 QStringLiteral("1001"));

        core::sharedComponents().CurrentUser->KORVEXCLASSES().setLabViewerFactory([] { return std::make_unique<FailingViewer>(); });
        MessageScript failing;
        // With 91164 read, 91163 is the one row left, so row 1 now means that request. The error
        // box is queued behind the dialog because the double-click inside it triggers the failure.
        QVERIFY(run(
            failing, [&](results::frmPanicValues &d) { click(d, 1, true); },
            [](MessageScript &s) { s.expectErrorBox(); }));
        QCOMPARE(unread(), QStringList{QStringLiteral("91163")});
    }

    // Two workstations open one value at once, each in its viewer: one read mark, the first.
    void twoWorkstationsReadOnce()
    {
        std::unique_ptr<db::Connection> other = m_db.connect();
        QVERIFY(other);
        // Ten minutes later than the first connection, so the stored date tells which of the two
        // wrote the mark.
        other->setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 40)));
        // Uses the viewer directly, without the window, with the panic flag set as the window sets
        // it. The viewer borrows the connection by pointer and is gone when the lambda returns.
        const auto view = [](db::Connection &c, const char *user) {
            components::clsLabViewer viewer;
            viewer.sqlconnection = &c;
            viewer.CSNumber = QStringLiteral("LB-2612-0063");
            viewer.RequestNum = QStringLiteral("91164");
            viewer.IDNumber = QStringLiteral("2612001");
            viewer.HospitalNumber = QStringLiteral("100001");
            viewer.UserID = QString::fromLatin1(user);
            viewer.AutoPrint = true;
            viewer.ERPanicValuePrint = true;
            viewer.Show_Results();
        };
        view(m_db.conn(), "1001");
        // The calls run one after the other. The second finds the value already read and must
        // leave both user 1001 and the time 10:30 in place, not 2002 and 10:40.
        view(*other, "2002");
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT ReadBy FROM LABORATORY..tbLBPanicValues WHERE RequestNum = 91164")).toString(),
                 QStringLiteral("1001"));
        QCOMPARE(db::value::dateTime(m_db.scalar(QStringLiteral("SELECT ReadDate FROM LABORATORY..tbLBPanicValues WHERE RequestNum = 91164"))),
                 QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
        QCOMPARE(unread(), QStringList{QStringLiteral("91163")});
    }
};

// The test class has Q_OBJECT inside a .cpp file, so its moc output must be included below for the
// slots to be found and the program to link.
SURGIVANT_TEST_MAIN(tst_PanicValues)
#include "tst_PanicValues.moc"
