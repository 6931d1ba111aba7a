/*
 * Checks the patient, admission, outpatient and room lookups of clsPatientSearch against known
 * rows in a test database. Around each test, init opens the database, inserts the rows and
 * connects a new search object to them, and cleanup releases that object before closing the
 * database. A test calls a lookup and then reads the object it fills, such as PatientMaster(),
 * Admission() or Room(), after failures as well as successes. Where a lookup opens the pick list,
 * a MessageScript set up before the call plays the user. Expected values come straight from the
 * inserted rows, so a change to addFixture can break several tests.
 */
#include "ComponentFactory.h"
#include "MessageScript.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "clsPatientSearch.h"
#include "frmPickList.h"

#include <QPushButton>
#include <stdexcept>

using namespace components;

class tst_clsPatientSearch : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Declared after m_db and so destroyed before it, which keeps the connection's owner alive for
    // as long as the search object exists, even if cleanup has not released it.
    std::unique_ptr<clsPatientSearch> m_search;

    // Inserts the rows the tests rely on and returns false at the first insert that fails, since
    // the && chain stops there. Patient 200001 has admission 5001A, 200002 has admission 5002 and
    // outpatient visit 7001B, and 200003 has neither. Lagman and Lagos share their first three
    // letters so that a search for "lag" finds two patients, while Mendoza stays out of it.
    bool addFixture()
    {
        // An invalid QVariant stands for a database Null. It leaves the Barangay column empty, so
        // the complete address has to be built from street and town alone.
        const QVariant null;
        // Several values are there for one edge case. The attending doctor of 5001A is written
        // "d2" although the doctor's row says "D2", so that lookup must ignore case. In
        // tbPatient2, OkeyLab is 0, OkeyXray is Null and OkeyOR is not given, which yields three
        // different flag states. Admission 5002 has no tbPatient2 row whatsoever. Doctor D2 has no
        // middle name, which tests how the full name is put together.
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                           {{QStringLiteral("HospNum"), QStringLiteral("200001")},
                            {QStringLiteral("LastName"), QStringLiteral("Lagman")},
                            {QStringLiteral("FirstName"), QStringLiteral("Rosa")},
                            {QStringLiteral("MiddleName"), QStringLiteral("Tan")},
                            {QStringLiteral("Sex"), QStringLiteral("F")},
                            {QStringLiteral("BirthDate"), QDate(1980, 5, 20)},
                            {QStringLiteral("CivilStatusID"), QStringLiteral("M")},
                            {QStringLiteral("HouseStreet"), QStringLiteral("10 Mabini St.")},
                            {QStringLiteral("Barangay"), null},
                            {QStringLiteral("Town"), QStringLiteral("Northfield")},
                            {QStringLiteral("AccountNum"), QStringLiteral("C9")}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                              {{QStringLiteral("HospNum"), QStringLiteral("200002")},
                               {QStringLiteral("LastName"), QStringLiteral("Lagos")},
                               {QStringLiteral("FirstName"), QStringLiteral("Pedro")}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                              {{QStringLiteral("HospNum"), QStringLiteral("200003")},
                               {QStringLiteral("LastName"), QStringLiteral("Mendoza")},
                               {QStringLiteral("FirstName"), QStringLiteral("Liza")}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbCoCivilStatus"),
                              {{QStringLiteral("CivilStatusID"), QStringLiteral("M")},
                               {QStringLiteral("CivilStatus"), QStringLiteral("Married")}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbCoCompany"),
                              {{QStringLiteral("AccountNum"), QStringLiteral("C9")},
                               {QStringLiteral("Company"), QStringLiteral("Acme Health")}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                              {{QStringLiteral("DoctorID"), QStringLiteral("D1")},
                               {QStringLiteral("LastName"), QStringLiteral("Ramos")},
                               {QStringLiteral("FirstName"), QStringLiteral("Jose")},
                               {QStringLiteral("MiddleName"), QStringLiteral("Luna")}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                              {{QStringLiteral("DoctorID"), QStringLiteral("D2")},
                               {QStringLiteral("LastName"), QStringLiteral("Uy")},
                               {QStringLiteral("FirstName"), QStringLiteral("Grace")}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbCoStation"),
                              {{QStringLiteral("StationID"), QStringLiteral("2F")},
                               {QStringLiteral("Station"), QStringLiteral("Second Floor")}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                              {{QStringLiteral("RoomID"), QStringLiteral("201")},
                               {QStringLiteral("RoomClassID"), QStringLiteral("B")},
                               {QStringLiteral("StationID"), QStringLiteral("2F")},
                               {QStringLiteral("RoomRate"), 1500}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                              {{QStringLiteral("IDNum"), QStringLiteral("5001A")},
                               {QStringLiteral("HospNum"), QStringLiteral("200001")},
                               {QStringLiteral("AdmDate"), QDateTime(QDate(2024, 3, 10), QTime(8, 30))},
                               {QStringLiteral("RoomID"), QStringLiteral("201")},
                               {QStringLiteral("AccountNum"), QStringLiteral("C9")},
                               {QStringLiteral("AdmittingDoctorID"), QStringLiteral("D1")},
                               {QStringLiteral("AttendingDoctorID1"), QStringLiteral("d2")}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                              {{QStringLiteral("IDNum"), QStringLiteral("5001A")}, {QStringLiteral("OkeyLab"), 0},
                               {QStringLiteral("OkeyXray"), QVariant()}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                              {{QStringLiteral("IDNum"), QStringLiteral("5001A")},
                               {QStringLiteral("ChiefComplaint"), QStringLiteral("Abdominal pain")},
                               {QStringLiteral("Weight"), 61.5}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                              {{QStringLiteral("IDNum"), QStringLiteral("5002")},
                               {QStringLiteral("HospNum"), QStringLiteral("200002")},
                               {QStringLiteral("AdmDate"), QDateTime(QDate(2024, 3, 11), QTime(9, 0))}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbCoService"),
                              {{QStringLiteral("ServiceID"), QStringLiteral("SUR")},
                               {QStringLiteral("Service"), QStringLiteral("Surgery")}})
               && m_db.insert(QStringLiteral("BUILD_FILE..tbicddiagmain"),
                              {{QStringLiteral("code"), QStringLiteral("K35.8")},
                               {QStringLiteral("Description"), QStringLiteral("Acute appendicitis")}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                              {{QStringLiteral("IDNum"), QStringLiteral("7001B")},
                               {QStringLiteral("HospNum"), QStringLiteral("200002")},
                               {QStringLiteral("AdmDate"), QDateTime(QDate(2024, 4, 2), QTime(14, 0))},
                               {QStringLiteral("OPDType"), QStringLiteral("N")},
                               {QStringLiteral("OPDStatus"), QStringLiteral(" ")},
                               {QStringLiteral("DoctorID1"), QStringLiteral("D1")},
                               {QStringLiteral("ServiceID1"), QStringLiteral("SUR")}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbOutpatientHistory"),
                              {{QStringLiteral("IDNum"), QStringLiteral("7001B")},
                               {QStringLiteral("ChiefComplaints"), QStringLiteral("Fever")},
                               {QStringLiteral("Diagnosis1"), QStringLiteral("K35.8")}});
    }

private Q_SLOTS:
    // Runs before each test function, so changes made by one test, such as a discharge, do not
    // reach the next. A failed QVERIFY returns from init at once, and Qt Test then skips the test
    // function, so no test goes on with a half-filled database or an empty m_search.
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(addFixture());
        // The component is created by its registered name, not constructed directly, so this also
        // covers the factory's entry for it. The pointer is checked before InitConnection is
        // called through it.
        m_search = CreateComponentAs<clsPatientSearch>(QStringLiteral("Quilvane.clsPatientSearch"));
        QVERIFY(m_search);
        QVERIFY(m_search->InitConnection(m_db.conn(), QString()));
    }
    // Runs after a failed test too. The order matters: the search object was given the connection
    // in init, so it goes before the database closes.
    void cleanup()
    {
        m_search.reset();
        m_db.close();
    }

    // The number is passed with blanks around it and must come back trimmed. A second call with an
    // unknown number must return false and also empty the patient found by the first, so that a
    // caller who overlooks the result does not go on with the previous patient.
    void validatePatientFillsThePatientMaster()
    {
        QVERIFY(m_search->ValidatePatient(QStringLiteral(" 200001 ")));
        const clsPatient &p = m_search->PatientMaster();
        QCOMPARE(p.HospitalNumber, QStringLiteral("200001"));
        QCOMPARE(p.Lastname, QStringLiteral("Lagman"));
        QCOMPARE(p.BirthDate, QDate(1980, 5, 20));
        QCOMPARE(p.CivilStatus.Description, QStringLiteral("Married"));
        // The Null Barangay must leave no gap or extra comma: "10 Mabini St." and "Northfield" are
        // joined by a single ", ".
        QCOMPARE(p.Address.CompleteAddress, QStringLiteral("10 Mabini St., Northfield"));
        QCOMPARE(p.Account.Company, QStringLiteral("Acme Health"));
        // Only checked for being filled, because a patient's current age changes with the date on
        // which the test runs.
        QVERIFY(!p.Age.isEmpty());

        QVERIFY(!m_search->ValidatePatient(QStringLiteral("999999")));
        QVERIFY(m_search->PatientMaster().HospitalNumber.isEmpty());
        QVERIFY(m_search->PatientMaster().Lastname.isEmpty());
    }

    // The three strings carry values both ways. The first goes in as the search text "lag" and
    // comes back as the hospital number of the chosen patient, while the second goes in empty and
    // comes back as the first name.
    void patientIsPickedByNameFromTheList()
    {
        MessageScript script;
        // Registered before the lookup, because the list opens while ValidatePatient is still
        // running and the handler has to act on it from inside that call.
        script.expectDialog<frmPickList>([](frmPickList &list) {
            QCOMPARE(list.searchText(), QStringLiteral("lag"));
            // Lagman and Lagos match "lag" in spite of the capital letter; Mendoza does not.
            QCOMPARE(list.rowCount(), 2);
            QVERIFY(list.selectCode(QStringLiteral("200002")));
            QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        QString last = QStringLiteral("lag"), first, middle;
        QVERIFY(m_search->ValidatePatient(last, first, middle));
        // Confirms that the scripted dialog really appeared; without this, a lookup that skipped
        // the list could pass unnoticed.
        QVERIFY(script.done());
        QCOMPARE(last, QStringLiteral("200002"));
        QCOMPARE(first, QStringLiteral("Pedro"));
        QCOMPARE(m_search->PatientMaster().Lastname, QStringLiteral("Lagos"));
    }

    // The same three-string call accepts a hospital number in place of a last name. As 200003
    // matches exactly one patient, no dialog is scripted.
    void exactHospitalNumberIsTakenWithoutTheList()
    {
        MessageScript script;
        QString number = QStringLiteral("200003"), first, middle;
        QVERIFY(m_search->ValidatePatient(number, first, middle));
        QVERIFY(script.done());
        QCOMPARE(m_search->PatientMaster().FirstName, QStringLiteral("Liza"));
    }

    // Rejecting the list makes the lookup return false and leaves the caller's text as typed:
    // "Lagman" is not replaced by a number, although that patient exists.
    void cancellingThePatientListFindsNobody()
    {
        MessageScript script;
        script.expectDialog<frmPickList>([](frmPickList &list) { list.reject(); });
        QString last = QStringLiteral("Lagman"), first = QStringLiteral("Rosa"), middle;
        QVERIFY(!m_search->ValidatePatient(last, first, middle));
        QVERIFY(script.done());
        QCOMPARE(last, QStringLiteral("Lagman"));
    }

    // Follows one admission through the tables it draws on: room and station, doctors, history,
    // billing flags and the patient. The number goes in as "5001a" and is rewritten to the stored
    // spelling "5001A", so callers can use it as a key afterwards.
    void validateAdmissionFillsTheAdmission()
    {
        QString idNum = QStringLiteral("5001a");
        QVERIFY(m_search->ValidateAdmission(idNum));
        QCOMPARE(idNum, QStringLiteral("5001A"));
        const clsAdmission &a = m_search->Admission();
        QCOMPARE(a.HospitalNumber, QStringLiteral("200001"));
        QCOMPARE(a.AdmissionDate, QDateTime(QDate(2024, 3, 10), QTime(8, 30)));
        // The fixture gives no discharge or billing date, and a missing date must read as a null
        // QDateTime, not as some default day.
        QVERIFY(a.DischargeDate.isNull());
        QVERIFY(a.BillingDate.isNull());
        QCOMPARE(a.Room.RoomClassID, QStringLiteral("B"));
        QCOMPARE(a.Room.RoomRate, 1500.0);
        QCOMPARE(a.Room.Station.Description, QStringLiteral("Second Floor"));
        // Names are built as last name, comma, first name, middle name. With no middle name the
        // result is "Uy, Grace", without a trailing blank, and a doctor who is not set gives an
        // empty name.
        QCOMPARE(a.AdmittingDoctor.CompleteName, QStringLiteral("Ramos, Jose Luna"));
        QCOMPARE(a.AttendingDoctor1.CompleteName, QStringLiteral("Uy, Grace"));
        QVERIFY(a.AttendingDoctor2.CompleteName.isEmpty());
        QCOMPARE(a.History.ChiefComplaint, QStringLiteral("Abdominal pain"));
        QCOMPARE(a.History.Weight, 61.5);
        // Billing's flags as its row holds them: off, Null, and on by default.
        QCOMPARE(a.OkeyLab, components::ChargeFlag::Off);
        QCOMPARE(a.OkeyXray, components::ChargeFlag::Null);
        QCOMPARE(a.OkeyOR, components::ChargeFlag::On);
        // The age at admission: the birthday of that year was still to come.
        QCOMPARE(a.Age, QStringLiteral("43"));
        // The admission brings its patient along, found through HospNum, without a separate
        // ValidatePatient call.
        QCOMPARE(a.Patient.FirstName, QStringLiteral("Rosa"));

        // With no tbPatient2 row for 5002, OkeyLab falls back to On. It was Off for 5001A just
        // before, so this also shows that flags do not linger from one admission to the next.
        QString other = QStringLiteral("5002");
        QVERIFY(m_search->ValidateAdmission(other));
        QCOMPARE(m_search->Admission().OkeyLab, components::ChargeFlag::On);
        QString missing = QStringLiteral("9999");
        // A failed lookup clears the admission and the patient nested in it, not just the return
        // value.
        QVERIFY(!m_search->ValidateAdmission(missing));
        QVERIFY(m_search->Admission().IDNumber.isEmpty());
        QVERIFY(m_search->Admission().Patient.HospitalNumber.isEmpty());
    }

    // An admission is a snapshot. The UPDATE bypasses the object, so BillingDate stays null until
    // Refresh reads it again; Refresh takes no number and works on the admission already loaded.
    void refreshReadsTheBillingDateAgain()
    {
        QString idNum = QStringLiteral("5001A");
        QVERIFY(m_search->ValidateAdmission(idNum));
        const QDateTime billed(QDate(2024, 3, 14), QTime(16, 0));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = ?"),
                          {billed, idNum}));
        QVERIFY(m_search->Admission().BillingDate.isNull());
        QVERIFY(m_search->Admission().Refresh());
        QCOMPARE(m_search->Admission().BillingDate, billed);
    }

    // The first discharge is stored and shown in the loaded admission; a second one on the same
    // admission returns false and leaves the first date standing.
    void dischargePatientClosesAnOpenAdmissionOnce()
    {
        QString idNum = QStringLiteral("5001A");
        QVERIFY(m_search->ValidateAdmission(idNum));
        // The date is text with the month first and a 12-hour clock: "03/15/2024 02:05:00 PM"
        // becomes 15 March 2024, 14:05.
        QString date = QStringLiteral("03/15/2024 02:05:00 PM"), result = QStringLiteral("R"),
                disposition = QStringLiteral("H"), doctor = QStringLiteral("D1");
        QVERIFY(m_search->Admission().DischargePatient(idNum, date, result, disposition, QStringLiteral("1001"),
                                                       QStringLiteral("201"), doctor));
        QCOMPARE(m_search->Admission().DischargeDate, QDateTime(QDate(2024, 3, 15), QTime(14, 5)));
        // Read from the table, not from the object, to prove that the user number reached the
        // database.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT DischargedBy FROM PATIENT_DATA..tbPatient WHERE IDNum = '5001A'"))
                     .toString(),
                 QStringLiteral("1001"));

        QString later = QStringLiteral("03/16/2024 09:00:00 AM");
        QVERIFY(!m_search->Admission().DischargePatient(idNum, later, result, disposition, QStringLiteral("1002"),
                                                        QStringLiteral("201"), doctor));
        QCOMPARE(m_search->Admission().DischargeDate, QDateTime(QDate(2024, 3, 15), QTime(14, 5)));

        // Read month first, "15/03/2024" would need a month 15. Such text raises invalid_argument
        // instead of returning false, and the admission must stay open, so DcrDate is still Null
        // afterwards.
        QString other = QStringLiteral("5002"), bad = QStringLiteral("15/03/2024");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 m_search->Admission().DischargePatient(other, bad, result, disposition,
                                                                        QStringLiteral("1001"), {}, doctor));
        QVERIFY(m_db.scalar(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbPatient WHERE IDNum = '5002'")).isNull());
    }

    void outPatientVisitIsOpenedWithItsNames()
    {
        // A reference to the visit object reached through the search object. It has to stay a
        // reference, since OpenOutPatient fills this very object and the checks below read from
        // it.
        clsOutPatient &visit = m_search->PatientClass().clsOutPatient();
        // An empty hospital number places no condition on the patient; it is filled in from the
        // visit.
        QString idNum = QStringLiteral("7001b"), hospNum;
        QVERIFY(visit.OpenOutPatient(idNum, hospNum));
        QCOMPARE(idNum, QStringLiteral("7001B"));
        QCOMPARE(hospNum, QStringLiteral("200002"));
        QCOMPARE(visit.OPDType, QStringLiteral("N"));
        QCOMPARE(visit.Doctor1.CompleteName, QStringLiteral("Ramos, Jose Luna"));
        QCOMPARE(visit.Service1.Description, QStringLiteral("Surgery"));
        QCOMPARE(visit.OPDHistory.ChiefComplaint, QStringLiteral("Fever"));
        // The history row holds only the code K35.8, and the description comes from the diagnosis
        // table.
        QCOMPARE(visit.OPDHistory.Diagnosis1.Description, QStringLiteral("Acute appendicitis"));
        QCOMPARE(visit.Patient.Lastname, QStringLiteral("Lagos"));

        // A hospital number that is given must match. Visit 7001B belongs to 200002, so asking for
        // it with 200001 fails and empties the visit opened before.
        QString wrongPatient = QStringLiteral("200001");
        QVERIFY(!visit.OpenOutPatient(idNum, wrongPatient));
        QVERIFY(visit.IDNumber.isEmpty());
        QVERIFY(visit.Patient.HospitalNumber.isEmpty());
    }

    // Finding room 201 also brings its station, and an unknown room clears the one found earlier.
    void roomIsLookedUp()
    {
        QVERIFY(m_search->ValidateRoom(QStringLiteral("201")));
        QCOMPARE(m_search->Room().Station.Code, QStringLiteral("2F"));
        QVERIFY(!m_search->ValidateRoom(QStringLiteral("999")));
        QVERIFY(m_search->Room().RoomID.isEmpty());
    }
};

// The .moc file is included at the end because the Q_OBJECT class is defined in this source file:
// the generated code needs the full class definition above it.
SURGIVANT_TEST_MAIN(tst_clsPatientSearch)
#include "tst_clsPatientSearch.moc"
