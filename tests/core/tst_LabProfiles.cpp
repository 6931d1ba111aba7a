/*
 * Checks how the exams of a lab profile are loaded into a grid, matched against the lines of an
 * order grid and taken out of either grid. init() opens a database, adds three exams and the
 * profile that groups them, and sizes the two grids that the tests share. A test then fills the
 * grids by hand or through LoadProfileExams, calls the core function and compares columns, row
 * counts and pick-list ticks. An expected message box is announced to a MessageScript before the
 * call, and done() is asked afterwards.
 */
#include "FlexGrid.h"
#include "LabProfiles.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"

#include <QListWidget>

namespace {

// A grid of `cols` columns with its heading and the given data rows (cells from column 1 on); with no
// rows it is empty: one blank data row.
void fill(controls::FlexGrid &grid, int cols, const QList<QStringList> &rows)
{
    grid.setCols(cols);
    // The heading takes row 0, so three data rows need 4 rows; qMax keeps the count at 2 when
    // there are none.
    grid.setRows(qMax(2, int(rows.size()) + 1));
    // Both indexes shift by one, so cell 9 of a list lands in column 10, and column 0 is not
    // written.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid.setTextMatrix(r + 1, c + 1, rows.at(r).at(c));
}

// Column `col` of every data row.
QStringList column(const controls::FlexGrid &grid, int col)
{
    QStringList cells;
    // Starts below the heading. A blank data row still counts, so a grid of 2 rows gives a list of
    // one cell.
    for (int r = 1; r < grid.Rows(); ++r)
        cells.append(grid.TextMatrix(r, col));
    return cells;
}

// A basket line: code in column 2, the pick-list entry's text in column 10 and its index in column 11.
QStringList basketLine(const QString &code, const QString &entry, int index)
{
    // fill() shifts the cells by one, so 11 cells reach column 11, and line[1], line[9] and
    // line[10] become columns 2, 10 and 11.
    QStringList line(11);
    line[0] = QStringLiteral("LB");
    line[1] = code;
    line[9] = entry;
    // A negative index leaves the cell empty, which differs from index 0, written as "0".
    line[10] = index < 0 ? QString() : QString::number(index);
    return line;
}

// The texts in list order, with " [x]" after a ticked one, so that a single comparison checks
// order and ticks together.
QStringList entries(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text() + (list.item(i)->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString()));
    return texts;
}

void addEntry(QListWidget &list, const QString &text, bool checked)
{
    // Given the list as its parent, the item is appended to it and owned by it.
    auto *item = new QListWidgetItem(text, &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Laid out like the profile grid: exam code, exam name, profile code and profile name go to
// columns 1 to 4.
const QList<QStringList> panel = {{QStringLiteral("LB001"), QStringLiteral("Complete blood count"), QStringLiteral("LB100"), QStringLiteral("Pre-operative panel")},
                                  {QStringLiteral("LB002"), QStringLiteral("Urinalysis"), QStringLiteral("LB100"), QStringLiteral("Pre-operative panel")},
                                  {QStringLiteral("LB003"), QStringLiteral("Fasting blood sugar"), QStringLiteral("LB100"), QStringLiteral("Pre-operative panel")}};

} // namespace

// Qt Test runs init() before and cleanup() after each test slot. The grids are members and outlive
// a test, so a test that needs certain rows fills them itself.
class tst_LabProfiles : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    controls::FlexGrid m_profiles;
    controls::FlexGrid m_orders;

    // Returns the result for the caller to check, because QVERIFY leaves its function with a plain
    // return and does not fit one that returns bool.
    bool addExam(const QString &id, const QString &name)
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"), {{QStringLiteral("LabExamID"), id}, {QStringLiteral("LabExam"), name}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addExam(QStringLiteral("LB001"), QStringLiteral("Complete blood count")));
        QVERIFY(addExam(QStringLiteral("LB002"), QStringLiteral("Urinalysis")));
        QVERIFY(addExam(QStringLiteral("LB003"), QStringLiteral("Fasting blood sugar")));
        // The profile has an exam row of its own, which holds its name; the rows of tbCoLabProfile
        // below only pair codes.
        QVERIFY(addExam(QStringLiteral("LB100"), QStringLiteral("Pre-operative panel")));
        // Inserted out of order, so that the sorted list expected after loading does not just
        // repeat the order of insertion.
        for (const char *member : {"LB002", "LB001", "LB003"})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabProfile"),
                                {{QStringLiteral("ProfileID"), QStringLiteral("LB100")}, {QStringLiteral("LabExamID"), QLatin1String(member)}}));
        fill(m_profiles, 5, {});
        fill(m_orders, 16, {});
    }
    void cleanup() { m_db.close(); }

    void loadingAProfileListsItsMembers()
    {
        // The blanks around the code must not matter: the profile is found, and column 3 holds the
        // code without them.
        QVERIFY(core::LoadProfileExams(QStringLiteral(" LB100 "), m_profiles));
        QCOMPARE(column(m_profiles, 1), (QStringList{QStringLiteral("LB001"), QStringLiteral("LB002"), QStringLiteral("LB003")}));
        QCOMPARE(column(m_profiles, 2).first(), QStringLiteral("Complete blood count"));
        QCOMPARE(column(m_profiles, 3), QStringList(3, QStringLiteral("LB100")));
        QCOMPARE(column(m_profiles, 4), QStringList(3, QStringLiteral("Pre-operative panel")));
        // Loaded again, it is listed twice.
        QVERIFY(core::LoadProfileExams(QStringLiteral("LB100"), m_profiles));
        // The heading and twice three members make 7 rows: the second load appends and does not
        // replace.
        QCOMPARE(m_profiles.Rows(), 7);
    }

    void anExamThatIsNoProfileLeavesTheListAlone()
    {
        // LB001 exists as an exam but has no members, so the load returns false and the row
        // already listed stays.
        fill(m_profiles, 5, {panel.at(0)});
        QVERIFY(!core::LoadProfileExams(QStringLiteral("LB001"), m_profiles));
        QCOMPARE(m_profiles.Rows(), 2);
        QCOMPARE(m_profiles.TextMatrix(1, 1), QStringLiteral("LB001"));
    }

    // The only basket line is a member: it is blanked, and its pick-list entry comes back unticked by its
    // text, though the index the line kept now names another entry.
    void profileMemberAsTheOnlyBasketLine()
    {
        fill(m_profiles, 5, panel);
        // The blank after the code must not prevent the match. Index 0 is Creatinine in the list
        // below, while Urinalysis is entry 1.
        fill(m_orders, 16, {basketLine(QStringLiteral("LB002 "), QStringLiteral("Urinalysis"), 0)});
        // Column 14 lies beyond what basketLine() fills, so this shows that the whole line is
        // blanked.
        m_orders.setTextMatrix(1, 14, QStringLiteral("remark"));
        QListWidget pickList;
        addEntry(pickList, QStringLiteral("Creatinine"), true);
        addEntry(pickList, QStringLiteral("Urinalysis"), true);
        MessageScript script;
        script.expectMessage(QStringLiteral("The Exam Urinalysis in the ORDER LIST is included in this Profile(Pre-operative panel)"),
                             QStringLiteral("Notification"), ui::Icon::Warning, QMessageBox::Ok);

        // The last argument is the order grid's code column: 2 for the basket, 1 for the request
        // grid.
        QVERIFY(core::OrderListHasProfileExam(m_profiles, m_orders, 2));
        core::RemoveProfileExamsFromOrders(m_profiles, m_orders, 2, &pickList);

        QVERIFY(script.done());
        QCOMPARE(m_orders.Rows(), 2);
        for (int col = 1; col <= 15; ++col)
            QCOMPARE(m_orders.TextMatrix(1, col), QString());
        QCOMPARE(entries(pickList), (QStringList{QStringLiteral("Creatinine [x]"), QStringLiteral("Urinalysis")}));
    }

    void membersAmongOtherBasketLines()
    {
        fill(m_profiles, 5, panel);
        // LB002 and LB003 are neighbours, so a removal that skipped the line after a deleted one
        // would leave LB003 behind.
        fill(m_orders, 16, {basketLine(QStringLiteral("LB001"), QStringLiteral("Complete blood count"), 0),
                            basketLine(QStringLiteral("LB007"), QStringLiteral("Serum electrolytes"), 1),
                            basketLine(QStringLiteral("LB002"), QStringLiteral("Urinalysis"), -1),
                            basketLine(QStringLiteral("LB003"), QStringLiteral("Fasting blood sugar"), 3),
                            basketLine(QStringLiteral("LB004"), QStringLiteral("Creatinine"), 4)});
        QListWidget pickList;
        for (const char *text : {"Complete blood count", "Serum electrolytes", "Urinalysis", "Fasting blood sugar", "Creatinine"})
            addEntry(pickList, QLatin1String(text), true);

        // Unticked entries are expected at the end of the list, so Serum electrolytes moves from
        // index 1 to 0 and the indexes kept in the lines no longer fit.
        core::RemoveProfileExamsFromOrders(m_profiles, m_orders, 2, &pickList);

        QCOMPARE(column(m_orders, 2), (QStringList{QStringLiteral("LB007"), QStringLiteral("LB004")}));
        // A line without an index came from no entry of the list: its entry stays ticked.
        QCOMPARE(entries(pickList), (QStringList{QStringLiteral("Serum electrolytes [x]"), QStringLiteral("Urinalysis [x]"),
                                                 QStringLiteral("Creatinine [x]"), QStringLiteral("Complete blood count"),
                                                 QStringLiteral("Fasting blood sugar")}));
    }

    void requestGridNeverTouchesThePickList()
    {
        fill(m_profiles, 5, panel);
        fill(m_orders, 12, {{QStringLiteral("LB001"), QStringLiteral("Complete blood count")},
                            {QStringLiteral("LB009"), QStringLiteral("Lipid profile")}});
        QListWidget pickList;
        addEntry(pickList, QStringLiteral("Complete blood count"), true);
        MessageScript script;
        script.expectMessage(QStringLiteral("The Exam Complete blood count in the ORDER LIST is included in this Profile(Pre-operative panel)"),
                             QStringLiteral("Notification"), ui::Icon::Warning, QMessageBox::Ok);
        QVERIFY(core::OrderListHasProfileExam(m_profiles, m_orders, 1));
        // The pick list is passed along and its entry has the removed exam's name, yet with code
        // column 1 it must stay ticked.
        core::RemoveProfileExamsFromOrders(m_profiles, m_orders, 1, &pickList);
        QVERIFY(script.done());
        QCOMPARE(column(m_orders, 1), QStringList{QStringLiteral("LB009")});
        QCOMPARE(entries(pickList), QStringList{QStringLiteral("Complete blood count [x]")});
    }

    void emptyOrdersMatchNothing()
    {
        fill(m_profiles, 5, panel);
        MessageScript script;
        QVERIFY(!core::OrderListHasProfileExam(m_profiles, m_orders, 2));
        core::RemoveProfileExamsFromOrders(m_profiles, m_orders, 2);
        QCOMPARE(m_orders.Rows(), 2);
        QVERIFY(script.done());
    }

    void singleExamOfALoadedProfileIsRefused()
    {
        fill(m_profiles, 5, panel);
        MessageScript script;
        script.expectMessage(QStringLiteral("This Exam Fasting blood sugar is included in this Profile(Pre-operative panel)"),
                             QStringLiteral("Notification"), ui::Icon::Warning, QMessageBox::Ok);
        // LB003 is a member and brings up the box; LB004 is not, so no second box is announced.
        QVERIFY(core::IsExamInLoadedProfile(QStringLiteral("LB003"), m_profiles));
        QVERIFY(!core::IsExamInLoadedProfile(QStringLiteral("LB004"), m_profiles));
        QVERIFY(script.done());
        QCOMPARE(m_profiles.Rows(), 4);
    }

    void emptyProfileListRefusesNothing()
    {
        MessageScript script;
        // An empty code must not count as equal to the empty code cell of the blank data row.
        QVERIFY(!core::IsExamInLoadedProfile(QString(), m_profiles));
        QVERIFY(script.done());
    }

    void removingProfiles()
    {
        QList<QStringList> two = panel;
        // Placed between rows of LB100, so the removal has to step over a row it keeps and go on
        // behind it.
        two.insert(1, {QStringLiteral("LB004"), QStringLiteral("Creatinine"), QStringLiteral("LB101"), QStringLiteral("Renal panel")});
        fill(m_profiles, 5, two);
        core::RemoveProfileRows(QStringLiteral(" LB100 "), m_profiles);
        QCOMPARE(column(m_profiles, 1), QStringList{QStringLiteral("LB004")});

        core::RemoveProfileRows(QStringLiteral("LB101"), m_profiles);
        // Removing the last profile leaves one blank data row below the heading, not a grid
        // without data rows.
        QCOMPARE(m_profiles.Rows(), 2);
        for (int col = 1; col <= 4; ++col)
            QCOMPARE(m_profiles.TextMatrix(1, col), QString());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code is missing at link time.
SURGIVANT_TEST_MAIN(tst_LabProfiles)
#include "tst_LabProfiles.moc"
