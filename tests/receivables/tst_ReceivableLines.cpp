/*
 * Drives the receivable screen's entry grid with real mouse clicks and key presses, then compares
 * cells, cursor position and open editor with what each case expects. The cases share one
 * ReceivableScreen, reopened with its database for every data row, and the process-wide component
 * slots that init and cleanup fill and empty. The order inside a case matters: rows and switches
 * go into the database first, then openFor opens the screen that reads them, then lines are placed
 * or the code search is started. Expected boxes and dialogs are queued in a MessageScript before
 * the keys are sent, and script.done() closes the exchange before the cells are read.
 */
#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "EntryLines.h"
#include "GridMouse.h"
#include "MessageScript.h"
#include "ReceivableScreen.h"
#include "ServiceEntry.h"
#include "SettingList.h"
#include "StockItems.h"
#include "TankDialog.h"
#include "TestMain.h"
#include "ComponentFactory.h"
#include "frmDoctorsFee.h"
#include "frmMarkUp.h"
#include "frmPickList.h"

#include <QCheckBox>
#include <QTreeWidget>

using charges::ChargeLine;
using receivables::frmSearchRecievable;

namespace {

// Caption shared by the information, error, warning and question boxes of the grid; the
// department, clearing and formulary questions carry "Confirmation" instead, so the two must not
// be exchanged in an expectation.
const QString Notification = QStringLiteral("Notification");
// Tail that an error box puts after its description. Kept apart so that a case can name the
// description alone: "error:Division by zero" is expected as that text followed by this tail.
const QString NotifyIT = QStringLiteral("\r\n\r\nPlease notify your IT department.");

// The boxes and dialogs of a case, in order: "plain:text", "info:text", "error:description",
// "psi:Yes|No", "tank:initial-last|close", "ask:Yes|No" (the department question).
void expectSteps(MessageScript &script, const QStringList &steps)
{
    // The steps are queued in list order, so a case must list its boxes in the order the screen
    // raises them: "psi:Yes" before "tank:1000-850", because the tank dialog follows the answer.
    // An empty list queues nothing, and so does a step whose prefix matches none of the branches.
    for (const QString &step : steps) {
        const QString kind = step.section(u':', 0, 0);
        // Takes everything after the first colon, later colons included, so "info:Stock is not
        // enough for the quantity entered. Remaining stock is: 5" keeps its ": 5".
        const QString arg = step.section(u':', 1);
        // Worked out for every step but used by the two question kinds; whatever is not exactly
        // "Yes" answers No.
        const auto answer = arg == u"Yes" ? QMessageBox::Yes : QMessageBox::No;
        // A plain box has neither caption nor icon, which tells it from an "info" box with the
        // same text. In the "tank" branch the lambda takes arg by value, because the dialog opens
        // long after this loop and its locals are gone.
        if (kind == u"plain")
            script.expectMessage(arg, QString(), ui::Icon::NoIcon);
        else if (kind == u"info")
            script.expectMessage(arg, Notification, ui::Icon::Information);
        else if (kind == u"error")
            script.expectMessage(arg + NotifyIT, Notification, ui::Icon::Information);
        else if (kind == u"psi")
            script.expectMessage(QStringLiteral("Is this a PSI Oxygen?"), Notification, ui::Icon::Question, answer);
        else if (kind == u"tank")
            script.expectDialog<charges::frmPSIReading>([arg](charges::frmPSIReading &d) { answerTankDialog(d, arg); });
        else if (kind == u"ask")
            script.expectMessage(QStringLiteral("This will remove Item L1.\r\n\r\nAre you sure you want to continue?"),
                                 QStringLiteral("Confirmation"), ui::Icon::Question, answer);
    }
}

} // namespace

// The receivable update's lines as the user types them, once a patient is on the screen: the department
// code, the moves of the keys, the quantity, unit price and amount with their refusals, and the package
// items that go with their lines.
class tst_ReceivableLines : public QObject
{
    Q_OBJECT

    ReceivableScreen m_r;

    // The accessors ask the screen again on each call and keep no pointer, because m_r is closed
    // and reopened between cases and a stored reference would outlive its grid.
    charges::ChargeEntryGrid &entry() const { return m_r.screen()->entryGrid(); }
    controls::FlexGrid &grid() const { return m_r.grid("mshflexEntry"); }
    QLineEdit *editor() const { return grid().editor(); }
    // Row and column are the grid's own numbers: row 0 is the heading and row 1 the first charge
    // line, so cell(1, ...) reads the line the cases type into.
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }

    // The hospital's switches of a case, in place before the screen opens, which reads them.
    bool hospital(const QString &assignments)
    {
        // Nothing to assign counts as success, since an UPDATE with an empty SET list would be
        // rejected. The assignments are pasted in as SQL text, so a caller writes its own quotes,
        // as in clientname = 'H', and without a WHERE every row of the table is changed.
        return assignments.isEmpty() || m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + assignments);
    }
    // Opens the screen from the menu and chooses the admission in "Search Patient".
    bool openFor(const QString &idNum = QStringLiteral("A1001"))
    {
        // The default admission is an in-patient in a room of class B, which is why so many
        // expected prices below are the B rate. The visits V1006B and V1007B are priced by their
        // RateType instead.
        return openForPatient(m_r, idNum);
    }
    // Clicks the middle of a cell, which is how the cases move the cursor and open the editor
    // without calling the grid's own methods.
    void clickCell(int row, int col)
    {
        // Pending layout work is finished first; otherwise the rectangle measured next could
        // belong to the grid as it was before rows were added or the screen was shown.
        QCoreApplication::processEvents();
        const QPoint at = grid().visualRect(grid().model()->index(row - 1, col)).center();
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks the cell, types over its text and presses Enter.
    void typeInto(int row, int col, const QString &typed)
    {
        clickCell(row, col);
        // Keys sent to an editor on another cell would change the wrong column, so the position is
        // checked first. A failed check leaves this helper alone: the calling test is marked
        // failed but carries on with its next statement.
        QVERIFY2(grid().isEditorOpen() && grid().Row() == row && grid().Col() == col,
                 qPrintable(QStringLiteral("no editor on %1,%2").arg(row).arg(col)));
        // The old text has to go before typing, or the new characters would join it: "2" typed
        // behind a "1" would be read as 12.
        editor()->selectAll();
        editor()->del();
        QTest::keyClicks(editor(), typed);
        // Enter hands the text to the column's checks. Any box it raises comes up during this
        // call, so the script must be complete before typeInto is entered.
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // Writes a department, despite reading like a question: one row for the revenue code and one
    // that offers it as a charging code of station OR. The result is true when both inserts
    // worked, and the second is not tried after a failed first. A package of 1 marks a department
    // whose items are packages.
    bool isDepartment(const QString &code, int package = 0)
    {
        return m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Ispackage) VALUES (?, ?, ?)"),
                           {code, QStringLiteral("Dept ") + code, package})
               && m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) "
                                             "VALUES ('OR', 'C', ?, 1)"),
                              {code});
    }

    // The code search as the main window starts it, taking a typed code as it stands.
    void startCodeSearch()
    {
        // A reference to the shared slot, not a copy, so the assignment below replaces the search
        // the screen will find. The slot outlives the case until cleanup resets it.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        // The search has to read this case's database, where the services and doctors were
        // inserted. The cases that need it call this function after openFor and before the first
        // key.
        search->setConnection(m_r.db.conn());
        search->setSearchMode(false);
    }
    // A service of the department's section at 100 times 1 to 9 for A to I.
    bool service(const QString &code, const QString &section)
    {
        // Nine different rates make the price tell which letter was chosen: 200 can come from B
        // alone, 800 from H, 900 from I. A result such as 220 then shows a B rate times 1.1.
        const int unit = 100;
        // Thirteen placeholders, four texts and then the nine rates in the order A to I; the
        // values must keep that order, since they are bound by position.
        return m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                          "SectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {code, QStringLiteral("Service ") + code, section, QStringLiteral("USE"), unit, 2 * unit, 3 * unit, 4 * unit,
                            5 * unit, 6 * unit, 7 * unit, 8 * unit, 9 * unit});
    }
    // The operating-room procedure P1 at 1000 times 1 to 4 for A to D, 8000 for H and 9000 for I.
    bool procedureRates()
    {
        // Changes the P1 row that init has inserted without rates, so it works only after init.
        // Its thousands keep a procedure's price apart from the hundreds that service() gives.
        return m_r.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateA = 1000, RateB = 2000, RateC = 3000, "
                                          "RateD = 4000, RateH = 8000, RateI = 9000 WHERE OtherRevenueID = 'P1'"));
    }
    // Types the department and the item code into line 1, each with Enter.
    void typeItem(const QString &department, const QString &item)
    {
        typeInto(1, charges::DeptCodeColumn, department);
        QVERIFY(grid().isEditorOpen() && grid().Col() == charges::ItemCodeColumn);
        QTest::keyClicks(editor(), item);
        QTest::keyClick(editor(), Qt::Key_Return);
    }

private Q_SLOTS:
    // Qt Test runs this before every data row, not once per method, so each row starts with a new
    // database and cannot see what an earlier row inserted or switched.
    void init()
    {
        // First of all, because the inserts that follow go into the database this opens.
        QVERIFY(m_r.open());
        // Five service departments. With PK and PH below they make the seven codes that
        // theDepartmentsAreListedOnce counts, so a department added here changes that test too.
        for (const char *code : {"OR", "LB", "MD", "OX", "IH"})
            QVERIFY(isDepartment(QString::fromLatin1(code)));
        // The 1 marks PK as a package department; the codes of the loop above keep the default 0.
        QVERIFY(isDepartment(QStringLiteral("PK"), 1));
        QVERIFY(stock::addDepartment(m_r.db, QStringLiteral("PH"), QStringLiteral("L1"), QStringLiteral("P")));
        // Five pieces of D1 are the limit that theQuantityColumn tries from both sides: 5 is
        // accepted and 6 refused.
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), {QStringLiteral("D1"), 5}));
        // Fifty pieces of D2, far more than D1 has. When D2 is the drug loaded last, a stock check
        // that asked the loaded drug instead of the line's item would let 6 pieces of D1 through.
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), {QStringLiteral("D2"), 50}));
        // P1 differs from the rows of service() by its section, PRC instead of USE, and has no
        // rates yet; cases that price it call procedureRates first.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                           "SectionID) VALUES ('P1', 'Procedure', 'OR', 'PRC')")));
        QVERIFY(stock::startComponents(m_r.db));
    }
    // Runs after every data row, a failed one included, so shared components do not leak into the
    // next row.
    void cleanup()
    {
        // The components go before the screen and its database, because the code search was given
        // that database's connection. A case that started no search has nothing to drop here.
        core::sharedComponents().CodeSearch.reset();
        stock::stopComponents();
        m_r.close();
    }

    // Each charging code once in the list, however often the screen was reset.
    void theDepartmentsAreListedOnce()
    {
        QVERIFY(openFor());
        // Opening the screen has filled the list once; the reset is the second chance to add to
        // it. A list filled again without being emptied would show 14 entries.
        m_r.screen()->ResetEntry();
        auto *list = m_r.screen()->findChild<QTreeWidget *>(QStringLiteral("lvwDepartments"));
        QStringList codes;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            codes.append(list->topLevelItem(i)->text(0));
        // OR, LB, MD, OX, IH, PK and PH, as seeded by init.
        QCOMPARE(codes.size(), 7);
        // The count alone could hide one code listed twice and another left out; as a set the
        // codes must still be seven.
        QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), 7);
    }

    // The Dept.Code column: a listed code goes on to the item, an unlisted one stays in its cell for the
    // user to correct, and a line that holds an item asks before it changes department.
    void theDepartmentCodeColumn_data()
    {
        // The values of each row follow the order of these columns, while QFETCH takes them by
        // name. hasItem puts an LB line with item L1 in place before the typing; expCol is 1 for
        // the department and 2 for the item.
        QTest::addColumn<bool>("hasItem");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expDept");
        QTest::addColumn<QString>("expItem");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<int>("expCol");
        // Lower case is accepted and written back in capitals: "lb" ends as "LB".
        QTest::newRow("listed") << false << "lb" << QStringList() << "LB" << "" << true << 2;
        // The blank does not keep the code from being found, yet it is not trimmed either: the
        // cell shows " LB".
        QTest::newRow("listed, a blank before") << false << " LB" << QStringList() << " LB" << "" << true << 2;
        QTest::newRow("unlisted") << false << "ZZ" << QStringList{"info:Department code does not exist."} << "ZZ" << "" << true << 1;
        // After Yes the new code stands and the item is gone, so the user goes on to an empty item
        // cell.
        QTest::newRow("changed, Yes") << true << "OR" << QStringList{"ask:Yes"} << "OR" << "" << true << 2;
        // After No the old code returns to the cell, item and amount stay, and the editor is
        // closed; this is the row that ends without an editor.
        QTest::newRow("changed, No") << true << "OR" << QStringList{"ask:No"} << "LB" << "L1" << false << 1;
        // Typing the code the line already has is no change of department, so nothing is asked and
        // L1 survives.
        QTest::newRow("the same code") << true << "LB" << QStringList() << "LB" << "L1" << true << 2;
    }
    void theDepartmentCodeColumn()
    {
        QFETCH(bool, hasItem);
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QString, expDept);
        QFETCH(QString, expItem);
        QFETCH(bool, editorOpen);
        QFETCH(int, expCol);
        QVERIFY(openFor());
        if (hasItem)
            fillEntryLines(entry(), {pricedLine(QStringLiteral("LB"), QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("100"))});
        MessageScript script;
        // The answers are queued before Enter, because the question appears while the key is still
        // being handled and the call would otherwise wait on it.
        expectSteps(script, steps);
        typeInto(1, charges::DeptCodeColumn, typed);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::DeptCodeColumn), expDept);
        QCOMPARE(cell(1, charges::ItemCodeColumn), expItem);
        // Compares two truths, not two texts: the amount is empty exactly when the item is, so a
        // dropped item may not leave its 100 behind.
        QCOMPARE(cell(1, charges::AmountColumn).isEmpty(), expItem.isEmpty());
        QCOMPARE(grid().isEditorOpen(), editorOpen);
        QCOMPARE(grid().Col(), expCol);
        // Only the refused code meets both conditions; there the editor must offer "ZZ" again so
        // the user can correct it.
        if (editorOpen && expCol == charges::DeptCodeColumn)
            QCOMPARE(editor()->text(), typed);
    }

    // Home and End along the line over the columns passed over, Up and Down between lines, each within
    // the grid.
    void theMovementKeys_data()
    {
        // The key travels as an int and is turned back into Qt::Key where it is pressed. Columns
        // 1, 2, 4, 5 and 6 are department, item, quantity, unit price and amount.
        QTest::addColumn<bool>("editAmount");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expRow");
        QTest::addColumn<int>("expCol");
        // One press moves one open column, not to the start of the line: from 4 the next one to
        // the left is 2, because 3 takes no typing.
        QTest::newRow("Home from the quantity") << false << 1 << 4 << int(Qt::Key_Home) << 1 << 2;
        QTest::newRow("Home from the department") << false << 1 << 1 << int(Qt::Key_Home) << 1 << 1;
        QTest::newRow("End from the item") << false << 1 << 2 << int(Qt::Key_End) << 1 << 4;
        // While amounts may not be edited, columns 5 and 6 are closed, so End has nowhere to go
        // from the quantity and stays. With editing allowed the same key reaches 5.
        QTest::newRow("End from the quantity, nothing open after") << false << 1 << 4 << int(Qt::Key_End) << 1 << 4;
        QTest::newRow("End from the quantity, amounts edited") << true << 1 << 4 << int(Qt::Key_End) << 1 << 5;
        QTest::newRow("End from the amount") << true << 1 << 6 << int(Qt::Key_End) << 1 << 6;
        QTest::newRow("Up on the first line") << false << 1 << 1 << int(Qt::Key_Up) << 1 << 1;
        QTest::newRow("Down to the next line") << false << 1 << 1 << int(Qt::Key_Down) << 2 << 1;
        QTest::newRow("Down on the last line") << false << 3 << 1 << int(Qt::Key_Down) << 3 << 1;
        QTest::newRow("Up from the last line") << false << 3 << 1 << int(Qt::Key_Up) << 2 << 1;
    }
    // Fills two lines, opens the editor by a click, presses one key and checks where the cursor
    // lands.
    void theMovementKeys()
    {
        QFETCH(bool, editAmount);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, expRow);
        QFETCH(int, expCol);
        QVERIFY(hospital(QStringLiteral("IsAllowEditAmount = %1").arg(editAmount ? 1 : 0)));
        QVERIFY(openFor());
        // Two filled lines and the empty last one give the three rows the Up and Down cases need.
        fillEntryLines(entry(), {pricedLine(QStringLiteral("LB"), QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("100")),
                  pricedLine(QStringLiteral("LB"), QStringLiteral("L2"), QStringLiteral("1"), QStringLiteral("100"))});
        clickCell(row, col);
        QVERIFY(grid().isEditorOpen());
        QTest::keyClick(editor(), Qt::Key(key));
        QCOMPARE(grid().Row(), expRow);
        QCOMPARE(grid().Col(), expCol);
        // Even a key that cannot move leaves an editor open, and its text must be that of the cell
        // it stands on, not what was carried over from the cell it left.
        QVERIFY(grid().isEditorOpen());
        QCOMPARE(editor()->text(), cell(expRow, expCol));
    }

    // After an accepted Enter the editor goes to the next open column, or from the line's last entry
    // column (the amount while amounts show and may be edited, else the quantity) to the next line.
    void theCellAfterAnAcceptedEnter_data()
    {
        // Rows counts the heading too: 2 means one line, 3 means that a new empty line was added
        // after it.
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("editAmount");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expRow");
        QTest::addColumn<int>("expCol");
        QTest::addColumn<int>("expRows");
        // With amounts fixed the quantity is the last entry column, so Enter closes the line: 2 x
        // 100 makes it complete, a line is added and the cursor goes to its department.
        QTest::newRow("quantity, amounts fixed") << true << false << "LB" << "100" << 4 << "2" << 2 << 1 << 3;
        QTest::newRow("quantity, amounts edited") << true << true << "LB" << "100" << 4 << "2" << 1 << 5 << 3;
        QTest::newRow("unit price, amounts edited") << true << true << "LB" << "100" << 5 << "120" << 1 << 6 << 3;
        QTest::newRow("amount, amounts edited") << true << true << "LB" << "100" << 6 << "150" << 2 << 1 << 3;
        // Permission to edit has no effect on hidden amounts; the quantity is the last entry
        // column again.
        QTest::newRow("quantity, amounts hidden") << false << true << "LB" << "100" << 4 << "2" << 2 << 1 << 3;
        // On an MD line the quantity leads to the next line, although the unit price of such a
        // line can be typed into, as the next row shows. Reaching it takes a click.
        QTest::newRow("doctor's quantity") << true << false << "MD" << "100" << 4 << "2" << 2 << 1 << 3;
        QTest::newRow("doctor's unit price") << true << false << "MD" << "100" << 5 << "120" << 2 << 1 << 3;
        QTest::newRow("an incomplete last line stays") << true << false << "LB" << "0" << 4 << "2" << 1 << 1 << 2;
    }
    // Presses Enter once on a single ready-made line and follows the cursor and the number of
    // lines.
    void theCellAfterAnAcceptedEnter()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, editAmount);
        QFETCH(QString, dept);
        QFETCH(QString, price);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, expRow);
        QFETCH(int, expCol);
        QFETCH(int, expRows);
        QVERIFY(hospital(QStringLiteral("IsShowAmount = %1, IsAllowEditAmount = %2").arg(showAmount ? 1 : 0).arg(editAmount ? 1 : 0)));
        QVERIFY(openFor());
        // Leaves the heading and one line with no empty line after it, so that a rise from 2 to 3
        // can come only from the Enter being tested.
        grid().setRows(2);
        ChargeLine line = pricedLine(dept, QStringLiteral("L1"), QStringLiteral("1"), price);
        // The line is set directly and not through fillEntryLines, so it must be given its own
        // number.
        line.RowNo = QStringLiteral("1");
        entry().setLine(1, line);
        MessageScript script;
        typeInto(1, col, typed);
        QVERIFY(script.done());
        QCOMPARE(grid().Rows(), expRows);
        QCOMPARE(grid().Row(), expRow);
        QCOMPARE(grid().Col(), expCol);
        QVERIFY(grid().isEditorOpen());
    }

    // The quantity: a number above 0 with one point at most, whole unless decimals are allowed, no more
    // than the stock of the line's own item; its amount at the line's price, the instrument-handling
    // fee on its revenue; a price that is no number ends the key in the error box.
    void theQuantityColumn_data()
    {
        // Each line starts with quantity 1. Settings are written "name=value", or as the name
        // alone for the value 1.
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expQuantity");
        QTest::addColumn<QString>("expAmount");
        QTest::addColumn<bool>("editorOpen");
        // The same box answers "0", a lone point and a lone slash: the two signs are treated as
        // nothing entered, not as malformed numbers.
        const QString zero = QStringLiteral("plain:Quantity should be greater than Zero.");
        const QString whole = QStringLiteral("info:You are only allowed to enter whole number for quantity.");
        const QString notNumber = QStringLiteral("info:Quantity is not a valid number.");
        const QStringList decimals{QStringLiteral("ORDecimalQty")};
        const QStringList none;
        QTest::newRow("0") << "LB" << "L1" << "100" << "0" << none << QStringList{zero} << "1" << "100" << false;
        QTest::newRow("a point") << "LB" << "L1" << "100" << "." << none << QStringList{zero} << "1" << "100" << false;
        QTest::newRow("a slash") << "LB" << "L1" << "100" << "/" << none << QStringList{zero} << "1" << "100" << false;
        // A refusal puts the old quantity and amount back and closes the editor, so the user has
        // to click the cell again.
        QTest::newRow("1.5, whole numbers") << "LB" << "L1" << "100" << "1.5" << none << QStringList{whole} << "1" << "100" << false;
        // 1.5 x 100 gives 150 once decimals are allowed.
        QTest::newRow("1.5, decimals") << "LB" << "L1" << "100" << "1.5" << decimals << none << "1.5" << "150" << true;
        QTest::newRow("1/2, decimals") << "LB" << "L1" << "100" << "1/2" << decimals << QStringList{notNumber} << "1" << "100" << false;
        QTest::newRow("1.2.3, decimals") << "LB" << "L1" << "100" << "1.2.3" << decimals << QStringList{notNumber} << "1" << "100" << false;
        // A slash is not read as a fraction, and without decimals the answer is still "not a valid
        // number" and not the whole-number box, which "1.5" gets.
        QTest::newRow("1/2, whole numbers") << "LB" << "L1" << "100" << "1/2" << none << QStringList{notNumber} << "1" << "100" << false;
        // The whole stock may be charged: 5 of 5 pieces at 50 make 250.
        QTest::newRow("stock 5, quantity 5") << "PH" << "D1" << "50" << "5" << none << none << "5" << "250" << true;
        // Too large a quantity is emptied, unlike the other refusals, while the amount of the
        // former quantity, 1 x 50, stays and the editor remains open.
        QTest::newRow("stock 5, quantity 6")
            << "PH" << "D1" << "50" << "6" << none
            << QStringList{"info:Stock is not enough for the quantity entered. Remaining stock is: 5"} << "" << "50" << true;
        // The rate multiplies the amount: 2 x 100 x 1.5 = 300. It applies because the line's
        // department equals ORInstrumentRevID; on LB the same settings leave 2 x 100 = 200.
        QTest::newRow("instrument fee 2 x 100 x 1.5")
            << "IH" << "I1" << "100" << "2" << QStringList{"ORInstrumentRevID=IH", "ORInstrumentHandlingFeeRate=1.5"} << none
            << "2" << "300" << true;
        QTest::newRow("instrument fee on another revenue")
            << "LB" << "L1" << "100" << "2" << QStringList{"ORInstrumentRevID=IH", "ORInstrumentHandlingFeeRate=1.5"} << none
            << "2" << "200" << true;
        // An empty price cannot be multiplied, so the key ends in the error box: the quantity goes
        // back to 1 and the amount stays empty.
        QTest::newRow("an empty unit price") << "LB" << "L1" << "" << "2" << none
                                             << QStringList{"error:Unit price is not a valid number."} << "1" << "" << true;
    }
    void theQuantityColumn()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, price);
        QFETCH(QString, typed);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, steps);
        QFETCH(QString, expQuantity);
        QFETCH(QString, expAmount);
        QFETCH(bool, editorOpen);
        QList<std::pair<QString, QString>> rows;
        // A setting with "=" keeps its value, as "1.5" for the handling rate; one without it is a
        // switch and is stored as "1".
        for (const QString &setting : settings)
            rows.append({setting.section(u'=', 0, 0), setting.contains(u'=') ? setting.section(u'=', 1) : QStringLiteral("1")});
        QVERIFY(loadSettingList(m_r.db, rows));
        QVERIFY(hospital(QStringLiteral("AllowZeroOnHand = 1")));
        QVERIFY(openFor());
        // The drug component holds another line's item, stocked far beyond the quantity.
        QVERIFY(core::sharedComponents().DrugCatalog->Drug().SearchDrug(QStringLiteral("D2"), QStringLiteral("L1")));
        fillEntryLines(entry(), {pricedLine(dept, item, QStringLiteral("1"), price)});
        MessageScript script;
        expectSteps(script, steps);
        typeInto(1, charges::QuantityColumn, typed);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::QuantityColumn), expQuantity);
        QCOMPARE(cell(1, charges::AmountColumn), expAmount);
        QCOMPARE(grid().isEditorOpen(), editorOpen);
    }

    // An oxygen line's quantity: the tank reading priced per 100 PSI (per PSI under computation type 1),
    // one unit below 100, the dialog closed as one unit without reading; answered No, the typed quantity
    // as any other.
    void theOxygenLine_data()
    {
        // The line starts as 1 at 200. With Yes the typed number is thrown away and the tank
        // dialog supplies the quantity; expFlag is the mark the line then carries.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("computation");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expQuantity");
        QTest::addColumn<QString>("expAmount");
        QTest::addColumn<QString>("expFlag");
        // 1000 - 850 = 150 PSI used, and 150 / 100 x 200 = 300. The typed 9 appears nowhere.
        QTest::newRow("150 PSI at 200") << "9" << 0 << QStringList{"psi:Yes", "tank:1000-850"} << "150" << "300" << "1";
        // Under type 1 each PSI costs the full price: 150 x 200 = 30000.
        QTest::newRow("150 PSI, type 1") << "9" << 1 << QStringList{"psi:Yes", "tank:1000-850"} << "150" << "30000" << "1";
        // 40 PSI would come to 80 by the hundred, but less than 100 is charged as one unit, 200,
        // while the quantity still shows the 40.
        QTest::newRow("40 PSI at 200") << "9" << 0 << QStringList{"psi:Yes", "tank:1000-960"} << "40" << "200" << "1";
        QTest::newRow("dialog closed") << "9" << 0 << QStringList{"psi:Yes", "tank:close"} << "1" << "200" << "0";
        QTest::newRow("No, 3") << "3" << 0 << QStringList{"psi:No"} << "3" << "600" << "0";
        // The refused quantity leaves the mark empty and not 0, so a refusal changes nothing on
        // the line.
        QTest::newRow("No, 1/2") << "1/2" << 0 << QStringList{"psi:No", "info:Quantity is not a valid number."} << "1" << "200" << "";
    }
    // Types into the quantity of an OX line and answers the question, and where asked the tank
    // dialog, from the script.
    void theOxygenLine()
    {
        QFETCH(QString, typed);
        QFETCH(int, computation);
        QFETCH(QStringList, steps);
        QFETCH(QString, expQuantity);
        QFETCH(QString, expAmount);
        QFETCH(QString, expFlag);
        QVERIFY(hospital(QStringLiteral("PSIOxygenComputationType = %1").arg(computation)));
        QVERIFY(openFor());
        fillEntryLines(entry(), {pricedLine(QStringLiteral("OX"), QStringLiteral("O1"), QStringLiteral("1"), QStringLiteral("200"))});
        MessageScript script;
        expectSteps(script, steps);
        typeInto(1, charges::QuantityColumn, typed);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::QuantityColumn), expQuantity);
        QCOMPARE(cell(1, charges::AmountColumn), expAmount);
        QCOMPARE(cell(1, charges::IsPSIOxygenColumn), expFlag);
    }

    // A doctor's fee, typed "md" and the doctor's code: without fee rows and with amounts shown, the
    // doctor's rate for the room's class or the visit's rate type; else picked from the doctor's fees, none picked keeping the
    // editor on the code; no fee rows at all refuse the line and empty it. Each road keeps the fee as
    // the line's base price.
    void aDoctorsFee_data()
    {
        // pick is empty when no dialog may appear, "close" to close it, or the amount of the fee
        // to choose. An empty expItem means that the line is refused.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("expPrice");
        QTest::addColumn<QString>("expItem");
        QTest::addColumn<int>("expCol");
        // D002 has rates and no fee rows, so the price comes from the room: class B gives 9500.
        QTest::newRow("the rate of class B") << "A1001" << true << "D002" << "" << "9500" << "D002" << 4;
        // A visit has no room; its RateType A selects 8000.
        QTest::newRow("the rate of a visit's rate type A") << "V1007B" << true << "D002" << "" << "8000" << "D002" << 4;
        QTest::newRow("a fee picked") << "A1001" << true << "D001" << "7500" << "7500" << "D001" << 4;
        // The doctor's code stays in the cell without a price and the cursor stays on it, so the
        // user can press Enter again or change it.
        QTest::newRow("the dialog closed") << "A1001" << true << "D001" << "close" << "" << "D001" << 2;
        // With amounts hidden the rates are not used, although D002 has them; with no fee row to
        // pick either, the line is emptied and the cursor goes back to the department.
        QTest::newRow("amounts hidden, no fee rows") << "A1001" << false << "D002" << "" << "" << "" << 1;
    }
    // Seeds one doctor for each road, types "md" and the doctor's code, and checks the price in
    // the three cells that must agree.
    void aDoctorsFee()
    {
        QFETCH(QString, idNum);
        QFETCH(bool, showAmount);
        QFETCH(QString, doctor);
        QFETCH(QString, pick);
        QFETCH(QString, expPrice);
        QFETCH(QString, expItem);
        QFETCH(int, expCol);
        // D001 gets two fees and no rate, so a price for this doctor can only come from the
        // dialog; the second fee, 1500, shows that the chosen row counts and not just some row.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Status, Amount) VALUES "
                                           "('D001', 'Surgeon''s fee', 1, 7500), ('D001', 'Assistant', 1, 1500)")));
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES "
                                           "('D002', 'A', 8000), ('D002', 'B', 9500)")));
        QVERIFY(hospital(QStringLiteral("IsShowAmount = %1").arg(showAmount ? 1 : 0)));
        // Applies to every visit, but matters only to the visit's own case; the admission is
        // priced by its room.
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A'")));
        QVERIFY(openFor(idNum));
        startCodeSearch();

        MessageScript script;
        if (!pick.isEmpty())
            script.expectDialog<charges::frmDoctorsFee>([pick](charges::frmDoctorsFee &d) {
                // Leaves the dialog without a choice and skips the search for a row.
                if (pick == u"close") {
                    d.close();
                    return;
                }
                auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexDoctorsFee"));
                // Row 0 is the heading. Column 2 holds the amount that pick is compared with; the
                // matching row is made current, and Enter below takes the current row.
                for (int row = 1; row < list->Rows(); ++row)
                    if (list->TextMatrix(row, 2) == pick)
                        list->setRow(row);
                QTest::keyClick(list, Qt::Key_Return);
            });
        if (expItem.isEmpty())
            script.expectMessage(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance."),
                                 Notification, ui::Icon::Critical);
        typeInto(1, charges::DeptCodeColumn, QStringLiteral("md"));
        // Checked before the doctor is typed, because what follows depends on the department
        // having been accepted and capitalised.
        QCOMPARE(cell(1, charges::DeptCodeColumn), QStringLiteral("MD"));
        // Typed into the editor that the accepted department has opened on the item, without a
        // click.
        QTest::keyClicks(editor(), doctor);
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::ItemCodeColumn), expItem);
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(cell(1, charges::AmountColumn), expPrice);
        QCOMPARE(cell(1, charges::BasePriceColumn), expPrice);
        QCOMPARE(grid().Row(), 1);
        QCOMPARE(grid().Col(), expCol);
        QVERIFY(grid().isEditorOpen());
    }

    // A service's price: the class of the visit's rate type or of the room, "H" for an HMO patient
    // (the room class's HMO rate for in-patients only), "I" for an emergency visit over it, WAXE's company
    // visits "H" on "MR" only, an international patient's 1.1 times; an operating-room procedure with its
    // after-time surcharge and then no mark-up, and neither for ZOVA. Every line: quantity 1, amount the
    // price, the price its base.
    void aServiceIsPricedByTheReceivablesRules_data()
    {
        // setup mixes three kinds of tags: names of prepared SQL statements, names of settings to
        // switch on, and plain words that the test asks for itself. client is the name stored for
        // the hospital, which decides some of the rules.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("expPrice");
        const QString hmo = QStringLiteral("EnableORHMORate");
        const QString byRoom = QStringLiteral("ORHMORateByRoomClass");
        const QString er = QStringLiteral("ORRateIforER");
        // S1 costs 200 at rate B, the class of the patient's room; the next row moves the rooms to
        // C and gets 300.
        QTest::newRow("in-patient, room class B") << "H" << "A1001" << "LB" << "S1" << QStringList() << "200";
        QTest::newRow("in-patient, room class C") << "H" << "A1001" << "LB" << "S1" << QStringList{"classC"} << "300";
        QTest::newRow("out-patient by its classification") << "H" << "V1007B" << "LB" << "S1" << QStringList{"rateD"} << "400";
        // The HMO setting and an HMO company together replace D's 400 with H's 800.
        QTest::newRow("HMO out-patient") << "H" << "V1007B" << "LB" << "S1" << QStringList{"rateD", "hmo", hmo} << "800";
        // The HMO rate by room class is not used for a visit: the table holds 870 for class D, yet
        // 800 is expected.
        QTest::newRow("HMO out-patient, HMO rate by room class") << "H" << "V1007B" << "LB" << "S1"
                                                                << QStringList{"rateD", "hmo", hmo, byRoom} << "800";
        // For an in-patient it is used: class B has 850 there, which replaces the general H rate
        // of 800.
        QTest::newRow("HMO in-patient, HMO rate by room class") << "H" << "A1001" << "LB" << "S1" << QStringList{"hmo", hmo, byRoom}
                                                               << "850";
        QTest::newRow("emergency HMO visit, I over H") << "H" << "V1006B" << "LB" << "S1" << QStringList{"rateD", "erHmo", "hmo", hmo, er}
                                                      << "900";
        // This client's company visits take H on MR without any HMO switch; the row below shows
        // the D rate, 400, for the same visit on LB.
        QTest::newRow("WAXE company visit on MR") << "WAXE" << "V1007B" << "MR" << "S2" << QStringList{"rateD"} << "800";
        QTest::newRow("WAXE company visit on LB") << "WAXE" << "V1007B" << "LB" << "S1" << QStringList{"rateD"} << "400";
        // 200 x 1.1 = 220.
        QTest::newRow("international") << "H" << "A1001" << "LB" << "S1" << QStringList{"intl", "ORAllowInternationalRate"} << "220";
        // 2000 plus 30 percent is 2600. Mark-ups are switched on as well, but once the surcharge
        // is taken no dialog may open, and the script expects none.
        QTest::newRow("OR procedure, after-time 30%, no mark-up asked") << "H" << "A1001" << "OR" << "P1"
                                                                        << QStringList{"afterTime", "markUp"} << "2600";
        // Without the surcharge the dialog opens; cancelling it leaves the B rate of 2000.
        QTest::newRow("OR procedure, mark-up asked and cancelled") << "H" << "A1001" << "OR" << "P1"
                                                                   << QStringList{"markUp", "askMarkUp"} << "2000";
        // Rate D of P1 is 4000, and this client gets neither surcharge nor dialog although both
        // are switched on.
        QTest::newRow("ZOVA OR procedure, neither") << "ZOVA" << "V1007B" << "OR" << "P1"
                                                    << QStringList{"rateD", "afterTime", "markUp"} << "4000";
    }
    // Turns the tags into rows, settings and session values around openFor, then types department
    // and item and reads the finished line.
    void aServiceIsPricedByTheReceivablesRules()
    {
        QFETCH(QString, client);
        QFETCH(QString, idNum);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QStringList, setup);
        QFETCH(QString, expPrice);
        QVERIFY(isDepartment(QStringLiteral("MR")));
        QVERIFY(service(QStringLiteral("S1"), QStringLiteral("LB")));
        QVERIFY(service(QStringLiteral("S2"), QStringLiteral("MR")));
        QVERIFY(procedureRates());
        // The row for class D is there to be ignored: it would show as 870 if a visit were priced
        // from this table.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) "
                                           "VALUES ('LB', 'S1', 'B', 850), ('LB', 'S1', 'D', 870)")));
        // Most of these statements change every row of their table, which is enough because one
        // patient is opened per case; "erHmo" gives a company to a single visit.
        const QHash<QString, QString> statements{
            {QStringLiteral("classC"), QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'C'")},
            {QStringLiteral("rateD"), QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'D'")},
            {QStringLiteral("hmo"), QStringLiteral("UPDATE BUILD_FILE..tbCoCompany SET IsHMO = 1")},
            {QStringLiteral("erHmo"), QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = 'C001' WHERE IDNum = 'V1006B'")},
            {QStringLiteral("intl"), QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'AME'")},
        };
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, IsInternational) "
                                           "VALUES ('AME', 'American', 1)")));
        QList<std::pair<QString, QString>> settings;
        for (const QString &tag : setup) {
            // A tag that is neither a statement nor begins with "OR" or "Enable" falls through on
            // purpose: "afterTime", "markUp" and "askMarkUp" are looked up in setup further down.
            if (statements.contains(tag))
                QVERIFY(m_r.db.exec(statements.value(tag)));
            else if (tag.startsWith(u"OR") || tag.startsWith(u"Enable"))
                settings.append({tag, QStringLiteral("1")});
        }
        QVERIFY(loadSettingList(m_r.db, settings));
        QVERIFY(hospital(QStringLiteral("clientname = '%1', IsShowMarkUp = %2").arg(client).arg(setup.contains(u"markUp") ? 1 : 0)));
        QVERIFY(openFor(idNum));
        // Written into the session once the screen is open, just before typing.
        // theAfterTimeRateByTheServerClock takes the other way and puts the same values into the
        // table before opening.
        core::NursingSettingsRecord &nursing = core::session().NursingSettings;
        nursing.AutoORMarkUp = nursing.AllowAfterTimeRate = setup.contains(u"afterTime");
        nursing.ORAfterTime = QStringLiteral("1700");
        // A frame of 24 hours covers the whole day, so the result does not depend on the time at
        // which the test runs.
        nursing.AfterTimeStatHours = 24;
        nursing.ORAfterTimeRate = 30;
        startCodeSearch();

        MessageScript script;
        if (setup.contains(u"askMarkUp"))
            script.expectDialog<charges::frmMarkUp>([](charges::frmMarkUp &d) {
                d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            });
        // The code is typed in small letters and must come back as stored: "s1" as "S1".
        typeItem(dept, item.toLower());
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::ItemCodeColumn), item);
        QCOMPARE(cell(1, charges::DescriptionColumn), item == u"P1" ? QStringLiteral("Procedure") : QStringLiteral("Service ") + item);
        QCOMPARE(cell(1, charges::QuantityColumn), QStringLiteral("1"));
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(cell(1, charges::AmountColumn), expPrice);
        // The base is the price after surcharge and international factor, 2600 and not 2000, so a
        // unit price typed later is measured against the raised one.
        QCOMPARE(cell(1, charges::BasePriceColumn), expPrice);
        QCOMPARE(grid().Col(), int(charges::QuantityColumn));
    }

    // Drugs and supplies: a positive code goes straight to the drug component, letters, 0 or less open
    // the pick list, whose choice is looked up, none as well; the item is priced by the room's class
    // where that is asked and the class has a rate; an unknown, inactive, out-of-stock item, or one on another line of the same
    // department, is refused; the line takes the in-patient price, an out-patient's by rate type "A"
    // or while supplies are priced by the base rate type, the location and the price as its base.
    void aDrugOrSupplyIsLookedUp_data()
    {
        // picked is empty when the pick list may not open, and "close" when it is closed without a
        // choice. The steps here begin with "info", "warn" or "crit", which chooses the icon.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("rateType");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("otherDept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expItem");
        QTest::addColumn<QString>("expPrice");
        const QStringList none;
        const QStringList baseType{QStringLiteral("ORSupplyRateBasePType")};
        // 50 is the in-patient price of the seeded items and 40 the other one, so the number shows
        // which of the two was taken.
        QTest::newRow("a code, in-patient") << "A1001" << "A" << none << "PH" << "1001" << "" << none << "1001" << "50";
        QTest::newRow("a code, out-patient of rate type A") << "V1007B" << "A" << none << "PH" << "1001" << "" << none << "1001" << "40";
        // Rate type B pays the in-patient price, 50; the setting in the next row brings the same
        // visit down to 40.
        QTest::newRow("out-patient of rate type B") << "V1007B" << "B" << none << "PH" << "1001" << "" << none << "1001" << "50";
        QTest::newRow("rate type B, supplies by the base type") << "V1007B" << "B" << baseType << "PH" << "1001" << "" << none
                                                                << "1001" << "40";
        QTest::newRow("in-patient, supplies by the base type") << "A1001" << "A" << baseType << "PH" << "1001" << "" << none
                                                               << "1001" << "50";
        // The rate for class B, 65, replaces 50. For a visit, which has no room, the setting
        // changes nothing and the price stays 40.
        QTest::newRow("priced by the room's class") << "A1001" << "A" << QStringList{"InventoryRoomClassRate"} << "PH" << "1001" << ""
                                                    << none << "1001" << "65";
        QTest::newRow("the room's class asked for a visit") << "V1007B" << "A" << QStringList{"InventoryRoomClassRate"} << "PH"
                                                            << "1001" << "" << none << "1001" << "40";
        // "item" is no number, so the list opens and the code chosen there, 1001, is looked up as
        // if it had been typed.
        QTest::newRow("letters open the list") << "A1001" << "A" << none << "PH" << "item" << "1001" << none << "1001" << "50";
        QTest::newRow("0 opens the list") << "A1001" << "A" << none << "PH" << "0" << "1001" << none << "1001" << "50";
        // The sign is enough to open the list, even though 1001 exists. Closing it hands on no
        // code, and the lookup of nothing gives the same box as an unknown code.
        QTest::newRow("a negative number opens the list, closed") << "A1001" << "A" << none << "PH" << "-1001" << "close"
                                                                  << QStringList{"info:Code does not exist."} << "" << "";
        // A positive number goes to the drug component directly, so no list appears before the
        // refusal.
        QTest::newRow("unknown") << "A1001" << "A" << none << "PH" << "9999" << "" << QStringList{"info:Code does not exist."} << ""
                                 << "";
        QTest::newRow("inactive") << "A1001" << "A" << none << "PH" << "1003" << ""
                                  << QStringList{"warn:Record is inactive. Please enter an active item."} << "" << "";
        QTest::newRow("no stock") << "A1001" << "A" << none << "PH" << "1002" << ""
                                  << QStringList{"crit:Item 1002 has no stocks left. The system can't process the specified item."}
                                  << "" << "";
        QTest::newRow("the same item again") << "A1001" << "A" << none << "PH" << "1004" << ""
                                             << QStringList{"info:Can't charge the same medicine/supply."} << "" << "";
        QTest::newRow("the same item under another department") << "A1001" << "A" << none << "LB" << "1004" << "" << none << "1004"
                                                                << "50";
    }
    void aDrugOrSupplyIsLookedUp()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, rateType);
        QFETCH(QStringList, settings);
        QFETCH(QString, otherDept);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QStringList, steps);
        QFETCH(QString, expItem);
        QFETCH(QString, expPrice);
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), {QStringLiteral("1001"), 10}));
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), {QStringLiteral("1002"), 0}));
        stock::Item inactive{QStringLiteral("1003"), 10};
        inactive.inactive = true;
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), inactive));
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), {QStringLiteral("1004"), 10}));
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = ?"), {rateType}));
        // 75 for class C is there to be passed over; it would show if the room's class were not
        // matched.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvRoomClassRate (ItemID, RoomClassID, SellingPrice) "
                                           "VALUES ('1001', 'B', 65), ('1001', 'C', 75)")));
        QList<std::pair<QString, QString>> rows;
        for (const QString &key : settings)
            rows.append({key, QStringLiteral("1")});
        QVERIFY(loadSettingList(m_r.db, rows));
        QVERIFY(hospital(QStringLiteral("AllowZeroOnHand = 1")));
        QVERIFY(openFor(idNum));
        // Line 2 already charges item 1004; line 3 is the empty last one.
        grid().setRows(4);
        ChargeLine other = pricedLine(otherDept, QStringLiteral("1004"), QStringLiteral("1"), QStringLiteral("50"));
        other.RowNo = QStringLiteral("2");
        entry().setLine(2, other);

        MessageScript script;
        // The list is queued ahead of the boxes, because it opens first and its result is what
        // gets refused. "close" becomes an empty string, the way a closed list is asked for here.
        if (!picked.isEmpty())
            stock::pick(script, picked == u"close" ? QString() : picked);
        for (const QString &step : steps) {
            const QString text = step.section(u':', 1);
            const ui::Icon icon = step.startsWith(u"warn") ? ui::Icon::Warning
                                  : step.startsWith(u"crit") ? ui::Icon::Critical
                                                             : ui::Icon::Information;
            script.expectMessage(text, Notification, icon);
        }
        typeItem(QStringLiteral("PH"), typed);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::ItemCodeColumn), expItem);
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(cell(1, charges::BasePriceColumn), expPrice);
        // A refused item leaves the code, the price and the base empty and the cursor on the item
        // cell, so the checks of a finished line do not apply.
        if (expItem.isEmpty()) {
            QCOMPARE(grid().Col(), int(charges::ItemCodeColumn));
            return;
        }
        QCOMPARE(cell(1, charges::QuantityColumn), QStringLiteral("1"));
        QCOMPARE(cell(1, charges::AmountColumn), expPrice);
        QCOMPARE(cell(1, charges::LocationIDColumn), QStringLiteral("L1"));
        QCOMPARE(grid().Col(), int(charges::QuantityColumn));
    }

    // A typed unit price: not below the line's base price; an operating-room procedure that may be
    // charged at any amount takes it as the amount.
    void theUnitPriceColumn_data()
    {
        // Each line starts as 2 at 150, with 150 also the base. expEditor is read only where the
        // cursor stays in the unit price.
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expPrice");
        QTest::addColumn<QString>("expAmount");
        QTest::addColumn<QString>("expEditor");
        QTest::addColumn<int>("expCol");
        // 100 is below the base, so 150 and 2 x 150 = 300 come back and the editor reopens on 150.
        QTest::newRow("below the base") << "MD" << "M1" << "100" << QStringList{"info:Unit Price should be greater >= 150"}
                                        << "150" << "300" << "150" << 5;
        // The base itself is allowed; the amount is unchanged and the cursor goes on to the next
        // line.
        QTest::newRow("at the base") << "MD" << "M1" << "150" << QStringList() << "150" << "300" << "" << 1;
        QTest::newRow("above the base") << "MD" << "M1" << "200" << QStringList() << "200" << "400" << "" << 1;
        // 500 is taken as the amount and the price is worked back from it: 500 / 2 = 250. On the
        // other lines the typed number is the price, and 200 gives 400.
        QTest::newRow("an OR procedure at any amount") << "OR" << "P1" << "500" << QStringList() << "250" << "500" << "" << 1;
    }
    // Switches on the rules for procedures in every row, so the MD rows also show that those rules
    // leave other lines alone.
    void theUnitPriceColumn()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QString, expPrice);
        QFETCH(QString, expAmount);
        QFETCH(QString, expEditor);
        QFETCH(int, expCol);
        QVERIFY(hospital(QStringLiteral("IsAllowZeroAmountForORProcedures = 1")));
        QVERIFY(loadSettingList(m_r.db, {{QStringLiteral("EditORAmount"), QStringLiteral("1")}}));
        QVERIFY(openFor());
        fillEntryLines(entry(), {pricedLine(dept, item, QStringLiteral("2"), QStringLiteral("150"))});
        MessageScript script;
        expectSteps(script, steps);
        typeInto(1, charges::UnitPriceColumn, typed);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(cell(1, charges::AmountColumn), expAmount);
        QCOMPARE(grid().Col(), expCol);
        if (expCol == charges::UnitPriceColumn)
            QCOMPARE(editor()->text(), expEditor);
    }

    // A typed amount, while amounts show and may be edited: above 0 and, to the cent, not below quantity
    // times unit price; without a unit price it gives the unit price.
    void theAmountColumn_data()
    {
        // The amount before typing is quantity times price. Column 6 as the expected one means
        // that the entry was refused; 1 means that the cursor went on to the next line.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expPrice");
        QTest::addColumn<QString>("expAmount");
        QTest::addColumn<int>("expCol");
        const QString floor = QStringLiteral("plain:Total amount should be greater than or equal to QTY * Unit Price.");
        // 3 x 12.5 = 37.5 is the lowest amount allowed. One cent less is refused, which a
        // comparison in whole units would miss; 37.5 itself passes.
        QTest::newRow("37.49 under 3 x 12.5") << "3" << "12.5" << "37.49" << QStringList{floor} << "12.5" << "37.5" << 6;
        QTest::newRow("37.5 at 3 x 12.5") << "3" << "12.5" << "37.5" << QStringList() << "12.5" << "37.5" << 1;
        // More than the product is accepted and the unit price stays 12.5, so the amount need not
        // equal quantity times price afterwards.
        QTest::newRow("40 over 3 x 12.5") << "3" << "12.5" << "40" << QStringList() << "12.5" << "40" << 1;
        // With a price of 0 there is no lower limit, and the price is derived: 40 / 2 = 20.
        QTest::newRow("40 at price 0") << "2" << "0" << "40" << QStringList() << "20" << "40" << 1;
        QTest::newRow("0") << "2" << "10" << "0" << QStringList{"info:Amount should be greater than Zero(0)."} << "10" << "20" << 6;
        // Without a quantity that division has no divisor, so the key ends in the error box. The
        // typed 40 is already in the cell and stays there, while the price remains 0.
        QTest::newRow("40 at price 0 without a quantity") << "" << "0" << "40" << QStringList{"error:Division by zero"} << "0" << "40" << 6;
    }
    // Amounts must be editable here, or column 6 would open no editor and typeInto would fail at
    // once.
    void theAmountColumn()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QString, expPrice);
        QFETCH(QString, expAmount);
        QFETCH(int, expCol);
        QVERIFY(hospital(QStringLiteral("IsAllowEditAmount = 1")));
        QVERIFY(openFor());
        ChargeLine line = pricedLine(QStringLiteral("LB"), QStringLiteral("L1"), quantity, price);
        // Set here so that the starting amount is certain: 3 x 12.5 begins at 37.5, the value the
        // refused entry has to bring back.
        line.Amount = QString::number(charges::cellNumber(quantity) * charges::cellNumber(price));
        fillEntryLines(entry(), {line});
        MessageScript script;
        expectSteps(script, steps);
        typeInto(1, charges::AmountColumn, typed);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(cell(1, charges::AmountColumn), expAmount);
        QCOMPARE(grid().Col(), expCol);
        // Looks at the editor only for the amount below the product, where it must offer the old
        // 37.5 again and not the rejected 37.49.
        if (expCol == charges::AmountColumn && steps.size() == 1 && steps.first().startsWith(u"plain"))
            QCOMPARE(editor()->text(), expAmount);
    }

    // Without Post Charges' zero-amount client rule: a line is complete with its amount above 0, a
    // package item's zero while those are saved, or an operating-room procedure's any amount.
    void aLineIsCompleteByTheReceivablesRule_data()
    {
        // Every line is an LB line with quantity 1 and price 100; item, amount and package are
        // what varies.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("complete");
        QTest::newRow("amount above 0") << "H" << "L1" << "100" << "" << true;
        QTest::newRow("amount 0") << "H" << "L1" << "0" << "" << false;
        // Gives the same answer as the row above it, which shows that the client's name plays no
        // part on this screen.
        QTest::newRow("amount 0 at client TQB") << "TQB" << "L1" << "0" << "" << false;
        QTest::newRow("no amount") << "H" << "L1" << "" << "" << false;
        // Complete at 0 because it belongs to a package and ORSaveZeroAmtSubitem is on; the row
        // "amount 0" has no package and fails under the same setting.
        QTest::newRow("package item at 0, saved") << "H" << "L1" << "0" << "PKG1" << true;
        // The line stands under LB, so it is the item P1 that makes it a procedure and not its
        // department. Even an empty amount will do.
        QTest::newRow("OR procedure at 0") << "H" << "P1" << "" << "" << true;
    }
    // Asks the rule directly and then through AddEntryLine, which has to obey it.
    void aLineIsCompleteByTheReceivablesRule()
    {
        QFETCH(QString, client);
        QFETCH(QString, item);
        QFETCH(QString, amount);
        QFETCH(QString, package);
        QFETCH(bool, complete);
        QVERIFY(hospital(QStringLiteral("clientname = '%1', IsAllowZeroAmountForORProcedures = 1").arg(client)));
        QVERIFY(loadSettingList(m_r.db, {{QStringLiteral("ORSaveZeroAmtSubitem"), QStringLiteral("1")}}));
        QVERIFY(openFor());
        ChargeLine line = pricedLine(QStringLiteral("LB"), item, QStringLiteral("1"), QStringLiteral("100"));
        line.Amount = amount;
        line.PackageID = package;
        grid().setRows(2);
        entry().setLine(1, line);
        QCOMPARE(entry().IsLineComplete(1), complete);
        // A line is added only after a complete one: the rows go from 2 to 3, or stay at 2.
        entry().AddEntryLine(1);
        QCOMPARE(grid().Rows(), complete ? 3 : 2);
    }

    // The items of each package charged go with its line, by Delete or by F3; the only package deleted
    // leaves none; another patient's lines, once cleared, take their items along.
    void aPackageLineTakesItsItemsAlong_data()
    {
        // PKG1 brings the items M1 and M2, PKG2 brings M3. expItems is what must be left after the
        // package on the given row has been removed.
        QTest::addColumn<int>("packages");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byF3");
        QTest::addColumn<QStringList>("expItems");
        QTest::newRow("the first of two, Delete") << 2 << 1 << false << QStringList{"M3"};
        QTest::newRow("the second of two, Delete") << 2 << 2 << false << QStringList{"M1", "M2"};
        QTest::newRow("the only one, Delete") << 1 << 1 << false << QStringList();
        QTest::newRow("the first of two, F3") << 2 << 1 << true << QStringList{"M3"};
        QTest::newRow("the second of two, F3") << 2 << 2 << true << QStringList{"M1", "M2"};
    }
    // Builds one or two package lines with their items, removes one of them, and then, if items
    // are left, changes the patient to see that those go as well.
    void aPackageLineTakesItsItemsAlong()
    {
        QFETCH(int, packages);
        QFETCH(int, row);
        QFETCH(bool, byF3);
        QFETCH(QStringList, expItems);
        // M9 has no location and is not gathered, which is why two packages are expected to hold
        // three items and not four.
        for (const auto &[package, item, location] :
             {std::tuple{"PKG1", "M1", "L1"}, {"PKG1", "M2", "L1"}, {"PKG1", "M9", ""}, {"PKG2", "M3", "L1"}})
            QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, "
                                               "ItemID, Quantity, Amount, LocationID) VALUES (?, 'PH', 'MED', ?, 1, NULL, ?)"),
                                {QString::fromLatin1(package), QString::fromLatin1(item), QString::fromLatin1(location)}));
        QVERIFY(openFor());
        // Does two things: it adds the package's items to the grid's list, as charging it would,
        // and returns the line to place. The braced lists below are evaluated from left to right,
        // so the items arrive as M1, M2, M3.
        const auto package = [this](int i) {
            const QString code = QStringLiteral("PKG%1").arg(i);
            charges::AddPackageItems(QStringLiteral("PK"), code, entry().PackageItems);
            return pricedLine(QStringLiteral("PK"), code, QStringLiteral("1"), QStringLiteral("1000"));
        };
        if (packages == 2)
            fillEntryLines(entry(), {package(1), package(2)});
        else
            fillEntryLines(entry(), {package(1)});
        // Three items for both packages, two for PKG1 alone.
        QCOMPARE(entry().PackageItems.size(), packages == 2 ? 3 : 2);
        // The amount was stored as NULL and has to arrive as "0", not as an empty text.
        QCOMPARE(entry().PackageItems.first().Amount, QStringLiteral("0"));

        MessageScript script;
        // Makes the row to be removed the current one and opens the editor that receives F3.
        clickCell(row, charges::DeptCodeColumn);
        // F3 removes the line without asking; the button asks first, so only that branch queues a
        // question.
        if (byF3) {
            QTest::keyClick(editor(), Qt::Key_F3);
        } else {
            script.expectMessage(QStringLiteral("Are you sure to delete the request?"), Notification, ui::Icon::Question,
                                 QMessageBox::Yes);
            m_r.command(4)->click();
        }
        QVERIFY(script.done());
        QStringList items;
        for (const charges::PackageItemLine &item : entry().PackageItems)
            items.append(item.ItemID);
        // Compared in order, so the items of the package that stays must also keep their sequence.
        QCOMPARE(items, expItems);

        // Another patient over lines typed: once the user lets them go, nothing of them is left.
        if (!expItems.isEmpty()) {
            // A second script, because the first has been closed by done(). The patient is chosen
            // in the dialog first, and the question about the entered data follows.
            MessageScript another;
            another.expectDialog<frmSearchRecievable>([](frmSearchRecievable &d) {
                searchFor(d, 0, 2, QStringLiteral("A1002"));
                doubleClickRow(resultList(d), 1);
            });
            another.expectMessage(QStringLiteral("Entered data will be cleared. Do you want to continue?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            m_r.command(3)->click();
            QVERIFY(another.done());
            QCOMPARE(m_r.text("txtId"), QStringLiteral("A1002"));
            QVERIFY(entry().PackageItems.isEmpty());
        }
    }

    // A price that is no number, a class without a rate met by the international rule, ends the key in
    // the error box and leaves the line as it was.
    void aClassWithoutARateEndsInTheErrorBox()
    {
        // S1 has rates from A to I, so it is the room's class, set to Z below, that finds none.
        QVERIFY(service(QStringLiteral("S1"), QStringLiteral("LB")));
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'Z'")));
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, IsInternational) "
                                           "VALUES ('AME', 'American', 1)")));
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'AME'")));
        // The international factor is what needs a number here; it meets the empty price and
        // raises the error before anything is written to the line.
        QVERIFY(loadSettingList(m_r.db, {{QStringLiteral("ORAllowInternationalRate"), QStringLiteral("1")}}));
        QVERIFY(openFor());
        startCodeSearch();
        MessageScript script;
        script.expectMessage(QStringLiteral("Unit price is not a valid number.") + NotifyIT, Notification, ui::Icon::Information);
        typeItem(QStringLiteral("LB"), QStringLiteral("S1"));
        QVERIFY(script.done());
        // Only the department typed before the failing key remains; no item, no description, and
        // the cursor is still on the item for another try.
        QCOMPARE(cell(1, charges::DeptCodeColumn), QStringLiteral("LB"));
        QCOMPARE(cell(1, charges::ItemCodeColumn), QString());
        QCOMPARE(cell(1, charges::DescriptionColumn), QString());
        QCOMPARE(grid().Col(), int(charges::ItemCodeColumn));
    }

    // The rest of a service's line: the accounts-receivable code of the late charges, the instrument-
    // handling fee on its revenue, a package's items gathered for the save; the same service twice on
    // one department is refused.
    void theServiceLineIsCompleted_data()
    {
        QTest::addColumn<QString>("otherDept");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expItem");
        QTest::addColumn<QString>("expAmount");
        QTest::addColumn<QString>("expARCode");
        QTest::addColumn<QStringList>("expPackageItems");
        // The price is rate B, 200. The code is 4312, stored under kind 3, and not 4310, stored
        // under kind 1 for the same department.
        QTest::newRow("a laboratory service") << "LB" << "LB" << "S1" << QStringList() << "S1" << "200" << "4312" << QStringList();
        // 1 x 200 x 1.5 = 300 at the moment the item is entered, without the quantity being typed.
        // IH has no accounts-receivable code, so that cell stays empty.
        QTest::newRow("the instrument-handling fee") << "LB" << "IH" << "S3" << QStringList() << "S3" << "300" << "" << QStringList();
        // The package is priced like a service, at 200; its items are collected beside the grid
        // and do not become lines of their own.
        QTest::newRow("a package") << "LB" << "PK" << "PKG1" << QStringList() << "PKG1" << "200" << "" << QStringList{"M1", "M2"};
        QTest::newRow("the same service again") << "LB" << "LB" << "S2" << QStringList{"Can't charge the same Service."} << "" << ""
                                                << "" << QStringList();
        QTest::newRow("the same service under another department") << "IH" << "LB" << "S2" << QStringList() << "S2" << "200"
                                                                   << "4312" << QStringList();
    }
    void theServiceLineIsCompleted()
    {
        QFETCH(QString, otherDept);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QStringList, steps);
        QFETCH(QString, expItem);
        QFETCH(QString, expAmount);
        QFETCH(QString, expARCode);
        QFETCH(QStringList, expPackageItems);
        for (const auto &[code, section] : {std::pair{"S1", "LB"}, {"S2", "LB"}, {"S3", "IH"}, {"PKG1", "PK"}})
            QVERIFY(service(QString::fromLatin1(code), QString::fromLatin1(section)));
        for (const char *packageItem : {"M1", "M2"})
            QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, "
                                               "Quantity, Amount, LocationID) VALUES ('PKG1', 'PH', 'MED', ?, 1, 5, 'L1')"),
                                {QString::fromLatin1(packageItem)}));
        // Two rows that differ only in kind and code, so the expected 4312 shows that the kind is
        // part of the lookup.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES "
                                           "('LB', 'OR', '1', '4310'), ('LB', 'OR', '3', '4312')")));
        QVERIFY(loadSettingList(m_r.db, {{QStringLiteral("ORInstrumentRevID"), QStringLiteral("IH")},
                                         {QStringLiteral("ORInstrumentHandlingFeeRate"), QStringLiteral("1.5")}}));
        QVERIFY(openFor());
        startCodeSearch();
        // Line 2 already charges S2; line 3 is the empty last one.
        grid().setRows(4);
        ChargeLine other = pricedLine(otherDept, QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("200"));
        other.RowNo = QStringLiteral("2");
        entry().setLine(2, other);
        MessageScript script;
        for (const QString &text : steps)
            script.expectMessage(text, Notification, ui::Icon::Information);
        typeItem(dept, item);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::ItemCodeColumn), expItem);
        QCOMPARE(cell(1, charges::AmountColumn), expAmount);
        QCOMPARE(cell(1, charges::ARCodeColumn), expARCode);
        QStringList packageItems;
        // Items are gathered in the order they were inserted, M1 before M2; a line that is no
        // package must leave the list empty.
        for (const charges::PackageItemLine &line : entry().PackageItems)
            packageItems.append(line.ItemID);
        QCOMPARE(packageItems, expPackageItems);
        QCOMPARE(grid().Col(), int(expItem.isEmpty() ? charges::ItemCodeColumn : charges::QuantityColumn));
    }

    // The formulary question, only for an insurer's CF4 patient and an item off the formulary, never at
    // a central-supply location; then the dosage of a pharmacy item: its frequency is the quantity
    // charged, a dosage beyond the stock empties the line, none chosen keeps the item on the line.
    void theFormularyAndTheDosage_data()
    {
        // The steps have a form of their own here: "ask:text|answer", "dose:" with the dosage to
        // pick, and "info:" or "crit:" with the text of a box.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expItem");
        QTest::addColumn<QString>("expQuantity");
        QTest::addColumn<QString>("expAmount");
        QTest::addColumn<QString>("expDosage");
        QTest::addColumn<int>("expCol");
        const QString pnf = QStringLiteral("CheckPNF");
        const QString noBypass = QStringLiteral("NoPNFByPass");
        const QString dosage = QStringLiteral("ORShowDosagePostMedicines");
        const QString ask = QStringLiteral("ask:Item is not under PNF list. Would you like to continue?");
        // No empties the item and keeps the cursor on it; Yes, in the row below, lets the item be
        // charged at 1 x 50.
        QTest::newRow("off the formulary, No") << "A1001" << "PH" << "1005" << QStringList{pnf} << QStringList{ask + "|No"} << ""
                                               << "" << "" << "" << 2;
        QTest::newRow("off the formulary, Yes") << "A1001" << "PH" << "1005" << QStringList{pnf} << QStringList{ask + "|Yes"}
                                                << "1005" << "1" << "50" << "" << 4;
        // With the bypass switched off there is no question, just a refusal.
        QTest::newRow("off the formulary, no bypass") << "A1001" << "PH" << "1005" << QStringList{pnf, noBypass}
                                                      << QStringList{"info:Item is not under PNF list."} << "" << "" << "" << ""
                                                      << 2;
        // This patient has no membership row, so the item passes without a word, even with the
        // bypass switched off.
        QTest::newRow("off the formulary, not a CF4 patient") << "A1002" << "PH" << "1005" << QStringList{pnf, noBypass}
                                                              << QStringList() << "1005" << "1" << "50" << "" << 4;
        // The item is off the formulary as well, but its department is of the central-supply kind,
        // and no question comes.
        QTest::newRow("off the formulary, central supply") << "A1001" << "CS" << "1006" << QStringList{pnf, noBypass}
                                                           << QStringList() << "1006" << "1" << "50" << "" << 4;
        QTest::newRow("on the formulary") << "A1001" << "PH" << "1001" << QStringList{pnf, noBypass} << QStringList() << "1001"
                                          << "1" << "50" << "" << 4;
        // TID has a frequency of 3, which becomes the quantity: 3 x 50 = 150.
        QTest::newRow("a dosage chosen") << "A1001" << "PH" << "1001" << QStringList{dosage} << QStringList{"dose:TID"} << "1001"
                                         << "3" << "150" << "TID" << 4;
        // Two pieces are in stock and the dosage asks for three. The item goes with its quantity
        // and price; the department stays for the next try.
        QTest::newRow("a dosage beyond the stock")
            << "A1001" << "PH" << "1007" << QStringList{dosage}
            << QStringList{"dose:TID", "crit:There is no stock left for Item 1007. The system can't process the specified item."}
            << "" << "" << "" << "" << 2;
        // Without a choice the line keeps its item at 1 x 50, but the cursor goes back to the item
        // and not on to the quantity.
        QTest::newRow("the dosage list closed")
            << "A1001" << "PH" << "1001" << QStringList{dosage}
            << QStringList{"dose:", "crit:DOSAGE ID for Item 1001 is empty. The system can't process the specified item."}
            << "1001" << "1" << "50" << "" << 2;
        QTest::newRow("no dosage for central supply") << "A1001" << "CS" << "1006" << QStringList{dosage} << QStringList() << "1006"
                                                      << "1" << "50" << "" << 4;
    }
    // Prepares both departments, the membership and the dosages for every row, so that the
    // settings and the patient alone decide what is asked.
    void theFormularyAndTheDosage()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, steps);
        QFETCH(QString, expItem);
        QFETCH(QString, expQuantity);
        QFETCH(QString, expAmount);
        QFETCH(QString, expDosage);
        QFETCH(int, expCol);
        // One description serves twice: it is stored as 1005 in L1 and, after its code is changed
        // further down, as 1006 in L2. The change must come after the first addItem.
        stock::Item offList{QStringLiteral("1005"), 10};
        offList.pnf = false;
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), {QStringLiteral("1001"), 10}));
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), offList));
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L1"), {QStringLiteral("1007"), 2}));
        QVERIFY(stock::addDepartment(m_r.db, QStringLiteral("CS"), QStringLiteral("L2"), QStringLiteral("C"), false));
        offList.code = QStringLiteral("1006");
        QVERIFY(stock::addItem(m_r.db, QStringLiteral("L2"), offList));
        // Given to A1001 alone; this row is what separates that patient from A1002 in the
        // formulary cases.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientPHIC (IDNum, MembershipNum, IsValidated) "
                                           "VALUES ('A1001', 'PH-1', 1)")));
        // OD with a frequency of 1 would give 1 x 50, so a quantity of 3 shows that the picked
        // dosage was used.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Frequency) VALUES ('TID', '3'), ('OD', '1')")));
        QList<std::pair<QString, QString>> rows;
        for (const QString &key : settings)
            rows.append({key, QStringLiteral("1")});
        QVERIFY(loadSettingList(m_r.db, rows));
        QVERIFY(hospital(QStringLiteral("AllowZeroOnHand = 1")));
        QVERIFY(openFor(idNum));
        startCodeSearch();

        MessageScript script;
        // Read here and not by expectSteps, because a question carries both its text and its
        // answer. "dose:" leaves arg empty, and the list is then closed without a choice.
        for (const QString &step : steps) {
            const QString kind = step.section(u':', 0, 0);
            const QString arg = step.section(u':', 1);
            if (kind == u"dose")
                stock::pick(script, arg);
            else if (kind == u"ask")
                script.expectMessage(arg.section(u'|', 0, 0), QStringLiteral("Confirmation"), ui::Icon::Question,
                                     arg.section(u'|', 1) == u"Yes" ? QMessageBox::Yes : QMessageBox::No);
            else
                script.expectMessage(arg, Notification, kind == u"crit" ? ui::Icon::Critical : ui::Icon::Information);
        }
        typeItem(dept, typed);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::ItemCodeColumn), expItem);
        QCOMPARE(cell(1, charges::QuantityColumn), expQuantity);
        QCOMPARE(cell(1, charges::AmountColumn), expAmount);
        QCOMPARE(cell(1, charges::DosageIDColumn), expDosage);
        // The department survives every outcome, including the line emptied for lack of stock.
        QCOMPARE(cell(1, charges::DeptCodeColumn), dept);
        QCOMPARE(grid().Col(), expCol);
    }

    // Only "MD" as typed is the doctors' department: with a blank after it the code is a department of
    // services, whose catalogue knows no doctors.
    void theDoctorsDepartmentIsTheCodeAsTyped_data()
    {
        // Two catalogues are filled, doctors and services, and one code from each is tried under
        // "MD" and "MD ".
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expItem");
        QTest::addColumn<QString>("expDescription");
        QTest::addColumn<QString>("expPrice");
        QTest::newRow("MD, a doctor") << "MD" << "D002" << "D002" << "Santos, Jose" << "9500";
        // The blank sends D002 to the services, where it is unknown. The code is dropped without a
        // box, since the script expects none.
        QTest::newRow("MD and a blank, a doctor") << "MD " << "D002" << "" << "" << "";
        // M1 is found there and costs rate B, 200, the class of the patient's room.
        QTest::newRow("MD and a blank, a service of MD") << "MD " << "M1" << "M1" << "Service M1" << "200";
        QTest::newRow("MD, a service of MD") << "MD" << "M1" << "" << "" << "";
    }
    // Types a department with or without its blank and looks at which catalogue answered.
    void theDoctorsDepartmentIsTheCodeAsTyped()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QString, expItem);
        QFETCH(QString, expDescription);
        QFETCH(QString, expPrice);
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D002', 'B', 9500)")));
        QVERIFY(service(QStringLiteral("M1"), QStringLiteral("MD")));
        QVERIFY(openFor());
        startCodeSearch();
        MessageScript script;
        typeItem(dept, typed);
        QVERIFY(script.done());
        // The blank must still be in the cell, because trimming it would turn the line into a
        // doctor's.
        QCOMPARE(cell(1, charges::DeptCodeColumn), dept);
        QCOMPARE(cell(1, charges::ItemCodeColumn), expItem);
        QCOMPARE(cell(1, charges::DescriptionColumn), expDescription);
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(grid().Col(), int(expItem.isEmpty() ? charges::ItemCodeColumn : charges::QuantityColumn));
    }

    // A price of 0 is refused and its line emptied while amounts are hidden, except on "OR"; shown
    // amounts let every department through.
    void theZeroPriceCheck_data()
    {
        // refused stands for everything that follows from it: the critical box, the emptied line
        // and the return to the department.
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("refused");
        QTest::newRow("laboratory, amounts hidden") << false << "LB" << "Z1" << true;
        // The price is 0 here too, but OR is exempt, so the item stays and the cursor goes on to
        // the quantity.
        QTest::newRow("operating room, amounts hidden") << false << "OR" << "Z2" << false;
        QTest::newRow("laboratory, amounts shown") << true << "LB" << "Z1" << false;
        QTest::newRow("a priced service, amounts hidden") << false << "LB" << "S1" << false;
    }
    // Tries two free items and one priced service while amounts are hidden or shown.
    void theZeroPriceCheck()
    {
        QFETCH(bool, showAmount);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(bool, refused);
        QVERIFY(service(QStringLiteral("S1"), QStringLiteral("LB")));
        // The rates are stored as 0 and not left out, since a missing rate is a different case. B
        // is the one that counts for this patient.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                           "SectionID, RateA, RateB) VALUES ('Z1', 'Free test', 'LB', 'USE', 0, 0), "
                                           "('Z2', 'Free room use', 'OR', 'USE', 0, 0)")));
        QVERIFY(hospital(QStringLiteral("IsShowAmount = %1").arg(showAmount ? 1 : 0)));
        QVERIFY(openFor());
        startCodeSearch();
        MessageScript script;
        if (refused)
            script.expectMessage(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\n"
                                                "Please contact EDP for further assistance."),
                                 Notification, ui::Icon::Critical);
        typeItem(dept, item);
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::DeptCodeColumn), refused ? QString() : dept);
        QCOMPARE(cell(1, charges::ItemCodeColumn), refused ? QString() : item);
        QCOMPARE(grid().Row(), 1);
        // A refused item takes its department with it, so the entry starts again from column 1 of
        // the same line, with an open and empty editor.
        QCOMPARE(grid().Col(), int(refused ? charges::DeptCodeColumn : charges::QuantityColumn));
        QVERIFY(grid().isEditorOpen());
        if (refused)
            QVERIFY(editor()->text().isEmpty());
    }

    // The mark-up the user chooses for an operating-room procedure of 2000: added, multiplied, or the old
    // factor, each shown in the line's mark-up; an international patient's 1.1 comes first.
    void theMarkUpChosenForAProcedure_data()
    {
        // newMarkUps selects the table the mark-up is stored in and the setting that goes with it.
        // operation is "+" or "*" for the new kind and empty for the old one.
        QTest::addColumn<bool>("newMarkUps");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("international");
        QTest::addColumn<QString>("expPrice");
        QTest::addColumn<QString>("expMarkUp");
        // 2000 + 500 = 2500, and the line shows the sum that was added.
        QTest::newRow("type 2, 500") << true << 500.0 << "+" << false << "2500" << "500";
        // 2000 + 2000 x 0.25 = 2500, shown as a percentage.
        QTest::newRow("type 1, 0.25") << true << 0.25 << "*" << false << "2500" << "25%";
        // The old kind stores the whole factor: 2000 x 1.25 = 2500, shown as 25 without the sign.
        QTest::newRow("the old factor 1.25") << false << 1.25 << "" << false << "2500" << "25";
        // 2000 x 1.1 = 2200, then + 500 = 2700. The other order would give 2750, so the sum tells
        // them apart.
        QTest::newRow("international, then type 2") << true << 500.0 << "+" << true << "2700" << "500";
        // 2000 x 1.1 x 1.25 = 2750; with two factors the order does not show in the price.
        QTest::newRow("international, then the old factor") << false << 1.25 << "" << true << "2750" << "25";
    }
    // Stores a single mark-up, lets the script choose it in the dialog and checks the price and
    // the text shown for it.
    void theMarkUpChosenForAProcedure()
    {
        QFETCH(bool, newMarkUps);
        QFETCH(double, value);
        QFETCH(QString, operation);
        QFETCH(bool, international);
        QFETCH(QString, expPrice);
        QFETCH(QString, expMarkUp);
        QVERIFY(procedureRates());
        // One row goes into the table of the kind under test and the other table gets none, so the
        // dialog has to read the right one.
        QVERIFY(newMarkUps ? m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, "
                                                        "Operation) VALUES ('M1', ?, 'After office hours', 'A', ?)"),
                                         {value, operation})
                           : m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES ('Factor', ?)"),
                                         {value}));
        QList<std::pair<QString, QString>> settings{{QStringLiteral("UseNewORMarkUp"), newMarkUps ? QStringLiteral("1") : QStringLiteral("0")}};
        if (international) {
            QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, IsInternational) "
                                               "VALUES ('AME', 'American', 1)")));
            QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'AME'")));
            settings.append({QStringLiteral("ORAllowInternationalRate"), QStringLiteral("1")});
        }
        QVERIFY(loadSettingList(m_r.db, settings));
        QVERIFY(hospital(QStringLiteral("IsShowMarkUp = 1")));
        QVERIFY(openFor());
        startCodeSearch();
        MessageScript script;
        // The order of the clicks matters: the box is ticked and row 1, the first below the
        // heading, is made current before the button takes the choice.
        script.expectDialog<charges::frmMarkUp>([](charges::frmMarkUp &d) {
            d.findChild<QCheckBox *>(QStringLiteral("chkMarkup"))->click();
            d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexMarkUp"))->setRow(1);
            d.findChild<QPushButton *>(QStringLiteral("cmdOption"))->click();
        });
        typeItem(QStringLiteral("OR"), QStringLiteral("P1"));
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(cell(1, charges::MarkUpColumn), expMarkUp);
        QCOMPARE(cell(1, charges::QuantityColumn), QStringLiteral("1"));
        QCOMPARE(cell(1, charges::AmountColumn), expPrice);
        // The chosen mark-up becomes part of the base, so a later unit price may not fall back to
        // 2000.
        QCOMPARE(cell(1, charges::BasePriceColumn), expPrice);
    }

    // The after-time rate on a new operating-room procedure line by the server's clock: inside the STAT
    // time frame (whole hours from its start, maybe past midnight) or on a holiday, the rate is added
    // at once and no mark-up is offered; a frame that is not configured says so and only a holiday
    // raises the price; a start that is no time shows the error box.
    void theAfterTimeRateByTheServerClock_data()
    {
        // start is the stored text of the time, hours the length of the frame, now the server's
        // time. message is empty, "misconfigured" or "error"; price is rate B before the
        // surcharge.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expPrice");
        // The start belongs to the frame: 17:00 is in, 16:59 is not.
        QTest::newRow("1700/8 at 17:00") << "1700" << 8 << QTime(17, 0) << false << 30 << "2000" << "" << "2600";
        QTest::newRow("1700/8 at 00:59") << "1700" << 8 << QTime(0, 59) << false << 30 << "2000" << "" << "2600";
        // 17 + 8 = 25, so the frame ends at 1 in the morning. The end is outside: 00:59 pays 2600,
        // 01:00 pays 2000.
        QTest::newRow("1700/8 at 01:00") << "1700" << 8 << QTime(1, 0) << false << 30 << "2000" << "" << "2000";
        QTest::newRow("1700/8 at 16:59") << "1700" << 8 << QTime(16, 59) << false << 30 << "2000" << "" << "2000";
        QTest::newRow("2200/10 at 07:59") << "2200" << 10 << QTime(7, 59) << false << 30 << "2000" << "" << "2600";
        QTest::newRow("2200/10 at 08:00") << "2200" << 10 << QTime(8, 0) << false << 30 << "2000" << "" << "2000";
        // 8 + 16 = 24: the frame reaches midnight exactly and does not run into the next day, so
        // 00:00 is outside.
        QTest::newRow("0800/16 at 23:59") << "0800" << 16 << QTime(23, 59) << false << 30 << "2000" << "" << "2600";
        QTest::newRow("0800/16 at 00:00") << "0800" << 16 << QTime(0, 0) << false << 30 << "2000" << "" << "2000";
        // The minutes of the start are dropped: 1730 counts from 17:00, so 17:05 is inside and the
        // frame ends at 01:00 and not at 01:30.
        QTest::newRow("1730/8 at 17:05, as 1700") << "1730" << 8 << QTime(17, 5) << false << 30 << "2000" << "" << "2600";
        QTest::newRow("1730/8 at 01:00, as 1700") << "1730" << 8 << QTime(1, 0) << false << 30 << "2000" << "" << "2000";
        QTest::newRow("24 hours") << "1700" << 24 << QTime(12, 0) << false << 30 << "2000" << "" << "2600";
        // A length of 0 or 25 hours is out of range, while 24 is accepted and covers the whole
        // day. The box does not stop the entry; the price stays 2000.
        QTest::newRow("0 hours") << "1700" << 0 << QTime(20, 0) << false << 30 << "2000" << "misconfigured" << "2000";
        QTest::newRow("25 hours") << "1700" << 25 << QTime(20, 0) << false << 30 << "2000" << "misconfigured" << "2000";
        // The holiday is looked at even after the box about the frame, so 30 percent is added all
        // the same.
        QTest::newRow("25 hours on a holiday") << "1700" << 25 << QTime(20, 0) << true << 30 << "2000" << "misconfigured" << "2600";
        QTest::newRow("a holiday outside the frame") << "1700" << 8 << QTime(12, 0) << true << 30 << "2000" << "" << "2600";
        QTest::newRow("a blank start") << " " << 8 << QTime(20, 0) << false << 30 << "2000" << "error" << "2000";
        // The same holds after the error box: the holiday still brings 2600.
        QTest::newRow("a blank start on a holiday") << " " << 8 << QTime(20, 0) << true << 30 << "2000" << "error" << "2600";
        // With no start stored at all nothing is said and not even the holiday counts.
        QTest::newRow("no start") << "" << 8 << QTime(20, 0) << true << 30 << "2000" << "" << "2000";
        // 100 x 1.15 = 115, a second rate and price to show that neither is fixed.
        QTest::newRow("15% on 100") << "1700" << 8 << QTime(20, 0) << false << 15 << "100" << "" << "115";
    }
    // Sets the server's clock, stores the frame and enters P1 on a new line; the expected price
    // also decides whether the mark-up dialog is awaited.
    void theAfterTimeRateByTheServerClock()
    {
        QFETCH(QString, start);
        QFETCH(int, hours);
        QFETCH(QTime, now);
        QFETCH(bool, holiday);
        QFETCH(int, rate);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, expPrice);
        // A fixed day, used for the clock and for the holiday alike, so the two agree whenever the
        // test runs.
        const QDate today(2026, 12, 21);
        QVERIFY(procedureRates());
        // Comes after procedureRates, which would otherwise put B back to 2000; B is the class of
        // the patient's room.
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateB = ? WHERE OtherRevenueID = 'P1'"), {price}));
        if (holiday)
            QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName) VALUES (?, 'Feast')"), {today}));
        // An empty start is stored as NULL and a blank one as text. The two behave differently, as
        // the rows "no start" and "a blank start" show.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (AllowAfterTimeRate, ORAfterTime, ORAfterTimeRate, "
                                           "AutoORMarkUp, AfterTimeStatHours) VALUES (1, ?, ?, 1, ?)"),
                            {start.isEmpty() ? QVariant() : QVariant(start), rate, hours}));
        QVERIFY(hospital(QStringLiteral("IsShowMarkUp = 1")));
        // The clock is set on the connection before the screen opens, so everything the screen
        // asks of the server gets this time.
        m_r.db.conn().setFixedServerTime(QDateTime(today, now));
        QVERIFY(openFor());
        startCodeSearch();
        MessageScript script;
        if (message == u"misconfigured")
            script.expectMessage(QStringLiteral("STAT time frame is not properly configured. Please notify the EDP department."),
                                 Notification, ui::Icon::Information);
        else if (message == u"error")
            script.expectErrorBox();
        // Without the surcharge the user is offered a mark-up, and declines it.
        if (expPrice == price)
            script.expectDialog<charges::frmMarkUp>([](charges::frmMarkUp &d) {
                d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            });
        typeItem(QStringLiteral("OR"), QStringLiteral("P1"));
        QVERIFY(script.done());
        QCOMPARE(cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(cell(1, charges::QuantityColumn), QStringLiteral("1"));
        QCOMPARE(cell(1, charges::AmountColumn), expPrice);
        QCOMPARE(cell(1, charges::BasePriceColumn), expPrice);
        // The surcharge is not written as a mark-up: the column stays empty after it, and after a
        // cancelled dialog as well.
        QCOMPARE(cell(1, charges::MarkUpColumn), QString());
    }

    // The after-time rate on a line that holds a quantity raises its amount with it.
    void theAfterTimeRateRaisesTheAmountByTheQuantity()
    {
        // Twenty-four hours from 1700 cover any time of day, so the clock needs no fixing here.
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (AllowAfterTimeRate, ORAfterTime, ORAfterTimeRate, "
                                           "AutoORMarkUp, AfterTimeStatHours) VALUES (1, '1700', 30, 1, 24)")));
        QVERIFY(openFor());
        // The price is given with the line, so P1 needs no rates and no code search is started.
        fillEntryLines(entry(), {pricedLine(QStringLiteral("OR"), QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("1000"))});
        auto *services = m_r.screen()->findChild<charges::ServiceEntry *>(QStringLiteral("ServiceEntry"));
        QVERIFY(services);
        // Calls the surcharge directly, because typing an item always gives quantity 1. The last
        // argument says how an empty quantity would be counted; this line has 2, so it does not
        // matter here.
        services->adjustments().ApplyAfterTimeMarkUp(1, charges::PriceAdjustments::EmptyQuantity::CountsAsZero);
        // 1000 x 1.3 = 1300, and 2 x 1300 = 2600. An amount raised without the quantity would show
        // 1300.
        QCOMPARE(cell(1, charges::UnitPriceColumn), QStringLiteral("1300"));
        QCOMPARE(cell(1, charges::AmountColumn), QStringLiteral("2600"));
        // The grid remembers that the surcharge has been applied, apart from the line's own cells.
        QVERIFY(entry().AfterTimeMarkUpApplied);
    }
};

// Supplies the program's entry point. The include after it is needed because a class with Q_OBJECT
// is defined in a source file: without its meta-object code the slots would not be found and the
// program would not link.
SURGIVANT_TEST_MAIN(tst_ReceivableLines)
#include "tst_ReceivableLines.moc"
