/*
 * Enters services in the charge grid as a user would and checks the price, quantity, amount and
 * tags that the line ends up with. A test seeds rates, opens the screen for a patient, adjusts the
 * session or loads settings, and then types an item code; that sets off the rate lookup, the price
 * rules and the mark-up, discount and tagging steps. Expected boxes are queued in a MessageScript
 * beforehand, and an empty script states that nothing is asked. The session is shared with the
 * screen, so a changed field takes effect on the next entry. A few tests call the free functions
 * or the mark-up dialog directly.
 */
#include "ChargeScreenFixture.h"
#include "EntryLines.h"
#include "MessageScript.h"
#include "ServiceEntry.h"
#include "TestMain.h"
#include "frmListProcedures.h"
#include "frmMarkUp.h"

#include <QCheckBox>
#include <QPushButton>

using charges::ChargeLine;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString NotANumber = QStringLiteral("Unit price is not a valid number.");
const QString ZeroPrice = QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance.");
// The 50% is part of the fixed text; the test sets SecProcPercentDiscount to 50 to go with it.
const QString SecondOperation = QStringLiteral(
    "Would you like to tag this operation as patient's second operation? \r\n\r\nSecond operation will have a 50% discount. "
    "\r\n\r\nClick Yes to proceed and No to charge with regular amount.");

// Gives the nine rate classes evenly spaced prices, so that a price tells which class was used:
// rates(100, 100) is 100, 200 up to 900, and 200 is the second, class B. A step of 0 gives the
// same price in all of them.
std::array<QVariant, 9> rates(double a, double step)
{
    std::array<QVariant, 9> r;
    for (int i = 0; i < 9; ++i)
        r[i] = a + step * i;
    return r;
}

// A line as it stands before an item is entered: department and perhaps a quantity, the rest
// blank.
ChargeLine preset(const QString &dept, const QString &quantity = {})
{
    ChargeLine l;
    l.DeptCode = dept;
    l.Quantity = quantity;
    return l;
}

} // namespace

class tst_ServiceEntry : public QObject
{
    Q_OBJECT

    ChargeScreenFixture f;

    // Loads setting rows into the running session, so it is called once the screen is open or, for
    // the dialog alone, before the dialog is made.
    bool settings(std::initializer_list<std::pair<QString, QString>> rows) { return loadSettingRows(f.db, rows); }
    // Dereferenced without a check, so the screen has to be open.
    charges::ServiceEntry &serviceEntry() const { return *f.screen()->findChild<charges::ServiceEntry *>(); }
    core::Session &session() const { return core::session(); }
    // An operating-room procedure P1 at 1000 in every class but B (200) and an admission's line for it.
    void procedureLine(const QString &quantity)
    {
        // Class B differs from the rest, so a price of 200 proves that the room's class was taken.
        // A failed QVERIFY in here returns from this helper and not from the test that called it.
        QVERIFY(f.service(QStringLiteral("P1"), QStringLiteral("OR"), {1000, 200, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
                          QStringLiteral("PRC")));
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        fillEntryLines(f.entry(), {preset(QStringLiteral("OR"), quantity)});
    }
    // Enters an item on a line that is already filled by fillEntryLines(), without typing the
    // department again, so a preset quantity, meal amount or tag is still there when the item is
    // looked up.
    void enterItem(int row, const QString &item)
    {
        f.grid().setRow(row);
        f.grid().setCol(charges::ItemCodeColumn);
        // Called by hand so that the entry treats the item cell as the one being edited before the
        // text arrives.
        f.entry().EnterCell();
        f.type(item);
    }

private Q_SLOTS:
    // Runs before each test function and each data row, so changes to rates and settings do not
    // carry over.
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    void theRateLetterAndThePriceRules_data()
    {
        // The service costs 100 to 900 in the nine classes, so "200" is the second class, "800"
        // the eighth and "900" the ninth. Prices ending in 50 come from the HMO rate table
        // instead. The switches are settings that are turned on for the row.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("price");

        const QString hmo = QStringLiteral("EnableORHMORate");
        const QString er = QStringLiteral("ORRateIforER");
        const QString byRoom = QStringLiteral("ORHMORateByRoomClass");
        const QString international = QStringLiteral("ORAllowInternationalRate");
        QTest::newRow("room class") << "H" << QStringList() << "A1" << "OR" << "200";
        QTest::newRow("special patient") << "H" << QStringList() << "A3" << "OR" << "600";
        QTest::newRow("out-patient") << "H" << QStringList() << "V2B" << "OR" << "100";
        // JUBO gives the HMO account the eighth class without a switch. With byRoom the price is
        // 850, the HMO rate stored for OR and class B. The same patient pays 200 under client H.
        QTest::newRow("JUBO, HMO class") << "JUBO" << QStringList() << "A2" << "OR" << "800";
        QTest::newRow("JUBO, HMO class by room class") << "JUBO" << QStringList{byRoom} << "A2" << "OR" << "850";
        QTest::newRow("other client, HMO account") << "H" << QStringList() << "A2" << "OR" << "200";
        // The eighth class goes with department MR here; the same visit on OR pays the first
        // class, 100.
        QTest::newRow("WAXE, company visit on MR") << "WAXE" << QStringList() << "V2B" << "MR" << "800";
        QTest::newRow("WAXE, company visit on OR") << "WAXE" << QStringList() << "V2B" << "OR" << "100";
        // The one MR rate in the table, 870 for class A, is not used for a visit without an HMO,
        // and the price ends at 0.
        QTest::newRow("WAXE, H by room class without an HMO") << "WAXE" << QStringList{byRoom} << "V2B" << "MR" << "0";
        QTest::newRow("HMO patient") << "H" << QStringList{hmo} << "A2" << "OR" << "800";
        // The emergency visit takes the ninth class, and by room class the stored OR rate for
        // class I, 950. The row after next shows that the ninth class needs no HMO.
        QTest::newRow("ER visit of an HMO") << "H" << QStringList{hmo, er} << "V1B" << "OR" << "900";
        QTest::newRow("ER visit of an HMO by room class") << "H" << QStringList{hmo, er, byRoom} << "V1B" << "OR" << "950";
        QTest::newRow("ER rate for a visit without an HMO") << "H" << QStringList{er} << "V1B" << "OR" << "900";
        // Class B's 200 with 10% on top is 220. Adding the HMO switch in the next row changes
        // nothing for A1.
        QTest::newRow("international") << "H" << QStringList{international} << "A1" << "OR" << "220";
        QTest::newRow("international, HMO patient") << "H" << QStringList{international, hmo} << "A1" << "OR" << "220";
    }
    void theRateLetterAndThePriceRules()
    {
        QFETCH(QString, client);
        QFETCH(QStringList, switches);
        QFETCH(QString, idNum);
        QFETCH(QString, department);
        QFETCH(QString, price);
        QVERIFY(f.service(QStringLiteral("S1"), department, rates(100, 100)));
        // These rates are present in all rows, including those that must not use them, so a wrong
        // lookup shows up as 850, 950 or 870.
        for (const auto &[dept, rateClass, rate] : {std::tuple{"OR", "B", 850}, {"OR", "I", 950}, {"MR", "A", 870}})
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) "
                                             "VALUES (?, 'S1', ?, ?)"),
                              {QString::fromLatin1(dept), QString::fromLatin1(rateClass), rate}));
        QVERIFY(f.openScreen(idNum));
        // Client and switches are set after the screen is opened, so that they replace what
        // opening it put in place.
        session().HospitalInfo.ClientCode = client;
        // Settings left by the fixture could turn on a price rule, so the table is emptied before
        // the row's switches go in.
        QVERIFY(f.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")));
        for (const QString &key : switches)
            QVERIFY(f.db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), key}, {QStringLiteral("value"), QStringLiteral("1")}}));
        // The session keeps its settings in memory, so the new rows have no effect until they are
        // read again.
        session().SystemSettings.LoadParameters();

        MessageScript script;
        // Typed in lower case; the cell below must hold "S1".
        f.typeLine(1, department, QStringLiteral("s1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::ItemCodeColumn), QStringLiteral("S1"));
        QCOMPARE(f.cell(1, charges::DescriptionColumn), QStringLiteral("Service S1"));
        // A line without a quantity gets 1, which is why price, amount and base price agree.
        QCOMPARE(f.cell(1, charges::QuantityColumn), QStringLiteral("1"));
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), price);
        QCOMPARE(f.cell(1, charges::AmountColumn), price);
        QCOMPARE(f.cell(1, charges::BasePriceColumn), price);
        // After a successful entry the cursor waits on the quantity, and after a refused one on
        // the item code.
        QCOMPARE(f.grid().Col(), int(charges::QuantityColumn));
    }

    void theAmountTakesTheQuantityTheDoctorsMealAndTheInstrumentFee_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("meals");
        QTest::addColumn<QString>("amount");
        // A1 pays class B, 200. Three pieces make 600, and the doctors' meal of 150 is added once
        // per line and not per piece, giving 750. The instrument line is 2 x 200 x 1.5 = 600.
        QTest::newRow("quantity kept") << "OR" << "3" << false << "600";
        QTest::newRow("doctors' meal on an OR line") << "OR" << "3" << true << "750";
        QTest::newRow("doctors' meal only on OR lines") << "LB" << "3" << true << "600";
        QTest::newRow("instrument handling") << "IH" << "2" << false << "600";
    }
    void theAmountTakesTheQuantityTheDoctorsMealAndTheInstrumentFee()
    {
        QFETCH(QString, department);
        QFETCH(QString, quantity);
        QFETCH(bool, meals);
        QFETCH(QString, amount);
        QVERIFY(f.service(QStringLiteral("S1"), department, rates(100, 100)));
        // The meal switch is changed before the screen opens, unlike the settings loaded below.
        QVERIFY(f.db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORDRMealDoctors = ?"), {meals}));
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        // Loaded for all rows, so the OR and LB rows also show that the factor 1.5 stays off
        // departments other than IH.
        QVERIFY(settings({{QStringLiteral("ORInstrumentRevID"), QStringLiteral("IH")},
                          {QStringLiteral("ORInstrumentHandlingFeeRate"), QStringLiteral("1.5")}}));
        ChargeLine line = preset(department, quantity);
        // The line carries a meal amount in all rows; whether it counts depends on the switch and
        // the department.
        line.MealAmount = QStringLiteral("150");
        fillEntryLines(f.entry(), {line});
        MessageScript script;
        enterItem(1, QStringLiteral("S1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::QuantityColumn), quantity);
        QCOMPARE(f.cell(1, charges::AmountColumn), amount);
    }

    void aZeroPriceIsRefusedOutsideTheOperatingRoomWhileAmountsAreHidden_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("refused");
        // A price of zero is refused when the department is not OR and amounts are hidden. The
        // last two rows change one of these conditions each, and the entry goes through.
        QTest::newRow("LB, amounts hidden") << "LB" << "R1" << false << true;
        // Room R9 has no price letter, so no class can be chosen; the line is refused with the
        // same message as a rate of zero.
        QTest::newRow("LB, no price letter") << "LB" << "R9" << false << true;
        QTest::newRow("LB, amounts shown") << "LB" << "R1" << true << false;
        QTest::newRow("OR, amounts hidden") << "OR" << "R1" << false << false;
    }
    void aZeroPriceIsRefusedOutsideTheOperatingRoomWhileAmountsAreHidden()
    {
        QFETCH(QString, department);
        QFETCH(QString, room);
        QFETCH(bool, showAmount);
        QFETCH(bool, refused);
        QVERIFY(f.service(QStringLiteral("Z1"), department, rates(0, 0)));
        QVERIFY(f.openScreen(QStringLiteral("A1"), room));
        // Set after opening the screen, so that the row's value is the one in force during the
        // entry.
        session().HospitalInfo.IsShowAmount = showAmount;
        MessageScript script;
        if (refused)
            script.expectMessage(ZeroPrice, Notification, ui::Icon::Critical);
        f.typeLine(1, department, QStringLiteral("Z1"));
        QVERIFY(script.done());
        if (refused) {
            // The refused line loses its content and waits for a department, so nothing priced at
            // zero is left in the grid.
            QVERIFY(f.emptiedForANewDepartment(1));
        } else {
            QCOMPARE(f.cell(1, charges::ItemCodeColumn), QStringLiteral("Z1"));
            QCOMPARE(f.grid().Col(), int(charges::QuantityColumn));
        }
    }

    void theSameServiceTwiceIsRefused()
    {
        QVERIFY(f.service(QStringLiteral("S1"), QStringLiteral("OR"), rates(100, 100)));
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        MessageScript script;
        // Entered before the message is queued: the first line is expected to pass without a box.
        f.typeLine(1, QStringLiteral("OR"), QStringLiteral("S1"));
        script.expectMessage(QStringLiteral("Can't charge the same service."), Notification, ui::Icon::Information);
        f.typeLine(2, QStringLiteral("OR"), QStringLiteral("S1"));
        QVERIFY(script.done());
        // The second line loses item and description, and the cursor stays in its item cell for
        // another code.
        QCOMPARE(f.cell(2, charges::ItemCodeColumn), QString());
        QCOMPARE(f.cell(2, charges::DescriptionColumn), QString());
        QCOMPARE(f.grid().Row(), 2);
        QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
    }

    void aPackageEnteredAgainOnItsLineListsItsItemsOnce()
    {
        QVERIFY(f.service(QStringLiteral("PKG1"), QStringLiteral("PK"), rates(5000, 0)));
        // M2 has a blank location and is missing from the items expected below, while M1 and M3
        // are listed. The NULL amount must arrive as "0".
        for (const auto &[item, location] : {std::pair{"M1", "25"}, {"M2", ""}, {"M3", "21"}})
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, "
                                             "Quantity, Amount, LocationID) VALUES ('PKG1', 'PH', 'MED', ?, 2, NULL, ?)"),
                              {QString::fromLatin1(item), QString::fromLatin1(location)}));
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        MessageScript script;
        f.typeLine(1, QStringLiteral("PK"), QStringLiteral("PKG1"));
        QCOMPARE(f.entry().PackageItems.size(), 2);
        // Entering the package again has to replace its items. If they were added to the list,
        // there would be four.
        enterItem(1, QStringLiteral("PKG1"));
        QVERIFY(script.done());
        const QList<charges::PackageItemLine> &items = f.entry().PackageItems;
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).ItemID, QStringLiteral("M1"));
        QCOMPARE(items.at(0).Amount, QStringLiteral("0"));
        QCOMPARE(items.at(0).Quantity, QStringLiteral("2"));
        QCOMPARE(items.at(1).ItemID, QStringLiteral("M3"));
        QCOMPARE(items.at(1).PackageID, QStringLiteral("PKG1"));
    }

    // Whichever statement of the entry fails, the line and the package items are as they were or the
    // entry ran through: a failure never leaves a half-priced line.
    void aDatabaseErrorLeavesTheLineAsItWas()
    {
        QVERIFY(f.service(QStringLiteral("PKG1"), QStringLiteral("PK"), rates(5000, 0)));
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, ItemID, Quantity, LocationID) "
                                         "VALUES ('PKG1', 'M1', 1, '25')")));
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        QVERIFY(settings({{QStringLiteral("ORAllowInternationalRate"), QStringLiteral("1")}}));
        const ChargeLine before = preset(QStringLiteral("PK"), QStringLiteral("2"));
        fillEntryLines(f.entry(), {before});
        // A first run without a fault measures how many statements the entry takes; the loop then
        // fails them one at a time.
        const int start = f.db.conn().statementCount();
        {
            // The inner block ends this script before the loop creates its own.
            MessageScript script;
            enterItem(1, QStringLiteral("PKG1"));
            QVERIFY(script.done());
        }
        const int statements = f.db.conn().statementCount() - start;
        // With just a few statements the loop would prove little, so a shortened entry is noticed
        // here.
        QVERIFY(statements > 5);
        int restored = 0;
        for (int k = 1; k <= statements; ++k) {
            // Line and package items are put back at the start of each pass, since the previous
            // pass may have completed the entry.
            fillEntryLines(f.entry(), {before});
            f.entry().PackageItems.clear();
            MessageScript script;
            script.expectErrorBox();
            // Armed right before the entry and cleared right after it, so that neither the setup
            // nor the checks run into the fault.
            f.db.conn().failStatement(k);
            enterItem(1, QStringLiteral("PKG1"));
            f.db.conn().clearFault();
            // One box at most, and none is accepted too, because some statements can fail without
            // stopping the entry.
            QVERIFY2(script.shown().size() <= 1, qPrintable(QString::number(k)));
            const ChargeLine after = f.entry().line(1);
            // The item code tells the two outcomes apart. Blank means the entry was undone, and
            // then the error box must have been shown and the preset quantity of 2 must still be
            // there.
            if (after.ItemCode.isEmpty()) {
                ++restored;
                QVERIFY(script.done());
                QCOMPARE(after.Description, QString());
                QCOMPARE(after.UnitPrice, QString());
                QCOMPARE(after.Quantity, QStringLiteral("2"));
                QVERIFY(f.entry().PackageItems.isEmpty());
                QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
            } else {
                // The entry went through in full: 2 x 5000 is 10000, with the one package item
                // listed.
                QCOMPARE(after.ItemCode, QStringLiteral("PKG1"));
                QCOMPARE(after.UnitPrice, QStringLiteral("5000"));
                QCOMPARE(after.Amount, QStringLiteral("10000"));
                QCOMPARE(f.entry().PackageItems.size(), 1);
            }
        }
        // Without this, the test would also pass if failures were mostly ignored; more than half
        // of them must undo the line.
        QVERIFY(restored > statements / 2);
    }

    void aPriceThatIsNoNumberRefusesTheLineAlone()
    {
        QVERIFY(f.service(QStringLiteral("S1"), QStringLiteral("OR"), rates(100, 100)));
        // R9 has no price letter, so there is no price to start from, and with the international
        // rate switched on the result is not a number.
        QVERIFY(f.openScreen(QStringLiteral("A1"), QStringLiteral("R9")));
        QVERIFY(settings({{QStringLiteral("ORAllowInternationalRate"), QStringLiteral("1")}}));
        // A finished line above the refused one, there to show that the refusal clears its own row
        // and leaves the neighbour's price alone.
        ChargeLine other = preset(QStringLiteral("LB"), QStringLiteral("1"));
        other.ItemCode = QStringLiteral("L1");
        other.Description = QStringLiteral("Lab");
        other.UnitPrice = other.Amount = QStringLiteral("50");
        fillEntryLines(f.entry(), {other, preset(QStringLiteral("OR"))});
        MessageScript script;
        script.expectMessage(NotANumber, Notification, ui::Icon::Information);
        enterItem(2, QStringLiteral("S1"));
        QVERIFY(script.done());
        QCOMPARE(f.entry().line(2).ItemCode, QString());
        QCOMPARE(f.entry().line(2).Description, QString());
        QCOMPARE(f.entry().line(2).Quantity, QString());
        QCOMPARE(f.entry().line(1).UnitPrice, QStringLiteral("50"));
        QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
    }

    void theEntrySetsTheScreensPatientTypeAndNotTheCurrentPatients()
    {
        QVERIFY(f.service(QStringLiteral("S1"), QStringLiteral("OR"), rates(100, 100)));
        QVERIFY(f.openScreen(QStringLiteral("V2B")));
        // The visit is an out-patient's, but the current patient is set to "I" so that the two
        // values can be told apart. The next check shows that the screen's context follows the
        // session up to this point.
        session().CurrentPatient.InOut = QStringLiteral("I");
        QCOMPARE(f.screen()->context().InOut, QStringLiteral("I"));
        MessageScript script;
        f.typeLine(1, QStringLiteral("OR"), QStringLiteral("S1"));
        QVERIFY(script.done());
        // The entry changes the context to "O" while the session's patient keeps "I", so the
        // screen holds a value of its own from here on.
        QCOMPARE(f.screen()->context().InOut, QStringLiteral("O"));
        QCOMPARE(session().CurrentPatient.InOut, QStringLiteral("I"));
        QVERIFY(serviceEntry().IsOutpatientId());
    }

    void theAfterTimeMarkUpAppliesInTheStatWindowOrOnAHoliday_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // From 17:00, 15 hours reach to 08:00 the next day, so 20:00 is inside and 10:00 is not.
        // Inside, 1000 plus 50% is 1500, and two pieces make 3000. A holiday gives the same result
        // at 10:00.
        QTest::newRow("in the window") << 20 << false << "1500" << "3000";
        QTest::newRow("out of it") << 10 << false << "1000" << "2000";
        QTest::newRow("out of it, on a holiday") << 10 << true << "1500" << "3000";
    }
    void theAfterTimeMarkUpAppliesInTheStatWindowOrOnAHoliday()
    {
        QFETCH(int, hour);
        QFETCH(bool, holiday);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        // The holiday takes its date from the connection's server time, while the hour tested
        // comes from the clock set below.
        if (holiday)
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName) VALUES (?, 'Feast')"),
                              {f.db.conn().serverNow().date()}));
        procedureLine(QStringLiteral("2"));
        // Raises class B from 200 to 1000 once the screen is open; the entry still sees it,
        // because rates are read when the item is entered.
        QVERIFY(f.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateB = 1000")));
        // A reference into the session, so the assignments below act on the running program and
        // not on a copy.
        core::NursingSettingsRecord &nursing = session().NursingSettings;
        nursing.AutoORMarkUp = nursing.AllowAfterTimeRate = true;
        nursing.ORAfterTime = QStringLiteral("1700");
        nursing.AfterTimeStatHours = 15;
        nursing.ORAfterTimeRate = 50;
        session().HospitalInfo.IsShowMarkUp = true;
        serviceEntry().adjustments().setServerClock([hour] { return QDateTime(QDate(2026, 12, 26), QTime(hour, 0)); });
        MessageScript script;
        const bool applied = price != u"1000";
        // The dialog is offered when the automatic rate does not apply. Cancelling it leaves the
        // price at 1000, and for an applied rate no dialog is expected.
        if (!applied)
            script.expectDialog<charges::frmMarkUp>([](charges::frmMarkUp &d) {
                d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            });
        enterItem(1, QStringLiteral("P1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), price);
        QCOMPARE(f.cell(1, charges::AmountColumn), amount);
        // The raised price also becomes the base price, and the mark-up column stays blank because
        // nobody chose a mark-up.
        QCOMPARE(f.cell(1, charges::BasePriceColumn), price);
        QCOMPARE(f.cell(1, charges::MarkUpColumn), QString());
    }

    void theChosenMarkUpPricesTheProcedure_data()
    {
        QTest::addColumn<bool>("newTable");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("markUp");
        // The price starts from class B's 200. Times 0.3 is added on top, 200 + 60 = 260, and
        // noted as "30%"; plus 50 gives 250 and is noted as "50".
        QTest::newRow("settings, times 0.3") << true << 1 << "cmdOption" << true << "260" << "30%";
        QTest::newRow("settings, plus 50") << true << 2 << "cmdOption" << true << "250" << "50";
        // An operation other than "*" and "+" leaves price and mark-up column as they were.
        QTest::newRow("settings, unknown operation") << true << 3 << "cmdOption" << true << "200" << "";
        // A factor multiplies the price directly, 200 x 1.25 = 250, and is noted as its part above
        // one, "25".
        QTest::newRow("factors, 1.25") << false << 1 << "cmdOption" << true << "250" << "25";
        QTest::newRow("not ticked") << true << 1 << "cmdOption" << false << "200" << "";
        QTest::newRow("cancelled") << true << 1 << "cmdCancel" << true << "200" << "";
        // A mark-up without a value makes the price something other than a number, and the line is
        // refused.
        QTest::newRow("settings, no value") << true << 4 << "cmdOption" << true << "refused" << "";
        QTest::newRow("factors, no value") << false << 2 << "cmdOption" << true << "refused" << "";
    }
    void theChosenMarkUpPricesTheProcedure()
    {
        QFETCH(bool, newTable);
        QFETCH(int, pick);
        QFETCH(QString, button);
        QFETCH(bool, ticked);
        QFETCH(QString, price);
        QFETCH(QString, markUp);
        int id = 0;
        for (const auto &[value, operation, status] : {std::tuple{QVariant(0.3), "*", "A"}, {QVariant(0.9), "*", "I"},
                                                       {QVariant(50), "+", "A"}, {QVariant(10), "x", "A"}, {QVariant(), "*", "A"}})
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) "
                                             "VALUES (?, ?, 'Mark-up', ?, ?)"),
                              {QStringLiteral("M%1").arg(++id), value, QString::fromLatin1(status), QString::fromLatin1(operation)}));
        for (const QVariant &factor : {QVariant(1.25), QVariant()})
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES ('Factor', ?)"), {factor}));
        procedureLine(QStringLiteral("1"));
        // The setting decides which table fills the dialog: tbORMarkUp when it is 1, tbMarkUp when
        // it is 0.
        QVERIFY(settings({{QStringLiteral("UseNewORMarkUp"), newTable ? QStringLiteral("1") : QStringLiteral("0")}}));
        session().HospitalInfo.IsShowMarkUp = true;
        MessageScript script;
        // The handler captures locals by reference, which works because it runs inside enterItem()
        // further down.
        script.expectDialog<charges::frmMarkUp>([&](charges::frmMarkUp &d) {
            auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexMarkUp"));
            QCOMPARE(list->TextMatrix(0, 1), QStringLiteral("Mark-Up Type"));
            QCOMPARE(list->Rows() - 1, newTable ? 4 : 2);
            // The list can be used once the check box is ticked; until then the dialog chooses
            // nothing.
            QVERIFY(!list->isEnabled());
            if (ticked)
                d.findChild<QCheckBox *>(QStringLiteral("chkMarkup"))->click();
            list->setRow(pick);
            auto *ok = d.findChild<QPushButton *>(button);
            // Without the tick the OK button is disabled and click() on it does nothing, which
            // would leave the modal dialog open. Cancel closes it instead.
            if (!ok->isEnabled())
                d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            else
                ok->click();
        });
        if (price == u"refused")
            script.expectMessage(NotANumber, Notification, ui::Icon::Information);
        enterItem(1, QStringLiteral("P1"));
        QVERIFY(script.done());
        if (price == u"refused") {
            QCOMPARE(f.cell(1, charges::ItemCodeColumn), QString());
            QCOMPARE(f.cell(1, charges::UnitPriceColumn), QString());
            // A refused line has no price or mark-up to compare, so the test ends here.
            return;
        }
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), price);
        QCOMPARE(f.cell(1, charges::MarkUpColumn), markUp);
        QCOMPARE(f.cell(1, charges::AmountColumn), price);
    }

    void theMarkUpDialogHandsBackNothingUnlessChosen()
    {
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) "
                                         "VALUES ('M1', 0.3, 'Scheduled', 'A', '*')")));
        QVERIFY(settings({{QStringLiteral("UseNewORMarkUp"), QStringLiteral("1")}}));
        // The dialog is used without a screen and without being shown, so its result can be read
        // before and after a choice.
        charges::frmMarkUp dialog;
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOption"));
        QVERIFY(!ok->isEnabled());
        dialog.findChild<QCheckBox *>(QStringLiteral("chkMarkup"))->click();
        QVERIFY(ok->isEnabled());
        // Ticking the box and closing is not a choice: value and type stay 0 until OK is pressed,
        // which then hands back 0.3 with type 1.
        dialog.close();
        QCOMPARE(dialog.result().MarkUpValue, 0.0);
        QCOMPARE(dialog.result().MarkUpType, 0);
        ok->click();
        QCOMPARE(dialog.result().MarkUpValue, 0.3);
        QCOMPARE(dialog.result().MarkUpType, 1);
    }

    void theSecondOperationDiscount_data()
    {
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tag");
        // The line's amount is then computed afresh from the discounted price.
        QTest::newRow("yes") << "" << QMessageBox::Yes << "05.00" << "15" << "1";
        QTest::newRow("no") << "" << QMessageBox::No << "10" << "30" << "0";
        // A second operation already posted and not revoked means no question, and the line's tag
        // is left alone. In the next row the posted one is revoked, so the question returns.
        QTest::newRow("posted and not revoked") << "X" << QMessageBox::NoButton << "10" << "30" << "kept";
        QTest::newRow("posted and revoked") << "R" << QMessageBox::Yes << "05.00" << "15" << "1";
    }
    void theSecondOperationDiscount()
    {
        QFETCH(QString, posted);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(QString, tag);
        // The posted entry is for another item, P9, so what counts is the patient's earlier second
        // operation and not the same procedure. "X" stands for an entry with no status at all.
        if (!posted.isEmpty())
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, ItemID, isSecORProc, RecordStatus) "
                                             "VALUES ('A1', 'P9', '1', ?)"),
                              {posted == u"R" ? QVariant(posted) : QVariant()}));
        procedureLine(QStringLiteral("3"));
        // A rate of 10 makes the discounted price a single digit, which brings out the leading
        // zero.
        QVERIFY(f.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateB = 10")));
        ChargeLine line = f.entry().line(1);
        // A value the entry would not write itself, so an untouched tag can be told from "0" or a
        // blank.
        line.SecondOperation = QStringLiteral("kept");
        f.entry().setLine(1, line);
        session().NursingSettings.SecProcPercentDiscount = 50;
        MessageScript script;
        // NoButton marks the row in which no question may appear.
        if (answer != QMessageBox::NoButton)
            script.expectMessage(SecondOperation, Confirmation, ui::Icon::Question, answer);
        enterItem(1, QStringLiteral("P1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), price);
        QCOMPARE(f.cell(1, charges::AmountColumn), amount);
        // The discount goes into the base price as well.
        QCOMPARE(f.cell(1, charges::BasePriceColumn), price);
        QCOMPARE(f.cell(1, charges::SecondOperationColumn), tag);
    }

    void duplicateLinesForTheSave_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("duplicate");
        // Two blank lines are equal and count as duplicates, but one blank line at the end,
        // waiting for input, does not.
        QTest::newRow("a blanked first line and the blank last one") << QStringList{"||", "OR|S1|Service", "||"} << true;
        QTest::newRow("the blank last one alone") << QStringList{"OR|S1|Service", "||"} << false;
        // Department, item and description are compared without surrounding spaces, so the third
        // line repeats the first. The second differs in its department.
        QTest::newRow("the same charge twice") << QStringList{"OR|S1|Service", "LB|S1|Service", " OR |S1 |Service ", "||"} << true;
        QTest::newRow("another description") << QStringList{"OR|S1|Service", "OR|S1|Service, repeated", "||"} << false;
    }
    void duplicateLinesForTheSave()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, duplicate);
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        // One row more than there are lines, because row 0 is the header.
        f.grid().setRows(int(lines.size()) + 1);
        for (int row = 1; row <= lines.size(); ++row) {
            const QStringList cells = lines.at(row - 1).split(u'|');
            // The index col - 1 fits as long as these three columns are numbered 1 to 3.
            for (int col = charges::DeptCodeColumn; col <= charges::DescriptionColumn; ++col)
                f.grid().setTextMatrix(row, col, cells.at(col - 1));
        }
        QCOMPARE(charges::HasDuplicateChargeLines(f.grid()), duplicate);
    }

    void theCashBasisRestriction_data()
    {
        QTest::addColumn<bool>("stockRevenue");
        QTest::addColumn<QVariant>("unrestricted");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("service, restricted") << false << QVariant(0) << true;
        // A flag that was never recorded counts as restricted.
        QTest::newRow("service, not recorded") << false << QVariant() << true;
        QTest::newRow("service, unrestricted") << false << QVariant(1) << false;
        QTest::newRow("stock item, restricted") << true << QVariant(0) << true;
        QTest::newRow("stock item, unrestricted") << true << QVariant(1) << false;
    }
    void theCashBasisRestriction()
    {
        QFETCH(bool, stockRevenue);
        QFETCH(QVariant, unrestricted);
        QFETCH(bool, restricted);
        QVERIFY(f.service(QStringLiteral("X1"), QStringLiteral("LB"), rates(1, 0)));
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, Location) VALUES ('25', 'Dept LB')")));
        // The flag under test goes into one table and the other gets 1, unrestricted. A
        // restriction can then come from nowhere but the table that belongs to the kind of
        // revenue.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, Unrestricted) VALUES ('X1', 'Gauze', ?)"),
                          {stockRevenue ? unrestricted : QVariant(1)}));
        QVERIFY(f.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET Unrestricted = ?"),
                          {stockRevenue ? QVariant(1) : unrestricted}));
        // A revenue code named like an inventory location is a stock revenue, and the item
        // master's flag decides. With another name the service's own flag does.
        QVERIFY(f.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET ItemName = ? WHERE RevenueID = 'LB'"),
                          {stockRevenue ? QStringLiteral("Dept LB") : QStringLiteral("Laboratory")}));
        MessageScript script;
        if (restricted)
            script.expectMessage(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."), Notification,
                                 ui::Icon::Warning);
        // Code and department are passed with spaces around them, and the lookup must find the
        // item all the same.
        QCOMPARE(charges::IsCashBasisRestricted(nullptr, QStringLiteral(" X1 "), QStringLiteral("LB ")), restricted);
        QVERIFY(script.done());
        // An item that is not on file is not restricted, and no box is expected for it.
        QVERIFY(!charges::IsCashBasisRestricted(nullptr, QStringLiteral("NONE"), QStringLiteral("LB")));
    }

    void aFailingRestrictionReadShowsTheErrorBoxAndRestrictsNothing()
    {
        MessageScript script;
        script.expectErrorBox();
        f.db.conn().failStatement(1);
        // A failed read answers false: the user sees the error box, but the item is not held back.
        QVERIFY(!charges::IsCashBasisRestricted(nullptr, QStringLiteral("X1"), QStringLiteral("LB")));
        QVERIFY(script.done());
    }

    void twoDigitMoneyKeepsTwoIntegerDigits()
    {
        QCOMPARE(charges::twoDigitMoney(5), QStringLiteral("05.00"));
        QCOMPARE(charges::twoDigitMoney(1234.5), QStringLiteral("1234.50"));
        // 0.125 is exact in binary, so this is a true tie, and it is rounded up to 13 cents.
        // Amounts above two integer digits, like 1234.5, are neither cut nor grouped.
        QCOMPARE(charges::twoDigitMoney(0.125), QStringLiteral("00.13"));
        QCOMPARE(charges::twoDigitMoney(0), QStringLiteral("00.00"));
    }

    void aMajorOperationIsAskedAndTheProcedureTagged_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("tagged");
        // The answer to the question is stored as Y or N, and the picker follows in both cases.
        // Cancelling the picker leaves the tag blank and does not undo the answer.
        QTest::newRow("major, tagged") << QMessageBox::Yes << true << "Y" << "T02";
        QTest::newRow("minor, picker cancelled") << QMessageBox::No << false << "N" << "";
    }
    void aMajorOperationIsAskedAndTheProcedureTagged()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, pick);
        QFETCH(QString, major);
        QFETCH(QString, tagged);
        for (const char *code : {"T01", "T02"})
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoORProcedures (ItemID, ItemName) VALUES (?, 'Procedure')"),
                              {QString::fromLatin1(code)}));
        procedureLine(QStringLiteral("1"));
        // Set after procedureLine() has opened the screen, so that the tagging steps are on for
        // this entry.
        session().HospitalInfo.IsAllowTaggingORPrc = true;
        MessageScript script;
        script.expectMessage(QStringLiteral("Is it a major operation?"), Confirmation, ui::Icon::Question, answer);
        script.expectDialog<charges::frmListProcedures>([pick](charges::frmListProcedures &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Form1"));
            auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexProcedures"));
            QCOMPARE(list->TextMatrix(0, 1), QStringLiteral("PROCEDURES"));
            // The second row is selected even when the picker is cancelled, so a blank tag proves
            // that the selection was dropped.
            list->setRow(2);
            d.findChild<QPushButton *>(pick ? QStringLiteral("cmdOption") : QStringLiteral("cmdCancel"))->click();
        });
        enterItem(1, QStringLiteral("P1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::MajorOperationColumn), major);
        // The code of the tagged procedure is kept in the line's dosage column.
        QCOMPARE(f.cell(1, charges::DosageIDColumn), tagged);
        // Tagging must not change the price, which stays class B's 200.
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), QStringLiteral("200"));
    }

    void zovaTakesNoProcedureSteps()
    {
        procedureLine(QStringLiteral("1"));
        session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        // Mark-up, tagging and the second-operation discount are all switched on, and for other
        // clients these bring up dialogs. For ZOVA the script stays empty, because the entry skips
        // them.
        session().HospitalInfo.IsShowMarkUp = session().HospitalInfo.IsAllowTaggingORPrc = true;
        session().NursingSettings.SecProcPercentDiscount = 50;
        MessageScript script;
        enterItem(1, QStringLiteral("P1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), QStringLiteral("200"));
        // Blank and not "0": the question was never asked, so there is no answer to store.
        QCOMPARE(f.cell(1, charges::SecondOperationColumn), QString());
    }
};

SURGIVANT_TEST_MAIN(tst_ServiceEntry)
#include "tst_ServiceEntry.moc"
