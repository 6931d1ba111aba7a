/*
 * Tests how a hospital database is created, upgraded, checked and refused when the program starts
 * on it, with SQLite or PostgreSQL behind it. Most tests first bring the database into a certain
 * state (a step forgotten, an index dropped, a row added), then call hospital_db::open and look
 * either at the tables and the catalogue or at the text of the DbError. The Demo and Upgrade
 * arguments of open matter throughout: with Upgrade::Never a database that is behind must be
 * reported, without it the same database must be repaired. Tests that concern one engine return
 * early on the other, and those that need a separate embedded file make it in a temporary
 * directory.
 */
#include "AccessCodes.h"
#include "DbError.h"
#include "HospitalDatabase.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include "ProcedureRegistry.h"
#include "Workstations.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <atomic>
#include <thread>

using namespace db;

class tst_HospitalDatabase : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Takes the holidays step back, as if the database predated it; gives the step's number.
    int forgetHolidaysStep()
    {
        for (const auto &step : hospital_db::schemaSteps())
            if (step.name == QStringLiteral("holidays")) {
                // The table and its version row go together: without the row the step counts as
                // missing, and without the table the step can create it again. Callers check for a
                // number above 0, so -1 stands both for a step that was not found and for a row
                // that could not be deleted.
                m_db.conn().executeScript(QStringLiteral("DROP TABLE BUILD_FILE..tbHolidays"));
                if (!m_db.exec(QStringLiteral("DELETE FROM STATION..tbSchemaVersion WHERE Step = ?"), {step.number}))
                    return -1;
                return step.number;
            }
        return -1;
    }

    // The admissions the patient list finds by the beginning of a last name.
    static QStringList admissionsNamed(Connection &c, const QString &lastName)
    {
        ResultSet rs = c.call(QStringLiteral("STATION..sp_Get_OR_PatientList"), {QStringLiteral("A"), lastName, QString(), QString()});
        QStringList ids;
        while (rs.next())
            ids.append(rs.text(QStringLiteral("IDNum")));
        return ids;
    }

    // The stock sqlite3 client run on a file with one command (or a script on its input), stopping at the
    // first error: its output, or a failure naming the command and what the client said.
    static QString stockClient(const QString &file, const QString &command, const QByteArray &input = {},
                               QString *failure = nullptr)
    {
        QProcess client;
        // With an empty command only the file is passed, so the client reads its statements from
        // standard input; this is how a dump is restored.
        client.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                     command.isEmpty() ? QStringList{QStringLiteral("-bail"), file}
                                       : QStringList{QStringLiteral("-bail"), file, command});
        client.write(input);
        // The client reading a script learns from the closed channel that its input has ended;
        // left open, it would wait for more until the timeout.
        client.closeWriteChannel();
        client.waitForFinished(60000);
        const QString errors = QString::fromUtf8(client.readAllStandardError()).trimmed();
        // Any text on the error channel counts as a failure, even with exit code 0. The string is
        // written only on failure and never cleared, so a caller passes an empty one and checks it
        // after each run.
        if (failure && (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0 || !errors.isEmpty()))
            *failure = QStringLiteral("sqlite3 %1: exit %2: %3").arg(command.isEmpty() ? QStringLiteral("< script") : command)
                           .arg(client.exitCode())
                           .arg(errors);
        return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
    }

    // The names of the indexes of the database as its catalogue lists them, the keys' own aside.
    static QStringList indexesOf(Connection &c)
    {
        // Names are lowered because PostgreSQL folds unquoted names to lower case while SQLite
        // keeps them as written. The indexes behind keys are left out by their entry in
        // pg_constraint on PostgreSQL, and on SQLite by their null sql, which marks an index that
        // SQLite made itself for a key.
        ResultSet rs = c.engine() == Engine::PostgreSQL
                           ? c.query(QStringLiteral(
                                 "SELECT lower(i.indexname) FROM pg_indexes i WHERE i.schemaname NOT IN ('pg_catalog', "
                                 "'information_schema', 'surgivant_seed') AND NOT EXISTS (SELECT 1 FROM pg_constraint k "
                                 "WHERE k.conindid = CAST(quote_ident(i.schemaname) || '.' || quote_ident(i.indexname) AS regclass))"))
                           : c.query(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        QStringList names;
        while (rs.next())
            names.append(rs.text(0));
        // Sorted so that two lists can be compared whole, whatever order the catalogues give.
        names.sort();
        return names;
    }

private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and each of its data rows. The tests
    // count on this: several insert the same H1 patient, and others drop tables or indexes without
    // putting them back.
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void everyStepIsAppliedOnceAndUpgradeIsRepeatable()
    {
        QList<int> shipped;
        for (const hospital_db::SchemaStep &step : hospital_db::schemaSteps())
            shipped.append(step.number);
        QVERIFY(!shipped.isEmpty());
        // The lists are compared whole, so the order of the steps counts as well as their numbers.
        QCOMPARE(hospital_db::appliedSteps(m_db.conn()), shipped);

        hospital_db::upgrade(m_db.conn());
        QCOMPARE(hospital_db::appliedSteps(m_db.conn()), shipped);
        // Counts the rows themselves, so that a step recorded a second time by the repeated
        // upgrade shows up as a surplus row.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbSchemaVersion")), int(shipped.size()));
    }

    void missingStepIsAppliedLater()
    {
        // When no step has the name, the lambda gives a default SchemaStep, and the comparison of
        // its database below stops the test before anything is dropped.
        const hospital_db::SchemaStep holidays = [] {
            for (const auto &s : hospital_db::schemaSteps())
                if (s.name == QStringLiteral("holidays"))
                    return s;
            return hospital_db::SchemaStep{};
        }();
        QCOMPARE(holidays.database, QStringLiteral("BUILD_FILE"));
        m_db.conn().executeScript(QStringLiteral("DROP TABLE BUILD_FILE..tbHolidays"));
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbSchemaVersion WHERE Step = ?"), {holidays.number}));
        hospital_db::upgrade(m_db.conn());
        QCOMPARE(m_db.count(QStringLiteral("BUILD_FILE..tbHolidays")), 0);
        QVERIFY(hospital_db::appliedSteps(m_db.conn()).contains(holidays.number));
    }

    void workstationsStartingAtOnceOnANewDatabaseAllSucceed()
    {
        QVERIFY(m_db.createEmpty());
        const ConnectionSettings settings = m_db.settings();
        // Demo data is asked for only on SQLite, where a new file is meant to get it; the last
        // check of this test expects 1 hospital row there and 0 on PostgreSQL.
        const hospital_db::Demo demo =
            settings.engine == Engine::SQLite ? hospital_db::Demo::CreateWhenNew : hospital_db::Demo::Never;
        std::vector<std::thread> threads;
        std::atomic<int> failures = 0;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&] {
                // An exception that leaves a thread's function ends the whole process, so each
                // thread catches its own and only counts it. The counter is atomic because the
                // four threads may raise it at the same moment.
                try {
                    hospital_db::open(settings, demo);
                } catch (const DbError &e) {
                    qWarning("%s", e.what());
                    ++failures;
                }
            });
        // The threads use settings, demo and failures by reference, so all must have ended before
        // the count is read or the test returns.
        for (std::thread &t : threads)
            t.join();
        QCOMPARE(failures.load(), 0);
        // Opened with Upgrade::Never so that this connection cannot itself complete a schema that
        // the four threads left unfinished.
        auto c = hospital_db::open(settings, hospital_db::Demo::Never, hospital_db::Upgrade::Never);
        QVERIFY(hospital_db::schemaStatus(*c).missing.isEmpty());
        // One row for each step: had two threads both recorded a step, the count would exceed the
        // number of steps.
        QCOMPARE(value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbSchemaVersion"))),
                 int(hospital_db::schemaSteps().size()));
        // The demo hospital of a new embedded file is loaded once, by whichever created the schema.
        QCOMPARE(value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo"))),
                 settings.engine == Engine::SQLite ? 1 : 0);
    }

    void startingOnAnUpToDateDatabaseTakesNoSchemaLock()
    {
        // If start-up changed the schema it would wait here for the other workstation's lock.
        hospital_db::SchemaLock held(m_db.conn());
        // Set only after open has returned in the other thread, and atomic because this thread
        // polls it meanwhile.
        std::atomic<bool> started = false;
        std::thread other([&] {
            try {
                hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
                started = true;
            } catch (const DbError &e) {
                qWarning("%s", e.what());
            }
        });
        // The lock is still held here, so the flag can only become true if open got through
        // without waiting for it. The macro polls for up to 10 seconds instead of blocking for
        // good.
        QTRY_VERIFY_WITH_TIMEOUT(started.load(), 10000);
        other.join();
    }

    void databaseBehindIsUpgradedOrNamesTheCommand()
    {
        const int step = forgetHolidaysStep();
        QVERIFY(step > 0);
        // Gives an empty text when open succeeds, so an upgrade that was wrongly skipped in
        // silence fails the checks below.
        const QString message = [&] {
            try {
                hospital_db::open(m_db.settings(), hospital_db::Demo::Never, hospital_db::Upgrade::Never);
            } catch (const DbError &e) {
                return e.message();
            }
            return QString();
        }();
        QVERIFY2(message.contains(hospital_db::upgradeCommand()), qPrintable(message));
        // The message must name the missing step by its number, besides the command that applies
        // it.
        QVERIFY(message.contains(QString::number(step)));

        // The same database again, now with upgrading allowed: the step is applied and the table
        // is back without rows.
        auto upgraded = hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
        QVERIFY(hospital_db::appliedSteps(*upgraded).contains(step));
        QCOMPARE(value::integer(upgraded->scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbHolidays"))), 0);
    }

    void databaseOfANewerProgramIsRefused()
    {
        // A step number that the program does not ship, recorded as if a later program had applied
        // it. The schema itself is untouched, so the refusal can come only from this row.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbSchemaVersion (Step, Name, AppliedOn) "
                                         "VALUES (?, ?, GETDATE())"),
                          {999999, QStringLiteral("STATION/from_a_newer_version")}));
        // Upgrading is allowed here, which shows that the refusal does not depend on
        // Upgrade::Never.
        const QString message = [&] {
            try {
                hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
            } catch (const DbError &e) {
                return e.message();
            }
            return QString();
        }();
        QVERIFY2(message.contains(QStringLiteral("newer version")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("999999")));
    }

    void readWriteRoleStartsOnAnUpToDateDatabaseButCannotUpgrade()
    {
        if (m_db.engine() != Engine::PostgreSQL)
            return; // roles are the shared server's: the embedded file has none
        const std::optional<ConnectionSettings> role = m_db.readWriteRole();
        QVERIFY(role);
        {
            // Everyday work with the role: opening, writing a row and calling a function all
            // succeed while the schema is up to date. The block ends the role's connection before
            // the schema is changed below.
            auto c = hospital_db::open(*role, hospital_db::Demo::Never);
            QVERIFY(c->execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES (?, ?)"),
                               {QStringLiteral("K"), QStringLiteral("1")}) == 1);
            QCOMPARE(value::text(c->scalar(QStringLiteral("SELECT PATIENT_DATA.dbo.fn_GetOldHospNum(?)"),
                                           {QStringLiteral("none")})),
                     QString());
        }
        // The step is taken back through the test's own connection; the role then meets a database
        // that is behind and lacks the rights to bring it forward.
        QVERIFY(forgetHolidaysStep() > 0);
        try {
            hospital_db::open(*role, hospital_db::Demo::Never);
            QFAIL("a role without schema rights upgraded the schema");
        } catch (const DbError &e) {
            // The kind tells missing rights apart from other failures, and the message must still
            // name the command that someone with the rights can run. The casts to int let QCOMPARE
            // print both values.
            QCOMPARE(int(e.kind()), int(ErrorKind::Permission));
            QVERIFY2(e.message().contains(hospital_db::upgradeCommand()), qPrintable(e.message()));
        }
    }

    // What hospital IT does with the embedded file and the stock client: check it, compact it, correct a
    // patient and restore a dump; the program then opens the restored file whole and finds the patient
    // by the corrected name.
    void stockClientChecksCompactsCorrectsAndRestoresTheEmbeddedFile()
    {
        if (m_db.engine() != Engine::SQLite)
            return; // the embedded file's; PostgreSQL has its own dump and restore
        // Checked first, so that a machine without the client fails with the name of the package
        // to install.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
                 "the stock client is Debian's sqlite3 package");
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), QStringLiteral("H1")},
                                                                       {QStringLiteral("LastName"), QStringLiteral("Dela Cruz")},
                                                                       {QStringLiteral("FirstName"), QStringLiteral("Ana")}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"), {{QStringLiteral("IDNum"), QStringLiteral("A1")},
                                                                        {QStringLiteral("HospNum"), QStringLiteral("H1")},
                                                                        {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")}}));
        // The program's own change of the name is searched at once.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ? WHERE HospNum = ?"),
                          {QStringLiteral("ÁVILA"), QStringLiteral("H1")}));
        // Stored as ÁVILA and searched as ávila: the search has to fold accented letters too,
        // which SQLite's built-in lower() and LIKE do not, as they fold ASCII only.
        QCOMPARE(admissionsNamed(m_db.conn(), QStringLiteral("ávila")), QStringList{QStringLiteral("A1")});

        const QString file = m_db.settings().sqlitePath;
        QString failure;
        QCOMPARE(stockClient(file, QStringLiteral("PRAGMA integrity_check"), {}, &failure), QStringLiteral("ok"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        stockClient(file, QStringLiteral("VACUUM"), {}, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // This change does not pass through the program's connection, so the table goes by its
        // name in the file, PATIENT_DATA__tbMaster. The checks at the end show that the search
        // still follows the new name.
        stockClient(file, QStringLiteral("UPDATE PATIENT_DATA__tbMaster SET LastName = 'Muñoz' WHERE HospNum = 'H1'"), {}, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString dump = stockClient(file, QStringLiteral(".dump"), {}, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Declared before the connection to the restored file, so it is destroyed after it: the
        // connection is closed by the time the directory is removed.
        QTemporaryDir dir;
        ConnectionSettings restored;
        restored.sqlitePath = dir.filePath(QStringLiteral("restored.db"));
        // The file does not exist yet; the client creates it and runs the dump, given as its
        // input, into it.
        stockClient(restored.sqlitePath, QString(), dump.toUtf8(), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(stockClient(restored.sqlitePath, QStringLiteral("PRAGMA integrity_check"), {}, &failure), QStringLiteral("ok"));

        // Whole: the program starts on it without building anything, and finds the corrected name only.
        auto c = hospital_db::open(restored, hospital_db::Demo::Never, hospital_db::Upgrade::Never);
        // Compares with the indexes of the original, so an index lost on the way through the dump
        // is noticed.
        QCOMPARE(indexesOf(*c), indexesOf(m_db.conn()));
        // The beginning MUÑ finds Muñoz, and the earlier name ÁVILA finds nobody, so no folded
        // copy of the old name came over with the dump.
        QCOMPARE(admissionsNamed(*c, QStringLiteral("MUÑ")), QStringList{QStringLiteral("A1")});
        QCOMPARE(admissionsNamed(*c, QStringLiteral("ávila")), QStringList());
    }

    // A database whose name searches were indexed on the folding function comes over with its patients:
    // the step fills the folded copies, and the searches find them by any case.
    void databaseIndexedOnTheFoldingFunctionComesOver()
    {
        const bool pg = m_db.engine() == Engine::PostgreSQL;
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), QStringLiteral("H1")},
                                                                       {QStringLiteral("LastName"), QStringLiteral("MUÑOZ")},
                                                                       {QStringLiteral("FirstName"), QStringLiteral("Ana")}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"), {{QStringLiteral("IDNum"), QStringLiteral("A1")},
                                                                        {QStringLiteral("HospNum"), QStringLiteral("H1")},
                                                                        {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")}}));
        // Stays 0 when no step has the name, and the check after the loop then stops the test
        // before the schema is changed.
        int step = 0;
        for (const hospital_db::SchemaStep &s : hospital_db::schemaSteps())
            if (s.name == QStringLiteral("folded_name_columns"))
                step = s.number;
        QVERIFY(step > 0);
        {
            // As the file stood before the step, through a connection that keeps no copies.
            Connection before(m_db.settings());
            // SQLite refuses to drop a column that an index or a trigger still uses, so those go
            // first; PostgreSQL drops the indexes together with their column. Both engines then
            // get indexes of the same names built on FOLDED(...) in place of the copied columns.
            before.executeScript(
                (pg ? QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster DROP COLUMN FoldedLastName, DROP COLUMN FoldedHospNum")
                    : QStringLiteral("DROP TRIGGER tr_tbMaster_Unfolded; DROP INDEX ix_tbMaster_FoldedName; "
                                     "DROP INDEX ix_tbMaster_FoldedHospNum; "
                                     "ALTER TABLE PATIENT_DATA..tbMaster DROP COLUMN FoldedLastName; "
                                     "ALTER TABLE PATIENT_DATA..tbMaster DROP COLUMN FoldedHospNum"))
                + QStringLiteral("; CREATE INDEX ix_tbMaster_FoldedName ON PATIENT_DATA..tbMaster "
                                 "(FOLDED(LastName), FirstName, MiddleName, HospNum); "
                                 "CREATE INDEX ix_tbMaster_FoldedHospNum ON PATIENT_DATA..tbMaster (FOLDED(HospNum))"),
                true);
            // Without its row the step is due again, so the next open applies it to a database
            // that already holds a patient.
            before.execute(QStringLiteral("DELETE FROM STATION..tbSchemaVersion WHERE Step = ?"), {step});
        }
        auto c = hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
        QVERIFY(hospital_db::appliedSteps(*c).contains(step));
        // MUÑOZ was stored before the step ran, so finding it by muñ shows that the step filled
        // the copies of existing rows.
        QCOMPARE(admissionsNamed(*c, QStringLiteral("muñ")), QStringList{QStringLiteral("A1")});
        // The old and the new index share one name, so only the definition tells them apart:
        // FOLDED(LastName) does not contain FoldedLastName, because of the parenthesis. Case is
        // ignored since PostgreSQL gives the column in lower case.
        const QString built = value::text(
            c->scalar(pg ? QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_tbmaster_foldedname'")
                         : QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ix_tbMaster_FoldedName'")));
        QVERIFY2(built.contains(QStringLiteral("FoldedLastName"), Qt::CaseInsensitive), qPrintable(built));
    }

    // A database that lost indexes (a copy restored without them, an index dropped by hand) is noticed at
    // start: a workstation that does not change the schema names the command, one that does builds them
    // again as the schema stands now.
    void missingIndexesAreNoticedAndBuiltAgain()
    {
        const bool pg = m_db.engine() == Engine::PostgreSQL;
        const QStringList dropped = {QStringLiteral("ix_tbmaster_foldedname"), QStringLiteral("ix_tbhemo_communication_request")};
        // The complete list, taken before anything is dropped, is what the repaired database is
        // measured against.
        const QStringList whole = indexesOf(m_db.conn());
        for (const QString &name : dropped)
            QVERIFY2(whole.contains(name), qPrintable(name));
        // The version rows stay as they are, so by its step numbers the database is up to date;
        // only a look at the indexes themselves can tell that two are gone.
        m_db.conn().executeScript(pg ? QStringLiteral("DROP INDEX patient_data.ix_tbMaster_FoldedName; "
                                                      "DROP INDEX hemodialysis.ix_tbHemo_Communication_Request")
                                     : QStringLiteral("DROP INDEX ix_tbMaster_FoldedName; DROP INDEX ix_tbHemo_Communication_Request"));
        try {
            hospital_db::open(m_db.settings(), hospital_db::Demo::Never, hospital_db::Upgrade::Never);
            QFAIL("a database without two of its indexes was taken as it is");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(hospital_db::upgradeCommand()), qPrintable(e.message()));
            // The message uses the schema's own spelling of the name, on PostgreSQL as well,
            // although its catalogue holds the name in lower case.
            QVERIFY2(e.message().contains(QStringLiteral("ix_tbMaster_FoldedName")), qPrintable(e.message()));
        }
        auto c = hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
        QCOMPARE(indexesOf(*c), whole);
        // The right name alone is not enough: the rebuilt index must be on the folded column, not
        // on an expression from an earlier state of the schema.
        const QString built = value::text(
            c->scalar(pg ? QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_tbmaster_foldedname'")
                         : QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ix_tbMaster_FoldedName'")));
        QVERIFY2(built.contains(QStringLiteral("FoldedLastName"), Qt::CaseInsensitive), qPrintable(built));
    }

    // The check knows each index that the steps leave, and no other.
    void schemaCheckKnowsEveryIndexOfTheSchema()
    {
        QStringList known;
        for (const hospital_db::SchemaIndex &index : hospital_db::schemaIndexes(m_db.engine()))
            known.append(index.name.toLower());
        known.sort();
        // Equality works both ways: it fails for an index that the steps make and the check does
        // not know, and for one that the check expects and no step leaves behind. Whoever adds or
        // drops an index in a step has to keep schemaIndexes in line.
        QCOMPARE(known, indexesOf(m_db.conn()));
        QVERIFY(hospital_db::missingIndexes(m_db.conn()).isEmpty());
    }

    void stepsAreNumberedOnceAndFunctionsBelongToAStep()
    {
        QList<int> numbers;
        for (const hospital_db::SchemaStep &step : hospital_db::schemaSteps()) {
            // A step may have a script for one engine only, but one with none at all would do
            // nothing.
            QVERIFY2(!step.resource(Engine::SQLite).isEmpty() || !step.resource(Engine::PostgreSQL).isEmpty(),
                     qPrintable(step.name));
            numbers.append(step.number);
        }
        // The registry outlives the loop: the list is its member, not a copy.
        const auto registry = hospital_db::procedures();
        // A function that names a step number outside the list would belong to no step, so it is
        // reported by its name.
        for (const DatabaseFunction &f : registry->functions())
            QVERIFY2(numbers.contains(f.step), qPrintable(f.name));
    }

    void embeddedFileThatIsNoDatabaseIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        // SQLite itself takes a file of zero bytes for a new, empty database, so this refusal has
        // to come from the program.
        QTest::newRow("empty") << QByteArray();
        // The text has 22 characters, so 300 copies make 6600 bytes, well beyond the 100 bytes of
        // an SQLite header.
        QTest::newRow("not a database") << QByteArray("Patient census, March\n").repeated(300);
    }
    void embeddedFileThatIsNoDatabaseIsRefusedAndKept()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        ConnectionSettings s;
        s.sqlitePath = dir.filePath(QStringLiteral("hospital.db"));
        QFile file(s.sqlitePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        try {
            // Opened with the default arguments, which do create a database where no file exists:
            // a file that is already there must not be treated as new.
            hospital_db::open(s);
            QFAIL("a file that is no database was taken for a hospital database");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(s.sqlitePath), qPrintable(e.message()));
        }
        QVERIFY(QFileInfo::exists(s.sqlitePath));
        // The same size as written, and in the next check a single file in the directory, hidden
        // ones included: the refusal neither wrote to the file nor left a journal or a copy beside
        // it.
        QCOMPARE(QFileInfo(s.sqlitePath).size(), qint64(content.size()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void newEmbeddedDatabaseIsReadableByItsUserOnly()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        // Neither of the two folders exists yet, so open has to create them as well as the file.
        s.sqlitePath = dir.filePath(QStringLiteral("data/Surgivant/hospital.db"));
        auto c = hospital_db::open(s);
        // The write brings the -wal and -shm files into being, and c stays open until the end
        // because SQLite normally removes both when the last connection closes.
        c->execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('K', '1')"));
        // Root reads any file: the mode bits are what keeps other users out.
        const auto mode = [](const QString &path) {
            struct stat st{};
            // The mask drops the file type and keeps the permission bits. A path that cannot be
            // read gives -1, which equals none of the expected modes.
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        QCOMPARE(mode(dir.filePath(QStringLiteral("data/Surgivant"))), 0700);
        QCOMPARE(mode(s.sqlitePath), 0600);
        QCOMPARE(mode(s.sqlitePath + QStringLiteral("-wal")), 0600);
        QCOMPARE(mode(s.sqlitePath + QStringLiteral("-shm")), 0600);
    }

    void demoUsersCarryHashesOfTheDefaultStrength()
    {
        hospital_db::loadDemoData(m_db.conn());
        ResultSet rs = m_db.conn().query(QStringLiteral("SELECT EmployeeID, AccessCodeHash FROM PASSWORD..tbpasswordmain"));
        int users = 0;
        while (rs.next()) {
            ++users;
            // The hash is a text of fields divided by $, counted from 0, and the iteration count
            // is the field numbered 1: of a$b$c this takes b. A field that is no number becomes 0
            // and fails the comparison.
            QCOMPARE(rs.text(QStringLiteral("AccessCodeHash")).section(u'$', 1, 1).toInt(),
                     hospital_db::DefaultAccessCodeIterations);
        }
        // The checks in the loop would pass unseen on an empty table; the count makes sure that
        // they ran.
        QCOMPARE(users, 8);
    }

    void demoHospitalHasItsConfiguration()
    {
        QVERIFY(m_db.loadDemo());
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbHospitalInfo")), 1);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNursing_Settings")), 1);
        QVERIFY(m_db.count(QStringLiteral("STATION..tbNurseSetup")) > 5);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Company FROM PATIENT_DATA..tbHospitalInfo")).toString(),
                 QStringLiteral("Mercy Valley General Hospital"));
    }

    void holidayOfTodayFollowsTheServerClock_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("holiday");
        QTest::newRow("holiday") << QDate(2026, 12, 25) << QStringLiteral("Christmas Day");
        // An empty name stands for a day on which the procedure must return no row.
        QTest::newRow("ordinary day") << QDate(2026, 12, 22) << QString();
    }
    void holidayOfTodayFollowsTheServerClock()
    {
        QFETCH(QDate, today);
        QFETCH(QString, holiday);
        QVERIFY(m_db.loadDemo());
        // The last second of the day: a lookup that compared the full time with the holiday's
        // date, and not the day alone, would miss it.
        m_db.conn().setFixedServerTime(QDateTime(today, QTime(23, 59, 59)));
        ResultSet rs = m_db.conn().call(QStringLiteral("BUILD_FILE..Build_GetHolidayToday"));
        QCOMPARE(rs.rowCount(), holiday.isEmpty() ? 0 : 1);
        if (rs.next()) {
            QCOMPARE(rs.text(QStringLiteral("HolidayName")), holiday);
            QVERIFY(!rs.text(QStringLiteral("HolidayGreeting")).isEmpty());
        }
    }

    // A hospital's server never gets demo patients by surprise: a workstation that opens a new database
    // there makes its schema only, and the start-up says what to do about the missing configuration.
    void newSharedDatabaseGetsNoDemoAndNamesTheCommand()
    {
        if (m_db.engine() != Engine::PostgreSQL)
            return; // a new embedded file is the demo's, as README promises
        QVERIFY(m_db.createEmpty());
        // Default arguments, as for a new embedded file, yet on the shared server they must make
        // the schema and leave the patients out.
        auto c = hospital_db::open(m_db.settings());
        QVERIFY(hospital_db::schemaStatus(*c).missing.isEmpty());
        QCOMPARE(value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"))), 0);
        const QString missing = hospital_db::missingConfiguration(*c);
        QVERIFY2(missing.contains(hospital_db::loadDemoCommand()), qPrintable(missing));

        hospital_db::loadDemoHospital(*c, 1000);
        QVERIFY(value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"))) > 0);
        // An empty text means that nothing is missing: loading the demo supplied the configuration
        // that the message above asked for.
        QCOMPARE(hospital_db::missingConfiguration(*c), QString());
    }

    void demoIsRefusedByADatabaseInUse_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("patients");
        // The two reasons for a refusal, each set up alone: the first row adds one patient, the
        // second adds a configuration key and no patient, hence the 1 and the 0.
        QTest::newRow("it holds patients")
            << "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H1', 'Cruz', 'Ana')"
            << "already holds patients" << 1;
        QTest::newRow("it is configured")
            << "INSERT INTO PASSWORD..tbSystemConfiguration (ConfigKey, ConfigValue) VALUES ('AccessCodeKey', 'HOSPITALKEY')"
            << "already configured" << 0;
    }
    void demoIsRefusedByADatabaseInUse()
    {
        QFETCH(QString, row);
        QFETCH(QString, refusal);
        QFETCH(int, patients);
        QVERIFY(m_db.exec(row));
        // Counted after the row is added, so the comparison at the end shows whether the refused
        // load left any configuration behind.
        const int settings = m_db.count(QStringLiteral("PASSWORD..tbSystemConfiguration"));
        try {
            hospital_db::loadDemoHospital(m_db.conn(), 1000);
            QFAIL("the demo hospital was loaded");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        }
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbMaster")), patients);
        QCOMPARE(m_db.count(QStringLiteral("PASSWORD..tbSystemConfiguration")), settings);
        // The demo would bring a hospital row, so 0 shows that the refusal came before anything
        // was loaded, or that nothing of it was kept.
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbHospitalInfo")), 0);
    }

    void newEmbeddedDatabaseGetsTheDemoHospitalOnce()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        s.sqlitePath = dir.filePath(QStringLiteral("sub/folder/hospital.db"));
        {
            auto c = hospital_db::open(s);
            QCOMPARE(value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo"))), 1);
            // Removing the row makes a second load visible: if the next open loaded the demo
            // again, the count below would be 1 and not 0. The block closes the first connection,
            // so the file is opened afresh.
            c->execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        }
        auto again = hospital_db::open(s);
        QCOMPARE(value::integer(again->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo"))), 0);
    }
};

// The .moc file is included after this because the Q_OBJECT class is declared in a source file and
// not in a header; without it the class's meta-object code would be missing at link time.
SURGIVANT_TEST_MAIN(tst_HospitalDatabase)
#include "tst_HospitalDatabase.moc"
