/*
 * Checks how a typed quantity, unit price or amount is accepted or refused and what it does to the
 * rest of the charge line. The main test is a table: a case names the line, the column, the typed
 * text, the switches to turn on, the boxes to answer and the cells expected afterwards.
 * applyFlags() turns switches into session values and setting rows, expectSteps() turns the
 * answers into a script, and one of three MoneyColumns methods is then called directly. The tests
 * after it cover tank readings, typing in the grid, an approved price saved with its slip and a
 * database failure.
 */
#include "ChargeScreenFixture.h"
#include "EntryLines.h"
#include "MessageScript.h"
#include "MoneyColumns.h"
#include "NumberText.h"
#include "StockEntry.h"
#include "SettingList.h"
#include "StockItems.h"
#include "TankDialog.h"
#include "TestMain.h"
#include "clsPatientSearch.h"
#include "UserValidationScript.h"
#include "frmPSIReading.h"
#include "frmSupervisorAccessCode.h"

#include <QPushButton>
#include <QToolButton>

using charges::ChargeLine;
using charges::EntryResult;

namespace {

const QString Notification = QStringLiteral("Notification");

} // namespace

class tst_MoneyColumns : public QObject
{
    Q_OBJECT

    ChargeScreenFixture f;

    // The object is a child of the open screen, so it can be reached only after openScreen().
    charges::MoneyColumns &money() const { return *f.screen()->findChild<charges::MoneyColumns *>(); }
    core::Session &session() const { return core::session(); }

    // The switches a case names, on top of the fixture's hospital.
    bool applyFlags(const QStringList &flags)
    {
        // Settings kept in a table are collected here and loaded together at the end, while the
        // others are written straight into the session record.
        QList<std::pair<QString, QString>> rows;
        core::HospitalInfoRecord &h = session().HospitalInfo;
        for (const QString &flag : flags) {
            if (flag == u"decimals")
                rows.append({QStringLiteral("ORDecimalQty"), QStringLiteral("1")});
            else if (flag == u"stock")
                h.AllowZeroOnHand = true;
            else if (flag == u"perpsi")
                h.PSIOxygenComputationType = 1;
            else if (flag == u"stat") {
                // Without the automatic mark-up this makes the quantity entry ask about Stat; a
                // Yes adds 25% of one unit price.
                h.isstat = true;
                h.CashStatRate = 25;
            } else if (flag == u"automarkup")
                session().NursingSettings.AutoORMarkUp = true;
            else if (flag == u"instrument" || flag == u"instrument0") {
                // Marks IH as the instrument department. The rate is 0.1 or 0, and with 0 the line
                // is charged in full.
                rows.append({QStringLiteral("ORInstrumentRevID"), QStringLiteral("IH")});
                rows.append({QStringLiteral("ORInstrumentHandlingFeeRate"), flag == u"instrument" ? QStringLiteral("0.1") : QStringLiteral("0")});
            } else if (flag == u"lower")
                h.isAllowLowerUnitPrice = true;
            else if (flag == u"approval") {
                // Both parts are needed: the session value opens the price for editing, and the
                // setting asks a supervisor for the change.
                h.IsAllowEditAmount = true;
                rows.append({QStringLiteral("ORSupervisorEditAmountPostCharge"), QStringLiteral("1")});
            } else if (flag == u"zeroOR")
                h.IsAllowZeroAmountForORProcedures = true;
            else if (flag == u"TQB")
                h.ClientCode = QStringLiteral("TQB");
            else if (flag == u"costplus") {
                h.ClientCode = QStringLiteral("FUB");
                h.isListCost = true;
                // Makes the patient of the cases one to whom the mark-up applies and stores the
                // mark-up of 20. If either statement fails, the case stops here instead of running
                // with half its setup.
                if (!f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AdmissionTypeID = '9' WHERE IDNum = 'A1'"))
                    || !f.db.exec(QStringLiteral("INSERT INTO STATION..tbCoMarkUp (MarkupID, Markup) VALUES (1, 20)")))
                    return false;
                // The screen was opened before these rows changed, so the mark-up has to be loaded
                // again.
                f.screen()->findChild<charges::StockEntry *>()->LoadCostPlusMarkUp();
            }
        }
        return loadSettingList(f.db, rows);
    }

    // The boxes and dialogs of a case, in order.
    static void expectSteps(MessageScript &script, const QStringList &steps)
    {
        // The order in the list is the order in which the boxes must appear.
        for (const QString &step : steps) {
            // The text before the first colon selects the branch. An unknown kind matches none of
            // them and adds nothing to the script.
            const QString kind = step.section(u':', 0, 0);
            // Takes everything after the first colon, later colons included, so "info:Stock is not
            // enough ... Remaining stock is: 5" keeps its final ": 5".
            const QString arg = step.section(u':', 1);
            // Anything but Yes becomes No. Only the psi and stat steps use the value.
            const auto answer = arg == u"Yes" ? QMessageBox::Yes : QMessageBox::No;
            if (kind == u"psi")
                script.expectMessage(QStringLiteral("Is this a PSI Oxygen?"), Notification, ui::Icon::Question, answer);
            else if (kind == u"stat")
                script.expectMessage(QStringLiteral("Is it Stat/Holiday?"), QStringLiteral("Confirmation"), ui::Icon::Question, answer);
            else if (kind == u"tank")
                script.expectDialog<charges::frmPSIReading>([arg](charges::frmPSIReading &d) { answerTankDialog(d, arg); });
            else if (kind == u"sup" && arg == u"ok")
                validation::expectSupervisor(script, QStringLiteral("S01"), QStringLiteral("sup"));
            else if (kind == u"sup")
                script.expectDialog<core::frmSupervisorAccessCode>([](core::frmSupervisorAccessCode &d) { d.reject(); });
            else if (kind == u"info")
                script.expectMessage(arg, Notification, ui::Icon::Information);
            else if (kind == u"plain")
                script.expectMessage(arg, QString(), ui::Icon::NoIcon);
        }
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(f.open());
        QVERIFY(stock::addDepartment(f.db, QStringLiteral("PH"), QStringLiteral("L1"), QStringLiteral("P")));
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('OX', 'Oxygen')")));
        // Five on hand at location L1, which is what the stock cases with quantities 5 and 6 are
        // measured against.
        QVERIFY(stock::addItem(f.db, QStringLiteral("L1"), {QStringLiteral("D1"), 5}));
        QVERIFY(stock::startComponents(f.db));
        QVERIFY(f.service(QStringLiteral("P1"), QStringLiteral("OR"), {0, 0, 0, 0, 0, 0, 0, 0, 0}, QStringLiteral("PRC")));
        // The supervisor whose ID and password the approval dialogs are answered with.
        QVERIFY(validation::addUser(f.db, QStringLiteral("S01"), QStringLiteral("sup"), QStringLiteral("|29|")));
    }
    void cleanup()
    {
        // The stock components are stopped before the database under them is closed.
        stock::stopComponents();
        f.close();
    }

    void theMoneyColumns_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("base");
        // The column decides which of the three methods the case calls.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("steps");
        // The result is kept as a plain int, so the test casts what it gets before comparing.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("expQuantity");
        QTest::addColumn<QString>("expPrice");
        QTest::addColumn<QString>("expAmount");
        QTest::addColumn<QString>("expColumn11");

        // Short names keep the rows below readable; they are used nowhere else.
        const int q = charges::QuantityColumn, p = charges::UnitPriceColumn, a = charges::AmountColumn;
        // A refusal comes with a box about the value, while stay is used for a cancelled approval
        // and a price under the floor. The fourth result, Stop, is covered by the failure test at
        // the end.
        const int accept = int(EntryResult::Accept), refuse = int(EntryResult::Refuse), stay = int(EntryResult::Stay);
        const QString zero = QStringLiteral("info:Quantity should be greater than zero(0).");
        const QString whole = QStringLiteral("info:You are only allowed to enter whole number for quantity.");
        const QString floor = QStringLiteral("info:Total Amount should be greater than or equal to QTY * Unit Price.");
        const QStringList none;

        // The line starts with 2 x 100 = 200. A refused entry leaves quantity, price and amount as
        // they were, which this row and most refusals after it check.
        QTest::newRow("quantity 0") << "LB" << "L1" << "2" << "100" << "100" << q << "0" << none << QStringList{zero} << refuse << "2" << "100" << "200" << "";
        // An empty quantity is treated as zero and gets the same box.
        QTest::newRow("quantity empty") << "LB" << "L1" << "2" << "100" << "100" << q << "" << none << QStringList{zero} << refuse << "2" << "100" << "200" << "";
        QTest::newRow("quantity 1.5, whole numbers") << "LB" << "L1" << "2" << "100" << "100" << q << "1.5" << none << QStringList{whole} << refuse << "2" << "100" << "200" << "";
        QTest::newRow("quantity 1.5, decimals") << "LB" << "L1" << "1" << "100" << "100" << q << "1.5" << QStringList{"decimals"} << none << accept << "1.5" << "100" << "150" << "";
        // A comma for thousands is understood: 1,000 x 50 = 50000. The cell keeps the quantity as
        // it was typed.
        QTest::newRow("quantity 1,000, decimals") << "PH" << "D1" << "1" << "50" << "50" << q << "1,000" << QStringList{"decimals"} << none << accept << "1,000" << "50" << "50000" << "";
        // A quantity that is no number is never read by its first digits, whatever decimals allow.
        const QString notANumber = QStringLiteral("info:Quantity is not a valid number.");
        const QStringList decimals{"decimals"};
        // Must not be read as 12 with the rest dropped.
        QTest::newRow("12/5, decimals") << "LB" << "L1" << "1" << "100" << "100" << q << "12/5" << decimals << QStringList{notANumber} << refuse << "1" << "100" << "100" << "";
        QTest::newRow("stock line 1e308, decimals") << "PH" << "D1" << "1" << "50" << "50" << q << "1e308" << decimals << QStringList{notANumber} << refuse << "1" << "50" << "50" << "";
        // The whole number test comes before the check for a valid number, so the same text gets a
        // different box here than with decimals on.
        QTest::newRow("stock line 1e308, whole numbers") << "PH" << "D1" << "1" << "50" << "50" << q << "1e308" << none << QStringList{whole} << refuse << "1" << "50" << "50" << "";
        QTest::newRow("stock line 2 boxes, decimals") << "PH" << "D1" << "1" << "50" << "50" << q << "2 boxes" << decimals << QStringList{notANumber} << refuse << "1" << "50" << "50" << "";
        // A minus sign is a valid number, so the complaint is about zero and not about the format.
        QTest::newRow("quantity -5") << "LB" << "L1" << "1" << "100" << "100" << q << "-5" << decimals << QStringList{zero} << refuse << "1" << "100" << "100" << "";
        // The quantity is fine, but no amount can be worked out from "abc". The line is refused
        // and its amount stays blank.
        QTest::newRow("unit price no number") << "LB" << "L1" << "1" << "abc" << "100" << q << "2" << none
                                              << QStringList{"info:Unit price is not a valid number."} << refuse << "1" << "abc" << "" << "";
        // Taking exactly what is left is allowed: 5 of 5, for 5 x 50 = 250.
        QTest::newRow("stock 5, quantity 5") << "PH" << "D1" << "1" << "50" << "50" << q << "5" << QStringList{"stock"} << none << accept << "5" << "50" << "250" << "";
        // One more than the stock. Unlike other refusals this one empties the quantity, while the
        // old amount of 50 remains.
        QTest::newRow("stock 5, quantity 6") << "PH" << "D1" << "1" << "50" << "50" << q << "6" << QStringList{"stock"}
                                             << QStringList{"info:Stock is not enough for the quantity entered. Remaining stock is: 5"} << refuse << "" << "50" << "50" << "";
        // Without the switch the stock of 5 is not looked at, and 6 x 50 = 300 is accepted.
        QTest::newRow("stock test off, quantity 6") << "PH" << "D1" << "1" << "50" << "50" << q << "6" << none << none << accept << "6" << "50" << "300" << "";
        // 2 x 50 = 100, and 20% on top gives 120. The mark-up goes into the amount only, so the
        // unit price stays 50.
        QTest::newRow("cost-plus 2 x 50 at 20%") << "PH" << "D1" << "1" << "50" << "50" << q << "2" << QStringList{"costplus"} << none << accept << "2" << "50" << "120" << "";
        // The readings replace the typed 7: 1000 - 850 = 150 used. Priced per 100, that is 1.5 x
        // 200 = 300, and column 11 gets 1 for a tank line.
        QTest::newRow("tank 150 per 100 PSI") << "OX" << "O1" << "" << "200" << "200" << q << "7" << none << QStringList{"psi:Yes", "tank:1000-850"} << accept << "150" << "200" << "300" << "1";
        // The same 150 priced one by one: 150 x 200 = 30000.
        QTest::newRow("tank 150 per PSI") << "OX" << "O1" << "" << "200" << "200" << q << "7" << QStringList{"perpsi"} << QStringList{"psi:Yes", "tank:1000-850"} << accept << "150" << "200" << "30000" << "1";
        // 1000 - 940 = 60 would be 0.6 x 200 = 120, but less than one unit is charged as a whole
        // one, so 200.
        QTest::newRow("tank 60, one unit") << "OX" << "O1" << "" << "200" << "200" << q << "7" << none << QStringList{"psi:Yes", "tank:1000-940"} << accept << "60" << "200" << "200" << "1";
        // 100 - 99.6 = 0.4 rounds to 0. The line then falls back to quantity 1 at the full price,
        // and column 11 says 0, not a tank line.
        QTest::newRow("tank 0.4 rounds to none") << "OX" << "O1" << "" << "200" << "200" << q << "7" << none << QStringList{"psi:Yes", "tank:100-99.6"} << accept << "1" << "200" << "200" << "0";
        // Closing the dialog gives no reading and ends the same way as a reading of none.
        QTest::newRow("tank dialog closed") << "OX" << "O1" << "" << "200" << "200" << q << "7" << none << QStringList{"psi:Yes", "tank:close"} << accept << "1" << "200" << "200" << "0";
        // Not a tank reading, the line is charged by its quantity, which must be one.
        QTest::newRow("OX answered No, 0") << "OX" << "O1" << "" << "200" << "200" << q << "0" << none << QStringList{"psi:No", zero} << refuse << "" << "200" << "" << "";
        // Refused before column 11 is written, so it stays empty. The accepted case below has 0
        // there.
        QTest::newRow("OX answered No, 1e308") << "OX" << "O1" << "" << "200" << "200" << q << "1e308" << none << QStringList{"psi:No", notANumber} << refuse << "" << "200" << "" << "";
        // Charged like any other item, 3 x 200 = 600.
        QTest::newRow("OX answered No, 3") << "OX" << "O1" << "" << "200" << "200" << q << "3" << none << QStringList{"psi:No"} << accept << "3" << "200" << "600" << "0";
        // 3 x 100 = 300, plus 25% of one unit price, 25, makes 325. Taking the 25% of the whole
        // amount would give 375.
        QTest::newRow("Stat Yes") << "LB" << "L1" << "1" << "100" << "100" << q << "3" << QStringList{"stat"} << QStringList{"stat:Yes"} << accept << "3" << "100" << "325" << "";
        // The surcharge is left out, so the plain 3 x 100 stands.
        QTest::newRow("Stat No") << "LB" << "L1" << "1" << "100" << "100" << q << "3" << QStringList{"stat"} << QStringList{"stat:No"} << accept << "3" << "100" << "300" << "";
        // The Stat question comes after the tank has been priced. A No must keep the 300 and not
        // work it out again as 150 x 200.
        QTest::newRow("Stat No keeps the tank's 300") << "OX" << "O1" << "" << "200" << "200" << q << "7" << QStringList{"stat"}
                                                      << QStringList{"psi:Yes", "tank:1000-850", "stat:No"} << accept << "150" << "200" << "300" << "1";
        // The surcharge is again 25% of one unit price: 300 + 50 = 350.
        QTest::newRow("Stat Yes on the tank's 300") << "OX" << "O1" << "" << "200" << "200" << q << "7" << QStringList{"stat"}
                                                    << QStringList{"psi:Yes", "tank:1000-850", "stat:Yes"} << accept << "150" << "200" << "350" << "1";
        // With the automatic mark-up on, the question is not asked and nothing is added here.
        QTest::newRow("Stat with the automatic mark-up") << "LB" << "L1" << "1" << "100" << "100" << q << "3" << QStringList{"stat", "automarkup"} << none << accept << "3" << "100" << "300" << "";
        // 2 x 500 = 1000, of which a rate of 0.1 charges 100.
        QTest::newRow("instrument fee 0.1") << "IH" << "I1" << "1" << "500" << "500" << q << "2" << QStringList{"instrument"} << none << accept << "2" << "500" << "100" << "";
        // A rate of 0 means that no handling fee is set, so the full 1000 is charged and not
        // nothing.
        QTest::newRow("instrument fee 0") << "IH" << "I1" << "1" << "500" << "500" << q << "2" << QStringList{"instrument0"} << none << accept << "2" << "500" << "1000" << "";
        // Approval is asked only for a price that differs from the base, so retyping 150 needs
        // none.
        QTest::newRow("price equal to base, approval on") << "LB" << "L1" << "2" << "150" << "150" << p << "150" << QStringList{"approval"} << none << accept << "2" << "150" << "300" << "";
        // Once approved, 2 x 200 = 400. The supervisor's ID is written to column 11, the column
        // that holds 0 or 1 on oxygen lines.
        QTest::newRow("price above base, approved") << "LB" << "L1" << "2" << "150" << "150" << p << "200" << QStringList{"approval"} << QStringList{"sup:ok"} << accept << "2" << "200" << "400" << "S01";
        // Without an approval the old price and amount remain and the cursor stays in the cell.
        QTest::newRow("price above base, cancelled") << "LB" << "L1" << "2" << "150" << "150" << p << "200" << QStringList{"approval"} << QStringList{"sup:cancel"} << stay << "2" << "150" << "300" << "";
        // The base price of 150 is the floor, and 100 falls under it. This box has neither title
        // nor icon.
        QTest::newRow("price below the floor") << "MD" << "M1" << "2" << "150" << "150" << p << "100" << QStringList{"lower"}
                                               << QStringList{"plain:Unit Price should be >= 150"} << stay << "2" << "150" << "300" << "";
        // The floor itself is allowed.
        QTest::newRow("price at the floor") << "MD" << "M1" << "2" << "150" << "150" << p << "150" << QStringList{"lower"} << none << accept << "2" << "150" << "300" << "";
        QTest::newRow("price above the floor") << "MD" << "M1" << "2" << "150" << "150" << p << "200" << QStringList{"lower"} << none << accept << "2" << "200" << "400" << "";
        // An empty base price sets no floor, so 100 is accepted and 2 x 100 = 200.
        QTest::newRow("floor without a base price") << "MD" << "M1" << "2" << "150" << "" << p << "100" << QStringList{"lower"} << none << accept << "2" << "100" << "200" << "";
        // An empty base price is let through, but text that is no number is refused, because no
        // floor can be read from it.
        QTest::newRow("floor of a base price that is no number") << "MD" << "M1" << "2" << "150" << "x" << p << "100" << QStringList{"lower"}
                                                                 << QStringList{"info:Unit price is not a valid number."} << refuse << "2" << "150" << "300" << "";
        // The switch permits a price of exactly zero for the OR department; the next rows show
        // that it does not let negative values in.
        QTest::newRow("zero price of an OR procedure") << "OR" << "P1" << "1" << "500" << "500" << p << "0" << QStringList{"zeroOR"} << none << accept << "1" << "0" << "0" << "";
        QTest::newRow("price -5 of an OR procedure") << "OR" << "P1" << "1" << "500" << "500" << p << "-5" << QStringList{"zeroOR"}
                                                     << QStringList{"info:Unit price should not be less than zero(0)."} << refuse << "1" << "500" << "500" << "";
        QTest::newRow("amount -5 of an OR procedure") << "OR" << "P1" << "1" << "500" << "500" << a << "-5" << QStringList{"zeroOR"}
                                                      << QStringList{"info:Amount should not be less than zero(0)."} << refuse << "1" << "500" << "500" << "";
        // The least amount is 2 x 50 = 100, and 99.99 falls short of it.
        QTest::newRow("amount 99.99 under 2 x 50") << "LB" << "L1" << "2" << "50" << "50" << a << "99.99" << none << QStringList{floor} << refuse << "2" << "50" << "100" << "";
        // Compared after rounding to two decimals, 99.996 counts as 100.00 and passes. The cell
        // keeps the text as typed.
        QTest::newRow("amount 99.996 rounds to 100") << "LB" << "L1" << "2" << "50" << "50" << a << "99.996" << none << none << accept << "2" << "50" << "99.996" << "";
        // With no unit price the calculation runs backwards: 250 / 2 = 125.
        QTest::newRow("amount 250 without a price") << "LB" << "L1" << "2" << "0" << "0" << a << "250" << none << none << accept << "2" << "125" << "250" << "";
        QTest::newRow("amount 0, not TQB") << "LB" << "L1" << "2" << "0" << "0" << a << "0" << none
                                           << QStringList{"info:Amount should be greater than zero(0)."} << refuse << "2" << "0" << "0" << "";
        // The client code alone lets a zero amount through; the row before it has the same line
        // and is refused.
        QTest::newRow("amount 0, TQB") << "LB" << "L1" << "2" << "0" << "0" << a << "0" << QStringList{"TQB"} << none << accept << "2" << "0" << "0" << "";
        // The quantity is checked even when an amount is typed, and an empty one is refused
        // whatever zero amounts are allowed.
        QTest::newRow("amount of an OR procedure, no quantity") << "OR" << "P1" << "" << "0" << "0" << a << "100" << QStringList{"zeroOR"} << QStringList{zero} << refuse << "" << "0" << "" << "";
    }
    void theMoneyColumns()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, base);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, flags);
        QFETCH(QStringList, steps);
        QFETCH(int, result);
        QFETCH(QString, expQuantity);
        QFETCH(QString, expPrice);
        QFETCH(QString, expAmount);
        QFETCH(QString, expColumn11);

        // The screen has to be open before the flags are applied, because the cost-plus flag looks
        // up a child of it.
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        QVERIFY(applyFlags(flags));
        // The helper also sets an amount of quantity times price, blank if either cannot be used.
        // That is where the amounts expected after a refusal come from.
        ChargeLine line = pricedLine(dept, item, quantity, price);
        // Set separately, so that a case can have a base price that is empty, no number or
        // different from the unit price.
        line.BasePrice = base;
        fillEntryLines(f.entry(), {line});
        f.grid().setRow(1);
        f.grid().setCol(column);
        // The editor shows the same text that is passed to the method, as it would after typing.
        f.grid().editor()->setText(typed);

        MessageScript script;
        // Queued before the call, since the boxes have to be answered while the method is still
        // running.
        expectSteps(script, steps);
        charges::MoneyColumns &m = money();
        const EntryResult got = column == charges::QuantityColumn  ? m.EnterQuantity(1, typed)
                                : column == charges::UnitPriceColumn ? m.EnterUnitPrice(1, typed)
                                                                     : m.EnterAmount(1, typed);
        // Checked before the cells, so that a box that never came is reported first, ahead of the
        // wrong values it leads to.
        QVERIFY(script.done());
        QCOMPARE(int(got), result);
        QCOMPARE(f.cell(1, charges::QuantityColumn), expQuantity);
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), expPrice);
        QCOMPARE(f.cell(1, charges::AmountColumn), expAmount);
        QCOMPARE(f.cell(1, charges::IsPSIOxygenColumn), expColumn11);
        // The approval is the line's alone: none stands afterwards for the next screen to read.
        QCOMPARE(core::session().SupervisorID, QString());
    }

    void aTankLineCarriesItsReadingsAndAskedStatIsRemembered()
    {
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        QVERIFY(applyFlags({QStringLiteral("stat")}));
        // The last known reading of tank 9 is 1000; its initial reading of 2000 is there to show
        // which of the two is taken over.
        QVERIFY(f.db.insert(QStringLiteral("INVENTORY..tbCSROxygen"),
                            {{QStringLiteral("ItemID"), QStringLiteral("O1")}, {QStringLiteral("TankNum"), QStringLiteral("9")},
                             {QStringLiteral("TransDate"), QDateTime(QDate(2026, 12, 1), QTime(8, 0))},
                             {QStringLiteral("InitialR"), 2000}, {QStringLiteral("LastR"), 1000}}));
        fillEntryLines(f.entry(), {pricedLine(QStringLiteral("OX"), QStringLiteral("O1"), QString(), QStringLiteral("200"))});
        // Empty until the question has been asked once.
        QCOMPARE(money().StatHolidayAnswer(), QString());

        MessageScript script;
        script.expectMessage(QStringLiteral("Is this a PSI Oxygen?"), Notification, ui::Icon::Question, QMessageBox::Yes);
        script.expectDialog<charges::frmPSIReading>([](charges::frmPSIReading &d) {
            auto *tank = d.findChild<QLineEdit *>(QStringLiteral("txtTank"));
            QTest::keyClicks(tank, QStringLiteral("9"));
            // Return looks the tank up, and its last reading of 1000 becomes the initial reading
            // of this charge.
            QTest::keyClick(tank, Qt::Key_Return);
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtInitialReading"))->text(), QStringLiteral("1000"));
            auto *last = d.findChild<QLineEdit *>(QStringLiteral("txtLastReading"));
            QTest::keyClicks(last, QStringLiteral("250"));
            // Leaving by this button keeps the readings, as the cells checked below show.
            d.findChild<QToolButton *>(QStringLiteral("lblExit1"))->click();
        });
        script.expectMessage(QStringLiteral("Is it Stat/Holiday?"), QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
        QCOMPARE(money().EnterQuantity(1, QStringLiteral("1")), EntryResult::Accept);
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::InitialReadingColumn), QStringLiteral("1000"));
        QCOMPARE(f.cell(1, charges::LastReadingColumn), QStringLiteral("250"));
        QCOMPARE(f.cell(1, charges::TankColumn), QStringLiteral("9"));
        // 1000 - 250 = 750, in place of the typed 1.
        QCOMPARE(f.cell(1, charges::QuantityColumn), QStringLiteral("750"));
        // 7.5 x 200 = 1500, plus 25% of one unit price, 50, makes 1550.
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("1550"));
        // The Yes is kept by the money columns after the entry has ended.
        QCOMPARE(money().StatHolidayAnswer(), QStringLiteral("Y"));
    }

    void aQuantityTypedInTheGridPricesTheLineAndMovesOn()
    {
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        fillEntryLines(f.entry(), {pricedLine(QStringLiteral("LB"), QStringLiteral("L1"), QStringLiteral("1"), QStringLiteral("120"))});
        f.grid().setRow(1);
        f.grid().setCol(charges::QuantityColumn);
        // Goes through the grid's own editor, where the table above calls the methods directly.
        // This shows that a typed quantity arrives there.
        f.entry().EnterCell();
        MessageScript script;
        f.type(QStringLiteral("3"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("360"));
        // 3 x 120 = 360 completes the line, so the cursor moves to the department of the next row.
        QCOMPARE(f.grid().Row(), 2);
        QCOMPARE(f.grid().Col(), int(charges::DeptCodeColumn));
    }

    // Client FUB opens the unit price of service 93673 of "UC" while the hospital's own switch stays off;
    // the price a supervisor approved there is recorded with its approver when the slip is saved.
    void aPriceApprovedOnALineOfClientFUBIsSavedWithItsApprover()
    {
        // Written to the tables before the screen is opened, while applyFlags() changes the
        // session afterwards. The check after openScreen() confirms that the hospital's switch is
        // off.
        QVERIFY(f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'FUB', IsAllowEditAmount = 0")));
        QVERIFY(f.db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), QStringLiteral("ORSupervisorEditAmountPostCharge")},
                                                                     {QStringLiteral("value"), QStringLiteral("1")}}));
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('UC', 'Utilities')")));
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) "
                                         "VALUES ('OR', 'C', 'UC', 99)")));
        QVERIFY(f.service(QStringLiteral("93673"), QStringLiteral("UC"), {150, 150, 150, 150, 150, 150, 150, 150, 150}));
        // The slip number starts from here: the 100 comes back as C100O in the record read at the
        // end.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbORChargeSlip (ChargeSlip) VALUES (100)")));
        // The user who confirms the save, a different person from the supervisor S01 who approves
        // the price.
        QVERIFY(validation::addUser(f.db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|")));
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(f.db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        QVERIFY(!session().HospitalInfo.IsAllowEditAmount);

        MessageScript script;
        f.typeLine(1, QStringLiteral("UC"), QStringLiteral("93673"));
        f.type(QStringLiteral("2"));
        // The cursor stops at the unit price, which shows that this line's price is open although
        // the hospital's switch is off.
        QCOMPARE(f.grid().Col(), int(charges::UnitPriceColumn));
        // Queued only now, because the department, the item and the quantity must pass without any
        // dialog.
        validation::expectSupervisor(script, QStringLiteral("S01"), QStringLiteral("sup"));
        // 200 differs from the service's 150, so the supervisor is asked; the amount becomes 2 x
        // 200 = 400.
        f.type(QStringLiteral("200"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("400"));

        script.expectMessage(QStringLiteral("Please verify that the items entered are true and correct. \n\r"
                                            "Do you want to proceed in saving these charges?"),
                             QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        f.screen()->findChild<QPushButton *>(QStringLiteral("Command10"))->click();
        QVERIFY(script.done());
        QCOMPARE(f.db.count(QStringLiteral("STATION..tbNurseLogBook")), 1);
        // Joined into one value, so that a single comparison covers the admission, the line, the
        // approver, the slip, the new price and the saving user.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT IDNum || '|' || RevenueID || '|' || ItemID || '|' || SupervisorID || '|' || "
                                            "RefNum || '|' || TransactionName || '|' || NewPrice || '|' || UserID "
                                            "FROM STATION..tbNurseSupervisorTransaction")).toString(),
                 QStringLiteral("A1|UC|93673|S01|C100O|Editing of Unit Price|200|RN100"));
    }

    void aDatabaseFailureInTheStockCheckShowsTheErrorBox()
    {
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        QVERIFY(applyFlags({QStringLiteral("stock")}));
        fillEntryLines(f.entry(), {pricedLine(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("1"), QStringLiteral("50"))});
        // Set after the line is filled, so the first statement to fail is the one the stock check
        // sends. It fails once only, so there is no fault to clear afterwards.
        f.db.conn().failStatement(1, db::Fault::Once, db::ErrorKind::Other);
        MessageScript script;
        script.expectErrorBox();
        // Stop tells a failure apart from a refused value.
        QCOMPARE(money().EnterQuantity(1, QStringLiteral("2")), EntryResult::Stop);
        QVERIFY(script.done());
        // The check runs before anything is written, so the line still has its old quantity and
        // amount.
        QCOMPARE(f.cell(1, charges::QuantityColumn), QStringLiteral("1"));
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("50"));
    }
};

SURGIVANT_TEST_MAIN(tst_MoneyColumns)
#include "tst_MoneyColumns.moc"
