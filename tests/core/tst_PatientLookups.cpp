/*
 * Checks the look-ups for patients, admissions, visits and doctors against a database that init()
 * opens and fills before each test. The server time is fixed there, so that ages do not depend on
 * the day of the run. Some look-ups return their answer and others write it to the current patient
 * of the shared session, which tests preset with marker texts to see what was replaced and what
 * was left alone. Table-driven tests take their rows from the slot of the same name ending in
 * _data. One test takes the connection away and compares how the look-ups report a failure: by
 * exception, by message box or by a plain false.
 */
#include "AccountRules.h"
#include "DbError.h"
#include "MessageScript.h"
#include "PatientLookups.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "patient_queries.h"

#include <functional>

using core::ChartCaption;

namespace {

// The start of the error text that the expected boxes show; each adds an empty line and the
// department to notify.
const QString noConnection = QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                            "closed or invalid in this context.");

// Returned by reference, so a preset made through it changes the very session the look-ups read
// and write.
core::PatientContext &current()
{
    return core::session().CurrentPatient;
}

} // namespace

// For a table-driven test, init() and cleanup() run around each data row, so each row has to add
// the records it needs itself.
class tst_PatientLookups : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The name is the same for each patient, since the tests tell them apart by number and birth
    // date. An argument left out is an invalid QVariant and stands for Null.
    bool addPatient(const QString &hospNum, const QVariant &birthDate, const QVariant &oldHospNum = {})
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), hospNum},
                                                                     {QStringLiteral("LastName"), QStringLiteral("Cruz")},
                                                                     {QStringLiteral("FirstName"), QStringLiteral("Ana")},
                                                                     {QStringLiteral("BirthDate"), birthDate},
                                                                     {QStringLiteral("OldHospNum"), oldHospNum}});
    }
    // Without a discharge date the patient counts as still admitted, which is what separates A1
    // from A2.
    bool addAdmission(const QString &idNum, const QString &hospNum, const QVariant &dcrDate = {})
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("HospNum"), hospNum},
                            {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00.000")},
                            {QStringLiteral("DcrDate"), dcrDate}});
    }
    // Adds the second record of an admission number without asking for the first, so a test can
    // have one without the other. The defaults, codes "0" and no VIP tag, add nothing to a
    // caption.
    bool addPatient2(const QString &idNum, const QVariant &packageId, const QVariant &transplant = QStringLiteral("0"),
                     const QVariant &dialysis = QStringLiteral("0"), int vip = 0, const QVariant &patientClass = {})
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("PackageID"), packageId},
                            {QStringLiteral("transplantID"), transplant}, {QStringLiteral("dialysisID"), dialysis},
                            {QStringLiteral("VIP"), vip}, {QStringLiteral("PatientClass"), patientClass}});
    }
    // Inserts the bare visit first and then sets each extra column by its own UPDATE, stopping
    // with false at the first failure.
    bool addVisit(const QString &idNum, const QString &hospNum, std::initializer_list<std::pair<QString, QVariant>> more)
    {
        if (!m_db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                         {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("HospNum"), hospNum},
                          {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00.000")}}))
            return false;
        for (const auto &[column, value] : more)
            if (!m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET %1 = ? WHERE IDNum = ?").arg(column),
                           {value, idNum}))
                return false;
        return true;
    }

private Q_SLOTS:
    void init()
    {
        // The session outlives a test, and one test even clears its connection, so the state is
        // reset before the database is opened.
        core::resetProcessState();
        QVERIFY(m_db.open());
        // On this day H2, born on 20 December 1966, turns exactly 60, the edge of the senior
        // citizen rule, while H1, born in May 1990, is 36.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        QVERIFY(addPatient(QStringLiteral("H1"), QStringLiteral("1990-05-01"), QStringLiteral("OLD-7")));
        QVERIFY(addPatient(QStringLiteral("H2"), QStringLiteral("1966-12-20")));
        QVERIFY(addAdmission(QStringLiteral("A1"), QStringLiteral("H1")));
        // The discharge date makes A2 the discharged admission; A1 has none.
        QVERIFY(addAdmission(QStringLiteral("A2"), QStringLiteral("H2"), QStringLiteral("2026-12-05 10:00:00.000")));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoADmPackage"),
                            {{QStringLiteral("PackageID"), QStringLiteral("P1")},
                             {QStringLiteral("Package"), QStringLiteral("Delivery Package")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoADmPackage"),
                            {{QStringLiteral("PackageID"), QStringLiteral("P2")},
                             {QStringLiteral("Package"), QStringLiteral("Cataract Package")}}));
        // Executive packages have a table of their own. The blanks around the description must not
        // show up in the caption.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbExecPackageCode"),
                            {{QStringLiteral("PackageID"), QStringLiteral("E1")},
                             {QStringLiteral("Description"), QStringLiteral("  Check-up A ")}}));
        // D1 has a middle name and a user number and D2 has neither, so both forms of a name and
        // both answers of the user check can be tested.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                            {{QStringLiteral("DoctorID"), QStringLiteral("D1")}, {QStringLiteral("LastName"), QStringLiteral("Lim")},
                             {QStringLiteral("FirstName"), QStringLiteral("Rosa")}, {QStringLiteral("MiddleName"), QStringLiteral("Go")},
                             {QStringLiteral("UserID"), QStringLiteral("1001")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                            {{QStringLiteral("DoctorID"), QStringLiteral("D2")}, {QStringLiteral("LastName"), QStringLiteral("Ilagan")},
                             {QStringLiteral("FirstName"), QStringLiteral("Rafael")}}));
    }
    void cleanup() { m_db.close(); }

    // The expected text "before" is the preset of the test below: it means that the look-up must
    // leave the name alone.
    void transplantAndDialysisCodesHaveTheirNames_data()
    {
        QTest::addColumn<QVariant>("transplant");
        QTest::addColumn<QVariant>("dialysis");
        QTest::addColumn<QString>("transplantText");
        QTest::addColumn<QString>("dialysisText");
        QTest::newRow("0 and 0") << QVariant(QStringLiteral("0")) << QVariant(QStringLiteral("0"))
                                 << QStringLiteral("Non_Transplant") << QStringLiteral("None");
        QTest::newRow("1 and 1") << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("1"))
                                 << QStringLiteral("Transplant") << QStringLiteral("Pre-Dialysis");
        // Code 2 is known for dialysis but not for transplant, so only the transplant name keeps
        // its preset.
        QTest::newRow("transplant 2 keeps its name") << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("2"))
                                                     << QStringLiteral("before") << QStringLiteral("Post-Dialysis");
        QTest::newRow("dialysis 3 keeps its name") << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("3"))
                                                   << QStringLiteral("Transplant") << QStringLiteral("before");
        // Invalid QVariants leave both codes Null; the look-up must then store "0" and give the
        // names that belong to it.
        QTest::newRow("Null reads as 0") << QVariant() << QVariant() << QStringLiteral("Non_Transplant")
                                         << QStringLiteral("None");
        QTest::newRow("padded codes") << QVariant(QStringLiteral(" 1 ")) << QVariant(QStringLiteral("2 "))
                                      << QStringLiteral("Transplant") << QStringLiteral("Post-Dialysis");
    }
    void transplantAndDialysisCodesHaveTheirNames()
    {
        QFETCH(QVariant, transplant);
        QFETCH(QVariant, dialysis);
        QVERIFY(addPatient2(QStringLiteral("A1"), {}, transplant, dialysis));
        // Both names get a preset, so that a name left alone can be told from one that was set.
        current().TransplantText = QStringLiteral("before");
        current().DialysisText = QStringLiteral("before");
        ChartCaption caption{QStringLiteral("Chart"), QStringLiteral("Chart")};

        core::LoadPatientSpecialStatus(QStringLiteral("A1"), caption);

        // The code is kept as it was read, blanks included: " 1 " is expected back as " 1 ",
        // although its name is found as for "1".
        QCOMPARE(current().TransplantID, transplant.isNull() ? QStringLiteral("0") : transplant.toString());
        QCOMPARE(current().DialysisID, dialysis.isNull() ? QStringLiteral("0") : dialysis.toString());
        QTEST(current().TransplantText, "transplantText");
        QTEST(current().DialysisText, "dialysisText");
    }

    // The base caption is the same in all rows and ends in two blanks, so each expected text also
    // shows whether they were trimmed.
    void captionCarriesThePatientNotes_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QVariant>("packageId");
        QTest::addColumn<int>("vip");
        QTest::addColumn<QString>("caption");
        // Ten blanks set the note off from the text before it.
        const QString vipNote = QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
        // With nothing to add, the caption keeps its two trailing blanks; in the next row they are
        // gone before the VIP note follows.
        QTest::newRow("no notes") << QStringLiteral("A1") << QVariant() << 0 << QStringLiteral("Chart of A1  ");
        QTest::newRow("VIP without package") << QStringLiteral("A1") << QVariant() << 1
                                             << QStringLiteral("Chart of A1") + vipNote;
        // E1 is an executive package, so its text takes the place of the base. Alone it starts
        // with a blank; together with the VIP note, in the next row, it does not.
        QTest::newRow("executive package replaces the caption")
            << QStringLiteral("A1") << QVariant(QStringLiteral("E1")) << 0
            << QStringLiteral(" Executive Package Type : Check-up A");
        QTest::newRow("executive package and VIP") << QStringLiteral("A1") << QVariant(QStringLiteral("E1")) << 1
                                                   << QStringLiteral("Executive Package Type : Check-up A") + vipNote;
        // P1 comes from the ordinary package table: its text is added to the trimmed base instead
        // of replacing it, under the same label.
        QTest::newRow("package follows without a separator")
            << QStringLiteral("A1") << QVariant(QStringLiteral("P1")) << 0
            << QStringLiteral("Chart of A1Executive Package Type : Delivery Package");
        // The admission is A2 although the caption speaks of A1, because the base is fixed. Only
        // the birth date of H2 matters here.
        QTest::newRow("senior citizen (60 today)") << QStringLiteral("A2") << QVariant() << 0
                                                   << QStringLiteral("Chart of A1 ( Patient is Senior Citizen )");
        // Shows the order of the notes: VIP, then senior citizen, then the package.
        QTest::newRow("VIP senior citizen with package")
            << QStringLiteral("A2") << QVariant(QStringLiteral("P1")) << 1
            << QStringLiteral("Chart of A1") + vipNote
                   + QStringLiteral(" ( Patient is Senior Citizen )Executive Package Type : Delivery Package");
    }
    void captionCarriesThePatientNotes()
    {
        QFETCH(QString, idNum);
        QFETCH(QVariant, packageId);
        QFETCH(int, vip);
        // Package and VIP tag sit in the second record, while the age comes from the patient
        // behind the admission: A1 leads to H1 and A2 to H2.
        QVERIFY(addPatient2(idNum, packageId, QStringLiteral("0"), QStringLiteral("0"), vip));
        ChartCaption caption{QStringLiteral("Chart of A1  "), QStringLiteral("Chart of A1  ")};

        core::LoadPatientSpecialStatus(idNum, caption);
        QTEST(caption.text, "caption");

        // The exam-remarks dialog runs it again: the notes are not repeated.
        core::LoadPatientSpecialStatus(idNum, caption);
        QTEST(caption.text, "caption");
        // The base must stay as it was, because a second run builds the text from it again; notes
        // written into it would pile up.
        QCOMPARE(caption.base, QStringLiteral("Chart of A1  "));
    }

    void admissionWithoutRowChangesNothing()
    {
        // V1B exists only as a visit, with no second admission record. Its package P2 is there to
        // show that the admission look-ups do not take it for one.
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1"), {{QStringLiteral("PackageID"), QStringLiteral("P2")}}));
        current().TransplantID = QStringLiteral("1");
        current().DialysisID = QStringLiteral("2");
        current().TransplantText = QStringLiteral("Transplant");
        current().DialysisText = QStringLiteral("Post-Dialysis");
        // The base and the shown text differ on purpose: a caption rebuilt from the base would
        // lose "with notes" and fail the test.
        ChartCaption caption{QStringLiteral("Base"), QStringLiteral("Base with notes")};

        core::LoadPatientSpecialStatus(QStringLiteral("V1B"), caption);

        QCOMPARE(caption.text, QStringLiteral("Base with notes"));
        QCOMPARE(current().TransplantID, QStringLiteral("1"));
        QCOMPARE(current().DialysisID, QStringLiteral("2"));
        QCOMPARE(current().TransplantText, QStringLiteral("Transplant"));
        QCOMPARE(current().DialysisText, QStringLiteral("Post-Dialysis"));
        // The visit does have a package, but this check asks the admission's record, so the answer
        // is false.
        QVERIFY(!core::HasPatientPackage(QStringLiteral("V1B")));
        QVERIFY(!core::IsOnPatientsMedicine(QStringLiteral("V1B")));
    }

    // The package, diet, account and special-status look-ups share one read of the number's records:
    // each record is found, or not, on its own.
    void eachRecordOfTheNumberIsFoundOnItsOwn_data()
    {
        // An empty text means that nothing is found; status tells whether the special-status
        // look-up finds a second record and so changes names and caption.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("inPatientPackage");
        QTest::addColumn<QString>("visitPackage");
        QTest::addColumn<QString>("diet");
        QTest::addColumn<QString>("holders");
        QTest::addColumn<bool>("status");
        // Qt Test stores a plain literal as a QString, so it fits the QString columns.
        QTest::newRow("admission with its second record")
            << "A1" << "Delivery Package" << "" << "Soft Diet" << "PERSONAL" << true;
        QTest::newRow("admission without a second record") << "A2" << "" << "" << "" << "PERSONAL" << false;
        // Package and diet come from the second record and are found without an admission, but the
        // account holder comes from the admission and stays empty.
        QTest::newRow("second record without an admission")
            << "A5" << "Delivery Package" << "" << "Soft Diet" << "" << true;
        // The visit's package turns up only when asked for with type "O", and none of the
        // admission look-ups answers.
        QTest::newRow("visit") << "V1B" << "" << "Cataract Package" << "" << "" << false;
        QTest::newRow("nothing under the number") << "A9" << "" << "" << "" << "" << false;
    }
    void eachRecordOfTheNumberIsFoundOnItsOwn()
    {
        // The admission record carries only the code SD; the name expected from the look-up is
        // read from this table.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDiet"),
                            {{QStringLiteral("DietID"), QStringLiteral("SD")}, {QStringLiteral("Diet"), QStringLiteral("Soft Diet")}}));
        // An account number equal to the hospital number is what makes the holder "PERSONAL" for
        // A1 and A2.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = HospNum")));
        // A1 already has its admission from init(), while A5 gets none, which makes it the case of
        // a second record on its own.
        for (const QString &id : {QStringLiteral("A1"), QStringLiteral("A5")}) {
            QVERIFY(addPatient2(id, QStringLiteral("P1"), QStringLiteral("1")));
            QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'SD' WHERE IDNum = ?"), {id}));
        }
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1"), {{QStringLiteral("PackageID"), QStringLiteral("P2")}}));
        QFETCH(QString, idNum);

        QTEST(core::GetPatientPackage(idNum, QStringLiteral("I")), "inPatientPackage");
        QTEST(core::GetPatientPackage(idNum, QStringLiteral("O")), "visitPackage");
        QTEST(core::admissionDiet(m_db.conn(), idNum), "diet");
        QTEST(core::GetAccountCompanies(idNum), "holders");
        // The preset and the separate texts "Base" and "Shown" reveal a change: if a second record
        // is found, the caption is built from "Base", otherwise "Shown" stays.
        current().TransplantText = QStringLiteral("before");
        ChartCaption caption{QStringLiteral("Base"), QStringLiteral("Shown")};
        core::LoadPatientSpecialStatus(idNum, caption);
        QFETCH(bool, status);
        QCOMPARE(current().TransplantText, status ? QStringLiteral("Transplant") : QStringLiteral("before"));
        QCOMPARE(caption.text, status ? QStringLiteral("BaseExecutive Package Type : Delivery Package") : QStringLiteral("Shown"));
    }

    // Only a capital I, after trimming, leads to the admission's record with P1. The other values
    // tried, an empty one and a lower-case i among them, lead to the visit's record with P2.
    void packageIsReadFromTheTableOfThePatientType_data()
    {
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("package");
        QTest::newRow("I") << QStringLiteral("I") << QStringLiteral("Delivery Package");
        QTest::newRow("I trimmed") << QStringLiteral(" I ") << QStringLiteral("Delivery Package");
        QTest::newRow("O") << QStringLiteral("O") << QStringLiteral("Cataract Package");
        QTest::newRow("empty") << QString() << QStringLiteral("Cataract Package");
        QTest::newRow("lower-case i") << QStringLiteral("i") << QStringLiteral("Cataract Package");
    }
    void packageIsReadFromTheTableOfThePatientType()
    {
        // The same number in both tables shows which one was read.
        QVERIFY(addPatient2(QStringLiteral("A1"), QStringLiteral("P1")));
        QVERIFY(addVisit(QStringLiteral("A1"), QStringLiteral("H1"), {{QStringLiteral("PackageID"), QStringLiteral("P2")}}));
        QFETCH(QString, patientType);
        // The number is padded as well, so each row also checks that it is trimmed.
        QTEST(core::GetPatientPackage(QStringLiteral(" A1 "), patientType), "package");
    }

    // The first column names the look-up to call and must match a key of the table in the test.
    // The look-ups that do not trim are given a leading blank and must find nothing.
    void argumentsAreTrimmedWhereTheLookUpSaysSo_data()
    {
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("HasPatientPackage trims") << "HasPatientPackage" << " A1 " << "true";
        QTest::newRow("IsOnPatientsMedicine trims") << "IsOnPatientsMedicine" << " A1" << "true";
        QTest::newRow("GetPrecautions trims") << "GetPrecautions" << " A1 " << "Latex allergy";
        QTest::newRow("FindOldHospNum trims") << "FindOldHospNum" << " H1 " << "OLD-7";
        QTest::newRow("GetDoctorName trims") << "GetDoctorName" << " D1 " << "Lim, Rosa Go";
        QTest::newRow("IsPatientSeniorCitizen trims") << "IsPatientSeniorCitizen" << " A2 " << "true";
        QTest::newRow("GetActiveHospNum does not") << "GetActiveHospNum" << " A1" << "";
        QTest::newRow("GetActiveHospNum") << "GetActiveHospNum" << "A1" << "H1";
        QTest::newRow("IsPatientDischarged does not") << "IsPatientDischarged" << " A2" << "false";
        QTest::newRow("IsPatientDischarged") << "IsPatientDischarged" << "A2" << "true";
        // A consultation for A1 does exist, so the empty answer comes from the untrimmed number
        // alone.
        QTest::newRow("GetConsultationComplaint does not") << "GetConsultationComplaint" << " A1" << "";
    }
    void argumentsAreTrimmedWhereTheLookUpSaysSo()
    {
        QVERIFY(addPatient2(QStringLiteral("A1"), QStringLiteral("P1")));
        // There is no WHERE clause, so every second record is marked; here that is only the one of
        // A1, added just above.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PatientsMed = 1")));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")},
                             {QStringLiteral("Precautions"), QStringLiteral("Latex allergy")}}));
        QVERIFY(m_db.insert(QStringLiteral("doctors..Consultation"),
                            {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("DoctorID"), QStringLiteral("D1")},
                             {QStringLiteral("ChiefComplaint"), QStringLiteral("Pain")}}));
        // Brings look-ups with different results to one form: a bool becomes "true" or "false"
        // through QVariant, so one text column can hold every expected answer.
        const QHash<QString, std::function<QString(const QString &)>> lookUps = {
            {"HasPatientPackage", [](const QString &a) { return QVariant(core::HasPatientPackage(a)).toString(); }},
            {"IsOnPatientsMedicine", [](const QString &a) { return QVariant(core::IsOnPatientsMedicine(a)).toString(); }},
            {"GetPrecautions", [](const QString &a) { return core::GetPrecautions(a); }},
            {"FindOldHospNum", [](const QString &a) { return core::FindOldHospNum(a); }},
            {"GetDoctorName", [](const QString &a) { return core::GetDoctorName(a); }},
            {"IsPatientSeniorCitizen", [](const QString &a) { return QVariant(core::IsPatientSeniorCitizen(a)).toString(); }},
            {"GetActiveHospNum", [](const QString &a) { return core::GetActiveHospNum(a); }},
            {"IsPatientDischarged", [](const QString &a) { return QVariant(core::IsPatientDischarged(a)).toString(); }},
            {"GetConsultationComplaint", [](const QString &a) { return core::GetConsultationComplaint(a); }},
        };
        QFETCH(QString, lookUp);
        QFETCH(QString, argument);
        MessageScript noBoxes;
        // A name that is not in the table gives an empty std::function, and calling that throws,
        // so a new data row needs its entry above.
        QTEST(lookUps.value(lookUp)(argument), "expected");
        QVERIFY(noBoxes.done());
    }

    // The status decides whether the visit is open, the emergency number whether it is an
    // emergency, and a record status of R takes the visit out of the emergency and active
    // look-ups.
    void visitLookUps_data()
    {
        QTest::addColumn<QVariant>("opdStatus");
        QTest::addColumn<QVariant>("erNum");
        QTest::addColumn<QVariant>("recordStatus");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("emergency");
        QTest::addColumn<QString>("activeHospNum");
        // A single blank is the stored form of an open visit. The next two rows show that neither
        // an empty text nor Null counts as open.
        QTest::newRow("one blank: open") << QVariant(QStringLiteral(" ")) << QVariant() << QVariant() << true << false
                                         << QStringLiteral("H1");
        QTest::newRow("empty status") << QVariant(QString()) << QVariant() << QVariant() << false << false
                                      << QStringLiteral("H1");
        QTest::newRow("Null status") << QVariant() << QVariant(QStringLiteral("ER-1")) << QVariant() << false << true
                                     << QStringLiteral("H1");
        // Discharge closes the visit but does not hide it: it is still an emergency visit, and its
        // hospital number is still found.
        QTest::newRow("discharged emergency visit") << QVariant(QStringLiteral("D")) << QVariant(QStringLiteral("ER-1"))
                                                    << QVariant() << false << true << QStringLiteral("H1");
        // Differs from the row above in its record status, and that is what makes the emergency
        // flag false and the hospital number empty.
        QTest::newRow("revoked emergency visit") << QVariant(QStringLiteral("R")) << QVariant(QStringLiteral("ER-1"))
                                                 << QVariant(QStringLiteral("R")) << false << false << QString();
    }
    void visitLookUps()
    {
        QFETCH(QVariant, opdStatus);
        QFETCH(QVariant, erNum);
        QFETCH(QVariant, recordStatus);
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1"),
                         {{QStringLiteral("OPDStatus"), opdStatus}, {QStringLiteral("ERNum"), erNum},
                          {QStringLiteral("RecordStatus"), recordStatus}}));
        QTEST(core::IsOPDStatusOpen(QStringLiteral("V1B")), "open");
        QTEST(core::IsERPatient(QStringLiteral("V1B")), "emergency");
        QTEST(core::GetActiveHospNum(QStringLiteral("V1B")), "activeHospNum");
        // A number without any record is not open either, so a missing visit cannot pass for one
        // with a blank status.
        QVERIFY(!core::IsOPDStatusOpen(QStringLiteral("NONE-B")));
        // Discharge is read from the admissions, so this stays false for a visit, even in the row
        // where its status is D.
        QVERIFY(!core::IsPatientDischarged(QStringLiteral("V1B")));
    }

    void consultationComplaintUsesTheFirstConsultation()
    {
        // Two consultations under one number: only the first, with D1 and Pain, may appear in the
        // result.
        for (const auto &[doctor, complaint] : {std::pair{QStringLiteral("D1"), QStringLiteral("Pain")},
                                                std::pair{QStringLiteral("D2"), QStringLiteral("Fever")}})
            QVERIFY(m_db.insert(QStringLiteral("doctors..Consultation"), {{QStringLiteral("IdNum"), QStringLiteral("A1")},
                                                                         {QStringLiteral("DoctorID"), doctor},
                                                                         {QStringLiteral("ChiefComplaint"), complaint}}));
        // Doctor D9 does not exist and no complaint is given, so the parts of the text stay empty
        // while its brackets and separators remain.
        QVERIFY(m_db.insert(QStringLiteral("doctors..Consultation"), {{QStringLiteral("IdNum"), QStringLiteral("A2")},
                                                                     {QStringLiteral("DoctorID"), QStringLiteral("D9")}}));

        // Last and first name only: the middle name Go is left out here, although GetDoctorName
        // includes it.
        QCOMPARE(core::GetConsultationComplaint(QStringLiteral("A1")), QStringLiteral("(DR. Lim, Rosa-Pain)\r\n"));
        QCOMPARE(core::GetConsultationComplaint(QStringLiteral("A2")), QStringLiteral("(DR. , -)\r\n"));
        QCOMPARE(core::GetConsultationComplaint(QStringLiteral("A3")), QString());
    }

    void doctorLookUps()
    {
        QCOMPARE(core::GetDoctorName(QStringLiteral("D1")), QStringLiteral("Lim, Rosa Go"));
        // Without a middle name there must be no blank left at the end.
        QCOMPARE(core::GetDoctorName(QStringLiteral("D2")), QStringLiteral("Ilagan, Rafael"));
        QCOMPARE(core::GetDoctorName(QStringLiteral("D9")), QString());
        // User and doctor have to belong together: 1001 is the user number of D1, so the same user
        // with D2 is refused.
        QVERIFY(core::IsDoctorUser(QStringLiteral("1001"), QStringLiteral("D1")));
        QVERIFY(!core::IsDoctorUser(QStringLiteral("1001"), QStringLiteral("D2")));
        // The image is filed under the doctor's user number, 1001, not under the doctor code D1.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbDBImage"), {{QStringLiteral("TableName"), QStringLiteral("tbCoDoctor")},
                                                                     {QStringLiteral("FieldName"), QStringLiteral("Signature")},
                                                                     {QStringLiteral("IDKey"), QStringLiteral("1001")}}));
        // An image of the same table but another field: a photo must not count as a signature.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbDBImage"), {{QStringLiteral("TableName"), QStringLiteral("tbCoDoctor")},
                                                                     {QStringLiteral("FieldName"), QStringLiteral("Photo")},
                                                                     {QStringLiteral("IDKey"), QStringLiteral("1002")}}));
        QVERIFY(core::HasDoctorSignature(QStringLiteral("1001")));
        QVERIFY(!core::HasDoctorSignature(QStringLiteral("1002")));
    }

    void complaintAndEmergencyAdmissionLookUps()
    {
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoChiefComplaint"),
                            {{QStringLiteral("ChiefComplaintID"), QStringLiteral("C1")},
                             {QStringLiteral("ChiefComplaint"), QStringLiteral("Fever")}}));
        QCOMPARE(core::GetChiefComplaint(QStringLiteral("C1")), QStringLiteral("Fever"));
        // An unknown code gives an empty text, not an error.
        QCOMPARE(core::GetChiefComplaint(QStringLiteral("C2")), QString());

        // The same patient and visit get two requests, one with status A and one with a blank
        // status; the blank one is enough to make the admission pending.
        for (const QVariant &status : {QVariant(QStringLiteral("A")), QVariant(QStringLiteral(" "))})
            QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbER_Admitting_Communication"),
                                {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("OPDIDnum"), QStringLiteral("V1B")},
                                 {QStringLiteral("RecordStatus"), status}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbER_Admitting_Communication"),
                            {{QStringLiteral("HospNum"), QStringLiteral("H2")}, {QStringLiteral("OPDIDnum"), QStringLiteral("V2B")},
                             {QStringLiteral("RecordStatus"), QStringLiteral("A")}}));
        QVERIFY(core::HasPendingERAdmission(QStringLiteral("H1"), QStringLiteral("V1B")));
        QVERIFY(!core::HasPendingERAdmission(QStringLiteral("H2"), QStringLiteral("V2B")));
        // V1B does have a pending request, but for H1. Both numbers have to match, so H2 gets
        // false.
        QVERIFY(!core::HasPendingERAdmission(QStringLiteral("H2"), QStringLiteral("V1B")));
    }

    // For a visit PAY is accepted, while an admission needs the single letter P. Lower-case
    // letters give no label in either case.
    void payOrServiceLabel_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("label");
        QTest::newRow("out-patient PAY") << "V1B" << "PAY" << "H1" << "PAY PATIENT";
        QTest::newRow("out-patient S") << "V1B" << "S" << "H1" << "SERVICE PATIENT";
        QTest::newRow("out-patient p") << "V1B" << "p" << "H1" << "";
        // The visit belongs to H1, so with H2 as the current patient the label stays empty
        // although the value is P.
        QTest::newRow("visit of another patient") << "V1B" << "P" << "H2" << "";
        QTest::newRow("in-patient P") << "A1" << "P" << "H1" << "PAY PATIENT";
        // An admission gets its label even when the current patient has no hospital number, so
        // that number is not compared here as it is for a visit.
        QTest::newRow("in-patient S") << "A1" << "S" << "" << "SERVICE PATIENT";
        QTest::newRow("in-patient PAY") << "A1" << "PAY" << "H1" << "";
        QTest::newRow("in-patient s") << "A1" << "s" << "H1" << "";
    }
    void payOrServiceLabel()
    {
        QFETCH(QString, value);
        QFETCH(QString, hospNum);
        QFETCH(QString, idNum);
        // Visit and admission get the same value, so the number asked for decides which record,
        // and with it which rule, applies.
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1"), {{QStringLiteral("PatientType"), value}}));
        QVERIFY(addPatient2(QStringLiteral("A1"), {}, QStringLiteral("0"), QStringLiteral("0"), 0, value));
        current().HospNum = hospNum;
        // A label left from an earlier patient must go even when no new one applies: the rows that
        // expect an empty label check this.
        current().PatientClassLabel = QStringLiteral("stale");

        core::LoadPayServiceType(idNum);
        QTEST(current().PatientClassLabel, "label");
    }

    // Goes through three kinds of failure: some look-ups let the DbError through, some answer
    // false without a word, and some show a box and give an empty or false answer.
    void failuresFollowEachLookUpsRule()
    {
        // Takes the connection away from the session, so that each look-up that needs the database
        // fails with the text of noConnection.
        core::session().connection = nullptr;
        const QString itBox = noConnection + QStringLiteral("\r\n\r\nPlease notify your IT department.");
        MessageScript script;

        QVERIFY_THROWS_EXCEPTION(db::DbError, core::GetPatientPackage(QStringLiteral("A1"), QStringLiteral("I")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::GetDoctorName(QStringLiteral("D1")));
        ChartCaption caption{QStringLiteral("Base"), QStringLiteral("Shown")};
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::LoadPatientSpecialStatus(QStringLiteral("A1"), caption));
        // The error comes before the caption is touched, so the user keeps the text that was
        // shown.
        QCOMPARE(caption.text, QStringLiteral("Shown"));

        // These two swallow the error. A caller cannot tell a failed check from a real "no".
        QVERIFY(!core::HasPatientPackage(QStringLiteral("A1")));
        QVERIFY(!core::IsERPatient(QStringLiteral("V1B")));
        // A blank complaint code asks nothing, so it cannot fail.
        QCOMPARE(core::GetChiefComplaint(QStringLiteral("  ")), QString());
        // Nothing up to here may have raised a box; this is asked before the first box is
        // announced, as the calls below do raise some.
        QVERIFY(script.shown().isEmpty());

        // Each box is announced just before the call that raises it, so text, title and icon are
        // tied to one look-up.
        script.expectMessage(itBox, QStringLiteral("Notification"), ui::Icon::Information);
        QCOMPARE(core::FindOldHospNum(QStringLiteral("H1")), QString());
        script.expectMessage(itBox, QStringLiteral("Notification"), ui::Icon::Information);
        QVERIFY(!core::IsDoctorUser(QStringLiteral("1001"), QStringLiteral("D1")));
        // This look-up has its own wording, title and icon, so the text in itBox does not fit
        // here.
        script.expectMessage(noConnection + QStringLiteral("\r\n\r\nPlease notify the EDP department."),
                             QStringLiteral("Warning"), ui::Icon::Critical);
        QCOMPARE(core::GetPrecautions(QStringLiteral("A1")), QString());
        // The old label is set first to show that a failed load clears it and does not leave the
        // label of another patient standing.
        current().PatientClassLabel = QStringLiteral("PAY PATIENT");
        script.expectMessage(itBox, QStringLiteral("Notification"), ui::Icon::Information);
        core::LoadPayServiceType(QStringLiteral("A1"));
        QCOMPARE(current().PatientClassLabel, QString());
        QVERIFY(script.done());
    }

    // Only the last character counts, B or b, and the number is not trimmed: with a blank at the
    // end, "2615001B " is no out-patient number.
    void outpatientNumbersEndInB_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("outpatient");
        QTest::newRow("in-patient") << "2612001" << false;
        QTest::newRow("out-patient") << "2615001B" << true;
        QTest::newRow("lower-case b") << "2615001b" << true;
        // A B elsewhere in the number does not make it an out-patient number.
        QTest::newRow("B inside") << "26B5001" << false;
        QTest::newRow("trailing blank") << "2615001B " << false;
        QTest::newRow("empty") << "" << false;
    }
    void outpatientNumbersEndInB()
    {
        QFETCH(QString, idNum);
        // Decided from the text alone, so no record is added for these numbers. The visits V1B and
        // V2B in the tests above are numbered in this form.
        QTEST(core::IsOutpatientId(idNum), "outpatient");
    }
};

// As this class is also defined in a .cpp file, its .moc file has to be included after it.
SURGIVANT_TEST_MAIN(tst_PatientLookups)
#include "tst_PatientLookups.moc"
