#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
class ResultSet;
} // namespace db

// The reads of the out-patient discharge record, one function per statement.
namespace discharge {

// The visit's emergency record, as the discharge record shows it.
struct ERMasterRecord
{
    QString ERNum;
    QString ERClassification;
    std::array<QString, 5> ERClassID;
    QString ReasonofReferral;
    QString ReferredTo;
    QString DischargeRemarks;
    // Null where none was recorded.
    QDateTime DateTimeTransferred;
    QString DischargeCondition;
};

// What the visit's out-patient history adds to the patient-search component's record of it.
struct OutpatientHistoryRecord
{
    QString BriefHistory;
    QString ChiefComplaints;
    std::array<QString, 3> ChiefComplaintID;
};

// The first emergency record of the visit; nullopt for a visit without one.
std::optional<ERMasterRecord> erMasterRecord(db::Connection &c, const QString &hospNum, const QString &idNum);
std::optional<OutpatientHistoryRecord> outpatientHistoryRecord(db::Connection &c, const QString &idNum);
// `Remarks` of the diet; nullopt when the diet is not in the catalogue.
std::optional<QString> dietRemark(db::Connection &c, const QString &dietId);

// The patient's past consultations, newest first: admission number, ER number, consultation date,
// first service and first doctor.
struct PastConsultation
{
    QString IdNum;
    QString ERNum;
    QDateTime ConsultationDate;
    QString Service;
    QString DoctorName;
};
QList<PastConsultation> pastConsultations(db::Connection &c, const QString &hospNum);

} // namespace discharge
