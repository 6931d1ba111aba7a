/*
 * Checks View on the MRI and women's-centre tabs with one set of tests, which take the widgets,
 * table and request of either tab from a Centre record. Most tests click a row and press View,
 * then compare the open viewer with the rows staged in RADIOLOGY..tbRadioResult, read back by
 * staged() for one user and admission. One test counts the statements of a good View and then
 * fails each in turn. The last one leaves the chart aside and calls the staging function directly,
 * from twelve workstations at once.
 */
#include "Connection.h"
#include "ImagingCentrePrint.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ResultsFixture.h"
#include "ResultsChart.h"
#include "TestMain.h"
#include "Workstations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Together with the user code this picks out the staged rows, so staged() filters on it.
const QString admission = QStringLiteral("2612001");
const QString hospNum = QStringLiteral("100001");

// What sets the MRI and the women's-centre tab apart for a user.
struct Centre
{
    // Index of the tab among the results; it is used both to open the chart there and to switch to
    // it later.
    int tab;
    QString grid;
    QString view;
    QString refresh;
    // Label that shows the request number of the clicked row, and stays empty after a click on an
    // empty list.
    QString transNo;
    QString radiologist;
    QString box;
    // Put into the SQL text with arg(), because a table name cannot be a bound parameter; the
    // request number next to it is bound.
    QString table;
    // The demo request in row 1 of this tab's list, and the key of its row in the table.
    QString request;
    QString caption;
};

// Only "mri" selects the MRI record; any other name gives the women's centre, for which the data
// rows use "wc".
Centre centre(const QString &name)
{
    // The values are assigned by position, so they must keep the order of the members of Centre.
    if (name == u"mri")
        return {10, QStringLiteral("MSHFlexMRI"), QStringLiteral("cmdMRIResult2"), QStringLiteral("cmdMRIResult0"),
                QStringLiteral("lblMRIInfo6"), QStringLiteral("lblMRIInfo11"), QStringLiteral("txtMRIInterp"),
                QStringLiteral("RADIOLOGY..tbMRIResult"), QStringLiteral("91015"), QStringLiteral("MRI Result")};
    return {9, QStringLiteral("mshWCResults"), QStringLiteral("cmdResultWC1"), QStringLiteral("cmdResultWC3"),
            QStringLiteral("lblXrayInfo41"), QStringLiteral("lblXrayInfo36"), QStringLiteral("txtWCInterpretation"),
            QStringLiteral("RADIOLOGY..tbobulresult"), QStringLiteral("91151"), QStringLiteral("Center for Women Result")};
}

// staged() returns its values in this order and the tests index into it: 3 is ExamName, 8 XrayNum,
// 11 Interpretation, 14 FilmNum and 15 ControlNum. A column put in between would shift those
// numbers.
const char *const stagedColumns[] = {"PatientName", "HospNum",   "AttendingDoctor", "ExamName",   "CivilStatus",
                                     "Age",         "Sex",       "AdmNum",          "XrayNum",    "RoomID",
                                     "TransDate",   "Interpretation", "Radiologist", "Address",   "FilmNum",
                                     "ControlNum",  "UserID",    "Radiologist2",    "TelNum",     "Remarks"};

} // namespace

// "View" on the MRI and women's-centre tabs: the result looked up, staged for the user and admission
// by the centre's print procedure, and its report opened on the staged row.
class tst_ImagingCentreView : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ResultsChart m_chart;

    QString header(const char *box) const { return m_chart.find<QLineEdit>(QString::fromLatin1(box))->text(); }
    QString label(const QString &name) const { return m_chart.find<QLabel>(name)->text(); }
    QPushButton *button(const QString &name) const { return m_chart.find<QPushButton>(name); }
    // The default is the user the chart works as; the workstation test passes its own codes, "U0"
    // to "U11".
    QList<QStringList> staged(const QString &user = QStringLiteral("1001"))
    {
        QList<QStringList> rows;
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT * FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ? ORDER BY RadioResultID"),
            {user, admission});
        while (rs.next()) {
            QStringList values;
            // Columns are read by name, so the table's own column order does not matter, and
            // RadioResultID is left out of the values compared.
            for (const char *column : stagedColumns)
                values.append(rs.text(QString::fromLatin1(column)));
            rows.append(values);
        }
        return rows;
    }
    bool openOn(const Centre &c) { return openOnTab(m_chart, c.tab); }
    bool setting(const char *field) { return turnOn(m_db, field); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_chart.setUp(m_db));
        useHospitalHeading(m_db);
        // The clock is held still so that a value taken from it is the same on each run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
    }
    void cleanup() { closeChart(m_chart, m_db); }

    // Blanks and letter case are ignored, but just the single letters M and F are translated. The
    // full word "Male" gives an empty text, like no sex at all.
    void printedSex_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("printed");
        QTest::newRow("M") << "M" << "Male";
        QTest::newRow("m") << "m" << "Male";
        QTest::newRow("F") << "F" << "Female";
        QTest::newRow("f with blanks") << " f " << "Female";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a word") << "Male" << "";
    }
    void printedSex()
    {
        QFETCH(QString, header);
        QFETCH(QString, printed);
        QCOMPARE(results::printedSex(header), printed);
    }

    // The row clicked, then View: the staged row holds the chart's patient, the list row and the
    // result's own fields; the report prints it under the centre's heading.
    void viewStagesTheChartsPatientAndPrints_data()
    {
        // The four rows are a selection, not every combination: each centre comes once with
        // printing on and once with it off.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("printedSex");
        QTest::addColumn<bool>("printOff");
        QTest::newRow("mri, M") << "mri" << "M" << "Male" << false;
        QTest::newRow("women's centre, m") << "wc" << "m" << "Male" << true;
        QTest::newRow("mri, F, print off") << "mri" << "F" << "Female" << true;
        QTest::newRow("women's centre, no sex") << "wc" << "" << "" << false;
    }
    void viewStagesTheChartsPatientAndPrints()
    {
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(QString, printedSex);
        QFETCH(bool, printOff);
        const Centre c = centre(name);
        // Both updates come before the chart is opened, so that the heading shows this sex. The
        // second adds the radiologist expected in the Radiologist2 column.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Sex = ? WHERE HospNum = ?"), {sex, hospNum}));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE %1 SET RadCode2 = 'D020' WHERE Requestnum = ?").arg(c.table), {c.request}));
        if (printOff)
            QVERIFY(setting("ORDisablePrintAllResults"));
        QVERIFY(openOn(c));
        // The heading keeps the letter as stored; it is the staged row that must hold the
        // translated word.
        QCOMPARE(header("txtSex"), sex);
        // A patient list has moved on since the chart opened.
        core::session().CurrentPatient.HospNum = QStringLiteral("999999");
        core::session().CurrentPatient.PatientAddress = QStringLiteral("elsewhere");
        // Read from ChartAddress, which is left alone, so the staged address must be this one and
        // not the "elsewhere" set above.
        const QString address = core::session().CurrentPatient.ChartAddress;

        m_chart.clickRow(c.grid, 1);
        // Confirms that the click filled the panel with the expected request before View is
        // pressed.
        QCOMPARE(label(c.transNo), c.request);
        QVERIFY(button(c.view)->isEnabled());
        button(c.view)->click();
        QVERIFY(!button(c.view)->isEnabled());

        const QList<reports::frmReportViewer *> viewers = openViewers(m_chart.area());
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers[0]->windowTitle(), c.caption);
        QCOMPARE(printsAndExports(viewers[0]), !printOff);
        const controls::FlexGrid *list = m_chart.grid(c.grid);
        const QList<QStringList> rows = staged();
        QCOMPARE(rows.size(), 1);
        // Built from list columns 5 and 6 with a comma between them and one blank at the end, the
        // form in which the staged row holds it.
        const QString radiologist = list->TextMatrix(1, 5) + QStringLiteral(", ") + list->TextMatrix(1, 6) + u' ';
        // Entries 8, 11 and 15 are taken from the staged row itself, so they prove nothing here.
        // Entry 14 repeats entry 8, which does check that FilmNum equals XrayNum.
        const QStringList expected = {header("txtPatient"), hospNum, header("txtDoctor2"), list->TextMatrix(1, 2),
                                      header("txtStatus"), header("txtAge"), printedSex, admission, rows[0][8],
                                      header("txtRoom"), list->TextMatrix(1, 3), rows[0][11], radiologist, address,
                                      rows[0][8], rows[0][15], QStringLiteral("1001"), QStringLiteral("Villanueva, Teresa"),
                                      QString(), QString()};
        QCOMPARE(rows[0], expected);
        // Makes up for the entries compared with themselves: both numbers must at least be
        // present, and the address must not match merely by being empty.
        QVERIFY(!rows[0][8].isEmpty() && !rows[0][15].isEmpty() && !address.isEmpty());
        const QString dump = viewerText(viewers[0]);
        // There is one stored page per centre, with the sex printed as "Male", so only the "M" and
        // "m" rows can be compared with it.
        if (sex == u"M" || sex == u"m")
            QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("centre_result_") + name));
        // This is the number of the patient the session moved on to; it must not reach the page.
        QVERIFY(!dump.contains(QStringLiteral("999999")));
    }

    // No row in the interpretation table: the panel filled, the box empty, View on; no lookup row
    // either: nothing staged, shown or said, View off. An empty list's click turns off that tab's View only.
    void aResultTheCentreNoLongerHolds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mri") << "mri";
        QTest::newRow("women's centre") << "wc";
    }
    void aResultTheCentreNoLongerHolds()
    {
        QFETCH(QString, name);
        const Centre c = centre(name);
        // The other tab gets a clicked row and an enabled View first, so that the end of the test
        // can show it was left alone.
        const Centre other = centre(name == u"mri" ? QStringLiteral("wc") : QStringLiteral("mri"));
        QVERIFY(openOn(other));
        m_chart.clickRow(other.grid, 1);
        QVERIFY(button(other.view)->isEnabled());
        // The chart was opened on the other tab, so this one is made visible and current by hand.
        m_chart.resultTabs()->setTabVisible(c.tab, true);
        m_chart.resultTabs()->setCurrentIndex(c.tab);
        // Deleted while the chart is open, so the list still offers a row whose result is gone.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM %1 WHERE Requestnum = ?").arg(c.table), {c.request}));

        m_chart.clickRow(c.grid, 1);
        QCOMPARE(label(c.transNo), c.request);
        // The radiologist's label is still filled, closing blank included, though the
        // interpretation could not be found.
        QVERIFY(label(c.radiologist).endsWith(u' '));
        QVERIFY(m_chart.find<QTextEdit>(c.box)->toPlainText().isEmpty());
        QVERIFY(button(c.view)->isEnabled());
        // Nothing is scripted, because a missing result is to pass without any message.
        MessageScript script;
        button(c.view)->click();
        QVERIFY(script.done());
        QVERIFY(openViewers(m_chart.area()).isEmpty());
        QVERIFY(staged().isEmpty());
        QVERIFY(!button(c.view)->isEnabled());

        // Refresh loads the list again, now without the deleted request, so the next click falls
        // on an empty list.
        button(c.refresh)->click();
        m_chart.clickRow(c.grid, 1);
        QCOMPARE(label(c.transNo), QString());
        QVERIFY(!button(c.view)->isEnabled());
        QVERIFY(button(other.view)->isEnabled());
    }

    // A failure at any statement of a View: the error box, no viewer, View still on, and the user's
    // earlier print rows kept unless the staging committed.
    void aFailureAtEachStatementKeepsTheEarlierPrint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mri") << "mri";
        QTest::newRow("women's centre") << "wc";
    }
    void aFailureAtEachStatementKeepsTheEarlierPrint()
    {
        QFETCH(QString, name);
        const Centre c = centre(name);
        QVERIFY(openOn(c));
        // An earlier print of the admission by this user, from the X-ray tab.
        m_chart.resultTabs()->setCurrentIndex(0);
        core::session().HospitalInfo.IsNursePrint = true;
        m_chart.clickRow(QStringLiteral("mshflexXray"), 1);
        button(QStringLiteral("cmdResultX2"))->click();
        // Kept as the picture of the table before the centre's print; each round below puts this
        // row back and compares with it.
        const QList<QStringList> earlier = staged();
        QCOMPARE(earlier.size(), 1);
        m_chart.resultTabs()->setCurrentIndex(c.tab);
        closeViewers(m_chart.area());

        m_chart.clickRow(c.grid, 1);
        // The statements of one successful View are counted instead of written down, so the loop
        // below still reaches each one if their number changes.
        const int before = m_db.conn().statementCount();
        button(c.view)->click();
        const int statements = m_db.conn().statementCount() - before;
        const QList<QStringList> printed = staged();
        QCOMPARE(printed.size(), 1);
        // If both prints staged the same values, the last check of the loop could not tell a kept
        // row from a replaced one.
        QVERIFY(printed != earlier);
        // Guards against a View that hardly touches the database, which would leave the loop with
        // next to nothing to try.
        QVERIFY(statements >= 5);
        closeViewers(m_chart.area());

        for (int k = 1; k <= statements; ++k) {
            // A round that failed after the commit leaves the new row behind, so each round starts
            // by clearing the table and restoring the earlier print.
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult")));
            QStringList columns;
            db::Params values;
            for (int i = 0; i < earlier[0].size(); ++i) {
                columns.append(QString::fromLatin1(stagedColumns[i]));
                values.append(earlier[0][i]);
            }
            // Column names and question marks are joined from lists of equal length; three columns
            // would give "a,b,c" and "?,?,?". The row may get a new RadioResultID, which staged()
            // does not return.
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (%1) VALUES (%2)")
                                  .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                              values));
            // The successful View above turned the button off; clicking the row turns it on again.
            m_chart.clickRow(c.grid, 1);
            MessageScript script;
            script.expectErrorBox();
            // Set right before the click, so that k counts from the first statement of View and
            // not from those of the row click.
            m_db.conn().failStatement(k);
            button(c.view)->click();
            // Cleared before anything is checked, since staged() runs a query of its own.
            m_db.conn().clearFault();
            // Names the failing statement in the messages, as all rounds run within one data row.
            const QString at = QStringLiteral("statement %1").arg(k);
            QVERIFY2(script.done(), qPrintable(at));
            QVERIFY2(openViewers(m_chart.area()).isEmpty(), qPrintable(at));
            QVERIFY2(button(c.view)->isEnabled(), qPrintable(at));
            const QList<QStringList> rows = staged();
            // Either the old row is intact or the new one is complete. An empty table, a second
            // row or a mixture of both fails.
            QVERIFY2(rows == earlier || rows == printed, qPrintable(at));
        }
    }

    // Workstations printing the same admission's MRI and women's-centre results at once: every user
    // keeps the one row of the result last printed, and the report is given the job's eleven values.
    void workstationsPrintingOneAdmissionKeepTheirOwnRows()
    {
        // Runs parallel to the requests below: index 0 is MRI and index 1 the women's centre.
        const results::ImagingCentre *centres[2] = {&results::mriCentre(), &results::womensCentre()};
        const QString requests[2] = {QStringLiteral("91015"), QStringLiteral("91151")};
        // Admission, hospital number and address are given stray blanks on purpose; the values
        // returned at the end of the test must come without them.
        const auto job = [&](int which, const QString &user, const QString &exam) {
            results::ImagingCentrePrintJob j;
            j.centre = centres[which];
            j.requestNumber = requests[which];
            j.values.admission = u' ' + admission + u' ';
            j.values.hospNum = hospNum + u' ';
            j.values.examName = exam;
            j.userCode = user;
            j.heading = QStringLiteral("HEADING");
            j.hospitalAddress = QStringLiteral(" 1 Main St. ");
            return j;
        };
        // Each workstation prints three times and changes centre every round: number 1 prints
        // women's centre, MRI, women's centre. A job without a result throws, so that it shows
        // among the errors compared below.
        const QStringList errors = runWorkstations(m_db, 12, [&](db::Connection &c, int i) {
            for (int round = 0; round < 3; ++round)
                if (!results::stageImagingCentreResult(c, job((i + round) % 2, QStringLiteral("U%1").arg(i),
                                                              QStringLiteral("exam %1.%2").arg(i).arg(round))))
                    throw std::runtime_error("no result");
        });
        QCOMPARE(errors, QStringList());
        // Rounds run from 0 to 2, so user U4 must be left with the single row "exam 4.2", the two
        // earlier prints having been replaced.
        for (int i = 0; i < 12; ++i) {
            const QList<QStringList> rows = staged(QStringLiteral("U%1").arg(i));
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0][3], QStringLiteral("exam %1.2").arg(i));
        }
        // One more job, run on the test's own connection, to look at the values handed back for
        // the report.
        const std::optional<QVariantList> values =
            results::stageImagingCentreResult(m_db.conn(), job(1, QStringLiteral("1001"), QStringLiteral("Pelvic")));
        QVERIFY(values);
        // Compared by position, so the order counts as much as the content: the user code comes
        // fourth and again sixth, and the ninth value is empty.
        QCOMPARE(*values, (QVariantList{QStringLiteral("HEADING"), hospNum, QStringLiteral("1 Main St."), QStringLiteral("1001"),
                                        admission, QStringLiteral("1001"), QStringLiteral("VERIFIER"),
                                        QStringLiteral("RADIOLOGIST"), QString(), QStringLiteral("INTERPRETATION"),
                                        QStringLiteral("D020")}));
    }
};

SURGIVANT_TEST_MAIN(tst_ImagingCentreView)
#include "tst_ImagingCentreView.moc"
