#include "Connection.h"
#include "Counter.h"
#include "DbError.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

// The order save of the station: each basket line becomes a request with its log-book line, the
// laboratory lines are kept for the request form, and the departments the hospital charges directly
// are charged. The scratch rows of a save belong to the user and to the workstation of the connection,
// so two workstations saving under one user at the same moment never read each other's.
namespace hospital_db {

namespace {

using db::value::text;

QList<db::ProcedureParam> params(std::initializer_list<const char *> names, int requiredCount)
{
    QList<db::ProcedureParam> list;
    int position = 0;
    for (const char *name : names)
        list.append(position++ < requiredCount ? db::param(QLatin1StringView(name))
                                               : db::optionalParam(QLatin1StringView(name)));
    return list;
}

QList<db::ProcedureParam> params(std::initializer_list<const char *> names)
{
    return params(names, int(names.size()));
}

QVariant argumentNumber(const QVariant &typed, const char *what, const db::number::Range &range)
{
    const std::optional<double> n = db::number::argument(typed, QLatin1String(what), range);
    return n ? QVariant(*n) : QVariant(0.0);
}

QVariant flagNumber(const QVariant &typed, const char *what)
{
    return QVariant(qint64(db::number::wholeArgument(typed, QLatin1String(what), 0, 1).value_or(0)));
}

QString required(const QVariant &typed, const char *what)
{
    const QString value = text(typed).trimmed();
    if (value.isEmpty())
        throw db::DbError(QStringLiteral("The %1 of the request is missing.").arg(QLatin1String(what)), QStringLiteral("23502"));
    return value;
}

QVariant blankToNull(const QString &value)
{
    return value.trimmed().isEmpty() ? QVariant() : QVariant(value);
}

// One line of the basket: its request, its pending log-book line and its place among the requests
// this save may charge directly. Gives the request's own number.
db::ResultSet appendNurseLogBook(db::Connection &c, const db::Params &a)
{
    const QString hospNum = text(a[0]).trimmed();
    const QString idNum = required(a[1], "admission number");
    const QString itemId = required(a[3], "exam code");
    const QString revenueId = required(a[9], "department");
    const QString userId = required(a[12], "user");
    const QVariant amount = argumentNumber(a[4], "amount", db::number::Money);
    const QVariant quantity = argumentNumber(a[5], "quantity", db::number::Quantity);
    const QDateTime requestDate = stationDateTime(a[8]);
    const QString station = text(a[15]).trimmed();
    const QString description = text(a[14]);
    const QString inOut = text(a[2]).trimmed();
    const QString doctorCode = text(a[10]).trimmed();
    const QString doctorName = text(a[22]);
    const QVariant toInclude = flagNumber(a[30], "to-include flag");
    // A line of a department this save charges directly is written with the reference the save took for
    // it before its lines; a request held back from the laboratory's form (to be included) takes none
    // while the form leaves such requests out.
    const qint64 requestNum = c.insertReturningKey(
        QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, "
                       "RequestDate, StationID, UserID, RecordStatus, ToInclude, Remarks, Amount, Description, SectionID, "
                       "Stat, SpecimenID, PatientType, RequestDocID, RequestDocName, TransplantID, DialysisID, AMPickUp, "
                       "Portable, Reason, RequestingDoctor, OnCall, DosageID, IsGeneric, ChargeRefNum) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "(SELECT r.RefNum FROM STATION..tbNurse_ChargeReference r WHERE r.UserID = ? AND r.Workstation = ? "
                       "AND r.IdNum = ? AND r.RevenueID = ? AND (r.WithToInclude = 1 OR ? = 0)))"),
        {idNum, hospNum, itemId, revenueId, quantity, requestDate, station, userId, toInclude, blankToNull(text(a[13])),
         amount, description, text(a[7]).trimmed(), text(a[16]).trimmed(), text(a[18]).trimmed(), inOut, doctorCode,
         doctorName, text(a[19]).trimmed(), text(a[20]).trimmed(), flagNumber(a[21], "AM pick-up"),
         flagNumber(a[23], "portable"), text(a[24]), text(a[25]), text(a[26]), text(a[6]).trimmed(),
         text(a[17]).trimmed(), userId, c.workstationName(), idNum, revenueId, toInclude},
        QStringLiteral("RequestNum"));
    // The request's line in the station's log book and its place among the save's lines, with the
    // request's charge reference.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, "
                             "Quantity, Amount, Refnum, UserID, StationID, RecordStatus, PatientType, RequestDocID, "
                             "RequestDocName, Remarks, RequestNum, TransCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                             "COALESCE((SELECT f.ChargeRefNum FROM STATION..tbNurseCommunicationFile f WHERE f.RequestNum = ?), ''), "
                             "?, ?, '', ?, ?, ?, ?, ?, "
                             "(SELECT 'X' FROM STATION..tbNurseCommunicationFile f WHERE f.RequestNum = ? AND f.ChargeRefNum IS NOT NULL))"),
              {idNum, hospNum, requestDate, revenueId, itemId, description, quantity, amount, requestNum, userId, station, inOut,
               doctorCode, doctorName, text(a[13]).trimmed(), requestNum, requestNum});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, Workstation, IdNum, RevenueID, ItemID, "
                             "RequestNum, RefNum) VALUES (?, ?, ?, ?, ?, ?, "
                             "(SELECT f.ChargeRefNum FROM STATION..tbNurseCommunicationFile f WHERE f.RequestNum = ?))"),
              {userId, c.workstationName(), idNum, revenueId, itemId, requestNum, requestNum});
    return db::ResultSet::fromRows({QStringLiteral("RequestNum")}, {{requestNum}});
}

// A laboratory line of the save for its request form: the request the save wrote last for that exam
// and not yet recorded.
db::ResultSet saveStatRequest(db::Connection &c, const db::Params &a)
{
    const QString examId = required(a[0], "exam code");
    const QString userId = required(a[3], "user");
    const QString workstation = c.workstationName();
    db::ResultSet request = c.query(
        QStringLiteral("SELECT d.RequestNum, d.IdNum FROM STATION..tbNurse_DepartmentCharging d "
                       "WHERE d.UserID = ? AND d.Workstation = ? AND d.RevenueID = 'LB' AND d.ItemID = ? "
                       "AND NOT EXISTS (SELECT 1 FROM STATION..tbNurse_StatRequest s WHERE s.UserID = d.UserID "
                       "AND s.Workstation = d.Workstation AND s.RequestNum = d.RequestNum) "
                       "ORDER BY d.RequestNum DESC"),
        {userId, workstation, examId});
    if (!request.next())
        throw db::DbError(QStringLiteral("No laboratory request of this save for exam %1.").arg(examId), QStringLiteral("23503"));
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (UserID, Workstation, IdNum, RequestNum, ExamID, "
                             "SpecimenID, SectionID, Stat, StationID, RequestDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {userId, workstation, request.text(QStringLiteral("IdNum")), request.value(QStringLiteral("RequestNum")),
               examId, text(a[1]), text(a[2]), text(a[4]), text(a[5]).trimmed(), stationDateTime(a[6])});
    return {};
}

// The laboratory requests of the user's save at this workstation with their charge reference; one
// request's when a request number is given.
db::ResultSet requestNumReferenceNum(db::Connection &c, const db::Params &a)
{
    const QString requestNum = text(a[2]).trimmed();
    QString sql = QStringLiteral("SELECT RequestNum, COALESCE(RefNum, '') AS ReferenceNum "
                                 "FROM STATION..tbNurse_DepartmentCharging WHERE UserID = ? AND Workstation = ? "
                                 "AND IdNum = ? AND RevenueID = 'LB'");
    db::Params values{text(a[1]).trimmed(), c.workstationName(), text(a[0]).trimmed()};
    if (!requestNum.isEmpty()) {
        sql += QStringLiteral(" AND RequestNum = ?");
        values.append(db::number::wholeArgument(requestNum, QStringLiteral("request number")).value_or(0));
    }
    return c.query(sql + QStringLiteral(" ORDER BY RequestNum"), values);
}

// "?, ?, ..." for `n` values.
QString markers(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// The next reference of the department's series.
QString drawReference(db::Connection &c, const QString &revenueId)
{
    const std::optional<qint64> drawn = db::drawCounter(c, QStringLiteral("STATION..tbNurseDirectChargeCounter"),
                                                        QStringLiteral("NextRefNum"), QStringLiteral("RevenueID = ?"), {revenueId});
    if (!drawn)
        throw db::DbError(QStringLiteral("No charge reference series is set for department %1.").arg(revenueId),
                          QStringLiteral("23503"));
    return revenueId + QStringLiteral("%1").arg(*drawn, 8, 10, QLatin1Char('0'));
}

// The department's reference for this save at this workstation, taken before its lines (which carry
// it), given up now that the department's charging has come; none when the save took none.
std::optional<QString> givenUpReference(db::Connection &c, const QString &revenueId, const QString &idNum, const QString &where,
                                        const db::Params &values)
{
    db::ResultSet taken = c.query(QStringLiteral("DELETE FROM STATION..tbNurse_ChargeReference WHERE RevenueID = ? AND IdNum = ? "
                                                 "AND Workstation = ?")
                                      + where + QStringLiteral(" RETURNING RefNum"),
                                  db::Params{revenueId, idNum, c.workstationName()} + values);
    if (!taken.next())
        return std::nullopt;
    return taken.text(QStringLiteral("RefNum"));
}

// A reference for this save's lines of the department, before they are sent: each is written with it.
db::ResultSet takeChargeReference(db::Connection &c, const db::Params &a)
{
    const QString revenueId = required(a[0], "department");
    const QString idNum = required(a[1], "admission number");
    const QString userId = required(a[2], "user");
    const QString reference = drawReference(c, revenueId);
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurse_ChargeReference (UserID, Workstation, IdNum, RevenueID, RefNum, "
                             "WithToInclude) VALUES (?, ?, ?, ?, ?, ?)"),
              {userId, c.workstationName(), idNum, revenueId, reference, flagNumber(a[3], "to-include flag")});
    return db::ResultSet::fromRows({QStringLiteral("RefNum")}, {{reference}});
}

// Charges the department's requests picked by `where` (over tbNurse_DepartmentCharging d) under one
// reference of its series, each table of them in one statement; nothing is drawn when there is none to
// charge. Gives the requests charged. A save that took its reference before its lines has none left.
QList<qint64> chargeDirectly(db::Connection &c, const QString &revenueId, const QString &where, const db::Params &values)
{
    db::ResultSet rows = c.query(QStringLiteral("SELECT d.ChargingID, d.RequestNum FROM STATION..tbNurse_DepartmentCharging d "
                                                "WHERE d.RevenueID = ? AND d.RefNum IS NULL AND ")
                                     + where + QStringLiteral(" ORDER BY d.RequestNum"),
                                 db::Params{revenueId} + values);
    db::Params chargings;
    db::Params requests;
    QList<qint64> charged;
    while (rows.next()) {
        chargings << rows.integer64(QStringLiteral("ChargingID"));
        requests << rows.integer64(QStringLiteral("RequestNum"));
        charged << rows.integer64(QStringLiteral("RequestNum"));
    }
    if (charged.isEmpty())
        return charged;
    const QString reference = drawReference(c, revenueId);
    c.execute(QStringLiteral("UPDATE STATION..tbNurse_DepartmentCharging SET RefNum = ? WHERE ChargingID IN (%1)")
                  .arg(markers(chargings.size())),
              db::Params{reference} + chargings);
    c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ChargeRefNum = ? WHERE RequestNum IN (%1)")
                  .arg(markers(requests.size())),
              db::Params{reference} + requests);
    c.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET Refnum = ?, TransCode = 'X' WHERE RequestNum IN (%1)")
                  .arg(markers(requests.size())),
              db::Params{reference} + requests);
    return charged;
}

// The laboratory lines the save recorded for its form, at this workstation; the laboratory takes each
// up in its log book under the reference.
db::ResultSet labNurseCharging(db::Connection &c, const db::Params &a)
{
    const QString idNum = required(a[0], "admission number");
    if (const std::optional<QString> taken = givenUpReference(c, QStringLiteral("LB"), idNum, {}, {})) {
        c.execute(QStringLiteral("INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, LabSectionID, Reference) "
                                 "SELECT CAST(f.RequestNum AS TEXT), f.IdNum, f.ItemID, f.SectionID, f.ChargeRefNum "
                                 "FROM STATION..tbNurseCommunicationFile f "
                                 "INNER JOIN STATION..tbNurse_DepartmentCharging d ON d.RequestNum = f.RequestNum "
                                 "WHERE d.RevenueID = 'LB' AND d.IdNum = ? AND d.Workstation = ? AND d.RefNum = ? "
                                 "AND EXISTS (SELECT 1 FROM STATION..tbNurse_StatRequest s WHERE s.RequestNum = d.RequestNum "
                                 "AND s.UserID = d.UserID AND s.Workstation = d.Workstation) ORDER BY f.RequestNum"),
                  {idNum, c.workstationName(), *taken});
        return {};
    }
    const QList<qint64> charged = chargeDirectly(
        c, QStringLiteral("LB"),
        QStringLiteral("d.IdNum = ? AND d.Workstation = ? AND EXISTS (SELECT 1 FROM STATION..tbNurse_StatRequest s "
                       "WHERE s.RequestNum = d.RequestNum AND s.UserID = d.UserID AND s.Workstation = d.Workstation)"),
        {idNum, c.workstationName()});
    if (charged.isEmpty())
        return {};
    db::Params requests;
    for (qint64 requestNum : charged)
        requests << requestNum;
    c.execute(QStringLiteral("INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, LabSectionID, Reference) "
                             "SELECT CAST(RequestNum AS TEXT), IdNum, ItemID, SectionID, ChargeRefNum "
                             "FROM STATION..tbNurseCommunicationFile WHERE RequestNum IN (%1) ORDER BY RequestNum")
                  .arg(markers(requests.size())),
              requests);
    return {};
}

db::ProcedureBody departmentCharging(const QString &revenueId)
{
    return [revenueId](db::Connection &c, const db::Params &a) {
        const QString idNum = required(a[0], "admission number");
        const QString userId = required(a[1], "user");
        if (!givenUpReference(c, revenueId, idNum, QStringLiteral(" AND UserID = ?"), {userId}))
            chargeDirectly(c, revenueId, QStringLiteral("d.IdNum = ? AND d.UserID = ? AND d.Workstation = ?"),
                           {idNum, userId, c.workstationName()});
        return db::ResultSet();
    };
}

// The laboratory lines of the user's last save at this workstation for the admission, as written; only
// those charged under the reference when one is given.
db::ResultSet labStatRequests(db::Connection &c, const db::Params &a)
{
    QString sql = QStringLiteral("SELECT s.Stat, s.SectionID, s.ExamID, s.SpecimenID, s.RequestNum "
                                 "FROM STATION..tbNurse_StatRequest s "
                                 "INNER JOIN STATION..tbNurseCommunicationFile f ON f.RequestNum = s.RequestNum "
                                 "WHERE s.IdNum = ? AND s.UserID = ? AND s.Workstation = ?");
    db::Params values{text(a[0]).trimmed(), text(a[1]).trimmed(), c.workstationName()};
    if (const QString reference = text(a[2]).trimmed(); !reference.isEmpty()) {
        sql += QStringLiteral(" AND f.ChargeRefNum = ?");
        values.append(reference);
    }
    return c.query(sql + QStringLiteral(" ORDER BY s.StatRequestID"), values);
}

db::ResultSet cleanUpLabRequestForm(db::Connection &c, const db::Params &a)
{
    c.execute(QStringLiteral("DELETE FROM LABORATORY..tbLabRequestForm WHERE UserID = ? AND Workstation = ?"),
              {text(a[0]).trimmed(), c.workstationName()});
    return {};
}

db::ResultSet saveLabRequestForm(db::Connection &c, const db::Params &a)
{
    c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabRequestForm (UserID, Workstation, FormKind, ExamID, SpecimenID, "
                             "SectionID, ProcessedBy, RequestType, AccountNum, RequestNum, RequestDocID, RequestDate, EnteredBy) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {required(a[3], "user"), c.workstationName(), text(a[0]), text(a[1]), text(a[2]), text(a[4]),
               text(a[5]).trimmed(), text(a[6]), text(a[7]).trimmed(), text(a[8]).trimmed(), text(a[9]).trimmed(),
               stationDateTime(a[10]), text(a[11]).trimmed()});
    return {};
}

// The form's lines as the request-form template prints them: the user's rows at this workstation. A row's
// type is the STAT flag ("Y") or, from the posted exams' reprint, the priority written out.
db::ResultSet labRequestFormRows(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT f.RequestNum, f.ExamID, COALESCE(e.LabExam, f.ExamID) AS ExamName, "
                                  "TRIM(COALESCE(f.SectionID, '')) AS SectionID, COALESCE(s.SectionName, '') AS SectionName, "
                                  "TRIM(COALESCE(f.SpecimenID, '')) AS SpecimenID, "
                                  "CASE WHEN TRIM(COALESCE(f.RequestType, '')) IN ('Y', 'STAT') THEN 'STAT' ELSE 'ROUTINE' END AS Priority, "
                                  "f.AccountNum, f.RequestDocID, f.RequestDate "
                                  "FROM LABORATORY..tbLabRequestForm f "
                                  "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = f.ExamID "
                                  "LEFT OUTER JOIN LABORATORY..tbLabSection s ON s.LabSectionID = TRIM(f.SectionID) "
                                  "WHERE f.UserID = ? AND f.Workstation = ? ORDER BY f.FormRowID"),
                   {text(a[0]).trimmed(), c.workstationName()});
}

// The room the admission lies in when it is not the one the chart shows.
db::ResultSet checkPatientRoom(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT p.RoomID, COALESCE(r.StationID, '') AS StationID FROM PATIENT_DATA..tbPatient p "
                                  "LEFT OUTER JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
                                  "WHERE p.IDNum = ? AND p.HospNum = ? AND TRIM(COALESCE(p.RoomID, '')) <> '' "
                                  "AND UPPER(TRIM(p.RoomID)) <> UPPER(?)"),
                   {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed()});
}

} // namespace

void registerOrderSendProcedures(db::ProcedureRegistry &registry)
{
    using db::ProcAccess;
    registry.add(QStringLiteral("STATION..Nurse_CheckPatientRoom"), params({"IDNum", "HospNum", "RoomID"}), ProcAccess::Reads,
                 checkPatientRoom);
    // The ward requests send the first 23; the order save 27, and client ZOVA 31.
    registry.add(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                 params({"HospNum", "IDNum", "PatientType", "ItemID", "Amount", "Quantity", "DosageID", "SectionID",
                         "RequestDate", "RevenueID", "RequestDocID", "Reserved2", "UserID", "Remarks", "Description",
                         "StationID", "Stat", "IsGeneric", "SpecimenID", "TransplantID", "DialysisID", "AMPickUp",
                         "RequestDocName", "Portable", "Reason", "RequestingDoctor", "OnCall", "Reserved4", "Reserved5",
                         "Reserved6", "ToInclude"},
                        23),
                 ProcAccess::Writes, appendNurseLogBook);
    registry.add(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                 params({"ExamID", "SpecimenID", "SectionID", "UserID", "Stat", "StationID", "RequestDate"}),
                 ProcAccess::Writes, saveStatRequest);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                 params({"IDNum", "UserID", "RequestNum", "Flag"}), ProcAccess::Reads, requestNumReferenceNum);
    registry.add(QStringLiteral("STATION..sp_Nurse_Take_ChargeReference"), params({"RevenueID", "IDNum", "UserID", "WithToInclude"}),
                 ProcAccess::Writes, takeChargeReference);
    registry.add(QStringLiteral("LABORATORY..Lab_NurseCharging2"), params({"IDNum"}), ProcAccess::Writes, labNurseCharging);
    for (const char *department : {"XR", "US", "CT", "HS"})
        registry.add(QStringLiteral("STATION..sp_Nurse_Save_%1Charging").arg(QLatin1String(department)),
                     params({"IDNum", "UserID"}), ProcAccess::Writes, departmentCharging(QLatin1String(department)));
    registry.add(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                 params({"IDNum", "UserID", "ReferenceNum"}), ProcAccess::Reads, labStatRequests);
    registry.add(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), params({"UserID"}), ProcAccess::Writes,
                 cleanUpLabRequestForm);
    registry.add(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
                 params({"FormKind", "ExamID", "SpecimenID", "UserID", "SectionID", "ProcessedBy", "RequestType",
                         "AccountNum", "RequestNum", "RequestDocID", "RequestDate", "EnteredBy"}),
                 ProcAccess::Writes, saveLabRequestForm);
    registry.add(QStringLiteral("LABORATORY..Lab_Get_RequestForm"), params({"UserID"}), ProcAccess::Reads,
                 labRequestFormRows);
}

} // namespace hospital_db
