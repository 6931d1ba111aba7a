/*
 * Opens the component's pick list twice over three stored entries, once picking a row and once
 * cancelling, and reads the code, description and points left behind. The script answers the
 * dialogs in the order they were queued, so both are set up before the first call to List().
 */
#include "MessageScript.h"
#include "RVS.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmPickList.h"

#include <QPushButton>

using namespace components;

// The relative-value-scale component's own list and the entry it leaves.
class tst_RVS : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The unit is a QVariant so that an entry can be stored without one.
    bool addRvs(const char *code, const char *description, const QVariant &unit)
    {
        return m_db.insert(QStringLiteral("MEDICARE..TBMEDRVS"), {{QStringLiteral("NODE_KEY"), QLatin1String(code)},
                                                                  {QStringLiteral("DESCRIPTION"), QLatin1String(description)},
                                                                  {QStringLiteral("UNIT"), unit}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addRvs("44950", "Appendectomy", 90));
        // An invalid QVariant is stored as NULL; the entry must still be listed, which the count
        // of three rows confirms.
        QVERIFY(addRvs("59514", "Cesarean delivery only", QVariant()));
        // The percent sign in this description is there for the searches on "50%" and "%".
        QVERIFY(addRvs("11400", "Excision of 50% of a lesion", 10));
    }
    void cleanup() { m_db.close(); }

    void aPickedCodeStandsInTheComponent()
    {
        RVS rvs;
        QVERIFY(rvs.InitConnection(ConnectionString(m_db.conn())));
        MessageScript script;
        script.expectDialog<frmPickList>([](frmPickList &list) {
            QCOMPARE(list.rowCount(), 3);
            list.setSearchText(QStringLiteral("CESAREAN"));
            QCOMPARE(list.rowCount(), 1);
            list.setSearchText(QStringLiteral("50%"));
            QCOMPARE(list.rowCount(), 1);
            // Taken as a wildcard, a lone % would fit all three entries; taken literally it fits
            // just the lesion entry.
            list.setSearchText(QStringLiteral("%"));
            QCOMPARE(list.rowCount(), 1);
            // The start of a code is enough to find it: 449 brings up 44950.
            list.setSearchText(QStringLiteral("449"));
            QVERIFY(list.selectCode(QStringLiteral("44950")));
            list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        script.expectDialog<frmPickList>([](frmPickList &list) { list.reject(); });
        rvs.List();
        QCOMPARE(rvs.RVSCode(), QStringLiteral("44950"));
        QCOMPARE(rvs.RVSDescription(), QStringLiteral("Appendectomy"));
        // Points are handed out as text, so the stored number 90 is compared with "90".
        QCOMPARE(rvs.RVSPoints(), QStringLiteral("90"));
        // Closed without a pick: nothing chosen, not the earlier entry.
        rvs.List();
        QVERIFY(script.done());
        QCOMPARE(rvs.RVSCode(), QString());
        QCOMPARE(rvs.RVSDescription(), QString());
        QCOMPARE(rvs.RVSPoints(), QString());
    }
};

SURGIVANT_TEST_MAIN(tst_RVS)
#include "tst_RVS.moc"
