/*
 * Drives the walk-in assessment screen through its own widgets and checks the grid, the message
 * boxes, the database rows and the printed pages. Before each test, and each row of test data,
 * init builds a database, the shared components and a main window, and cleanup takes them down in
 * an order that matters. A test first changes the settings it needs, then calls open(), then types
 * into the grid's cell editor or clicks the command buttons. Expected boxes are queued in a
 * MessageScript before the step that raises them, and done() then confirms that they were used.
 */
#include "AssessmentsScreens.h"
#include "CashAssessmentFixture.h"
#include "ChargeEntryGrid.h"
#include "ComponentFactory.h"
#include "EntryLines.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PasteKeys.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "StockItems.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmAssessmentEntry.h"
#include "frmReportViewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

using assessments::frmAssessmentEntry;
using charges::ChargeLine;

namespace {

// Second argument of expectMessage: refusals of a typed cell value are expected under Program with
// no icon, those of the save and revoke buttons under Notification with a warning icon.
const QString Notification = QStringLiteral("Notification");
const QString Program = QStringLiteral("Surgivant");

// Builds a line whose amount agrees with its quantity and price: "3" and "350" give "1050".
// QString::number keeps six significant digits, so a product of a million or more would turn into
// exponent form and no longer read as a plain amount.
ChargeLine walkInLine(const QString &dept, const QString &item, const QString &quantity, const QString &price)
{
    ChargeLine l = assessmentLine(dept, item, quantity, price, QString::number(quantity.toDouble() * price.toDouble()));
    // The base price is the floor for a typed unit price, so a prefilled line needs it just as a
    // looked-up one does.
    l.BasePrice = price;
    return l;
}

} // namespace

// The walk-in assessment as the main window's menu opens it: its item entry, save, slip, list,
// reprint and revoke.
class tst_frmAssessmentEntry : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Declared after m_db, so it is destroyed before it even if cleanup did not run. The screen
    // and the report viewers are looked up below it rather than held, which leaves no pointer to
    // renew between tests.
    std::unique_ptr<QMainWindow> m_main;

    // Null until open() has succeeded. The helpers below dereference it unchecked, so a test has
    // to verify open() first.
    frmAssessmentEntry *screen() const { return m_main->findChild<frmAssessmentEntry *>(); }
    charges::ChargeEntryGrid &entry() const { return screen()->entryGrid(); }
    controls::FlexGrid &grid() const { return entry().grid(); }
    QLineEdit *editor() const { return grid().editor(); }
    // Row 0 is the header and lines start at row 1. The tests use columns 1 department, 2 item, 3
    // description, 4 quantity, 5 unit price, 6 amount and 10 base price.
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }
    // The index is appended to a name that already ends in 1, so command(3) finds "Command13". The
    // tests use 0 to save and 3 to fill the list.
    QPushButton *command(int index) const { return screen()->findChild<QPushButton *>(QStringLiteral("Command1%1").arg(index)); }
    // Buttons for the line chosen in the list: 0 reprints its slip, 1 revokes it.
    QPushButton *option(int index) const { return screen()->findChild<QPushButton *>(QStringLiteral("cmdOption%1").arg(index)); }
    controls::FlexGrid *list() const { return screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList")); }
    QLineEdit *name() const { return screen()->findChild<QLineEdit *>(QStringLiteral("txtName")); }
    // Row and column are both set before EnterCell runs, so it acts on the target cell and not on
    // a mix of the old and new position.
    void goTo(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
        entry().EnterCell();
    }
    // Real key events are sent, so the editor's key handling takes part, unlike with setText. A
    // failed check here returns from this helper only: the test is marked as failed but its next
    // lines still run.
    void type(const QString &text)
    {
        QVERIFY2(grid().isEditorOpen(), qPrintable(QStringLiteral("no editor at %1,%2").arg(grid().Row()).arg(grid().Col())));
        // The cell's present text is removed first; otherwise the keys would be added to it.
        editor()->clear();
        QTest::keyClicks(editor(), text);
        // Return commits the cell and may move the cursor, which is why two type() calls in a row
        // can fill the department and then the item.
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // Opens the screen by its registered name with the properties a menu would pass, and returns
    // false if no such screen is then found under the main window. Settings a test depends on are
    // written before this call.
    bool open()
    {
        QVariantList departments;
        // Each department is a pair of code and name. The tests type LB, MD, PK and CX; OR is the
        // department the screen is opened for.
        for (const char *code : {"OR", "LB", "MD", "PK", "CX"})
            departments.append(QStringList{QString::fromLatin1(code), QStringLiteral("Dept")});
        core::screens().open(QStringLiteral("frmAssessmentEntry"), m_main.get(),
                             {{QStringLiteral("lvwDepartments"), departments},
                              {QStringLiteral("lblDeptCode"), QStringLiteral("OR")},
                              {QStringLiteral("Caption"), QStringLiteral("CASH ASSESSMENT ENTRY (WALK-IN PATIENTS)")}});
        return screen() != nullptr;
    }
    // Takes the text of a SET clause, such as "IsAllowEditAmount = 1". There is no WHERE, so the
    // change reaches every row of the table.
    bool hospital(const QString &columns)
    {
        return m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + columns);
    }
    // The counter holds the next number to give out: after a save numbered C100O it reads 101.
    qint64 chargeSlip() { return m_db.scalar(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip")).toLongLong(); }
    // Takes the last viewer found, because the first slip's viewer may still exist when the
    // reprint is checked. Returns null if there is none.
    reports::frmReportViewer *viewer() const
    {
        const auto viewers = m_main->findChildren<reports::frmReportViewer *>();
        return viewers.isEmpty() ? nullptr : viewers.last();
    }

private Q_SLOTS:
    // The database comes first since nearly everything after it writes to it or is handed its
    // connection; the window comes late, once the components and the screen registry are ready.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        // Clears the accounts so that RN100, added next, is the only user a validation can match.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|9|22|")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // Signed in with the right "9" that opened the screen.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        // IsAllowEditAmount is not set here; the test rows that type an amount turn it on through
        // hospital().
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, IsPrintChargeSlip) "
                                         "VALUES ('H', 'H', 1, 1)")));
        // With 0 a second line can still be opened, as aUnitPriceHasItsFloor needs. Tests of the
        // limit set 3 or 1 instead.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (AssessmentMaxItems) VALUES (0)")));
        QVERIFY(stock::addDepartment(m_db, QStringLiteral("CX"), QStringLiteral("CXOR"), QStringLiteral("C")));
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("10023"), 5, 50, 40}));
        // This code is both a stock item at 40 and, by the next insert, a package with RateA 700.
        // The expected price of 700 with the description "Item 1002P" shows the rate coming from
        // the package and the text from the stock item.
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("1002P"), 5, 50, 40}));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvPackage (packageid, Description, RateA, RateB) VALUES ('1002P', 'Kit', 700, 900)")));
        // RateA and RateB differ for each service, so a price taken from the wrong rate shows up
        // at once: CBC must give 350, not 400.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB) VALUES "
                                         "('CBC', 'Complete blood count', 'LB', 350, 400), ('UA', 'Urinalysis', 'LB', 80, 90)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('DR01', 'Castillo', 'Roberto')")));
        QVERIFY(addPackage(m_db));
        // Has to follow addPackage, as an update before it would find no PKG1 row. The save test
        // expects this 30000 as the amount.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateA = 30000 WHERE OtherRevenueID = 'PKG1'")));
        // The slips are compared with stored page dumps, so the server's time is pinned. It also
        // differs from the 20 December date that the reprint test gives its line.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        QVERIFY(stock::startComponents(m_db));
        // A reference to the shared slot itself, so the assignment below installs the component
        // where the screen's look-ups can reach it.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_db.conn());
        search->setSearchMode(false);
        // Needed before open(), which asks for the screen by name. It runs again before every
        // test, so registering has to bear repetition.
        assessments::registerAssessmentsScreens();
        m_main = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea;
        // The main window takes ownership of the area here, so it is freed with m_main and not
        // separately.
        m_main->setCentralWidget(area);
        m_main->resize(1366, 768);
        // A child widget counts as visible only when its ancestors are shown; the check that
        // cmdCDF is visible depends on this.
        m_main->show();
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("12 Rizal Avenue, Pasig"), area});
    }
    // Windows go first, while the engine, the components and the connection that they may use
    // still exist. The database closes last because the report context and the code search were
    // both given its connection.
    void cleanup()
    {
        m_main.reset();
        reports::resetEngine();
        stock::stopComponents();
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    // Opened from the menu: the caption, one line of 11 columns, the prompt, CDF shown and disabled.
    void opensOnOneLine()
    {
        QVERIFY(open());
        QCOMPARE(screen()->windowTitle(), QStringLiteral("CASH ASSESSMENT ENTRY (WALK-IN PATIENTS)"));
        QCOMPARE(grid().Cols(), 11);
        // The header and one empty line.
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(screen()->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(),
                 QStringLiteral("Type the Department Code.(See Department Codes for the list)"));
        auto *cdf = screen()->findChild<QPushButton *>(QStringLiteral("cmdCDF"));
        QVERIFY(cdf->isVisible());
        QVERIFY(!cdf->isEnabled());
        // The name takes capitals; Enter moves on only from a name.
        name()->setFocus();
        // Typed in lower case through key events, so the capitals expected next come from the
        // field itself.
        QTest::keyClicks(name(), QStringLiteral("dela cruz"));
        QCOMPARE(name()->text(), QStringLiteral("DELA CRUZ"));
    }

    // What each look-up writes, and where the cursor goes next.
    void eachKindOfItemIsPriced_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("medicine by code, out-patient price") << "CX" << "10023" << "" << "Item 10023" << "1" << "40" << "40";
        // "item" is not a code, so the pick list opens and the script chooses 10023 from it. An
        // empty third value means that no list is expected.
        QTest::newRow("medicine through the pick list") << "CX" << "item" << "10023" << "Item 10023" << "1" << "40" << "40";
        // The leading blank in " 700" is part of the expected cell text, as the comparison is
        // exact; the amount carries none.
        QTest::newRow("package code at class A") << "CX" << "1002P" << "" << "Item 1002P" << "1" << " 700" << "700";
        QTest::newRow("doctor at 0") << "MD" << "DR01" << "" << "Castillo, Roberto" << "1" << "0" << "0";
        QTest::newRow("service at rate A") << "LB" << "CBC" << "" << "Complete blood count" << "1" << "350" << "350";
    }
    void eachKindOfItemIsPriced()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, price);
        QVERIFY(open());
        // The pick is queued before typing because the list opens, and has to be answered, while
        // type() is still running.
        MessageScript script;
        if (!picked.isEmpty())
            stock::pick(script, picked);
        type(dept);
        type(typed);
        QVERIFY(script.done());
        QTEST(cell(1, 3), "description");
        QTEST(cell(1, 4), "quantity");
        QCOMPARE(cell(1, 5), price);
        QTEST(cell(1, 6), "amount");
        // The look-up stores the same text as base price, which later serves as the floor for a
        // typed price.
        QCOMPARE(cell(1, 10), price);
        QCOMPARE(grid().Col(), 4);
    }

    // A service looked up again keeps the line's quantity; a medicine sets it back to 1.
    void aQuantityIsKeptOrReset()
    {
        QVERIFY(open());
        // Both lines start at quantity 3, so a kept quantity can be told from a reset one.
        fillEntryLines(entry(), {walkInLine(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("3"), QStringLiteral("350")),
                                 walkInLine(QStringLiteral("CX"), QStringLiteral("10023"), QStringLiteral("3"), QStringLiteral("40"))});
        goTo(1, 2);
        type(QStringLiteral("UA"));
        QCOMPARE(cell(1, 4), QStringLiteral("3"));
        // 3 kept from the old line times UA's rate of 80.
        QCOMPARE(cell(1, 6), QStringLiteral("240"));
        goTo(2, 2);
        type(QStringLiteral("10023"));
        QCOMPARE(cell(2, 4), QStringLiteral("1"));
        // 1 times 40; with the quantity kept it would have been 120.
        QCOMPARE(cell(2, 6), QStringLiteral("40"));
    }

    // The typed unit price and amount and their floors; the quantity's refusals; all plain boxes.
    void typedValuesAreChecked_data()
    {
        QTest::addColumn<bool>("editAmount");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // The line starts as one CBC at 350, so a refused value must leave both price and amount
        // at 350.
        QTest::newRow("quantity 0") << false << 4 << "0" << "Quantity should be greater than Zero." << "350" << "350";
        QTest::newRow("quantity a fraction") << false << 4 << "1.5" << "You are only allowed to enter whole number for quantity."
                                             << "350" << "350";
        QTest::newRow("quantity 2") << false << 4 << "2" << "" << "350" << "700";
        // Pasted past the key filter, decimals allowed: no number is read by its first digits.
        QTest::newRow("quantity 1e308 pasted") << false << 4 << "paste:1e308" << "Quantity is not a valid number." << "350" << "350";
        QTest::newRow("quantity 2 boxes pasted") << false << 4 << "paste:2 boxes" << "Quantity is not a valid number." << "350" << "350";
        // Accepted because pasted rows run with ORDecimalQty on: 2.5 times 350 is 875.
        QTest::newRow("quantity 2.5 pasted") << false << 4 << "paste:2.5" << "" << "350" << "875";
        QTest::newRow("amount 0") << true << 6 << "0" << "Amount should be greater than Zero." << "350" << "350";
        QTest::newRow("amount below the price") << true << 6 << "300"
                                                << "Total Amount should be greater than or equal to QTY * Unit Price." << "350" << "350";
        // An amount above 1 times 350 stands as typed and leaves the unit price alone.
        QTest::newRow("amount above the price") << true << 6 << "500" << "" << "350" << "500";
    }
    void typedValuesAreChecked()
    {
        QFETCH(bool, editAmount);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        if (editAmount)
            QVERIFY(hospital(QStringLiteral("IsAllowEditAmount = 1")));
        // The prefix only marks how the value is entered; mid(6) cuts it off, so "paste:2.5"
        // pastes "2.5".
        const bool pasted = typed.startsWith(u"paste:");
        if (pasted)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('ORDecimalQty', '1')")));
        QVERIFY(open());
        type(QStringLiteral("LB"));
        type(QStringLiteral("CBC"));
        goTo(1, col);
        // Created after the two look-ups, so it covers only the value under test. With no message
        // nothing is queued and done() holds from the start.
        MessageScript script;
        if (!message.isEmpty())
            script.expectMessage(message, Program, ui::Icon::NoIcon);
        if (pasted)
            pasteAndEnter(editor(), typed.mid(6));
        else
            type(typed);
        QVERIFY(script.done());
        QTEST(cell(1, 5), "price");
        QTEST(cell(1, 6), "amount");
    }

    // A doctor's fee typed in the unit price, which a click reaches: any price from 0 up, and the
    // line ends there; a service's floor is its base price.
    void aUnitPriceHasItsFloor()
    {
        QVERIFY(open());
        type(QStringLiteral("MD"));
        type(QStringLiteral("DR01"));
        goTo(1, 5);
        type(QStringLiteral("1500"));
        QCOMPARE(cell(1, 6), QStringLiteral("1500"));
        // The finished line opens a second one, with the cursor on its department.
        QCOMPARE(grid().Row(), 2);
        QCOMPARE(grid().Col(), 1);
        fillEntryLines(entry(), {entry().line(1), walkInLine(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"),
                                                             QStringLiteral("350"))});
        MessageScript script;
        script.expectMessage(QStringLiteral("Unit Price should be greater >= 350"), Program, ui::Icon::NoIcon);
        goTo(2, 1);
        // Only the department is retyped. The refusal at 350 shows that the floor still follows
        // the line's base price, although doctors' fees may go down to 0.
        type(QStringLiteral("MD"));
        goTo(2, 5);
        type(QStringLiteral("300"));
        QVERIFY(script.done());
        QCOMPARE(cell(2, 5), QStringLiteral("350"));
        // The refused 300 is replaced in the open editor too, not just in the cell.
        QCOMPARE(editor()->text(), QStringLiteral("350"));
    }

    // Three lines at most; Up and Down to any line; Left and Right give back the cell's text.
    void theGridHoldsItsMostLines()
    {
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET AssessmentMaxItems = 3")));
        QVERIFY(open());
        fillEntryLines(entry(), {walkInLine(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("350")),
                                 walkInLine(QStringLiteral("LB"), QStringLiteral("UA"), QStringLiteral("1"), QStringLiteral("80"))});
        goTo(3, 1);
        type(QStringLiteral("MD"));
        type(QStringLiteral("DR01"));
        goTo(3, 5);
        type(QStringLiteral("100"));
        // The header and three lines: completing the third adds no fourth.
        QCOMPARE(grid().Rows(), 4);
        goTo(1, 4);
        QTest::keyClick(editor(), Qt::Key_Down);
        QTest::keyClick(editor(), Qt::Key_Down);
        QCOMPARE(grid().Row(), 3);
        // Already on the last line, so Down has no effect.
        QTest::keyClick(editor(), Qt::Key_Down);
        QCOMPARE(grid().Row(), 3);
        // Set without Return, so the 9 is never committed; Left then restores the 1 and stays in
        // the column.
        editor()->setText(QStringLiteral("9"));
        QTest::keyClick(editor(), Qt::Key_Left);
        QCOMPARE(grid().Col(), 4);
        QCOMPARE(editor()->text(), QStringLiteral("1"));
    }

    // A save: "CASH" for both numbers, the name, one number of Post Charges' series, the package's
    // items under it; the slip with the name typed; the screen reset.
    void aSaveWritesTheWalkInAndItsPackage()
    {
        // The limit of one keeps a finished line from opening a second, so the save runs with the
        // cursor still on a complete line.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET AssessmentMaxItems = 1")));
        QVERIFY(open());
        MessageScript refusal;
        // The name is checked at the first click, before any user validation, since this script
        // queues only the warning.
        refusal.expectMessage(QStringLiteral("Please enter the patient`s name."), Notification, ui::Icon::Warning);
        command(0)->click();
        QVERIFY(refusal.done());
        name()->setText(QStringLiteral("REYES, ANA"));
        // With one line at the most, a complete line is saved.
        type(QStringLiteral("PK"));
        type(QStringLiteral("PKG1"));
        QCOMPARE(grid().Rows(), 2);
        MessageScript script;
        // The save asks for a user and password, so the answers must be waiting before the click.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        command(0)->click();
        QVERIFY(script.done());
        // The number used was 100, which appears as C100O in the assessment and in all three
        // package rows below.
        QCOMPARE(chargeSlip(), 101);
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT HospNum, IDNum, PatientName, Refnum, RevenueID, ItemID, Amount, UserID "
                                               "FROM BILLING..tbCashAssessment")),
                 QStringLiteral("CASH|CASH|REYES, ANA|C100O|PK|PKG1|30000|RN100"));
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT HospNum, IDNum, PatientName, AssessNum, ItemID FROM STATION..tbORAssessmentPackageItems "
                                               "ORDER BY PackageItemID")),
                 QStringLiteral("CASH|CASH|REYES, ANA|C100O|I1\nCASH|CASH|REYES, ANA|C100O|I2\nCASH|CASH|REYES, ANA|C100O|I3"));
        QCOMPARE(name()->text(), QString());
        QVERIFY(!entry().HasLineEntries(1));
        QVERIFY(viewer());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Print Assessment Slip"));
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("walk_in_assessment_slip")));

        // The list, its reprint with the line's own date, and the revocation with the package's items.
        command(3)->click();
        QCOMPARE(list()->Rows(), 2);
        // Moves the line's date away from the pinned server time, so that the reprint shows which
        // of the two it prints. The list is then filled again to pick up the new date.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET TransDate = '2026-12-20 09:05:00'")));
        command(3)->click();
        list()->setRow(1);
        // Setting the row is not a click, so the handler is called directly; the reprint button is
        // checked as enabled after it.
        AssessmentList_Click(screen()->listScreen());
        QVERIFY(option(0)->isEnabled());
        option(0)->click();
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Reprint Assessment Slip"));
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("walk_in_assessment_slip_reprint")));
        MessageScript revoke;
        validation::expectValidation(revoke, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("WRONG PATIENT"));
        option(1)->click();
        QVERIFY(revoke.done());
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT RevokedBy FROM BILLING..tbCashAssessment")), QStringLiteral("RN100"));
        // Each package item must end up with a negative row: -2 for I1 and -1 for I2 and I3.
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT PatientName, ItemID, Quantity FROM STATION..tbORAssessmentPackageItems "
                                               "WHERE Quantity < 0 ORDER BY PackageItemID")),
                 QStringLiteral("REYES, ANA|I1|-2\nREYES, ANA|I2|-1\nREYES, ANA|I3|-1"));
        // The list shows the new state without being filled again.
        QCOMPARE(list()->TextMatrix(1, 11), QStringLiteral("REVOKED"));
    }

    // The list holds every walk-in line of the hospital, in the order entered, read a page at a time;
    // an admission's lines are not among them.
    void theListHoldsEveryWalkInLine()
    {
        // A line with real patient numbers instead of "CASH". If the list took it in, the final
        // count would be 252 rows rather than 251.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, "
                                         "ItemID, Refnum, Quantity, Amount, UserID) VALUES "
                                         "('2612001', 'H1', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'LB', 'CBC', 'OR1', 1, 350, 'RN100')")));
        // All lines share one date and time, so that value cannot give the expected order; the
        // counter in the name and number shows the order of entry.
        for (int i = 0; i < 250; ++i)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, "
                                             "ItemID, Refnum, Quantity, Amount, UserID) VALUES ('CASH', 'CASH', ?, '2026-12-20 09:05:00', "
                                             "'LB', 'CBC', ?, 1, 350, 'RN100')"),
                              {QStringLiteral("WALK-IN %1").arg(i), QStringLiteral("C%1O").arg(i)}));
        QVERIFY(open());
        QVERIFY(!list()->isEnabled());
        command(3)->click();
        QVERIFY(list()->isEnabled());
        // The first page at once, the count once it is shown.
        QCOMPARE(list()->Rows(), 102);
        // Retries while events are processed, which lets the remaining pages load; 251 is the
        // header and 250 lines.
        QTRY_COMPARE(list()->Rows(), 251);
        QCOMPARE(list()->TextMatrix(0, 6), QStringLiteral("Assessment #"));
        QCOMPARE(list()->TextMatrix(1, 2), QStringLiteral("WALK-IN 0"));
        QCOMPARE(list()->TextMatrix(250, 6), QStringLiteral("C249O"));
        QCOMPARE(list()->TextMatrix(250, 11), QStringLiteral("PENDING"));
    }

    // Only a pending line is revoked; a processed or revoked one is refused as such.
    void onlyAPendingLineIsRevoked_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<bool>("revoked");
        QTest::addColumn<QString>("message");
        QTest::newRow("processed") << "OR-1" << false << "Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER.";
        // Any receipt text counts as processed, even a word in place of a number.
        QTest::newRow("Given") << "Given" << false << "Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER.";
        QTest::newRow("revoked") << "" << true << "Can't revoke this Assessment! It is already been REVOKED.";
    }
    void onlyAPendingLineIsRevoked()
    {
        QFETCH(QString, receipt);
        QFETCH(bool, revoked);
        QFETCH(QString, message);
        // An empty receipt and an unset revocation are bound as NULL, not as empty text, so each
        // row of data differs from a pending line in one field only.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, "
                                         "Refnum, Quantity, Amount, UserID, Description, ORNumber, RevokeDate) VALUES "
                                         "('CASH', 'CASH', 'REYES, ANA', '2026-12-20 09:05:00', 'LB', 'CBC', 'C90O', 1, 350, 'RN100', "
                                         "'Complete blood count', ?, ?)"),
                          {receipt.isEmpty() ? QVariant() : QVariant(receipt),
                           revoked ? QVariant(QStringLiteral("2026-12-21 08:00:00")) : QVariant()}));
        QVERIFY(open());
        command(3)->click();
        list()->setRow(1);
        AssessmentList_Click(screen()->listScreen());
        // No validation is queued, so the refusal has to come before the screen asks for a
        // password.
        MessageScript script;
        script.expectMessage(message, Notification, ui::Icon::Warning);
        option(1)->click();
        QVERIFY(script.done());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated .moc has to be included
// after it or the meta-object code would be missing at link time.
SURGIVANT_TEST_MAIN(tst_frmAssessmentEntry)
#include "tst_frmAssessmentEntry.moc"
