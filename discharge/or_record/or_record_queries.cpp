/*
 * Reads the records that the out-patient discharge record is built from: the visit's emergency
 * entry, its history, a diet remark and the patient's earlier consultations. The functions share
 * no state; each runs one statement on the caller's connection and copies the columns by name into
 * plain values. The single-record reads return nullopt when no row matches, so a missing record
 * stays distinct from one with blank fields, while the list read returns an empty list.
 */
#include "or_record_queries.h"

#include "Connection.h"

namespace discharge {

std::optional<ERMasterRecord> erMasterRecord(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    // Sorting by ERMasterID before the one-row limit makes the choice repeatable: with entries 12
    // and 15 for a visit, 12 is returned. The parameters follow the placeholders, admission number
    // first, which is the reverse of this function's own arguments.
    db::ResultSet rs = c.query(QStringLiteral("SELECT ERNum, ERClassification, ERClassID1, ERClassID2, ERClassID3, ERClassID4, ERClassID5, "
                                              "ReasonofReferral, ReferredTo, DischargeRemarks, DateTimeTransferred, DischargeCondition "
                                              "FROM PATIENT_DATA..tbERMaster WHERE IDNum = ? AND HospNum = ? ORDER BY ERMasterID")
                                   + c.dialect().limit(1),
                               {idNum.trimmed(), hospNum.trimmed()});
    if (!rs.next())
        return std::nullopt;
    ERMasterRecord r;
    r.ERNum = rs.text(QStringLiteral("ERNum"));
    r.ERClassification = rs.text(QStringLiteral("ERClassification"));
    // The array counts from 0 and the columns from 1, so i = 4 fills the last slot from
    // ERClassID5.
    for (int i = 0; i < 5; ++i)
        r.ERClassID[i] = rs.text(QStringLiteral("ERClassID%1").arg(i + 1));
    r.ReasonofReferral = rs.text(QStringLiteral("ReasonofReferral"));
    r.ReferredTo = rs.text(QStringLiteral("ReferredTo"));
    r.DischargeRemarks = rs.text(QStringLiteral("DischargeRemarks"));
    r.DateTimeTransferred = rs.dateTime(QStringLiteral("DateTimeTransferred"));
    r.DischargeCondition = rs.text(QStringLiteral("DischargeCondition"));
    return r;
}

std::optional<OutpatientHistoryRecord> outpatientHistoryRecord(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT BriefHistory, ChiefComplaints, ChiefComplaintID1, ChiefComplaintID2, ChiefComplaintID3 "
                                              "FROM PATIENT_DATA..tbOutpatientHistory WHERE IDNum = ?"),
                               {idNum.trimmed()});
    if (!rs.next())
        return std::nullopt;
    OutpatientHistoryRecord r;
    r.BriefHistory = rs.text(QStringLiteral("BriefHistory"));
    r.ChiefComplaints = rs.text(QStringLiteral("ChiefComplaints"));
    // Same shift as the emergency classes: slot 0 comes from ChiefComplaintID1, slot 2 from
    // ChiefComplaintID3.
    for (int i = 0; i < 3; ++i)
        r.ChiefComplaintID[i] = rs.text(QStringLiteral("ChiefComplaintID%1").arg(i + 1));
    return r;
}

std::optional<QString> dietRemark(db::Connection &c, const QString &dietId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Remarks FROM BUILD_FILE..tbCoDiet WHERE DietID = ?"), {dietId.trimmed()});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("Remarks"));
}

QList<PastConsultation> pastConsultations(db::Connection &c, const QString &hospNum)
{
    db::ResultSet rs = c.call(QStringLiteral("PATIENT_DATA..sp_Get_ERPastConsultation"), {hospNum});
    QList<PastConsultation> rows;
    // The values are matched to the fields of PastConsultation by position, and four of the five
    // are strings, so a swapped pair would still compile. The rows keep the order in which the
    // procedure returns them.
    while (rs.next())
        rows.append({rs.text(QStringLiteral("IDNum")), rs.text(QStringLiteral("ERNum")), rs.dateTime(QStringLiteral("AdmDate")),
                     rs.text(QStringLiteral("Service")), rs.text(QStringLiteral("DoctorName"))});
    return rows;
}

} // namespace discharge
