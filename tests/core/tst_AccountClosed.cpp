/*
 * Checks which record decides that the current patient's account is closed when
 * core::IsAccountClosed is asked. Before each test, init seeds one admission and one visit for the
 * same patient and loads both into the shared PatientSearch component. The main test then sets a
 * billing date directly in one table, so the loaded copies are out of date, and
 * session().CurrentPatient.InOut selects the record that counts. MessageScript holds the box
 * expected when the answer is yes.
 */
#include "AccountClosed.h"
#include "ComponentFactory.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"

using core::session;

namespace {

// Compared as a whole, including the space before the line breaks and the carriage returns.
const QString closedMessage = QStringLiteral("The patient's account has already been closed. \r\n\r\n"
                                             "If you have transactions to make, please notify the Billing staff"
                                             " immediately for further instructions.");

} // namespace

class tst_AccountClosed : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("LastName"), QStringLiteral("Cruz")}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00.000")}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("V1B")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-02 08:00:00.000")}}));
        // Bound by reference, so the new component lands in the shared slot and not in a local
        // copy.
        auto &search = components::shared().PatientSearch;
        search = components::CreateComponentAs<components::clsPatientSearch>(QStringLiteral("Quilvane.clsPatientSearch"));
        QVERIFY(search);
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        QString idNum = QStringLiteral("A1");
        QVERIFY(search->ValidateAdmission(idNum));
        QString visit = QStringLiteral("V1B");
        QString hospNum = QStringLiteral("H1");
        // Both records are loaded at once and neither has a billing date yet, so a test can bill
        // either one.
        QVERIFY(search->PatientClass().clsOutPatient().OpenOutPatient(visit, hospNum));
    }
    void cleanup()
    {
        // The component was given this database's connection, so it goes before the database
        // closes.
        components::shared().PatientSearch.reset();
        m_db.close();
    }

    // Each patient type is paired once with its own table and once with the other, so a check that
    // looked at both tables, or at the wrong one, would fail a row. An empty type goes with the
    // visit.
    void billingDateOfTheRefreshedRecordDecides_data()
    {
        QTest::addColumn<QString>("inOut");
        QTest::addColumn<QString>("billedTable");
        QTest::addColumn<bool>("closed");
        QTest::newRow("in-patient billed") << "I" << "PATIENT_DATA..tbPatient" << true;
        QTest::newRow("in-patient, only the visit billed") << "I" << "PATIENT_DATA..tbOutPatient" << false;
        QTest::newRow("out-patient billed") << "O" << "PATIENT_DATA..tbOutPatient" << true;
        QTest::newRow("out-patient, only the admission billed") << "O" << "PATIENT_DATA..tbPatient" << false;
        QTest::newRow("no type: the visit decides") << "" << "PATIENT_DATA..tbOutPatient" << true;
    }
    void billingDateOfTheRefreshedRecordDecides()
    {
        QFETCH(QString, inOut);
        QFETCH(QString, billedTable);
        QFETCH(bool, closed);
        session().CurrentPatient.InOut = inOut;
        MessageScript script;
        QVERIFY(!core::IsAccountClosed());

        // Billing closes the account after the records were loaded: the check reads them again.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE %1 SET BillingDate = ?").arg(billedTable),
                          {QStringLiteral("2026-12-20 10:00:00.000")}));
        // Must be set before the call, because the box appears during it. Rows that stay open
        // expect none.
        if (closed)
            script.expectMessage(closedMessage, QStringLiteral("Notification"), ui::Icon::Warning);
        QCOMPARE(core::IsAccountClosed(), closed);
        QVERIFY(script.done());
    }

    void componentFailureReachesTheCaller()
    {
        // Without the component the question has no answer, and the exception must not be turned
        // into "not closed".
        components::shared().PatientSearch.reset();
        QVERIFY_THROWS_EXCEPTION(std::exception, core::IsAccountClosed());
    }
};

SURGIVANT_TEST_MAIN(tst_AccountClosed)
#include "tst_AccountClosed.moc"
