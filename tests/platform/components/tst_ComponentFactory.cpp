/*
 * Creates components from their textual ids and checks what comes back: the right class for a
 * registered id, an empty pointer for an unknown id or a wrong type, and a connection that is
 * accepted only for the signed-in session. The table-driven tests take their rows from the
 * function of the same name ending in _data. Every row runs between init and cleanup, so it gets
 * newly reset process state and its own opened database.
 */
#include "ComponentFactory.h"
#include "MessageScript.h"
#include "Patient.h"
#include "RVS.h"
#include "SessionScope.h"
#include "TestMain.h"
#include "clsDrug.h"

using namespace components;

class tst_ComponentFactory : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void init() { core::resetProcessState(); QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void everyComponentOfTheCreationTableIsCreatedByItsProgId_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<QString>("className");
        QTest::newRow("login") << "Ostrevan.clsCurrentuser" << "components::clsCurrentuser";
        QTest::newRow("generic list") << "Olbrethan.clsListGeneric" << "components::clsListGeneric";
        QTest::newRow("drug list") << "Valdrune.clsListDrugs" << "components::clsListDrugs";
        QTest::newRow("patient search") << "Quilvane.clsPatientSearch" << "components::clsPatientSearch";
        QTest::newRow("drugs") << "Tessavar.clsDrug" << "components::clsDrug";
        QTest::newRow("key press") << "Kriddel.KeyPress" << "components::KeyPress";
        QTest::newRow("code search") << "Drelbix.clsCodeSearch" << "components::clsCodeSearch";
        QTest::newRow("ICD-10 search") << "Mornavel.ICDCodeSearch" << "components::ICDCodeSearch";
        QTest::newRow("requests") << "Pashtaro.clsRequest" << "components::clsRequest";
        QTest::newRow("results") << "Pashtaro.clsResults" << "components::clsResults";
        QTest::newRow("confinement results") << "Pashtaro.clsConfinementResults" << "components::clsConfinementResults";
        QTest::newRow("confinement") << "Pashtaro.clsConfinement" << "components::clsConfinement";
        QTest::newRow("relative value scale") << "Zentrova.RVS" << "components::RVS";
        QTest::newRow("charge slips") << "Frisvane.clsChargeSlip" << "components::clsChargeSlip";
        QTest::newRow("issued medicines") << "Grenvolt.clsIssuedMedicines" << "components::clsIssuedMedicines";
        QTest::newRow("patient") << "Lumetra.Patient" << "components::Patient";
    }
    void everyComponentOfTheCreationTableIsCreatedByItsProgId()
    {
        QFETCH(QString, progId);
        QFETCH(QString, className);
        std::unique_ptr<Component> component = CreateComponent(progId, QStringLiteral("mts-server"));
        QVERIFY(component);
        QCOMPARE(component->progId(), progId);
        // The meta-object reports the class of the object really built, namespace included, so an
        // id wired to the wrong class fails here even if its progId looks right.
        QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
        // Ids are matched without regard to case: TESSAVAR.CLSDRUG must find the same entry as
        // Tessavar.clsDrug. The server argument can be left out.
        QVERIFY(CreateComponent(progId.toUpper()));
    }

    void unregisteredProgIdIsRefused_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::newRow("unknown class") << "Ostrevan.clsNothing";
        QTest::newRow("not installed here") << "Sarvoleth.clsBiopsyOrder";
        QTest::newRow("empty") << "";
    }
    void unregisteredProgIdIsRefused()
    {
        QFETCH(QString, progId);
        QVERIFY(!ComponentFactory::installed().isRegistered(progId));
        QVERIFY(!CreateComponent(progId));
        MessageScript script;
        // The expected message is queued before the call that shows it. The id goes in unchanged,
        // so the empty row expects "Cannot create object . Register this DLL."
        script.expectMessage(QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        ShowCannotCreate(progId);
        QVERIFY(script.done());
    }

    void componentOfAnotherClassIsRefused()
    {
        // This id is registered, but it builds a KeyPress; the typed form gives an empty pointer
        // instead of a wrongly cast one.
        QVERIFY(!CreateComponentAs<clsDrug>(QStringLiteral("Kriddel.KeyPress")));
        QVERIFY(CreateComponentAs<clsDrug>(QStringLiteral("Tessavar.clsDrug")));
    }

    void connectionStringNamesTheSignedInConnectionOnly()
    {
        clsDrug drug;
        RVS rvs;
        Patient patient;
        const QString signedIn = ConnectionString(m_db.conn());
        // Nobody is signed in yet, so even the correct string is refused. The session below lasts
        // until the function returns, and the later checks depend on it.
        QVERIFY(!drug.InitConnect(signedIn));
        SessionScope session(m_db);
        QVERIFY(!drug.InitConnect(QStringLiteral("sqlite:/elsewhere/hospital.db")));
        QVERIFY(!signedIn.contains(QStringLiteral("password"), Qt::CaseInsensitive));
        QVERIFY(drug.InitConnect(signedIn));
        QVERIFY(rvs.InitConnection(signedIn));
        QVERIFY(patient.InitConnect(signedIn));
        // Comparing addresses proves that the component shares the session's connection and has
        // not opened a second one to the same database.
        QCOMPARE(&drug.connection(), &m_db.conn());
    }
};

SURGIVANT_TEST_MAIN(tst_ComponentFactory)
#include "tst_ComponentFactory.moc"
