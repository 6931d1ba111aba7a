/*
 * Runs the inventory functions of core against a test database: stock and location lookups, the
 * credit memo work table, and the medicine, formulary and package checks. Tests insert their rows
 * through m_db, call the core function, then compare its answer, the session text it leaves, or
 * the stored memo lines, which memo() turns into one string per row. Failures are made by telling
 * the shared connection which statement is to fail. That fault has to be cleared before a test
 * reads the tables, since memo() queries through the same connection.
 */
#include "Connection.h"
#include "InventoryChecks.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"


class tst_InventoryChecks : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The user's lines of the memo as "description|quantity|amount|charge slip|quantity issued".
    QStringList memo(const QString &userId, const QString &cm)
    {
        // Sorted by LineID so that two results can be compared entry by entry.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Description, Quantity, Amount, ChargeSlip, QtyIssued "
                                                            "FROM INVENTORY..tbInvCreditMemoWork WHERE UserID = ? AND RefNum = ? "
                                                            "ORDER BY LineID"),
                                             {userId, cm});
        QStringList rows;
        // QString::arg prints a double with six significant digits by default, so 2.5 stays "2.5"
        // and 12.345678 would show as "12.3457". Expected strings have to be written in that form.
        while (rs.next())
            rows.append(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(rs.text(QStringLiteral("Description")))
                            .arg(rs.number(QStringLiteral("Quantity")))
                            .arg(rs.number(QStringLiteral("Amount")))
                            .arg(rs.text(QStringLiteral("ChargeSlip")))
                            .arg(rs.integer(QStringLiteral("QtyIssued"))));
        return rows;
    }
    bool addStock(const QString &item, const QString &location, double onHand)
    {
        return m_db.insert(QStringLiteral("INVENTORY..tbInvent"), {{QStringLiteral("ItemID"), item},
                                                                   {QStringLiteral("LocationID"), location},
                                                                   {QStringLiteral("OnHand"), onHand}});
    }
    // The item ID doubles as its name, as the tests here look items up by ID. Items that share a
    // generic ID count as brands of one medicine.
    bool addItem(const QString &item, const QString &generic, int pnf = 0)
    {
        return m_db.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                           {{QStringLiteral("ItemID"), item}, {QStringLiteral("ItemName"), item},
                            {QStringLiteral("GenericID"), generic}, {QStringLiteral("IsPNF"), pnf}});
    }

private Q_SLOTS:
    // Runs once, before the first test, so the log names the engine the results belong to.
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    // Qt Test calls init and cleanup around each data row and not just around each function, so
    // m_db is opened anew for every case.
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void locationTypeAndStockOnHand()
    {
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvLocation"), {{QStringLiteral("LocationID"), QStringLiteral("25")},
                                                                         {QStringLiteral("Location"), QStringLiteral("OR")},
                                                                         {QStringLiteral("InventoryType"), QStringLiteral("P")}}));
        QVERIFY(addStock(QStringLiteral("10001"), QStringLiteral("25"), 41.5));
        QVERIFY(addStock(QStringLiteral("10002"), QStringLiteral("25"), 7.4));

        // The blanks around the ID must not spoil the match. An unknown location, as in the next
        // line, gives an empty text rather than an error.
        QCOMPARE(core::GetLocationInventoryType(QStringLiteral(" 25 ")), QStringLiteral("P"));
        QCOMPARE(core::GetLocationInventoryType(QStringLiteral("99")), QString());
        // Stock is stored with decimals but reported as a whole number, rounded to the nearest:
        // 41.5 gives 42 and 7.4 gives 7. Plain truncation would give 41 here.
        QCOMPARE(core::GetDrugOnHand(QStringLiteral("25"), QStringLiteral("10001")), 42);
        QCOMPARE(core::GetDrugOnHand(QStringLiteral("25"), QStringLiteral("10002")), 7);
        // The item exists only at location 25, so location 21 has no row for it, and that reads as
        // 0 on hand.
        QCOMPARE(core::GetDrugOnHand(QStringLiteral("21"), QStringLiteral("10001")), 0);
    }

    void appendSendsTypedNamedParameters()
    {
        // Makes 120 characters, of which the memo keeps the first 90. As the first 100 are all
        // "a", the stored text must be 90 times "a", with no "b" left.
        const QString description = QString(100, u'a') + QString(20, u'b');
        core::AppendCreditMemo(QStringLiteral("1001"), QStringLiteral("CM500"), description, 2.5, 12.345678,
                               QStringLiteral("CS77"), 3, QStringLiteral("2612001"));

        QCOMPARE(memo(QStringLiteral("1001"), QStringLiteral("CM500")),
                 QStringList{QString(90, u'a') + QStringLiteral("|2.5|12.3457|CS77|3")});
        // memo() does not return IdNum, so it is read on its own; the table holds a single row at
        // this point.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT IdNum FROM INVENTORY..tbInvCreditMemoWork")).toString(),
                 QStringLiteral("2612001"));
    }

    void eraseTakesOnlyTheUsersRowsOfThatMemo()
    {
        // Stores one line for each of the four pairs of user and memo, so an erase that ignored
        // either part of the key would take a neighbour's line too.
        for (const char *user : {"1001", "1002"})
            for (const char *cm : {"CM500", "CM501"})
                core::AppendCreditMemo(QLatin1String(user), QLatin1String(cm), QStringLiteral("Gauze"), 1, 78,
                                       QStringLiteral("CS1"), 0, QStringLiteral("2612001"));
        // The patient number comes second here but last in AppendCreditMemo. All of these
        // arguments are strings, so the compiler will not notice a swap.
        core::EraseCreditMemo(QStringLiteral("1001"), QStringLiteral("2612001"), QStringLiteral("CM500"));
        QVERIFY(memo(QStringLiteral("1001"), QStringLiteral("CM500")).isEmpty());
        QCOMPARE(memo(QStringLiteral("1001"), QStringLiteral("CM501")).size(), 1);
        QCOMPARE(memo(QStringLiteral("1002"), QStringLiteral("CM500")).size(), 1);
    }

    // A fault at any statement of the rewrite leaves the memo as it was; the run after it replaces it.
    void rewriteIsAllOrNothing()
    {
        // The earlier memo has one line and the new one three, so the line count alone tells which
        // of them is stored.
        const QList<core::CreditMemoLine> old = {{QStringLiteral("Gauze pad"), 2, 156, QStringLiteral("CS1"), 0}};
        const QList<core::CreditMemoLine> lines = {{QStringLiteral("Cefazolin 1 g vial"), 1, 234, QStringLiteral("CS2"), 0},
                                                   {QStringLiteral("Lidocaine 2%"), 3, 624, QStringLiteral("CS2"), 0},
                                                   {QStringLiteral("IV cannula"), 1, 97.5, QStringLiteral("CS3"), 0}};
        const QString user = QStringLiteral("1001"), idNum = QStringLiteral("2612001"), cm = QStringLiteral("CM500");
        db::Connection &c = m_db.conn();
        core::RewriteCreditMemo(user, idNum, cm, old);
        // Taken after the first rewrite and before any fault is set, as the state that each failed
        // attempt must leave behind.
        const QStringList before = memo(user, cm);
        QCOMPARE(before.size(), 1);

        int k = 1;
        // Round k makes the k-th statement fail. If a rewrite took six statements, rounds 1 to 6
        // would throw and round 7 would go through and end the loop, so the test needs no fixed
        // statement count.
        for (;; ++k) {
            c.failStatement(k, db::Fault::Once, db::ErrorKind::LostConnection);
            bool failed = false;
            // Only database errors count as the planned failure; any other exception leaves the
            // test.
            try {
                core::RewriteCreditMemo(user, idNum, cm, lines);
            } catch (const db::DbError &) {
                failed = true;
            }
            // Must come before memo() is called. In the last round the fault has not been used up
            // and would otherwise hit the query that reads the result.
            c.clearFault();
            if (!failed)
                break;
            QVERIFY2(memo(user, cm) == before, qPrintable(QStringLiteral("fault at statement %1").arg(k)));
        }
        // Guards against a fault that never fires, which would end the loop at k = 1 with nothing
        // tested. A k of 5 means that statements 1 to 4 each failed and left the memo unchanged.
        QVERIFY(k > 4);
        // Three lines, not four: the old line has been replaced and not merely added to.
        QCOMPARE(memo(user, cm).size(), lines.size());
    }

    void creditMemoNumberOnTheStockCard()
    {
        // The three cards differ only in their credit memo number, and the last one holds Null.
        for (const QVariant &cm : {QVariant(QStringLiteral("CM500")), QVariant(QStringLiteral("")), QVariant()})
            QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvStockcard"),
                                {{QStringLiteral("ItemId"), QStringLiteral("10001")},
                                 {QStringLiteral("TransDate"), QStringLiteral("2026-12-20 08:00:00.000")},
                                 {QStringLiteral("Quantity"), -1}, {QStringLiteral("LocationID"), QStringLiteral("25")},
                                 {QStringLiteral("MovementType"), 2}, {QStringLiteral("CreditMemoNum"), cm}}));
        QVERIFY(core::IsCreditMemoUsed(QStringLiteral(" CM500 ")));
        QVERIFY(!core::IsCreditMemoUsed(QStringLiteral("CM501")));
        // Asking without a number gives true here, so callers cannot take true as proof that a
        // real memo number was found.
        QVERIFY(core::IsCreditMemoUsed(QString()));
    }

    void unadministeredMedicines_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("unused");
        // Item 10001 has 10 issued, 6 given and 0 returned, which leaves 4.
        QTest::newRow("some left of the item") << QStringLiteral("10001") << 1 << true;
        // Returned stock counts as used up: 4 issued - 2 given - 2 returned = 0.
        QTest::newRow("all given") << QStringLiteral("10003") << 2 << false;
        // This item has no row among the patient's medicines, nor in the item master, and the
        // answer is still a plain false.
        QTest::newRow("never issued") << QStringLiteral("10005") << 2 << false;
        // Nothing was issued of 10002 itself, but 10001 has the same generic G001 and 4 left. Mode
        // 2 counts that, while mode 1, in the next row, looks at the item alone.
        QTest::newRow("another brand of the generic, mode 2") << QStringLiteral("10002") << 2 << true;
        QTest::newRow("another brand of the generic, mode 1") << QStringLiteral("10002") << 1 << false;
    }
    void unadministeredMedicines()
    {
        QFETCH(QString, item);
        QFETCH(int, mode);
        QVERIFY(addItem(QStringLiteral("10001"), QStringLiteral("G001")));
        QVERIFY(addItem(QStringLiteral("10002"), QStringLiteral("G001")));
        QVERIFY(addItem(QStringLiteral("10003"), QStringLiteral("G002")));
        for (const auto &[id, issued, given, returned] :
             {std::tuple{"10001", 10, 6, 0}, std::tuple{"10003", 4, 2, 2}})
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNursePatientMedicines"),
                                {{QStringLiteral("IdNum"), QStringLiteral("2612001")}, {QStringLiteral("ItemID"), QLatin1String(id)},
                                 {QStringLiteral("QtyIssued"), issued}, {QStringLiteral("QtyAdministered"), given},
                                 {QStringLiteral("QtyReturned"), returned}}));
        MessageScript script;
        // QTEST compares with the "unused" column of the current row directly, which is why that
        // column has no QFETCH.
        QTEST(core::HasUnadministeredMeds(QStringLiteral("2612001"), item, qint16(mode)), "unused");
        QVERIFY(script.done());
    }

    void formularyAndZPackage()
    {
        // Both items share a generic and differ only in IsPNF, so the answer must come from the
        // item's own flag.
        QVERIFY(addItem(QStringLiteral("10001"), QStringLiteral("G001"), 1));
        QVERIFY(addItem(QStringLiteral("10002"), QStringLiteral("G001"), 0));
        // Being listed in this table is not enough: 50005 is there too, but under another
        // TransType, and must be refused.
        QVERIFY(m_db.insert(QStringLiteral("capd..tbcapdware_Invent"), {{QStringLiteral("TransType"), QStringLiteral("ZPACKAGE AND CASERATE")},
                                                                        {QStringLiteral("ItemID"), QStringLiteral("50004")}}));
        QVERIFY(m_db.insert(QStringLiteral("capd..tbcapdware_Invent"), {{QStringLiteral("TransType"), QStringLiteral("OTHER")},
                                                                        {QStringLiteral("ItemID"), QStringLiteral("50005")}}));
        // H1 has a single transaction with package 1; H2 has two, with packages 1 and 2.
        for (const auto &[hospNum, date, package] : {std::tuple{"H1", "2026-12-02 09:00:00.000", 1},
                                                     std::tuple{"H2", "2026-10-05 09:00:00.000", 1},
                                                     std::tuple{"H2", "2026-11-04 09:00:00.000", 2}})
            QVERIFY(m_db.insert(QStringLiteral("capd..tbcapdTransaction"),
                                {{QStringLiteral("HospNum"), QLatin1String(hospNum)}, {QStringLiteral("TransDate"), QLatin1String(date)},
                                 {QStringLiteral("TransType"), QStringLiteral("ZPACKAGE AND CASERATE")},
                                 {QStringLiteral("PackageNo"), package}}));
        MessageScript script;
        QVERIFY(core::IsPNFItem(QStringLiteral("10001")));
        QVERIFY(!core::IsPNFItem(QStringLiteral("10002")));
        QVERIFY(core::IsZPackageCaseRateItem(QStringLiteral("50004")));
        QVERIFY(!core::IsZPackageCaseRateItem(QStringLiteral("50005")));

        // Besides its answer, this call leaves a text in the session: the transaction's date as
        // month/day/year, followed by its type.
        QVERIFY(core::CheckZFirstPackage(QStringLiteral("H1")));
        QCOMPARE(core::session().LastPDTransaction, QStringLiteral("12/02/2026 - ZPACKAGE AND CASERATE"));
        // Has to run after H1. The text of that call is still in the session, so the empty text
        // checked next shows that a false answer clears it.
        QVERIFY(!core::CheckZFirstPackage(QStringLiteral("H2")));
        QCOMPARE(core::session().LastPDTransaction, QString());
        QVERIFY(script.done());
    }

    void checksThatReportTheirOwnFailures_data()
    {
        // The number picks the function in the conditional chain of the test below; 3 is its
        // final, unconditional branch.
        QTest::addColumn<int>("check");
        QTest::newRow("HasUnadministeredMeds") << 0;
        QTest::newRow("IsPNFItem") << 1;
        QTest::newRow("CheckZFirstPackage") << 2;
        QTest::newRow("IsZPackageCaseRateItem") << 3;
    }
    void checksThatReportTheirOwnFailures()
    {
        QFETCH(int, check);
        // This row and the next would let IsPNFItem and IsZPackageCaseRateItem answer true, so a
        // false from them must come from the failed statement and not from missing data.
        QVERIFY(addItem(QStringLiteral("10001"), QStringLiteral("G001"), 1));
        QVERIFY(m_db.insert(QStringLiteral("capd..tbcapdware_Invent"), {{QStringLiteral("TransType"), QStringLiteral("ZPACKAGE AND CASERATE")},
                                                                        {QStringLiteral("ItemID"), QStringLiteral("10001")}}));
        // A leftover text, so that the last check can tell cleared from never set.
        core::session().LastPDTransaction = QStringLiteral("earlier");
        MessageScript script;
        script.expectErrorBox();
        // Fails the first statement and those after it, so a check cannot recover by trying again.
        m_db.conn().failStatement(1, db::Fault::FromThenOn);
        const QString id = QStringLiteral("10001");
        // Just one branch is evaluated, so the single error box expected above belongs to the
        // check under test.
        const bool answer = check == 0 ? core::HasUnadministeredMeds(QStringLiteral("2612001"), id, 2)
                            : check == 1 ? core::IsPNFItem(id)
                            : check == 2 ? core::CheckZFirstPackage(QStringLiteral("H1"))
                                         : core::IsZPackageCaseRateItem(id);
        m_db.conn().clearFault();
        QVERIFY(!answer);
        QVERIFY(script.done());
        // CheckZFirstPackage must drop the old text even when it fails, or the session would go on
        // showing a transaction that was not found for this patient.
        if (check == 2)
            QCOMPARE(core::session().LastPDTransaction, QString());
    }
};

// As the Q_OBJECT class is defined in this .cpp file, its generated .moc has to be included after
// it.
SURGIVANT_TEST_MAIN(tst_InventoryChecks)
#include "tst_InventoryChecks.moc"
