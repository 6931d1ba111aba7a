/*
 * Runs one statement or stored procedure per function and turns its first row into a plain value
 * or struct. The functions keep no state between calls and catch nothing, so an exception from the
 * connection reaches the caller. What a missing row becomes differs: nullopt for most lookups, but
 * false, 1, an empty string or an invalid QVariant where the return type is not optional.
 */
#include "exam_request_queries.h"

#include "Connection.h"

namespace core {

namespace {

// Shared by the two procedure calls below. A row whose column is empty still gives a value, so
// callers must tell "no row" (nullopt) from "row with empty text".
std::optional<QString> firstText(db::ResultSet rs, const QString &column)
{
    if (!rs.next())
        return std::nullopt;
    return rs.text(column);
}

} // namespace

std::optional<QString> pendingRequestDate(db::Connection &c, const QString &idNum, const QString &code,
                                          const QString &departmentCode)
{
    return firstText(c.call(QStringLiteral("STATION..Nurse_CheckExamStatus"), {idNum, code, departmentCode}),
                     QStringLiteral("Requestdate"));
}

std::optional<QString> processedTodayAt(db::Connection &c, const QString &idNum, const QString &code,
                                        const QString &departmentCode)
{
    return firstText(c.call(QStringLiteral("STATION..Nurse_CheckExam_Posted"), {idNum, code, departmentCode}),
                     QStringLiteral("ProcessDate"));
}

LabExamSpecimens labExamSpecimens(db::Connection &c, const QString &examId)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {examId});
    LabExamSpecimens specimens;
    // The count covers the whole result while only the first row is read below, so a count above 1
    // tells the caller that code and description are just one of several specimens.
    specimens.count = rs.rowCount();
    if (rs.next()) {
        specimens.code = rs.text(QStringLiteral("Code"));
        specimens.description = rs.text(QStringLiteral("Description"));
    }
    return specimens;
}

std::optional<LabStatFacts> labStatFacts(db::Connection &c, const QString &labExamId)
{
    // GETDATE() comes back on the exam's own row, so the stat flag can be judged by the server's
    // time and not by the workstation's clock. With no such exam there is no time either.
    db::ResultSet rs = c.query(QStringLiteral("SELECT Stat, GETDATE() AS ServerNow FROM BUILD_FILE..tbCoLabExam "
                                              "WHERE LabExamID = ?"),
                               {labExamId});
    if (!rs.next())
        return std::nullopt;
    return LabStatFacts{rs.text(QStringLiteral("Stat")), rs.dateTime(QStringLiteral("ServerNow"))};
}

bool requestToInclude(db::Connection &c, const QString &requestNum)
{
    // COALESCE makes a Null toinclude count as 0, so a request that was never marked gives false,
    // just like an unknown request number.
    db::ResultSet rs = c.query(QStringLiteral("SELECT requestnum FROM STATION..tbNurseCommunicationFile "
                                              "WHERE requestnum = ? AND COALESCE(toinclude, 0) = 1"),
                               {requestNum});
    return rs.next();
}

std::optional<RequestState> requestState(db::Connection &c, const QString &requestNum)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_Check_Request"), {requestNum});
    if (!rs.next())
        return std::nullopt;
    return RequestState{rs.text(QStringLiteral("StationID")),   rs.text(QStringLiteral("RecordStatus")),
                        rs.text(QStringLiteral("RevokeBy")),    rs.dateTime(QStringLiteral("RevokeDate")),
                        rs.text(QStringLiteral("ProcessBy")),   rs.dateTime(QStringLiteral("ProcessDate"))};
}

double examMaxQty(db::Connection &c, ExamCatalogue catalogue, const QString &examId)
{
    // Table and key names cannot be bound as parameters, so they are chosen from these fixed
    // literals and only examId goes in through the placeholder. The last branch takes whatever is
    // neither Laboratory nor Xray, so a new catalogue value needs its own case here and in the key
    // below.
    const char *table = catalogue == ExamCatalogue::Laboratory ? "BUILD_FILE..tbCoLabExam"
                        : catalogue == ExamCatalogue::Xray     ? "BUILD_FILE..tbCoXrayExam"
                                                               : "BUILD_FILE..tbcoUltraExam";
    const char *key = catalogue == ExamCatalogue::Laboratory ? "LabExamID"
                      : catalogue == ExamCatalogue::Xray     ? "XrayexamID"
                                                             : "UltraexamID";
    // With both flags 1 a MaxQty of 5 gives 5 and a Null MaxQty gives 1; with either flag 0 or
    // Null the result is 1 even if MaxQty is 5.
    db::ResultSet rs = c.query(QStringLiteral("SELECT CASE WHEN COALESCE(Isprocedure, 0) = 1 AND COALESCE(Openquantity, 0) = 1 "
                                              "THEN COALESCE(MaxQty, 1) ELSE 1 END AS MaxQty FROM %1 WHERE %2 = ?")
                                   .arg(QLatin1StringView(table), QLatin1StringView(key)),
                               {examId});
    return rs.next() ? rs.number(QStringLiteral("MaxQty")) : 1.0;
}

QString labSectionId(db::Connection &c, const QString &labExamId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT LabSectionID FROM BUILD_FILE..tbCoLabExam WHERE LabExamID = ?"),
                               {labExamId});
    // Trimming drops the padding a fixed-width column would bring, so callers can compare the id
    // directly.
    return rs.next() ? rs.text(QStringLiteral("LabSectionID")).trimmed() : QString();
}

QVariant examFixedRate(db::Connection &c, const QString &departmentCode, const QString &itemCode)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT BUILD_FILE.dbo.fn_isExamFixedRate(?, ?) AS isFixRate"),
                               {departmentCode, itemCode});
    return rs.next() ? rs.value(QStringLiteral("isFixRate")) : QVariant();
}

} // namespace core
