/*
 * Runs the account, rate, clearance and insurer rules of core against a small seeded database.
 * init adds the rows the tests share: patient H1 with an international nationality, room R1 and
 * the HMO company C9. Tests then add admissions (numbers such as A1) or visits (such as V1B), set
 * session values or setting rows, and compare what the rules return. The last test takes the
 * session's connection away, which separates the rules that throw from those that show an error
 * box or quietly return an empty value.
 */
#include "AccountRules.h"
#include "ClientCodes.h"
#include "DbError.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"

using core::session;

class tst_AccountRules : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Every admission belongs to patient H1, lies in room R1 and starts on 2026-12-10, the date
    // insurerStatus measures its start dates against. An account equal to H1 is the patient's own,
    // while C9 is the company. Leaving out accountII stores Null.
    bool addAdmission(const QString &idNum, const QVariant &account, const QVariant &accountII = {})
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                            {QStringLiteral("AdmDate"), QStringLiteral("2026-12-10 08:00:00.000")},
                            {QStringLiteral("RoomID"), QStringLiteral("R1")}, {QStringLiteral("AccountNum"), account},
                            {QStringLiteral("AccountNumII"), accountII}});
    }
    // Uses the same patient and date as addAdmission, but writes to the out-patient table. Leaving
    // out erNum stores Null, which makes a plain visit; hmoRate passes a number to make an
    // emergency visit.
    bool addVisit(const QString &idNum, const QVariant &account, const QVariant &rateType = QStringLiteral("A"),
                  const QVariant &erNum = {})
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                           {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                            {QStringLiteral("AdmDate"), QStringLiteral("2026-12-10 08:00:00.000")},
                            {QStringLiteral("AccountNum"), account}, {QStringLiteral("RateType"), rateType},
                            {QStringLiteral("ERNum"), erNum}});
    }
private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("LastName"), QStringLiteral("Cruz")},
                             {QStringLiteral("NationalityID"), QStringLiteral("AME")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoNationality"),
                            {{QStringLiteral("NationalityID"), QStringLiteral("AME")},
                             {QStringLiteral("Nationality"), QStringLiteral("American")},
                             {QStringLiteral("IsInternational"), 1}}));
        // The class is stored in lower case on purpose: priceClassOfThePatient expects "B" from
        // it, so the answer must come back in upper case.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                            {{QStringLiteral("RoomID"), QStringLiteral("R1")}, {QStringLiteral("RoomClassID"), QStringLiteral("b")}}));
        // Serves two rules: IsHMO makes patients on account C9 HMO patients, and the name is what
        // GetAccountCompanies returns for it.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoCompany"), {{QStringLiteral("AccountNum"), QStringLiteral("C9")},
                                                                       {QStringLiteral("Company"), QStringLiteral("Acme Health")},
                                                                       {QStringLiteral("IsHMO"), 1}}));
    }
    void cleanup() { m_db.close(); }

    // The isSpecial value is looked at first. 1 and 9 give F whatever the room, while 2 and Null
    // give the room's class. With 0, patient type O gives H if the client is KAVIN and the rate
    // type is H, and A otherwise; other types get the room's class.
    void priceClassOfThePatient_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QVariant>("isSpecial");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("rateType");
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("priceClass");
        // An invalid QVariant is written as Null, which is not the same as 0: for the KAVIN HMO
        // visit, 0 gives H but Null gives the room's class B.
        const QVariant none;
        const QString kavin = core::ClientCodes::KAVIN;
        // NONE is in neither patient table. The answer is A although room R1 has a class of its
        // own.
        QTest::newRow("no row: A, in-patients too") << "NONE" << "I" << none << kavin << "H" << "R1" << "A";
        QTest::newRow("0, O, KAVIN HMO out-patient") << "V1B" << "O" << QVariant(0) << kavin << "H" << "R1" << "H";
        QTest::newRow("0, O, KAVIN, padded number") << " V1B " << "O" << QVariant(0) << kavin << "H" << "R1" << "H";
        QTest::newRow("0, O, KAVIN plain out-patient") << "V1B" << "O" << QVariant(0) << kavin << "A" << "R1" << "A";
        QTest::newRow("0, O, another client's HMO") << "V1B" << "O" << QVariant(0) << "ZOVA" << "H" << "R1" << "A";
        QTest::newRow("0, in-patient: room class") << "A1" << "I" << QVariant(0) << kavin << "H" << "R1" << "B";
        // The patient type is compared as it stands, unlike the number, which is trimmed. " O "
        // therefore falls through to the room's class.
        QTest::newRow("0, \" O \" is not O") << "V1B" << " O " << QVariant(0) << kavin << "H" << "R1" << "B";
        QTest::newRow("1: special") << "A1" << "I" << QVariant(1) << kavin << "A" << "R1" << "F";
        QTest::newRow("9: special") << "V1B" << "O" << QVariant(9) << kavin << "A" << "R1" << "F";
        QTest::newRow("Null, out-patient: room class") << "V1B" << "O" << none << kavin << "H" << "R1" << "B";
        QTest::newRow("2: room class") << "A1" << "I" << QVariant(2) << kavin << "A" << "R1" << "B";
        // R9 has no row in the room table, so the class comes back empty instead of falling back
        // to A.
        QTest::newRow("room without a class") << "A1" << "I" << QVariant(0) << kavin << "A" << "R9" << "";
    }
    void priceClassOfThePatient()
    {
        QFETCH(QString, idNum);
        QFETCH(QVariant, isSpecial);
        QFETCH(QString, rateType);
        QFETCH(QString, client);
        QVERIFY(addAdmission(QStringLiteral("A1"), QStringLiteral("H1")));
        // An admission keeps isSpecial in tbPatient2, a visit in its own tbOutPatient row. Both
        // get the value under test, so the same data row works whichever number it names.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("isSpecial"), isSpecial}}));
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1"), rateType));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET isSpecial = ?"), {isSpecial}));
        session().HospitalInfo.ClientCode = client;
        // No box is announced to this script: the rule has to answer through its return value
        // alone.
        MessageScript noBoxes;

        QFETCH(QString, patientType);
        QFETCH(QString, roomId);
        QTEST(core::GetPatientRateClass(idNum, patientType, roomId), "priceClass");
        QVERIFY(noBoxes.done());
    }

    // The rules share one set of rows, in which A1 and A2 differ in one fact per rule. Several
    // numbers below carry blanks before or after them to show that they are trimmed.
    void gatesOfTheWritingActions()
    {
        QVERIFY(addAdmission(QStringLiteral("A1"), QStringLiteral("H1")));
        QVERIFY(addAdmission(QStringLiteral("A2"), QStringLiteral("H1")));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("OkeyOR"), 0}}));
        // OkeyOR is left Null here but is 0 for A1. Only the recorded 0 means cash basis; neither
        // Null nor the missing row of visit V1B does.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"), {{QStringLiteral("IDNum"), QStringLiteral("A2")}}));
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1")));
        // An invoice date takes A2 out of the receivable update, while A1 stays in it. The unknown
        // number NONE is also refused, so having no invoice is not enough by itself.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = ? WHERE IDNum = 'A2'"),
                          {QStringLiteral("2026-12-15 10:00:00.000")}));
        // OR has a clearing date, LB has a row without one, and XR, asked about below, has no row.
        // Only the first counts as cleared, so the existence of a row proves nothing.
        for (const auto &[department, cleared] : {std::pair{"OR", QVariant(QStringLiteral("2026-12-12 10:00:00.000"))},
                                                  std::pair{"LB", QVariant()}})
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                                {{QStringLiteral("IDNum"), QStringLiteral("A1")},
                                 {QStringLiteral("DepartmentCode"), QString::fromLatin1(department)},
                                 {QStringLiteral("ClearDate"), cleared}}));
        // Statuses S and R do not count as a discharge notice, P does, and so does F, added next.
        // A4 and A3 have no admission row, so the notice's own status decides.
        for (const auto &[idNum, status] : {std::pair{"A1", "S"}, std::pair{"A4", "R"}, std::pair{"A2", "P"}})
            QVERIFY(m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                {{QStringLiteral("IDNUM"), QString::fromLatin1(idNum)},
                                 {QStringLiteral("RECORDSTATUS"), QString::fromLatin1(status)}}));
        QVERIFY(m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                            {{QStringLiteral("IDNUM"), QStringLiteral("A3")}, {QStringLiteral("RECORDSTATUS"), QStringLiteral("F")}}));
        MessageScript noBoxes;

        QVERIFY(core::IsDepartmentCleared(QStringLiteral(" A1 "), QStringLiteral(" OR")));
        QVERIFY(!core::IsDepartmentCleared(QStringLiteral("A1"), QStringLiteral("LB")));
        QVERIFY(!core::IsDepartmentCleared(QStringLiteral("A1"), QStringLiteral("XR")));
        QVERIFY(!core::HasDischargeNotice(QStringLiteral("A1")));
        QVERIFY(!core::HasDischargeNotice(QStringLiteral("A4")));
        QVERIFY(core::HasDischargeNotice(QStringLiteral("A2 ")));
        QVERIFY(core::HasDischargeNotice(QStringLiteral("A3")));
        QVERIFY(core::IsORCashBasis(QStringLiteral(" A1")));
        QVERIFY(!core::IsORCashBasis(QStringLiteral("A2")));
        QVERIFY(!core::IsORCashBasis(QStringLiteral("V1B")));
        QVERIFY(core::IsForReceivableUpdate(QStringLiteral("A1 ")));
        QVERIFY(!core::IsForReceivableUpdate(QStringLiteral("A2")));
        QVERIFY(!core::IsForReceivableUpdate(QStringLiteral("NONE")));
        QVERIFY(noBoxes.done());
    }

    // An account counts as a company when it is neither the patient's hospital number nor the
    // hospital's own account. Both sides are trimmed: " C9 " against H1 is a company, H1 against "
    // H1 " is not. A Null account reads as empty text, so it equals an empty hospital number but
    // differs from H1, and that last case counts as a company.
    void outpatientCompanyAccount_data()
    {
        QTest::addColumn<QVariant>("account");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<bool>("company");
        QTest::newRow("a company") << QVariant(QStringLiteral(" C9 ")) << "H1" << true;
        QTest::newRow("the hospital's own account") << QVariant(QString(core::ClientCodes::CompanyAccountNotCounted)) << "H1"
                                                    << false;
        QTest::newRow("the patient's own account") << QVariant(QStringLiteral("H1")) << " H1 " << false;
        QTest::newRow("empty, hospital number empty") << QVariant() << "" << false;
        QTest::newRow("empty, hospital number given") << QVariant() << "H1" << true;
    }
    void outpatientCompanyAccount()
    {
        QFETCH(QVariant, account);
        QFETCH(QString, hospNum);
        QVERIFY(addVisit(QStringLiteral("V1B"), account));
        QTEST(core::IsOutpatientCompanyAccount(QStringLiteral(" V1B"), hospNum), "company");
        // V2B was never added. A missing visit gives false for every row, even where the empty
        // account of an existing visit would give true.
        QVERIFY(!core::IsOutpatientCompanyAccount(QStringLiteral("V2B"), hospNum));
    }

    void rateTypeAndHmoOutpatientTrimTheNumberAlike()
    {
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("C9"), QStringLiteral("H")));
        // Null is passed explicitly, because leaving the argument out would store rate type A.
        QVERIFY(addVisit(QStringLiteral("V2B"), QStringLiteral("H1"), QVariant()));
        MessageScript noBoxes;
        for (const QString &number : {QStringLiteral("V1B"), QStringLiteral(" V1B "), QStringLiteral("V1B  ")}) {
            QCOMPARE(core::GetOPDRateType(number), QStringLiteral("H"));
            QVERIFY(core::IsHMOOutpatient(number));
        }
        // A number without a visit gives an empty text and no exception, unlike the visit below
        // that exists but has no rate type.
        QCOMPARE(core::GetOPDRateType(QStringLiteral("NONE")), QString());
        // A rate type that is not recorded fails the read; the HMO question reads it as empty.
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::GetOPDRateType(QStringLiteral("V2B")));
        QVERIFY(!core::IsHMOOutpatient(QStringLiteral("V2B")));
        QVERIFY(noBoxes.done());
    }

    void hmoRate_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("rateIforER");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<double>("rate");
        QTest::newRow("not an HMO patient") << "A2" << "0" << "B" << 0.0;
        QTest::newRow("in-patient: room class") << "A1" << "0" << "B" << 200.0;
        // No rate row has an empty class, so the lookup finds nothing and the rate is 0.
        QTest::newRow("in-patient, room without a class") << "A1" << "0" << "" << 0.0;
        QTest::newRow("emergency visit, RateIforER off: A") << "V1B" << "0" << "B" << 100.0;
        QTest::newRow("emergency visit, RateIforER on: I") << "V1B" << "1" << "B" << 300.0;
        QTest::newRow("plain visit, RateIforER on: A") << "V2B" << "1" << "B" << 100.0;
    }
    void hmoRate()
    {
        QFETCH(QString, rateIforER);
        QFETCH(QString, roomClass);
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("ORRateIforER"), rateIforER}}));
        // There is no WHERE clause because R1 is the only room; this replaces the class set in
        // init with the one from the data row.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = ?"), {roomClass}));
        QVERIFY(addAdmission(QStringLiteral("A1"), QStringLiteral("C9")));
        // A2 is on the patient's own account. It gets 0 although a rate exists for its room class,
        // so the HMO question comes before the lookup.
        QVERIFY(addAdmission(QStringLiteral("A2"), QStringLiteral("H1")));
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("C9"), QStringLiteral("H"), QStringLiteral("ER-1")));
        QVERIFY(addVisit(QStringLiteral("V2B"), QStringLiteral("C9"), QStringLiteral("H")));
        for (const auto &[rateClass, rate] : {std::pair{"A", 100}, std::pair{"B", 200}, std::pair{"I", 300}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoHMORate"),
                                {{QStringLiteral("DepartmentCode"), QStringLiteral("OR")},
                                 {QStringLiteral("ItemID"), QStringLiteral("OR001")},
                                 {QStringLiteral("RateClass"), QString::fromLatin1(rateClass)},
                                 {QStringLiteral("HMORate"), rate}}));
        QFETCH(QString, idNum);
        QTEST(core::GetHMORate(idNum, QStringLiteral("R1"), QStringLiteral("OR"), QStringLiteral("OR001")), "rate");
        // An item without a rate row gives 0 for every kind of patient. failuresFollowEachRule
        // checks that a failed read is kept apart from this answer.
        QCOMPARE(core::GetHMORate(idNum, QStringLiteral("R1"), QStringLiteral("OR"), QStringLiteral("OR999")), 0.0);
    }

    // An account equal to the patient's hospital number is shown as PERSONAL, any other by its
    // company name, and two accounts are joined by a slash in their stored order. C404 has no
    // company row: its name is empty but the slash stays, giving "/PERSONAL". A Null or blank
    // second account adds neither a name nor a slash.
    void accountHolders_data()
    {
        QTest::addColumn<QVariant>("account");
        QTest::addColumn<QVariant>("accountII");
        QTest::addColumn<QString>("holders");
        QTest::newRow("own account, no second") << QVariant(QStringLiteral("H1")) << QVariant() << "PERSONAL";
        QTest::newRow("company, then own") << QVariant(QStringLiteral("C9")) << QVariant(QStringLiteral("H1"))
                                           << "Acme Health/PERSONAL";
        QTest::newRow("unnamed company, then own") << QVariant(QStringLiteral("C404")) << QVariant(QStringLiteral("H1"))
                                                   << "/PERSONAL";
        QTest::newRow("own, then company") << QVariant(QStringLiteral("H1")) << QVariant(QStringLiteral("C9"))
                                           << "PERSONAL/Acme Health";
        QTest::newRow("blank second account") << QVariant(QStringLiteral("C9")) << QVariant(QStringLiteral("  "))
                                              << "Acme Health";
    }
    void accountHolders()
    {
        QFETCH(QVariant, account);
        QFETCH(QVariant, accountII);
        QVERIFY(addAdmission(QStringLiteral("A1"), account, accountII));
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("C9")));
        QTEST(core::GetAccountCompanies(QStringLiteral("A1")), "holders");
        // The visit is on account C9 and still gives an empty text: the holders are read for
        // admissions, not for visits.
        QCOMPARE(core::GetAccountCompanies(QStringLiteral("V1B")), QString());
    }

    // With a blank CF4RequireStart, the validated flag alone decides. With a date, the admission
    // must fall on that day or later: admitted on 2026-12-10 at 08:00, the patient passes for a
    // start on the 10th or the 9th and fails for the 11th. The hour does not matter.
    void insurerStatus_data()
    {
        QTest::addColumn<QString>("cf4Start");
        QTest::addColumn<int>("validated");
        QTest::addColumn<bool>("cf4");
        QTest::newRow("no start date, member") << "" << 1 << true;
        QTest::newRow("no start date, not validated") << " " << 0 << false;
        QTest::newRow("start on the admission day") << "2026-12-10" << 1 << true;
        QTest::newRow("start a day later") << "2026-12-11" << 1 << false;
        QTest::newRow("start a day earlier") << "2026-12-09" << 1 << true;
    }
    void insurerStatus()
    {
        QFETCH(QString, cf4Start);
        QFETCH(int, validated);
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("CF4RequireStart"), cf4Start}}));
        QVERIFY(addAdmission(QStringLiteral("A1"), QStringLiteral("H1")));
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1")));
        // The admission and the visit get the same insurer row and have the same date, so both
        // must give the same answer below.
        for (const QString &idNum : {QStringLiteral("A1"), QStringLiteral("V1B")})
            QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatientPHIC"),
                                {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("IsValidated"), validated}}));
        MessageScript noBoxes;
        QTEST(core::IsCF4PHICPatient(QStringLiteral("A1")), "cf4");
        QTEST(core::IsCF4PHICPatient(QStringLiteral("V1B")), "cf4");
        QCOMPARE(core::IsPHICPatient(QStringLiteral("A1")), validated == 1);
        // A number without records must be refused once a start date is set. While the date is
        // blank, the condition holds whatever the rule returns, so that case is left open.
        QVERIFY(!core::IsCF4PHICPatient(QStringLiteral("NONE")) || cf4Start.trimmed().isEmpty());
        // Follows from the seeded nationality, whose row is marked international; an unknown
        // number has none and gives false.
        QVERIFY(core::IsInternationalPatient(QStringLiteral("A1")));
        QVERIFY(!core::IsInternationalPatient(QStringLiteral("NONE")));
        QVERIFY(noBoxes.done());
    }

    // With the setting off, even an empty diagnosis passes. With it on, at least one character
    // other than a blank is needed.
    void admittingDiagnosis_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<bool>("present");
        QTest::newRow("not required, empty") << false << "" << true;
        QTest::newRow("required, blank") << true << "   " << false;
        QTest::newRow("required, written") << true << " Appendicitis" << true;
    }
    void admittingDiagnosis()
    {
        QFETCH(bool, required);
        QFETCH(QString, diagnosis);
        // The rule reads this switch from the session and the text from its argument, so no
        // patient rows are needed here.
        session().NursingSettings.isRequireAdmittingDiagnosis = required;
        QTEST(core::HasAdmittingDiagnosis(diagnosis), "present");
    }

    // The rows are written before the connection is taken away, so what the rules meet is a failed
    // read and not merely a patient who does not exist.
    void failuresFollowEachRule()
    {
        QVERIFY(addAdmission(QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("C9")));
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("CF4RequireStart"), QStringLiteral("2026-01-01")}}));
        core::session().connection = nullptr;
        MessageScript script;

        // These rules pass the failure on to their caller, who can then tell "could not be read"
        // from a plain no or an ordinary price class.
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::IsDepartmentCleared(QStringLiteral("A1"), QStringLiteral("OR")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::HasDischargeNotice(QStringLiteral("A1")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::IsORCashBasis(QStringLiteral("A1")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::GetPatientRateClass(QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("R1")));
        // A failed read is reported, not taken for an item without an HMO rate.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 core::GetHMORate(QStringLiteral("A1"), QStringLiteral("R1"), QStringLiteral("OR"), QStringLiteral("OR001")));
        // The exception among the rules: it hides the failure behind an empty text, although A1
        // has two accounts, and shows no box either. That is checked before any box is announced.
        QCOMPARE(core::GetAccountCompanies(QStringLiteral("A1")), QString());
        QVERIFY(script.shown().isEmpty());

        // The five calls below answer false and report the failure in a box, five in all. All must
        // be announced beforehand, and done() then confirms that none is left over.
        for (int box = 0; box < 5; ++box)
            script.expectErrorBox();
        QVERIFY(!core::IsHMOOutpatient(QStringLiteral("V1B")));
        QVERIFY(!core::IsHMOPatient(QStringLiteral("A1")));
        QVERIFY(!core::IsPHICPatient(QStringLiteral("A1")));
        QVERIFY(!core::IsInternationalPatient(QStringLiteral("A1")));
        QVERIFY(!core::IsCF4PHICPatient(QStringLiteral("A1")));
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_AccountRules)
#include "tst_AccountRules.moc"
