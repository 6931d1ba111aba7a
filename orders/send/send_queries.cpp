/*
 * Wraps the database calls of the order save and the laboratory form, one step to a function.
 * Nothing here opens a transaction or catches an error, so the callers decide which steps stand or
 * fall together. Procedure arguments are positional, and the functions that take a ready list pass
 * it on unchanged, which leaves its order and length to the caller. Functions that look for a
 * single row report its absence as an empty optional, an empty string or false, not as an error.
 */
#include "send_queries.h"

#include "Connection.h"

namespace orders {

std::optional<RoomTransfer> roomTransfer(db::Connection &c, const QString &idNum, const QString &hospNum,
                                         const QString &room)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..Nurse_CheckPatientRoom"), {idNum, hospNum, room});
    if (!rs.next())
        return std::nullopt;
    return RoomTransfer{rs.text(QStringLiteral("RoomID")), rs.text(QStringLiteral("StationID"))};
}

void deleteSaveScratchRows(db::Connection &c, const QString &userId)
{
    // The workstation is part of the key, so the same user's rows from another workstation are
    // left alone.
    const db::Params keys{userId, c.workstationName()};
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest WHERE UserID = ? AND Workstation = ?"), keys);
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurse_DepartmentCharging WHERE UserID = ? AND Workstation = ?"), keys);
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurse_ChargeReference WHERE UserID = ? AND Workstation = ?"), keys);
}

void takeChargeReference(db::Connection &c, const QString &department, const QString &idNum, const QString &userId,
                         bool withToInclude)
{
    c.call(QStringLiteral("STATION..sp_Nurse_Take_ChargeReference"), {department, idNum, userId, withToInclude ? 1 : 0});
}

QString appendNurseLogBook(db::Connection &c, const QVariantList &arguments)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), arguments);
    // No returned row gives an empty number, which Send_Requests still adds to its list of
    // requests.
    return rs.next() ? rs.text(QStringLiteral("RequestNum")) : QString();
}

void saveStatRequest(db::Connection &c, const QVariantList &arguments)
{
    c.call(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"), arguments);
}

void appendBillAdjustInfo(db::Connection &c, const QVariantList &arguments)
{
    c.call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"), arguments);
}

std::optional<RequestReference> requestNumReferenceNum(db::Connection &c, const QString &idNum, const QString &userId,
                                                       const QString &requestNum, const QString &flag)
{
    db::ResultSet rs =
        c.call(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"), {idNum, userId, requestNum, flag});
    // Only the first row is read, so the procedure's own order decides which request counts as the
    // first.
    if (!rs.next())
        return std::nullopt;
    return RequestReference{rs.text(QStringLiteral("RequestNum")), rs.text(QStringLiteral("ReferenceNum"))};
}

void labNurseCharging(db::Connection &c, const QString &idNum)
{
    c.call(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {idNum});
}

void departmentCharging(db::Connection &c, const QString &department, const QString &idNum, const QString &userId)
{
    // The department becomes part of the procedure's name: "XR" calls sp_Nurse_Save_XRCharging. It
    // is not bound as a value, so pass only fixed codes, as Send_Requests does; the laboratory
    // goes through labNurseCharging.
    c.call(QStringLiteral("STATION..sp_Nurse_Save_%1Charging").arg(department), {idNum, userId});
}

bool requestStands(db::Connection &c, const QString &requestNum)
{
    // The number is bound as an integer, and text that is not a number would be looked up as 0. A
    // null scalar means that no such request is stored.
    return !c.scalar(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                     {requestNum.toLongLong()})
                .isNull();
}

QList<LabFormLine> labStatRequests(db::Connection &c, const QString &idNum, const QString &userId,
                                   const QString &referenceNum)
{
    db::ResultSet rs =
        c.call(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"), {idNum, userId, referenceNum});
    QList<LabFormLine> lines;
    // The values must follow the member order of LabFormLine; as all are texts, a swap would go
    // unnoticed by the compiler. The order of the rows matters too, since Save_LabRequestForm
    // takes the header's Stat and SectionID from the last one.
    while (rs.next())
        lines.append({rs.text(QStringLiteral("Stat")), rs.text(QStringLiteral("SectionID")),
                      rs.text(QStringLiteral("ExamID")), rs.text(QStringLiteral("SpecimenID")),
                      rs.text(QStringLiteral("RequestNum"))});
    return lines;
}

void cleanUpLabRequestForm(db::Connection &c, const QString &userId)
{
    // Only the user is passed, with no workstation as in deleteSaveScratchRows.
    c.call(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {userId});
}

void saveLabRequestForm(db::Connection &c, const QVariantList &values)
{
    c.call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"), values);
}

void setLabPrintGroup(db::Connection &c, const QString &requestNum, const QString &printGroup)
{
    // The revenue condition limits the stamp to laboratory requests; a number belonging to another
    // department changes no row.
    c.execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET PRINTGROUP = ? WHERE REQUESTNUM = ? "
                             "AND REVENUEID = 'LB'"),
              {printGroup, requestNum.trimmed().toLongLong()});
}

} // namespace orders
