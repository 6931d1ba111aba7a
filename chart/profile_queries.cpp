/*
 * Reads a patient's allergies, nurse profile and history into plain records, and writes an edited
 * profile back. Each read returns nothing when no row matches, so a caller can tell an absent row
 * from one whose columns are blank. The save hands its values to two stored procedures by position
 * alone, so the order in which saveProfile appends them is the contract to keep.
 */
#include "profile_queries.h"

#include "Connection.h"

namespace chart {

namespace {

// Needs a result already standing on a row, so callers run next() first. The output follows the
// order of the names given, which is what gives each list index its meaning.
QStringList texts(const db::ResultSet &rs, std::initializer_list<const char *> columns)
{
    QStringList out;
    for (const char *column : columns)
        out.append(rs.text(QString::fromLatin1(column)));
    return out;
}

} // namespace

std::optional<AllergyRecord> masterAllergies(db::Connection &c, const QString &hospNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others "
                                              "FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?"),
                               {hospNum});
    if (!rs.next())
        return std::nullopt;
    return AllergyRecord{texts(rs, {"AllergyID1", "AllergyID2", "AllergyID3", "AllergyID4", "AllergyID5"}),
                         rs.text(QStringLiteral("Others"))};
}

std::optional<NurseProfileRecord> nurseProfile(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    // The columns are picked by name further down, so their order in the table does not matter
    // here.
    db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ? "
                                              "ORDER BY Hospnum, IDNum"),
                               {hospNum, idNum});
    if (!rs.next())
        return std::nullopt;
    NurseProfileRecord r;
    r.pastHistory = texts(rs, {"PH1", "PH2", "PH3", "PH4"});
    r.familyHistory = texts(rs, {"FH1", "FH2", "FH3", "FH4"});
    r.personalSocial = texts(rs, {"PSH1", "PSH2", "PSH3"});
    r.briefHistory = rs.text(QStringLiteral("BriefHistory"));
    r.examination = texts(rs, {"PEskin", "PEheadneck", "PEthorax", "PEabdomen", "PEextremeties", "PElympnodes",
                               "PEgenitalia", "PErectal", "PEneurological", "PEOthers"});
    r.others = rs.text(QStringLiteral("Others"));
    return r;
}

std::optional<HistoryRecord> patientHistory(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT BriefHistory, PhysicalExamination FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"),
        {idNum});
    if (!rs.next())
        return std::nullopt;
    return HistoryRecord{rs.text(QStringLiteral("BriefHistory")), rs.text(QStringLiteral("PhysicalExamination"))};
}

void saveProfile(db::Connection &c, const ProfileSave &s)
{
    // With the five allergy slots filled this makes seven values: the hospital number, the slots,
    // then the free text.
    db::Params allergy = {s.hospNum};
    for (const QString &slot : s.allergySlots)
        allergy.append(slot);
    allergy.append(s.allergyOthers);
    c.call(QStringLiteral("STATION..Nurse_Save_Allergy"), allergy);

    db::Params profile = {s.hospNum, s.idNum, s.briefHistory};
    // value(i) yields an empty text past the end of the list, so a short examination still fills
    // its nine positions. The tenth text is left for the end of the parameters.
    for (int i = 0; i < 9; ++i)
        profile.append(s.examination.value(i));
    // The order here is past, personal, family. The slots go in as they come, so a list that is
    // short by one would shift each value after it; with 4, 3 and 4 slots the call carries 3 + 9 +
    // 11 + 4 = 27 values.
    for (const QStringList *set : {&s.pastSlots, &s.personalSlots, &s.familySlots})
        for (const QString &slot : *set)
            profile.append(slot);
    profile << s.serverDate << s.userId << s.familyOthers << s.examination.value(9);
    c.call(QStringLiteral("STATION..Nurse_Save_Profile"), profile);

    if (!s.inPatient)
        return;
    // The admitting station keeps the history row; where it has none the update changes nothing.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ADMDiagnosis = ?, ChiefComplaint = ?, "
                             "BriefHistory = ?, PhysicalExamination = ? WHERE IDNum = ?"),
              {s.admDiagnosis.trimmed(), s.chiefComplaint.trimmed(), s.briefHistory.trimmed(),
               s.examination.value(9).trimmed(), s.idNum.trimmed()});
}

} // namespace chart
