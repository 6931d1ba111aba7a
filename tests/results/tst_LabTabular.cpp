/*
 * Checks how examination results become tables and printed reports. The cases write log-book rows
 * and result values into a session database, run the grid loader, the chart or a report viewer on
 * them, and compare the outcome with expected rows or a stored reference dump. One helper flattens
 * the grid to text, so layout, hidden columns and order are compared together. Cleanup has to
 * remove the chart, the open viewers, the current report and the shared code search before the
 * database closes.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "PageDocument.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "ResultsChart.h"
#include "SharedComponents.h"
#include "ProcessState.h"
#include "TestMain.h"
#include "clsCodeSearch.h"
#include "clsHeartViewer.h"
#include "clsLaboratoryTabularFormat.h"
#include "frmReportMedicationsheet.h"
#include "frmReportViewer.h"
#include "frmSelectLabExam.h"
#include "laboratory_queries.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// One result value of the fixture: section (empty: none), examination, normal values, exam id, day,
// result (a null QVariant: pending).
struct Value
{
    QString section;
    QString exam;
    QString normal;
    QString examId;
    // An ISO date without a time. addValues appends 08:00:00, so two values of one day carry the
    // same timestamp and have to share a column.
    QString day;
    QVariant result;
};

// Goes through allWidgets, which also holds hidden and child widgets, and adds 1 for each
// successful cast. Callers compare the number before and after a call, so a viewer left open by an
// earlier step does not disturb them.
int viewerCount()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        n += qobject_cast<reports::frmReportViewer *>(w) != nullptr;
    return n;
}

} // namespace

// Lets the list travel inside a QVariant for the values column of tabularLayout; the macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Value>)

// The laboratory results as a table by day, the laboratory print by examination and the heart
// station's report chooser.
class tst_LabTabular : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ResultsChart m_chart;

    // Gives each value a log-book row of its own, numbered T1, T2 and so on, and hangs the result
    // on that row. Stops with false at the first statement that fails and leaves the rows already
    // written. The numbers start at T1 in each call, so a second call in one test would reuse
    // them.
    bool addValues(const QString &admission, const QList<Value> &values)
    {
        int n = 0;
        for (const Value &v : values) {
            const QString request = QStringLiteral("T%1").arg(++n);
            if (!m_db.insert(QStringLiteral("LABORATORY..TBLABLOGBOOK"),
                             {{QStringLiteral("RequestNum"), request}, {QStringLiteral("IdNum"), admission},
                              {QStringLiteral("LabExamID"), v.examId},
                              {QStringLiteral("LabSectionID"), v.section.isEmpty() ? QVariant() : QVariant(v.section)},
                              {QStringLiteral("Resultdate"), v.day + QStringLiteral(" 08:00:00")}}))
                return false;
            // The log-book id is not known here, so the INSERT takes it from the row just written,
            // found by its request number. The parameters follow the order of the question marks:
            // examination, result, normal values, then the request of the WHERE clause.
            if (!m_db.exec(QStringLiteral("INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, NormalValues) "
                                          "SELECT LogBookID, ?, ?, ? FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = ?"),
                           {v.exam, v.result, v.normal.isEmpty() ? QVariant() : QVariant(v.normal), request}))
                return false;
        }
        return true;
    }
    // The grid as shown: each row's visible cells and the hidden exam id, joined by "|".
    static QStringList shown(const controls::FlexGrid &g)
    {
        // Row 0, the heading, is included. A row reads like " WBC|4.5 - 11|7.8, 8.1|LB001"; a
        // column of width 0 leaves no gap between the bars, so a hidden day looks the same as one
        // that has no column.
        QStringList rows;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols() - 1; ++c)
                if (g.ColWidth(c) > 0)
                    cells.append(g.TextMatrix(r, c));
            cells.append(g.TextMatrix(r, g.Cols() - 1));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_chart.setUp(m_db));
        // Pins the server's clock, so that whatever is taken from it is the same in each run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
    }
    // Runs even when a check in the test has failed, so an open viewer does not reach the next
    // test. The chart, the report and the code search have worked with this connection, which is
    // why the database closes last.
    void cleanup()
    {
        m_chart.tearDown();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                delete w;
        reports::ReleaseCurrentReport();
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    // Each expected row has the form that shown produces: the visible cells, then the exam id.
    // Heading and section rows have no id and so end in a bar.
    void tabularLayout_data()
    {
        QTest::addColumn<QList<Value>>("values");
        QTest::addColumn<QStringList>("rows");
        const QString head = QStringLiteral("             EXAMINATION|NORMAL VALUES");
        QTest::newRow("no result") << QList<Value>{} << QStringList{QStringLiteral("||"), QStringLiteral("||"), QStringLiteral("||")};
        // Days of the span without a result are hidden; the result days stay in order.
        QTest::newRow("three days of five")
            << QList<Value>{{QStringLiteral("CHM"), QStringLiteral("Glucose"), QStringLiteral("3.9 - 6.1"), QStringLiteral("LB003"), QStringLiteral("2026-12-01"), QStringLiteral("5.1")},
                            {QStringLiteral("CHM"), QStringLiteral("Glucose"), QStringLiteral("3.9 - 6.1"), QStringLiteral("LB003"), QStringLiteral("2026-12-03"), QStringLiteral("6.0")},
                            {QStringLiteral("CHM"), QStringLiteral("Glucose"), QStringLiteral("3.9 - 6.1"), QStringLiteral("LB003"), QStringLiteral("2026-12-05"), QStringLiteral("5.4")}}
            << QStringList{head + QStringLiteral("|12/01/26|12/03/26|12/05/26|"), QStringLiteral("BLOOD CHEMISTRY|||||"),
                           QStringLiteral(" Glucose|3.9 - 6.1|5.1|6.0|5.4|LB003")};
        // Results of one day share a cell, trimmed and then joined by a comma and a blank: "7.8"
        // and "  8.1 " give "7.8, 8.1", and the day gets one column.
        QTest::newRow("two results of a day")
            << QList<Value>{{QStringLiteral("HEM"), QStringLiteral("WBC"), QStringLiteral("4.5 - 11"), QStringLiteral("LB001"), QStringLiteral("2026-12-01"), QStringLiteral("7.8")},
                            {QStringLiteral("HEM"), QStringLiteral("WBC"), QStringLiteral("4.5 - 11"), QStringLiteral("LB001"), QStringLiteral("2026-12-01"), QStringLiteral("  8.1 ")}}
            << QStringList{head + QStringLiteral("|12/01/26|"), QStringLiteral("HEMATOLOGY|||"), QStringLiteral(" WBC|4.5 - 11|7.8, 8.1|LB001")};
        // The first value is of 2 December and the second of 1 December, yet the day columns run
        // upwards. An examination without a result on a day keeps an empty cell there, as
        // Creatinine does on 12/01/26.
        QTest::newRow("two sections")
            << QList<Value>{{QStringLiteral("CHM"), QStringLiteral("Creatinine"), QStringLiteral("62 - 115"), QStringLiteral("LB004"), QStringLiteral("2026-12-02"), QStringLiteral("88")},
                            {QStringLiteral("CHM"), QStringLiteral("Glucose"), QString(), QStringLiteral("LB003"), QStringLiteral("2026-12-01"), QStringLiteral("5.1")},
                            {QStringLiteral("HEM"), QStringLiteral("Hemoglobin"), QStringLiteral("13.5 - 17.5"), QStringLiteral("LB001"), QStringLiteral("2026-12-02"), QStringLiteral("14.2")}}
            << QStringList{head + QStringLiteral("|12/01/26|12/02/26|"), QStringLiteral("BLOOD CHEMISTRY||||"),
                           QStringLiteral(" Creatinine|62 - 115||88|LB004"), QStringLiteral(" Glucose||5.1||LB003"),
                           QStringLiteral("HEMATOLOGY||||"), QStringLiteral(" Hemoglobin|13.5 - 17.5||14.2|LB001")};
        // The same examination in the next section starts a row of its own, with its own id.
        QTest::newRow("one examination in two sections")
            << QList<Value>{{QStringLiteral("CHM"), QStringLiteral("Glucose"), QString(), QStringLiteral("LB003"), QStringLiteral("2026-12-01"), QStringLiteral("5.1")},
                            {QStringLiteral("CM"), QStringLiteral("Glucose"), QStringLiteral("negative"), QStringLiteral("LB002"), QStringLiteral("2026-12-01"), QStringLiteral("trace")}}
            << QStringList{head + QStringLiteral("|12/01/26|"), QStringLiteral("BLOOD CHEMISTRY|||"), QStringLiteral(" Glucose||5.1|LB003"),
                           QStringLiteral("CLINICAL MICROSCOPY|||"), QStringLiteral(" Glucose|negative|trace|LB002")};
        // A first day that prints as 01/01/00 is a day like any other.
        QTest::newRow("first of January 2000")
            << QList<Value>{{QStringLiteral("HEM"), QStringLiteral("WBC"), QString(), QStringLiteral("LB001"), QStringLiteral("2000-01-01"), QStringLiteral("7.0")}}
            << QStringList{head + QStringLiteral("|01/01/00|"), QStringLiteral("HEMATOLOGY|||"), QStringLiteral(" WBC||7.0|LB001")};
        // No section and a pending result: empty texts; the id still in its column.
        QTest::newRow("no section, result pending")
            << QList<Value>{{QString(), QStringLiteral("Culture"), QString(), QStringLiteral("ZZ9"), QStringLiteral("2026-12-01"), QVariant()}}
            << QStringList{head + QStringLiteral("|"), QStringLiteral("||"), QStringLiteral(" Culture||ZZ9")};
    }
    void tabularLayout()
    {
        QFETCH(QList<Value>, values);
        QFETCH(QStringList, rows);
        QVERIFY(addValues(QStringLiteral("2612003"), values));
        controls::FlexGrid grid;
        results::clsLaboratoryTabularFormat format;
        // The rows are stored under 2612003; the blanks around the number must not keep them from
        // being found.
        format.setAdmissionNumber(QStringLiteral(" 2612003 "));
        format.Load_Results(grid, m_db.conn());
        QCOMPARE(shown(grid), rows);
        QCOMPARE(grid.FixedCols(), 2);
        QCOMPARE(grid.ColWidth(grid.Cols() - 1), 0);
        QCOMPARE(grid.ColWidth(0), 3500);
        // Row 0 is the heading and row 1 the section, so cell (2, 2) is the first examination in
        // the first column after the two fixed ones. Without values there is no examination row to
        // colour.
        if (!values.isEmpty())
            QCOMPARE(grid.CellBackColor(2, 2), QColor(255, 192, 192));
        // Read again, the table is the same: nothing of the earlier load is left.
        format.Load_Results(grid, m_db.conn());
        QCOMPARE(shown(grid), rows);
    }

    // The chart's table of a stay whose results all stand on the database's empty date (1 January
    // 1900, which would show as 01/01/00): the examination without a day or a result. A real
    // 1 January 2000 stays a day like any other (tabularLayout).
    void theChartsTableOfAnEmptyFirstDay()
    {
        QVERIFY(addValues(QStringLiteral("2612003"),
                          {{QStringLiteral("HEM"), QStringLiteral("WBC"), QStringLiteral("4.5 - 11"), QStringLiteral("LB001"),
                            QStringLiteral("1900-01-01"), QStringLiteral("7.0")}}));
        QVERIFY(m_chart.open(QStringLiteral("2612003"), QStringLiteral("100003")));
        m_chart.chooseResults(3);
        auto *view = m_chart.find<QPushButton>(QStringLiteral("cmdTabular"));
        QVERIFY(view->isEnabled());
        view->click();
        controls::FlexGrid *table = m_chart.grid(QStringLiteral("mshflexLabTabular"));
        QVERIFY(table->isVisible());
        // Examination, normal values, the day and the id. The day column is kept but has width 0,
        // so shown returns three cells of these four, and the stored result 7.0 appears nowhere.
        QCOMPARE(table->Cols(), 4);
        QVERIFY(table->TextMatrix(0, 2).isEmpty());
        QCOMPARE(table->ColWidth(2), 0);
        QCOMPARE(shown(*table), (QStringList{QStringLiteral("             EXAMINATION|NORMAL VALUES|"),
                                             QStringLiteral("HEMATOLOGY||"), QStringLiteral(" WBC|4.5 - 11|LB001")}));
    }

    // The chart's laboratory tab fills the table with its list; the examination and its normal values
    // stay in view as the days scroll.
    void theChartsTableKeepsItsFixedColumnsInView()
    {
        // Forty days in a row, 1 November to 10 December, give the table enough day columns to
        // need its horizontal scroll bar.
        QList<Value> many;
        for (int d = 0; d < 40; ++d)
            many.append({QStringLiteral("HEM"), QStringLiteral("WBC"), QString(), QStringLiteral("LB001"),
                         QDate(2026, 11, 1).addDays(d).toString(Qt::ISODate), QString::number(d)});
        QVERIFY(addValues(QStringLiteral("2612001"), many));
        QVERIFY(m_chart.open(QStringLiteral("2612001"), QStringLiteral("100001")));
        m_chart.chooseResults(3);
        controls::FlexGrid *table = m_chart.grid(QStringLiteral("mshflexLabTabular"));
        QVERIFY(m_chart.find<QPushButton>(QStringLiteral("cmdTabular"))->isEnabled());
        m_chart.find<QPushButton>(QStringLiteral("cmdTabular"))->click();
        QVERIFY(table->isVisible());
        QTableView *fixed = table->fixedColumnsView();
        QVERIFY(fixed && fixed->isVisible());
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        // Gives the checks below their meaning: in a table that fits its window the bar cannot
        // move, and the fixed columns would be in place without having been held there.
        QVERIFY(table->horizontalScrollBar()->value() > 0);
        QCoreApplication::processEvents();
        QCOMPARE(fixed->x(), table->frameWidth());
        // indexAt takes a point in the view's own viewport; a few pixels from its top left corner
        // must still be the examination column, not a scrolled day.
        const QModelIndex wbc = fixed->indexAt(QPoint(5, 2));
        QCOMPARE(wbc.column(), 0);
        QCOMPARE(fixed->width(), table->columnWidth(0) + table->columnWidth(1));
    }

    // Of these values only the mark Y counts as printed; another letter and NULL both mean not
    // printed.
    void printedByStation_data()
    {
        QTest::addColumn<QVariant>("printed");
        QTest::addColumn<bool>("expected");
        QTest::newRow("printed") << QVariant(QStringLiteral("Y")) << true;
        QTest::newRow("another mark") << QVariant(QStringLiteral("N")) << false;
        QTest::newRow("not marked") << QVariant() << false;
    }
    void printedByStation()
    {
        QFETCH(QVariant, printed);
        QFETCH(bool, expected);
        QVERIFY(m_db.insert(QStringLiteral("LABORATORY..TBLABLOGBOOK"),
                            {{QStringLiteral("RequestNum"), QStringLiteral("P1")}, {QStringLiteral("IdNum"), QStringLiteral("2612003")},
                             {QStringLiteral("LabExamID"), QStringLiteral("LB001")}, {QStringLiteral("PrintedByStation"), printed}}));
        QCOMPARE(results::labResultPrintedByStation(m_db.conn(), QStringLiteral("P1")), expected);
        QVERIFY(!results::labResultPrintedByStation(m_db.conn(), QStringLiteral("NO-SUCH")));
    }

    // An empty file means that no report belongs to the combination. The form letter is compared
    // exactly, so "a" and "A " find nothing, while form E also depends on the treadmill type: 2
    // finds a report, 5 and NULL do not.
    void heartReportByForm_data()
    {
        QTest::addColumn<QVariant>("form");
        QTest::addColumn<QVariant>("treadmill");
        QTest::addColumn<QString>("file");
        QTest::newRow("A") << QVariant(QStringLiteral("A")) << QVariant() << QStringLiteral("\\REPORTS\\ResultECHO.rpt");
        QTest::newRow("a") << QVariant(QStringLiteral("a")) << QVariant() << QString();
        QTest::newRow("A blank") << QVariant(QStringLiteral("A ")) << QVariant() << QString();
        QTest::newRow("E 2") << QVariant(QStringLiteral("E")) << QVariant(2) << QStringLiteral("\\REPORTS\\ResultTreadMill_ModBruce.rpt");
        QTest::newRow("E 5") << QVariant(QStringLiteral("E")) << QVariant(5) << QString();
        QTest::newRow("E none") << QVariant(QStringLiteral("E")) << QVariant() << QString();
        QTest::newRow("B") << QVariant(QStringLiteral("B")) << QVariant() << QString();
        QTest::newRow("null") << QVariant() << QVariant() << QString();
        QTest::newRow("L") << QVariant(QStringLiteral("L")) << QVariant(3) << QStringLiteral("\\REPORTS\\ResultStressEcho.rpt");
    }
    void heartReportByForm()
    {
        QFETCH(QVariant, form);
        QFETCH(QVariant, treadmill);
        QFETCH(QString, file);
        const std::optional<results::HeartReport> r = results::heartReportFor(form, treadmill);
        QCOMPARE(r ? QString::fromLatin1(r->file) : QString(), file);
    }

    // Each report against its reference, from a log-book row of its form; two calls, two viewers.
    void heartReports()
    {
        int n = 0;
        for (const results::HeartReport &r : results::heartReports()) {
            const QString request = QStringLiteral("H%1").arg(++n);
            // The row is built from the entry itself, so that its form and treadmill type lead
            // back to the same report. A treadmill type of 0 stands for none and is written as
            // NULL.
            QVERIFY(m_db.insert(QStringLiteral("CARDIO..tbHrtLogBook"),
                                {{QStringLiteral("RequestNum"), request}, {QStringLiteral("IdNum"), QStringLiteral("2612001")},
                                 {QStringLiteral("ItemCode"), QStringLiteral("HS001")},
                                 {QStringLiteral("TransDate"), QStringLiteral("2026-12-01 08:40:00")},
                                 {QStringLiteral("ResultDate"), QStringLiteral("2026-12-01 09:30:00")},
                                 {QStringLiteral("FormType"), QString::fromLatin1(r.formType)},
                                 {QStringLiteral("TreadmillType"), r.treadmillType ? QVariant(r.treadmillType) : QVariant()},
                                 {QStringLiteral("AttendingDoctorID"), QStringLiteral("D001")},
                                 {QStringLiteral("ReaderID"), QStringLiteral("D022")},
                                 {QStringLiteral("Findings"), QStringLiteral("Findings of ") + request},
                                 {QStringLiteral("Impression"), QStringLiteral("Normal study.")}}));
            const int before = viewerCount();
            // The HeartViewer is a temporary and gone at the end of this line; the report viewer
            // it opened must still be there to be counted.
            results::HeartViewer().ViewHeartResult(request);
            QCOMPARE(viewerCount(), before + 1);
            // Takes what follows the last backslash, then what precedes the first dot:
            // \REPORTS\ResultECHO.rpt becomes ResultECHO, and its reference is heart_ResultECHO.
            const QString name = QString::fromLatin1(r.file).section(u'\\', -1).section(u'.', 0, 0);
            QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(),
                                     QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("heart_") + name));
        }
        // The same request again: another viewer.
        const int before = viewerCount();
        results::HeartViewer().ViewHeartResult(QStringLiteral("H1"));
        QCOMPARE(viewerCount(), before + 1);
        // No log-book row: nothing.
        results::HeartViewer().ViewHeartResult(QStringLiteral("NONE"));
        QCOMPARE(viewerCount(), before + 1);
    }

    void aMissingHeartReportShowsTheErrorBox()
    {
        QVERIFY(QFile::rename(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/ResultECG.rpt"),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/ResultECG.rpt.away")));
        MessageScript script;
        script.expectErrorBox();
        const int before = viewerCount();
        // No row is inserted for 91101 here: the session database has to hold it with a form that
        // leads to ResultECG.rpt, or the expected box would not come.
        results::HeartViewer().ViewHeartResult(QStringLiteral("91101"));
        // Put back before the checks below: a failed QVERIFY leaves the function at once, and
        // later tests would then find the report file gone.
        QFile::rename(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/ResultECG.rpt.away"),
                      QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/ResultECG.rpt"));
        QVERIFY(script.done());
        QCOMPARE(viewerCount(), before);
    }

    // The exam selection as the chart opens it: a search, all exams, a typed code, View twice.
    void selectLabExam()
    {
        // The search is handed to the shared components before the dialog is made. Ownership moves
        // with it, and cleanup drops it before the connection it was given closes.
        auto search = std::make_unique<components::clsCodeSearch>();
        search->setConnection(m_db.conn());
        search->setSearchMode(false);
        core::sharedComponents().CodeSearch = std::move(search);
        results::frmSelectLabExam dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Laboratory Exam"));
        dialog.setHospNo(QStringLiteral("100001"));
        dialog.setPName(QStringLiteral("Dela Cruz, Juan Cruz"));
        dialog.setSex(QStringLiteral("M"));
        dialog.setAge(QStringLiteral("34"));
        dialog.setDoctor(QStringLiteral("Castillo, Roberto Aquino"));
        dialog.setBloodType(QStringLiteral("O+"));
        dialog.setStartDate(QStringLiteral("12/01/2026"));
        dialog.setEndDate(QStringLiteral("12/31/2026"));
        dialog.show();
        auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("txtCode"));
        auto *exam = dialog.findChild<QLineEdit *>(QStringLiteral("txtExam"));
        auto *all = dialog.findChild<QCheckBox *>(QStringLiteral("chkAllExams"));
        auto *find = dialog.findChild<QPushButton *>(QStringLiteral("cmdSearchExam"));
        auto *view = dialog.findChild<QPushButton *>(QStringLiteral("cmdView"));

        // A search that finds nothing keeps the typed text.
        code->setText(QStringLiteral("ZZZ"));
        find->click();
        QCOMPARE(code->text(), QStringLiteral("ZZZ"));
        QCOMPARE(exam->text(), QString());
        code->setText(QStringLiteral("LB001"));
        find->click();
        QCOMPARE(exam->text(), QStringLiteral("Complete blood count"));

        // Clicks View and returns the dump of the report that appears. The handler is registered
        // first because the viewer comes up during the click; it copies title and dump while the
        // viewer exists, then closes it. A wrong title or an unfinished script gives an empty
        // text, which fails the caller's comparison with its reference.
        const auto viewed = [&] {
            QString title;
            QString dump;
            MessageScript script;
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                title = viewer.windowTitle();
                dump = viewer.CRViewer1->document()->dump();
                viewer.reject();
            });
            view->click();
            return script.done() && title == QStringLiteral("LABORATORY Tabular Result") ? dump : QString();
        };
        const QString folder = QStringLiteral(SURGIVANT_TEST_SOURCE_DIR);
        QVERIFY(matchesReference(viewed(), folder, QStringLiteral("lab_tabular_one_exam")));
        QVERIFY(dialog.isVisible());

        // All exams: the code emptied, the name kept but disabled.
        all->click();
        QCOMPARE(code->text(), QString());
        QCOMPARE(exam->text(), QStringLiteral("Complete blood count"));
        QVERIFY(!exam->isEnabled() && !code->isEnabled() && !find->isEnabled());
        // The name of the blood count still stands in its box; the reference with all examinations
        // shows that it no longer narrows the report.
        QVERIFY(matchesReference(viewed(), folder, QStringLiteral("lab_tabular_all_exams")));
        all->click();
        QVERIFY(code->isEnabled() && exam->isEnabled() && find->isEnabled());
    }

    // The chart's own print: three values for the sub-reports, every examination.
    void threeValuesCoverEveryExamination()
    {
        // The first braces hold the patient's heading, the second the hospital number and the two
        // dates, with no examination code. The values are those that selectLabExam enters, so the
        // pages can be held against the same reference as its print of all exams.
        results::loadLabTabularReport({QStringLiteral("100001"), QStringLiteral("Dela Cruz, Juan Cruz"), QStringLiteral("M"),
                                       QStringLiteral("34"), QStringLiteral("Castillo, Roberto Aquino"), QStringLiteral("O+")},
                                      {QStringLiteral("100001"), QStringLiteral("12/01/2026"), QStringLiteral("12/31/2026")});
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("lab_tabular_all_exams")));
    }
};

// Supplies the program's main. The moc file included after it holds the meta-object code of the
// class; a Q_OBJECT class defined in a .cpp file does not link without it.
SURGIVANT_TEST_MAIN(tst_LabTabular)
#include "tst_LabTabular.moc"
