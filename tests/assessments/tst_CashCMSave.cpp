/*
 * Runs saveCashCM against a test database and checks what it leaves there: the lines in
 * tbCashCMAdvise and the counter in tbAssessmentNum. The usual test takes a filled save from
 * memo(), changes the part under test, calls saveCashCM and reads both tables back through
 * advices() and counter(). init() runs again before each test and data row, so the starting point
 * is two stored lines and a counter of 50. A refused or failed save must leave both figures there.
 * The last two tests save from several connections at once.
 */
#include "CashAssessmentFixture.h"
#include "CashCMSave.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"

#include <QMutex>
#include <QSet>

using assessments::CashCMOutcome;
using assessments::CashCMSave;
using assessments::saveCashCM;

class tst_CashCMSave : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // The leading :: is needed: the member hides the fixture's function of the same name. In the
    // text returned, columns are joined by a bar and rows by a line break.
    QString rowsOf(const QString &sql, const db::Params &params = {}) { return ::rowsOf(m_db, sql, params); }
    // The counter holds the next number to be given out, not the last one used: at 50 a save is
    // numbered OR50 and leaves 51.
    qint64 counter() { return m_db.scalar(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")).toLongLong(); }
    int advices() { return m_db.count(QStringLiteral("BILLING..tbCashCMAdvise")); }
    // CBC has quantity 2 and amount 150, so its unit price must come out as 75; another item gets
    // quantity 1 and amount 80. Each line is filed under LB.
    static CashCMSave memo(const QStringList &items = {QStringLiteral("CBC"), QStringLiteral("UA")})
    {
        CashCMSave save;
        // The spaces around the number are deliberate: the stored rows are expected to hold it
        // trimmed.
        save.ORNumber = QStringLiteral(" OR-558812 ");
        save.PatientName = QStringLiteral("DELA CRUZ, JUAN");
        save.UserID = QStringLiteral("RN100");
        save.SignedInUserID = QStringLiteral("RN100");
        for (const QString &item : items)
            save.Items.append({item, QStringLiteral("LB"), item, item == u"CBC" ? QStringLiteral("2") : QStringLiteral("1"),
                               item == u"CBC" ? QStringLiteral("150") : QStringLiteral("80")});
        return save;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addReceipt(m_db));
        // RN100 holds right 9 and RN300 does not, which is the difference the access test depends
        // on.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|9|")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN300"), QStringLiteral("secret"), QStringLiteral("|3|22|")));
    }
    void cleanup() { m_db.close(); }

    // Below the cash screen the memo tests the signed-in user's right "9" that opened it, and is written
    // in the name of an operating-room user only; a refusal writes nothing, the counter included.
    void theSaveTestsTheRightWhoeverCalls_data()
    {
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal");
        const QString noRight = QStringLiteral("Sorry you don't have access right for Assessment Entry.");
        // UserID stays valid in the first two rows, so the refusal can come only from the
        // signed-in user.
        QTest::newRow("signed in without 9") << "RN300" << "RN100" << noRight;
        QTest::newRow("signed in as nobody known") << "NOBODY" << "RN100" << noRight;
        // The signed-in user passes here, which lets the save get as far as testing the name it is
        // written in.
        QTest::newRow("in the name of nobody known") << "RN100" << "NOBODY"
                                                     << "Unauthorized User for this department(OR-Operating Room)";
    }
    void theSaveTestsTheRightWhoeverCalls()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        CashCMSave save = memo();
        save.SignedInUserID = signedIn;
        save.UserID = user;
        const db::DbError e = errorOf([&] { saveCashCM(m_db.conn(), save); });
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QCOMPARE(advices(), 2);
        QCOMPARE(counter(), 50);
    }

    // One advice number for the save's lines, each priced at its amount over its quantity; the counter
    // moves by one.
    void theItemsAreSavedUnderOneAdviceNumber()
    {
        // The same memo has to pass both user tests and find both items free, so this is also the
        // proof that the refusals elsewhere come from what those tests change.
        const auto saved = saveCashCM(m_db.conn(), memo());
        QCOMPARE(int(saved.Outcome), int(CashCMOutcome::Saved));
        QCOMPARE(saved.AdviceNumber, QStringLiteral("OR50"));
        QCOMPARE(counter(), 51);
        // Ordering by AdviceID shows the lines in the order they were stored. UnitPrice is not
        // given in the save: 150 over 2 gives 75, and 80 over 1 gives 80.
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, AdviseNum, ORNumber, PatientName, RevenueID, UnitPrice, Quantity, Amount, UserID "
                                       "FROM BILLING..tbCashCMAdvise WHERE AdviseNum = 'OR50' ORDER BY AdviceID")),
                 QStringLiteral("CBC|OR50|OR-558812|DELA CRUZ, JUAN|LB|75|2|150|RN100\n"
                                "UA|OR50|OR-558812|DELA CRUZ, JUAN|LB|80|1|80|RN100"));
    }

    // An item already on a memo, or no counter row: nothing is written, the counter included.
    void nothingIsSavedForAnItemOnAMemoOrWithoutACounter_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("counterRow");
        QTest::addColumn<int>("outcome");
        // CBC alone could be saved, so this row shows that one taken item refuses the whole memo
        // and not just its own line.
        QTest::newRow("pending memo") << QStringList{"CBC", "OX01"} << true << int(CashCMOutcome::AlreadyProcessed);
        QTest::newRow("processed memo") << QStringList{"P100"} << true << int(CashCMOutcome::AlreadyProcessed);
        QTest::newRow("no counter row") << QStringList{"CBC"} << false << int(CashCMOutcome::NoCounter);
    }
    void nothingIsSavedForAnItemOnAMemoOrWithoutACounter()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, counterRow);
        // With the row gone there is no counter to read, which is why the last check is made only
        // when it was kept.
        if (!counterRow)
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum")));
        // An empty list gives the header fields without lines; each item is then added under its
        // own department.
        CashCMSave save = memo({});
        for (const QString &item : items)
            save.Items.append({item, item == u"OX01" ? QStringLiteral("OX") : item == u"P100" ? QStringLiteral("OR") : QStringLiteral("LB"),
                               item, QStringLiteral("1"), QStringLiteral("10")});
        QTEST(int(saveCashCM(m_db.conn(), save).Outcome), "outcome");
        QCOMPARE(advices(), 2);
        if (counterRow)
            QCOMPARE(counter(), 50);
    }

    // The index of the first line without a usable quantity comes back, or -1 when every line has
    // one. CBC and UA take indexes 0 and 1, so the line with quantity 0 is found at 2, ahead of
    // the one with text at 3.
    void aLineWithoutAQuantityIsFound()
    {
        CashCMSave save = memo();
        QCOMPARE(assessments::itemWithoutQuantity(save.Items), -1);
        save.Items.append({QStringLiteral("XZ"), QStringLiteral("LB"), QStringLiteral("Blood typing"), QStringLiteral("0"), QStringLiteral("0")});
        save.Items.append({QStringLiteral("XY"), QStringLiteral("LB"), QStringLiteral("Other"), QStringLiteral("abc"), QStringLiteral("5")});
        QCOMPARE(assessments::itemWithoutQuantity(save.Items), 2);
    }

    // A failure at any statement of a save leaves no line and the counter where it was.
    void aFaultAtAnyStatementWritesNothing()
    {
        const CashCMSave save = memo();
        int k = 1;
        // Each round fails one statement further on. Once k is past the last statement the save
        // goes through and the loop ends, so the same memo can be retried only because failed
        // rounds leave nothing behind.
        for (;; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                saveCashCM(m_db.conn(), save);
            } catch (const db::DbError &) {
                failed = true;
            }
            // A fault that was not reached would otherwise stay armed and hit the checking queries
            // below.
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(advices() == 2 && counter() == 50, qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // The two users, two item checks, the draw and two lines.
        QVERIFY2(k > 5, qPrintable(QString::number(k)));
        QCOMPARE(advices(), 4);
        QCOMPARE(counter(), 51);
    }

    // Twenty workstations save memos of twenty receipts at once: twenty advice numbers, each once.
    void twentyMemosAtOnceTakeDistinctNumbers()
    {
        constexpr int Count = 20;
        // Each workstation needs a receipt of its own, since an item already on a memo would be
        // refused.
        for (int i = 0; i < Count; ++i)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, RevenueID, ItemID, Quantity, Amount, ORNumber) "
                                             "VALUES ('2612001', 'LB', 'CBC', 1, 100, ?)"),
                              {QStringLiteral("R-%1").arg(i)}));
        QMutex mutex;
        QStringList numbers;
        const QStringList errors = runWorkstations(m_db, Count, [&](db::Connection &c, int i) {
            CashCMSave save = memo({QStringLiteral("CBC")});
            save.ORNumber = QStringLiteral("R-%1").arg(i);
            const auto saved = saveCashCM(c, save);
            // A workstation that did not save leaves before adding its number, so the set below
            // would also come out short.
            if (saved.Outcome != CashCMOutcome::Saved)
                throw std::runtime_error("not saved");
            // The list is shared by all workstations, so it is touched only under the mutex.
            QMutexLocker lock(&mutex);
            numbers.append(saved.AdviceNumber);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), Count);
        QCOMPARE(counter(), 50 + Count);
    }

    // Two workstations put the same item on a memo at once: one credit, the other told it is taken.
    void twoMemosOnOneItemCreditItOnce()
    {
        QMutex mutex;
        QList<int> outcomes;
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int) {
            const auto saved = saveCashCM(c, memo({QStringLiteral("CBC")}));
            QMutexLocker lock(&mutex);
            outcomes.append(int(saved.Outcome));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // Either workstation may finish first. Sorting removes that chance, and relies on Saved
        // having a lower enum value than AlreadyProcessed.
        std::sort(outcomes.begin(), outcomes.end());
        QCOMPARE(outcomes, (QList<int>{int(CashCMOutcome::Saved), int(CashCMOutcome::AlreadyProcessed)}));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise WHERE ItemID = 'CBC'")).toInt(), 1);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after it
// or the test will not link.
SURGIVANT_TEST_MAIN(tst_CashCMSave)
#include "tst_CashCMSave.moc"
