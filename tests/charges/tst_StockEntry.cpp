/*
 * Types item codes into the charge entry grid and checks the line, the message boxes and the
 * cursor that result. One table-driven test covers the code search, stock, repeat, PNF, price and
 * dosage cases, and two further tests cover a missing component and a failed price read. Each data
 * row goes the same way: init seeds a fresh database, the screen opens, applyFlags changes
 * settings, expectSteps queues the answers to boxes and lists, and the typed text then sets the
 * entry off. The queue must be filled before typing, because the boxes come up while the text is
 * being handled.
 */
#include "ChargeScreenFixture.h"
#include "EntryLines.h"
#include "MessageScript.h"
#include "StockEntry.h"
#include "SettingList.h"
#include "StockItems.h"
#include "TestMain.h"

using charges::ChargeLine;

namespace {

// Title of the box that the info, warn and crit steps expect; they differ only in their icon.
const QString Notification = QStringLiteral("Notification");

// Builds a line as it stands before the tested code is typed. Without an item the description
// stays empty as well, and the refusal checks in theStockEntry count on that.
ChargeLine preset(const QString &dept, const QString &item = {}, const QString &dosage = {})
{
    ChargeLine l;
    l.DeptCode = dept;
    l.ItemCode = item;
    l.Description = item.isEmpty() ? QString() : QStringLiteral("Item ") + item;
    l.DosageID = dosage;
    return l;
}

} // namespace

class tst_StockEntry : public QObject
{
    Q_OBJECT

    ChargeScreenFixture f;

    // The reference is not const although the method is, so applyFlags can change the shared
    // session through it.
    core::Session &session() const { return core::session(); }

    // Turns the flag words of a data row into settings. Some are written straight into the
    // session; the others are gathered in rows and handed to loadSettingList in one call at the
    // end. A word that matches no branch is passed over without an error, so a misspelt flag would
    // run the row with default settings. The result is false when an insert or the loading fails.
    bool applyFlags(const QStringList &flags)
    {
        QList<std::pair<QString, QString>> rows;
        core::HospitalInfoRecord &h = session().HospitalInfo;
        for (const QString &flag : flags) {
            if (flag == u"stock")
                h.AllowZeroOnHand = true;
            else if (flag == u"pnf")
                rows.append({QStringLiteral("CheckPNF"), QStringLiteral("1")});
            else if (flag == u"nobypass")
                rows.append({QStringLiteral("NoPNFByPass"), QStringLiteral("1")});
            else if (flag == u"supplyout")
                rows.append({QStringLiteral("ORSupplyRateBasePType"), QStringLiteral("1")});
            // The code search stays in the mode the screen found it in, the one that checks codes without a
            // list: the dosage list must show all the same.
            else if (flag == u"dosage")
                rows.append({QStringLiteral("ORShowDosagePostMedicines"), QStringLiteral("1")});
            else if (flag == u"fub") {
                // The client code and the list cost switch are set together here, while "listcost"
                // sets the switch alone. The pair of flags lets the table show that the switch by
                // itself leaves the normal price of 50.
                h.ClientCode = QStringLiteral("FUB");
                h.isListCost = true;
            } else if (flag == u"listcost")
                h.isListCost = true;
            else if (flag == u"company")
                h.IsCompanyPrice = true;
            else if (flag == u"appenddesc")
                session().NursingSettings.AppendDrugDescCharge = true;
            else if (flag == u"posted") {
                // The server clock stands at 15:00 on 21 December 2026 and the movement below is
                // stamped 09:05 on that day, so it counts as posted today. The box text in
                // expectSteps spells out the same date and time, so all three must change
                // together.
                f.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 21), QTime(15, 0)));
                if (!f.db.insert(QStringLiteral("INVENTORY..tbInvStockcard"),
                                 {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("ItemId"), QStringLiteral("101")},
                                  {QStringLiteral("RevenueID"), QStringLiteral("PH")}, {QStringLiteral("TransType"), QStringLiteral("C")},
                                  {QStringLiteral("MovementType"), 1}, {QStringLiteral("Quantity"), 1},
                                  {QStringLiteral("TransDate"), QStringLiteral("2026-12-21 09:05:00.000")},
                                  {QStringLiteral("LocationID"), QStringLiteral("L1")}}))
                    return false;
            }
        }
        // Runs even when no flag added a row, so the list is then loaded empty.
        return loadSettingList(f.db, rows);
    }

    // Queues the expected boxes and lists in the order in which they must appear. A step is a kind
    // and an argument parted by the first colon, so "dose:3X" answers the dosage list with 3X. A
    // kind not listed here queues nothing.
    static void expectSteps(MessageScript &script, const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QString kind = step.section(u':', 0, 0);
            // Takes all that follows the first colon, so a message text may hold colons of its
            // own.
            const QString arg = step.section(u':', 1);
            // The item list and the dosage list are answered by the same helper. An empty
            // argument, as in "pick:", stands for a list left without a choice.
            if (kind == u"pick" || kind == u"dose")
                stock::pick(script, arg);
            else if (kind == u"info")
                script.expectMessage(arg, Notification, ui::Icon::Information);
            else if (kind == u"warn")
                script.expectMessage(arg, Notification, ui::Icon::Warning);
            else if (kind == u"crit")
                script.expectMessage(arg, Notification, ui::Icon::Critical);
            else if (kind == u"pnf")
                script.expectMessage(QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                                     QStringLiteral("Confirmation"), ui::Icon::Question,
                                     arg == u"Yes" ? QMessageBox::Yes : QMessageBox::No);
            else if (kind == u"posted")
                script.expectMessage(QStringLiteral("This item has been POSTED TODAY AT 12/21/2026 09:05:00 AM! Do you wish to REPEAT it ?"),
                                     QStringLiteral("Message "), ui::Icon::Critical,
                                     arg == u"Yes" ? QMessageBox::Yes : QMessageBox::No);
        }
    }

private Q_SLOTS:
    // Qt Test runs this before each data row, not once for the whole table, so settings and
    // movements written to the database by one row do not reach the next.
    void init()
    {
        QVERIFY(f.open());
        QVERIFY(stock::addDepartment(f.db, QStringLiteral("PH"), QStringLiteral("L1"), QStringLiteral("P")));
        // CS keeps its stock at L2 and PH at L1; the last check in theStockEntry expects the line
        // to carry the location that belongs to its department.
        QVERIFY(stock::addDepartment(f.db, QStringLiteral("CS"), QStringLiteral("L2"), QStringLiteral("C"), false));
        // The rows below lean on these numbers. Item 101 is expected at 50 for an admission, 40
        // for a visit of rate A and 80 as cost. Items 100, 102 and 103 have 0, 2 and 3 in stock,
        // 109 is the inactive one, and 150 is the one off the PNF list.
        const stock::Item items[] = {{QStringLiteral("101"), 10, 50, 40, 80},
                                     {QStringLiteral("100"), 0},
                                     {QStringLiteral("102"), 2},
                                     {QStringLiteral("103"), 3},
                                     {QStringLiteral("109"), 10, 50, 40, 30, true},
                                     {QStringLiteral("150"), 10, 50, 40, 30, false, false}};
        for (const stock::Item &item : items)
            QVERIFY(stock::addItem(f.db, QStringLiteral("L1"), item));
        // Ends in the same two values as item 150, yet its row expects no PNF box, since the item
        // belongs to central supply.
        QVERIFY(stock::addItem(f.db, QStringLiteral("L2"), {QStringLiteral("201"), 10, 20, 15, 10, false, false}));
        QVERIFY(stock::startComponents(f.db));
        // A5 is the admission for the cost-plus case: its admission type is 9, while A1 is set to
        // type 1 below and keeps the normal price.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) "
                                         "VALUES ('A5', 'H3', '2026-12-01 08:00:00', 'R1', 'H3')")));
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, isSpecial, OkeyOR, AdmissionTypeID) VALUES ('A5', 0, 1, '9')")));
        QVERIFY(f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AdmissionTypeID = '1' WHERE IDNum = 'A1'")));
        // Two out-patient visits that differ in their rate: V3B with rate B is priced at 50, V4B
        // with rate A at 40.
        for (const auto &[idNum, rate] : {std::pair{"V3B", "B"}, {"V4B", "A"}})
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, OPDStatus, "
                                             "isSpecial, RateType) VALUES (?, 'H3', '2026-12-01 08:00:00', 'H3', ' ', 0, ?)"),
                              {QString::fromLatin1(idNum), QString::fromLatin1(rate)}));
        // A1 is the insurer's patient. A2 gets no such row here, and its PNF case expects item 150
        // to pass without a question.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientPHIC (IDNum, MembershipNum, IsValidated) VALUES ('A1', 'M1', 1)")));
        // The markup of 10 percent turns the cost of 80 into an amount of 88 in the cost-plus row.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbCoMarkUp (MarkupID, Markup) VALUES (1, 10)")));
        // A company price exists for item 101 at L1; item 150 has none, which the "company without
        // a price" row needs.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ('101', 'L1', 45)")));
        // The frequency becomes the quantity of the line: picking 3X gives 3, and 3 times 50 is
        // 150.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Frequency) VALUES ('3X', '3')")));
    }
    // Stops the components before the fixture closes the database and the screen.
    void cleanup()
    {
        stock::stopComponents();
        f.close();
    }

    // One row is one typed code. otherLine is a line already in the grid, written as department
    // and item, such as "PH:101"; flags are the words applyFlags knows, and steps are the ones
    // expectSteps knows.
    void theStockEntry_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("otherLine");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("dosage");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("steps");
        // The line's item, description, quantity, unit price, amount, base price and dosage, and "stopped"
        // when the editor stays on the item code; empty: stopped with the line as it was.
        QTest::addColumn<QStringList>("line");

        // The same empty list serves three columns with different meanings: no settings changed,
        // no box expected, and, in the last column, a code that was refused.
        const QStringList none;
        // The line that a plain charge of item 101 gives. Rows that end in it show that their
        // setting or answer left the normal price alone.
        const QStringList d101{"101", "Item 101", "1", "50", "50", "50", ""};
        const QString noPnf = QStringLiteral("info:Item is not under PNF list.");
        const QString ph = QStringLiteral("PH");

        QTest::newRow("code typed") << "A1" << "" << ph << "" << "101" << none << none << d101;
        QTest::newRow("letters open the pick list") << "A1" << "" << ph << "" << "ITEM" << none << QStringList{"pick:101"} << d101;
        QTest::newRow("empty opens the pick list") << "A1" << "" << ph << "" << "" << none << QStringList{"pick:101"} << d101;
        QTest::newRow("pick list closed") << "A1" << "" << ph << "" << "" << none << QStringList{"pick:"} << none;
        QTest::newRow("unknown code") << "A1" << "" << ph << "" << "999" << none << QStringList{"info:Item code does not exist."} << none;
        QTest::newRow("inactive") << "A1" << "" << ph << "" << "109" << none
                                  << QStringList{"warn:Record is inactive. Please enter an active item."} << none;
        // With AllowZeroOnHand set, an item without stock is refused; the next row leaves it unset
        // and the same item goes through.
        QTest::newRow("no stock, stock test on") << "A1" << "" << ph << "" << "100" << QStringList{"stock"}
                                                 << QStringList{"crit:Item 100 has no stocks left. The system can't process the specified item."} << none;
        QTest::newRow("no stock, stock test off") << "A1" << "" << ph << "" << "100" << none << none
                                                  << QStringList{"100", "Item 100", "1", "50", "50", "50", ""};
        QTest::newRow("posted today, not repeated") << "A1" << "" << ph << "" << "101" << QStringList{"posted"} << QStringList{"posted:No"} << none;
        QTest::newRow("posted today, repeated") << "A1" << "" << ph << "" << "101" << QStringList{"posted"} << QStringList{"posted:Yes"} << d101;
        // A repeat is judged by department and item together: 101 under PH blocks a second 101
        // under PH, while 101 under LB in the next row does not.
        QTest::newRow("same item, same department") << "A1" << "PH:101" << ph << "" << "101" << none
                                                    << QStringList{"info:Can't charge the same Medicine/Supply."} << none;
        QTest::newRow("same item, other department") << "A1" << "LB:101" << ph << "" << "101" << none << none << d101;
        // With the bypass shut the item is refused by a plain notice. Without "nobypass" the next
        // two rows get a question instead, and its answer decides.
        QTest::newRow("off the PNF list, no bypass") << "A1" << "" << ph << "" << "150" << QStringList{"pnf", "nobypass"} << QStringList{noPnf} << none;
        QTest::newRow("off the PNF list, No") << "A1" << "" << ph << "" << "150" << QStringList{"pnf"} << QStringList{"pnf:No"} << none;
        QTest::newRow("off the PNF list, Yes") << "A1" << "" << ph << "" << "150" << QStringList{"pnf"} << QStringList{"pnf:Yes"}
                                               << QStringList{"150", "Item 150", "1", "50", "50", "50", ""};
        QTest::newRow("on the PNF list") << "A1" << "" << ph << "" << "101" << QStringList{"pnf", "nobypass"} << none << d101;
        QTest::newRow("PNF, central supply") << "A1" << "" << "CS" << "" << "201" << QStringList{"pnf", "nobypass"} << none
                                             << QStringList{"201", "Item 201", "1", "20", "20", "20", ""};
        QTest::newRow("PNF, not an insurer's patient") << "A2" << "" << ph << "" << "150" << QStringList{"pnf", "nobypass"} << none
                                                       << QStringList{"150", "Item 150", "1", "50", "50", "50", ""};
        QTest::newRow("PNF check off") << "A1" << "" << ph << "" << "150" << none << none << QStringList{"150", "Item 150", "1", "50", "50", "50", ""};
        // The markup goes into the amount and not into the unit price: 80 stays as unit and base
        // price, and 80 plus 10 percent makes the amount 88.
        QTest::newRow("cost-plus 80 at 10%") << "A5" << "" << ph << "" << "101" << QStringList{"fub"} << none
                                             << QStringList{"101", "Item 101", "1", "80", "88", "80", ""};
        QTest::newRow("cost-plus hospital, admission type 1") << "A1" << "" << ph << "" << "101" << QStringList{"fub"} << none << d101;
        QTest::newRow("cost-plus hospital, visit") << "V4B" << "" << ph << "" << "101" << QStringList{"fub"} << none << d101;
        QTest::newRow("list cost, other client") << "A5" << "" << ph << "" << "101" << QStringList{"listcost"} << none << d101;
        QTest::newRow("company price") << "A2" << "" << ph << "" << "101" << QStringList{"company"} << none
                                       << QStringList{"101", "Item 101", "1", "45", "45", "45", ""};
        // A missing company price gives zero in all three price cells; it does not fall back to
        // the normal 50.
        QTest::newRow("company without a price") << "A2" << "" << ph << "" << "150" << QStringList{"company"} << none
                                                 << QStringList{"150", "Item 150", "1", "0", "0", "0", ""};
        // The visit keeps its rate A price of 40 although company prices are on and item 101 has
        // one of 45.
        QTest::newRow("company prices, own visit of rate A") << "V4B" << "" << ph << "" << "101" << QStringList{"company"} << none
                                                             << QStringList{"101", "Item 101", "1", "40", "40", "40", ""};
        QTest::newRow("visit of rate A") << "V4B" << "" << ph << "" << "101" << none << none << QStringList{"101", "Item 101", "1", "40", "40", "40", ""};
        QTest::newRow("visit of rate B") << "V3B" << "" << ph << "" << "101" << none << none << d101;
        // The setting brings a rate B visit from 50 down to 40. The admission in the row after
        // next has it on too and stays at 50.
        QTest::newRow("visit of rate B, supplies at the out-patient rate")
            << "V3B" << "" << ph << "" << "101" << QStringList{"supplyout"} << none << QStringList{"101", "Item 101", "1", "40", "40", "40", ""};
        QTest::newRow("admission, supplies at the out-patient rate") << "A1" << "" << ph << "" << "101" << QStringList{"supplyout"} << none << d101;
        QTest::newRow("drug description appended") << "A1" << "" << ph << "" << "101" << QStringList{"appenddesc"} << none
                                                   << QStringList{"101", "Item 101 brand", "1", "50", "50", "50", ""};
        // The stock test is met exactly: the dosage asks for 3 and 3 are there.
        QTest::newRow("dosage 3, stock 3") << "A1" << "" << ph << "" << "103" << QStringList{"dosage", "stock"} << QStringList{"dose:3X"}
                                           << QStringList{"103", "Item 103", "3", "50", "150", "50", "3X"};
        // Two in stock do not cover a dosage of 3. The whole line is blanked, the item code
        // included, and the eighth value says that the cursor stays.
        QTest::newRow("dosage 3, stock 2") << "A1" << "" << ph << "" << "102" << QStringList{"dosage", "stock"}
                                           << QStringList{"dose:3X", "crit:There is no stock left for Item 102. The system can't process the specified item."}
                                           << QStringList{"", "", "", "", "", "", "", "stopped"};
        // Unlike the stock refusal above, this one leaves the line filled in and just holds the
        // cursor on the item code.
        QTest::newRow("no dosage picked") << "A1" << "" << ph << "" << "101" << QStringList{"dosage"}
                                          << QStringList{"dose:", "crit:DOSAGE ID for Item 101 is empty. The system can't process the specified item."}
                                          << QStringList{"101", "Item 101", "1", "50", "50", "50", "", "stopped"};
        // Closing the list keeps the dosage already on the line, so no box follows and the cursor
        // moves on.
        QTest::newRow("no dosage picked, one on the line") << "A1" << "" << ph << "OD" << "101" << QStringList{"dosage"} << QStringList{"dose:"}
                                                           << QStringList{"101", "Item 101", "1", "50", "50", "50", "OD"};
    }
    void theStockEntry()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, otherLine);
        QFETCH(QString, dept);
        QFETCH(QString, dosage);
        QFETCH(QString, typed);
        QFETCH(QStringList, flags);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, line);

        QVERIFY(f.openScreen(idNum));
        QVERIFY(applyFlags(flags));
        // The tested line starts with a department and perhaps a dosage, but no item.
        ChargeLine entered = preset(dept, {}, dosage);
        // Row 0 holds the headings. When another line is given it takes row 1, and the tested line
        // moves to row 2.
        int row = 1;
        if (otherLine.isEmpty()) {
            fillEntryLines(f.entry(), {entered});
        } else {
            fillEntryLines(f.entry(), {preset(otherLine.section(u':', 0, 0), otherLine.section(u':', 1)), entered});
            row = 2;
        }
        // Read back from the grid after filling, so a refused code is compared with what the cells
        // really held.
        const ChargeLine before = f.entry().line(row);
        // The cursor must be on the item code cell before EnterCell runs, as the typing that
        // follows goes to that cell.
        f.grid().setRow(row);
        f.grid().setCol(charges::ItemCodeColumn);
        f.entry().EnterCell();

        MessageScript script;
        expectSteps(script, steps);
        f.type(typed);
        QVERIFY(script.done());

        const ChargeLine after = f.entry().line(row);
        // A refused code must leave the line and the cursor as they were. The description is
        // compared with an empty text because preset gives none without an item.
        if (line.isEmpty()) {
            QCOMPARE(after.ItemCode, before.ItemCode);
            QCOMPARE(after.Quantity, before.Quantity);
            QCOMPARE(after.UnitPrice, before.UnitPrice);
            QCOMPARE(after.DosageID, before.DosageID);
            QCOMPARE(after.Description, QString());
            QCOMPARE(f.grid().Row(), row);
            QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
            return;
        }
        // Seven values describe the line; an eighth means that the cursor did not move on to the
        // quantity.
        const bool stopped = line.size() > 7;
        QCOMPARE(QStringList({after.ItemCode, after.Description, after.Quantity, after.UnitPrice, after.Amount, after.BasePrice,
                              after.DosageID}),
                 line.mid(0, 7));
        QCOMPARE(f.grid().Col(), int(stopped ? charges::ItemCodeColumn : charges::QuantityColumn));
        if (!stopped)
            QCOMPARE(after.LocationID, dept == u"CS" ? QStringLiteral("L2") : QStringLiteral("L1"));
    }

    // The dosage setting makes the entry go on to the dosage list once the item is written. With
    // the code search gone that step fails, and the code and price written before it must stay.
    void aComponentFailureShowsTheErrorBoxAndKeepsWhatWasWritten()
    {
        QVERIFY(f.openScreen(QStringLiteral("A1")));
        QVERIFY(applyFlags({QStringLiteral("dosage")}));
        fillEntryLines(f.entry(), {preset(QStringLiteral("PH"))});
        f.grid().setRow(1);
        f.grid().setCol(charges::ItemCodeColumn);
        f.entry().EnterCell();
        // Dropped after the cell is entered, so that it is the typing which meets the missing
        // component.
        core::sharedComponents().CodeSearch.reset();
        MessageScript script;
        script.expectErrorBox();
        f.type(QStringLiteral("101"));
        QVERIFY(script.done());
        // The code and the price of 50 were written before the failure; the dosage is empty and
        // the cursor has not moved.
        QCOMPARE(f.cell(1, charges::ItemCodeColumn), QStringLiteral("101"));
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), QStringLiteral("50"));
        QCOMPARE(f.cell(1, charges::DosageIDColumn), QString());
        QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
    }

    // Calls the price read directly, without typing through the grid, so the item and the location
    // it works from are put in place by hand.
    void aFailedCompanyPriceReadPricesAtZeroAfterTheErrorBox()
    {
        QVERIFY(f.openScreen(QStringLiteral("A2")));
        QVERIFY(applyFlags({QStringLiteral("company")}));
        charges::StockEntry &entry = *f.screen()->findChild<charges::StockEntry *>();
        f.grid().editor()->setText(QStringLiteral("101"));
        session().DeptLocationID = QStringLiteral("L1");
        // The good read comes first: it proves that a price of 45 is found, so the zero further
        // down can come only from the failed statement.
        QCOMPARE(entry.GetCompanyPrice(), 45.0);
        f.db.conn().failStatement(1);
        MessageScript script;
        script.expectErrorBox();
        QCOMPARE(entry.GetCompanyPrice(), 0.0);
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_StockEntry)
#include "tst_StockEntry.moc"
