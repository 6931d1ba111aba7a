/*
 * Checks whether new charges fit a patient's credit line, first through the bare calculation and
 * then through the save question with its message boxes. The check takes the stored bills and
 * pending postings from the line and compares the rest with the sum of the amounts typed in. In
 * the save question the setting CheckCredLim comes before all this: while it is off, nothing is
 * refused. A MessageScript is told of a box before the call that shows it.
 */
#include "CreditLimit.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"

using core::CreditCheck;
using core::session;

namespace {

const QString refusal = QStringLiteral("Credit amount not enough. Remaining credit balance is %1.");

} // namespace

class tst_CreditLimit : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // A Null creditLine still stores a row. That differs from no row at all, which counts as a
    // line of 0, while the Null refuses the save with an error box.
    bool addCreditLine(const QString &idNum, const QVariant &creditLine)
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("CreditLine"), creditLine}});
    }
    bool addBill(const QString &idNum, double amount)
    {
        return m_db.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("Amount"), amount}});
    }
    // An empty status makes the posting pending and part of the sum; Y or Null leaves it out.
    bool addPosting(const QString &idNum, double amount, const QVariant &status)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseLogBook"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("Amount"), amount},
                            {QStringLiteral("RecordStatus"), status}});
    }
    bool checkCreditLimits()
    {
        return loadSettingRows(m_db, {{QStringLiteral("CheckCredLim"), QStringLiteral("1")}})
               && session().SystemSettings.CheckCredLim();
    }

private Q_SLOTS:
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    // The remaining balance is the line less bills and pending postings, without the entries; the
    // outcome is Within as long as the entries do not exceed it. With 5000 - 3000 - 1000 = 1000
    // left, entries of 1000 fit and 1001 do not.
    void totalAgainstTheCreditLine_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QVariant>("creditLine");
        QTest::addColumn<QList<double>>("bills");
        QTest::addColumn<double>("pending");
        QTest::addColumn<double>("entries");
        QTest::addColumn<bool>("within");
        QTest::addColumn<double>("remaining");
        using L = QList<double>;
        QTest::newRow("total equal to the line") << "A1" << QVariant(5000) << L{2000, 1000} << 1000.0 << 1000.0 << true << 1000.0;
        QTest::newRow("one unit more") << "A1" << QVariant(5000) << L{3000} << 1000.0 << 1001.0 << false << 1000.0;
        // The bill total becomes a whole number with halves going to the even side: 1234.5 counts
        // 1234 and leaves 0, while 1235.5 in the next row counts 1236 and leaves -1.
        QTest::newRow("bill 1234.50 counts 1234") << "A1" << QVariant(1234) << L{1000, 234.5} << 0.0 << 0.0 << true << 0.0;
        QTest::newRow("bill 1235.50 counts 1236") << "A1" << QVariant(1235) << L{1235.5} << 0.0 << 0.0 << false << -1.0;
        // Unrounded, the line of 1000.5 would cover 1000.25; rounded to 1000 it does not.
        QTest::newRow("line 1000.5 counts 1000") << "A1" << QVariant(1000.5) << L{} << 0.0 << 1000.25 << false << 1000.0;
        QTest::newRow("pending charges keep their decimals") << "A1" << QVariant(5000) << L{4000} << 1500.5 << 0.0 << false << -500.5;
        QTest::newRow("out-patient: no credit line") << "V1B" << QVariant() << L{} << 0.0 << 1.0 << false << 0.0;
        QTest::newRow("out-patient, nothing to add") << "V1B" << QVariant() << L{} << 0.0 << 0.0 << true << 0.0;
        // Without a patient number the stored line and bills are ignored and the balance is 0, so
        // an entry above 0 is refused.
        QTest::newRow("blank number: the entries decide") << "  " << QVariant(5000) << L{100} << 10.0 << 0.0 << true << 0.0;
        QTest::newRow("blank number, an entry") << "" << QVariant(5000) << L{100} << 10.0 << 0.5 << false << 0.0;
    }
    void totalAgainstTheCreditLine()
    {
        QFETCH(QString, idNum);
        QFETCH(QVariant, creditLine);
        QFETCH(QList<double>, bills);
        QFETCH(double, pending);
        if (!creditLine.isNull())
            QVERIFY(addCreditLine(QStringLiteral("A1"), creditLine));
        // Both numbers get the same bills and postings, so a sum not limited to the patient asked
        // for would come out doubled.
        for (const QString &id : {QStringLiteral("A1"), QStringLiteral("V1B")}) {
            for (double bill : bills)
                QVERIFY(addBill(id, bill));
            QVERIFY(addPosting(id, pending, QStringLiteral("")));
            // Postings billing took up, or of no status, do not count.
            QVERIFY(addPosting(id, 700, QStringLiteral("Y")));
            QVERIFY(addPosting(id, 900, QVariant()));
        }
        MessageScript noBoxes;

        QFETCH(double, entries);
        // Counted after the rows are in. The line, the bills and the postings have to come from a
        // single statement, and a blank number must not reach the database.
        const int statements = m_db.conn().statementCount();
        const core::CreditCheckResult check = core::CheckCreditLimit(idNum, entries);
        QCOMPARE(m_db.conn().statementCount() - statements, idNum.trimmed().isEmpty() ? 0 : 1);
        QTEST(check.outcome == CreditCheck::Within, "within");
        QTEST(check.remainingBalance, "remaining");
        QVERIFY(noBoxes.done());
    }

    // Blank cells are skipped and grouping commas accepted; 5 - 3 + 0.5 gives 2.5. A cell such as
    // 1e3 stops the sum where it is, so 10, 1e3, 20 returns 10 with ok false.
    void entryAmountsOfTheGrid_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<double>("sum");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("one empty row") << QStringList{QString()} << 0.0 << true;
        QTest::newRow("empty and blank cells skipped") << QStringList{"100", "", " ", "2.5"} << 102.5 << true;
        QTest::newRow("point without decimals, minus") << QStringList{"5.", "-3", ".5"} << 2.5 << true;
        QTest::newRow("grouped") << QStringList{"1,000", "20"} << 1020.0 << true;
        QTest::newRow("not a number ends the sum") << QStringList{"10", "1e3", "20"} << 10.0 << false;
        QTest::newRow("two points") << QStringList{"1.2.3"} << 0.0 << false;
    }
    void entryAmountsOfTheGrid()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, numbers);
        controls::FlexGrid orders;
        orders.setCols(21);
        orders.setRows(cells.size() + 1);
        orders.setTextMatrix(0, 5, QStringLiteral("AMOUNT"));
        controls::FlexGrid charges;
        charges.setCols(22);
        charges.setRows(cells.size() + 1);
        // The header is a number, and the neighbouring column holds 777 in the rows below, so
        // reading row 0 or the wrong column changes the sum.
        charges.setTextMatrix(0, 6, QStringLiteral("9999"));
        for (int row = 1; row <= cells.size(); ++row) {
            orders.setTextMatrix(row, 5, cells.at(row - 1));
            orders.setTextMatrix(row, 6, QStringLiteral("777"));
            charges.setTextMatrix(row, 6, cells.at(row - 1));
            charges.setTextMatrix(row, 5, QStringLiteral("777"));
        }
        MessageScript script;
        // Mode 1 takes the amounts from column 6 and the other modes tried here from column 5,
        // each with the grid laid out to suit.
        for (int mode : {1, 0, 2, 7}) {
            if (!numbers)
                script.expectErrorBox();
            bool ok = false;
            QTEST(core::SumEntryAmounts(mode == 1 ? charges : orders, mode, &ok), "sum");
            QCOMPARE(ok, numbers);
        }
        QVERIFY(script.done());
    }

    void saveIsRefusedWithTheRemainingBalance()
    {
        QVERIFY(addCreditLine(QStringLiteral("A1"), 5000));
        QVERIFY(addBill(QStringLiteral("A1"), 4000));
        // Leaves 5000 - 4000 - 1500.5 = -500.5, so even an entry of 1 is refused.
        QVERIFY(addPosting(QStringLiteral("A1"), 1500.5, QStringLiteral("")));
        MessageScript script;

        // The setting off asks nothing.
        QVERIFY(core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"99999"}));
        QVERIFY(checkCreditLimits());
        script.expectMessage(refusal.arg(QStringLiteral("-500.5")), QStringLiteral("Notification"), ui::Icon::Information);
        QVERIFY(!core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"", "1"}));
        QVERIFY(script.done());

        // With the postings gone 1000 is left: 600 + 400 fits exactly and 1000.01 does not.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseLogBook")));
        QVERIFY(core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"600", "400"}));
        script.expectMessage(refusal.arg(QStringLiteral("1000")), QStringLiteral("Notification"), ui::Icon::Information);
        QVERIFY(!core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"1000.01"}));
        // A cell that is not a number refuses after its error box alone.
        script.expectErrorBox();
        QVERIFY(!core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"10", "1e3"}));
        QVERIFY(script.done());
    }

    void failedReadRefusesWithOneErrorBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("lost connection") << int(db::ErrorKind::LostConnection);
        QTest::newRow("time-out") << int(db::ErrorKind::Timeout);
        QTest::newRow("busy") << int(db::ErrorKind::Busy);
    }
    void failedReadRefusesWithOneErrorBox()
    {
        QFETCH(int, kind);
        QVERIFY(addCreditLine(QStringLiteral("A1"), 5000));
        QVERIFY(addBill(QStringLiteral("A1"), 4000));
        QVERIFY(checkCreditLimits());
        MessageScript script;

        // Within the line as long as the amounts can be read.
        QVERIFY(core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"500"}));
        // Set after a save that went through with the same amount, so the refusal that follows
        // comes from the failed read.
        m_db.conn().failStatement(1, db::Fault::Once, db::ErrorKind(kind));
        script.expectErrorBox();
        QVERIFY(!core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"500"}));
        QVERIFY(script.done());

        // This fault lasts, so both calls below meet it and each shows its own box. GetCreditLine
        // then returns 0.
        m_db.conn().failStatement(1, db::Fault::FromThenOn, db::ErrorKind(kind));
        script.expectErrorBox();
        controls::FlexGrid grid;
        grid.setCols(22);
        grid.setRows(2);
        grid.setTextMatrix(1, 6, QStringLiteral("500"));
        QVERIFY(!core::IsWithinCreditLimit(QStringLiteral("A1"), grid, 1));
        script.expectErrorBox();
        QCOMPARE(core::GetCreditLine(QStringLiteral("A1")), 0);
        QVERIFY(script.done());
        m_db.conn().clearFault();
    }

    void unreadableAmountsRefuseWithOneErrorBox_data()
    {
        QTest::addColumn<QVariant>("creditLine");
        QTest::addColumn<double>("bill");
        QTest::newRow("credit line not recorded") << QVariant() << 100.0;
        // 3.0e9 is beyond 2147483647, the largest signed 32-bit number, so the bill total cannot
        // be taken as one.
        QTest::newRow("bill beyond 32 bits") << QVariant(5000) << 3.0e9;
    }
    void unreadableAmountsRefuseWithOneErrorBox()
    {
        QFETCH(QVariant, creditLine);
        QFETCH(double, bill);
        QVERIFY(addCreditLine(QStringLiteral("A1"), creditLine));
        QVERIFY(addBill(QStringLiteral("A1"), bill));
        QVERIFY(checkCreditLimits());
        MessageScript script;
        script.expectErrorBox();
        // The large negative entry matters for the Null line: were it read as 0, the balance would
        // be 0 - 100 = -100, and -1000000 would fit under it without any box.
        QVERIFY(!core::CreditLimitAllowsSave(QStringLiteral("A1"), QStringList{"-1000000"}));
        QVERIFY(script.done());
    }

    // The demo patient has 50000 - 42000 - 6500 = 1500 left, so 1500 passes and 1500.5 is refused.
    void demoPatientNearItsLimit()
    {
        QVERIFY(m_db.loadDemo());
        QVERIFY(checkCreditLimits());
        MessageScript script;
        QCOMPARE(core::GetCreditLine(QStringLiteral("2612001")), 50000);
        QCOMPARE(core::GetCurrentBillTotal(QStringLiteral("2612001")), 42000);
        QCOMPARE(core::GetPendingChargesTotal(QStringLiteral("2612001")), 6500.0);
        QVERIFY(core::CreditLimitAllowsSave(QStringLiteral("2612001"), QStringList{"1500"}));
        script.expectMessage(refusal.arg(QStringLiteral("1500")), QStringLiteral("Notification"), ui::Icon::Information);
        QVERIFY(!core::CreditLimitAllowsSave(QStringLiteral("2612001"), QStringList{"1500.5"}));
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_CreditLimit)
#include "tst_CreditLimit.moc"
