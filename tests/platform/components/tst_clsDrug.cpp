/*
 * Checks drug lookup, stock postings, slip counters and the pick windows against a small inventory
 * that is seeded before each test. Components work either on a connection string given to them or,
 * when none is given, on the session that SessionScope sets up over the test database. The seeded
 * items differ in location, stock and active state, so each search scope gives its own result. The
 * pick windows run inside ShowList(), so their scripts are queued on a MessageScript beforehand.
 */
#include "ComponentFactory.h"
#include "DbError.h"
#include "MessageScript.h"
#include "SessionScope.h"
#include "TestMain.h"
#include "clsDrug.h"
#include "clsListDrugs.h"
#include "clsListGeneric.h"
#include "frmPickList.h"

#include <QPushButton>
#include <QTreeWidget>
#include <stdexcept>

using namespace components;

namespace {

// The codes the pick window lists, in its order; picks `pick` when it is listed, else cancels.
std::function<void(frmPickList &)> listAndPick(QStringList &listed, const QString &pick)
{
    // `listed` is captured by reference and filled while the window is up, so the caller's list
    // must outlive the ShowList() call. `pick` is copied.
    return [&listed, pick](frmPickList &list) {
        // selectRow() makes a row current and returns false past the last one, which ends the
        // loop. Column 0 holds the code.
        for (int row = 0; list.selectRow(row); ++row)
            listed.append(list.findChild<QTreeWidget *>(QStringLiteral("lvwList"))->currentItem()->text(0));
        // The walk above leaves another row current, so the wanted one is selected again before
        // OK. A code that is not listed cannot be selected, and the window is then rejected so
        // that ShowList() returns.
        if (list.selectCode(pick))
            QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        else
            list.reject();
    };
}

} // namespace

class tst_clsDrug : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Held by pointer because it can only be made once init() has opened the database, and must be
    // gone before cleanup() closes it.
    std::unique_ptr<SessionScope> m_session;

    // The items all share generic G1, even the gauze pad, so the generic never explains why one is
    // listed and another is not.
    bool addItem(const QString &id, const QString &name, bool inactive)
    {
        return m_db.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                           {{QStringLiteral("ItemID"), id},
                            {QStringLiteral("ItemName"), name},
                            {QStringLiteral("GenericID"), QStringLiteral("G1")},
                            {QStringLiteral("IsInactive"), inactive}});
    }
    // The other two prices are derived from `priceIn` so that the columns differ and a mix-up
    // shows: 5 gives 6 for SellingPriceOut and 2.5 for AverageCost.
    bool stock(const QString &id, const QString &location, double onHand, double priceIn)
    {
        return m_db.insert(QStringLiteral("INVENTORY..tbInvent"),
                           {{QStringLiteral("ItemID"), id},
                            {QStringLiteral("LocationID"), location},
                            {QStringLiteral("OnHand"), onHand},
                            {QStringLiteral("SellingPriceIn"), priceIn},
                            {QStringLiteral("SellingPriceOut"), priceIn + 1},
                            {QStringLiteral("AverageCost"), priceIn / 2}});
    }
    double onHand(const QString &id, const QString &location)
    {
        return m_db.scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvent WHERE ItemID = ? AND LocationID = ?"),
                           {id, location})
            .toDouble();
    }

    // A posting for D1 that is valid as it stands; tests change single fields to make variants.
    // The quantity stays positive either way, and the movement type gives the direction: 1 takes
    // stock out, 2 brings it back.
    StockCardPosting posting(const QString &location, double quantity, int movement) const
    {
        StockCardPosting p;
        p.HospNum = QStringLiteral("200001");
        p.IDNum = QStringLiteral("5001");
        p.ItemID = QStringLiteral("D1");
        p.TransDate = QStringLiteral("03/12/2024 10:15:00 AM");
        p.RefNum = QStringLiteral("CS-0001");
        p.Quantity = quantity;
        p.LocationID = location;
        p.MovementType = movement;
        p.TransType = QStringLiteral("C");
        return p;
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        m_session = std::make_unique<SessionScope>(m_db);
        // The locations differ in InventoryType, P and C. A drugs-only list without a location has
        // to leave out what is stocked in Central Supply.
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                            {{QStringLiteral("LocationID"), QStringLiteral("PH")},
                             {QStringLiteral("Location"), QStringLiteral("Pharmacy")},
                             {QStringLiteral("InventoryType"), QStringLiteral("P")}}));
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvLocation"),
                            {{QStringLiteral("LocationID"), QStringLiteral("CS")},
                             {QStringLiteral("Location"), QStringLiteral("Central Supply")},
                             {QStringLiteral("InventoryType"), QStringLiteral("C")}}));
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvGeneric"),
                            {{QStringLiteral("GenericID"), QStringLiteral("G1")},
                             {QStringLiteral("GenericName"), QStringLiteral("Paracetamol")},
                             {QStringLiteral("ClassificationName"), QStringLiteral("Analgesic")}}));
        // G2 has no items and no classification, yet the generic list must still offer it.
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvGeneric"),
                            {{QStringLiteral("GenericID"), QStringLiteral("G2")},
                             {QStringLiteral("GenericName"), QStringLiteral("Cefazolin")}}));
        // D1 is the plain case. S1 is stocked only in Central Supply, X1 is inactive, and N1 gets
        // no stock row at all.
        QVERIFY(addItem(QStringLiteral("D1"), QStringLiteral("Paracetamol 500 mg tablet"), false));
        QVERIFY(addItem(QStringLiteral("S1"), QStringLiteral("Gauze pad"), false));
        QVERIFY(addItem(QStringLiteral("X1"), QStringLiteral("Paracetamol syrup"), true));
        QVERIFY(addItem(QStringLiteral("N1"), QStringLiteral("Suture kit"), false));
        QVERIFY(stock(QStringLiteral("D1"), QStringLiteral("PH"), 100, 5));
        QVERIFY(stock(QStringLiteral("S1"), QStringLiteral("CS"), 40, 12));
        QVERIFY(stock(QStringLiteral("X1"), QStringLiteral("PH"), 3, 80));
        // These rows form a chain that changes a price: admission 5001 is in room 201, the room is
        // of class B, and class B pays 7.5 for D1 instead of 5.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                            {{QStringLiteral("RoomID"), QStringLiteral("201")}, {QStringLiteral("RoomClassID"), QStringLiteral("B")}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("5001")},
                             {QStringLiteral("HospNum"), QStringLiteral("200001")},
                             {QStringLiteral("AdmDate"), QDateTime(QDate(2024, 3, 10), QTime(8, 0))},
                             {QStringLiteral("RoomID"), QStringLiteral("201")}}));
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvRoomClassRate"),
                            {{QStringLiteral("ItemID"), QStringLiteral("D1")},
                             {QStringLiteral("RoomClassID"), QStringLiteral("B")},
                             {QStringLiteral("SellingPrice"), 7.5}}));
    }
    void cleanup()
    {
        // The session works on the test database, so it ends before that is closed.
        m_session.reset();
        m_db.close();
    }

    void searchDrugFillsTheItemWithItsStock()
    {
        std::unique_ptr<clsDrug> catalog = CreateComponentAs<clsDrug>(QStringLiteral("Tessavar.clsDrug"));
        QVERIFY(catalog && catalog->InitConnect(ConnectionString(m_db.conn())));
        // Drug() gives a reference to one item that each search refills, so values from an earlier
        // search are overwritten and have to be read before the next.
        clsDrugItem &drug = catalog->Drug();

        // The code is matched without its blanks and regardless of case, and the item then carries
        // the stored form: " d1 " becomes D1.
        QVERIFY(drug.SearchDrug(QStringLiteral(" d1 "), QStringLiteral("PH")));
        QCOMPARE(drug.DrugCode, QStringLiteral("D1"));
        QCOMPARE(drug.DrugName, QStringLiteral("Paracetamol 500 mg tablet"));
        QVERIFY(!drug.Status);
        QCOMPARE(drug.Invent.StockOnHand, 100.0);
        QCOMPARE(drug.Invent.SellingPriceIn, 5.0);
        QCOMPARE(drug.Invent.SellingPriceOut, 6.0);
        QCOMPARE(drug.Invent.averagecost, 2.5);

        // Naming the admission replaces only the inpatient price, by the room class rate of 7.5.
        // The other price stays at 6.
        QVERIFY(drug.SearchDrug(QStringLiteral("D1"), QStringLiteral("PH"), QStringLiteral("5001")));
        QCOMPARE(drug.Invent.SellingPriceIn, 7.5);
        QCOMPARE(drug.Invent.SellingPriceOut, 6.0);

        // With a location given, an item without stock there is not found. The failed search also
        // clears the item, so the D1 values from before cannot be taken for S1.
        QVERIFY(!drug.SearchDrug(QStringLiteral("S1"), QStringLiteral("PH")));
        QVERIFY(drug.DrugCode.isEmpty());
        QCOMPARE(drug.Invent.StockOnHand, 0.0);

        // Without a location, S1 is found with its 40 from Central Supply. N1 is found too, though
        // it has no stock row, and shows 0 rather than the 40 left from S1.
        QVERIFY(drug.SearchDrug(QStringLiteral("S1")));
        QCOMPARE(drug.Invent.StockOnHand, 40.0);
        QVERIFY(drug.SearchDrug(QStringLiteral("N1")));
        QCOMPARE(drug.Invent.StockOnHand, 0.0);
        // An inactive item is still found, and Status is true for it. Callers that must not use
        // inactive items have to look at Status.
        QVERIFY(drug.SearchDrug(QStringLiteral("X1"), QStringLiteral("PH")));
        QVERIFY(drug.Status);
        QVERIFY(!drug.SearchDrug(QStringLiteral("ZZ")));
    }

    void stockCardPostingMovesTheStock()
    {
        clsDrug catalog;
        QVERIFY(catalog.InitConnect(ConnectionString(m_db.conn())));
        // 100 less 3 leaves 97, and the return of 1 below brings it to 98.
        catalog.Drug().AppendStockCard(posting(QStringLiteral("PH"), 3, 1));
        QCOMPARE(onHand(QStringLiteral("D1"), QStringLiteral("PH")), 97.0);
        StockCardPosting back = posting(QStringLiteral("PH"), 1, 2);
        // This time has no AM or PM and uses the 24-hour clock, while posting() uses the 12-hour
        // form. Both are accepted.
        back.TransDate = QStringLiteral("03/12/2024 16:40:00");
        back.CreditMemoNum = QStringLiteral("1");
        catalog.Drug().AppendStockCard(back);
        QCOMPARE(onHand(QStringLiteral("D1"), QStringLiteral("PH")), 98.0);
        // Each posting adds a row of its own. The return does not alter or remove the issue it
        // follows.
        QCOMPARE(m_db.count(QStringLiteral("INVENTORY..tbInvStockcard")), 2);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RefNum FROM INVENTORY..tbInvStockcard WHERE MovementType = 1"))
                     .toString(),
                 QStringLiteral("CS-0001"));
    }

    void failedPostingLeavesNoStockCardRow()
    {
        clsDrug catalog;
        QVERIFY(catalog.InitConnect(ConnectionString(m_db.conn())));
        // D1 has no stock row in Central Supply, so there is nothing to take the 3 from and the
        // posting fails as a whole.
        QVERIFY_THROWS_EXCEPTION(db::DbError, catalog.Drug().AppendStockCard(posting(QStringLiteral("CS"), 3, 1)));
        StockCardPosting undated = posting(QStringLiteral("PH"), 3, 1);
        // Dates are expected month first with slashes. A dotted, day-first date is refused instead
        // of being guessed at.
        undated.TransDate = QStringLiteral("12.03.2024");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, catalog.Drug().AppendStockCard(undated));
        // Neither failure may leave half a posting: no stock card row, and still 100 on hand.
        QCOMPARE(m_db.count(QStringLiteral("INVENTORY..tbInvStockcard")), 0);
        QCOMPARE(onHand(QStringLiteral("D1"), QStringLiteral("PH")), 100.0);
    }

    void slipCountersHandOutTheNumberTheyStoodOn()
    {
        clsDrug catalog;
        QVERIFY(catalog.InitConnect(ConnectionString(m_db.conn())));
        clsDrugChargeslip &slips = catalog.Drug().Chargeslip();
        // Reading the current number does not use it up. An update returns the number the counter
        // stood on and then moves it on by one, so two updates return 1 and 2 and leave 3 as
        // current. Adjustment slips count separately.
        QCOMPARE(slips.CurrentCreditMemo(), QStringLiteral("1"));
        QCOMPARE(slips.UpdateCreditMemo(), QStringLiteral("1"));
        QCOMPARE(slips.UpdateCreditMemo(), QStringLiteral("2"));
        QCOMPARE(slips.CurrentCreditMemo(), QStringLiteral("3"));
        QCOMPARE(slips.CurrentAdjustmentSlip(), QStringLiteral("1"));
        QCOMPARE(slips.UpdateAdjustmentSlip(), QStringLiteral("1"));
        QCOMPARE(slips.CurrentAdjustmentSlip(), QStringLiteral("2"));
        // A new catalog that was given no connection string sees 3 as well, so the count is kept
        // outside the object and is shared.
        QCOMPARE(clsDrug().Drug().Chargeslip().CurrentCreditMemo(), QStringLiteral("3"));
    }

    void genericIsFound()
    {
        clsDrug catalog;
        // InitConnect() is not called here: the search runs on the session's connection.
        QVERIFY(catalog.Drug().Generic().Search(QStringLiteral("G1")));
        QCOMPARE(catalog.Drug().Generic().GenericName, QStringLiteral("Paracetamol"));
        QCOMPARE(catalog.Drug().Generic().ClassificationName, QStringLiteral("Analgesic"));
        QVERIFY(!catalog.Drug().Generic().Search(QStringLiteral("G9")));
        // A search that finds nothing clears the name left from G1.
        QVERIFY(catalog.Drug().Generic().GenericName.isEmpty());
    }

    void drugListShowsWhatTheScopeHolds_data()
    {
        QTest::addColumn<bool>("drugsOnly");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("includeInactive");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("pharmacy drugs") << true << "" << false << "" << QStringList{"D1"};
        // The expected order is by item name, not by code: Gauze pad, Paracetamol, Suture kit
        // gives S1, D1, N1. N1 is listed although it has no stock row.
        QTest::newRow("every item") << false << "" << false << "" << QStringList{"S1", "D1", "N1"};
        QTest::newRow("one location") << false << "CS" << false << "" << QStringList{"S1"};
        QTest::newRow("inactive too") << true << "PH" << true << "" << QStringList{"D1", "X1"};
        QTest::newRow("by name") << false << "" << true << "parac" << QStringList{"D1", "X1"};
        // S1 matches by its code, since "Gauze pad" has no s, and N1 matches through "Suture kit".
        // "Paracetamol syrup" would match too, but X1 is inactive and this row leaves inactive
        // items out.
        QTest::newRow("start of a code or part of a name") << false << "" << false << "s" << QStringList{"S1", "N1"};
    }
    void drugListShowsWhatTheScopeHolds()
    {
        QFETCH(bool, drugsOnly);
        QFETCH(QString, location);
        QFETCH(bool, includeInactive);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        std::unique_ptr<clsListDrugs> list = CreateComponentAs<clsListDrugs>(QStringLiteral("Valdrune.clsListDrugs"));
        QVERIFY(list && list->InitConnection(ConnectionString(m_db.conn())));
        list->setDrugsORCSR(drugsOnly);
        QStringList shown;
        MessageScript script;
        // The last listed code is picked, so in rows with several items a list that just returned
        // its first one would fail.
        script.expectDialog<frmPickList>(listAndPick(shown, listed.last()));
        QCOMPARE(list->ShowList(typed, includeInactive, location), listed.last());
        QVERIFY(script.done());
        QCOMPARE(shown, listed);
    }

    void cancelledListsGiveNoCode()
    {
        clsListDrugs drugs;
        QStringList shown;
        MessageScript script;
        script.expectDialog<frmPickList>(listAndPick(shown, QString()));
        // Nothing matches "zz", but the window still opens, with no rows, and closing it without a
        // choice gives an empty code.
        QCOMPARE(drugs.ShowList(QStringLiteral("zz")), QString());
        QVERIFY(script.done());
        QVERIFY(shown.isEmpty());
    }

    void genericListPicksAGeneric()
    {
        std::unique_ptr<clsListGeneric> list =
            CreateComponentAs<clsListGeneric>(QStringLiteral("Olbrethan.clsListGeneric"));
        QVERIFY(list && list->InitConnection(ConnectionString(m_db.conn())));
        QStringList shown;
        MessageScript script;
        script.expectDialog<frmPickList>(listAndPick(shown, QStringLiteral("G2")));
        QCOMPARE(list->ShowList(QString(), true), QStringLiteral("G2"));
        QVERIFY(script.done());
        // Cefazolin sorts before Paracetamol, so G2 comes first. The extra parentheses keep the
        // comma inside the braces from splitting the macro's arguments.
        QCOMPARE(shown, (QStringList{"G2", "G1"}));
    }
};

SURGIVANT_TEST_MAIN(tst_clsDrug)
#include "tst_clsDrug.moc"
