/*
 * Drives the results chart's X-ray, ultrasound and CT tabs as a user would: open an admission,
 * click a row, press View. It then checks the labels and the button, the row staged in
 * RADIOLOGY..tbRadioResult and the report viewer that opens on it. Before each test init sets up
 * the chart, the report context and the server time, and cleanup takes down chart, viewers and
 * report before the database closes. Later tests make chosen statements fail and let twenty users
 * stage results directly, to show that a user's print rows are replaced as a whole and stay apart
 * from other users' rows.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "RadiologyPrint.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ResultsChart.h"
#include "TestMain.h"
#include "Workstations.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The demo's first admission and the radiology department's tabs of it.
const QString admission = QStringLiteral("2612001");
const QString hospNum = QStringLiteral("100001");

// The control names and tab index that differ between the three departments, so that one test body
// can run on whichever tab it is given. The numbers in the label names follow no common pattern
// across the tabs, so they are listed and not computed.
struct Member
{
    // Zero-based index, given both to chooseResults and to the tab widget's setCurrentIndex.
    int tab;
    QString grid;
    // The View button. On the CT tab its neighbour cmdCTexit0 is Refresh, so the trailing digit
    // matters.
    QString view;
    QString transNoLabel;
    QString radiologistLabel;
    QString box;
};

// Looks the department up by its lower-case test name. A name other than "ultrasound" or "ct" ends
// in the X-ray set, so a misspelt name does not fail here but runs the test on tab 0.
Member member(const QString &name)
{
    if (name == u"ultrasound")
        return {1, QStringLiteral("mshflexUltra"), QStringLiteral("cmdResultU2"), QStringLiteral("lblXrayInfo17"),
                QStringLiteral("lblXrayInfo12"), QStringLiteral("txtUltraInterp")};
    if (name == u"ct")
        return {2, QStringLiteral("mshflexCT"), QStringLiteral("cmdCTexit2"), QStringLiteral("lblXrayInfo29"),
                QStringLiteral("lblXrayInfo24"), QStringLiteral("txtCTInterp")};
    return {0, QStringLiteral("mshflexXray"), QStringLiteral("cmdResultX2"), QStringLiteral("lblXrayInfo6"),
            QStringLiteral("lblXrayInfo11"), QStringLiteral("txtXrayInterp")};
}

// Walks all widgets of the application and keeps the last viewer met, or null if there is none, so
// callers verify the pointer first. Qt's list is not ordered by creation, so the result is only
// definite while one viewer is alive, as in the tests that call this after a single View.
reports::frmReportViewer *lastViewer()
{
    reports::frmReportViewer *viewer = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *v = qobject_cast<reports::frmReportViewer *>(w))
            viewer = v;
    return viewer;
}

// Counts hidden viewers as well as visible ones, each adding 1 through the bool of the comparison.
// Tests compare the count before and after a View, because viewers of earlier presses stay alive
// until cleanup.
int viewerCount()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        n += qobject_cast<reports::frmReportViewer *>(w) != nullptr;
    return n;
}

// The 24 print values in the order the print procedure takes them, as its row stores them.
const char *const printColumns[24] = {
    "PatientName", "HospNum", "AttendingDoctor", "ExamName", "CivilStatus", "Age",     "Sex",    "AdmNum",
    "XrayNum",     "RoomID",  "TransDate",       "Interpretation", "Radiologist", "Address", "TelNum", "FilmNum",
    "ControlNum",  "UserID",  "Radiologist2",    "Remarks",  "Reserved",   "RadCode",  "Radiologist3", "Radiologist4"};

} // namespace

// "View" on the X-ray, ultrasound and CT tabs of the chart's results: the row clicked, the result
// staged for the user and admission, and "RadioResult.Rpt" opened on it.
class tst_RadiologyView : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Declared after the database, so it is destroyed before it.
    ResultsChart m_chart;

    // The result of find is used at once without a check, so the name must be that of an existing
    // line edit of the chart.
    QString header(const char *box) const { return m_chart.find<QLineEdit>(QString::fromLatin1(box))->text(); }
    QString label(const QString &name) const { return m_chart.find<QLabel>(name)->text(); }
    QPushButton *button(const QString &name) const { return m_chart.find<QPushButton>(name); }
    // The print rows of a user and admission, each as its 24 values.
    QList<QStringList> printRows(const QString &user = QStringLiteral("1001"), const QString &adm = admission)
    {
        QList<QStringList> rows;
        // Ordered by the row's own number, so that two lists of the same rows compare equal. The
        // number itself is not among the values returned, and a result staged again therefore
        // equals its earlier print.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT * FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ? "
                                                            "ORDER BY RadioResultID"),
                                             {user, adm});
        while (rs.next()) {
            QStringList values;
            // Values go in by the order of printColumns, and the tests address them by that index:
            // 3 is the exam, 8 the X-ray number, 11 the interpretation, 12 the radiologist, 17 the
            // user and 21 the radiologist's code. Moving a name in the array shifts all of these.
            for (const char *column : printColumns)
                values.append(rs.text(QString::fromLatin1(column)));
            rows.append(values);
        }
        return rows;
    }
    // Returns a bool for the caller to verify, since a QVERIFY in here would leave only this
    // helper and let the test run on.
    bool openOn(const Member &m)
    {
        if (!m_chart.open(admission, hospNum))
            return false;
        m_chart.chooseResults(m.tab);
        return true;
    }
    // Adds a result of the demo admission to a department's table. Code and remarks are variants
    // so that an empty QVariant can store Null, and the control and telephone numbers carry blanks
    // at both ends so that a test can see whether they reach the print row untrimmed.
    bool addResult(const QString &table, const QString &request, const QString &item, const QVariant &radCode,
                   const QString &interpretation, const QVariant &remarks, const QString &xrayNum)
    {
        return m_db.insert(table, {{QStringLiteral("Requestnum"), request}, {QStringLiteral("IdNum"), admission},
                                   {QStringLiteral("ItemCode"), item}, {QStringLiteral("RadCode"), radCode},
                                   {QStringLiteral("TransDate"), QStringLiteral("2026-12-06 08:00:00")},
                                   {QStringLiteral("Interpretation"), interpretation}, {QStringLiteral("Remarks"), remarks},
                                   {QStringLiteral("XrayNum"), xrayNum}, {QStringLiteral("ControlNum"), QStringLiteral(" C-7 ")},
                                   {QStringLiteral("TelNum"), QStringLiteral(" 555 ")}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_chart.setUp(m_db));
        core::session().HospitalInfo.IsNursePrint = true;
        const core::Session &s = core::session();
        // The context keeps a pointer to the connection, so a report made from it must be released
        // before the database closes, as cleanup does.
        reports::setContext({&m_db.conn(), s.HospitalInfo.Company, s.HospitalInfo.Address1, nullptr});
        // Holds the server clock still, so that a time read from it is the same on every run and
        // cannot disturb the comparison with the stored reference.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
    }
    void cleanup()
    {
        m_chart.tearDown();
        // Qt returns this list by value, so deleting a viewer does not disturb the loop. The
        // viewers go before the report they were opened on.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                delete w;
        reports::ReleaseCurrentReport();
        m_db.close();
    }

    void viewPrintsTheClickedRowsResult_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("radiologist");
        QTest::addColumn<QString>("printedRadiologist");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("xrayNum");
        QTest::addColumn<QString>("radiologist2");
        QTest::addColumn<QString>("interpretation");
        // The three results carry the same radiologist code, D020, yet the X-ray row expects the
        // name without "Bautista": the X-ray list gives no middle name. Label and print also
        // differ in form, "Villanueva , Teresa " on the chart becoming "Villanueva, Teresa " on
        // paper, with the closing blank kept.
        QTest::newRow("xray") << "xray" << "91011" << "Villanueva , Teresa " << "Villanueva, Teresa " << "X-RAY SECTION"
                              << "Xray Result" << "XR-26-0415" << "Mendoza, Ramon"
                              << "CHEST PA\nThe lung fields are clear. The heart is not enlarged.";
        QTest::newRow("ultrasound") << "ultrasound" << "91013" << "Villanueva , Teresa Bautista"
                                    << "Villanueva, Teresa Bautista" << "ULTRASOUND SECTION" << "ULTRASOUND Result"
                                    << "US-26-0207" << "" << "The liver is normal in size";
        QTest::newRow("ct") << "ct" << "91014" << "Villanueva , Teresa Bautista" << "Villanueva, Teresa Bautista"
                            << "C.T. SCAN SECTION" << "CTSCAN Result" << "CT-26-0088" << ""
                            << "No focal lesion of the liver";
    }
    void viewPrintsTheClickedRowsResult()
    {
        QFETCH(QString, department);
        QFETCH(QString, request);
        QFETCH(QString, radiologist);
        QFETCH(QString, printedRadiologist);
        QFETCH(QString, section);
        QFETCH(QString, caption);
        QFETCH(QString, xrayNum);
        QFETCH(QString, radiologist2);
        QFETCH(QString, interpretation);
        const Member m = member(department);
        QVERIFY(openOn(m));
        // The patient list has moved on since: the print still takes the chart's patient's address.
        const QString address = core::session().CurrentPatient.ChartAddress;
        // An empty address would make the check below pass for the wrong reason, so it is ruled
        // out first.
        QVERIFY(!address.isEmpty());
        core::session().CurrentPatient.PatientAddress = QStringLiteral("elsewhere");
        // View stays disabled until a row has been clicked.
        QVERIFY(!button(m.view)->isEnabled());

        // Row 0 holds the captions, so row 1 is the first result.
        m_chart.clickRow(m.grid, 1);
        QCOMPARE(label(m.transNoLabel), request);
        QCOMPARE(label(m.radiologistLabel), radiologist);
        // The box is compared as plain text, because the stored interpretation may be rich text.
        QVERIFY(m_chart.find<QTextEdit>(m.box)->toPlainText().startsWith(interpretation));
        QVERIFY(button(m.view)->isEnabled());

        button(m.view)->click();
        // A successful View disables its own button, and a new row click is needed to enable it
        // again.
        QVERIFY(!button(m.view)->isEnabled());
        reports::frmReportViewer *viewer = lastViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), caption);

        const QList<QStringList> rows = printRows();
        QCOMPARE(rows.size(), 1);
        const controls::FlexGrid *list = m_chart.grid(m.grid);
        // In the order of printColumns. Positions 11, 16 and 19 are taken from the stored row
        // itself, so the comparison tests the other 21; the interpretation is looked at next,
        // control number and remarks in a later test. The X-ray number appears twice because the
        // film number takes the same value.
        const QStringList expected = {header("txtPatient"), header("txtPno"), header("txtDoctor2"), list->TextMatrix(1, 2),
                                      header("txtStatus"), header("txtAge"), header("txtSex"), admission, xrayNum,
                                      header("txtRoom"), list->TextMatrix(1, 3), rows[0][11], printedRadiologist, address,
                                      QStringLiteral("555-0142"), xrayNum, rows[0][16], QStringLiteral("1001"),
                                      radiologist2, rows[0][19], QString(), QStringLiteral("D020"), QString(), QString()};
        QCOMPARE(rows[0], expected);
        // The X-ray and ultrasound interpretations are staged with their rich text markup,
        // although the chart's box was read as plain text. The CT result is exempt from this
        // check.
        QVERIFY(rows[0][11].startsWith(QStringLiteral("{\\rtf1")) || department == u"ct");
        QVERIFY(!header("txtStatus").trimmed().isEmpty());

        // The report prints the staged row for the user and admission under the section's title.
        const QString dump = reports::CurrentReport()->pages(m_db.conn())->dump();
        // Each department has its own reference, for example radio_result_ct.
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("radio_result_") + department));
        QVERIFY(dump.contains(section));
    }

    // The interpretation's read failing: the error box, the labels as the click filled them, View as it was.
    void aFailingRowClickKeepsViewAsItWas()
    {
        const Member xray = member(QStringLiteral("xray"));
        QVERIFY(openOn(xray));
        MessageScript script;
        script.expectErrorBox();
        // Armed after opening the tab, so that the first statement counted is the first one the
        // click runs.
        m_db.conn().failStatement(1);
        m_chart.clickRow(xray.grid, 1);
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(label(xray.transNoLabel), QStringLiteral("91011"));
        QVERIFY(!button(xray.view)->isEnabled());
        // The same click without the fault enables View, so the failure left nothing behind that
        // blocks the tab.
        m_chart.clickRow(xray.grid, 1);
        QVERIFY(button(xray.view)->isEnabled());
    }

    void theRadiologistWithoutMiddleNameEndsInABlank()
    {
        QVERIFY(openOn(member(QStringLiteral("xray"))));
        // Row 2 is the request whose radiologist has no middle name. The blank before the middle
        // name is written even when nothing follows it, so label and print both end in a blank.
        m_chart.clickRow(QStringLiteral("mshflexXray"), 2);
        QCOMPARE(label(QStringLiteral("lblXrayInfo11")), QStringLiteral("Mendoza , Ramon "));
        button(QStringLiteral("cmdResultX2"))->click();
        // value() gives an empty text where the row is absent, so a View that stages nothing fails
        // the comparison and does not crash the test.
        QCOMPARE(printRows().value(0).value(12), QStringLiteral("Mendoza, Ramon "));
    }

    void viewTakesTheCurrentRowAndTheFirstResultRowWithApostrophesAndANullCode()
    {
        const QString table = QStringLiteral("RADIOLOGY..tbCTResult");
        // The first of two rows for request 91030, with a Null radiologist code and with
        // apostrophes in both texts, which have to pass through the staging unchanged.
        QVERIFY(addResult(table, QStringLiteral("91030"), QStringLiteral("CT001"), QVariant(),
                          QStringLiteral("The patient's scan: O'Brien's sign absent."), QStringLiteral("Doctor's remark"),
                          QStringLiteral(" CT-1 ")));
        QVERIFY(addResult(table, QStringLiteral("91030"), QStringLiteral("CT001"), QStringLiteral("D021"),
                          QStringLiteral("a later row"), QVariant(), QStringLiteral("CT-2")));
        QVERIFY(openOn(member(QStringLiteral("ct"))));
        // Both rows of the request are listed; the print takes its first result row.
        QCOMPARE(m_chart.listed(QStringLiteral("mshflexCT")),
                 (QStringList{QStringLiteral("91014"), QStringLiteral("91030"), QStringLiteral("91030")}));
        m_chart.clickRow(QStringLiteral("mshflexCT"), 1);
        // The grid's current row when View is pressed, not the row clicked.
        m_chart.grid(QStringLiteral("mshflexCT"))->setRow(2);
        // The click was on row 1, request 91014, but the current row is now 2, so View has to
        // stage 91030. That request has two result rows, and the values below show that the first
        // one, " CT-1 ", is taken and not "CT-2".
        button(QStringLiteral("cmdCTexit2"))->click();
        const QList<QStringList> rows = printRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][8], QStringLiteral(" CT-1 "));
        QCOMPARE(rows[0][11], QStringLiteral("The patient's scan: O'Brien's sign absent."));
        // With no radiologist the name parts are empty but their separators remain: last name,
        // comma and blank, first name, blank, middle name give a comma and two blanks.
        QCOMPARE(rows[0][12], QStringLiteral(",  "));
        QCOMPARE(rows[0][14], QStringLiteral(" 555 "));
        QCOMPARE(rows[0][16], QStringLiteral(" C-7 "));
        QCOMPARE(rows[0][19], QStringLiteral("Doctor's remark"));
        // The Null code is read back as an empty text.
        QCOMPARE(rows[0][21], QString());
    }

    void aRequestWithoutResultShowsNothingAndKeepsTheEarlierRows()
    {
        const Member xray = member(QStringLiteral("xray"));
        QVERIFY(openOn(xray));
        m_chart.clickRow(xray.grid, 1);
        button(xray.view)->click();
        const QList<QStringList> earlier = printRows();
        QCOMPARE(earlier.size(), 1);
        // Taken after the first View, whose viewer is still open, so the later comparison shows
        // whether a further one appeared.
        const int viewers = viewerCount();

        // The department took its result back after the list was read.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM RADIOLOGY..tbXRResult WHERE Requestnum = '91012'")));
        // The grid was not read again, so it still lists request 91012 although its result is
        // gone.
        m_chart.clickRow(xray.grid, 2);
        QVERIFY(button(xray.view)->isEnabled());
        // Nothing is expected of this script: a missing result is passed over without a message
        // box.
        MessageScript script;
        button(xray.view)->click();
        QVERIFY(script.done());
        QCOMPARE(viewerCount(), viewers);
        // A missing result disables View as a successful print does, whereas a failing statement
        // leaves it enabled.
        QVERIFY(!button(xray.view)->isEnabled());
        QCOMPARE(printRows(), earlier);
    }

    void anEmptyListDisablesViewAndAnotherTabsPrintReplacesTheUsersRows()
    {
        // Another user's print of the admission stays whatever this user prints.
        QVERIFY(m_db.insert(QStringLiteral("RADIOLOGY..tbRadioResult"), {{QStringLiteral("UserID"), QStringLiteral("2002")},
                                                                        {QStringLiteral("AdmNum"), admission}}));
        const Member xray = member(QStringLiteral("xray"));
        QVERIFY(openOn(xray));
        m_chart.clickRow(xray.grid, 1);
        button(xray.view)->click();

        const Member ultrasound = member(QStringLiteral("ultrasound"));
        // Switches tabs within the open chart, so both prints belong to the same session, user and
        // admission.
        m_chart.resultTabs()->setCurrentIndex(ultrasound.tab);
        m_chart.clickRow(ultrasound.grid, 1);
        button(ultrasound.view)->click();
        const QList<QStringList> rows = printRows();
        // Still one row for this user: the ultrasound print replaced the X-ray print and was not
        // added to it.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][3], QStringLiteral("Whole abdomen"));
        QCOMPARE(printRows(QStringLiteral("2002")).size(), 1);

        // The admission's CT results withdrawn: after Refresh the click on the empty list empties the panel
        // and disables View.
        const Member ct = member(QStringLiteral("ct"));
        m_chart.resultTabs()->setCurrentIndex(ct.tab);
        m_chart.clickRow(ct.grid, 1);
        QVERIFY(button(ct.view)->isEnabled());
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM RADIOLOGY..tbCTResult WHERE IdNum = ?"), {admission}));
        // This is the CT tab's Refresh. It reads the list again but leaves the panel beside it
        // alone, so label and button still show the deleted result until the next click.
        m_chart.find<QPushButton>(QStringLiteral("cmdCTexit0"))->click();
        QVERIFY(button(ct.view)->isEnabled()); // Refresh leaves View as it was
        QCOMPARE(label(ct.transNoLabel), QStringLiteral("91014"));
        m_chart.clickRow(ct.grid, 1);
        QVERIFY(!button(ct.view)->isEnabled());
        QCOMPARE(label(ct.transNoLabel), QString());
        QVERIFY(m_chart.find<QTextEdit>(ct.box)->toPlainText().isEmpty());
    }

    void printAndExportFollowTheSetting_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::newRow("allowed") << false;
        QTest::newRow("disabled") << true;
    }
    void printAndExportFollowTheSetting()
    {
        QFETCH(bool, disabled);
        if (disabled) {
            // The setting is written after init has set up the session, so the parameters are
            // loaded again before the chart is opened.
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), QStringLiteral("ORDisablePrintAllResults")},
                                                                         {QStringLiteral("value"), QStringLiteral("1")}}));
            core::session().SystemSettings.LoadParameters();
        }
        const Member xray = member(QStringLiteral("xray"));
        QVERIFY(openOn(xray));
        m_chart.clickRow(xray.grid, 1);
        button(xray.view)->click();
        reports::frmReportViewer *viewer = lastViewer();
        QVERIFY(viewer);
        // One setting governs both tools: with a value of 1 printing and exporting are both
        // disabled, and without the row both are enabled.
        for (const char *tool : {"cmdPrint", "cmdExportReport"})
            QCOMPARE(viewer->findChild<QToolButton *>(QString::fromLatin1(tool))->isEnabled(), !disabled);
    }

    // A failure at any statement of a View: the error box, no viewer, View still enabled, and the user's
    // print rows either the earlier ones or, once the staging committed, this result's, never a mix.
    void aFailureAtEachStatementKeepsARowSetWhole()
    {
        const Member xray = member(QStringLiteral("xray"));
        QVERIFY(openOn(xray));
        m_chart.clickRow(xray.grid, 2);
        button(xray.view)->click();
        const QList<QStringList> earlier = printRows();
        QCOMPARE(earlier.size(), 1);
        m_chart.clickRow(xray.grid, 1);
        // The successful View is measured with no query of the test's own in between, so the
        // difference is exactly the number of statements a View runs.
        const int before = m_db.conn().statementCount();
        button(xray.view)->click();
        const int statements = m_db.conn().statementCount() - before;
        // Guards the loop below: with too few statements counted it would hardly run and prove
        // little.
        QVERIFY(statements >= 4);
        const QList<QStringList> staged = printRows();
        // The two results must differ, or the check for a mix could not tell the earlier rows from
        // the new ones.
        QVERIFY(staged != earlier);

        for (int k = 1; k <= statements; ++k) {
            // Back to the earlier print, then the View that fails at statement k.
            m_chart.clickRow(xray.grid, 2);
            button(xray.view)->click();
            QCOMPARE(printRows(), earlier);
            m_chart.clickRow(xray.grid, 1);
            // Counted anew in each round, since the successful View that restored the earlier
            // print opened a viewer of its own.
            const int viewers = viewerCount();
            MessageScript script;
            script.expectErrorBox();
            // Armed right before the click and cleared right after it, so that the test's own
            // reads neither use up the count nor fail.
            m_db.conn().failStatement(k);
            button(xray.view)->click();
            m_db.conn().clearFault();
            QVERIFY2(script.done(), qPrintable(QStringLiteral("statement %1").arg(k)));
            QCOMPARE(viewerCount(), viewers);
            QVERIFY(button(xray.view)->isEnabled());
            const QList<QStringList> rows = printRows();
            // With a failure before the commit the earlier rows must still be there, and with one
            // after it the new rows are complete. Either is accepted, as the number of the
            // committing statement is not fixed here.
            QVERIFY2(rows == earlier || rows == staged, qPrintable(QStringLiteral("statement %1").arg(k)));
        }
    }

    // Each user stages three different requests of the same admission in turn, through
    // stageRadiologyResult and without the chart, so that replacing rows by user and admission is
    // tried with many users at once.
    void twentyUsersStagingOneAdmissionEachKeepTheirOwnResult()
    {
        const QString requests[3] = {QStringLiteral("91011"), QStringLiteral("91013"), QStringLiteral("91014")};
        const results::RadiologyKind kinds[3] = {results::RadiologyKind::Xray, results::RadiologyKind::Ultrasound,
                                                 results::RadiologyKind::CT};
        const QString exams[3] = {QStringLiteral("Chest PA"), QStringLiteral("Whole abdomen"), QStringLiteral("CT abdomen")};
        const QStringList errors = runWorkstations(m_db, 20, [&](db::Connection &c, int i) {
            for (int round = 0; round < 3; ++round) {
                results::RadiologyPrintJob job;
                // Starts each user on a different department. User 4 takes 1, 2 and 0, that is
                // ultrasound, CT and X-ray.
                const int which = (i + round) % 3;
                job.requestNumber = requests[which];
                job.kind = kinds[which];
                job.values.admission = admission;
                // Does not depend on the round: it is the exam of the user's last request, since
                // the last round is 2. For user 4 this is (4 + 2) % 3 = 0, "Chest PA", matching
                // request 91011.
                job.values.examName = exams[(i + 2) % 3];
                job.userCode = QStringLiteral("U%1").arg(i);
                // A false return means nothing was staged. It is turned into an exception, so that
                // the user cannot go on to the next round as if it had worked.
                if (!results::stageRadiologyResult(c, job))
                    throw std::runtime_error("no result");
            }
        });
        QCOMPARE(errors, QStringList());
        for (int i = 0; i < 20; ++i) {
            const QList<QStringList> rows = printRows(QStringLiteral("U%1").arg(i));
            // Three rounds leave one row, so each staging removed the user's previous row and none
            // of another user's.
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0][3], exams[(i + 2) % 3]);
            QCOMPARE(rows[0][17], QStringLiteral("U%1").arg(i));
        }
    }
};

SURGIVANT_TEST_MAIN(tst_RadiologyView)
#include "tst_RadiologyView.moc"
