#include "DbError.h"
#include "HospitalDatabase.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTemporaryDir>

using namespace db;

class tst_HospitalDatabase : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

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
