/*
 * Checks seven department result lists of the chart against the demo data: their layout, their
 * texts and the moments at which they are read. Each test gets a new database and window from
 * init, opens a chart and chooses a department's tab, which makes the chart read that list.
 * Records and settings prepared before that choice show up in the list, while later changes to the
 * tables stay unseen until Refresh is pressed.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "ResultsChart.h"
#include "TestMain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

// The result lists of the heart station, rehabilitation medicine, nuclear medicine, the pulmonary
// laboratory, neurology, the women's centre and MRI as a nurse reads them on the chart's results page.
class tst_DepartmentLists : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Declared after the database, so the window is destroyed before it, the same order that
    // cleanup follows.
    ResultsChart m_chart;

    controls::FlexGrid *grid(const QString &name) const { return m_chart.grid(name); }
    bool setting(const char *field)
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                         {{QStringLiteral("Field"), QString::fromLatin1(field)}, {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        // The session keeps the settings it has read, so the inserted row counts only after this
        // call. Tests call setting before they open the chart.
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    // The cells of one row without column 0, so index 0 of the result is grid column 1 and index 4
    // is column 5.
    QStringList row(const QString &name, int r) const
    {
        QStringList cells;
        controls::FlexGrid *g = grid(name);
        for (int c = 1; c < g->Cols(); ++c)
            cells.append(g->TextMatrix(r, c));
        return cells;
    }
    // Row 0 without column 0, in step with row(). Trimming makes padding around a caption
    // irrelevant, and a column without caption stays in the list as an empty string.
    QStringList captions(const QString &name) const
    {
        QStringList out;
        controls::FlexGrid *g = grid(name);
        for (int c = 1; c < g->Cols(); ++c)
            out.append(g->TextMatrix(0, c).trimmed());
        return out;
    }
    // Starts at column 0, unlike row and captions, so a list with eight captions has nine widths.
    QList<int> widths(const QString &name) const
    {
        QList<int> out;
        controls::FlexGrid *g = grid(name);
        for (int c = 0; c < g->Cols(); ++c)
            out.append(g->ColWidth(c));
        return out;
    }
    // The tab's page shown, as the chart shows it by its settings; the hidden ones made visible.
    void choose(int tab)
    {
        m_chart.mainTabs()->setCurrentIndex(2);
        m_chart.resultTabs()->setTabVisible(tab, true);
        m_chart.resultTabs()->setCurrentIndex(tab);
    }

private Q_SLOTS:
    // When setUp fails, Qt Test leaves out the test function, so no test runs on a half-built
    // chart.
    void init() { QVERIFY(m_chart.setUp(m_db)); }
    void cleanup()
    {
        // The window goes first, while the database its chart reads from is still open.
        m_chart.tearDown();
        m_db.close();
    }

    // Each data row describes one department: its tab index, the grid's name, the expected
    // captions and widths, the row count with the caption row included, the texts of the first
    // record and a widget of the detail panel. An empty widget name leaves out the panel check.
    void eachListAsLaidOutAndRead_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("panelValue"); // a value label or box the load empties

        // Shared by nuclear medicine, the pulmonary laboratory, the women's centre and MRI, whose
        // lists begin with the same eight columns.
        const QStringList imaging = {QStringLiteral("Trans. No"),    QStringLiteral("Exam. Name"),
                                     QStringLiteral("Trans. Date"),  QStringLiteral("Result Date"),
                                     QStringLiteral("DR. Lastname"), QStringLiteral("DR. Firstname"),
                                     QStringLiteral("DR. Middlename"), QStringLiteral("Interpretation")};
        // The first entry belongs to column 0, so nine widths go with the eight captions.
        const QList<int> imagingWidths = {1, 1001, 3001, 2001, 2001, 1501, 1501, 1501, 1501};
        // Seven rows are the captions and six records. The last column has no caption and is only
        // 1 wide, yet it holds a value, here D022, so it must be compared like the others.
        QTest::newRow("heart station")
            << 4 << QStringLiteral("mshflexHeart")
            << QStringList{QStringLiteral("Trans. No"),   QStringLiteral("Exam. Name"),   QStringLiteral("Trans. Date"),
                           QStringLiteral("Result Date"), QStringLiteral("FORM"),         QStringLiteral("ATTN. DOCTOR"),
                           QStringLiteral("CARDIOLOGIST"), QString()}
            << QList<int>{1, 1001, 3001, 2001, 2001, 1001, 4001, 4001, 1} << 7
            << QStringList{QStringLiteral("91101"), QStringLiteral("Electrocardiogram, 12 leads"),
                           QStringLiteral("12/01/2026 08:40:00 AM"), QStringLiteral("12/01/2026 09:30:00 AM"),
                           QStringLiteral("D"), QStringLiteral("Castillo, Roberto"), QStringLiteral("Bautista, Leonardo"),
                           QStringLiteral("D022")}
            << QStringLiteral("lblHEart6");
        // The initial evaluation not written yet: an empty cell, the rest of the row and list read.
        QTest::newRow("rehabilitation medicine")
            << 5 << QStringLiteral("mshflexPT")
            << QStringList{QStringLiteral("REF. NO"), QStringLiteral("REQ. NO"), QStringLiteral("EXAM. NAME"),
                           QStringLiteral("RESULT DATE"), QStringLiteral("RESULT"), QStringLiteral("INITIALEVALUATION"),
                           QStringLiteral("ENDORSEMENT")}
            << QList<int>{1, 1001, 1001, 2501, 1201, 2001, 2001, 2001} << 2
            << QStringList{QStringLiteral("PT-2612-007"), QStringLiteral("91111"), QStringLiteral("Chest physiotherapy"),
                           QStringLiteral("12/04/2026 02:00:00 PM"),
                           QStringLiteral("Good air entry after the session; productive cough."), QString(),
                           QStringLiteral("Continue twice daily until discharge.")}
            << QStringLiteral("txtPT1");
        QTest::newRow("nuclear")
            << 6 << QStringLiteral("mshflexNuclear") << imaging << imagingWidths << 2
            << QStringList{QStringLiteral("91121"), QStringLiteral("Thyroid scan"), QStringLiteral("12/02/2026 01:00:00 PM"),
                           QStringLiteral("12/03/2026 09:00:00 AM"), QStringLiteral("Villanueva"), QStringLiteral("Teresa"),
                           QStringLiteral("Bautista"),
                           QStringLiteral("Normal-sized thyroid with homogeneous tracer uptake. No cold nodule.")}
            << QStringLiteral("txtNucInterp");
        // One column more than the shared layout: number 9, without caption and 1 wide. It is
        // expected empty here because EnablePulmoResultPrint is not turned on;
        // pulmonaryFormTypeBySetting covers the other case.
        QTest::newRow("pulmonary")
            << 7 << QStringLiteral("mshflexPulmo") << (QStringList(imaging) << QString())
            << (QList<int>(imagingWidths) << 1) << 2
            << QStringList{QStringLiteral("91131"), QStringLiteral("Arterial blood gas"),
                           QStringLiteral("12/01/2026 09:00:00 AM"), QStringLiteral("12/01/2026 09:25:00 AM"),
                           QStringLiteral("Torres"), QStringLiteral("Miguel"), QStringLiteral("Ocampo"),
                           QStringLiteral("Compensated respiratory alkalosis; adequate oxygenation on room air."),
                           QString()}
            << QStringLiteral("lblPulmoInfo9");
        // Three rows are the captions and two records. No panel widget is named, so both panel
        // steps of the test are passed over.
        QTest::newRow("neurology")
            << 8 << QStringLiteral("mshflexNeuro")
            << QStringList{QStringLiteral("Exam. No"), QStringLiteral("Exam. Name"), QStringLiteral("Trans. Date"),
                           QStringLiteral("Charge Slip"), QStringLiteral("Request No."), QStringLiteral("Section"),
                           QStringLiteral("File Number")}
            << QList<int>{1, 1001, 3001, 2001, 1001, 1001, 1001, 1001} << 3
            << QStringList{QStringLiteral("NE001"), QStringLiteral("Electroencephalogram, routine"),
                           QStringLiteral("12/02/2026 03:00:00 PM"), QStringLiteral("NE-2612-0012"), QStringLiteral("91141"),
                           QStringLiteral("A"), QStringLiteral("EEG-26-0144")}
            << QString();
        // The doctor has no middle name, so the seventh cell must be empty while the
        // interpretation keeps its place in the eighth.
        QTest::newRow("women's centre")
            << 9 << QStringLiteral("mshWCResults") << imaging << imagingWidths << 2
            << QStringList{QStringLiteral("91151"), QStringLiteral("Pelvic"), QStringLiteral("12/03/2026 10:30:00 AM"),
                           QStringLiteral("12/03/2026 11:15:00 AM"), QStringLiteral("Villanueva"), QStringLiteral("Teresa"),
                           QString(), QStringLiteral("Uterus and adnexae unremarkable.")}
            << QStringLiteral("lblXrayInfo41");
        QTest::newRow("MRI")
            << 10 << QStringLiteral("MSHFlexMRI") << imaging << imagingWidths << 2
            << QStringList{QStringLiteral("91015"), QStringLiteral("MRI of the brain, plain"),
                           QStringLiteral("12/05/2026 09:00:00 AM"), QStringLiteral("12/05/2026 01:00:00 PM"),
                           QStringLiteral("Mendoza"), QStringLiteral("Ramon"), QString(),
                           QStringLiteral("No acute intracranial abnormality.")}
            << QStringLiteral("txtMRIInterp");
    }
    // Goes through a list's life in one window: the first read, a second choice of the tab that
    // must cost no statement, and then a patient without results, whose open must replace what the
    // first one left behind.
    void eachListAsLaidOutAndRead()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QStringList, heads);
        QFETCH(QList<int>, widths);
        QFETCH(int, rows);
        QFETCH(QStringList, first);
        QFETCH(QString, panelValue);
        QVERIFY(m_chart.open(QStringLiteral("2612001"), QStringLiteral("100001")));
        m_chart.mainTabs()->setCurrentIndex(2);
        // The text is planted before the department's tab is chosen. Without it, an empty widget
        // at the end would not show whether the load had emptied it or had never touched it. The
        // data gives only a name, so the type is found by casting; what is neither a label nor a
        // QTextEdit must be a QPlainTextEdit.
        if (!panelValue.isEmpty()) {
            QWidget *w = m_chart.find<QWidget>(panelValue);
            QVERIFY(w);
            if (auto *l = qobject_cast<QLabel *>(w))
                l->setText(QStringLiteral("stale"));
            else if (auto *t = qobject_cast<QTextEdit *>(w))
                t->setPlainText(QStringLiteral("stale"));
            else
                qobject_cast<QPlainTextEdit *>(w)->setPlainText(QStringLiteral("stale"));
        }
        choose(tab);
        QCOMPARE(captions(list), heads);
        QCOMPARE(this->widths(list), widths);
        // A count of 2 does not tell one record from none, because an empty list keeps a blank
        // row. The texts of row 1 and the enabled state checked next make the difference.
        QCOMPARE(grid(list)->Rows(), rows);
        QCOMPARE(row(list, 1), first);
        QVERIFY(grid(list)->isEnabled());
        if (!panelValue.isEmpty()) {
            QWidget *w = m_chart.find<QWidget>(panelValue);
            // The same order of casts as when the text was planted, so the same widget is read
            // back through the same type.
            const QString left = qobject_cast<QLabel *>(w)      ? qobject_cast<QLabel *>(w)->text()
                                 : qobject_cast<QTextEdit *>(w) ? qobject_cast<QTextEdit *>(w)->toPlainText()
                                                                : qobject_cast<QPlainTextEdit *>(w)->toPlainText();
            QCOMPARE(left, QString());
        }

        // Chosen again, the tab reads nothing; its Refresh (where it has one) reads again.
        const int before = m_db.conn().statementCount();
        // Tab 0 comes in between because QTabWidget reports no change when its current index is
        // set again. The count is compared after both moves, so returning to tab 0 must not run a
        // statement either.
        m_chart.resultTabs()->setCurrentIndex(0);
        m_chart.resultTabs()->setCurrentIndex(tab);
        QCOMPARE(m_db.conn().statementCount(), before);

        // Another patient, without any result of the department: one empty row, the list disabled.
        QVERIFY(m_chart.open(QStringLiteral("2612003"), QStringLiteral("100003"), 2));
        choose(tab);
        QCOMPARE(grid(list)->Rows(), 2);
        // The expected row takes its length from the first patient's, so the blank row must have
        // as many columns as the filled one, each of them empty.
        QCOMPARE(row(list, 1), QStringList(first.size(), QString()));
        QVERIFY(!grid(list)->isEnabled());
        if (tab == 8)
            QVERIFY(!m_chart.find<QPushButton>(QStringLiteral("cmdNeuro1"))->isEnabled());
    }

    // Refresh reads again whenever pressed; the heart station's then turns its View off.
    void refreshReadsAgain_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("refresh");
        QTest::newRow("heart station") << 4 << QStringLiteral("mshflexHeart") << QStringLiteral("cmdExitResultE1");
        QTest::newRow("nuclear") << 6 << QStringLiteral("mshflexNuclear") << QStringLiteral("cmdNuclear0");
        QTest::newRow("pulmonary") << 7 << QStringLiteral("mshflexPulmo") << QStringLiteral("cmdPulmo0");
        QTest::newRow("neurology") << 8 << QStringLiteral("mshflexNeuro") << QStringLiteral("cmdNeuro0");
        QTest::newRow("women's centre") << 9 << QStringLiteral("mshWCResults") << QStringLiteral("cmdResultWC3");
        QTest::newRow("MRI") << 10 << QStringLiteral("MSHFlexMRI") << QStringLiteral("cmdMRIResult0");
    }
    // Moves the records to another admission behind the chart's back. The list must keep its old
    // rows until Refresh is pressed and then come out empty and disabled.
    void refreshReadsAgain()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QString, refresh);
        QVERIFY(m_chart.open(QStringLiteral("2612001"), QStringLiteral("100001")));
        choose(tab);
        const int rows = grid(list)->Rows();
        // There is no WHERE, so the whole table moves to 2612003. The tables of the other
        // departments follow in each run, whichever tab is tested; init loads the data anew for
        // the next one.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE CARDIO..tbHrtLogBook SET IdNum = '2612003'")));
        for (const char *table : {"RADIOLOGY..tbNucResult", "CARDIO..tbPulmoResult", "CARDIO..tbNeuroResult",
                                  "RADIOLOGY..tbobulresult", "RADIOLOGY..tbMRIResult"})
            QVERIFY(m_db.exec(QStringLiteral("UPDATE %1 SET IdNum = '2612003'").arg(QLatin1String(table))));
        // Still the old count: a change in the table alone does not reach the grid.
        QCOMPARE(grid(list)->Rows(), rows);
        // Only the heart station's tab has this check; elsewhere the pointer stays null and both
        // steps on it are skipped. The button is enabled by hand so that finding it disabled
        // afterwards can only come from Refresh.
        auto *view = tab == 4 ? m_chart.find<QPushButton>(QStringLiteral("cmdExitResultE2")) : nullptr;
        if (view)
            view->setEnabled(true);
        m_chart.find<QPushButton>(refresh)->click();
        // The captions and the blank row of an empty list.
        QCOMPARE(grid(list)->Rows(), 2);
        QVERIFY(!grid(list)->isEnabled());
        if (view)
            QVERIFY(!view->isEnabled());
    }

    // The pulmonary form type is read only where the pulmonary results are printed.
    void pulmonaryFormTypeBySetting()
    {
        // Turned on before the chart is opened, so that the setting already holds when the list is
        // read.
        QVERIFY(setting("EnablePulmoResultPrint"));
        QVERIFY(m_chart.open(QStringLiteral("2612001"), QStringLiteral("100001")));
        choose(7);
        // Column 9 is the one without caption after the eight shared ones. With the setting off
        // the same cell is empty, as the pulmonary row of the layout test expects.
        QCOMPARE(grid(QStringLiteral("mshflexPulmo"))->TextMatrix(1, 9), QStringLiteral("A"));
    }

    // Every record a row of its own, numbered or not; a Null anywhere an empty cell.
    void unnumberedAndNullRows()
    {
        // The demo data has no rehabilitation or MRI results for 2612003, so the records inserted
        // here are the only ones in the two lists. This one has a Null reference, an empty request
        // number and no texts.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPTResult (RefNum, RequestNum, IdNum) VALUES (NULL, '', '2612003')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPTResult (RefNum, RequestNum, IdNum, Result) VALUES ('PT-2', '91112', '2612003', 'Walks unaided')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO RADIOLOGY..tbMRIResult (Requestnum, IdNum) VALUES ('', '2612003')")));
        QVERIFY(m_chart.open(QStringLiteral("2612003"), QStringLiteral("100003")));
        choose(5);
        const QString pt = QStringLiteral("mshflexPT");
        // The captions and two records: the one without numbers must be neither dropped nor merged
        // with the next.
        QCOMPARE(grid(pt)->Rows(), 3);
        QCOMPARE(row(pt, 1), QStringList(7, QString()));
        // row() leaves out column 0, so the first two cells are the reference and the request
        // number.
        QCOMPARE(row(pt, 2).mid(0, 2), (QStringList{QStringLiteral("PT-2"), QStringLiteral("91112")}));
        QCOMPARE(grid(pt)->TextMatrix(2, 5), QStringLiteral("Walks unaided"));
        // A single record without a number: the MRI list holds it and stays disabled.
        choose(10);
        // The count is the same as for an empty list, and here the list is disabled as well,
        // because the record has no request number.
        QCOMPARE(grid(QStringLiteral("MSHFlexMRI"))->Rows(), 2);
        QVERIFY(!grid(QStringLiteral("MSHFlexMRI"))->isEnabled());
    }

    // A failing read shows the error box; the tab is read again only by its Refresh or a new patient.
    void aFailedReadIsNotRepeated()
    {
        // Opened directly on the results page, so that the page's own reads are over before the
        // fault is set and the fault meets the heart station's read.
        QVERIFY(m_chart.open(QStringLiteral("2612001"), QStringLiteral("100001"), 2));
        {
            // The box is announced before the tab is chosen, because the failing read raises it
            // inside setCurrentIndex. The fault is cleared straight afterwards so that later reads
            // can succeed.
            MessageScript script;
            script.expectErrorBox();
            m_db.conn().failStatement(1);
            m_chart.resultTabs()->setCurrentIndex(4);
            m_db.conn().clearFault();
            QVERIFY(script.done());
        }
        QCOMPARE(grid(QStringLiteral("mshflexHeart"))->Rows(), 2);
        m_chart.resultTabs()->setCurrentIndex(0);
        m_chart.resultTabs()->setCurrentIndex(4);
        // The fault is gone, so a new read would give 7 rows. Still finding 2 proves that choosing
        // the tab again did not read.
        QCOMPARE(grid(QStringLiteral("mshflexHeart"))->Rows(), 2);
        m_chart.find<QPushButton>(QStringLiteral("cmdExitResultE1"))->click();
        // Refresh reads in spite of the earlier failure and brings the captions and all six
        // records.
        QCOMPARE(grid(QStringLiteral("mshflexHeart"))->Rows(), 7);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
SURGIVANT_TEST_MAIN(tst_DepartmentLists)
#include "tst_DepartmentLists.moc"
