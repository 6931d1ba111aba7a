/*
 * Signs one demo operation in five team roles and prints another, comparing its two reports with
 * stored reference dumps. Before each test the database is opened and loaded with the demo data,
 * the server clock is fixed and the report engine is given this database's connection. Operation
 * numbers are looked up by admission number, so the tests don't depend on the order in which the
 * demo was stored.
 */
#include "Connection.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "RecordSignOff.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "modEncryption.h"
#include "operative_record_queries.h"

#include <QCoreApplication>

using namespace operative_record;

// The demo hospital's operations: their team signs as the demo's users, and a signed one prints.
class tst_OperativeRecordDemo : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The query has no ordering, so the admission asked for should have a single operation.
    qint64 operation(const QString &idNum)
    {
        return m_db.scalar(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE IdNum = ?"), {idNum}).toLongLong();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // Any time the reports take from the server clock then stays the same on every run, as the
        // dumps need.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(16, 45)));
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("1200 Riverside Avenue, Northfield"), nullptr});
    }
    void cleanup()
    {
        // The report context points at m_db's connection, so the engine is reset before that
        // connection closes.
        reports::resetEngine();
        m_db.close();
    }

    void theDemoTeamSignsAsItsUsers_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        // A doctor's person and user IDs differ, D001 signing as 3001, while a nurse has one for
        // both, such as 1001.
        QTest::newRow("surgeon") << int(SigningRole::Surgeon) << "D001" << "3001" << "castillo";
        QTest::newRow("surgical assistant") << int(SigningRole::SurgicalAssistant) << "D008" << "3008" << "sofia";
        QTest::newRow("anesthesiologist") << int(SigningRole::Anesthesiologist) << "D002" << "3002" << "navarro";
        QTest::newRow("circulating nurse") << int(SigningRole::CirculatingNurse) << "1001" << "1001" << "demo";
        QTest::newRow("scrub nurse") << int(SigningRole::ScrubNurse) << "1002" << "1002" << "nurse2";
    }
    void theDemoTeamSignsAsItsUsers()
    {
        QFETCH(int, role);
        QFETCH(QString, person);
        QFETCH(QString, user);
        QFETCH(QString, code);
        const qint64 n = operation(QStringLiteral("2612001"));
        // A failed lookup stops here and is not mistaken for a refused signature.
        QVERIFY(n > 0);
        QCOMPARE(writeSignOff(m_db.conn(), {n, SigningRole(role), user, components::EncipherAccessCode(m_db.conn(), code), person}),
                 SignOffResult::Signed);
    }

    void theSignedDemoOperationPrints()
    {
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\OperationProcedure.RPT"),
                            {QStringLiteral("2612002"), QString::number(operation(QStringLiteral("2612002")))});
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("demo_operation_procedure")));
        // This load replaces the current report, so the first one has to be compared before it.
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\AnesthesiaRecord.RPT"),
                            {QStringLiteral("2612002"), QString::number(operation(QStringLiteral("2612002")))});
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QStringLiteral("demo_anesthesia_record")));
    }
};

SURGIVANT_TEST_MAIN(tst_OperativeRecordDemo)
#include "tst_OperativeRecordDemo.moc"
