/*
 * Checks how configuration values are looked up by key: the demo data carries both cipher
 * settings, and an unknown key gives empty text instead of an error.
 */
#include "SessionScope.h"
#include "SystemConfiguration.h"
#include "TestMain.h"

class tst_SystemConfiguration : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void demoHospitalHoldsTheCipherSettings()
    {
        QVERIFY(m_db.loadDemo());
        QCOMPARE(core::configuration::value(m_db.conn(), core::configuration::AccessCodeKey),
                 QStringLiteral("QUINTAVELMORE"));
        const int start = core::configuration::value(m_db.conn(), core::configuration::AccessCodeStart).toInt();
        // toInt() gives 0 for missing or non-numeric text, so the lower bound catches that too.
        QVERIFY(start >= 16 && start <= 255);
    }

    void missingKeyGivesEmptyText()
    {
        QCOMPARE(core::configuration::value(m_db.conn(), QStringLiteral("NoSuchKey")), QString());
    }
};

SURGIVANT_TEST_MAIN(tst_SystemConfiguration)
#include "tst_SystemConfiguration.moc"
