/*
 * Exercises the database layer against a real engine: statements, bound values, result sets,
 * transactions, error kinds, registered procedures and functions, and the server clock. Each test
 * starts from a newly opened TestDatabase, writes a few rows through its connection and compares
 * what comes back, often with exact row counts, so the tables used must start empty. Several tests
 * count the statements sent, or make a chosen one fail, to pin down what a transaction or a cached
 * read costs. Failures are caught with errorOf, whose code "none" means that nothing was thrown.
 */
#include "DbError.h"
#include "ErrorOf.h"
#include "HospitalDatabase.h"
#include "ProcedureRegistry.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"

using namespace db;

namespace {

// The placeholders are filled in the order Field, value, Description. Most tests pass a null
// QString as the description because they only need a row to exist.
const QString setupRow = QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES (?, ?, ?)");

} // namespace

// The one member is shared by all tests, but init and cleanup open and close it around each of
// them and around each data row, so no test may rely on rows written by another.
class tst_Connection : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    // A failed check here makes Qt Test skip the test function, so the bodies can use the
    // connection without testing it again.
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void qualifiedNamesReachTheSameTable()
    {
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("A"), QStringLiteral("1"), QString()}));
        // The short form, the form with dbo and a different letter case must all lead to the one
        // row just written.
        for (const char *name : {"STATION..tbNurseSetup", "Station.dbo.tbNurseSetup", "station..TBNURSESETUP"})
            QCOMPARE(m_db.count(QLatin1String(name)), 1);
    }

    void boundValuesRoundTripAndChangeNoStatement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        // If this text were pasted into the statement instead of bound, it would close the literal
        // and empty the table; the row count at the end of the test would show it.
        QTest::newRow("semicolon and statement") << QStringLiteral("x'; DELETE FROM STATION..tbNurseSetup; --");
        QTest::newRow("always true") << QStringLiteral("' OR '1'='1");
        // Holds the marks that a placeholder rewriter looks for, so a value scanned as if it were
        // SQL would come back changed.
        QTest::newRow("placeholder and quotes") << QStringLiteral("? \"q\" $1 $$ [b]");
    }
    void boundValuesRoundTripAndChangeNoStatement()
    {
        QFETCH(QString, text);
        // A bystander row. It must not match the text searched for, must not be touched by the
        // update, and must still be there for the final count of 2.
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("Other"), QStringLiteral("1"), QString()}));
        QVERIFY(m_db.exec(setupRow, {text, text, text}));

        ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT Field, value, Description FROM STATION..tbNurseSetup WHERE Field = ?"), {text});
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("Field")), text);
        QCOMPARE(rs.text(QStringLiteral("value")), text);
        QCOMPARE(rs.text(QStringLiteral("Description")), text);
        // Exactly one row may match: a condition widened by the text would return the bystander as
        // well.
        QVERIFY(!rs.next());
        QCOMPARE(m_db.conn().execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = ?"),
                                     {QStringLiteral("2"), text}),
                 1);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 2);
    }

    // An apostrophe in a comment hides no placeholder after it, on either engine.
    // Inside a scope a read already answered is not sent again, until a write on the connection; its
    // rows come back whole each time. Another value, or the scope's end, goes to the engine again.
    void repeatedReadsAreSentOnceUntilAWrite()
    {
        Connection &c = m_db.conn();
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("A"), QStringLiteral("1"), QString()}));
        const QString read = QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = ?");
        // Returns a marker when there is no row, so a cached empty answer can be told from an
        // empty text. Each call makes a new ResultSet and reads it from the start, which is how a
        // replayed answer is shown to be complete.
        const auto value = [&](const QString &field) {
            ResultSet rs = c.query(read, {field});
            return rs.next() ? rs.text(0) : QStringLiteral("<none>");
        };
        {
            RepeatedReads scope(c);
            const int before = c.statementCount();
            QCOMPARE(value(QStringLiteral("A")), QStringLiteral("1"));
            QCOMPARE(value(QStringLiteral("A")), QStringLiteral("1"));
            QCOMPARE(c.statementCount(), before + 1);
            // A different bound value is a different read, even with the same SQL, and a read that
            // finds no rows still costs one statement.
            QCOMPARE(value(QStringLiteral("B")), QStringLiteral("<none>"));
            QCOMPARE(c.statementCount(), before + 2);

            // The write has to drop the remembered answer for A; otherwise the next line would
            // still see 1.
            c.execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '2' WHERE Field = 'A'"));
            QCOMPARE(value(QStringLiteral("A")), QStringLiteral("2"));
            {
                // The same must hold for a write made inside a transaction once it has been
                // committed.
                Transaction tx(c);
                c.execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '3' WHERE Field = 'A'"));
                tx.commit();
            }
            QCOMPARE(value(QStringLiteral("A")), QStringLiteral("3"));
            // Adds up to eight: the reads of A and B, the update, the second read of A, then
            // BEGIN, update and COMMIT, and the last read of A.
            QCOMPARE(c.statementCount(), before + 8);
        }
        const int after = c.statementCount();
        // With the scope gone nothing is remembered, so two identical reads cost two statements.
        QCOMPARE(value(QStringLiteral("A")), QStringLiteral("3"));
        QCOMPARE(value(QStringLiteral("A")), QStringLiteral("3"));
        QCOMPARE(c.statementCount(), after + 2);
    }

    // A scope may end after its connection closed.
    void aReadScopeOutlivesItsConnection()
    {
        // Held by pointer so that the test can choose the order: the connection closes first and
        // the scope ends afterwards, the reverse of what block scope would give.
        auto scope = std::make_unique<RepeatedReads>(m_db.conn());
        m_db.close();
        scope.reset();
        // Reopening shows that ending the late scope did no harm, and leaves an open database for
        // cleanup to close.
        QVERIFY(m_db.open());
    }

    // Within one action the clock is read once and a standing read is sent once, writes and a
    // transaction notwithstanding; a nested action ends nothing, and the next action reads both again.
    void anActionReadsTheClockAndItsStandingReadsOnce()
    {
        Connection &c = m_db.conn();
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("A"), QStringLiteral("1"), QString()}));
        // The SQL and the value are the same on each call, so within an action only the first call
        // should reach the engine.
        const auto standing = [&] {
            ResultSet rs = c.standingRead(QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = ?"), {QStringLiteral("A")});
            return rs.next() ? rs.text(0) : QStringLiteral("<none>");
        };
        QDateTime first;
        {
            OneAction action(c);
            const int before = c.statementCount();
            first = c.serverNow();
            QCOMPARE(standing(), QStringLiteral("1"));
            // Lets the clock move on, so that a second reading would differ from the first and
            // fail the comparisons below.
            QTest::qWait(5);
            {
                Transaction tx(c);
                c.execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '2' WHERE Field = 'A'"));
                QCOMPARE(c.serverNow(), first);
                // Unlike a repeated read, a standing read keeps its first answer after a write on
                // its own connection: the row now holds 2, but the action still sees 1 until it
                // ends.
                QCOMPARE(standing(), QStringLiteral("1"));
                tx.commit();
            }
            {
                // The inner action joins the outer one. Its end must not clear the remembered
                // clock or the standing read, which the two lines after this block check.
                OneAction nested(c);
                QCOMPARE(c.serverNow(), first);
            }
            QCOMPARE(c.serverNow(), first);
            QCOMPARE(standing(), QStringLiteral("1"));
            // The clock, the standing read, and the transaction's three.
            QCOMPARE(c.statementCount(), before + 5);
        }
        const int after = c.statementCount();
        // Outside the action the updated value shows, and the clock and the read cost one
        // statement each.
        QCOMPARE(standing(), QStringLiteral("2"));
        QVERIFY(c.serverNow() > first);
        QCOMPARE(c.statementCount(), after + 2);
    }

    // A write's values of every kind reach the row as given, bytes with a NUL and quotes among them.
    void writtenValuesOfEachKindAreStoredAsGiven()
    {
        // The length has to be given: without it the array would stop at the leading NUL and be
        // empty. Ten takes in the nine written characters and the literal's own terminating NUL,
        // so a NUL at either end is tested.
        const QByteArray bytes("\x00\x01'\\\xff png", 10);
        Connection &c = m_db.conn();
        QCOMPARE(c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbDBImage (TableName, FieldName, IDKey, Image) "
                                          "VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("t'1"), QStringLiteral("f"), QStringLiteral("k"), bytes}),
                 1);
        // A null value is accepted for the image, and a condition that matches no row reports 0
        // affected rows instead of an error.
        QCOMPARE(c.execute(QStringLiteral("UPDATE BUILD_FILE..tbDBImage SET Image = ? WHERE IDKey = ?"),
                           {QVariant(), QStringLiteral("other")}),
                 0);
        ResultSet rs = c.query(QStringLiteral("SELECT TableName, Image FROM BUILD_FILE..tbDBImage WHERE IDKey = ?"),
                               {QStringLiteral("k")});
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("TableName")), QStringLiteral("t'1"));
        QCOMPARE(rs.value(QStringLiteral("Image")).toByteArray(), bytes);

        const QDateTime when(QDate(2026, 12, 26), QTime(14, 30, 5));
        QCOMPARE(c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES (?, ?, ?)"),
                           {QStringLiteral("kinds"), 2.5, when}),
                 1);
        // The column holds text, so the number 2.5 is stored as "2.5" and the integer 7 is
        // appended, not added, giving "2.57". The date is read back through value::dateTime and
        // must equal the one bound.
        QCOMPARE(c.execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = value || ? WHERE Field = ?"),
                           {qint64(7), QStringLiteral("kinds")}),
                 1);
        rs = c.query(QStringLiteral("SELECT value, Description FROM STATION..tbNurseSetup WHERE Field = ?"),
                     {QStringLiteral("kinds")});
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("value")), QStringLiteral("2.57"));
        QCOMPARE(value::dateTime(rs.value(QStringLiteral("Description"))), when);

        // A text never given is stored as NULL, an empty one as an empty text; a flag as 1 or 0.
        QCOMPARE(c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES (?, ?, ?)"),
                           {QStringLiteral("empty"), QString(), QStringLiteral("")}),
                 1);
        QCOMPARE(c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES (?, ?, ?)"),
                           {QStringLiteral("flag"), true, false}),
                 1);
        // Each row gives two NULL marks and then the description. Sorting by Field puts "empty"
        // first: its value is NULL (1), its description is not (0) and has no characters, giving
        // "10|". The "flag" row has no NULLs and stores false as 0, giving "00|0".
        rs = c.query(QStringLiteral("SELECT Field, CASE WHEN value IS NULL THEN 1 ELSE 0 END, "
                                    "CASE WHEN Description IS NULL THEN 1 ELSE 0 END, Description FROM STATION..tbNurseSetup "
                                    "WHERE Field IN ('empty', 'flag') ORDER BY Field"));
        QVERIFY(rs.next());
        QCOMPARE(rs.text(1) + rs.text(2) + u'|' + rs.text(3), QStringLiteral("10|"));
        QVERIFY(rs.next());
        QCOMPARE(rs.text(1) + rs.text(2) + u'|' + rs.text(3), QStringLiteral("00|0"));
    }

    void commentsInAStatementHideNoPlaceholder()
    {
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("A"), QStringLiteral("1"), QString()}));
        // Both comments contain an apostrophe. A scanner that took one for the start of a literal
        // would miss the placeholders behind it, and the two values would no longer fit the
        // statement.
        ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Field FROM STATION..tbNurseSetup\n"
                                                        "-- the station's own rows\n"
                                                        "WHERE Field = ? /* it's bound */ AND COALESCE(?, '') = ''"),
                                         {QStringLiteral("A"), QString()});
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("Field")), QStringLiteral("A"));
    }

    void nullsReadAsEmptyTextOrZero()
    {
        // Company is given as NULL outright and the other columns are not named at all. The typed
        // readers must turn missing values into empty, zero, false or an invalid date instead of
        // throwing.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{QStringLiteral("Company"), QVariant()}}));
        ResultSet rs = m_db.conn().query(QStringLiteral("SELECT * FROM PATIENT_DATA..tbHospitalInfo"));
        QVERIFY(rs.next());
        // isNull is what still tells NULL from an empty text, since text() gives the same result
        // for both; the column is looked up in another case on purpose.
        QVERIFY(rs.isNull(QStringLiteral("company")));
        QCOMPARE(rs.text(QStringLiteral("Company")), QString());
        QCOMPARE(rs.integer(QStringLiteral("PSIOxygenComputationType")), 0);
        QCOMPARE(rs.number(QStringLiteral("CashStatRate")), 0.0);
        QCOMPARE(rs.flag(QStringLiteral("IsShowAmount")), false);
        QVERIFY(!rs.dateTime(QStringLiteral("CutoffClearanceTime")).isValid());
    }

    void columnsKeepTheirOrderAndAreFoundWithoutCase()
    {
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("K1"), QStringLiteral("V1"), QStringLiteral("D1")}));
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("K2"), QStringLiteral("V2"), QStringLiteral("D2")}));
        const QString sql =
            QStringLiteral("SELECT Description AS Zeta, Field AS Alpha, value FROM STATION..tbNurseSetup ORDER BY Field");

        // A client cursor holds all its rows, so it knows their number and can move back: seek(1)
        // reads K2, then seek(0) returns to D1.
        ResultSet client = m_db.conn().query(sql, {}, Cursor::Client);
        QCOMPARE(client.rowCount(), 2);
        QCOMPARE(client.columnCount(), 3);
        // Compared in lower case so that the test does not depend on the case in which an engine
        // reports an alias. The order must be that of the SELECT list.
        QCOMPARE(client.columnName(0).toLower(), QStringLiteral("zeta"));
        QCOMPARE(client.columnName(1).toLower(), QStringLiteral("alpha"));
        QVERIFY(client.seek(1));
        QCOMPARE(client.text(QStringLiteral("ALPHA")), QStringLiteral("K2"));
        QVERIFY(client.seek(0));
        QCOMPARE(client.text(QStringLiteral("zeta")), QStringLiteral("D1"));
        // An unknown column name throws; returning an empty value would hide a misspelt name.
        QCOMPARE(errorOf([&] { client.value(QStringLiteral("Missing")); }).code(), QStringLiteral("3265"));

        ResultSet forward = m_db.conn().query(sql, {}, Cursor::Forward);
        // A forward cursor streams its rows and cannot know their number in advance, so it reports
        // -1. Code that needs a count has to ask for a client cursor.
        QCOMPARE(forward.rowCount(), -1);
        QStringList seen;
        while (forward.next())
            seen.append(forward.text(QStringLiteral("Value")));
        QCOMPARE(seen, QStringList({QStringLiteral("V1"), QStringLiteral("V2")}));
    }

    void innerReadsDoNotEndTheOuterLoop_data()
    {
        QTest::addColumn<int>("cursor");
        // The enum travels as an int, which Qt Test can store without a registered type, and is
        // cast back where the query is made.
        QTest::newRow("client rows (the default)") << int(Cursor::Client);
        QTest::newRow("streamed") << int(Cursor::Forward);
    }
    void innerReadsDoNotEndTheOuterLoop()
    {
        QFETCH(int, cursor);
        for (const char *field : {"K1", "K2", "K3"})
            QVERIFY(m_db.exec(setupRow, {QLatin1String(field), QStringLiteral("0"), QString()}));
        Connection &c = m_db.conn();
        // Stays open while the loop body runs two more statements on the same connection. The
        // update changes value and not Field, so it does not disturb the order being read.
        ResultSet outer = c.query(QStringLiteral("SELECT Field FROM STATION..tbNurseSetup ORDER BY Field"), {},
                                  Cursor(cursor));
        QStringList seen;
        while (outer.next()) {
            const QString field = outer.text(QStringLiteral("Field"));
            seen.append(field);
            // A read and a write per row, as a screen filling a grid does.
            QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSetup"))), 3);
            QCOMPARE(c.execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = ?"),
                               {QStringLiteral("1"), field}),
                     1);
        }
        // All three names in order show that the loop neither stopped early nor repeated a row;
        // the count after it shows that each inner write was kept.
        QCOMPARE(seen, QStringList({QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSetup WHERE value = '1'")).toInt(), 3);
    }

    void failureWhileStreamingThrowsInsteadOfEndingTheRows()
    {
        // Row 50,000 overflows: the engine fails the read after handing out the rows before it.
        const QString sql = QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 60000) "
            "SELECT x, abs(CASE WHEN x = 50000 THEN CAST(? AS BIGINT) ELSE x END) AS v FROM n");
        // The lowest 64-bit integer has no positive counterpart, so abs() of it overflows. It is
        // bound as text and cast in the statement, and the series runs on to 60000 so that ending
        // at the failure would lose rows.
        const QString lowest = QStringLiteral("-9223372036854775808");
        int rows = 0;
        const DbError e = errorOf([&] {
            ResultSet rs = m_db.conn().query(sql, {lowest}, Cursor::Forward);
            // next() must throw at the failing row. If it returned false, the caller would take a
            // partial result for the whole.
            while (rs.next())
                ++rows;
        });
        QVERIFY2(e.code() != QStringLiteral("none"), "the failed read ended the rows as if there were no more");
        QVERIFY(rows < 50000);
        // The connection must still answer after a stream has broken off.
        QCOMPARE(value::integer(m_db.scalar(QStringLiteral("SELECT 7"))), 7);
        // With the default cursor the rows are fetched up front, so the same failure comes out of
        // query() itself, before any next().
        QVERIFY(errorOf([&] { m_db.conn().query(sql, {lowest}); }).code() != QStringLiteral("none"));
    }

    void failuresCarryTheirKindAndTheEngineCodeOnce_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("kind");
        // ID 1 is already taken by the row the test's script inserts, so this breaks the primary
        // key.
        QTest::newRow("unique") << "INSERT INTO STATION..tbKinds (ID, Name) VALUES (1, 'again')" << int(ErrorKind::UniqueViolation);
        QTest::newRow("not null") << "INSERT INTO STATION..tbKinds (ID, Name) VALUES (2, NULL)" << int(ErrorKind::NotNull);
        QTest::newRow("foreign key") << "INSERT INTO STATION..tbKindLines (KindID) VALUES (99)" << int(ErrorKind::ForeignKey);
        // A refused value is the statement's fault, not a lost link to the database.
        QTest::newRow("check") << "INSERT INTO STATION..tbKinds (ID, Name) VALUES (-1, 'negative')" << int(ErrorKind::Other);
        QTest::newRow("no such table") << "SELECT * FROM STATION..tbNoSuchTable" << int(ErrorKind::NoSuchObject);
        QTest::newRow("no such column") << "SELECT NoSuchColumn FROM STATION..tbKinds" << int(ErrorKind::NoSuchObject);
    }
    void failuresCarryTheirKindAndTheEngineCodeOnce()
    {
        QFETCH(QString, statement);
        QFETCH(int, kind);
        Connection &c = m_db.conn();
        // SQLite ignores foreign keys unless this is switched on for the connection, and the case
        // with KindID 99 would then succeed.
        if (c.engine() == Engine::SQLite)
            c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        c.executeScript(QStringLiteral("CREATE TABLE STATION..tbKinds (ID INTEGER PRIMARY KEY CHECK (ID >= 0), Name TEXT NOT NULL);"
                                       "CREATE TABLE STATION..tbKindLines (KindID INTEGER REFERENCES STATION..tbKinds (ID));"
                                       "INSERT INTO STATION..tbKinds (ID, Name) VALUES (1, 'first')"),
                        true);
        const DbError e = errorOf([&] { c.query(statement); });
        QCOMPARE(int(e.kind()), kind);
        QVERIFY(!e.code().isEmpty());
        // The engine code must be in the full message once only: neither missing nor added a
        // second time on the way up.
        QCOMPARE(QString::fromUtf8(e.what()).count(e.code()), 1);
        // A write sent as such fails alike.
        if (statement.startsWith(QLatin1String("INSERT"))) {
            // The first attempt failed and stored nothing, so the same statement must fail again
            // with the same kind and code when it goes through execute().
            const DbError w = errorOf([&] { c.execute(statement); });
            QCOMPARE(int(w.kind()), kind);
            QCOMPARE(w.code(), e.code());
        }
    }

    void busyDatabaseIsReportedAsBusy()
    {
        Connection &c = m_db.conn();
        std::unique_ptr<Connection> other = m_db.connect();
        QVERIFY(other);
        // The row has to exist before the lock is taken: on an engine that locks by row, updating
        // an empty table would hold nothing and the second connection would not wait.
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("K"), QStringLiteral("1"), QString()}));
        // Left uncommitted so that its update keeps the lock while the other connection tries;
        // leaving the test rolls it back. It is declared after the second connection and so ends
        // before it.
        Transaction holding(c);
        c.execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '2'"));
        // A wait of 50 milliseconds keeps the test short. The setting is made on the waiting
        // connection, as that is the one whose patience counts.
        other->executeScript(other->engine() == Engine::SQLite ? QStringLiteral("PRAGMA busy_timeout = 50")
                                                               : QStringLiteral("SET lock_timeout = 50"));
        // The whole transaction is inside the call because an engine may report the lock at BEGIN,
        // at the update or at COMMIT.
        const DbError e = errorOf([&] {
            Transaction tx(*other);
            other->execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '3'"));
            tx.commit();
        });
        QCOMPARE(int(e.kind()), int(ErrorKind::Busy));
        // The engine has waited for the lock already: running the save again would wait once more.
        QVERIFY(!e.isRetryable());
    }

    void failingCommitLeavesTheConnectionUsable_data()
    {
        QTest::addColumn<bool>("injected");
        QTest::newRow("the engine refuses the commit") << false;
        QTest::newRow("the commit never reaches the engine") << true;
    }
    void failingCommitLeavesTheConnectionUsable()
    {
        QFETCH(bool, injected);
        Connection &c = m_db.conn();
        if (c.engine() == Engine::SQLite)
            c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // A deferred constraint is checked at COMMIT, so the engine itself fails it.
        c.executeScript(QStringLiteral("CREATE TABLE STATION..tbParents (ID INTEGER PRIMARY KEY);"
                                       "CREATE TABLE STATION..tbChildren (ParentID INTEGER REFERENCES "
                                       "STATION..tbParents (ID) DEFERRABLE INITIALLY DEFERRED)"));
        const DbError e = errorOf([&] {
            Transaction tx(c);
            // tbParents stays empty, so a child of parent 42 breaks the constraint. As the check
            // is deferred, the insert succeeds and only COMMIT fails.
            c.execute(QStringLiteral("INSERT INTO STATION..tbChildren (ParentID) VALUES (?)"), {injected ? 1 : 42});
            c.execute(setupRow, {QStringLiteral("K"), QStringLiteral("1"), QString()});
            // Armed after the last insert, so the next statement counted is the COMMIT.
            if (injected)
                c.failStatement(1);
            tx.commit();
        });
        QVERIFY(e.code() != QStringLiteral("none"));
        // A failed commit must also close the transaction. If the depth stayed at 1, the next
        // Transaction would be taken for an inner one and its commit would store nothing for good.
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);

        Transaction again(c);
        c.execute(setupRow, {QStringLiteral("after"), QStringLiteral("1"), QString()});
        again.commit();
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 1);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbChildren")), 0);
    }

    void faultSeamWalksASaveThroughEachOfItsStatements_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("that statement only") << int(Fault::Once);
        QTest::newRow("that statement and every later one") << int(Fault::FromThenOn);
    }
    void faultSeamWalksASaveThroughEachOfItsStatements()
    {
        QFETCH(int, fault);
        Connection &c = m_db.conn();
        auto save = [&] {
            Transaction tx(c);
            // Three inserts between BEGIN and COMMIT make five statements; the loop bound and the
            // 6 further down depend on that number.
            for (const char *field : {"A", "B", "C"})
                c.execute(setupRow, {QLatin1String(field), QStringLiteral("1"), QString()});
            tx.commit();
        };
        // BEGIN, three inserts and COMMIT: each in turn fails, and each time nothing stays stored.
        for (int k = 1; k <= 5; ++k) {
            // The count starts at the next statement. With k = 4 the rows A and B are already
            // written when C fails, and both must be gone afterwards. The kind given here has to
            // come back in the error.
            c.failStatement(k, Fault(fault), ErrorKind::LostConnection);
            const DbError e = errorOf(save);
            QCOMPARE(int(e.kind()), int(ErrorKind::LostConnection));
            // Must come before the count, which is a statement too and would fail under the
            // setting that fails every later one.
            c.clearFault();
            QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
        }
        // One past the last statement: the save succeeds only if it sends no more than five, which
        // confirms that the loop covered all of them.
        c.failStatement(6, Fault(fault));
        save();
        c.clearFault();
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 3);
    }

    void textComparesWithoutRegardToCase()
    {
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("ORShowSignature"), QStringLiteral("1"), QString()}));
        // The parameter named value does not hide the namespace of that name, because a name in
        // front of :: is looked up among namespaces and types only.
        auto countWhere = [&](const QString &condition, const QString &value) {
            return value::integer(m_db.scalar(
                QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSetup WHERE ") + condition, {value}));
        };
        QCOMPARE(countWhere(QStringLiteral("Field = ?"), QStringLiteral("orshowsignature")), 1);
        // With the placeholder on the left the comparison must still ignore case, so the rule
        // cannot depend on which side the column is on.
        QCOMPARE(countWhere(QStringLiteral("? = Field"), QStringLiteral("ORSHOWSIGNATURE")), 1);
        QCOMPARE(countWhere(QStringLiteral("Field LIKE ?"), QStringLiteral("orshow%")), 1);
        // One letter longer must not match: ignoring case may not turn equality into a prefix
        // search.
        QCOMPARE(countWhere(QStringLiteral("Field = ?"), QStringLiteral("ORShowSignatures")), 0);
    }

    void transactionSpansDatabasesAndRollsBackAsOne()
    {
        // Writes one row to each of two databases, so a rollback that reached only one of them
        // would show in the counts.
        auto writeBoth = [&] {
            m_db.conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company) VALUES (?)"),
                                {QStringLiteral("General")});
            m_db.conn().execute(setupRow, {QStringLiteral("K"), QStringLiteral("1"), QString()});
        };
        {
            Transaction tx(m_db.conn());
            writeBoth();
            tx.rollback();
        }
        {
            Transaction tx(m_db.conn());
            writeBoth();
            // leaving the scope without commit rolls back
        }
        // Checked once for both blocks: neither the explicit rollback nor the one on leaving the
        // scope may leave a row in either database.
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbHospitalInfo")), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
        {
            Transaction tx(m_db.conn());
            writeBoth();
            tx.commit();
        }
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbHospitalInfo")), 1);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 1);
    }

    void failedStatementInsideTransactionRollsBackEverything()
    {
        try {
            // Declared inside the try, so it is destroyed, and rolled back, before the handler
            // runs. By the time of the count the first insert is gone.
            Transaction tx(m_db.conn());
            m_db.conn().execute(setupRow, {QStringLiteral("K"), QStringLiteral("1"), QString()});
            m_db.conn().execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (a) VALUES (?)"), {1});
            tx.commit();
            QFAIL("the insert into a missing table did not fail");
        } catch (const DbError &) {
        }
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
        // The connection must take new work after the failure, without any reset by the caller.
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("after"), QStringLiteral("1"), QString()}));
    }

    void innerTransactionRollsBackOnlyItsOwnWork()
    {
        Transaction outer(m_db.conn());
        m_db.conn().execute(setupRow, {QStringLiteral("outer"), QStringLiteral("1"), QString()});
        {
            // Leaves its scope without a commit, so only the row "inner" is undone; the outer
            // transaction stays open and can still commit its own row.
            Transaction inner(m_db.conn());
            m_db.conn().execute(setupRow, {QStringLiteral("inner"), QStringLiteral("1"), QString()});
        }
        outer.commit();
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 1);
    }

    // Steps of an all-or-nothing transaction take no savepoints: one that failed leaves the transaction
    // able only to roll back, so a caller that caught the failure cannot commit the half that stood.
    void aFailedStepOfAnAllOrNothingTransactionRefusesItsCommit()
    {
        Connection &c = m_db.conn();
        {
            Transaction outer(c, Isolation::Default, Steps::AllOrNothing);
            const int before = c.statementCount();
            {
                Transaction step(c);
                c.execute(setupRow, {QStringLiteral("step"), QStringLiteral("1"), QString()});
                step.commit();
            }
            // The step's insert is the only statement sent. An ordinary inner transaction would
            // add its savepoint statements to this count.
            QCOMPARE(c.statementCount(), before + 1);
            try {
                // The row "half" goes in and the next insert fails. There is no savepoint to go
                // back to, so the step cannot be undone by itself.
                Transaction step(c);
                c.execute(setupRow, {QStringLiteral("half"), QStringLiteral("1"), QString()});
                c.execute(QStringLiteral("INSERT INTO STATION..NoSuchTable (x) VALUES (1)"));
                step.commit();
            } catch (const DbError &) {
            }
            // The caller has swallowed the error, yet the commit must throw. The final count of 0
            // shows that the earlier step, which succeeded, is dropped along with it.
            QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
        }
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
        // The next transaction on the connection is an ordinary one again.
        {
            Transaction outer(c);
            c.execute(setupRow, {QStringLiteral("next"), QStringLiteral("1"), QString()});
            outer.commit();
        }
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 1);
    }

    void failedStatementCarriesDriverMessageCodeAndStatement()
    {
        const QString sql = QStringLiteral("SELECT * FROM STATION..tbNoSuchTable WHERE a = ?");
        const DbError e = errorOf([&] { m_db.conn().query(sql, {1}); });
        // The table name is matched without case because an engine may fold names in its message.
        QVERIFY2(e.message().contains(QStringLiteral("tbNoSuchTable"), Qt::CaseInsensitive), qPrintable(e.message()));
        QVERIFY(!e.code().isEmpty());
        QVERIFY(e.code() != QStringLiteral("none"));
        // The statement must be the text as the caller wrote it, with its original table name and
        // placeholder, not a form translated for the engine.
        QCOMPARE(e.statement(), sql);
    }

    void onlyOneStatementRunsAndEveryValueIsBound()
    {
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("K"), QStringLiteral("1"), QString()}));
        // Both halves are valid on their own, so the refusal is about there being two. It must
        // come before the first one runs.
        const DbError two = errorOf([&] {
            m_db.conn().execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '2'; "
                                               "DELETE FROM STATION..tbNurseSetup"));
        });
        QCOMPARE(two.code(), QStringLiteral("S1000"));
        const DbError missing = errorOf([&] {
            m_db.conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"));
        });
        QCOMPARE(missing.code(), QStringLiteral("07002"));
        // The value is still 1 and the row is still there, so neither the refused pair nor the
        // delete with its unbound placeholder had any effect.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT value FROM STATION..tbNurseSetup")).toString(), QStringLiteral("1"));
    }

    void proceduresAreCalledAsTheServerWould()
    {
        auto registry = hospital_db::procedures();
        // Takes four parameters: A and B are required, C falls back to 7 and D is optional without
        // a value of its own. The body returns args[0] and args[2], so a call with two arguments
        // shows whether the gaps were filled before it ran.
        registry->add(QStringLiteral("STATION..sp_Test_Echo"),
                      {param(QStringLiteral("A")), param(QStringLiteral("B")), optionalParam(QStringLiteral("C"), 7),
                       optionalParam(QStringLiteral("D"))},
                      ProcAccess::Reads, [](Connection &, const Params &args) {
                          return ResultSet::fromRows({QStringLiteral("A"), QStringLiteral("C")}, {{args[0], args[2]}});
                      });
        m_db.conn().setProcedures(registry);

        // Called in another letter case and with dbo, so the registry must match names the way
        // table names are matched.
        ResultSet rs = m_db.conn().call(QStringLiteral("Station.dbo.SP_TEST_ECHO"), {QStringLiteral("x"), 2});
        QCOMPARE(rs.rowCount(), 1);
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("a")), QStringLiteral("x"));
        QCOMPARE(rs.integer(QStringLiteral("C")), 7);

        // Optional parameters are counted too. A name that was not added here gives 0 and no
        // error, so 0 alone does not show that a procedure exists.
        QCOMPARE(m_db.conn().procParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Test_Echo")), 4);
        QCOMPARE(m_db.conn().procParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nothing")), 0);
        QCOMPARE(m_db.conn().procParamCount(QStringLiteral("BUILD_FILE"), QStringLiteral("Build_GetHolidayToday")), 0);

        const DbError unknown = errorOf([&] { m_db.conn().call(QStringLiteral("STATION..sp_NoSuchProcedure")); });
        QCOMPARE(unknown.code(), QStringLiteral("2812"));
        QCOMPARE(unknown.message(), QStringLiteral("Could not find stored procedure 'STATION..sp_NoSuchProcedure'."));
        // One argument leaves B without a value, and five are more than the four declared; the two
        // mistakes must carry different codes.
        QCOMPARE(errorOf([&] { m_db.conn().call(QStringLiteral("STATION..sp_Test_Echo"), {1}); }).code(),
                 QStringLiteral("201"));
        QCOMPARE(errorOf([&] { m_db.conn().call(QStringLiteral("STATION..sp_Test_Echo"), {1, 2, 3, 4, 5}); }).code(),
                 QStringLiteral("8144"));
    }

    void writingProcedureIsAtomic()
    {
        auto registry = hospital_db::procedures();
        registry->add(QStringLiteral("STATION..sp_Test_HalfWrite"), {param(QStringLiteral("Field"))},
                      ProcAccess::Writes, [](Connection &c, const Params &args) -> ResultSet {
                          // This insert succeeds before the throw. Because the procedure is
                          // registered as writing, the call must undo it, though the caller opened
                          // no transaction.
                          c.execute(setupRow, {args[0], QStringLiteral("1"), QString()});
                          throw DbError(QStringLiteral("The second write failed."), QStringLiteral("50000"));
                      });
        m_db.conn().setProcedures(registry);
        const DbError e = errorOf([&] { m_db.conn().call(QStringLiteral("STATION..sp_Test_HalfWrite"), {1}); });
        // The procedure's own message must arrive unchanged, not replaced by one about the
        // rollback.
        QCOMPARE(e.message(), QStringLiteral("The second write failed."));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
    }

    void databaseFunctionsRunInsideStatements()
    {
        auto registry = hospital_db::procedures();
        registry->addFunction(QStringLiteral("STATION..fn_Test_SettingValue"), {QStringLiteral("TEXT")},
                              QStringLiteral("TEXT"),
                              QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = $1"));
        m_db.conn().setProcedures(registry);
        // The functions come from the registry set on the line above, so this has to follow it;
        // registering alone does not make them callable from a statement.
        m_db.conn().installFunctions();
        QVERIFY(m_db.exec(setupRow, {QStringLiteral("SystolicMax"), QStringLiteral("180"), QString()}));
        // The name is given in lower case while the row holds SystolicMax, so the comparison
        // inside the function must ignore case as well.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT STATION.dbo.fn_Test_SettingValue(?) AS v"),
                             {QStringLiteral("systolicmax")})
                     .toString(),
                 QStringLiteral("180"));
        // A function whose query finds no row gives NULL, which a caller can tell from an empty
        // setting.
        QVERIFY(m_db.scalar(QStringLiteral("SELECT STATION..fn_Test_SettingValue(?)"), {QStringLiteral("none")}).isNull());
    }

    void serverClockCanBeFixed()
    {
        const QDateTime now = m_db.conn().serverNow();
        // Two minutes of tolerance, as the server's clock need not agree exactly with that of the
        // machine running the test.
        QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 120);

        const QDateTime christmas(QDate(2026, 12, 25), QTime(8, 15, 0));
        m_db.conn().setFixedServerTime(christmas);
        QCOMPARE(m_db.conn().serverNow(), christmas);
        // The fixed time must also reach GETDATE() inside a statement; otherwise rows stamped by
        // SQL and rows stamped by the program would disagree.
        QCOMPARE(value::dateTime(m_db.scalar(QStringLiteral("SELECT GETDATE() AS Tdate"))), christmas);
    }

    void dateArithmeticAgreesOnBothEngines_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDateTime>("moved");
        QTest::addColumn<int>("diffToMoved");
        // Three days from 30 December cross the year and keep the time of day: 2 January at 22:15,
        // with a day difference of 3.
        QTest::newRow("year end") << "2026-12-30 22:15:00" << 3 << QDateTime(QDate(2027, 1, 2), QTime(22, 15)) << 3;
        QTest::newRow("back") << "2026-03-01 00:00:00" << -1 << QDateTime(QDate(2026, 2, 28), QTime(0, 0)) << -1;
        QTest::newRow("same day") << "2026-06-15 07:00:00" << 0 << QDateTime(QDate(2026, 6, 15), QTime(7, 0)) << 0;
    }
    void dateArithmeticAgreesOnBothEngines()
    {
        QFETCH(QString, from);
        QFETCH(int, days);
        QFETCH(QDateTime, moved);
        QFETCH(int, diffToMoved);
        const Dialect &d = m_db.conn().dialect();
        // Values are matched by position: two for the moved date, three for the difference and one
        // for the bare date. Each dialect's expressions must therefore use their arguments once
        // each and in this order.
        const QString sql = QStringLiteral("SELECT %1 AS moved, %2 AS diff, %3 AS day")
                                .arg(d.addDays(QStringLiteral("?"), QStringLiteral("?")),
                                     d.dayDiff(QStringLiteral("?"), d.addDays(QStringLiteral("?"), QStringLiteral("?"))),
                                     d.dateOnly(QStringLiteral("?")));
        ResultSet rs = m_db.conn().query(sql, {from, days, from, from, days, from});
        QVERIFY(rs.next());
        QCOMPARE(rs.dateTime(QStringLiteral("moved")), moved);
        QCOMPARE(rs.integer(QStringLiteral("diff")), diffToMoved);
        // The first ten characters are the date part, so the expected result is midnight of the
        // starting day, whatever its time was.
        QCOMPARE(rs.dateTime(QStringLiteral("day")), QDateTime::fromString(from.left(10), QStringLiteral("yyyy-MM-dd")));
    }
};

SURGIVANT_TEST_MAIN(tst_Connection)
#include "tst_Connection.moc"
