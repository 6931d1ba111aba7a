#include "AccessCodes.h"
#include "DbError.h"
#include "HospitalDatabase.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include "ProcedureRegistry.h"
#include "Workstations.h"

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
                m_db.conn().executeScript(QStringLiteral("DROP TABLE BUILD_FILE..tbHolidays"));
                if (!m_db.exec(QStringLiteral("DELETE FROM STATION..tbSchemaVersion WHERE Step = ?"), {step.number}))
                    return -1;
                return step.number;
            }
        return -1;
    }

private Q_SLOTS:
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void everyStepIsAppliedOnceAndUpgradeIsRepeatable()
    {
        QList<int> shipped;
        for (const hospital_db::SchemaStep &step : hospital_db::schemaSteps())
            shipped.append(step.number);
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(hospital_db::appliedSteps(m_db.conn()), shipped);

        hospital_db::upgrade(m_db.conn());
        QCOMPARE(hospital_db::appliedSteps(m_db.conn()), shipped);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbSchemaVersion")), int(shipped.size()));
    }

    void missingStepIsAppliedLater()
    {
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
        const hospital_db::Demo demo =
            settings.engine == Engine::SQLite ? hospital_db::Demo::CreateWhenNew : hospital_db::Demo::Never;
        std::vector<std::thread> threads;
        std::atomic<int> failures = 0;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&] {
                try {
                    hospital_db::open(settings, demo);
                } catch (const DbError &e) {
                    qWarning("%s", e.what());
                    ++failures;
                }
            });
        for (std::thread &t : threads)
            t.join();
        QCOMPARE(failures.load(), 0);
        auto c = hospital_db::open(settings, hospital_db::Demo::Never, hospital_db::Upgrade::Never);
        QVERIFY(hospital_db::schemaStatus(*c).missing.isEmpty());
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
        std::atomic<bool> started = false;
        std::thread other([&] {
            try {
                hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
                started = true;
            } catch (const DbError &e) {
                qWarning("%s", e.what());
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(started.load(), 10000);
        other.join();
    }

    void databaseBehindIsUpgradedOrNamesTheCommand()
    {
        const int step = forgetHolidaysStep();
        QVERIFY(step > 0);
        const QString message = [&] {
            try {
                hospital_db::open(m_db.settings(), hospital_db::Demo::Never, hospital_db::Upgrade::Never);
            } catch (const DbError &e) {
                return e.message();
            }
            return QString();
        }();
        QVERIFY2(message.contains(hospital_db::upgradeCommand()), qPrintable(message));
        QVERIFY(message.contains(QString::number(step)));

        auto upgraded = hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
        QVERIFY(hospital_db::appliedSteps(*upgraded).contains(step));
        QCOMPARE(value::integer(upgraded->scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbHolidays"))), 0);
    }

    void databaseOfANewerProgramIsRefused()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbSchemaVersion (Step, Name, AppliedOn) "
                                         "VALUES (?, ?, GETDATE())"),
                          {999999, QStringLiteral("STATION/from_a_newer_version")}));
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
            auto c = hospital_db::open(*role, hospital_db::Demo::Never);
            QVERIFY(c->execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES (?, ?)"),
                               {QStringLiteral("K"), QStringLiteral("1")}) == 1);
            QCOMPARE(value::text(c->scalar(QStringLiteral("SELECT PATIENT_DATA.dbo.fn_GetOldHospNum(?)"),
                                           {QStringLiteral("none")})),
                     QString());
        }
        QVERIFY(forgetHolidaysStep() > 0);
        try {
            hospital_db::open(*role, hospital_db::Demo::Never);
            QFAIL("a role without schema rights upgraded the schema");
        } catch (const DbError &e) {
            QCOMPARE(int(e.kind()), int(ErrorKind::Permission));
            QVERIFY2(e.message().contains(hospital_db::upgradeCommand()), qPrintable(e.message()));
        }
    }

    void stepsAreNumberedOnceAndFunctionsBelongToAStep()
    {
        QList<int> numbers;
        for (const hospital_db::SchemaStep &step : hospital_db::schemaSteps()) {
            QVERIFY2(!step.resource(Engine::SQLite).isEmpty() || !step.resource(Engine::PostgreSQL).isEmpty(),
                     qPrintable(step.name));
            numbers.append(step.number);
        }
        // The registry outlives the loop: the list is its member, not a copy.
        const auto registry = hospital_db::procedures();
        for (const DatabaseFunction &f : registry->functions())
            QVERIFY2(numbers.contains(f.step), qPrintable(f.name));
    }

    void embeddedFileThatIsNoDatabaseIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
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
            hospital_db::open(s);
            QFAIL("a file that is no database was taken for a hospital database");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(s.sqlitePath), qPrintable(e.message()));
        }
        QVERIFY(QFileInfo::exists(s.sqlitePath));
        QCOMPARE(QFileInfo(s.sqlitePath).size(), qint64(content.size()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void newEmbeddedDatabaseIsReadableByItsUserOnly()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        s.sqlitePath = dir.filePath(QStringLiteral("data/Surgivant/hospital.db"));
        auto c = hospital_db::open(s);
        c->execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('K', '1')"));
        // Root reads any file: the mode bits are what keeps other users out.
        const auto mode = [](const QString &path) {
            struct stat st{};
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
            QCOMPARE(rs.text(QStringLiteral("AccessCodeHash")).section(u'$', 1, 1).toInt(),
                     hospital_db::DefaultAccessCodeIterations);
        }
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
        QTest::newRow("ordinary day") << QDate(2026, 12, 22) << QString();
    }
    void holidayOfTodayFollowsTheServerClock()
    {
        QFETCH(QDate, today);
        QFETCH(QString, holiday);
        QVERIFY(m_db.loadDemo());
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
        auto c = hospital_db::open(m_db.settings());
        QVERIFY(hospital_db::schemaStatus(*c).missing.isEmpty());
        QCOMPARE(value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"))), 0);
        const QString missing = hospital_db::missingConfiguration(*c);
        QVERIFY2(missing.contains(hospital_db::loadDemoCommand()), qPrintable(missing));

        hospital_db::loadDemoHospital(*c, 1000);
        QVERIFY(value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"))) > 0);
        QCOMPARE(hospital_db::missingConfiguration(*c), QString());
    }

    void demoIsRefusedByADatabaseInUse_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("patients");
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
        const int settings = m_db.count(QStringLiteral("PASSWORD..tbSystemConfiguration"));
        try {
            hospital_db::loadDemoHospital(m_db.conn(), 1000);
            QFAIL("the demo hospital was loaded");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        }
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbMaster")), patients);
        QCOMPARE(m_db.count(QStringLiteral("PASSWORD..tbSystemConfiguration")), settings);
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
            c->execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        }
        auto again = hospital_db::open(s);
        QCOMPARE(value::integer(again->scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo"))), 0);
    }
};

SURGIVANT_TEST_MAIN(tst_HospitalDatabase)
#include "tst_HospitalDatabase.moc"
