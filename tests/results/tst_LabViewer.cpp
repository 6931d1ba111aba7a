/*
 * Drives the laboratory tab of a patient's chart by clicking rows and buttons, and also uses the
 * result viewer by itself. Where the members handed to the viewer matter, a recording viewer
 * replaces the real one; elsewhere real report viewers open and their pages are held against
 * reference dumps. Settings are written and reloaded before the chart opens. The print mark in the
 * log book links viewer and chart: a tagged print sets it, and the chart later reads it to decide
 * whether printing is allowed.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "LaboratoryTab.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ProcessState.h"
#include "RecordingLabViewer.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "ResultsChart.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "clsCurrentuser.h"
#include "clsLabViewer.h"
#include "frmReport.h"
#include "frmReportViewer.h"
#include "frmSelectLabExam.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>

namespace {

const QString admission = QStringLiteral("2612001");

using Members = RecordingLabViewer::Members;

// The report viewers open, the newest last.
QList<reports::frmReportViewer *> viewers()
{
    // allWidgets has no order to rely on, so this list remembers the viewers as they were first
    // seen. Two viewers opened between two calls are added in whatever order allWidgets gives, so
    // a test that wants the newest calls this after each opening.
    static QList<QPointer<reports::frmReportViewer>> known;
    known.removeAll(nullptr);
    for (QWidget *w : QApplication::allWidgets())
        if (auto *v = qobject_cast<reports::frmReportViewer *>(w); v && !known.contains(v))
            known.append(v);
    QList<reports::frmReportViewer *> list;
    for (const QPointer<reports::frmReportViewer> &v : known)
        list.append(v);
    return list;
}

// One row of viewMembersBySettings: the first six members are what the test sets up, the last
// three what the viewer must then hold. The data rows fill it by position, so reordering the
// members means reordering the rows too.
struct ViewCase
{
    int index = 0;
    bool disablePrint = false;
    bool tagging = false;
    bool oneTime = false;
    bool zova = false;
    bool printed = false; // the clicked row's request printed by the station
    bool isNurse = false;
    bool disablePrintButton = false;
    bool printedByStation = false;
};

} // namespace

Q_DECLARE_METATYPE(ViewCase)

// The laboratory tab's result viewer, graph and tabular print as the nurse uses them from the chart,
// and the viewer itself.
class tst_LabViewer : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ResultsChart m_chart;

    controls::FlexGrid *list() const { return m_chart.grid(QStringLiteral("mshflexLab")); }
    controls::FlexGrid *table() const { return m_chart.grid(QStringLiteral("mshflexLabTabular")); }
    QPushButton *button(const char *name) const { return m_chart.find<QPushButton>(QString::fromLatin1(name)); }
    QString header(const char *box) const { return m_chart.find<QLineEdit>(QString::fromLatin1(box))->text(); }
    // Not the opposite of noViewButton: with just one button enabled both functions return false,
    // so asking for either also checks that the two buttons change together.
    bool viewButtons() const { return button("cmdLabView0")->isEnabled() && button("cmdLabView1")->isEnabled(); }
    bool noViewButton() const { return !button("cmdLabView0")->isEnabled() && !button("cmdLabView1")->isEnabled(); }

    // Writes the switch with the value 1 and has the session read its settings again, since a new
    // row alone does not change settings already loaded. The tests call it before openLaboratory,
    // so the chart opens with the setting in force.
    bool setting(const char *field)
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                         {{QStringLiteral("Field"), QString::fromLatin1(field)}, {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    // The laboratory tab of the patient's chart, as the nurse reaches it.
    bool openLaboratory(const QString &idNum = admission, const QString &hospNum = QStringLiteral("100001"))
    {
        if (!m_chart.open(idNum, hospNum))
            return false;
        m_chart.chooseResults(3);
        return true;
    }
    // Looks for the request number in column 1 of the list, starting at row 1 because row 0 is the
    // heading. Returns -1 for a request that is not listed.
    int rowOf(const QString &request) const
    {
        for (int r = 1; r < list()->Rows(); ++r)
            if (list()->TextMatrix(r, 1) == request)
                return r;
        return -1;
    }
    // Makes the chart create recording viewers, whose members can be read from recorded() after
    // the click. The factory is set through the CurrentUser that init makes anew, so each test
    // that needs it calls this itself.
    void recordViewers() { core::sharedComponents().CurrentUser->KORVEXCLASSES().setLabViewerFactory([] {
        return std::make_unique<RecordingLabViewer>();
    }); }
    // A click on the table's examination name, where the nurse clicks.
    void clickTableRow(int row)
    {
        // The examination names are shown by the view of the fixed columns, so the click goes to
        // that view's viewport and not to the table's.
        QTableView *fixed = table()->fixedColumnsView();
        // The grid counts its heading as row 0 and the model does not, so grid row 2 is model row
        // 1. Scrolling comes first, because visualRect gives the row's place at the moment of the
        // call.
        table()->scrollTo(table()->model()->index(row - 1, 0));
        QCoreApplication::processEvents();
        QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, fixed->visualRect(fixed->model()->index(row - 1, 0)).center());
    }
    // Names are indented in the table, so " Hemoglobin" is trimmed before it is compared; section
    // rows are found the same way. The first match from the top wins, and -1 means none.
    int tableRowOf(const QString &exam) const
    {
        for (int r = 1; r < table()->Rows(); ++r)
            if (table()->TextMatrix(r, 0).trimmed() == exam)
                return r;
        return -1;
    }
    // Fills in what the viewer tests have in common and returns the same viewer, so that a caller
    // can set one more member in the same statement. The viewer gets the address of the test's
    // connection. ViewMode, AutoPrint and the print switches are left to the caller.
    components::clsLabViewer &viewerFor(components::clsLabViewer &v, const QString &request, const QString &chargeSlip)
    {
        v.sqlconnection = &m_db.conn();
        v.RequestNum = request;
        v.CSNumber = chargeSlip;
        v.IDNumber = admission;
        v.HospitalNumber = QStringLiteral("100001");
        v.RoomNumber = QStringLiteral("201");
        v.PatientName = QStringLiteral("Dela Cruz, Juan Cruz");
        v.Age = QStringLiteral("34");
        v.Sex = QStringLiteral("M");
        return v;
    }
    // Reads the marks from the log book itself, ordered by request number. 91023 carries its mark
    // before any test prints, so a list that holds it alone means that nothing new was marked.
    QStringList printedRequests()
    {
        QStringList numbers;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT RequestNum FROM LABORATORY..TBLABLOGBOOK "
                                                            "WHERE PrintedByStation = 'Y' ORDER BY RequestNum"));
        while (rs.next())
            numbers.append(rs.text(0));
        return numbers;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_chart.setUp(m_db));
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
        core::sharedComponents().CurrentUser = std::make_unique<components::clsCurrentuser>();
        // The records are shared by the recording viewers of all tests; without this a test would
        // count those of the one before.
        RecordingLabViewer::recorded().clear();
    }
    void cleanup()
    {
        m_chart.tearDown();
        qDeleteAll(viewers());
        reports::ReleaseCurrentReport();
        // The handlers set by the tests capture local variables by reference, and those are gone
        // once the test function has returned; an empty handler takes their place.
        reports::setPrintHandler({});
        core::sharedComponents().CurrentUser.reset();
        // The session outlives the test; a client code left at ZOVA would change the print rules
        // of the next one.
        core::session().HospitalInfo.ClientCode.clear();
        m_db.close();
    }

    void viewMembersBySettings_data()
    {
        QTest::addColumn<ViewCase>("c");
        // index, DisableLabPrintResult, EnableLabPrintTagging, EnableOneTimeResultPrint, ZOVA, printed
        // -> isNurse, DisablePrintButton, PrintedByStation
        QTest::newRow("per exam, no setting") << ViewCase{0, false, false, false, false, false, false, false, false};
        QTest::newRow("per charge slip, no setting") << ViewCase{1, false, false, false, true, true, false, false, false};
        // The same setting acts through different members: isNurse for another client,
        // DisablePrintButton for ZOVA. No case expects both.
        QTest::newRow("print off, another client") << ViewCase{0, true, false, false, false, false, true, false, false};
        QTest::newRow("print off, ZOVA") << ViewCase{0, true, false, false, true, false, false, true, false};
        QTest::newRow("tagging") << ViewCase{1, false, true, false, false, false, false, false, true};
        // For another client the one-time setting turns isNurse on. For ZOVA the mark of the
        // clicked request decides: 91022 has none and stays printable, 91023 has one and gets
        // DisablePrintButton.
        QTest::newRow("one time, another client, printed") << ViewCase{0, false, false, true, false, true, true, false, false};
        QTest::newRow("one time, ZOVA, not printed") << ViewCase{0, false, false, true, true, false, false, false, false};
        QTest::newRow("one time, ZOVA, printed") << ViewCase{0, false, false, true, true, true, false, true, false};
        // With both settings on, ZOVA's one-time rule wins over the general switch: an unmarked
        // request can still be printed.
        QTest::newRow("print off and one time, ZOVA, not printed") << ViewCase{1, true, false, true, true, false, false, false, false};
        QTest::newRow("print off and one time, ZOVA, printed") << ViewCase{0, true, false, true, true, true, false, true, false};
        QTest::newRow("all three, another client") << ViewCase{1, true, true, true, false, true, true, false, true};
    }
    // Each View takes a new viewer, fills it in the order and by the rules of the settings and shows it.
    void viewMembersBySettings()
    {
        QFETCH(ViewCase, c);
        if (c.zova)
            core::session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        // Pairs each flag with its field of tbNurseSetup. A flag that is false writes no row, so
        // those cases cover an absent setting and not one with the value 0.
        for (const auto &[on, key] : {std::pair{c.disablePrint, "ORDisableLabPrintResult"},
                                      std::pair{c.tagging, "OREnableLabPrintTagging"},
                                      std::pair{c.oneTime, "OROneTimeResultPrint"}})
            if (on)
                QVERIFY(setting(key));
        recordViewers();
        QVERIFY(openLaboratory());
        // Both requests belong to charge slip LB-2612-0031, but of the two only 91023 has been
        // printed by the station.
        const QString request = c.printed ? QStringLiteral("91023") : QStringLiteral("91022");
        const int row = rowOf(request);
        QVERIFY(row > 0);
        m_chart.clickRow(QStringLiteral("mshflexLab"), row);
        {
            MessageScript script;
            button(c.index == 0 ? "cmdLabView0" : "cmdLabView1")->click();
            QVERIFY(script.done());
        }
        QCOMPARE(RecordingLabViewer::recorded().size(), 1);
        const Members &m = RecordingLabViewer::recorded().first();
        QCOMPARE(m.value(QStringLiteral("CSNumber")).toString(), QStringLiteral("LB-2612-0031"));
        // Per charge slip the request number has to stay empty, because a viewer that is given a
        // request shows that request and not the slip.
        QCOMPARE(m.value(QStringLiteral("RequestNum")).toString(), c.index == 0 ? request : QString());
        // Per examination the chart asks for AutoPrint, yet with ViewMode 0 the result is only
        // shown; aTaggedPrintMarksItsRequests sets ViewMode 1 to have it printed.
        QCOMPARE(m.value(QStringLiteral("AutoPrint")).toBool(), c.index == 0);
        QCOMPARE(m.value(QStringLiteral("ViewMode")).toInt(), 0);
        QCOMPARE(m.value(QStringLiteral("sqlconnection")).value<void *>(), static_cast<void *>(&core::connection()));
        // Hospital number and room are handed over trimmed, while name, age and sex go as they
        // stand in the chart's header.
        QCOMPARE(m.value(QStringLiteral("HospitalNumber")).toString(), header("txtPno").trimmed());
        QCOMPARE(m.value(QStringLiteral("IDNumber")).toString(), admission);
        QCOMPARE(m.value(QStringLiteral("RoomNumber")).toString(), header("txtRoom").trimmed());
        QCOMPARE(m.value(QStringLiteral("PatientName")).toString(), header("txtPatient"));
        QCOMPARE(m.value(QStringLiteral("Age")).toString(), header("txtAge"));
        QCOMPARE(m.value(QStringLiteral("Sex")).toString(), header("txtSex"));
        QCOMPARE(m.value(QStringLiteral("Status")).toString(), QString());
        QCOMPARE(m.value(QStringLiteral("UserID")).toString(), QStringLiteral("1001"));
        QCOMPARE(m.value(QStringLiteral("StationID")).toString(), QStringLiteral("ER"));
        QCOMPARE(m.value(QStringLiteral("isNurse")).toBool(), c.isNurse);
        QCOMPARE(m.value(QStringLiteral("DisablePrintButton")).toBool(), c.disablePrintButton);
        QCOMPARE(m.value(QStringLiteral("PrintedByStation")).toBool(), c.printedByStation);
        QVERIFY(!m.value(QStringLiteral("ERPanicValuePrint")).toBool());
    }

    // The viewer gets only a result the nurse picked since the list was last read: not one of the list
    // before a Refresh, nor one of the patient shown before.
    void theChargeSlipIsTheLastPickOfThisLoad()
    {
        recordViewers();
        QVERIFY(m_db.insert(QStringLiteral("LABORATORY..TBLABLOGBOOK"),
                            {{QStringLiteral("RequestNum"), QStringLiteral("92001")}, {QStringLiteral("IdNum"), QStringLiteral("2612002")},
                             {QStringLiteral("LabExamID"), QStringLiteral("LB001")}, {QStringLiteral("Reference"), QStringLiteral("LB-2612-0900")},
                             {QStringLiteral("Resultdate"), QStringLiteral("2026-12-15 08:00:00")}}));
        QVERIFY(openLaboratory());
        // Nothing is picked yet, so neither View button is on, while the table and its print need
        // no pick.
        QVERIFY(noViewButton());
        QCOMPARE(button("cmdTabular")->text(), QStringLiteral("View Tabular Format"));
        QVERIFY(button("cmdTabular")->isEnabled() && button("cmdPrintTab")->isEnabled());

        m_chart.clickRow(QStringLiteral("mshflexLab"), rowOf(QStringLiteral("91026")));
        QVERIFY(viewButtons());
        button("cmdTabular")->click();
        QVERIFY(table()->isVisible() && !list()->isVisible());
        QCOMPARE(button("cmdTabular")->text(), QStringLiteral("View Complete List"));
        // The View buttons go off while the table is shown, but the pick itself is kept: back in
        // the list they work again and still lead to the charge slip of 91026.
        QVERIFY(noViewButton());
        button("cmdTabular")->click();
        QVERIFY(list()->isVisible() && !table()->isVisible());
        QCOMPARE(button("cmdTabular")->text(), QStringLiteral("View Tabular Format"));
        QVERIFY(viewButtons());
        button("cmdLabView1")->click();
        QCOMPARE(RecordingLabViewer::recorded().last().value(QStringLiteral("CSNumber")).toString(), QStringLiteral("LB-2612-0044"));

        // Refresh forgets the pick; the tabular view and back leave the buttons off.
        button("cmdExitResultL1")->click();
        QVERIFY(noViewButton());
        // To the table and back: returning to the list must not switch the buttons on when there
        // is no pick to restore.
        button("cmdTabular")->click();
        button("cmdTabular")->click();
        QVERIFY(noViewButton());
        // Asks the tab for the charge slip itself, since disabled buttons alone would not show
        // that the old number is gone.
        QCOMPARE(m_chart.chart()->findChild<results::LaboratoryTab *>()->SelectedLabChargeSlip(), QString());

        // Another patient: nothing of the one before.
        QVERIFY(openLaboratory(QStringLiteral("2612002"), QStringLiteral("100002")));
        QVERIFY(noViewButton());
        button("cmdTabular")->click();
        button("cmdTabular")->click();
        QVERIFY(noViewButton());
        m_chart.clickRow(QStringLiteral("mshflexLab"), 1);
        button("cmdLabView0")->click();
        QCOMPARE(RecordingLabViewer::recorded().last().value(QStringLiteral("CSNumber")).toString(), QStringLiteral("LB-2612-0900"));
        QCOMPARE(RecordingLabViewer::recorded().last().value(QStringLiteral("RequestNum")).toString(), QStringLiteral("92001"));
        QCOMPARE(RecordingLabViewer::recorded().last().value(QStringLiteral("IDNumber")).toString(), QStringLiteral("2612002"));
        // One record for each of the two View clicks: switching views, refreshing and changing the
        // patient created no viewer.
        QCOMPARE(RecordingLabViewer::recorded().size(), 2);
    }

    // Refresh in the tabular view reads both grids and keeps the view.
    void refreshKeepsTheTabularView()
    {
        QVERIFY(openLaboratory());
        m_chart.clickRow(QStringLiteral("mshflexLab"), 1);
        button("cmdTabular")->click();
        const int rows = table()->Rows();
        // Adds a value to request 91021 straight in the database while the chart is open, so the
        // table has to read again to show it.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, NormalValues) "
                                         "SELECT LogBookID, 'Platelets', '250', '150 - 400' FROM LABORATORY..TBLABLOGBOOK "
                                         "WHERE RequestNum = '91021'")));
        button("cmdExitResultL1")->click();
        QVERIFY(table()->isVisible() && !list()->isVisible());
        QCOMPARE(button("cmdTabular")->text(), QStringLiteral("View Complete List"));
        QVERIFY(noViewButton());
        // Exactly one more row: Platelets comes under a section that already has its heading row.
        QCOMPARE(table()->Rows(), rows + 1);
        QVERIFY(tableRowOf(QStringLiteral("Platelets")) > 0);
    }

    // The graph is offered on an examination with normal values only, and opens on Yes.
    void theGraphOfAnExamination()
    {
        QVERIFY(openLaboratory());
        button("cmdTabular")->click();
        const int before = int(viewers().size());
        {
            MessageScript nothingAsked;
            // A section heading and an examination without normal values: neither may bring up the
            // question.
            clickTableRow(tableRowOf(QStringLiteral("HEMATOLOGY")));
            clickTableRow(tableRowOf(QStringLiteral("Blood type")));
            QVERIFY(nothingAsked.done());
        }
        const int hemoglobin = tableRowOf(QStringLiteral("Hemoglobin"));
        QVERIFY(hemoglobin > 0);
        {
            MessageScript no;
            no.expectMessage(QStringLiteral("View Graph?"), QStringLiteral("Confirmation"), ui::Icon::NoIcon, QMessageBox::No,
                             QMessageBox::Yes | QMessageBox::No);
            clickTableRow(hemoglobin);
            QVERIFY(no.done());
        }
        QCOMPARE(int(viewers().size()), before);
        {
            MessageScript yes;
            yes.expectMessage(QStringLiteral("View Graph?"), QStringLiteral("Confirmation"), ui::Icon::NoIcon, QMessageBox::Yes);
            clickTableRow(hemoglobin);
            QVERIFY(yes.done());
        }
        QCOMPARE(int(viewers().size()), before + 1);
        reports::frmReportViewer *graph = viewers().last();
        QCOMPARE(graph->windowTitle(), QString());
        QVERIFY(graph->CRViewer1->isPrintEnabled() && graph->CRViewer1->isExportEnabled());
        QVERIFY(matchesReference(graph->CRViewer1->document()->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("lab_graph_cbc")));
    }

    void printTabularFormat_data()
    {
        QTest::addColumn<bool>("historical");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QString>("outcome"); // the viewer's caption, "chooser", or empty: nothing
        QTest::newRow("plain") << false << false << false << QStringLiteral("LABORATORY Result");
        // The selection setting has an effect only together with the historical one.
        QTest::newRow("plain, selection has no effect") << false << true << false << QStringLiteral("LABORATORY Result");
        QTest::newRow("historical, dates closed") << true << false << false << QString();
        QTest::newRow("chooser, dates closed") << true << true << false << QString();
        QTest::newRow("historical") << true << false << true << QStringLiteral("LABORATORY Tabular Result");
        QTest::newRow("chooser") << true << true << true << QStringLiteral("chooser");
    }
    void printTabularFormat()
    {
        QFETCH(bool, historical);
        QFETCH(bool, selection);
        QFETCH(bool, period);
        QFETCH(QString, outcome);
        if (historical)
            QVERIFY(setting("HistoricalUseLabFormat"));
        if (selection)
            QVERIFY(setting("LabTabularSelection"));
        QVERIFY(openLaboratory());
        const int before = int(viewers().size());
        MessageScript script;
        // The expectations are queued in the order the dialogs come: first the dates, then the
        // chooser. A plain print expects no dialog.
        if (historical)
            script.expectDialog<shell::frmReport>([&](shell::frmReport &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Enter Report Date for Historical Laboratory Result"));
                // The dates are entered in either case; cmdOption[0] accepts them and cmdOption[1]
                // closes the dialog, after which nothing may open.
                d.dtpFrom->setDate(QDate(2026, 12, 2));
                d.dtpTo->setDate(QDate(2026, 12, 3));
                d.cmdOption[period ? 0 : 1]->click();
            });
        QStringList handed;
        if (outcome == u"chooser")
            script.expectDialog<results::frmSelectLabExam>([&](results::frmSelectLabExam &d) {
                const results::LabTabularHeader &h = d.header();
                handed = {h.HospNo, h.PName, h.Sex, h.Age, h.Doctor, h.BloodType, d.startDate(), d.endDate()};
                d.reject();
            });
        button("cmdPrintTab")->click();
        QVERIFY(script.done());
        if (outcome == u"chooser") {
            // The chooser must receive the header fields trimmed and the dates of the dialog
            // before it, 2 and 3 December, as month/day/year text.
            QCOMPARE(handed, (QStringList{header("txtPno").trimmed(), header("txtPatient").trimmed(), header("txtSex").trimmed(),
                                          header("txtAge").trimmed(), m_chart.find<QLineEdit>(QStringLiteral("txtDoctor2"))->text().trimmed(),
                                          m_chart.find<QLineEdit>(QStringLiteral("txtBloodType"))->text().trimmed(),
                                          QStringLiteral("12/02/2026"), QStringLiteral("12/03/2026")}));
            // Two empty texts would also be equal; this makes sure that the doctor's name was
            // really handed over.
            QVERIFY(!handed.at(4).isEmpty());
        }
        if (outcome.isEmpty() || outcome == u"chooser") {
            QCOMPARE(int(viewers().size()), before);
            return;
        }
        QCOMPARE(int(viewers().size()), before + 1);
        reports::frmReportViewer *viewer = viewers().last();
        QCOMPARE(viewer->windowTitle(), outcome);
        QVERIFY(viewer->CRViewer1->isPrintEnabled());
        QVERIFY(matchesReference(viewer->CRViewer1->document()->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 historical ? QStringLiteral("lab_tabular_period") : QStringLiteral("lab_tabular_plain")));
    }

    // The viewer's own report: one request, or the charge slip's requests, shown and not printed.
    void theViewerShowsARequestOrAChargeSlip_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("chargeSlip");
        QTest::addColumn<QString>("reference");
        // When both numbers are given the request decides, so one request of the slip is shown and
        // not the whole slip.
        QTest::newRow("per exam") << QStringLiteral("91021") << QStringLiteral("LB-2612-0031") << QStringLiteral("lab_viewer_request");
        QTest::newRow("per charge slip") << QString() << QStringLiteral("LB-2612-0044") << QStringLiteral("lab_viewer_charge_slip");
    }
    void theViewerShowsARequestOrAChargeSlip()
    {
        QFETCH(QString, request);
        QFETCH(QString, chargeSlip);
        QFETCH(QString, reference);
        components::clsLabViewer viewer;
        viewerFor(viewer, request, chargeSlip).AutoPrint = true; // shown: ViewMode 0
        int printed = 0;
        reports::setPrintHandler([&](const reports::PageDocument &, const QString &) { ++printed; });
        // Show_Results returns false when it has shown the result and true when it has printed it.
        QVERIFY(!viewer.Show_Results());
        QCOMPARE(printed, 0);
        QCOMPARE(viewers().size(), 1);
        reports::frmReportViewer *shown = viewers().last();
        QCOMPARE(shown->windowTitle(), QStringLiteral("Laboratory Result"));
        QVERIFY(shown->CRViewer1->isPrintEnabled() && shown->CRViewer1->isExportEnabled());
        QVERIFY(matchesReference(shown->CRViewer1->document()->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
        // Showing leaves the log book as it was: 91023 is still the only request with a mark.
        QCOMPARE(printedRequests(), QStringList{QStringLiteral("91023")});
    }

    void printingIsOffForNursesAndADisabledButton_data()
    {
        QTest::addColumn<bool>("nurse");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("isNurse") << true << false;
        QTest::newRow("DisablePrintButton") << false << true;
    }
    void printingIsOffForNursesAndADisabledButton()
    {
        QFETCH(bool, nurse);
        QFETCH(bool, disabled);
        components::clsLabViewer viewer;
        viewerFor(viewer, QStringLiteral("91021"), QString());
        viewer.isNurse = nurse;
        viewer.DisablePrintButton = disabled;
        // Tagging is on as well, so the check of the marks below would notice a request that was
        // marked without being printed.
        viewer.PrintedByStation = true;
        // Even asked to print at once, it only shows.
        viewer.ViewMode = 1;
        viewer.AutoPrint = true;
        int printed = 0;
        reports::setPrintHandler([&](const reports::PageDocument &, const QString &) { ++printed; });
        QVERIFY(!viewer.Show_Results());
        QCOMPARE(printed, 0);
        QCOMPARE(viewers().size(), 1);
        QVERIFY(!viewers().last()->CRViewer1->isPrintEnabled());
        QVERIFY(!viewers().last()->CRViewer1->isExportEnabled());
        QCOMPARE(printedRequests(), QStringList{QStringLiteral("91023")});
    }

    // A print by a tagging viewer marks what it printed; ZOVA's one-time rule then keeps the nurse from
    // printing it again from the chart.
    void aTaggedPrintMarksItsRequests()
    {
        QList<QString> printed;
        reports::setPrintHandler([&](const reports::PageDocument &pages, const QString &caption) {
            printed.append(caption + u' ' + QString::number(pages.pageCount()));
        });
        {
            components::clsLabViewer untagged;
            viewerFor(untagged, QStringLiteral("91021"), QString());
            untagged.ViewMode = 1;
            untagged.AutoPrint = true;
            QVERIFY(untagged.Show_Results());
            QCOMPARE(printedRequests(), QStringList{QStringLiteral("91023")});
        }
        components::clsLabViewer viewer;
        // Without a request the viewer takes the whole slip, and one print marks all three of its
        // requests: 91025, 91026 and 91027.
        viewerFor(viewer, QString(), QStringLiteral("LB-2612-0044"));
        viewer.ViewMode = 1;
        viewer.AutoPrint = true;
        viewer.PrintedByStation = true;
        QVERIFY(viewer.Show_Results());
        // One entry for each Show_Results so far, made of caption and page count: the three
        // requests of the slip went out as one print of one page.
        QCOMPARE(printed, (QList<QString>{QStringLiteral("Laboratory Result 1"), QStringLiteral("Laboratory Result 1")}));
        QVERIFY(viewers().isEmpty());
        QCOMPARE(printedRequests(), (QStringList{QStringLiteral("91023"), QStringLiteral("91025"), QStringLiteral("91026"),
                                                 QStringLiteral("91027")}));

        // A print that fails marks nothing.
        reports::setPrintHandler([](const reports::PageDocument &, const QString &) {
            // Replaces the collecting handler from here on. The exception has to pass through
            // Show_Results to its caller, which is checked below.
            throw reports::ReportError(QStringLiteral("No default printer is set up on this workstation."));
        });
        components::clsLabViewer failing;
        viewerFor(failing, QStringLiteral("91021"), QString());
        failing.ViewMode = 1;
        failing.AutoPrint = true;
        failing.PrintedByStation = true;
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, failing.Show_Results());
        // Still the four from before: 91021 is not among them, so a mark is not written ahead of a
        // print that then fails.
        QCOMPARE(printedRequests().size(), 4);

        core::session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        QVERIFY(setting("OROneTimeResultPrint"));
        QVERIFY(openLaboratory());
        // 91026 was marked by the slip's print, so the one-time rule turns its printing off. 91021
        // went through an untagged print and a failed one, has no mark and stays printable.
        for (const auto &[request, printable] : {std::pair{"91026", false}, std::pair{"91021", true}}) {
            m_chart.clickRow(QStringLiteral("mshflexLab"), rowOf(QString::fromLatin1(request)));
            button("cmdLabView0")->click();
            // Calling viewers() in each pass also registers the viewer just opened, so that last()
            // below is the one of this request.
            QVERIFY(!viewers().isEmpty());
            QCOMPARE(viewers().last()->CRViewer1->isPrintEnabled(), printable);
        }
        QCOMPARE(printed.size(), 2);
    }

    void aViewerWithoutAResultToShowSaysSo()
    {
        QVERIFY(openLaboratory());
        components::clsLabViewer viewer;
        viewerFor(viewer, QString(), QString());
        // With neither a request nor a charge slip there is nothing to look up; the viewer reports
        // that as an exception and leaves no window behind.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, viewer.Show_Results());
        QVERIFY(viewers().isEmpty());
    }
};

SURGIVANT_TEST_MAIN(tst_LabViewer)
#include "tst_LabViewer.moc"
