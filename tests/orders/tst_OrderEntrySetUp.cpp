/*
 * Runs the order tab's set-up against a seeded database and checks what it leaves: the filled
 * lists, the report rows, the basket's layout and the session's shared values. init has already
 * opened the chart, so one set-up has run before a test begins; a test that needs another changes
 * something, calls Form_Initialize and compares. The failure tests make a single read, a run of
 * reads or a whole catalogue fail and set the boxes shown against the targets left empty. Targets
 * go by name, and list() finds each list either on the tab or in a picker.
 */
#include "Connection.h"
#include "ExamCatalogues.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "StationReportsList.h"
#include "TestMain.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

using orders::CatalogueList;

namespace {

// The twelve things the set-up reads: the station reports, then the eleven catalogues' lists.
const QStringList targets = {"mshflexReports",  "lstListLaboratory", "lstListXray", "lstListUltra",
                             "lstListOthers",   "lstListPT",         "lstListCT",   "lstListRTS",
                             "lstListAudio",    "lstListHS",         "lstListNuclear", "lstListNeuro"};

// Answers every box with OK and keeps it, for a test that counts the boxes an action shows.
class BoxRecorder : public ui::Seam
{
public:
    // Installing here and putting the previous seam back in the destructor limits the recorder to
    // its scope. Nested seams must therefore end in reverse order.
    BoxRecorder() : m_previous(ui::installedSeam()) { ui::installSeam(this); }
    ~BoxRecorder() override { ui::installSeam(m_previous); }
    // A copy would put the old seam back when it ended, while the first recorder was still in use.
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &request) override
    {
        m_shown.append(request);
        return QMessageBox::Ok;
    }
    int modal(QDialog &dialog) override
    {
        // A dialog fails the test and is refused at once, so the run does not wait for a user.
        QTest::qFail(qPrintable(QStringLiteral("Unexpected dialog ") + dialog.objectName()), __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    // The reference lasts as long as the recorder, so the boxes must be read inside its scope.
    const QList<ui::MessageRequest> &shown() const { return m_shown; }

private:
    ui::Seam *m_previous;
    QList<ui::MessageRequest> m_shown;
};

} // namespace

// The order tab's set-up, as the chart runs it when it opens and as a save runs it again.
class tst_OrderEntrySetUp : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

    // Looks on the tab first, then among the pickers by the list name in their designs, so a test
    // need not know where a list lives. Null when neither has it; emptyTargets uses the result
    // unchecked and so needs names that exist.
    CatalogueList *list(const QString &name) const
    {
        if (CatalogueList *own = m_tab.list(name))
            return own;
        for (const orders::ExamPickerDesign &design : orders::examPickerDesigns())
            if (design.listName == name)
                if (orders::ExamPicker *picker = m_tab.page()->picker(design.formName))
                    return picker->list();
        return nullptr;
    }
    controls::FlexGrid *reports() const { return m_tab.grid("mshflexReports"); }
    // The targets left without a row.
    QStringList emptyTargets() const
    {
        QStringList empty;
        // Row 0 of the report grid holds the headings, so fewer than 2 rows means no report. The
        // result keeps the order of targets, on which a later comparison relies.
        for (const QString &name : targets)
            if (name == u"mshflexReports" ? reports()->Rows() < 2 : list(name)->count() == 0)
                empty.append(name);
        return empty;
    }
    // Inserts code, name and status, then sets each pair in more by an UPDATE that finds the row
    // by its code: X1 is inserted first and then gets Common = Y. Table and column names go into
    // the statement's text because just values can be bound. Returns false at the first statement
    // that fails.
    bool addExam(const QString &table, const QString &idColumn, const QString &nameColumn, const char *code,
                 const char *name, const QVariant &status, Values more = {})
    {
        if (!m_tab.addRow(table, {{idColumn, code}, {nameColumn, name}, {"Status", status}}))
            return false;
        for (const auto &[column, value] : more)
            if (!m_tab.db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, idColumn),
                               {value, QString::fromLatin1(code)}))
                return false;
        return true;
    }
    // A shown basket column's share of the grid's own width, in twips.
    int basketShare() const { return qRound(m_tab.page()->basket().grid().Width() / 13.0); }
    // The widths of the shown basket columns but the description and the amount: their share and a part of their own.
    bool expectBasketShare(int share) const
    {
        // Description and amount are left out because the first has a fixed width and the second
        // is 0 when amounts are hidden. At 96 dots per inch a pixel is 1440 / 96 = 15 twips, which
        // is the slack allowed.
        const controls::FlexGrid &grid = m_tab.page()->basket().grid();
        for (const auto &[col, own] : {std::pair{1, 500}, {2, 500}, {4, 500}, {6, 500}, {7, 500}, {8, 3000}})
            if (qAbs(grid.ColWidth(col) - (share + own)) > 15) {
                qWarning("column %d is %d twips, not %d", col, grid.ColWidth(col), share + own);
                return false;
            }
        return true;
    }
    bool addReport(const QString &type, const QString &name)
    {
        return m_tab.addRow(QStringLiteral("STATION..tbNurse_ReportList"),
                            {{"ReportType", type}, {"ReportName", name}, {"RecordStatus", 1}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        const QString lab = QStringLiteral("BUILD_FILE..tbCoLabExam");
        const auto labExam = [&](const char *code, const char *name, const QVariant &section, const QVariant &status,
                                 const QVariant &common) {
            return m_tab.addRow(lab, {{"LabExamID", code}, {"LabExam", name}, {"LabSectionID", section},
                                      {"Status", status}, {"Common", common}});
        };
        // Of these seven, L1 and L7 are to be listed. L2 to L6 each miss by one detail: a small a
        // as status, a small y as common flag, no status, no common flag, and a status with a
        // trailing blank. The match is therefore exact, case and length included.
        QVERIFY(labExam("L1", "complete BLOOD count", "HEM", "A", "Y"));
        QVERIFY(labExam("L2", "Urinalysis", "CM", "a", "Y"));
        QVERIFY(labExam("L3", "Creatinine", "CHM", "A", "y"));
        QVERIFY(labExam("L4", "Potassium", QVariant(), QVariant(), "Y"));
        QVERIFY(labExam("L5", "Sodium", "CHM", "A", QVariant()));
        QVERIFY(labExam("L6", "Glucose", "CHM", "A ", "Y"));
        // A missing section must not keep an exam off the list; its item shows blanks in that
        // place.
        QVERIFY(labExam("L7", "albumin", QVariant(), "A", "Y"));
        const QString xray = QStringLiteral("BUILD_FILE..tbCoXrayExam");
        QVERIFY(addExam(xray, "XrayExamID", "XrayExam", "X1", "Chest PA", "A", {{"Common", "Y"}}));
        QVERIFY(addExam(xray, "XrayExamID", "XrayExam", "X2", "Skull", "A", {{"Common", "N"}}));
        QVERIFY(addExam(xray, "XrayExamID", "XrayExam", "X3", "Knee", "I", {{"Common", "Y"}}));
        // By plain character codes Chest PA would come before ankle; the expected order X4, X1
        // shows that case is ignored.
        QVERIFY(addExam(xray, "XrayExamID", "XrayExam", "X4", "ankle", "A", {{"Common", "Y"}}));
        const QString ultra = QStringLiteral("BUILD_FILE..tbCoUltraExam");
        QVERIFY(addExam(ultra, "UltraExamID", "UltraExam", "U1", "pelvic", "A", {{"Common", "Y"}}));
        // Without a common flag an active exam stays off the tab's own list, while a picker takes
        // such an exam.
        QVERIFY(addExam(ultra, "UltraExamID", "UltraExam", "U2", "Abdomen", "A"));
        const QString departments = QStringLiteral("BUILD_FILE..tbCoOtherDepartment");
        QVERIFY(m_tab.addRow(departments, {{"RevenueID", "NE"}, {"ItemName", "Neurology"}}));
        // The leading blank must be trimmed: the item is expected to begin with CT Scan.
        QVERIFY(m_tab.addRow(departments, {{"RevenueID", "CT"}, {"ItemName", " CT Scan"}}));
        QVERIFY(m_tab.addRow(departments, {{"RevenueID", "ZZ"}, {"ItemName", "zebra unit"}}));
        // The pickers list every active exam, common or not, restricted or not.
        QVERIFY(addExam("BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam", "C1", "Head", "A", {{"Unrestricted", 0}}));
        QVERIFY(addExam("BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam", "C2", "Chest", "I"));
        QVERIFY(addExam("BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam", "C3", "Abdomen", QVariant()));
        QVERIFY(addExam("BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam", "P1", "Gait training", "A"));
        QVERIFY(addExam("BUILD_FILE..tbCoRtsExam", "RTSExamID", "RTSExam", "R1", "Spirometry", "A"));
        QVERIFY(addExam("BUILD_FILE..tbCoAudioExam", "AudioExamID", "AudioExam", "A1", "Tympanometry", "A"));
        QVERIFY(addExam("BUILD_FILE..tbCoAudioExam", "AudioExamID", "AudioExam", "A2", "Speech audiometry", "a"));
        QVERIFY(addExam("BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam", "H1", "ECG", "A"));
        QVERIFY(addExam("BUILD_FILE..tbCoNucExam", "NucExamID", "NuclearExam", "N1", "Bone scan", "A"));
        QVERIFY(addExam("BUILD_FILE..tbCoNeuroExam", "NeuroExamID", "NeuroExam", "E2", "EMG", QVariant()));
        QVERIFY(addExam("BUILD_FILE..tbCoNeuroExam", "NeuroExamID", "NeuroExam", "E1", "EEG", "A"));
        // One report of each type from 1 to 7, since the picture test looks at rows 1 to 7.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(addReport(QString::number(i), QStringLiteral("Report %1").arg(i)));
        QVERIFY(m_tab.openChart());
    }
    void cleanup() { m_tab.close(); }

    void eachListShowsItsListedRows()
    {
        const QHash<QString, QStringList> expected = {
            {"lstListLaboratory", {"L7", "L1"}}, {"lstListXray", {"X4", "X1"}}, {"lstListUltra", {"U1"}},
            {"lstListPT", {"P1"}},              {"lstListCT", {"C1"}},         {"lstListRTS", {"R1"}},
            {"lstListAudio", {"A1"}},           {"lstListHS", {"H1"}},         {"lstListNuclear", {"N1"}},
            {"lstListNeuro", {"E1"}},
        };
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            QVERIFY2(list(it.key()), qPrintable(it.key()));
            QCOMPARE(codesOf(*list(it.key())), it.value());
        }
        // The name is filled up to 50 places, then come the department, five places for the
        // section, and the code. Albumin has 7 letters and 43 blanks, then LB, five blanks for the
        // missing section and L7. HEM takes three of those five places and leaves two blanks.
        QCOMPARE(list("lstListLaboratory")->item(0)->text(), QStringLiteral("Albumin") + QString(43, u' ') + QStringLiteral("LB     L7"));
        // The table has complete BLOOD count; the item shows it with a capital first letter and
        // the rest small. Its 20 characters need 30 blanks to reach 50.
        QCOMPARE(list("lstListLaboratory")->item(1)->text(),
                 QStringLiteral("Complete blood count") + QString(30, u' ') + QStringLiteral("LBHEM  L1"));
        // A picker's item has no section: the department code itself is filled up to five places
        // before the exam code.
        QCOMPARE(list("lstListCT")->item(0)->text(), QStringLiteral("Head") + QString(46, u' ') + QStringLiteral("CT   C1"));
        // Every department of the other-departments catalogue, by name without regard to case.
        QCOMPARE(list("lstListOthers")->itemTexts(),
                 (QStringList{"CT Scan" + QString(100, u' ') + "CT", "Neurology" + QString(100, u' ') + "NE",
                              "zebra unit" + QString(100, u' ') + "ZZ"}));
        // Seven of the eleven catalogue lists belong to pickers, one picker each.
        QCOMPARE(TestPicker::made, 7);
        // The pickers are made and filled, not shown.
        for (const orders::ExamPickerDesign &design : orders::examPickerDesigns())
            QVERIFY(!m_tab.page()->picker(design.formName)->isVisible());
    }

    // A save sets the tab up again: the same lists, nothing ticked, an empty basket, the shared values
    // back at their start, and the chart's station reports read again.
    void aSecondSetUpLeavesTheSameState()
    {
        QHash<QString, QStringList> before;
        // mid(1) leaves out the station reports at index 0, which are a grid and not a list.
        for (const QString &name : targets.mid(1))
            before.insert(name, list(name)->itemTexts());
        orders::OrderBasket &basket = m_tab.page()->basket();
        // Item 1 is L1 and the CT item is C1, so the set-up has to undo a pick from the tab as
        // well as one from a picker.
        basket.AppendOrderLine(pickedLine(*list("lstListLaboratory"), 1));
        basket.AppendOrderLine(pickedLine(*list("lstListCT"), 0));
        // Fills the profile grid's first row by hand, so that a grid the set-up cleared can be
        // told from one that was never filled.
        basket.profiles().setTextMatrix(1, 1, QStringLiteral("L9"));
        basket.profiles().setTextMatrix(1, 3, QStringLiteral("L1"));
        core::Session &s = core::session();
        // These values are moved off their start; otherwise the checks on them below would pass
        // without the set-up doing anything.
        s.ExamSpecimen = QStringLiteral("BLD");
        s.CurrentPatient.TransplantID = QStringLiteral("1");
        s.CurrentPatient.DialysisID = QStringLiteral("2");
        s.PendingExamMsgHead.clear();
        s.ListExpanded = true;
        QVERIFY(addReport(QStringLiteral("8"), QStringLiteral("Report 8")));

        m_tab.page()->Form_Initialize();

        for (const QString &name : targets.mid(1)) {
            QCOMPARE(list(name)->itemTexts(), before.value(name));
            QCOMPARE(list(name)->tickedRows(), QList<int>{});
        }
        QVERIFY(basket.isEmpty());
        QCOMPARE(basket.grid().Rows(), 2);
        QCOMPARE(basket.profiles().Rows(), 2);
        QCOMPARE(basket.profiles().TextMatrix(1, 1), QString());
        QVERIFY(!m_tab.page()->hasUnsentOrders());
        QCOMPARE(s.ExamSpecimen, QStringLiteral("0"));
        QCOMPARE(s.CurrentPatient.TransplantID, QStringLiteral("0"));
        QCOMPARE(s.CurrentPatient.DialysisID, QStringLiteral("0"));
        QCOMPARE(s.PendingExamMsgHead, QStringLiteral("The same exam had been requested at "));
        QCOMPARE(s.PendingExamMsgTail, QStringLiteral(" and it is pending."));
        QVERIFY(!s.ListExpanded);
        // The headings, the seven reports from init and the one added since.
        QCOMPARE(reports()->Rows(), 9);
        // Still 7: the second set-up fills the pickers it has and makes no new ones.
        QCOMPARE(TestPicker::made, 7);

        // Opening the chart for another patient sets it up the same way.
        QVERIFY(m_tab.openChart(QStringLiteral("A2"), QStringLiteral("H2")));
        for (const QString &name : targets.mid(1))
            QCOMPARE(list(name)->itemTexts(), before.value(name));
    }

    // A read that fails leaves its own target empty and one error box tells it. The catalogues come in
    // one read; when that read fails they are read one by one, so nothing is lost by it.
    void aFailedReadLeavesOnlyItsTargetEmpty()
    {
        db::Connection &c = m_tab.db.conn();
        // A clean run first, to learn how many statements the set-up sends; the loop then makes
        // each of them fail in turn.
        const int first = c.statementCount();
        m_tab.page()->Form_Initialize();
        const int statements = c.statementCount() - first;
        QVERIFY(statements >= 2);

        QSet<QString> emptied;
        for (int k = 1; k <= statements; ++k) {
            BoxRecorder script;
            // Counted from the next statement on, so k = 1 hits the read of the station reports.
            // Just that one statement fails, so when it is the joint catalogue read, the separate
            // reads after it succeed. The fault is cleared before the targets are looked at.
            c.failStatement(k);
            m_tab.page()->Form_Initialize();
            c.clearFault();
            const QStringList empty = emptyTargets();
            const QList<ui::MessageRequest> &boxes = script.shown();
            QVERIFY2(boxes.size() <= 1, qPrintable(QStringLiteral("statement %1: %2 boxes").arg(k).arg(boxes.size())));
            // There must be as many empty targets as boxes: a failure made good by the separate
            // reads leaves neither.
            QCOMPARE(empty.size(), int(boxes.size()));
            for (const ui::MessageRequest &box : boxes)
                QVERIFY(box.text.endsWith(QStringLiteral("Please notify your IT department.")));
            for (const QString &name : empty)
                emptied.insert(name);
        }
        // Over all turns the reports alone are lost, as a failed read of theirs is not made up for
        // within the same set-up.
        QCOMPARE(emptied, QSet<QString>{QStringLiteral("mshflexReports")});
        // A run without a fault must fill everything again, so a failure leaves no lasting trace.
        m_tab.page()->Form_Initialize();
        QCOMPARE(emptyTargets(), QStringList{});
    }

    // A catalogue that cannot be read (here: gone from the database) leaves its list empty; the others
    // are filled and one box tells it. Each catalogue is taken away in turn.
    void anUnreadableCatalogueLeavesOnlyItsListEmpty()
    {
        QStringList gone;
        for (const orders::ExamCatalogue &catalogue : orders::examCatalogues()) {
            // The catalogue sources are views in this database. A dropped view stays gone, so the
            // third turn expects three empty lists, yet still a single box.
            m_tab.db.conn().executeScript(QStringLiteral("DROP VIEW ") + catalogue.source);
            gone.append(catalogue.listName);
            BoxRecorder script;
            m_tab.page()->Form_Initialize();
            QCOMPARE(script.shown().size(), 1);
            QStringList expected = gone;
            // The catalogues need not come in the order of targets, so both sides are sorted
            // before they are compared.
            std::sort(expected.begin(), expected.end());
            QStringList empty = emptyTargets();
            std::sort(empty.begin(), empty.end());
            QCOMPARE(empty, expected);
        }
    }

    void everyCatalogueUnreadableShowsOneBox()
    {
        db::Connection &c = m_tab.db.conn();
        MessageScript script;
        script.expectErrorBox();
        // After the station reports every read fails: the configuration stays as it was, and eleven
        // catalogues tell it in one box.
        c.failStatement(2, db::Fault::FromThenOn);
        m_tab.page()->Form_Initialize();
        // The fault would otherwise hit later statements as well.
        c.clearFault();
        QVERIFY(script.done());
        // The separate reads fail like the joint one, so all eleven lists are empty while the
        // reports, read first, are there. The comparison also needs the names in the order of
        // targets.
        QCOMPARE(emptyTargets(), targets.mid(1));
        QVERIFY(m_tab.page()->basket().isEmpty());
    }

    void basketLayoutFollowsTheAmountSetting_data()
    {
        QTest::addColumn<QVariant>("showAmount");
        QTest::addColumn<bool>("amountShown");
        QTest::newRow("amounts shown") << QVariant(1) << true;
        QTest::newRow("amounts hidden") << QVariant(0) << false;
        // A row whose setting is null hides the amounts just as 0 does.
        QTest::newRow("no setting") << QVariant() << false;
    }
    void basketLayoutFollowsTheAmountSetting()
    {
        QFETCH(QVariant, showAmount);
        // init has already opened the chart, so the setting shows its effect after the set-up
        // called next.
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"Company", "Demo"}, {"IsShowAmount", showAmount}}));
        m_tab.page()->Form_Initialize();
        const controls::FlexGrid &grid = m_tab.page()->basket().grid();
        QCOMPARE(grid.Cols(), 21);
        QCOMPARE(grid.Rows(), 2);
        const QStringList headings = {" ", "DEPT", "CODE", "DESCRIPTION" + QString(38, u' '), "QTY", "AMOUNT", "SECTION", "STAT",
                                      "REMARKS", "LIST", "STRING", "INDEX", "SPECIMEN", "TRANSPLANT", "DIALYSIS"};
        // value() gives an empty string past the end of the list, so the columns from 15 on must
        // have no heading.
        for (int col = 0; col < 21; ++col)
            QCOMPARE(grid.TextMatrix(0, col), headings.value(col));
        const int w = basketShare();
        // The grid keeps whole twips as its pixels allow: a twip or so either way.
        QFETCH(bool, amountShown);
        const QList<int> widths = {1, w + 500, w + 500, 4001, w + 500, amountShown ? w + 500 : 0, w + 500, w + 500, w + 3000,
                                   0, 0, 0, 0, 0, 0, 0, 0};
        // widths covers columns 0 to 16. Columns 9 to 16 are 0 wide and so hidden, though the
        // first six of them have headings.
        for (int col = 0; col < widths.size(); ++col)
            QVERIFY2(qAbs(grid.ColWidth(col) - widths.at(col)) <= 15,
                     qPrintable(QStringLiteral("column %1 is %2 twips").arg(col).arg(grid.ColWidth(col))));
        // The mask drops the vertical part of the alignment, which is not tested.
        for (int col : {1, 2, 3, 5, 6, 8})
            QCOMPARE(grid.ColAlignment(col) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        const controls::FlexGrid &profiles = m_tab.page()->basket().profiles();
        QCOMPARE(profiles.Cols(), 5);
        QCOMPARE(profiles.TextMatrix(0, 2), QStringLiteral("ExamName") + QString(25, u' '));
        QVERIFY(!profiles.isVisible());
    }

    // The basket's shown columns take their share of the grid's own width as the chart lays it out when
    // it opens, and follow it as the user makes the main window narrower.
    void basketColumnsShareTheGridsOwnWidth()
    {
        const int wide = basketShare();
        QVERIFY(expectBasketShare(wide));
        m_tab.main->resize(1000, 700);
        // The resize reaches the columns through the event loop, so the test waits. A share
        // smaller by more than 200 twips means a grid narrower by about 200 times 13, or 2600
        // twips, enough to tell new column widths from old ones despite the slack of 15.
        QVERIFY(QTest::qWaitFor([&] { return basketShare() + 200 < wide; }));
        // The share is computed anew from the narrower grid; wide would no longer fit.
        QVERIFY(expectBasketShare(basketShare()));
    }

    // Every report row is 280 twips high and has its picture; rows 3 and 4 show two images in one.
    void reportRowsHaveTheirPictures()
    {
        auto *list = m_tab.chart()->findChild<chart::StationReportsList *>();
        // Turns twips into pixels at the grid's resolution: at 96 dots per inch 280 * 96 / 1440 is
        // 18.67, which rounds to 19 pixels.
        const int height = qRound(280.0 * reports()->logicalDpiY() / 1440);
        for (int row = 1; row < reports()->Rows(); ++row) {
            // rowHeight counts without the heading row and rowPicture with it, so the first report
            // is row 0 for the one and row 1 for the other.
            QCOMPARE(reports()->rowHeight(row - 1), height);
            QVERIFY(!list->rowPicture(row).isNull());
        }
        const auto image = [](int index) { return chart::StationReportsList::imgListReports(index).toImage(); };
        QCOMPARE(list->rowPicture(1).toImage(), image(1));
        QCOMPARE(list->rowPicture(5).toImage(), image(5));
        // Rows 3 and 4 use two images each, so row and image numbers part from here: row 6 shows
        // image 7 and row 7 image 8.
        QCOMPARE(list->rowPicture(6).toImage(), image(7));
        QCOMPARE(list->rowPicture(7).toImage(), image(8));
        // Where the upper image is white the lower one shows, elsewhere the upper one.
        const std::pair<int, std::pair<int, int>> composed[] = {{3, {4, 3}}, {4, {5, 6}}};
        for (const auto &[row, images] : composed) {
            // The pair names the upper image first: row 3 lays image 4 over image 3, and row 4
            // lays image 5 over image 6.
            const QImage picture = list->rowPicture(row).toImage();
            const QImage over = image(images.first);
            const QImage under = image(images.second);
            // Both counters take in just the pixels where the two images differ, split by the
            // image that should show. Both must end above 0; otherwise one image alone could pass
            // the comparison and the composing would not be proved.
            int fromOver = 0;
            int fromUnder = 0;
            for (int y = 0; y < over.height(); ++y)
                for (int x = 0; x < over.width(); ++x) {
                    const bool white = over.pixel(x, y) == qRgb(255, 255, 255);
                    QCOMPARE(picture.pixel(x, y), white ? under.pixel(x, y) : over.pixel(x, y));
                    (white ? fromUnder : fromOver) += under.pixel(x, y) != over.pixel(x, y);
                }
            QVERIFY(fromOver > 0 && fromUnder > 0);
        }
    }
};

SURGIVANT_TEST_MAIN(tst_OrderEntrySetUp)
#include "tst_OrderEntrySetUp.moc"
