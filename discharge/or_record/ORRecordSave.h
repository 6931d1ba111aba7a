#pragma once

#include "CommitOutcome.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
}

// The out-patient discharge record's checks and save, as functions of values, so that they hold for
// whatever screen gathers them.
namespace discharge {

// What the checks before the transaction user read of the screen.
struct ORRecordCheck
{
    bool patientLoaded = false;
    // The discharge date field holds no digit.
    bool dischargeDateEmpty = false;
    QDateTime admission;
    QDateTime discharge;
    // ERNoDcrDateForAdm is on and the patient is for admission: the visit needs no discharge date.
    bool noDischargeDate = false;
    bool requireFindings = false;
    QString findings;
    bool requireCondition = false;
    bool conditionChosen = false;
    int tickedProcedures = 0;
};

struct ORRecordRefusal
{
    QString text;
    // The page the tab control turns to; -1 keeps it.
    int page = -1;
    bool focusFindings = false;
};

// The first check the record fails, in the order the user is told; nullopt when it passes them all.
std::optional<ORRecordRefusal> refusalOf(const ORRecordCheck &check);

// At most this many ER procedures fit the visit's emergency record.
inline constexpr int MaxERProcedures = 5;

// The visit's discharge record as it is written.
struct ORRecordEntry
{
    QString HospNum;
    QString IdNum;
    // The status and classification codes of the options chosen ("E" and "8" without a choice).
    QString Status;
    QString Classification;
    std::array<QString, 5> Services;
    std::array<QString, 5> Doctors;
    std::array<QString, 5> IcdCodes;
    QString Findings;
    QString Medications;
    QString ChiefComplaints;
    QDateTime Admission;
    // Null: no discharge date.
    QDateTime Discharge;
    QString ReasonofReferral;
    QString ReferredTo;
    QString UserID;
    QString Remarks;
    // Null unless the patient was referred.
    QDateTime Transferred;
    std::array<QString, 3> ChiefComplaintIDs;
    QString BriefHistory;
    // Written only where the screen asks for the condition on discharge; nullopt: none chosen.
    bool WriteCondition = false;
    std::optional<int> Condition;
    // Written only where the screen shows the ER procedures: the ticked boxes' indexes, the rest blank.
    bool WriteERProcedures = false;
    std::array<QString, 5> ERClassIDs;
    // Not written: whoever is signed in, for whose right "6" the chart opened the record.
    QString SignedInUserID;
};

struct ORRecordSaved
{
    db::CommitResult Commit;
    // An open admitting request of the visit was withdrawn.
    bool RequestWithdrawn = false;
};

// Writes the record in one transaction: the visit's history, its emergency record and out-patient
// history, and, unless the patient is for admission, the withdrawal of an open admitting request. Any
// failure rolls all of it back and throws; a commit left unanswered is looked up. The signed-in user's
// right "6" and the transaction user are tested first, refused with the chart's refusal.
ORRecordSaved saveORRecord(db::Connection &c, const ORRecordEntry &e);

} // namespace discharge
