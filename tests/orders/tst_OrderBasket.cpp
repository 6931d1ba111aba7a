/*
 * Drives the order basket of an open chart through short scripted steps and checks what is left
 * afterwards. Each data row is a list of step words; linesComeAndGo runs them in order, as
 * appends, mouse clicks or direct removals, and then compares the basket's lines, the ticks in the
 * laboratory and CT lists and the filled rows of the profile grid. Lists, basket and database are
 * reached through one fixture, which init opens and cleanup closes around each data row.
 */
#include "LabProfiles.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "TestMain.h"

#include <QPushButton>

using orders::CatalogueList;
using orders::OrderBasket;

// The basket on the chart's order tab: lines added as the picks and the pickers add them, taken out by
// the user's double-click and "&Delete" and by the picks' own removals.
class tst_OrderBasket : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

    OrderBasket &basket() const { return m_tab.page()->basket(); }
    CatalogueList &labList() const { return *m_tab.list(QStringLiteral("lstListLaboratory")); }
    CatalogueList &xrayList() const { return *m_tab.list(QStringLiteral("lstListXray")); }
    CatalogueList &ctList() const { return *m_tab.page()->picker(QStringLiteral("frmCTfile"))->list(); }
    CatalogueList &listNamed(const QString &name) const
    {
        // A name other than lab or xr gives the CT list, which belongs to a picker and not to the
        // tab.
        return name == u"lab" ? labList() : name == u"xr" ? xrayList() : ctList();
    }
    // Department, blank and code of each line, such as LB L2, the form in which the data rows
    // write what they expect.
    QStringList lines() const
    {
        QStringList shown;
        for (const orders::OrderLine &line : basket().lines())
            shown.append(line.Dept + u' ' + line.Code);
        return shown;
    }
    // row counts as the grid does, with the headings as row 0. The model leaves the headings out,
    // so row 1 is index 0 there.
    void doubleClick(int row)
    {
        controls::FlexGrid &grid = basket().grid();
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, orders::DescriptionColumn));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    void clickDelete() { QTest::mouseClick(m_tab.page()->findChild<QPushButton *>(QStringLiteral("cmdDelete")), Qt::LeftButton); }

private Q_SLOTS:
    void init()
    {
        // The rows are written between open and openChart: the database has to be there first, and
        // the chart's opening fills the lists from it.
        QVERIFY(m_tab.open());
        const std::tuple<const char *, const char *> lab[] = {
            {"L1", "Complete blood count"}, {"L2", "Creatinine"}, {"L3", "Urinalysis"}, {"P1", "Renal panel"}};
        for (const auto &[code, name] : lab)
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                                 {{"LabExamID", code}, {"LabExam", name}, {"LabSectionID", "CHM"}, {"Status", "A"}, {"Common", "Y"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoXrayExam"),
                             {{"XrayExamID", "X1"}, {"XrayExam", "Chest PA"}, {"Status", "A"}, {"Common", "Y"}}));
        // A CT exam that shares its code with a laboratory exam.
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoCTExam"), {{"CTExamID", "L2"}, {"CTExam", "Head CT"}, {"Status", "A"}}));
        for (const char *member : {"L1", "L3"})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabProfile"), {{"ProfileID", "P1"}, {"LabExamID", member}}));
        // Gives L2 the one member L3, so the code L2 names a laboratory line, a CT line and a
        // profile at once.
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabProfile"), {{"ProfileID", "L2"}, {"LabExamID", "L3"}}));
        QVERIFY(m_tab.openChart());
    }
    void cleanup() { m_tab.close(); }

    // Each step: "lab 0" adds the line of that list item as its pick would (ticked, profile members
    // loaded), "dblclick 2" and "delete" are the user's, "delete 2" after choosing line 2, "remove LB L2"
    // and "removeText ct 0" the picks' removals, "found"/"missing" ask FindExamInBasket.
    void linesComeAndGo_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        // Ticks are item indexes counted from 0, while dblclick and delete count basket lines from
        // 1.
        QTest::addColumn<QList<int>>("labTicks");
        QTest::addColumn<QList<int>>("ctTicks");
        // One entry for each filled row of the profile grid: L2, with its single member L3, gives
        // one L2.
        QTest::addColumn<QStringList>("profileIds");

        // The lab list in its order: Complete blood count L1, Creatinine L2, Renal panel P1, Urinalysis L3;
        // P1 and L2 are profiles, and the CT picker's only exam has the code L2 as well.
        QTest::newRow("the only line is blanked, and row 1 takes the next")
            << QStringList{"lab 0", "dblclick 1", "lines", "lab 1"} << QStringList{"LB L2"} << QList<int>{1} << QList<int>{}
            << QStringList{"L2"};
        QTest::newRow("a line is added at the end")
            << QStringList{"lab 3", "xr 0", "lab 0"} << QStringList{"LB L3", "XR X1", "LB L1"} << QList<int>{0, 3}
            << QList<int>{} << QStringList{};
        // The three picks fill rows 1 to 3. The double-click on row 2 takes L2 out, unticks item 1
        // and drops its profile row, so ticks 0 and 3 remain.
        QTest::newRow("its item goes back unticked, the other ticks stay in place")
            << QStringList{"lab 0", "lab 1", "lab 3", "dblclick 2"} << QStringList{"LB L1", "LB L3"} << QList<int>{0, 3}
            << QList<int>{} << QStringList{};
        QTest::newRow("Delete without a line chosen takes the first")
            << QStringList{"lab 0", "xr 0", "delete"} << QStringList{"XR X1"} << QList<int>{} << QList<int>{} << QStringList{};
        QTest::newRow("Delete takes the line chosen")
            << QStringList{"lab 0", "xr 0", "lab 1", "delete 2"} << QStringList{"LB L1", "LB L2"} << QList<int>{0, 1}
            << QList<int>{} << QStringList{"L2"};
        QTest::newRow("an empty basket stays blank and no list changes")
            << QStringList{"dblclick 1", "delete"} << QStringList{} << QList<int>{} << QList<int>{} << QStringList{};
        // Item 2 is P1, which has L1 as a member. Taking P1 out clears its profile rows, but the
        // separate line for L1 stays and keeps its tick.
        QTest::newRow("a profile's line takes its members along")
            << QStringList{"lab 2", "lab 0", "dblclick 1"} << QStringList{"LB L1"} << QList<int>{0} << QList<int>{}
            << QStringList{};
        // The profile rows go by code without the department: taking CT L2 out also clears the row
        // loaded for the laboratory's L2, whose line and tick remain.
        QTest::newRow("any line takes the profile rows its code happens to name")
            << QStringList{"lab 1", "ct 0", "dblclick 2"} << QStringList{"LB L2"} << QList<int>{1} << QList<int>{}
            << QStringList{};
        QTest::newRow("a picker's line puts its item back in the picker's list")
            << QStringList{"ct 0", "lab 0", "dblclick 1"} << QStringList{"LB L1"} << QList<int>{0} << QList<int>{}
            << QStringList{};
        // RemoveExamFromBasket goes by department and code and takes out the line alone:
        // laboratory item 1 keeps its tick and the L2 profile row stays, unlike after a
        // double-click.
        QTest::newRow("one code in two departments: each department finds and removes its own")
            << QStringList{"ct 0", "missing LB L2", "found CT L2", "lab 1", "found LB L2", "remove LB L2", "found CT L2",
                           "missing LB L2"}
            << QStringList{"CT L2"} << QList<int>{1} << QList<int>{0} << QStringList{"L2"};
        // The second removal finds no X1 line any more and must leave L1 alone.
        QTest::newRow("removing an exam takes its first line only")
            << QStringList{"lab 0", "xr 0", "remove XR X1", "remove XR X1"} << QStringList{"LB L1"} << QList<int>{0}
            << QList<int>{} << QStringList{};
        // As with remove, the item's tick and the profile row of the same code stay; just the CT
        // line goes.
        QTest::newRow("a picker finds and removes its line by the item text")
            << QStringList{"lab 1", "ct 0", "removeText ct 0"} << QStringList{"LB L2"} << QList<int>{1} << QList<int>{0}
            << QStringList{"L2"};
    }
    void linesComeAndGo()
    {
        QFETCH(QStringList, steps);
        // Compared again at the end: an item whose line was taken out must be back in its old
        // place with its old text.
        const QStringList labBefore = labList().itemTexts();
        MessageScript script;
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            const QString verb = words.at(0);
            if (verb == u"lab" || verb == u"xr" || verb == u"ct") {
                const orders::OrderLine line = pickedLine(listNamed(verb), words.at(1).toInt());
                // Without this the profile rows for L2 and P1 would be missing and their removal
                // could not be seen. An exam without members, such as L1, leaves no filled row.
                if (verb == u"lab")
                    core::LoadProfileExams(line.Code, basket().profiles());
                basket().AppendOrderLine(line);
            } else if (verb == u"dblclick") {
                doubleClick(words.at(1).toInt());
            } else if (verb == u"delete") {
                if (words.size() > 1)
                    basket().grid().setRow(words.at(1).toInt());
                clickDelete();
            } else if (verb == u"remove") {
                basket().RemoveExamFromBasket(words.at(1), words.at(2));
            } else if (verb == u"removeText") {
                basket().removeItemText(listNamed(words.at(1)).item(words.at(2).toInt())->text());
            } else if (verb == u"found" || verb == u"missing") {
                QCOMPARE(basket().FindExamInBasket(words.at(1), words.at(2)), verb == u"found");
            } else if (verb == u"lines") {
                // This step has no expected value of its own, so it fits just where the basket
                // should be empty.
                QVERIFY(lines().isEmpty());
            }
            // The basket always keeps a row, blank while it holds no line.
            controls::FlexGrid &grid = basket().grid();
            // Two rows are the headings and one row below them.
            QVERIFY(grid.Rows() >= 2);
            if (basket().isEmpty()) {
                QCOMPARE(grid.Rows(), 2);
                for (int col = 0; col < grid.Cols(); ++col)
                    QCOMPARE(grid.TextMatrix(1, col), QString());
            }
        }
        QVERIFY(script.done());
        QTEST(lines(), "lines");
        QTEST(labList().tickedRows(), "labTicks");
        QTEST(ctList().tickedRows(), "ctTicks");
        QCOMPARE(labList().itemTexts(), labBefore);
        QStringList profileIds;
        const controls::FlexGrid &profiles = basket().profiles();
        // Row 0 holds the headings, and an empty column 1 marks the blank row of a grid without
        // members; both are left out.
        for (int row = 1; row < profiles.Rows(); ++row)
            if (!profiles.TextMatrix(row, 1).isEmpty())
                profileIds.append(profiles.TextMatrix(row, 3));
        QTEST(profileIds, "profileIds");
        // The page must report unsent orders exactly when a line is left.
        QCOMPARE(m_tab.page()->hasUnsentOrders(), !lines().isEmpty());
    }
};

SURGIVANT_TEST_MAIN(tst_OrderBasket)
#include "tst_OrderBasket.moc"
