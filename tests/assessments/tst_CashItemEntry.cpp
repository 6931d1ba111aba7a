/*
 * Drives the entry grid of frmCashAssessment by key strokes and checks the cells it fills. init()
 * stores prices, stock, packages and settings and starts the shared components; a test then
 * adjusts settings, calls open(), and either types from the first cell or places ready lines with
 * lines() and moves with goTo(). type() enters text with Return, which makes the grid look up,
 * price or refuse it and move the cursor. Messages and dialogs are announced to a MessageScript
 * before the key that raises them, and script.done() is checked before the cells are read.
 */
#include "AssessmentsScreens.h"
#include "ChargeEntryGrid.h"
#include "ComponentFactory.h"
#include "EntryLines.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PasteKeys.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "SharedComponents.h"
#include "StockItems.h"
#include "TestMain.h"
#include "frmCashAssessment.h"
#include "frmDoctorsFee.h"
#include "frmMarkUp.h"
#include "frmPSIReading.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>

using assessments::frmCashAssessment;
using charges::ChargeLine;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString ZeroPrice = QStringLiteral("Record(s) indicate that the amount of the item is zero! ") + QStringLiteral("\r\n")
                          + QStringLiteral("Please contact EDP for further assistance.");

// Answers the oxygen dialog: a new tank with "initial-last" readings and Save, or Close.
void answerTankDialog(charges::frmPSIReading &d, const QString &readings)
{
    // The word "close" leaves the dialog without a reading. Otherwise "2000-1850" is split into
    // 2000 and 1850, a consumption of 150.
    if (readings == u"close") {
        d.findChild<QToolButton *>(QStringLiteral("lblExit0"))->click();
        return;
    }
    const QStringList r = readings.split(u'-');
    // Only the first pair names its type; the bracketed ones after it take theirs from it. Return
    // closes each box before the next is filled.
    for (const auto &[box, text] : {std::pair{"txtTank", QStringLiteral("9")}, {"txtInitialReading", r.at(0)},
                                    {"txtLastReading", r.at(1)}}) {
        auto *edit = d.findChild<QLineEdit *>(QString::fromLatin1(box));
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    d.findChild<QToolButton *>(QStringLiteral("lblExit1"))->click();
}

// Builds a line as if it had already been looked up and priced. The base price equals the unit
// price, so a price typed later is held to the value given here. An empty price counts as zero in
// the product: a package line with quantity 2 and no price gets the amount "0".
ChargeLine priced(const QString &dept, const QString &item, const QString &quantity, const QString &price)
{
    ChargeLine l;
    l.DeptCode = dept;
    l.ItemCode = item;
    l.Description = QStringLiteral("Item ") + item;
    l.Quantity = quantity;
    l.UnitPrice = price;
    l.BasePrice = price;
    l.Amount = QString::number(quantity.toDouble() * price.toDouble());
    return l;
}

} // namespace

// The checks address cells by number. Column 0 is the line number, 1 the department, 2 the item
// code, 3 the description, 4 the quantity, 5 the unit price, 6 the amount and 7 the stock
// location. Column 10 is expected to equal the price after a look-up or a mark-up, and column 11
// is "1" for an oxygen line priced by a reading.
class tst_CashItemEntry : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Owns the window and, through it, the screen under test; resetting it closes both.
    std::unique_ptr<QMainWindow> m_main;

    // Searched for on each call instead of being kept, so no pointer outlives the window. It is
    // null until open() has run, and the helpers below use it unchecked.
    frmCashAssessment *screen() const { return m_main->findChild<frmCashAssessment *>(); }
    charges::ChargeEntryGrid &entry() const { return screen()->entryGrid(); }
    controls::FlexGrid &grid() const { return entry().grid(); }
    QLineEdit *editor() const { return grid().editor(); }
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }
    // Puts lines straight into the grid, past the look-ups and questions that typing would bring.
    void lines(std::initializer_list<ChargeLine> given) { fillEntryLines(entry(), given); }
    // The row and column must be set before EnterCell, which opens the editor on the current cell.
    // type() depends on that editor.
    void goTo(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
        entry().EnterCell();
    }
    // Replaces what the editor holds and commits it with Return. A failed QVERIFY here ends only
    // this helper: the calling test is marked as failed but runs on. After a Return that is
    // accepted the cursor may stand in another cell, so consecutive calls fill consecutive cells.
    void type(const QString &text)
    {
        QVERIFY(grid().isEditorOpen());
        editor()->clear();
        QTest::keyClicks(editor(), text);
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // Opens the screen for the admission, the settings as the rows hold them, the look-ups started.
    bool open(const QString &idNum = QStringLiteral("A1"), const QString &room = QStringLiteral("R1"))
    {
        // This is the list that a typed department is tested against. XX and ZZ are missing from
        // it, and the tests use them as unlisted codes.
        QVariantList departments;
        for (const char *code : {"OR", "LB", "MD", "OX", "CX", "PK"})
            departments.append(QStringList{QString::fromLatin1(code), QStringLiteral("Dept")});
        // Tests that change a setting do it before this call, so that the screen opens with it.
        core::screens().open(QStringLiteral("frmCashAssessment"), m_main.get(),
                             {{QStringLiteral("txtId"), idNum}, {QStringLiteral("txtPno"), QStringLiteral("H1")},
                              {QStringLiteral("txtRoom"), room}, {QStringLiteral("IdNum"), idNum},
                              {QStringLiteral("lvwDepartments"), departments}});
        return screen() != nullptr;
    }
    // Gives each package item as item:quantity:package in the order held, so a comparison also
    // catches doubled items and a changed order.
    QString packageItems() const
    {
        QStringList items;
        for (const charges::PackageItemLine &item : entry().PackageItems)
            items << item.ItemID + u':' + item.Quantity + u':' + item.PackageID;
        return items.join(u' ');
    }
    // The first argument is the SET list with a question mark for each value, bound in order.
    // There is no WHERE clause: init() stores a single row.
    bool hospital(const QString &columns, const QVariantList &values)
    {
        return m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + columns, values);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', 'H', 1)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (AssessmentMaxItems) VALUES (0)")));
        for (const char *code : {"OR", "LB", "MD", "OX"})
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES (?, 'Dept')"),
                              {QString::fromLatin1(code)}));
        QVERIFY(stock::addDepartment(m_db, QStringLiteral("CX"), QStringLiteral("CXOR"), QStringLiteral("C")));
        // The figures after the code are the stock, the usual price and the lower price that an
        // out-patient with rate type A pays. So 10023 has 5 in stock at 50 or 40, 20001 has 1 and
        // 20002 has none. The last flag makes 20003 inactive.
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("10023"), 5, 50, 40}));
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("20001"), 1, 10, 8}));
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("20002"), 0, 10, 8}));
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("20003"), 5, 10, 8, 0, true}));
        // Class B has a rate column in the service table and SUITE has none, so a patient in R9 is
        // left without a price.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('R1', 'B'), ('R9', 'SUITE')")));
        // These two are priced by their rate type. A1 has no row here and is priced by the class
        // of the room passed to open().
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RateType) VALUES "
                                         "('V1B', 'H1', '2026-12-01 08:00:00', 'C'), ('V2B', 'H1', '2026-12-01 08:00:00', 'A')")));
        // Rates rise by class so that a price tells which column was read: CBC is 200 for B and
        // 300 for C. Oxygen costs 40 in all of them, which keeps the oxygen amounts independent of
        // the room.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, SectionID, "
                                         "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES "
                                         "('CBC', 'Complete blood count', 'LB', NULL, 100, 200, 300, 400, 500, 600, 700, 800, 900), "
                                         "('UA', 'Urinalysis', 'LB', NULL, 50, 60, 70, 80, 90, 100, 110, 120, 130), "
                                         "('P100', 'Appendectomy', 'OR', 'PRC', 10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000, 26000), "
                                         "('OX01', 'Oxygen per 100 PSI', 'OX', NULL, 40, 40, 40, 40, 40, 40, 40, 40, 40)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                                         "('DR01', 'Castillo', 'Roberto'), ('DR02', 'Reyes', 'Ana')")));
        // DR01 has a row in the fee table. DR02 has only a rate for class B, so the two doctors
        // take the two different ways to a price.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Status, Amount) VALUES "
                                         "('DR01', 'Surgeon', 1, 8000)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('DR02', 'B', 3500)")));
        // The single factor turns the class B rate of P100 into 12000 x 1.25 = 15000.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES ('Factor', 1.25)")));
        // Two packages; one item of the first has no stock location.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Ispackage) VALUES ('PK', 'Packages', 1)")));
        // Only RateB is filled, so the packages have a price for a patient in R1 and for no other
        // class.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateB) VALUES "
                                         "('PKG1', 'Appendectomy package', 'PK', 30000), ('PKG2', 'Delivery package', 'PK', 20000)")));
        // I4 is the item without a location and must never turn up in a gathered package. I3 comes
        // from another department and location and must.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, ItemID, Quantity, LocationID) VALUES "
                                         "('PKG1', 'CX', 'I1', 2, 'CXOR'), ('PKG1', 'CX', 'I2', 1, 'CXOR'), ('PKG1', 'LB', 'I3', 1, 'LBLOC'), "
                                         "('PKG1', 'CX', 'I4', 1, NULL), ('PKG2', 'CX', 'J1', 3, 'CXOR'), ('PKG2', 'CX', 'J2', 1, 'CXOR')")));
        // A fixed server time keeps each run the same whatever the day.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        QVERIFY(stock::startComponents(m_db));
        // A reference to the shared slot, so the assignment below puts the component where the
        // screens look for it.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_db.conn());
        search->setSearchMode(false);
        // The registry must know the screen by its name before open() can ask for it.
        assessments::registerAssessmentsScreens();
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea);
        m_main->resize(1366, 768);
        m_main->show();
    }
    void cleanup()
    {
        // The window goes first because its screen still uses the components and the connection;
        // the database closes last, since the code search was given its connection.
        m_main.reset();
        stock::stopComponents();
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    // A department not in the list empties the whole line, its number too; the box keeps the text.
    void anUnlistedDepartmentEmptiesTheLine()
    {
        QVERIFY(open());
        // A complete line is needed here, otherwise the empty cells below would prove nothing.
        lines({priced(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("200"))});
        goTo(1, 1);
        MessageScript script;
        script.expectMessage(QStringLiteral("Department code does not exist."), Notification, ui::Icon::Information);
        type(QStringLiteral("XX"));
        QVERIFY(script.done());
        // Columns 0 to 14 are all tested, the line number in column 0 among them.
        for (int col = 0; col < 15; ++col)
            QCOMPARE(cell(1, col), QString());
        QCOMPARE(editor()->text(), QStringLiteral("XX"));
        QCOMPARE(grid().Col(), 1);
        // An item code on a line whose department is not listed is neither looked up nor written.
        grid().setTextMatrix(1, 1, QStringLiteral("ZZ"));
        goTo(1, 2);
        type(QStringLiteral("CBC"));
        QCOMPARE(cell(1, 2), QString());
    }

    // The price of a service by the patient's rate class; without a class the price stays empty, and
    // with amounts hidden such a line is refused unless it is an "OR" line.
    void aServiceIsPricedByTheRateClass_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("nextCol");
        // The word "refused" in the price column is a marker for the test body and not a cell
        // value. A refused line sends the cursor back to the department, an accepted one on to the
        // quantity in column 4.
        QTest::newRow("in-patient, room class B") << "A1" << "R1" << true << "LB" << "CBC" << "200" << 4;
        QTest::newRow("out-patient, rate type C") << "V1B" << "" << true << "LB" << "CBC" << "300" << 4;
        // SUITE matches no rate column. The line is accepted with an empty price while amounts are
        // shown, since the user can see that it is missing.
        QTest::newRow("no class, amounts shown") << "A1" << "R9" << true << "LB" << "CBC" << "" << 4;
        QTest::newRow("no class, amounts hidden") << "A1" << "R9" << false << "LB" << "CBC" << "refused" << 1;
        QTest::newRow("no class, OR line, amounts hidden") << "A1" << "R9" << false << "OR" << "UA" << "" << 4;
    }
    void aServiceIsPricedByTheRateClass()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, room);
        QFETCH(bool, showAmount);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, price);
        QVERIFY(hospital(QStringLiteral("IsShowAmount = ?"), {showAmount}));
        // init() files UA under LB; the OR row needs it in the OR section to be found there.
        if (dept == u"OR")
            QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET OtherSectionID = 'OR' WHERE OtherRevenueID = 'UA'")));
        QVERIFY(open(idNum, room));
        MessageScript script;
        if (price == u"refused")
            script.expectMessage(ZeroPrice, Notification, ui::Icon::Critical);
        // No goTo() is needed: the opened screen already stands in the department cell of the
        // first line with its editor open.
        type(dept);
        type(item);
        QVERIFY(script.done());
        // A refusal empties the department as well as the item, so the line has to be started
        // again from its first cell.
        if (price == u"refused") {
            QCOMPARE(cell(1, 1), QString());
            QCOMPARE(cell(1, 2), QString());
            QVERIFY(editor()->text().isEmpty());
        } else {
            QCOMPARE(cell(1, 2), item);
            QCOMPARE(cell(1, 4), QStringLiteral("1"));
            QCOMPARE(cell(1, 5), price);
            QCOMPARE(cell(1, 10), price);
        }
        QTEST(grid().Col(), "nextCol");
    }

    // Entered again, a service keeps its quantity; the amount follows the new price.
    void aServiceEnteredAgainKeepsItsQuantity()
    {
        QVERIFY(open());
        // The quantity of 3 tells a kept quantity from the 1 that a new line gets. UA costs 60 for
        // class B, so the amount must become 180.
        lines({priced(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("3"), QStringLiteral("200"))});
        goTo(1, 2);
        type(QStringLiteral("UA"));
        QCOMPARE(cell(1, 4), QStringLiteral("3"));
        QCOMPARE(cell(1, 5), QStringLiteral("60"));
        QCOMPARE(cell(1, 6), QStringLiteral("180"));
        // The same service on another line is refused.
        goTo(2, 1);
        // The second line gets its department by typing, which moves the cursor on to its item
        // cell.
        type(QStringLiteral("LB"));
        MessageScript script;
        script.expectMessage(QStringLiteral("Can't charge the same service."), Notification, ui::Icon::Information);
        type(QStringLiteral("UA"));
        QVERIFY(script.done());
        QCOMPARE(cell(2, 2), QString());
    }

    // The items of the package typed on a line, only those with a stock location, each with one
    // package's quantity; typed again or replaced on its line, the package's items are its own again.
    void aPackageLineGathersItsItems()
    {
        QVERIFY(open());
        // Two packages are charged, giving 2 x 30000 = 60000, yet the gathered items keep the
        // quantities of one package: I1 stays at 2 and does not become 4.
        lines({priced(QStringLiteral("PK"), QString(), QStringLiteral("2"), QString())});
        goTo(1, 2);
        type(QStringLiteral("PKG1"));
        QCOMPARE(packageItems(), QStringLiteral("I1:2:PKG1 I2:1:PKG1 I3:1:PKG1"));
        QCOMPARE(cell(1, 6), QStringLiteral("60000"));
        // Typing the same code again must replace the three items. If they were simply added, the
        // list would hold six.
        goTo(1, 2);
        type(QStringLiteral("PKG1"));
        QCOMPARE(packageItems(), QStringLiteral("I1:2:PKG1 I2:1:PKG1 I3:1:PKG1"));
        goTo(1, 2);
        // Replacing the package drops the items of PKG1 before those of PKG2 come in; otherwise
        // both would remain under one line.
        type(QStringLiteral("PKG2"));
        QCOMPARE(packageItems(), QStringLiteral("J1:3:PKG2 J2:1:PKG2"));
        // A service that is not a package adds nothing.
        goTo(2, 1);
        type(QStringLiteral("LB"));
        type(QStringLiteral("CBC"));
        QCOMPARE(packageItems(), QStringLiteral("J1:3:PKG2 J2:1:PKG2"));
    }

    // Removing a package line, whichever way, takes exactly its package's items, the grid's last ones
    // included.
    void removingAPackageLineTakesOnlyItsItems_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("left");
        // The items of PKG2 stand at the end of the list, so removing the second line tests that
        // the last entry goes too, while removing the first tests that the later ones stay.
        QTest::newRow("Delete, second package") << "delete" << 2 << "I1:2:PKG1 I2:1:PKG1 I3:1:PKG1";
        QTest::newRow("Delete, first package") << "delete" << 1 << "J1:3:PKG2 J2:1:PKG2";
        QTest::newRow("F3, second package") << "f3" << 2 << "I1:2:PKG1 I2:1:PKG1 I3:1:PKG1";
        QTest::newRow("F3, first line") << "f3" << 1 << "J1:3:PKG2 J2:1:PKG2";
        // Ignore leaves no package items at all, although the cursor stands on the first of two
        // package lines.
        QTest::newRow("Ignore") << "ignore" << 1 << "";
    }
    void removingAPackageLineTakesOnlyItsItems()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        QVERIFY(open());
        // The lines start without an item code, since the package items are gathered only when the
        // code is typed.
        lines({priced(QStringLiteral("PK"), QString(), QStringLiteral("1"), QString()),
               priced(QStringLiteral("PK"), QString(), QStringLiteral("1"), QString())});
        goTo(1, 2);
        type(QStringLiteral("PKG1"));
        goTo(2, 2);
        type(QStringLiteral("PKG2"));
        QCOMPARE(packageItems(), QStringLiteral("I1:2:PKG1 I2:1:PKG1 I3:1:PKG1 J1:3:PKG2 J2:1:PKG2"));
        MessageScript script;
        goTo(row, 1);
        // Delete is the one way that asks first. F3 and Ignore get no expected message, and F3
        // goes to the cell editor because that is what holds the keyboard.
        if (how == u"delete") {
            script.expectMessage(QStringLiteral("Are you sure to delete this entry?"), Confirmation, ui::Icon::Question,
                                 QMessageBox::Yes);
            screen()->findChild<QPushButton *>(QStringLiteral("Command14"))->click();
        } else if (how == u"f3") {
            QTest::keyClick(editor(), Qt::Key_F3);
        } else {
            screen()->findChild<QPushButton *>(QStringLiteral("Command11"))->click();
        }
        QVERIFY(script.done());
        QTEST(packageItems(), "left");
    }

    // An operating-room procedure asks for a mark-up; cancelled, the rate price stands.
    void aProcedureTakesTheMarkUpChosen_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("price");
        // 12000 is the class B rate and 15000 the same rate times the stored factor of 1.25.
        QTest::newRow("mark-up chosen") << true << "15000";
        QTest::newRow("cancelled") << false << "12000";
    }
    void aProcedureTakesTheMarkUpChosen()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, price);
        QVERIFY(open());
        MessageScript script;
        // The script runs this on the open dialog. The choice is captured by value, and row 1 is
        // the factor stored by init().
        script.expectDialog<charges::frmMarkUp>([ticked](charges::frmMarkUp &d) {
            if (!ticked) {
                d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
                return;
            }
            d.findChild<QCheckBox *>(QStringLiteral("chkMarkup"))->click();
            d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexMarkUp"))->setRow(1);
            d.findChild<QPushButton *>(QStringLiteral("cmdOption"))->click();
        });
        type(QStringLiteral("OR"));
        type(QStringLiteral("P100"));
        QVERIFY(script.done());
        QCOMPARE(cell(1, 5), price);
        QCOMPARE(cell(1, 6), price);
        QCOMPARE(cell(1, 10), price);
    }

    // A doctor in the fee table gets the fee picked; one without is priced by his rate with amounts
    // shown and refused with them hidden.
    void aDoctorsFeeComesFromTheFeeTableOrTheRate_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<QString>("fee");
        // The fee of DR01 is picked from the table, so hiding amounts does not matter to him. DR02
        // has only the class B rate of 3500, which is used only while amounts are shown.
        QTest::newRow("in the fee table") << "DR01" << true << "8000";
        QTest::newRow("in the fee table, amounts hidden") << "DR01" << false << "8000";
        QTest::newRow("by his rate") << "DR02" << true << "3500";
        QTest::newRow("not in the fee table, amounts hidden") << "DR02" << false << "refused";
    }
    void aDoctorsFeeComesFromTheFeeTableOrTheRate()
    {
        QFETCH(QString, doctor);
        QFETCH(bool, showAmount);
        QFETCH(QString, fee);
        QVERIFY(hospital(QStringLiteral("IsShowAmount = ?"), {showAmount}));
        QVERIFY(open());
        MessageScript script;
        // The fee dialog is expected for DR01 alone; DR02 has no fee row to choose from.
        if (doctor == u"DR01")
            script.expectDialog<charges::frmDoctorsFee>([](charges::frmDoctorsFee &d) {
                auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexDoctorsFee"));
                list->setRow(1);
                QTest::keyClick(list, Qt::Key_Return);
            });
        if (fee == u"refused")
            script.expectMessage(QStringLiteral("No Record(s) found in the Doctor's Fee table! ") + QStringLiteral("\r\n")
                                     + QStringLiteral("Please contact EDP for further assistance."),
                                 Notification, ui::Icon::Critical);
        type(QStringLiteral("MD"));
        type(doctor);
        QVERIFY(script.done());
        // As with a service without a price, the whole entry is dropped and the cursor returns to
        // the department.
        if (fee == u"refused") {
            QCOMPARE(cell(1, 1), QString());
            QCOMPARE(cell(1, 2), QString());
            QCOMPARE(grid().Col(), 1);
            return;
        }
        // The name is put together as last name, comma, first name.
        QCOMPARE(cell(1, 3), doctor == u"DR01" ? QStringLiteral("Castillo, Roberto") : QStringLiteral("Reyes, Ana"));
        QCOMPARE(cell(1, 5), fee);
        QCOMPARE(cell(1, 6), fee);
        QCOMPARE(cell(1, 8), QString());
    }

    // Medicines and supplies: a number is looked up as typed, anything else through the pick list; the
    // price by the patient's type; the refusals in their order.
    void aStockItemIsLookedUpAndPriced_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("price");
        QTest::newRow("code, in-patient") << "A1" << "10023" << "" << "" << "50";
        // The text is no number, so it opens the pick list, where 10023 is chosen; the line must
        // then be the same as when the code is typed.
        QTest::newRow("name through the list") << "A1" << "item" << "10023" << "" << "50";
        // Rate type A gets the lower price of 40. Rate type C pays 50, the same as an in-patient,
        // so being an out-patient is not enough by itself.
        QTest::newRow("out-patient, rate type A") << "V2B" << "10023" << "" << "" << "40";
        QTest::newRow("out-patient, rate type C") << "V1B" << "10023" << "" << "" << "50";
        QTest::newRow("not found") << "A1" << "99999" << "" << "Code does not exist." << "";
        QTest::newRow("inactive") << "A1" << "20003" << "" << "Record is inactive. Please enter an active item." << "";
        QTest::newRow("no stock") << "A1" << "20002" << ""
                                  << "Item 20002 has no stocks left. The system can't process the specified item." << "";
    }
    void aStockItemIsLookedUpAndPriced()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, message);
        QFETCH(QString, price);
        // With this column at 1 an item without stock is refused, despite what the name suggests.
        QVERIFY(hospital(QStringLiteral("AllowZeroOnHand = 1"), {}));
        QVERIFY(open(idNum));
        MessageScript script;
        if (!picked.isEmpty())
            stock::pick(script, picked);
        // Each refusal has its own icon, told here by the first word of the message: "Record" a
        // warning, "Item" critical, anything else information.
        if (!message.isEmpty())
            script.expectMessage(message, Notification,
                                 message.startsWith(u"Record") ? ui::Icon::Warning
                                 : message.startsWith(u"Item") ? ui::Icon::Critical
                                                               : ui::Icon::Information);
        type(QStringLiteral("CX"));
        type(typed);
        QVERIFY(script.done());
        // Unlike a service without a price, a refused stock item keeps the cursor in the item cell
        // so that another code can be typed.
        if (!message.isEmpty()) {
            QCOMPARE(cell(1, 2), QString());
            QCOMPARE(grid().Col(), 2);
            return;
        }
        QCOMPARE(cell(1, 2), QStringLiteral("10023"));
        QCOMPARE(cell(1, 3), QStringLiteral("Item 10023"));
        QCOMPARE(cell(1, 4), QStringLiteral("1"));
        QCOMPARE(cell(1, 5), price);
        QCOMPARE(cell(1, 6), price);
        QCOMPARE(cell(1, 7), QStringLiteral("CXOR"));
        QCOMPARE(grid().Col(), 4);
    }

    // The quantity rules; the stock tested is the line's own item's, whichever item was found last.
    void aQuantityIsTestedBeforeItIsTaken_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        // Item 10023 costs 50, so an accepted 2 gives 100. After a refusal the line is expected to
        // keep quantity 1 and amount 50.
        QTest::newRow("2") << "2" << "" << "2" << "100";
        QTest::newRow("0") << "0" << "Quantity should be greater than Zero(0)." << "1" << "50";
        QTest::newRow("decimal") << "1.5" << "You are only allowed to enter whole number for quantity." << "1" << "50";
        // This refusal differs from the others: the quantity cell is left empty while the amount
        // stays at 50.
        QTest::newRow("above the line's stock")
            << "6" << "Stock is not enough for the quantity entered. Remaining stock is: 5" << "" << "50";
        // Pasted past the key filter, decimals allowed: no number is read by its first digits.
        const QString notANumber = QStringLiteral("Quantity is not a valid number.");
        QTest::newRow("1e308 pasted") << "paste:1e308" << notANumber << "1" << "50";
        QTest::newRow("2 boxes pasted") << "paste:2 boxes" << notANumber << "1" << "50";
        QTest::newRow("-5 pasted") << "paste:-5" << "Quantity should be greater than Zero(0)." << "1" << "50";
        // With decimals allowed, 2.5 is a proper quantity and gives 2.5 x 50 = 125.
        QTest::newRow("2.5 pasted") << "paste:2.5" << "" << "2.5" << "125";
    }
    void aQuantityIsTestedBeforeItIsTaken()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QVERIFY(hospital(QStringLiteral("AllowZeroOnHand = 1"), {}));
        // The prefix marks text that goes in through the clipboard. It is six characters long,
        // which is why mid(6) gives the text to paste.
        const bool pasted = typed.startsWith(u"paste:");
        // The setting that allows decimals is stored before the screen opens. Without it 1.5 is
        // refused, as the typed row shows.
        if (pasted)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('ORDecimalQty', '1')")));
        QVERIFY(open());
        type(QStringLiteral("CX"));
        type(QStringLiteral("10023"));
        // Another item found on the next line, with a stock of 1; back up to the first line.
        goTo(2, 1);
        // Item 20001 has a stock of 1. If the test used the item found last, a quantity of 2 on
        // the first line would be refused.
        type(QStringLiteral("CX"));
        type(QStringLiteral("20001"));
        goTo(1, 4);
        MessageScript script;
        if (!message.isEmpty())
            script.expectMessage(message, Notification, ui::Icon::Information);
        if (pasted) {
            QVERIFY(grid().isEditorOpen());
            pasteAndEnter(editor(), typed.mid(6));
        }
        else
            type(typed);
        QVERIFY(script.done());
        QTEST(cell(1, 4), "quantity");
        QTEST(cell(1, 6), "amount");
        if (!message.isEmpty()) {
            QCOMPARE(grid().Row(), 1);
            QCOMPARE(grid().Col(), 4);
        }
    }

    // An oxygen line asks whether it is a PSI reading; the reading prices it, and the Stat surcharge
    // goes on top of whatever priced it.
    void anOxygenLineIsPricedByItsReading_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stat");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("flag");
        // The answer "0" stands for No; the oxygen is then priced like any other item, 3 x 40 =
        // 120, and the flag stays 0.
        QTest::newRow("no: by its quantity") << "0" << 0 << false << "3" << "120" << "0";
        // OX01 is priced per 100 PSI, so 150 consumed costs 150 / 100 x 40 = 60.
        QTest::newRow("150 consumed") << "2000-1850" << 0 << false << "150" << "60" << "1";
        // Half of the 100 PSI would cost 20, but the amount does not fall below the price of one
        // unit, 40.
        QTest::newRow("50 consumed") << "2000-1950" << 0 << false << "50" << "40" << "1";
        // Closing the dialog leaves the typed quantity of 1 and its plain amount, and the line is
        // not marked as a reading.
        QTest::newRow("closed") << "close" << 0 << false << "1" << "40" << "0";
        // Computation type 1 charges the full price for each PSI consumed: 150 x 40 = 6000.
        QTest::newRow("type 1") << "2000-1850" << 1 << false << "150" << "6000" << "1";
        // The surcharge is 30 percent of the unit price of 40, which is 12, added to the 60 of the
        // reading. Taken from the amount it would be 18.
        QTest::newRow("150 consumed, Stat") << "2000-1850" << 0 << true << "150" << "72" << "1";
    }
    void anOxygenLineIsPricedByItsReading()
    {
        QFETCH(QString, answer);
        QFETCH(int, type);
        QFETCH(bool, stat);
        QVERIFY(hospital(QStringLiteral("PSIOxygenComputationType = ?, isstat = ?, CashStatRate = 30"), {type, stat}));
        QVERIFY(open());
        // The data column named type hides the member function in this test, hence the explicit
        // this.
        this->type(QStringLiteral("OX"));
        this->type(QStringLiteral("OX01"));
        MessageScript script;
        const bool reading = answer != u"0";
        // The expectations follow the order in which the screen asks: the PSI question, the tank
        // dialog, then the Stat question.
        script.expectMessage(QStringLiteral("Is this a PSI Oxygen?"), Confirmation, ui::Icon::Question,
                             reading ? QMessageBox::Yes : QMessageBox::No);
        if (reading)
            script.expectDialog<charges::frmPSIReading>([answer](charges::frmPSIReading &d) { answerTankDialog(d, answer); });
        if (stat)
            script.expectMessage(QStringLiteral("Is it Stat/Holiday?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        // With a reading the typed 1 only sets the questions off; the consumption replaces it as
        // the quantity.
        this->type(reading ? QStringLiteral("1") : QStringLiteral("3"));
        QVERIFY(script.done());
        QTEST(cell(1, 4), "quantity");
        QTEST(cell(1, 6), "amount");
        QTEST(cell(1, 11), "flag");
    }

    // A tank reading holds the price of its own line only: another line's typed price is still taken.
    void aTankReadingLeavesOtherLinesPricesOpen()
    {
        // Editing of amounts is allowed, so a typed price can be held back only by the reading.
        QVERIFY(hospital(QStringLiteral("IsAllowEditAmount = 1"), {}));
        QVERIFY(open());
        lines({priced(QStringLiteral("OX"), QStringLiteral("OX01"), QStringLiteral("1"), QStringLiteral("40")),
               priced(QStringLiteral("LB"), QStringLiteral("UA"), QStringLiteral("1"), QStringLiteral("60"))});
        goTo(1, 4);
        MessageScript script;
        script.expectMessage(QStringLiteral("Is this a PSI Oxygen?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
        script.expectDialog<charges::frmPSIReading>([](charges::frmPSIReading &d) { answerTankDialog(d, QStringLiteral("2000-1850")); });
        type(QStringLiteral("1"));
        QVERIFY(script.done());
        // UA has a base price of 60, so 75 is above its floor, and with quantity 1 the amount
        // equals the price.
        goTo(2, 5);
        type(QStringLiteral("75"));
        QCOMPARE(cell(2, 5), QStringLiteral("75"));
        QCOMPARE(cell(2, 6), QStringLiteral("75"));
    }

    // Two units at 100 cost 200. The surcharge of 30 percent is taken once from the price of one
    // unit, giving 230; on the whole amount it would give 260.
    void theStatSurchargeIsOnOneUnitsPrice_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("amount");
        QTest::newRow("yes") << int(QMessageBox::Yes) << "230";
        QTest::newRow("no") << int(QMessageBox::No) << "200";
    }
    void theStatSurchargeIsOnOneUnitsPrice()
    {
        QFETCH(int, answer);
        QVERIFY(hospital(QStringLiteral("isstat = 1, CashStatRate = 30"), {}));
        QVERIFY(open());
        lines({priced(QStringLiteral("LB"), QStringLiteral("UA"), QStringLiteral("1"), QStringLiteral("100"))});
        goTo(1, 4);
        MessageScript script;
        // The question comes when the quantity is entered, so it has to be announced before the 2
        // is typed.
        script.expectMessage(QStringLiteral("Is it Stat/Holiday?"), Confirmation, ui::Icon::Question, QMessageBox::StandardButton(answer));
        type(QStringLiteral("2"));
        QVERIFY(script.done());
        QTEST(cell(1, 6), "amount");
    }

    // A typed unit price is held to the base price; a procedure priced by its total takes any total.
    void aTypedUnitPriceIsHeldToItsFloor_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("zeroForProcedures");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("refused");
        // Each line starts with quantity 2 and a price and base of 3500, so an accepted 4000 gives
        // 8000.
        QTest::newRow("above the base") << "MD" << "DR02" << false << "4000" << "4000" << "8000" << false;
        QTest::newRow("the base") << "MD" << "DR02" << false << "3500" << "3500" << "7000" << false;
        QTest::newRow("below the base") << "MD" << "DR02" << false << "3000" << "3500" << "7000" << true;
        // With the setting on, the figure typed for a procedure is its total and has no floor: 0
        // is taken, and 5000 for two gives a unit price of 2500.
        QTest::newRow("procedure by its total") << "OR" << "P100" << true << "0" << "0" << "0" << false;
        QTest::newRow("procedure total of two") << "OR" << "P100" << true << "5000" << "2500" << "5000" << false;
        // Oxygen ignores the typed price without a message, so 3500 and 7000 stay although 1 is
        // below the base.
        QTest::newRow("oxygen keeps its price") << "OX" << "OX01" << false << "1" << "3500" << "7000" << false;
    }
    void aTypedUnitPriceIsHeldToItsFloor()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(bool, zeroForProcedures);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QVERIFY(hospital(QStringLiteral("IsAllowEditAmount = 1, IsAllowZeroAmountForORProcedures = ?"), {zeroForProcedures}));
        QVERIFY(open());
        lines({priced(dept, item, QStringLiteral("2"), QStringLiteral("3500"))});
        goTo(1, 5);
        MessageScript script;
        if (refused)
            script.expectMessage(QStringLiteral("Unit Price should be greater >= 3500"), Notification, ui::Icon::Information);
        type(typed);
        QVERIFY(script.done());
        QTEST(cell(1, 5), "price");
        QTEST(cell(1, 6), "amount");
        // A refused price keeps the cursor in the price cell, with the base price put back in the
        // editor. Otherwise it moves on to a department cell.
        QCOMPARE(grid().Col(), refused ? 5 : 1);
        if (refused)
            QCOMPARE(editor()->text(), QStringLiteral("3500"));
    }

    // The cursor's road along a line, and Up onto a line whose price is closed.
    void theCursorRunsAlongTheOpenCells()
    {
        QVERIFY(open());
        type(QStringLiteral("LB"));
        QCOMPARE(grid().Col(), 2);
        type(QStringLiteral("CBC"));
        QCOMPARE(grid().Col(), 4);
        // The price of a service is closed here, since editing of amounts was not allowed, and the
        // cursor skips column 5 to start the next line.
        type(QStringLiteral("1"));
        QCOMPARE(grid().Row(), 2);
        QCOMPARE(grid().Col(), 1);
        MessageScript script;
        type(QStringLiteral("MD"));
        type(QStringLiteral("DR02"));
        QCOMPARE(grid().Col(), 4);
        // A doctor's line opens its price even without that setting, so the cursor stops there.
        type(QStringLiteral("1"));
        QCOMPARE(grid().Col(), 5);
        // Up would lead to the price of the LB line above, which is closed, so the cursor stays
        // where it is.
        QTest::keyClick(editor(), Qt::Key_Up);
        QCOMPARE(grid().Row(), 2);
        QCOMPARE(grid().Col(), 5);
        // 3500 is exactly the base price and is accepted without a message, which lets the cursor
        // go on to the third line.
        type(QStringLiteral("3500"));
        QCOMPARE(grid().Row(), 3);
        QCOMPARE(grid().Col(), 1);
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_CashItemEntry)
#include "tst_CashItemEntry.moc"
