#include "Connection.h"
#include "Dialect.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"
#include "UserChecks.h"

#include <QDateTime>
#include <QStringList>
#include <limits>
#include <vector>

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

// The nurses' record gives 49 values: the same up to 45, then these four.
constexpr SaveArgument nursesRecordArguments[] = {
    {"OtherSurgeons", Kind::Text}, {"OperationDateEnd", Kind::Date}, {"OperationDescription", Kind::Text},
    {"AnesOthers", Kind::Text},
};
constexpr int sharedArgumentCount = 45;
constexpr int longFormCount = sharedArgumentCount + int(std::size(nursesRecordArguments));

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
        return {v.toDate(), QTime()};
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
            return {d, QTime()};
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

bool isEmpty(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A value of one kind given where the column holds another (a date alone in a time column): refused,
// rather than stored as midnight or as nothing.
[[noreturn]] void wrongKind(const char *column, const QVariant &v, const char *kind)
{
    throw db::DbError(QStringLiteral("%1 takes %2; \"%3\" is not one.").arg(QLatin1String(column), QLatin1String(kind),
                                                                            db::value::text(v).trimmed()),
                      QStringLiteral("241"));
}

QVariant stored(const QVariant &v, const SaveArgument &a)
{
    switch (a.kind) {
    case Kind::Text:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(db::value::text(v));
    case Kind::Date: {
        const QDate d = moment(v).date;
        if (!d.isValid() && !isEmpty(v))
            wrongKind(a.column, v, "a date");
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case Kind::Time: {
        const QTime t = moment(v).time;
        if (!t.isValid() && !isEmpty(v))
            wrongKind(a.column, v, "a time of day");
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant(QMetaType(QMetaType::QString));
    }
    case Kind::DateTime: {
        const Moment m = moment(v);
        if (!m.date.isValid() && !isEmpty(v))
            wrongKind(a.column, v, "a date and time");
        if (!m.date.isValid())
            return QVariant(QMetaType(QMetaType::QDateTime));
        return QVariant(QDateTime(m.date, m.time.isValid() ? m.time : QTime(0, 0)));
    }
    case Kind::Key:
        break;
    }
    return v;
}

// The record's operating number; 0 (a new record) when empty.
qint64 operatingNumber(const QVariant &v)
{
    return db::number::wholeArgument(v, QStringLiteral("operating number"), 0, std::numeric_limits<qint64>::max())
        .value_or(0);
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

// The record's signatures: who may sign each (a doctor linked to the signing user, or a nurse who signs
// as the code itself), the signer's user code and the server's time of signing.
struct Signature
{
    const char *person;
    bool doctor;
    const char *signId;
    const char *signDate;
};

constexpr Signature signatures[] = {
    {"SurgeonID1", true, "SurgeonSignID", "SurgeonDateSign"},
    {"SurgeonID2", true, "ASurgeonSignID", "ASurgeonDateSign"},
    {"AnestheID", true, "AnestSignID", "AnesDateSign"},
    {"CnurseID1", false, "CNurseSignID", "CNurseDateSign"},
    {"SnurseID1", false, "SNurseSignID", "SNurseDateSign"},
};

const QString SaveRefusal = QStringLiteral("Sorry, you don't have access to save clinical operation.");
const QString ResetRefusal = QStringLiteral("Sorry, you don't have access to reset clinical operations.");
const QString SignerRefusal = QStringLiteral("Sorry, the user code and access code given for this signature are not valid "
                                             "for the operating room.");

// The record's row with its signing people and their signatures, locked until the caller's transaction
// ends, so that a save and a sign-off of the same record come one wholly after the other.
db::ResultSet lockedSignatures(db::Connection &c, qint64 operatingNum)
{
    QStringList columns;
    for (const Signature &s : signatures)
        columns << QLatin1String(s.person) << QLatin1String(s.signId);
    return c.query(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?")
                           .arg(columns.join(QStringLiteral(", ")))
                       + c.dialect().lockRows(),
                   {operatingNum});
}

// Creates or rewrites the record: the memorandum's 47 values for a user with right "36", the nurses'
// record's 49 for the signed-in user it names, who needs no right. A signature stays only with the
// person who signed it: where the save names another person for a signed role, the signature goes with
// the same write, and the result's WithdrawnSignatures names its sign-id columns ("|" between them).
db::ResultSet saveRecord(db::Connection &c, const db::Params &args)
{
    // The last two values are left out only by the 47 of the memorandum; the engine fills them unset.
    const bool longForm = args.size() == longFormCount && args.at(longFormCount - 1).isValid();
    if (!longForm)
        requireRight(c, db::value::text(args.at(3)), QStringLiteral("36"), SaveRefusal);
    std::vector<SaveArgument> form(std::begin(saveArguments), std::end(saveArguments));
    if (longForm) {
        form.resize(sharedArgumentCount);
        form.insert(form.end(), std::begin(nursesRecordArguments), std::end(nursesRecordArguments));
    }
    QStringList columns;
    db::Params values;
    qint64 operatingNum = 0;
    for (int i = 0; i < int(form.size()); ++i) {
        const SaveArgument &a = form[i];
        if (a.kind == Kind::Key) {
            operatingNum = operatingNumber(args.at(i));
            continue;
        }
        columns << QLatin1String(a.column);
        values << stored(args.at(i), a);
    }
    QStringList withdrawn;
    if (operatingNum == 0) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        c.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (%1) VALUES (%2)")
                      .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
        operatingNum = c.lastIdentity();
    } else {
        db::ResultSet current = lockedSignatures(c, operatingNum);
        // A record that another workstation has reset is not written as if it were still there.
        if (!current.next())
            throw db::DbError(QStringLiteral("The operative record %1 no longer exists.").arg(operatingNum),
                              QStringLiteral("50000"));
        QStringList sets;
        for (const QString &column : std::as_const(columns))
            sets << column + QStringLiteral(" = ?");
        for (const Signature &s : signatures) {
            const QString person = db::value::text(values.at(columns.indexOf(QLatin1String(s.person))));
            if (current.text(QLatin1String(s.signId)).isEmpty() || person == current.text(QLatin1String(s.person)))
                continue;
            sets << QLatin1String(s.signId) + QStringLiteral(" = NULL") << QLatin1String(s.signDate) + QStringLiteral(" = NULL");
            withdrawn << QLatin1String(s.signId);
        }
        values << operatingNum;
        c.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 WHERE OperatingNum = ?").arg(sets.join(QStringLiteral(", "))),
                  values);
    }
    return db::ResultSet::fromRows({QStringLiteral("OperatingNum"), QStringLiteral("WithdrawnSignatures")},
                                   {{operatingNum, withdrawn.join(u'|')}});
}

// Signs one role of the record for the user whose enciphered access code is given, when that user is the
// role's person and has a signature on file. The result names the outcome: "SIGNED", "NO RECORD",
// "CHANGED" (the record names someone other than `Signer`, the person the caller showed), "NOT THE
// SIGNER" or "NO SIGNATURE"; only "SIGNED" writes. Refuses a user whose code is not the user's.
db::ResultSet signRecord(db::Connection &c, const db::Params &args)
{
    const qint64 operatingNum = operatingNumber(args.at(0));
    const QString column = db::value::text(args.at(1)).trimmed();
    const QString user = db::value::text(args.at(2)).trimmed();
    const QString shown = db::value::text(args.at(4));
    const Signature *role = nullptr;
    for (const Signature &s : signatures)
        if (column.compare(QLatin1String(s.signId), Qt::CaseInsensitive) == 0)
            role = &s;
    if (!role)
        throw db::DbError(QStringLiteral("%1 is not a signature of the operative record.").arg(column),
                          QStringLiteral("50000"));
    // The slow check of the code runs before the record's row is held.
    if (user.isEmpty() || !departmentUser(c, user, db::value::text(args.at(3)), OperatingRoomDepartment))
        throw db::DbError(SignerRefusal, QStringLiteral("50000"), {}, db::ErrorKind::Permission);
    const auto outcome = [](const char *result) {
        return db::ResultSet::fromRows({QStringLiteral("Result")}, {{QLatin1String(result)}});
    };
    db::ResultSet current = lockedSignatures(c, operatingNum);
    if (!current.next())
        return outcome("NO RECORD");
    const QString person = current.text(QLatin1String(role->person));
    if (person != shown)
        return outcome("CHANGED");
    // A nurse signs under the very code the record names: no trimming, no folding of case.
    const bool isSigner =
        role->doctor ? c.query(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ? AND UserID = ?"),
                               {person, user})
                           .next()
                     : !person.isEmpty() && person.compare(user, Qt::CaseSensitive) == 0;
    if (!isSigner)
        return outcome("NOT THE SIGNER");
    if (!c.query(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbDBImage WHERE TableName = 'tbCoDoctor' "
                                "AND FieldName = 'Signature' AND IDKey = ?"),
                 {user})
             .next())
        return outcome("NO SIGNATURE");
    c.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 = ?, %2 = GETDATE() WHERE OperatingNum = ?")
                  .arg(QLatin1String(role->signId), QLatin1String(role->signDate)),
              {user, operatingNum});
    return outcome("SIGNED");
}

// Deletes the record with its count rows for a user with right "37"; Deleted is 0 when it was already gone.
db::ResultSet resetRecord(db::Connection &c, const db::Params &args)
{
    requireRight(c, db::value::text(args.at(1)), QStringLiteral("37"), ResetRefusal);
    const qint64 operatingNum = operatingNumber(args.at(0));
    // The record's counts go with it: left behind they would stand for the next record of that number.
    c.execute(QStringLiteral("DELETE FROM STATION..tbspongecount WHERE OPERATINGNUM = ?"), {operatingNum});
    const int deleted = c.execute(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE OperatingNum = ?"),
                                  {operatingNum});
    return db::ResultSet::fromRows({QStringLiteral("Deleted")}, {{deleted}});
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

    // Creates the record (operating number 0) or rewrites it, and gives its operating number as one row
    // with the signatures it withdrew.
    // 47 values (the memorandum's) or 49 (the nurses' record's, from the 46th on its own four).
    QList<db::ProcedureParam> params;
    for (int i = 0; i < sharedArgumentCount; ++i)
        params << db::param(QLatin1String(saveArguments[i].column));
    params << db::param(QStringLiteral("Value46")) << db::param(QStringLiteral("Value47"))
           << db::optionalParam(QStringLiteral("OperationDescription")) << db::optionalParam(QStringLiteral("AnesOthers"));
    registry.add(QStringLiteral("STATION..sp_Save_ORDiagnosis"), params, db::ProcAccess::Writes, saveRecord);

    // One role's sign-off, in the signer's own name: the signer's enciphered access code is checked here.
    registry.add(QStringLiteral("STATION..sp_Sign_ORDiagnosis"),
                 {db::param(QStringLiteral("OperatingNum")), db::param(QStringLiteral("SignColumn")),
                  db::param(QStringLiteral("UserID")), db::param(QStringLiteral("AccessCode")),
                  db::param(QStringLiteral("Signer"))},
                 db::ProcAccess::Writes, signRecord);

    // The reset of a record: it is deleted.
    registry.add(QStringLiteral("STATION..sp_Reset_ORDiagnosis"),
                 {db::param(QStringLiteral("OperatingNum")), db::param(QStringLiteral("UserID"))}, db::ProcAccess::Writes,
                 resetRecord);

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
