/*
 * Checks the billing check list against a small seeded database: how an item's status is derived
 * at the load, what one click does to the item and the remarks, and when the load fills blank
 * remarks. Only the status test reads tables, through loadCheckListItems; clickItem and
 * remarksAtLoad get all they need as arguments. Qt Test runs init and cleanup around each data
 * row, so no row sees what another one stored. A status is a text: 0 unmarked, 1 pending, 2 done.
 */
#include "BillingCheckList.h"
#include "Connection.h"
#include "SessionDatabase.h"
#include "TestMain.h"

using namespace case_rate;

class tst_BillingCheckList : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Items 1 to 3 are stored without the Active column and still have to load, so a row that
        // says nothing about it must count as active.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurse_BillingCheckListItems"),
                                {{QStringLiteral("ItemID"), i}, {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)}}));
        // Item 4 is switched off and must be missing from the loaded list, which ends at item 3.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurse_BillingCheckListItems"),
                            {{QStringLiteral("ItemID"), 4}, {QStringLiteral("Description"), QStringLiteral("WITHDRAWN")},
                             {QStringLiteral("Active"), 0}}));
        // A1 keeps item 2 and A2 keeps item 1; item 1 shown as done for A1 would mean the rows
        // were not limited to the admission.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckList (IDNUM, ItemID) VALUES ('A1', 2), ('A2', 1)")));
    }
    void cleanup() { m_db.close(); }

    // Done where kept for the admission; the rest pending once the final order has gone, else unmarked.
    void theStatusComesFromTheStoredItemsAndTheOrder_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("statuses");
        // One digit per item in list order: 020 is item 2 done because it is kept, with items 1
        // and 3 unmarked.
        QTest::newRow("no order") << QString() << "020";
        QTest::newRow("preliminary") << "S" << "020";
        QTest::newRow("final") << "F" << "121";
        QTest::newRow("processing sheet") << "P" << "121";
        QTest::newRow("forwarded") << "Y" << "121";
        QTest::newRow("revoked") << "R" << "020";
    }
    void theStatusComesFromTheStoredItemsAndTheOrder()
    {
        QFETCH(QString, notice);
        QFETCH(QString, statuses);
        // Without a notice no row is written at all. Otherwise A2 gets a preliminary one
        // alongside, which must not decide A1's statuses.
        if (!notice.isEmpty())
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS) VALUES ('A1', ?), ('A2', 'S')"),
                              {notice}));
        // The blanks around the number have to be ignored, or neither the kept items nor the
        // notice of A1 would match.
        const QList<CheckListItem> items = loadCheckListItems(m_db.conn(), QStringLiteral(" A1 "));
        QString got;
        QStringList texts;
        for (const CheckListItem &i : items) {
            got += i.status;
            texts << i.number + u'=' + i.text;
        }
        QCOMPARE(got, statuses);
        QCOMPARE(texts, QStringList({QStringLiteral("1=ITEM 1"), QStringLiteral("2=ITEM 2"), QStringLiteral("3=ITEM 3")}));
    }

    // One click: pending becomes done, anything else pending; items 1 to 5 carry their text into the
    // remarks while pending, whole words only.
    void aClickSwitchesTheItemAndItsRemarks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("newStatus");
        QTest::addColumn<QString>("newRemarks");
        QTest::newRow("unmarked, empty remarks") << "2" << " CF2 " << "0" << "" << "1" << "CF2";
        QTest::newRow("unmarked, remarks appended") << "2" << "CF2" << "0" << "HOME" << "1" << "HOME CF2";
        QTest::newRow("pending to done") << "2" << "CF2" << "1" << "HOME CF2" << "2" << "HOME";
        QTest::newRow("done to pending") << "3" << "CF3" << "2" << "" << "1" << "CF3";
        QTest::newRow("odd status to pending") << "1" << "MDR" << "X" << "" << "1" << "MDR";
        // Only the text goes, not the blanks beside it: two before and two after leave four
        // between A and B.
        QTest::newRow("inner double space stays") << "2" << "CF2" << "1" << "A  CF2  B" << "2" << "A    B";
        QTest::newRow("inside a longer word stays") << "2" << "ID" << "1" << "NO IDCARD ID" << "2" << "NO IDCARD";
        // Both occurrences go, leaving a comma and a blank; trimmed, that is the comma alone.
        QTest::newRow("every whole occurrence goes") << "5" << "NO MA" << "1" << "NO MA, NO MA" << "2" << ",";
        QTest::newRow("case-sensitive") << "2" << "CF2" << "1" << "cf2" << "2" << "cf2";
        QTest::newRow("item 6 leaves the remarks") << "6" << "OR RECORD" << "0" << "HOME" << "1" << "HOME";
        QTest::newRow("item 6 done") << "6" << "OR RECORD" << "1" << "OR RECORD" << "2" << "OR RECORD";
        QTest::newRow("item number read leniently") << " 4x" << "NO ID" << "0" << "" << "1" << "NO ID";
        // Without a leading digit the number is not one of 1 to 5: the status still switches, but
        // the remarks stay empty.
        QTest::newRow("no number") << "x4" << "NO ID" << "0" << "" << "1" << "";
    }
    void aClickSwitchesTheItemAndItsRemarks()
    {
        QFETCH(QString, number);
        QFETCH(QString, text);
        QFETCH(QString, status);
        QFETCH(QString, remarks);
        const CheckListClick click = clickItem({text, number, status}, remarks);
        QTEST(click.status, "newStatus");
        QTEST(click.remarks, "newRemarks");
    }

    // At the load only the first of items 4 and 5 found pending fills blank remarks; items 1 to 3 do not.
    void theLoadFillsBlankRemarksFromItemsFourAndFive_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("statuses"); // of items 1, 4, 5
        QTest::addColumn<QString>("expected");
        QTest::newRow("4 and 5 pending") << "" << "111" << "NO ID";
        // Blanks alone count as blank remarks. Item 1 is pending too but is passed over, and item
        // 4 is unmarked, so item 5 supplies the text.
        QTest::newRow("only 5 pending") << "   " << "101" << "NO MA";
        QTest::newRow("remarks kept") << "HOME" << "111" << "HOME";
        QTest::newRow("1 pending alone") << "" << "100" << "";
        QTest::newRow("none pending") << "" << "022" << "";
    }
    void theLoadFillsBlankRemarksFromItemsFourAndFive()
    {
        QFETCH(QString, remarks);
        QFETCH(QString, statuses);
        const QList<CheckListItem> items{{QStringLiteral("MDR"), QStringLiteral("1"), statuses.mid(0, 1)},
                                         {QStringLiteral(" NO ID "), QStringLiteral("4"), statuses.mid(1, 1)},
                                         {QStringLiteral("NO MA"), QStringLiteral("5"), statuses.mid(2, 1)}};
        QTEST(remarksAtLoad(items, remarks), "expected");
    }
};

SURGIVANT_TEST_MAIN(tst_BillingCheckList)
#include "tst_BillingCheckList.moc"
