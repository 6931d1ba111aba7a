/*
 * Drives a ChargeEntryGrid as a user would, over a live FlexGrid, prompt label and department list
 * in a shown window, with a database opened for the test case. A test fills rows with lines(),
 * sets the current cell with goTo(), types with enter() or calls the entry object directly, then
 * reads back cells, position and editor. Boxes are scripted in a MessageScript before the action
 * that raises them, and done() is checked after it. Hospital values live in the shared session, so
 * a test sets them before the step that depends on them.
 */
#include "ChargeEntryGrid.h"
#include "EntryLines.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

using charges::ChargeEntryGrid;
using charges::ChargeLine;
using charges::EntryResult;
using charges::PackageItemLine;

namespace {

// Wording that the scripted boxes are expected to carry; a change to the grid's own texts has to
// be made here too.
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString NotListed = QStringLiteral("Department code does not exist. Please refer to the list of department codes.");

// Nothing is worked out here: a quantity of 1 and a price of 500 leave the amount empty unless it
// is passed. RowNo is filled in later by fillEntryLines, and PackageID is left for the test to
// set.
ChargeLine line(const QString &dept, const QString &item, const QString &description, const QString &quantity = {},
                const QString &unitPrice = {}, const QString &amount = {})
{
    ChargeLine l;
    l.DeptCode = dept;
    l.ItemCode = item;
    l.Description = description;
    l.Quantity = quantity;
    l.UnitPrice = unitPrice;
    l.Amount = amount;
    return l;
}

// Revenue and quantity are the same for all these items, so tests tell them apart by ItemID and by
// the package they belong to.
PackageItemLine packageItem(const QString &item, const QString &package)
{
    PackageItemLine i;
    i.RevenueID = QStringLiteral("OM");
    i.ItemID = item;
    i.Quantity = QStringLiteral("1");
    i.PackageID = package;
    return i;
}

} // namespace

class tst_ChargeEntryGrid : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Becomes the Qt parent of the grid and the prompt through its layout and deletes them with
    // itself, so those raw pointers are good only between init and cleanup.
    std::unique_ptr<QWidget> m_window;
    controls::FlexGrid *m_grid = nullptr;
    QLabel *m_prompt = nullptr;
    ChargeEntryGrid *m_entry = nullptr;

    QLineEdit *editor() const { return m_grid->editor(); }
    QString cell(int row, int col) const { return m_grid->TextMatrix(row, col); }
    // Types into the open editor and presses Enter.
    void enter(const QString &text)
    {
        // Keys must not go to a closed editor. By default a failed QVERIFY returns from this
        // helper only, and the test that called it runs on.
        QVERIFY(m_grid->isEditorOpen());
        // The editor may open with the cell's old text; without clearing it the typed text would
        // be added to that. Real key events are used, not setText, so that the column's key filter
        // takes part.
        editor()->clear();
        QTest::keyClicks(editor(), text);
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    void lines(std::initializer_list<ChargeLine> given) { fillEntryLines(*m_entry, given); }
    void goTo(int row, int col)
    {
        // Row and column are both in place before EnterCell, which then decides on the final cell
        // whether the editor opens.
        m_grid->setRow(row);
        m_grid->setCol(col);
        m_entry->EnterCell();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Amounts are shown unless a test says otherwise; it is set before InitEntryGrid so that
        // the grid is laid out with a known value.
        core::session().HospitalInfo.IsShowAmount = true;
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_grid = new controls::FlexGrid;
        m_prompt = new QLabel;
        auto *departments = new QTreeWidget;
        // The department codes the grid will accept, in the first column of the list. "XX" is left
        // out on purpose, as the refusal test types it.
        for (const char *code : {"OR", "MD", "LB", "UC", "PK", "OM"})
            departments->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(code), QString()}));
        layout->addWidget(m_grid);
        layout->addWidget(m_prompt);
        layout->addWidget(departments);
        m_entry = new ChargeEntryGrid(*m_grid, *m_prompt, *departments, m_window.get());
        m_window->resize(900, 500);
        m_window->show();
        // InitEntryGrid opens an editor straight away, so the window is on screen before it is
        // called.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_entry->InitEntryGrid();
    }
    void cleanup()
    {
        // The widgets go while the database is still open, so nothing of theirs is left working on
        // a closed connection.
        m_window.reset();
        m_db.close();
    }

    void initLaysOutOneNumberedBlankLine()
    {
        // One row is the header and the other the line to fill in. Columns run from 0, the line
        // number with its leading space, to 21.
        QCOMPARE(m_grid->Rows(), 2);
        QCOMPARE(m_grid->Cols(), 22);
        QCOMPARE(cell(1, 0), QStringLiteral(" 1"));
        QCOMPARE(cell(0, 3), QStringLiteral(" Item   Description    "));
        QCOMPARE(m_grid->ColWidth(3), 4000);
        QCOMPARE(m_grid->ColWidth(5), 1000);
        // A width of 0 keeps the column out of sight, though its cell still counts as part of the
        // line.
        QCOMPARE(m_grid->ColWidth(11), 0);
        QVERIFY(m_grid->isEditorOpen());
        QCOMPARE(m_prompt->text(), QStringLiteral("Enter Department Code."));
    }

    void listedDepartmentIsTakenAndTheEditorMovesToTheItemCode()
    {
        MessageScript script;
        // Typed in small letters and stored as "OR": the code is upper-cased before it reaches the
        // cell.
        enter(QStringLiteral("or"));
        QCOMPARE(cell(1, 1), QStringLiteral("OR"));
        QCOMPARE(m_grid->Col(), 2);
        QVERIFY(m_grid->isEditorOpen());
        QCOMPARE(m_prompt->text(), QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key"));
        QVERIFY(script.done());
    }

    void unlistedDepartmentIsRefusedAndTheOldCodeComesBack()
    {
        // The line has a department but no item, so there is nothing to lose and the only box
        // expected is the refusal.
        lines({line(QStringLiteral("OR"), {}, {})});
        goTo(1, 1);
        MessageScript script;
        script.expectMessage(NotListed, Notification, ui::Icon::Information);
        enter(QStringLiteral("XX"));
        QVERIFY(script.done());
        QCOMPARE(cell(1, 1), QStringLiteral("OR"));
        // The refusal keeps the user in the same cell with the editor open, ready for another
        // code.
        QCOMPARE(m_grid->Col(), 1);
        QVERIFY(m_grid->isEditorOpen());
    }

    void changingTheDepartmentOfALineWithAnItemAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes empties the line") << true;
        QTest::newRow("no keeps it") << false;
    }
    void changingTheDepartmentOfALineWithAnItemAsks()
    {
        QFETCH(bool, yes);
        // Ispackage = 1 makes PK a package revenue, which is what ties the line to the entries in
        // PackageItems.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Ispackage) VALUES ('PK', 'Packages', 1)")));
        lines({line(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("Appendectomy Package"), QStringLiteral("1"),
                    QStringLiteral("500"), QStringLiteral("500"))});
        // M1 carries the package code of the line, so it must go with the line on Yes and stay on
        // No.
        m_entry->PackageItems = {packageItem(QStringLiteral("M1"), QStringLiteral("PKG1"))};
        goTo(1, 1);
        MessageScript script;
        // The question names the line by its description, not by its item code.
        script.expectMessage(QStringLiteral("This will remove Appendectomy Package.\r\n\r\nAre you sure you want to continue?"),
                             Confirmation, ui::Icon::Question, yes ? QMessageBox::Yes : QMessageBox::No);
        enter(QStringLiteral("OR"));
        QVERIFY(script.done());
        if (yes) {
            QCOMPARE(cell(1, 1), QStringLiteral("OR"));
            // Columns 2 to 21 must all be blank, among them the quantity 1 and the 500 in both
            // price and amount. Column 1 already holds the new department.
            for (int col = 2; col < 22; ++col)
                QCOMPARE(cell(1, col), QString());
            QVERIFY(m_entry->PackageItems.isEmpty());
            QCOMPARE(m_grid->Col(), 2);
        } else {
            // On No the typed "OR" is dropped, the package item stays, and the editor is closed
            // instead of being reopened.
            QCOMPARE(cell(1, 1), QStringLiteral("PK"));
            QCOMPARE(cell(1, 3), QStringLiteral("Appendectomy Package"));
            QCOMPARE(m_entry->PackageItems.size(), 1);
            QVERIFY(!m_grid->isEditorOpen());
        }
    }

    // A column's entry that throws is said in the common error box, and the grid goes on taking entries.
    void aFailingEntryShowsTheErrorBoxAndTheGridGoesOn()
    {
        // Takes the place of the quantity column's entry. The grid has to catch the exception
        // itself, as Qt does not support exceptions passing through its event handlers. The return
        // type is spelled out because the body only throws.
        m_entry->setMoneyColumnEntry(4, [](int, const QString &) -> EntryResult { throw std::runtime_error("The server went away."); });
        lines({line(QStringLiteral("OR"), QStringLiteral("OR001"), QStringLiteral("APPENDECTOMY"))});
        goTo(1, 4);
        MessageScript script;
        script.expectErrorBox();
        enter(QStringLiteral("1"));
        QVERIFY(script.done());
        QCOMPARE(cell(1, 3), QStringLiteral("APPENDECTOMY"));
        // Row 2 is the blank last line; a department typed there shows that the failure left no
        // state behind that blocks later entries.
        goTo(2, 1);
        enter(QStringLiteral("lb"));
        QCOMPARE(cell(2, 1), QStringLiteral("LB"));
    }

    void typedKeysAreFilteredByColumn()
    {
        enter(QStringLiteral("or"));
        // In the item code column letters are upper-cased and the apostrophe is dropped, so ab'c
        // becomes ABC.
        QTest::keyClicks(editor(), QStringLiteral("ab'c"));
        QCOMPARE(editor()->text(), QStringLiteral("ABC"));
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("Procedure"))});
        goTo(1, 4);
        QVERIFY(m_grid->isEditorOpen());
        editor()->clear();
        // In the quantity column digits, the point and the slash get through while the letter and
        // the hyphen do not: 1a-2.5/3 leaves 12.5/3.
        QTest::keyClicks(editor(), QStringLiteral("1a-2.5/3"));
        QCOMPARE(editor()->text(), QStringLiteral("12.5/3"));
    }

    void theEditorNeverOpensOnDescriptionOrAmount()
    {
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("Procedure"), QStringLiteral("1"))});
        // Line number, description and amount are filled by the grid, not typed. The column is
        // passed as the failure text, since the loop would otherwise not say which one failed.
        for (int col : {0, 3, 6}) {
            goTo(1, col);
            QVERIFY2(!m_grid->isEditorOpen(), qPrintable(QString::number(col)));
        }
        goTo(2, 2); // no department on the blank line
        QVERIFY(!m_grid->isEditorOpen());
    }

    // Where the Enter of a quantity or unit price leaves the current cell.
    void nextCellAfterAnEntry_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("allowEditAmount");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("editORAmount");
        QTest::addColumn<bool>("useBuildFixRate");
        QTest::addColumn<QString>("unitPrice");
        // The column in which the entry was made; row and nextCol are where the current cell must
        // be afterwards. 2 and 1 mean the department of the next line, 1 and 5 the unit price of
        // the same line.
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("nextCol");

        // With amounts hidden there is no price to go on to, so the quantity is the last entry of
        // the line.
        QTest::newRow("no amounts: quantity ends the line") << false << false << "LB" << false << false << "10" << 4 << 2 << 1;
        QTest::newRow("edit amount: quantity goes on to the price") << true << true << "LB" << false << false << "10" << 4 << 1 << 5;
        QTest::newRow("edit amount: price ends the line") << true << true << "LB" << false << false << "10" << 5 << 2 << 1;
        QTest::newRow("fixed price: quantity ends the line") << true << false << "LB" << false << false << "10" << 4 << 2 << 1;
        QTest::newRow("MD: quantity goes on to the price") << true << false << "MD" << false << false << "10" << 4 << 1 << 5;
        QTest::newRow("OR without EditORAmount: quantity ends") << true << false << "OR" << false << false << "10" << 4 << 2 << 1;
        // EditORAmount opens the price of an OR line only while it is 0: a price of 10 ends the
        // line, and the next row with 0 goes on to column 5.
        QTest::newRow("OR with EditORAmount and a price") << true << false << "OR" << true << false << "10" << 4 << 2 << 1;
        QTest::newRow("OR with EditORAmount and price 0") << true << false << "OR" << true << false << "0" << 4 << 1 << 5;
        // This row and the next have the same settings and differ only in the item, which the test
        // picks from the row's name.
        QTest::newRow("fix-rate item (no flag): quantity ends") << true << true << "LB" << false << true << "10" << 4 << 2 << 1;
        QTest::newRow("not a fix-rate exam: quantity stays") << true << true << "LB" << false << true << "10" << 4 << 1 << 5;
    }
    void nextCellAfterAnEntry()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, allowEditAmount);
        QFETCH(QString, dept);
        QFETCH(bool, editORAmount);
        QFETCH(bool, useBuildFixRate);
        QFETCH(QString, unitPrice);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, nextCol);
        // Session values and settings are in place before the cell is entered, so that goTo and
        // AdvanceAfterEntry work from the same ones.
        core::session().HospitalInfo.IsShowAmount = showAmount;
        core::session().HospitalInfo.IsAllowEditAmount = allowEditAmount;
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, FixRate) VALUES ('CBC', 'CBC', 'N')")));
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("EditORAmount"), editORAmount ? "1" : "0"},
                                       {QStringLiteral("ORUseBuildFixRate"), useBuildFixRate ? "1" : "0"}}));
        // Renaming the "not a fix" row would silently change its item. CBC is the exam stored with
        // FixRate 'N'; X1 has no exam row at all.
        const QString item = QString::fromLatin1(QTest::currentDataTag()).startsWith(u"not a fix") ? QStringLiteral("CBC") : QStringLiteral("X1");
        lines({line(dept, item, QStringLiteral("Item"), QStringLiteral("2"), unitPrice)});
        goTo(1, col);
        // Called directly instead of typing, so that only the move is tested and not the checks of
        // the quantity or price itself.
        m_entry->AdvanceAfterEntry(col);
        QCOMPARE(m_grid->Row(), row);
        QCOMPARE(m_grid->Col(), nextCol);
    }

    void clientFUBDecidesEditAmountByLineAndKeepsTheHospitalsValue()
    {
        // The client is set in the hospital's row and in the session alike, so both sources say
        // FUB.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname) VALUES ('H', 'FUB')")));
        core::session().HospitalInfo.ClientCode = QStringLiteral("FUB");
        core::session().HospitalInfo.IsAllowEditAmount = false;
        // Same quantity and price on both lines; only department and item differ, so these alone
        // decide whether the price opens.
        lines({line(QStringLiteral("UC"), QStringLiteral("93673"), QStringLiteral("Service"), QStringLiteral("1"), QStringLiteral("10")),
               line(QStringLiteral("LB"), QStringLiteral("X1"), QStringLiteral("Exam"), QStringLiteral("1"), QStringLiteral("10"))});
        goTo(1, 4);
        m_entry->AdvanceAfterEntry(4);
        QCOMPARE(m_grid->Col(), 5); // its unit price is open to editing
        // The UC line was let through to its price although the hospital's value is false, and
        // that value must not be left changed for the next line.
        QCOMPARE(core::session().HospitalInfo.IsAllowEditAmount, false);
        goTo(2, 4);
        m_entry->AdvanceAfterEntry(4);
        QCOMPARE(m_grid->Row(), 3);
        QCOMPARE(m_grid->Col(), 1);
    }

    void upAndDownStopAtTheEdgesAndAtEmptyLines()
    {
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("Procedure")),
               line(QStringLiteral("LB"), QStringLiteral("X1"), QStringLiteral("Exam"))});
        goTo(1, 2);
        // Row 1 is the first line; Up must not enter the header in row 0.
        QTest::keyClick(editor(), Qt::Key_Up);
        QCOMPARE(m_grid->Row(), 1);
        QTest::keyClick(editor(), Qt::Key_Down);
        QCOMPARE(m_grid->Row(), 2);
        QVERIFY(m_grid->isEditorOpen());
        QTest::keyClick(editor(), Qt::Key_Down); // the blank last line has no department
        QCOMPARE(m_grid->Row(), 2);
        QTest::keyClick(editor(), Qt::Key_Up);
        QCOMPARE(m_grid->Row(), 1);
        goTo(3, 1);
        // Down on the last row neither moves nor adds a line.
        QTest::keyClick(editor(), Qt::Key_Down);
        QCOMPARE(m_grid->Row(), 3);
    }

    void f3BlanksTheFirstLineAndRemovesAnyOther()
    {
        lines({line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("One")),
               line(QStringLiteral("OR"), QStringLiteral("P2"), QStringLiteral("Two"))});
        // The first line is emptied in place, so the four rows stay four and its number remains.
        m_entry->RemoveEntryLine(1);
        QCOMPARE(m_grid->Rows(), 4);
        QVERIFY(!m_entry->HasLineEntries(1));
        QCOMPARE(cell(1, 0), QStringLiteral(" 1"));
        m_entry->RemoveEntryLine(2);
        QCOMPARE(m_grid->Rows(), 3);
        // The blank line moves up from row 3 to row 2 and keeps the number it had; removing a line
        // does not renumber those below.
        QCOMPARE(cell(2, 0), QStringLiteral(" 3"));
        QCOMPARE(m_grid->Row(), 2);
        QCOMPARE(m_grid->Col(), 1);
        QVERIFY(m_grid->isEditorOpen());
    }

    void removingAPackageLineTakesOnlyThatPackagesItems()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Ispackage) VALUES ('PK', 'Packages', 1)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('OR', 'Operating Room')")));
        // Blanks around a package code are not part of it: " PKG2 " must match PKG2, and the item
        // stored under "PKG1 " belongs to PKG1. The third line has a package's code but not a
        // package's revenue.
        lines({line(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("First")),
               line(QStringLiteral("PK"), QStringLiteral(" PKG2 "), QStringLiteral("Second")),
               line(QStringLiteral("OR"), QStringLiteral("PKG1"), QStringLiteral("Not a package"))});
        m_entry->PackageItems = {packageItem(QStringLiteral("A"), QStringLiteral("PKG1")), packageItem(QStringLiteral("B"), QStringLiteral("PKG2")),
                                 packageItem(QStringLiteral("C"), QStringLiteral("PKG1 ")), packageItem(QStringLiteral("D"), QStringLiteral("PKG2"))};
        // Lines are removed from the bottom up, so the row numbers of those still to be removed do
        // not shift.
        m_entry->RemoveEntryLine(3); // its revenue is no package's
        QCOMPARE(m_entry->PackageItems.size(), 4);
        m_entry->RemoveEntryLine(2);
        QStringList left;
        // as_const keeps the loop from detaching the shared Qt list.
        for (const PackageItemLine &item : std::as_const(m_entry->PackageItems))
            left.append(item.ItemID);
        QCOMPARE(left, QStringList({QStringLiteral("A"), QStringLiteral("C")}));
        m_entry->RemoveEntryLine(1);
        QVERIFY(m_entry->PackageItems.isEmpty());
    }

    void lineCompleteness_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("packageId");
        QTest::addColumn<bool>("saveZeroSubItem");
        QTest::addColumn<bool>("zeroForProcedures");
        QTest::addColumn<bool>("complete");

        // The test gives the line a quantity of 1 and a price of 10 in all cases, so only the
        // amount and the settings decide.
        QTest::newRow("amount above 0") << true << "" << "150" << "" << false << false << true;
        QTest::newRow("amount 0") << true << "" << "0" << "" << false << false << false;
        QTest::newRow("amount empty") << true << "" << "" << "" << false << false << false;
        QTest::newRow("amounts not shown") << false << "" << "" << "" << false << false << true;
        // For this client a 0 will do, but it has to be there: the next row shows that an empty
        // amount is still incomplete.
        QTest::newRow("TQB amount 0") << true << "TQB" << "0" << "" << false << false << true;
        QTest::newRow("TQB amount empty") << true << "TQB" << "" << "" << false << false << false;
        // The setting by itself is not what counts here; the line also carries a PackageID.
        // Without the setting the same line is incomplete.
        QTest::newRow("package 0 with SaveZeroAmtSubItem") << true << "" << "0" << "PKG1" << true << false << true;
        QTest::newRow("package 0 without it") << true << "" << "0" << "PKG1" << false << false << false;
        // Where zero is allowed for procedures even an empty amount passes, unlike the client case
        // above.
        QTest::newRow("procedure with zero allowed") << true << "" << "" << "" << false << true << true;
    }
    void lineCompleteness()
    {
        QFETCH(bool, showAmount);
        QFETCH(QString, client);
        QFETCH(QString, amount);
        QFETCH(QString, packageId);
        QFETCH(bool, saveZeroSubItem);
        QFETCH(bool, zeroForProcedures);
        QFETCH(bool, complete);
        core::session().HospitalInfo.IsShowAmount = showAmount;
        core::session().HospitalInfo.ClientCode = client;
        core::session().HospitalInfo.IsAllowZeroAmountForORProcedures = zeroForProcedures;
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("ORSaveZeroAmtSubitem"), saveZeroSubItem ? "1" : "0"}}));
        // P1 is on file under department OR, so the line's item code can be looked up there.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, SectionID) "
                                         "VALUES ('P1', 'Procedure', 'OR', 'PRC')")));
        ChargeLine l = line(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("Procedure"), QStringLiteral("1"),
                            QStringLiteral("10"), amount);
        l.PackageID = packageId;
        lines({l});
        QCOMPARE(m_entry->IsLineComplete(1), complete);
        // Without a unit price no line is complete.
        m_grid->setTextMatrix(1, 5, QString());
        QVERIFY(!m_entry->IsLineComplete(1));
    }
};

// The Q_OBJECT class stands in a .cpp, so the .moc include below has to stay, after the class.
SURGIVANT_TEST_MAIN(tst_ChargeEntryGrid)
#include "tst_ChargeEntryGrid.moc"
