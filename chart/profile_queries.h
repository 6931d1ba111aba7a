#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// The patient profile's reads and writes. Each throws db::DbError when the database fails.
namespace chart {

struct AllergyRecord
{
    // AllergyID1 to AllergyID5, a Null as empty text.
    QStringList codes;
    QString others;
};

struct NurseProfileRecord
{
    QStringList pastHistory;     // PH1 to PH4
    QStringList familyHistory;   // FH1 to FH4
    QStringList personalSocial;  // PSH1 to PSH3
    QString briefHistory;
    // PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal,
    // PEneurological, PEOthers.
    QStringList examination;
    QString others;
};

struct HistoryRecord
{
    QString briefHistory;
    QString physicalExamination;
};

// What the save sends, in the stored procedures' order.
struct ProfileSave
{
    QString hospNum;
    QString idNum;
    QStringList allergySlots;    // 5
    QString allergyOthers;
    QString briefHistory;
    QStringList examination;     // the ten texts, PEOthers last
    QStringList pastSlots;       // 4
    QStringList personalSlots;   // 3
    QStringList familySlots;     // 4
    QString familyOthers;
    QString serverDate;          // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString userId;
    // For an in-patient: the four history columns, trimmed.
    bool inPatient = false;
    QString admDiagnosis;
    QString chiefComplaint;
};

std::optional<AllergyRecord> masterAllergies(db::Connection &c, const QString &hospNum);
// The first profile row of the admission.
std::optional<NurseProfileRecord> nurseProfile(db::Connection &c, const QString &hospNum, const QString &idNum);
std::optional<HistoryRecord> patientHistory(db::Connection &c, const QString &idNum);

// Calls the two saving procedures and, for an in-patient, updates the history row (if it has one), all
// inside the caller's transaction.
void saveProfile(db::Connection &c, const ProfileSave &save);

} // namespace chart
