/*
 * Drives the results chart as a user would and checks which report viewers open, or which nurse
 * table is written, for a row of the heart grid. A test usually edits the demo rows in the
 * database first, then calls openHeartTab() to load them, clicks a row and presses the button from
 * view(). What comes up is gathered by opened() into Opened records and compared with the expected
 * list in one step. The database and the chart are members shared by the tests, so init() and
 * cleanup() have to set them up and close them around each data row.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ResultsFixture.h"
#include "ResultsChart.h"
#include "TestMain.h"
#include "modGlobals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString grid = QStringLiteral("mshflexHeart");

// A report a test expects open: its file's name (the reference its page dump matches), the viewer's
// caption, and whether it prints and exports.
struct Opened
{
    // A viewer whose page text does not match has "not " put before this name by opened(), so a
    // failed comparison says which report was wrong.
    QString file;
    QString caption;
    // True by default, so an expected record written with two values, as in the package rows,
    // stands for a viewer that prints and exports.
    bool printable = true;
    // Memberwise equality is what QCOMPARE needs for the lists: name, caption and print state must
    // all agree, in the same order.
    bool operator==(const Opened &o) const = default;
};

} // namespace

// Lets the list travel inside a QVariant, as the test data columns require. The macro has to stand
// at global scope, after the type is complete.
Q_DECLARE_METATYPE(QList<Opened>)

namespace QTest {
// Gives QTest the text of one record when two lists differ. The buffer must come from new[],
// because QTest releases it with delete[]; qstrdup() allocates it that way.
template<>
char *toString(const Opened &o)
{
    // The three texts are put in by one arg() call, so a percent sign within a caption is not
    // taken for a place marker. The copy is needed because the buffer behind qPrintable() ends
    // with the statement.
    return qstrdup(qPrintable(QStringLiteral("%1 \"%2\" %3").arg(o.file, o.caption, o.printable ? "printable" : "locked")));
}
} // namespace QTest

// The heart station's tab of the chart's results: the row clicked, View by the row's form or its
// package, ZOVA's own viewer, and the double-click that hands an ECG or pulmonary reading over.
class tst_HeartStation : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Declared after m_db and so destroyed before it, which keeps the database alive for as long
    // as the chart that was set up on it.
    ResultsChart m_chart;

    // Reads the text shown at the time of the call, so expected values follow the chart's heading
    // instead of being written out in the tests.
    QString header(const char *box) const { return m_chart.find<QLineEdit>(QString::fromLatin1(box))->text(); }
    // Numbers 6 to 11 are the ones a row click fills; 6 shows the request number from grid column
    // 1, 10 shows column 6 and 11 shows column 7.
    QString label(int i) const { return m_chart.find<QLabel>(QStringLiteral("lblHEart%1").arg(i))->text(); }
    QPushButton *view() const { return m_chart.find<QPushButton>(QStringLiteral("cmdExitResultE2")); }
    bool setting(const char *field) { return turnOn(m_db, field); }
    bool client(const QString &code) { return becomeClient(m_db, code); }
    bool openHeartTab()
    {
        // Returns false instead of asserting, because a QVERIFY in a helper would leave just the
        // helper; callers wrap the whole call in QVERIFY.
        if (!m_chart.open(QStringLiteral("2612001"), QStringLiteral("100001")))
            return false;
        m_chart.chooseResults(4);
        // Seven rows are the heading, row 0, and six results. The package test replaces the
        // members of its package and still gets seven, so members are not rows of their own.
        return m_chart.grid(grid)->Rows() == 7;
    }
    // Each open viewer, compared with the reference of the file it is expected to show.
    QList<Opened> opened(const QList<Opened> &expected, const QString &prefix = QStringLiteral("station_"))
    {
        QList<Opened> out;
        const QList<reports::frmReportViewer *> viewers = openViewers(m_chart.area());
        for (int i = 0; i < viewers.size(); ++i) {
            // Viewer i is paired with expected[i], so the order of opening counts. A viewer beyond
            // the expected list gets "?" and still makes the result too long to be equal.
            const QString file = i < expected.size() ? expected[i].file : QStringLiteral("?");
            // The reference is named by prefix and file, for example "station_Carotid2", or
            // "station_package_ResultECG" when the package test passes its own prefix.
            const bool same = matchesReference(viewerText(viewers[i]), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), prefix + file);
            out.append({same ? file : QStringLiteral("not ") + file, viewers[i]->windowTitle(), printsAndExports(viewers[i])});
        }
        return out;
    }

private Q_SLOTS:
    // QTest runs this before each data row. The client set here is a default; a test that needs
    // another one calls client() again before it opens the tab.
    void init()
    {
        qRegisterMetaType<QList<Opened>>();
        QVERIFY(m_chart.setUp(m_db));
        QVERIFY(client(QStringLiteral("WYR")));
        // The server clock is held at one moment, so a value taken from it cannot change between
        // runs and upset the comparison with the stored references.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(10, 30)));
    }
    // Runs after a failed check too, so a test that stops halfway does not leave its chart open
    // for the next one.
    void cleanup() { closeChart(m_chart, m_db); }

    void aRowClickShowsTheRowAndRefreshClearsIt()
    {
        QVERIFY(openHeartTab());
        // No row has been clicked yet, so there is nothing to view and the button must start off.
        QVERIFY(!view()->isEnabled());
        m_chart.clickRow(grid, 2);
        const controls::FlexGrid *list = m_chart.grid(grid);
        // Entry i is the grid column shown by label 6 + i. With i = 3, label 9 takes column 2;
        // column 5, the form, is not among them.
        const int columns[6] = {1, 3, 4, 2, 6, 7};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(label(6 + i), list->TextMatrix(2, columns[i]));
        // The loop proves just that labels and grid agree, which two empty texts would do as well;
        // the literal ties row 2 to a known request.
        QCOMPARE(label(6), QStringLiteral("91102"));
        QVERIFY(view()->isEnabled());
        m_chart.find<QPushButton>(QStringLiteral("cmdExitResultE1"))->click();
        for (int i = 6; i <= 11; ++i)
            QCOMPARE(label(i), QString());
        QVERIFY(!view()->isEnabled());
    }

    // The chart's own table of forms: the files in order, their captions, what they print, and print
    // and export by the setting (never for "L").
    void viewOpensTheReportsOfTheRowsForm_data()
    {
        // Held as a QVariant so that it goes unchanged into the bound parameters of the UPDATE,
        // letter case and blanks included.
        QTest::addColumn<QVariant>("form");
        QTest::addColumn<QString>("clientCode");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("printOff");
        QTest::addColumn<QList<Opened>>("expected");
        const auto one = [](const char *file, const char *caption, bool printable = true) {
            return QList<Opened>{{QString::fromLatin1(file), QString::fromLatin1(caption), printable}};
        };
        // The one flag goes to both files, so a form with two reports expects them to be both
        // printable or both locked.
        const auto two = [](const char *f1, const char *c1, const char *f2, const char *c2, bool printable = true) {
            return QList<Opened>{{QString::fromLatin1(f1), QString::fromLatin1(c1), printable},
                                 {QString::fromLatin1(f2), QString::fromLatin1(c2), printable}};
        };
        const QString wyr = QStringLiteral("WYR");
        const QString traw = QStringLiteral("TRAW");
        const QString reader = QStringLiteral("D022");
        QTest::newRow("A") << QVariant("A") << wyr << reader << false
                           << one("Exam_2DEcho_Adult", "Echocardiographic Report");
        QTest::newRow("B, print off") << QVariant("B") << wyr << reader << true
                                      << one("AbdominalAorta2", "Abdominal Aorta Examination", false);
        // Both files carry the same caption, so here it is the file name, checked through the page
        // text, that tells the first viewer from the second.
        QTest::newRow("C") << QVariant("C") << wyr << reader << false
                           << two("Carotid", "Carotid Examination", "Carotid2", "Carotid Examination");
        QTest::newRow("D, print off") << QVariant("D") << wyr << reader << true
                                      << two("ArterialLower", "Arterial Lower Evaluation", "ArterialLower2",
                                             "Arterial Duplex Scan", false);
        QTest::newRow("E") << QVariant("E") << wyr << reader << false
                           << two("ArterialUpper", "Arterial Evaluation", "ArterialUpper2", "Arterial Duplex Scan");
        QTest::newRow("F") << QVariant("F") << wyr << reader << false
                           << two("Carotid", "Carotid Examination", "Carotid2", "Carotid Examination");
        // Three rows pin down the choice for "G": client TRAW with reader D11 gets RenalArtery,
        // TRAW with another reader gets RenalArtery1, and another client gets RenalArtery whoever
        // reads.
        QTest::newRow("G, TRAW, reader D11") << QVariant("G") << traw << "D11" << false
                                             << one("RenalArtery", "Renal Artery Duplex Scan");
        QTest::newRow("G, TRAW, another reader") << QVariant("G") << traw << reader << false
                                                 << one("RenalArtery1", "Renal Artery Duplex Scan");
        QTest::newRow("G, another client") << QVariant("G") << wyr << reader << false
                                           << one("RenalArtery", "Renal Artery Duplex Scan");
        QTest::newRow("H") << QVariant("H") << wyr << reader << false
                           << one("Transcranial", "Transcranial Ultrasonography");
        QTest::newRow("I, TRAW") << QVariant("I") << traw << reader << false << one("ResultECG", "ECG Examination");
        QTest::newRow("J, print off") << QVariant("J") << wyr << reader << true
                                      << one("Exam_Hemodynamic", "Hemodynamic Cardiovascular Laboratory", false);
        QTest::newRow("K") << QVariant("K") << wyr << reader << false << one("VenousUpper", "Venous Upper Examination");
        // The flag is left at its default, true, although the setting is on: this form stays
        // printable.
        QTest::newRow("L, print off") << QVariant("L") << wyr << reader << true << one("VenousLower", "VenousLower");
        QTest::newRow("M") << QVariant("M") << wyr << reader << false
                           << one("Transcranial", "Transcranial Ultrasonography");
        // The last three rows open nothing: an unlisted letter, a lower-case one, and "A" with a
        // blank after it. The form has to match exactly here, whereas a package member is trimmed
        // first.
        QTest::newRow("N") << QVariant("N") << wyr << reader << false << QList<Opened>();
        QTest::newRow("a") << QVariant("a") << wyr << reader << false << QList<Opened>();
        QTest::newRow("A blank") << QVariant("A ") << wyr << reader << false << QList<Opened>();
    }
    void viewOpensTheReportsOfTheRowsForm()
    {
        QFETCH(QVariant, form);
        QFETCH(QString, clientCode);
        QFETCH(QString, reader);
        QFETCH(bool, printOff);
        QFETCH(QList<Opened>, expected);
        // Client, setting and row are all in place before openHeartTab(), so the chart is opened
        // with them.
        QVERIFY(client(clientCode));
        if (printOff)
            QVERIFY(setting("ORDisablePrintAllResults"));
        // The reader D11 as a cardiologist of the hospital, so that every renal report prints alike.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) "
                                         "VALUES ('D11', 'Bautista', 'Leonardo')")));
        // Request 91101 is the one in grid row 1, the row clicked below.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE CARDIO..tbHrtLogBook SET FormType = ?, ReaderID = ? WHERE RequestNum = '91101'"),
                          {form, reader}));
        QVERIFY(openHeartTab());
        // The patient list has moved on: the reports take the chart's patient.
        core::session().CurrentPatient.ChartAddress = QStringLiteral("elsewhere");
        m_chart.clickRow(grid, 1);
        // Created before the click, with nothing expected, since a message box would come up while
        // click() is still running.
        MessageScript script;
        view()->click();
        QVERIFY(script.done());
        QCOMPARE(opened(expected), expected);
        // View goes off after every form in the table, also after those that opened no viewer.
        QVERIFY(!view()->isEnabled());
    }

    // A package's examinations open one after another, each by its own request number, print and
    // export always allowed; "A" takes the package's list of values and "G" always the one renal report.
    void aPackageOpensItsExaminationsInTurn_data()
    {
        QTest::addColumn<QStringList>("members"); // replacing the demo's when given
        QTest::addColumn<QList<Opened>>("expected");
        // An empty member list leaves the demo's own examinations in place.
        QTest::newRow("demo package") << QStringList()
                                      << QList<Opened>{{QStringLiteral("AbdominalAorta2"), QStringLiteral("Abdominal Aorta Examination")},
                                                       {QStringLiteral("ResultECG"), QStringLiteral("ECG Examination")}};
        QTest::newRow("echo and renal")
            << QStringList{QStringLiteral(" A "), QStringLiteral("G"), QStringLiteral("g")}
            << QList<Opened>{{QStringLiteral("Exam_2DEcho_Adult"), QStringLiteral("Echocardiographic Report")},
                             {QStringLiteral("RenalArtery"), QStringLiteral("Renal Artery Duplex Scan")}};
    }
    void aPackageOpensItsExaminationsInTurn()
    {
        QFETCH(QStringList, members);
        QFETCH(QList<Opened>, expected);
        QVERIFY(client(QStringLiteral("TRAW")));
        // The setting that locks single results is turned on, yet the expected records stay
        // printable, which shows that a package does not follow it.
        QVERIFY(setting("ORDisablePrintAllResults"));
        if (!members.isEmpty()) {
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM CARDIO..tbHrtLogBook WHERE PackageRequestNum = '91104'")));
            // Three members become requests P1, P2 and P3 with the forms " A ", "G" and "g". The
            // first two open in that order; the lower-case "g" opens nothing, so two viewers are
            // expected.
            for (int i = 0; i < members.size(); ++i)
                QVERIFY(m_db.exec(QStringLiteral("INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, "
                                                 "ResultDate, FormType, AttendingDoctorID, ReaderID, Findings, "
                                                 "PackageRequestNum) VALUES (?, '2612001', 'HS002', '2026-12-04 08:00:00', "
                                                 "'2026-12-04 10:00:00', ?, 'D001', 'D022', 'Member finding', '91104')"),
                                  {QStringLiteral("P%1").arg(i + 1), members[i]}));
        }
        QVERIFY(openHeartTab());
        // Makes sure that row 4 is the package before it is clicked. Its form column is empty, so
        // View has to find the reports through the package number.
        QCOMPARE(m_chart.grid(grid)->TextMatrix(4, 1), QStringLiteral("91104"));
        QCOMPARE(m_chart.grid(grid)->TextMatrix(4, 5), QString());
        m_chart.clickRow(grid, 4);
        view()->click();
        QCOMPARE(opened(expected, QStringLiteral("station_package_")), expected);
        QVERIFY(!view()->isEnabled());
    }

    void zovaHandsEveryRowToTheHeartViewer()
    {
        QVERIFY(client(QStringLiteral("ZOVA")));
        QVERIFY(openHeartTab());
        // Its own table: "D" the ECG, "A" the echo, "E" 2 a treadmill test, the package row (no form)
        // nothing, "I" the arterial and "K" the carotid scan.
        const QStringList captions = {QStringLiteral("ELECTROCARDIOGRAM"), QStringLiteral("ECHOCARDIOGRAM"),
                                      QStringLiteral("Treadmill Exercise Test Provisional Report Form"), QString(),
                                      QStringLiteral("Lower Extremity Arterial Duplex Scan Report"),
                                      QStringLiteral("Carotid Artery Duplex Scan Report")};
        // Row r goes with captions[r - 1]. Row 4, the package, has an empty caption and so must
        // open no viewer.
        for (int row = 1; row <= 6; ++row) {
            // Without this the viewer of the row before would still be counted, and row 2 would
            // find two viewers instead of one.
            closeViewers(m_chart.area());
            m_chart.clickRow(grid, row);
            view()->click();
            const QList<reports::frmReportViewer *> viewers = openViewers(m_chart.area());
            QCOMPARE(viewers.size(), captions[row - 1].isEmpty() ? 0 : 1);
            if (!viewers.isEmpty())
                QCOMPARE(viewers[0]->windowTitle(), captions[row - 1]);
            QVERIFY(!view()->isEnabled());
        }
    }

    // The second file missing: the error box over the first viewer, View still on.
    void aMissingSecondReportKeepsTheFirstOpen()
    {
        // Form "C" opens two files, so the second can be missing after the first has already come
        // up.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE CARDIO..tbHrtLogBook SET FormType = 'C' WHERE RequestNum = '91101'")));
        QVERIFY(openHeartTab());
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/Carotid2.rpt");
        // Renamed rather than deleted so that it can be put back; forms "C" and "F" both need it
        // in other data rows.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        m_chart.clickRow(grid, 1);
        MessageScript script;
        // The expected box must be announced before the click, because the box opens inside it.
        script.expectErrorBox();
        view()->click();
        // Put back before the first check that follows, since a failing QVERIFY returns at once
        // and would leave the file missing for later tests.
        QFile::rename(file + QStringLiteral(".away"), file);
        QVERIFY(script.done());
        const QList<reports::frmReportViewer *> viewers = openViewers(m_chart.area());
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers[0]->windowTitle(), QStringLiteral("Carotid Examination"));
        QVERIFY(view()->isEnabled());
    }

    // The double-click hands an ECG or a pulmonary reading over, each field of the reading with one
    // blank after it; another kind, or no reading, sends nothing. The procedures are found where they
    // live even after the connection's current database has moved.
    void theDoubleClickHandsTheReadingOver_data()
    {
        // A grid row counted with the heading as row 0, so the first result is row 1.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("withReading");
        QTest::addColumn<QString>("sent"); // the table written, or empty
        QTest::newRow("ECG") << 5 << true << "CARDIO..tbNurseECGReport";
        QTest::newRow("pulmonary") << 6 << true << "CARDIO..tbNursePulmoReport";
        QTest::newRow("ECG without reading") << 5 << false << "";
        QTest::newRow("another kind") << 1 << true << "";
    }
    void theDoubleClickHandsTheReadingOver()
    {
        QFETCH(int, row);
        QFETCH(bool, withReading);
        QFETCH(QString, sent);
        if (!withReading)
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM CARDIO..tbECGReading")));
        QVERIFY(openHeartTab());
        // Called for its side effect alone: it leaves the connection in the LABORATORY database.
        // The next line checks that, since otherwise the test would not show that the procedures
        // are found from elsewhere.
        core::GetProcParamCount(QStringLiteral("LABORATORY"), QStringLiteral("Lab_SaveRequestForm"));
        QCOMPARE(m_db.conn().currentDatabase().toUpper(), QStringLiteral("LABORATORY"));

        controls::FlexGrid *g = m_chart.grid(grid);
        MessageScript script;
        // A double-click's first press and release click the row.
        m_chart.clickRow(grid, row);
        // The model has no heading row, so grid row 5 is model row 4. The event goes to the
        // viewport, where item views take mouse input and whose coordinates visualRect() uses.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, 1)).center());
        QVERIFY(script.done());
        QCOMPARE(label(6), g->TextMatrix(row, 1));

        const QString ecg = QStringLiteral("CARDIO..tbNurseECGReport");
        const QString pulmo = QStringLiteral("CARDIO..tbNursePulmoReport");
        // The table named in "sent" must hold one row and the other none. An empty name matches
        // neither, so both must then be empty; a write to the wrong table or a second write fails
        // too.
        for (const QString &table : {ecg, pulmo})
            QCOMPARE(m_db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), table == sent ? 1 : 0);
        // Reads the first row by position, from index 1 up to the given count, so the expected
        // lists depend on the table's column order. No row gives an empty list.
        const auto stored = [this](const QString &table, int columns) {
            db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT * FROM %1").arg(table));
            QStringList values;
            if (rs.next())
                for (int c = 1; c <= columns; ++c)
                    values.append(rs.value(c).toString());
            return values;
        };
        const QString resultDate = g->TextMatrix(row, 4);
        // Texts from the chart's heading and labels are stored as they stand, without the added
        // blank. The entry with a lone blank is a field expected to hold nothing else.
        if (sent == ecg)
            QCOMPARE(stored(ecg, 21),
                     (QStringList{"Sinus tachycardia ", "104 ", "104 ", "Normal ", "0.16 ", "0.08 ", "Isoelectric ",
                                  "Upright ", "0.34 ", "Sinus tachycardia, otherwise normal ECG ", header("txtPatient"),
                                  "2612001", header("txtAge"), resultDate, "07:05 AM ", header("txtRoom"), label(10),
                                  label(11), " ", "130/80 ", "58 "}));
        // The order differs from the ECG table: the patient comes first and the admission last,
        // and the third value is empty without even a blank.
        if (sent == pulmo)
            QCOMPARE(stored(pulmo, 12),
                     (QStringList{header("txtPatient"), header("txtAge"), "", header("txtRoom"), header("txtSex"),
                                  label(10), "09:10 AM ", "150 ", resultDate,
                                  "Normal spirometry; no obstruction, no restriction. ", label(11), "2612001"}));
        // If these were empty on the screen, the comparisons above could match empty against empty
        // and prove nothing.
        QVERIFY(!label(10).isEmpty() && !header("txtPatient").isEmpty());
    }
};

// The .moc file is included after the class because a Q_OBJECT class declared in a .cpp file needs
// its generated code in the same file.
SURGIVANT_TEST_MAIN(tst_HeartStation)
#include "tst_HeartStation.moc"
