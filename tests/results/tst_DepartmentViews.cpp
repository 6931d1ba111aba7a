/*
 * Plays a nurse's clicks on four department tabs and checks the detail panels and the report
 * viewers that come of them. Records, settings and the client are changed before openOn, because
 * the list is read when its tab is first chosen; a click on a row then fills the panel, and View
 * opens a report in the main window's area. init fixes the heading, the user's name and the server
 * time, so that a report's text can be compared with a stored reference.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ResultsFixture.h"
#include "ResultsChart.h"
#include "TestMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// The rehabilitation, nuclear, pulmonary and neurology tabs as a nurse uses them: a row clicked shows
// what the list holds, the pulmonary and neurology "View" open their reports.
class tst_DepartmentViews : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ResultsChart m_chart;

    // This helper and box use the widget unchecked, so the name must exist in the open chart with
    // exactly that type.
    QString label(const QString &name) const { return m_chart.find<QLabel>(name)->text(); }
    QString box(const QString &name) const { return m_chart.find<QPlainTextEdit>(name)->toPlainText(); }
    QPushButton *button(const QString &name) const { return m_chart.find<QPushButton>(name); }
    bool setting(const char *field) { return turnOn(m_db, field); }
    // Succeeds only if the session reports the new client code after reloading. The report heading
    // is renewed with it, so it has to run before a report is opened.
    bool client(const QString &code) { return becomeClient(m_db, code); }
    bool openOn(int tab) { return openOnTab(m_chart, tab); }

private Q_SLOTS:
    void init()
    {
        // Comes first: the heading set next is taken from the hospital settings that setUp loads.
        QVERIFY(m_chart.setUp(m_db));
        useHospitalHeading(m_db);
        core::session().CurrentUser.EmployeeName = QStringLiteral("Reyes, Maria");
        // Pins the server's clock, so that a date or time taken from it is the same on every run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
    }
    // The viewers are closed first because they are found through the main window's area, which
    // goes with the chart.
    void cleanup() { closeChart(m_chart, m_db); }

    void rehabilitationClickShowsTheRowsTexts()
    {
        // The new record lacks the endorsement, whereas the demo record lacks the initial
        // evaluation, so each of the two leaves a different box empty.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPTResult (RefNum, RequestNum, IdNum, Result, "
                                         "InitialEvaluation, Endorsement) VALUES ('PT-9', '91119', '2612001', "
                                         "'Walks with a cane', 'Weak left leg', NULL)")));
        QVERIFY(openOn(5));
        m_chart.clickRow(QStringLiteral("mshflexPT"), 2);
        QCOMPARE(box(QStringLiteral("txtPT0")), QStringLiteral("Walks with a cane"));
        QCOMPARE(box(QStringLiteral("txtPT1")), QStringLiteral("Weak left leg"));
        QCOMPARE(box(QStringLiteral("txtPT2")), QString());
        // Going back from row 2 must also clear: txtPT1 held "Weak left leg" and has to become
        // empty, as this record has no initial evaluation.
        m_chart.clickRow(QStringLiteral("mshflexPT"), 1);
        QCOMPARE(box(QStringLiteral("txtPT0")), QStringLiteral("Good air entry after the session; productive cough."));
        QCOMPARE(box(QStringLiteral("txtPT1")), QString());
        QCOMPARE(box(QStringLiteral("txtPT2")), QStringLiteral("Continue twice daily until discharge."));
        const QStringList frames = {QStringLiteral("Result"), QStringLiteral("Initial Evaluation"), QStringLiteral("Endorsement")};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_chart.find<QGroupBox>(QStringLiteral("fraPT%1").arg(i))->title(), frames[i]);
    }

    void nuclearAndPulmonaryClickShowTheRow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grid");
        // Only the beginning of the label names; the test appends the digits 5 to 9, as in
        // lblNuclearInfo9.
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("box");
        // Both tables take the same insert, so one test body serves both departments.
        QTest::addColumn<QString>("table");
        QTest::newRow("nuclear") << 6 << "mshflexNuclear" << "lblNuclearInfo" << "txtNucInterp" << "RADIOLOGY..tbNucResult";
        QTest::newRow("pulmonary") << 7 << "mshflexPulmo" << "lblPulmoInfo" << "txtPulmoInterpretation"
                                   << "CARDIO..tbPulmoResult";
    }
    void nuclearAndPulmonaryClickShowTheRow()
    {
        QFETCH(int, tab);
        QFETCH(QString, grid);
        QFETCH(QString, info);
        QFETCH(QString, box);
        QFETCH(QString, table);
        // A second result read by a doctor without middle name.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO %1 (Requestnum, IdNum, TransDate, RadCode, Interpretation) "
                                         "VALUES ('N2', '2612001', '2026-12-06 08:00:00', 'D021', 'Second look')")
                              .arg(table)));
        QVERIFY(openOn(tab));
        const controls::FlexGrid *list = m_chart.grid(grid);
        m_chart.clickRow(grid, 1);
        // The labels do not follow the order of the columns: 5 to 8 show columns 1, 3, 4 and 2,
        // that is the number, the two dates and the examination.
        QCOMPARE(label(info + u'5'), list->TextMatrix(1, 1));
        QCOMPARE(label(info + u'6'), list->TextMatrix(1, 3));
        QCOMPARE(label(info + u'7'), list->TextMatrix(1, 4));
        QCOMPARE(label(info + u'8'), list->TextMatrix(1, 2));
        // Columns 5 to 7 joined into one name, which for the nuclear record gives "Villanueva ,
        // Teresa Bautista".
        QCOMPARE(label(info + u'9'), list->TextMatrix(1, 5) + QStringLiteral(" , ") + list->TextMatrix(1, 6) + u' ' +
                                         list->TextMatrix(1, 7));
        // The fetched variable box hides the method of that name, hence this->.
        QCOMPARE(this->box(box), list->TextMatrix(1, 8));
        // Makes sure that the name compared above really had a middle part; row 2 covers the case
        // without one.
        QVERIFY(!list->TextMatrix(1, 7).isEmpty());
        m_chart.clickRow(grid, 2);
        // With an empty middle name the blank before it stays, so the expected text ends in a
        // space.
        QCOMPARE(label(info + u'9'), QStringLiteral("Mendoza , Ramon "));
        QCOMPARE(this->box(box), QStringLiteral("Second look"));
        QCOMPARE(label(info + u'6'), QStringLiteral("12/06/2026 08:00:00 AM"));
        // The inserted record has no result date, so the date shown for row 1 must be cleared.
        QCOMPARE(label(info + u'7'), QString());
    }

    // Pulmonary View: ZOVA prints every row with the patient's header; the others print the ABG
    // result of form type "A" alone, compared exactly. Print and export follow the setting.
    void pulmonaryViewByClientAndFormType_data()
    {
        // An empty caption means that no viewer may open, and an empty reference that the report's
        // text is not compared. The form type is a QVariant so that a default one can be written
        // as Null.
        QTest::addColumn<QString>("clientCode");
        QTest::addColumn<QVariant>("formType");
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<bool>("printOff");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reference");
        QTest::newRow("A") << "WYR" << QVariant(QStringLiteral("A")) << false << false << "ABG RESULT" << "abg_result";
        QTest::newRow("A, print off") << "WYR" << QVariant(QStringLiteral("A")) << false << true << "ABG RESULT" << "";
        // This row and the next guard the exact comparison: neither a small "a" nor an "A"
        // followed by a blank may open the report.
        QTest::newRow("a") << "WYR" << QVariant(QStringLiteral("a")) << false << false << "" << "";
        QTest::newRow("A blank") << "WYR" << QVariant(QStringLiteral("A ")) << false << false << "" << "";
        QTest::newRow("no form") << "WYR" << QVariant() << false << false << "" << "";
        QTest::newRow("ZOVA, another form") << "ZOVA" << QVariant(QStringLiteral("B")) << false << true << "Pulmo Result"
                                            << "pulmo_result_zova";
        // This client's report opens even when the list holds no record at all.
        QTest::newRow("ZOVA, empty list") << "ZOVA" << QVariant() << true << false << "Pulmo Result" << "";
    }
    void pulmonaryViewByClientAndFormType()
    {
        QFETCH(QString, clientCode);
        QFETCH(QVariant, formType);
        QFETCH(bool, emptyList);
        QFETCH(bool, printOff);
        QFETCH(QString, caption);
        QFETCH(QString, reference);
        // Without this setting the list's column 9 stays empty, and the form type checked below
        // would not be there.
        QVERIFY(setting("EnablePulmoResultPrint"));
        if (printOff)
            QVERIFY(setting("ORDisablePrintAllResults"));
        QVERIFY(client(clientCode));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE CARDIO..tbPulmoResult SET FormType = ?"), {formType}));
        if (emptyList)
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM CARDIO..tbPulmoResult")));
        QVERIFY(openOn(7));
        // The chart becomes the active window again: its pulmonary View shows.
        QEvent activate(QEvent::WindowActivate);
        // Sent directly to the chart, so the test does not depend on the desktop really activating
        // the window.
        QApplication::sendEvent(m_chart.chart(), &activate);
        QVERIFY(!button(QStringLiteral("cmdPulmo1"))->isHidden());
        // A Null form type turns into an empty string on both sides, and "A " must reach the grid
        // with its blank.
        QCOMPARE(m_chart.grid(QStringLiteral("mshflexPulmo"))->TextMatrix(1, 9), formType.toString());
        m_chart.clickRow(QStringLiteral("mshflexPulmo"), 1);
        // No box is announced, not even for the cases in which View opens nothing.
        MessageScript script;
        button(QStringLiteral("cmdPulmo1"))->click();
        QVERIFY(script.done());
        QVERIFY(button(QStringLiteral("cmdPulmo1"))->isEnabled());
        const QList<reports::frmReportViewer *> viewers = openViewers(m_chart.area());
        QCOMPARE(viewers.size(), caption.isEmpty() ? 0 : 1);
        if (caption.isEmpty())
            return;
        QCOMPARE(viewers[0]->windowTitle(), caption);
        // printsAndExports needs both buttons enabled, so false here means that at least one of
        // them is off.
        QCOMPARE(printsAndExports(viewers[0]), !printOff);
        if (!reference.isEmpty())
            QVERIFY(matchesReference(viewerText(viewers[0]), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
    }

    // Neurology View by the trimmed section: "A" the EEG (printable whatever the setting), anything
    // else the EMG-NCV with its two sub-reports.
    void neurologyViewBySection_data()
    {
        // " A" must count as "A" after trimming, whereas "a" must lead to the other report.
        // Printing is switched off once for each kind: the first stays printable, the second does
        // not.
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("printOff");
        QTest::addColumn<bool>("printable");
        QTest::addColumn<QString>("reference");
        QTest::newRow("A") << "A" << false << true << "eeg_report";
        QTest::newRow("blank A, print off") << " A" << true << true << "";
        QTest::newRow("a") << "a" << false << true << "";
        QTest::newRow("B, print off") << "B" << true << false << "emg_ncv_report";
    }
    void neurologyViewBySection()
    {
        QFETCH(QString, section);
        QFETCH(bool, printOff);
        QFETCH(bool, printable);
        QFETCH(QString, reference);
        if (printOff)
            QVERIFY(setting("ORDisablePrintAllResults"));
        // Both studies under one result, so that the section alone picks the report.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM CARDIO..tbNeuroResult WHERE RequestNum = '91142'")));
        const bool eeg = section.trimmed() == u"A";
        // The file number changes together with the section, so that the chosen report finds its
        // own study: " A" gets EEG-26-0144, while "a" and "B" get EMG-26-0031.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE CARDIO..tbNeuroResult SET Section = ?, FileNumber = ?"),
                          {section, eeg ? QStringLiteral("EEG-26-0144") : QStringLiteral("EMG-26-0031")}));
        QVERIFY(openOn(8));
        QPushButton *view = button(QStringLiteral("cmdNeuro1"));
        // A record in the list is not enough: View stays off until a row has been clicked.
        QVERIFY(!view->isEnabled());
        m_chart.clickRow(QStringLiteral("mshflexNeuro"), 1);
        QVERIFY(view->isEnabled());
        view->click();
        QVERIFY(view->isEnabled());
        const QList<reports::frmReportViewer *> viewers = openViewers(m_chart.area());
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers[0]->windowTitle(), QStringLiteral("Neurology Results Viewing"));
        QCOMPARE(printsAndExports(viewers[0]), printable);
        const QString dump = viewerText(viewers[0]);
        // The first text belongs to the EEG report alone, the other two to the EMG-NCV, so each
        // case also checks that nothing of the other report appears.
        QCOMPARE(dump.contains(QStringLiteral("ELECTROENCEPHALOGRAPHY REPORT")), eeg);
        QCOMPARE(dump.contains(QStringLiteral("Tibialis anterior (R)")), !eeg);
        QCOMPARE(dump.contains(QStringLiteral("Peroneal (R)")), !eeg);
        if (!reference.isEmpty())
            QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), reference));
    }

    // A report file that cannot be opened: the error box, no viewer, View still on.
    void aMissingNeurologyReportShowsTheErrorBox()
    {
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/EEGReport.Rpt");
        // Renamed rather than deleted, so that the file can be put back for the other tests.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        QVERIFY(openOn(8));
        // The first demo record has section "A", so View asks for the very file that was moved
        // away.
        m_chart.clickRow(QStringLiteral("mshflexNeuro"), 1);
        MessageScript script;
        script.expectErrorBox();
        button(QStringLiteral("cmdNeuro1"))->click();
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the file missing for later tests.
        QFile::rename(file + QStringLiteral(".away"), file);
        QVERIFY(script.done());
        QVERIFY(openViewers(m_chart.area()).isEmpty());
        QVERIFY(button(QStringLiteral("cmdNeuro1"))->isEnabled());
    }
};

SURGIVANT_TEST_MAIN(tst_DepartmentViews)
#include "tst_DepartmentViews.moc"
