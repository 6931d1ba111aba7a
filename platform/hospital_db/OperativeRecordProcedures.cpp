#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDateTime>
#include <QStringList>

namespace hospital_db {

namespace {

enum class Kind { Text, Date, Time, DateTime, Key };

struct SaveArgument
{
    const char *column;
    Kind kind;
};

// The operative record's save, argument by argument; the operating number (31) says which row, 0 a new one.
constexpr SaveArgument saveArguments[] = {
    {"HospNum", Kind::Text},        {"IdNum", Kind::Text},          {"TransDate", Kind::DateTime},
    {"UserID", Kind::Text},         {"SurgeonID1", Kind::Text},     {"SurgeonID2", Kind::Text},
    {"SurgeonID3", Kind::Text},     {"SnurseID1", Kind::Text},      {"SnurseID2", Kind::Text},
    {"CnurseID1", Kind::Text},      {"CnurseID2", Kind::Text},      {"AnestheID", Kind::Text},
    {"Anesthesia", Kind::Text},     {"OperationDate", Kind::Date},  {"OperationTime1", Kind::Time},
    {"OperationTime2", Kind::Time}, {"ProcedureID", Kind::Text},    {"Category", Kind::Text},
    {"SC", Kind::Text},             {"prod", Kind::Text},           {"psod", Kind::Text},
    {"procnd", Kind::Text},         {"psoc", Kind::Text},           {"meds", Kind::Text},
    {"drains", Kind::Text},         {"PF", Kind::Text},             {"ot", Kind::Text},
    {"PatientType", Kind::Text},    {"StationID", Kind::Text},      {"RefNum", Kind::Text},
    {"OperatingNum", Kind::Key},    {"EntryTime", Kind::DateTime},  {"AnesthesiaTime", Kind::Time},
    {"AROD", Kind::Text},           {"Remarks", Kind::Text},        {"PHICCode", Kind::Text},
    {"PatientIn", Kind::Time},      {"PatientOut", Kind::Time},     {"ORNumber", Kind::Text},
    {"Opfindings", Kind::Text},     {"Anesth1", Kind::Text},        {"Anesth2", Kind::Text},
    {"Nurse3", Kind::Text},         {"CNOthers", Kind::Text},       {"SNOthers", Kind::Text},
    {"RVSPoints", Kind::Text},      {"OtherSurgeons", Kind::Text},
};

// A date, a time or both, as a date-time value or in one of the texts the workstation sends
// ("mm/dd/yyyy hh:mm:ss AM/PM", "mm/dd/yyyy", "hh:mm:ss AM/PM", ISO). Null for an empty value.
struct Moment
{
    QDate date;
    QTime time;
};

Moment moment(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return {v.toDateTime().date(), v.toDateTime().time()};
    case QMetaType::QDate:
        return {v.toDate(), QTime(0, 0)};
    case QMetaType::QTime:
        return {QDate(), v.toTime()};
    default:
        break;
    }
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return {};
    for (const char *format : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "yyyy-MM-dd HH:mm:ss.zzz",
                               "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return {t.date(), t.time()};
    }
    for (const char *format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid())
            return {d, QTime(0, 0)};
    }
    for (const char *format : {"hh:mm:ss AP", "h:mm:ss AP", "HH:mm:ss", "H:mm:ss"}) {
        const QTime t = QTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return {QDate(), t};
    }
    throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: ")
                          + text,
                      QStringLiteral("241"));
}

QVariant stored(const QVariant &v, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(db::value::text(v));
    case Kind::Date: {
        const QDate d = moment(v).date;
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case Kind::Time: {
        const QTime t = moment(v).time;
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant(QMetaType(QMetaType::QString));
    }
    case Kind::DateTime: {
        const Moment m = moment(v);
        if (!m.date.isValid())
            return QVariant(QMetaType(QMetaType::QDateTime));
        return QVariant(QDateTime(m.date, m.time.isValid() ? m.time : QTime(0, 0)));
    }
    case Kind::Key:
        break;
    }
    return v;
}

// "last, first" of a doctor, or "last, first middle" of a user, as the pickers show them; empty without one.
QString doctorName(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.DoctorID IS NULL THEN '' ELSE TRIM(COALESCE(%1.LastName, '')) || ', ' || "
                          "TRIM(COALESCE(%1.FirstName, '')) END")
        .arg(alias);
}

QString staffName(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.EmployeeID IS NULL THEN '' ELSE TRIM(COALESCE(%1.LastName, '')) || ', ' || "
                          "COALESCE(%1.FirstName, '') || ' ' || COALESCE(%1.MiddleName, '') END")
        .arg(alias);
}

// The record with the names of its people, the procedure's description and the code's unit.
QString readStatement()
{
    struct Person
    {
        const char *codeColumn;
        const char *nameColumn;
        bool doctor;
    };
    static const Person people[] = {
        {"SurgeonID1", "Surgeon1", true},    {"SurgeonID2", "Surgeon2", true},
        {"SurgeonID3", "Surgeon3", true},    {"AnestheID", "Anesthesiologist", true},
        {"Anesth1", "Anesth1Name", true},    {"Anesth2", "Anesth2Name", true},
        {"AROD", "ARODoctor", true},         {"CnurseID1", "CNurse1", false},
        {"CnurseID2", "CNurse2", false},     {"SnurseID1", "SNurse1", false},
        {"SnurseID2", "SNurse2", false},     {"Nurse3", "Nurse3Name", false},
        {"AsstNurseID1", "AsstNurse1", false}, {"AsstNurseID2", "AsstNurse2", false},
    };
    QStringList names;
    QStringList joins;
    int n = 0;
    for (const Person &p : people) {
        const QString alias = QStringLiteral("p%1").arg(++n);
        if (p.doctor) {
            names << doctorName(alias) + QStringLiteral(" AS ") + QLatin1String(p.nameColumn);
            joins << QStringLiteral("LEFT JOIN BUILD_FILE..tbCoDoctor %1 ON %1.DoctorID = m.%2").arg(alias, QLatin1String(p.codeColumn));
        } else {
            names << staffName(alias) + QStringLiteral(" AS ") + QLatin1String(p.nameColumn);
            joins << QStringLiteral("LEFT JOIN PASSWORD..tbpasswordmain %1 ON %1.EmployeeID = m.%2").arg(alias, QLatin1String(p.codeColumn));
        }
    }
    return QStringLiteral("SELECT m.*, %1, COALESCE(o.OtherRevenue, '') AS Procedures, "
                          "(SELECT r.UNIT FROM MEDICARE..TBMEDRVS r WHERE r.NODE_KEY = m.PHICCode) AS Unit "
                          "FROM STATION..tbORMasterFile m %2 "
                          "LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = m.ProcedureID "
                          "WHERE m.OperatingNum = ? AND m.HospNum = ?")
        .arg(names.join(QStringLiteral(", ")), joins.join(u' '));
}

db::ResultSet saveRecord(db::Connection &c, const db::Params &args)
{
    QStringList columns;
    db::Params values;
    qint64 operatingNum = 0;
    for (int i = 0; i < int(std::size(saveArguments)); ++i) {
        const SaveArgument &a = saveArguments[i];
        if (a.kind == Kind::Key) {
            operatingNum = db::value::integer64(args.at(i));
            continue;
        }
        columns << QLatin1String(a.column);
        values << stored(args.at(i), a.kind);
    }
    if (operatingNum == 0) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        c.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (%1) VALUES (%2)")
                      .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
        operatingNum = c.lastIdentity();
    } else {
        QStringList sets;
        for (const QString &column : columns)
            sets << column + QStringLiteral(" = ?");
        values << operatingNum;
        // A record that another workstation has reset is not written as if it were still there.
        if (c.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 WHERE OperatingNum = ?").arg(sets.join(QStringLiteral(", "))),
                      values)
            == 0)
            throw db::DbError(QStringLiteral("The operative record %1 no longer exists.").arg(operatingNum),
                              QStringLiteral("50000"));
    }
    return db::ResultSet::fromRows({QStringLiteral("OperatingNum")}, {{operatingNum}});
}

} // namespace

void registerOperativeRecordProcedures(db::ProcedureRegistry &registry)
{
    // One operative record by its operating number, for the patient of the hospital number; no row for 0.
    registry.add(QStringLiteral("STATION..sp_Get_ORDiagnosis"),
                 {db::param(QStringLiteral("HospNum")), db::param(QStringLiteral("IdNum")),
                  db::param(QStringLiteral("OperatingNum"))},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     return c.query(readStatement(), {db::value::integer64(args.at(2)), db::value::text(args.at(0))},
                                    db::Cursor::Client);
                 });

    // Creates the record (operating number 0) or rewrites it, and gives its operating number as one row.
    QList<db::ProcedureParam> params;
    for (const SaveArgument &a : saveArguments)
        params << db::param(QLatin1String(a.column));
    registry.add(QStringLiteral("STATION..sp_Save_ORDiagnosis"), params, db::ProcAccess::Writes, saveRecord);

    // The patient's operative records, newest first, by hospital number.
    registry.add(QStringLiteral("STATION..Get_ClinicalOperations"), {db::param(QStringLiteral("HospNum"))},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     return c.query(QStringLiteral(
                                        "SELECT m.IdNum AS \"Admission #\", m.OperationDate AS \"Operation Date\", "
                                        "COALESCE(m.RefNum, '') AS \"Ref #\", COALESCE(m.ProcedureID, '') AS \"Code\", "
                                        "COALESCE(o.OtherRevenue, '') AS \"Procedure\", COALESCE(m.ORNumber, '') AS \"Room\", "
                                        "m.OperatingNum, m.StationID FROM STATION..tbORMasterFile m "
                                        "LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = m.ProcedureID "
                                        "WHERE m.HospNum = ? ORDER BY m.OperatingNum DESC"),
                                    {db::value::text(args.at(0))}, db::Cursor::Client);
                 });

    // The operating-room procedures charged to the patient's admissions and visits, each with the operative
    // record written for its charge (operating number 0 when there is none yet), newest first: those billing
    // has taken up, and those the station posted that wait in its log book for billing (neither revoked nor
    // taken up yet, so that none is listed twice).
    registry.add(QStringLiteral("STATION..sp_Get_Patient_PostedProcedure"), {db::param(QStringLiteral("HospNum"))},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     const QString hospNum = db::value::text(args.at(0));
                     return c.query(QStringLiteral(
                                        "SELECT x.IDNum AS \"Admission #\", x.TransDate AS \"Date Posted\", "
                                        "COALESCE(x.Refnum, '') AS \"Ref #\", COALESCE(x.ItemID, '') AS \"Code\", "
                                        "COALESCE(o.OtherRevenue, x.Description, '') AS \"Procedure\", "
                                        "m.OperationDate AS \"Operation Date\", COALESCE(m.OperatingNum, 0) AS OperatingNum, "
                                        "x.RevenueID FROM ("
                                        "SELECT b.IDNum, b.TransDate, b.Refnum, b.ItemID, NULL AS Description, b.RevenueID, "
                                        "b.Quantity, 1 AS Source, b.BillID AS Line FROM BILLING..tbBillDailyBill b "
                                        "JOIN PATIENT_DATA..tbPatient p ON p.IDNum = b.IDNum WHERE p.HospNum = ? "
                                        "UNION ALL "
                                        "SELECT b.IDNum, b.TransDate, b.Refnum, b.ItemID, NULL, b.RevenueID, b.Quantity, 2, "
                                        "b.BillID FROM BILLING..tbBillOPDailyOut b "
                                        "JOIN PATIENT_DATA..tbOutPatient p ON p.IDNum = b.IDNum WHERE p.HospNum = ? "
                                        "UNION ALL "
                                        "SELECT l.IDNum, l.TransDate, l.Refnum, l.ItemID, l.Description, l.RevenueID, "
                                        "l.Quantity, 3, l.LogBookID FROM STATION..tbNurseLogBook l "
                                        "WHERE l.HospNum = ? AND COALESCE(l.RecordStatus, '') = ''"
                                        ") x "
                                        "LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = x.ItemID "
                                        "LEFT JOIN STATION..tbORMasterFile m ON m.IdNum = x.IDNum AND m.RefNum = x.Refnum "
                                        "WHERE x.RevenueID = 'OR' AND COALESCE(x.Quantity, 0) > 0 "
                                        "ORDER BY x.TransDate DESC, x.Source DESC, x.Line DESC"),
                                    {hospNum, hospNum, hospNum}, db::Cursor::Client);
                 });
}

} // namespace hospital_db
