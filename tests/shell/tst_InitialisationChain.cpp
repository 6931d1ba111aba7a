/*
 * Checks the chain of eight initialisation calls that hands one database connection to the shared
 * components. init() creates the components afresh for each test; initialisationChain() turns them
 * into a list of named steps, and runInitialisationChain() runs these in order until one answers
 * false, returning how many it called, the failing one included. The tests compare the step names
 * and counts, then look at what the components hold afterwards.
 */
#include "ComponentFactory.h"
#include "Connection.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "InitialisationChain.h"

using namespace shell;

namespace {

template<class T>
void make(std::unique_ptr<T> &slot, const QString &progId)
{
    slot = components::CreateComponentAs<T>(progId);
    QVERIFY(slot);
}

} // namespace

class tst_InitialisationChain : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    components::SharedComponents m_c;

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        m_c = {};
        make(m_c.PatientSearch, QStringLiteral("Quilvane.clsPatientSearch"));
        make(m_c.RvsLookup, QStringLiteral("Zentrova.RVS"));
        make(m_c.DrugCatalog, QStringLiteral("Tessavar.clsDrug"));
        make(m_c.PharmacyDrugList, QStringLiteral("Olbrethan.clsListGeneric"));
        make(m_c.PatientRecord, QStringLiteral("Lumetra.Patient"));
        make(m_c.IssuedMedicines, QStringLiteral("Grenvolt.clsIssuedMedicines"));
        make(m_c.ChargeSlipList, QStringLiteral("Frisvane.clsChargeSlip"));
        make(m_c.ChargeDrugList, QStringLiteral("Valdrune.clsListDrugs"));
    }
    void cleanup()
    {
        // The components go before the database closes, because they refer to its connection.
        m_c = {};
        m_db.close();
    }

    void everyCallHandsTheConnectionOn_data()
    {
        // byGeneric changes just the last step: InitConnection by generic, DrugsORCSR by brand.
        // The seven before it are the same in both rows.
        QTest::addColumn<bool>("byGeneric");
        QTest::addColumn<QString>("last");
        QTest::newRow("by generic") << true << "ChargeDrugList.InitConnection";
        QTest::newRow("by brand") << false << "ChargeDrugList.DrugsORCSR";
    }
    void everyCallHandsTheConnectionOn()
    {
        QFETCH(bool, byGeneric);
        QFETCH(QString, last);
        const QList<InitStep> steps = initialisationChain(m_c, m_db.conn(), QStringLiteral("MTS01"), byGeneric);
        QStringList calls;
        for (const InitStep &s : steps)
            calls.append(s.call);
        QCOMPARE(calls, (QStringList{"PatientSearch.InitConnection", "RvsLookup.InitConnection", "DrugCatalog.InitConnect",
                                     "PharmacyDrugList.InitConnection", "PatientRecord.InitConnect",
                                     "IssuedMedicines.InitConnection", "ChargeSlipList.InitConnection", last}));
        MessageScript script;
        QCOMPARE(runInitialisationChain(steps), steps.size());
        QVERIFY(script.done());
        // Addresses are compared: the components must refer to this very connection, not to an
        // equal one. ChargeDrugList is left out here and checked through its flag below.
        for (const components::Component *c : std::initializer_list<const components::Component *>{
                 m_c.PatientSearch.get(), m_c.RvsLookup.get(), m_c.DrugCatalog.get(), m_c.PharmacyDrugList.get(),
                 m_c.PatientRecord.get(), m_c.IssuedMedicines.get(), m_c.ChargeSlipList.get()})
            QCOMPARE(&c->connection(), &m_db.conn());
        // The flag starts as true, so false shows that the last step ran, whichever of the two it
        // was.
        QVERIFY(!m_c.ChargeDrugList->DrugsORCSR());
    }

    void firstFalseEndsTheChainSilently_data()
    {
        QTest::addColumn<int>("failing");
        for (int i = 0; i < 8; ++i)
            QTest::addRow("call %d answers false", i + 1) << i;
    }
    void firstFalseEndsTheChainSilently()
    {
        QFETCH(int, failing);
        QList<InitStep> steps = initialisationChain(m_c, m_db.conn(), QString(), true);
        QList<bool> called(steps.size(), false);
        for (int i = 0; i < steps.size(); ++i) {
            // The callable is copied out before run is replaced; a wrapper that called
            // steps[i].run would end up calling itself.
            std::function<bool()> real = steps[i].run;
            steps[i].run = [&called, i, failing, real] {
                called[i] = true;
                return i == failing ? false : real();
            };
        }
        MessageScript script;
        // The failing call counts too: index 0 gives 1, and index 7 gives 8, the same number as a
        // chain that succeeds throughout.
        QCOMPARE(runInitialisationChain(steps), failing + 1);
        QVERIFY(script.done());
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(called[i], i <= failing);
        // The drug list after a failure keeps its default: it was never reached.
        QCOMPARE(m_c.ChargeDrugList->DrugsORCSR(), true);
    }

    void aConnectionStringOfAnotherDatabaseAnswersFalse()
    {
        // Not the signed-in connection: the component refuses it, and the chain stops there.
        TestDatabase other;
        QVERIFY(other.open());
        const QList<InitStep> steps = initialisationChain(m_c, other.conn(), QString(), false);
        // Two calls made means that PatientSearch took the other connection and RvsLookup, the
        // second step, answered false.
        QCOMPARE(runInitialisationChain(steps), 2);
    }
};

SURGIVANT_TEST_MAIN(tst_InitialisationChain)
#include "tst_InitialisationChain.moc"
