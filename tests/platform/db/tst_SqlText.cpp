/*
 * Checks how SQL is read and rewritten as plain text: counting placeholders, finding a second
 * statement, splitting scripts, and turning one common spelling of names and functions into that
 * of SQLite or PostgreSQL. No database is opened; each test compares strings or counts. One rule
 * runs through them: what stands inside a literal is left alone and never taken for a placeholder,
 * a statement end or a name. Most tests are pairs, where the _data function fills a table and the
 * function of the same name runs once for each row.
 */
#include "Dialect.h"
#include "SqlText.h"
#include "TestMain.h"

using namespace db;

class tst_SqlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholdersOutsideLiteralsAreCounted_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << "SELECT * FROM t WHERE a = ? AND b = ?" << 2;
        QTest::newRow("in literal") << "SELECT '?' FROM t WHERE a = ?" << 1;
        // The doubled quote is a quote character within the literal, so the ? after it is still
        // text and only the last one counts.
        QTest::newRow("doubled quote") << "SELECT 'it''s ?' WHERE a = ?" << 1;
        // The comment ends at the line break, so the ? on the second line counts again.
        QTest::newRow("comment") << "SELECT a -- is it ?\nFROM t WHERE b = ?" << 1;
        QTest::newRow("block comment") << "SELECT /* ? */ a FROM t" << 0;
        // Double quotes enclose a name, and a ? in a name is no placeholder either.
        QTest::newRow("quoted identifier") << "SELECT \"a?\" FROM t" << 0;
    }
    void placeholdersOutsideLiteralsAreCounted()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QCOMPARE(sqltext::placeholderCount(sql), count);
    }

    void secondStatementIsFound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("second");
        QTest::newRow("one") << "DELETE FROM t WHERE a = ?" << false;
        // A semicolon that only blanks follow ends the one statement and starts no other.
        QTest::newRow("trailing semicolon") << "DELETE FROM t WHERE a = ?;  " << false;
        QTest::newRow("semicolon in literal") << "SELECT 'a; DROP TABLE t'" << false;
        QTest::newRow("comment after") << "SELECT 1; -- done" << false;
        QTest::newRow("two") << "DELETE FROM t; DELETE FROM u" << true;
        // Anything but blanks and comments after the semicolon counts as a second statement, even
        // text that no engine would run.
        QTest::newRow("literal after") << "SELECT 1; 'x'" << true;
    }
    void secondStatementIsFound()
    {
        QFETCH(QString, sql);
        QFETCH(bool, second);
        QCOMPARE(sqltext::hasSecondStatement(sql), second);
    }

    void scriptsSplitAtStatementEnds()
    {
        // Only two of these semicolons end a real statement. The others stand in a comment, in a
        // literal, between $$ marks, or alone on a line.
        const QString script = QStringLiteral("-- heading; with a semicolon\n"
                                              "CREATE TABLE a (x TEXT DEFAULT 'a;b');\n"
                                              "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\n"
                                              ";\n"
                                              "INSERT INTO a VALUES ('it''s')");
        const QStringList parts = sqltext::splitScript(script);
        // The heading and the empty statement give no part, the closing semicolons are dropped,
        // and the last statement is returned although nothing ends it.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0), QStringLiteral("CREATE TABLE a (x TEXT DEFAULT 'a;b')"));
        QCOMPARE(parts.at(1), QStringLiteral("CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql"));
        QCOMPARE(parts.at(2), QStringLiteral("INSERT INTO a VALUES ('it''s')"));
    }

    void sqliteTriggerBodiesStayWhole()
    {
        // The first trigger has a body whose semicolons belong to it, and 'END;' within a literal
        // must not close it. The second has no BEGIN, so it ends at its first semicolon.
        const QString script = QStringLiteral("CREATE TRIGGER t AFTER UPDATE OF a ON x BEGIN UPDATE x SET b = NULL; "
                                              "UPDATE y SET c = 'END;'; END;\n"
                                              "CREATE TRIGGER p AFTER UPDATE ON x FOR EACH ROW EXECUTE FUNCTION f();\n"
                                              "DELETE FROM x");
        const QStringList parts = sqltext::splitScript(script);
        // If the splitter waited for an END after every CREATE TRIGGER, the second trigger would
        // swallow the DELETE and only two parts would come back.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0), QStringLiteral("CREATE TRIGGER t AFTER UPDATE OF a ON x BEGIN UPDATE x SET b = NULL; "
                                             "UPDATE y SET c = 'END;'; END"));
        QCOMPARE(parts.at(1), QStringLiteral("CREATE TRIGGER p AFTER UPDATE ON x FOR EACH ROW EXECUTE FUNCTION f()"));
    }

    // FOLDED(expr) becomes each engine's folding of the whole argument, parentheses and literals in it
    // included, and the names in it are mapped as well.
    void foldedCallsAreExpanded()
    {
        // Each call tests one difficulty: a closing parenthesis inside a literal, a lower-case
        // spelling with a blank and a nested call, and a call that is only text.
        const QString sql = QStringLiteral("SELECT x FROM STATION..tbX ORDER BY FOLDED(COALESCE(c.Name, ')')) NULLS FIRST, "
                                           "folded (STATION..fn_Y(a, b)), 'FOLDED(z)'");
        QCOMPARE(Dialect(Engine::SQLite).mapStatement(sql),
                 QStringLiteral("SELECT x FROM STATION__tbX ORDER BY surgivant_fold(COALESCE(c.Name, ')')) NULLS FIRST, "
                                "surgivant_fold(STATION__fn_Y(a, b)), 'FOLDED(z)'"));
        const QString pg = Dialect(Engine::PostgreSQL).mapStatement(sql);
        // lower() is given an explicit ICU collation, so the folding does not hang on the
        // database's own locale. Only the parts that matter are looked for, not the whole
        // statement.
        QVERIFY2(pg.contains(QStringLiteral("lower(CAST(COALESCE(c.Name, ')') AS TEXT) COLLATE \"und-x-icu\")")), qPrintable(pg));
        QVERIFY2(pg.contains(QStringLiteral("lower(CAST(station.fn_Y(a, b) AS TEXT)")), qPrintable(pg));
        QVERIFY2(pg.endsWith(QStringLiteral("'FOLDED(z)'")), qPrintable(pg));
        // An unclosed call is left for the engine to refuse.
        QCOMPARE(Dialect(Engine::SQLite).mapStatement(QStringLiteral("SELECT FOLDED(a")), QStringLiteral("SELECT FOLDED(a"));
    }

    void hospitalNamesAreMapped_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        QTest::newRow("two dots") << "SELECT * FROM STATION..tbNurseSetup" << "SELECT * FROM STATION__tbNurseSetup"
                                  << "SELECT * FROM station.tbNurseSetup";
        // The dbo part is dropped, for functions and tables alike. However the database name is
        // written, it becomes upper case with two underscores for SQLite and a lower-case schema
        // for PostgreSQL, while the object's own name keeps its case.
        QTest::newRow("dbo") << "SELECT BUILD_FILE.dbo.fn_X(a) FROM Patient_Data.dbo.tbPatient"
                             << "SELECT BUILD_FILE__fn_X(a) FROM PATIENT_DATA__tbPatient"
                             << "SELECT build_file.fn_X(a) FROM patient_data.tbPatient";
        QTest::newRow("lower-case database") << "SELECT * FROM doctors..tbDoctor"
                                             << "SELECT * FROM DOCTORS__tbDoctor" << "SELECT * FROM doctors.tbDoctor";
        QTest::newRow("inside literal") << "SELECT 'STATION..tbX' FROM STATION..tbY"
                                        << "SELECT 'STATION..tbX' FROM STATION__tbY"
                                        << "SELECT 'STATION..tbX' FROM station.tbY";
        // Here a is an alias with a single dot, so a.b is a column and stays as it is.
        QTest::newRow("not a database") << "SELECT a.b FROM x a" << "SELECT a.b FROM x a" << "SELECT a.b FROM x a";
    }
    void hospitalNamesAreMapped()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QCOMPARE(Dialect(Engine::SQLite).mapStatement(sql), sqlite);
        QCOMPARE(Dialect(Engine::PostgreSQL).mapStatement(sql), postgres);
    }

    void serverClockIsMappedOrFixed()
    {
        const QString sql = QStringLiteral("SELECT GETDATE() AS Tdate, 'GETDATE()'");
        QCOMPARE(Dialect(Engine::PostgreSQL).mapStatement(sql),
                 QStringLiteral("SELECT LOCALTIMESTAMP(3) AS Tdate, 'GETDATE()'"));
        // With a fixed time the call becomes a literal with milliseconds, the same precision that
        // LOCALTIMESTAMP(3) gives, so a statement can be tested against a known moment.
        const QDateTime fixed(QDate(2026, 12, 21), QTime(9, 30));
        QCOMPARE(Dialect(Engine::SQLite).mapStatement(sql, fixed),
                 QStringLiteral("SELECT '2026-12-21 09:30:00.000' AS Tdate, 'GETDATE()'"));
    }
};

SURGIVANT_TEST_MAIN(tst_SqlText)
#include "tst_SqlText.moc"
