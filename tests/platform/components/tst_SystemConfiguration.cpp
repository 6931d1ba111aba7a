/*
 * Reads configuration values by key from the database, once with the demo data loaded and once for
 * a key that does not exist.
 */
#include "SessionScope.h"
#include "SystemConfiguration.h"
#include "TestMain.h"

class tst_SystemConfiguration : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void init() { core::resetProcessState(); QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void demoHospitalHoldsTheCipherSettings()
    {
        QVERIFY(m_db.loadDemo());
        QCOMPARE(components::configuration::value(m_db.conn(), components::configuration::AccessCodeKey),
                 QStringLiteral("QUINTAVELMORE"));
        const int start = components::configuration::value(m_db.conn(), components::configuration::AccessCodeStart).toInt();
        // toInt() gives 0 for missing or non-numeric text, so the lower bound also catches a
        // setting that is absent or unreadable.
        QVERIFY(start >= 16 && start <= 255);
    }

    void missingKeyGivesEmptyText()
    {
        // An unknown key is no error: the caller receives empty text.
        QCOMPARE(components::configuration::value(m_db.conn(), QStringLiteral("NoSuchKey")), QString());
    }
};

SURGIVANT_TEST_MAIN(tst_SystemConfiguration)
#include "tst_SystemConfiguration.moc"
