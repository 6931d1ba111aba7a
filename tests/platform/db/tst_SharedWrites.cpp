/*
 * Lets several connections write to the same rows at once and checks that the result is what they
 * would have left by working one after another. The counter tests compare the numbers drawn with
 * the row left behind, and the booking test runs a check and a write inside a transaction that is
 * retried on conflict. The last test fixes which failures are retried at all. Work done by
 * runWorkstations() reports its failures as a list of texts, which the tests check before they
 * look at any result.
 */
#include "Counter.h"
#include "DbError.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"

#include <QMutex>
#include <QSet>

using namespace db;

// What several workstations write to the same rows at once: counters they draw numbers from, and
// bookings they check and then write.
class tst_SharedWrites : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    void init()
    {
        QVERIFY(m_db.open());
        // The expected numbers below all count from this 500.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE INVENTORY..tbInvCounter SET CreditMemo = 500 WHERE CounterID = 1")));
    }
    void cleanup() { m_db.close(); }

    void workstationsDrawingOneCounterNeverShareANumber()
    {
        const int workstations = 20;
        const int draws = 50;
        QMutex mutex;
        QList<qint64> drawn;
        const QStringList errors = runWorkstations(m_db, workstations, [&](Connection &c, int) {
            for (int i = 0; i < draws; ++i) {
                const std::optional<qint64> n = drawCounter(c, QStringLiteral("INVENTORY..tbInvCounter"),
                                                            QStringLiteral("CreditMemo"), QStringLiteral("CounterID = ?"), {1});
                // The workers append to one list, so the list is locked. The lock is taken after
                // the draw, which leaves the draws themselves free to overlap.
                QMutexLocker lock(&mutex);
                // A draw that finds no row is kept as -1, so it shows up as a minimum below 500.
                drawn.append(n.value_or(-1));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(drawn.size(), workstations * draws);
        // 20 workstations with 50 draws make 1000 numbers. If all are distinct, the lowest is 500
        // and the highest 1499, then each number between was drawn exactly once, with no gap.
        const QSet<qint64> distinct(drawn.cbegin(), drawn.cend());
        QCOMPARE(distinct.size(), workstations * draws);
        QCOMPARE(*std::min_element(drawn.cbegin(), drawn.cend()), qint64(500));
        QCOMPARE(*std::max_element(drawn.cbegin(), drawn.cend()), qint64(500 + workstations * draws - 1));
        // The row holds the next number to give out, so it ends at 1500, one above the last number
        // drawn.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCounter")).toLongLong(),
                 qint64(500 + workstations * draws));
    }

    void counterDrawNeedsItsRowAndNamesFromCode()
    {
        Connection &c = m_db.conn();
        // Where the condition finds no row, the draw gives an empty optional instead of a number.
        QVERIFY(!drawCounter(c, QStringLiteral("INVENTORY..tbInvCounter"), QStringLiteral("CreditMemo"),
                             QStringLiteral("CounterID = ?"), {2}));
        // A column name cannot be bound to a placeholder and has to go into the statement's text,
        // so anything but a plain name is refused. The counter still at 500 shows that neither
        // text took effect.
        for (const char *column : {"CreditMemo = 0 --", "CreditMemo; DROP TABLE x"}) {
            bool refused = false;
            try {
                drawCounter(c, QStringLiteral("INVENTORY..tbInvCounter"), QLatin1String(column));
            } catch (const DbError &) {
                refused = true;
            }
            QVERIFY(refused);
        }
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCounter")).toInt(), 500);
    }

    void checkThenWriteBooksASlotOnce_data()
    {
        QTest::addColumn<bool>("serializable");
        QTest::newRow("serializable transaction") << true;
        QTest::newRow("locked parent row") << false;
    }
    void checkThenWriteBooksASlotOnce()
    {
        QFETCH(bool, serializable);
        m_db.conn().executeScript(QStringLiteral("CREATE TABLE STATION..tbTestRooms (RoomID TEXT PRIMARY KEY);"
                                                 "CREATE TABLE STATION..tbTestBookings (RoomID TEXT, Slot INTEGER, "
                                                 "Workstation INTEGER);"
                                                 "INSERT INTO STATION..tbTestRooms (RoomID) VALUES ('OR1')"),
                                  true);
        // No unique key: only the transaction keeps two workstations from booking the same slot.
        const QStringList errors = runWorkstations(m_db, 8, [&](Connection &c, int workstation) {
            // The whole transaction is inside the retried function, the count included: a new
            // attempt must look again, since another workstation may have booked the slot
            // meanwhile. The failed attempt's Transaction goes out of scope before the next one
            // starts.
            retryOnConflict(c, [&] {
                Transaction tx(c, serializable ? Isolation::Serializable : Isolation::Default);
                // Without serializable isolation two transactions could both count 0 and both
                // insert. Locking the room's row first makes the second wait for the first to end,
                // so the lock has to come before the count.
                if (!serializable)
                    c.query(QStringLiteral("SELECT RoomID FROM STATION..tbTestRooms WHERE RoomID = ?")
                                + c.dialect().lockRows(),
                            {QStringLiteral("OR1")});
                const int taken = c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbTestBookings "
                                                          "WHERE RoomID = ? AND Slot = ?"),
                                           {QStringLiteral("OR1"), 9})
                                      .toInt();
                // A workstation that finds the slot taken writes nothing and still commits, so
                // eight workers without an error must leave exactly one row.
                if (taken == 0)
                    c.execute(QStringLiteral("INSERT INTO STATION..tbTestBookings (RoomID, Slot, Workstation) "
                                             "VALUES (?, ?, ?)"),
                              {QStringLiteral("OR1"), 9, workstation});
                tx.commit();
            }, 20);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbTestBookings")), 1);
    }

    void retryGivesUpOnOtherFailuresAndInsideATransaction()
    {
        Connection &c = m_db.conn();
        int runs = 0;
        auto failing = [&](ErrorKind kind) {
            return [&c, &runs, kind] {
                ++runs;
                throw DbError(QStringLiteral("fails"), QStringLiteral("TEST"), {}, kind);
            };
        };
        // Counts how often the work ran with a limit of 3. The count starts again at 0 for each
        // call, and the error that finally comes out is dropped because only the count matters.
        auto attempts = [&](auto work) {
            runs = 0;
            try {
                retryOnConflict(c, work, 3);
            } catch (const DbError &) {
            }
            return runs;
        };
        QCOMPARE(attempts(failing(ErrorKind::Serialization)), 3);
        // A duplicate key would fail the same way again, so one run is enough.
        QCOMPARE(attempts(failing(ErrorKind::UniqueViolation)), 1);
        // With a transaction already open, repeating only the inner work cannot undo what the
        // outer one has read and written. The error has to reach whoever opened it, after a single
        // run.
        Transaction outer(c);
        QCOMPARE(attempts(failing(ErrorKind::Serialization)), 1);
    }
};

SURGIVANT_TEST_MAIN(tst_SharedWrites)
#include "tst_SharedWrites.moc"
