#include "Connection.h"
#include "PatientList.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDateTime>
#include <QLocale>
#include <iterator>

namespace hospital_db {

namespace {

// Billing's per-department charge flags of an admission; a department whose flag is off charges the
// patient on cash basis.
struct ChargeFlag
{
    const char *column;
    const char *department;
};

constexpr ChargeFlag chargeFlags[] = {
    {"OkeyLab", "LABORATORY"},       {"OkeyXray", "X-RAY"},          {"OkeyUltra", "ULTRASOUND"},
    {"OkeyPH", "PHARMACY"},          {"OkeyCS", "CENTRAL SUPPLY"},   {"OkeyCT", "CT SCAN"},
    {"OkeyPT", "PHYSICAL THERAPY"},  {"OkeyHS", "HEART STATION"},    {"OkeyRTS", "RESPIRATORY THERAPY"},
    {"OkeyNU", "NUCLEAR MEDICINE"},  {"OkeyAU", "AUDIOMETRY"},       {"OkeyOR", "OPERATING ROOM"},
    {"OkeyMammo", "MAMMOGRAPHY"},
};

// A charge flag as the engines store it, a whole number, read without going through its text.
bool chargeFlagOn(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong() != 0;
    default:
        return db::value::flag(value);
    }
}

} // namespace

// "mm/dd/yyyy hh:mm:ss AM/PM". Dates and times are taken apart and written by hand: a page of the list
// has three per row, and going through the time-zone rules or a format for each makes the list slower
// than its query.
QString listDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    QDate date;
    QTime time;
    if (value.typeId() == QMetaType::QDateTime) {
        date = value.toDateTime().date();
        time = value.toDateTime().time();
    } else {
        const QString text = value.toString();
        const auto number = [&text](qsizetype from, qsizetype length) { return QStringView(text).mid(from, length).toInt(); };
        if (text.size() >= 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(13) == u':') {
            date = QDate(number(0, 4), number(5, 2), number(8, 2));
            time = QTime(number(11, 2), number(14, 2), number(17, 2));
        } else {
            const QDateTime t = db::value::dateTime(value);
            date = t.date();
            time = t.time();
        }
    }
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return {};
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    QString out(22, Qt::Uninitialized);
    QChar *c = out.data();
    const auto two = [&c](int n) {
        *c++ = QChar(u'0' + n / 10);
        *c++ = QChar(u'0' + n % 10);
    };
    two(date.month());
    *c++ = u'/';
    two(date.day());
    *c++ = u'/';
    two(date.year() / 100);
    two(date.year() % 100);
    *c++ = u' ';
    two(hour12);
    *c++ = u':';
    two(time.minute());
    *c++ = u':';
    two(time.second());
    *c++ = u' ';
    *c++ = time.hour() < 12 ? u'A' : u'P';
    *c = u'M';
    return out;
}

QVariant listDateValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (QString text = listDate(value); !text.isEmpty())
        return text;
    // A year the list does not write by hand.
    const QDateTime t = db::value::dateTime(value);
    return t.isValid() ? QVariant(QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))) : QVariant();
}

void addPatientCriteria(const db::Dialect &dialect, const QString &lastName, const QString &hospNum, const QString &idNum,
                        QString &where, db::Params &params)
{
    if (!lastName.isEmpty()) {
        const db::Condition byName = dialect.startsWithFolded(QStringLiteral("m.FoldedLastName"), lastName);
        where += QStringLiteral(" AND ") + byName.sql;
        params += byName.params;
    }
    if (!hospNum.isEmpty()) {
        where += QStringLiteral(" AND a.HospNum = ?");
        params.append(hospNum);
    }
    if (!idNum.isEmpty()) {
        where += QStringLiteral(" AND a.IDNum = ?");
        params.append(idNum);
    }
}

PatientListStatement patientListStatement(const db::Dialect &dialect, const QString &typeCode, const QString &lastNameText,
                                          const QString &hospNumText, const QString &idNumText)
{
    const QString type = typeCode.trimmed().toUpper();
    const QString lastName = lastNameText.trimmed();
    const QString hospNum = hospNumText.trimmed();
    const QString idNum = idNumText.trimmed();
    const bool inPatients = type != u"O" && type != u"E";

    QString flags;
    for (const ChargeFlag &f : chargeFlags)
        flags += QStringLiteral(", x.%1").arg(QLatin1StringView(f.column));
    const QString columns = QStringLiteral("a.HospNum, a.IDNum, m.LastName, m.FirstName, m.MiddleName, a.AdmDate, "
                                           "a.DcrDate, a.BillingDate");
    const QString table = inPatients ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
    const QString from = QStringLiteral(" FROM %1 a INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum").arg(table);
    // The charge flags are joined for the rows read, not for counting them.
    const QString flagsJoin = inPatients ? QStringLiteral(" LEFT OUTER JOIN PATIENT_DATA..tbPatient2 x ON x.IDNum = a.IDNum")
                                         : QString();
    QString where = inPatients ? QStringLiteral(" WHERE 1 = 1")
                               : QStringLiteral(" WHERE COALESCE(a.RecordStatus, '') <> 'R' AND a.ERNum IS %1 NULL")
                                     .arg(type == u"E" ? QStringLiteral("NOT") : QString());
    db::Params params;
    addPatientCriteria(dialect, lastName, hospNum, idNum, where, params);
    if (params.isEmpty())
        where += QStringLiteral(" AND a.DcrDate IS NULL");
    // In the order of the folded-name index, so that the first rows come without sorting every row.
    const QString order = QStringLiteral(" ORDER BY m.FoldedLastName, m.FirstName, m.MiddleName, a.AdmDate DESC, a.IDNum");
    PatientListStatement statement;
    statement.sql = QStringLiteral("SELECT ") + columns + (inPatients ? flags : QString()) + from + flagsJoin + where + order;
    statement.countSql = QStringLiteral("SELECT COUNT(*)") + from + where;
    statement.params = params;
    statement.inPatients = inPatients;
    return statement;
}

QList<QStringList> patientListTexts(db::ResultSet &rs, bool inPatients)
{
    // Columns by position, in the order the statement selects them; the charge flags follow the dates.
    constexpr int firstFlag = 8;
    QList<QStringList> rows;
    if (rs.rowCount() > 0)
        rows.reserve(rs.rowCount());
    while (rs.next()) {
        QString cashBasis;
        if (inPatients && !rs.value(firstFlag).isNull())
            for (int f = 0; f < int(std::size(chargeFlags)); ++f)
                if (!chargeFlagOn(rs.value(firstFlag + f)))
                    cashBasis += QLatin1StringView(chargeFlags[f].department) + QStringLiteral(", ");
        QString name = rs.text(2).trimmed() + QStringLiteral(", ") + rs.text(3).trimmed();
        const QString middle = rs.text(4).trimmed();
        if (!middle.isEmpty())
            name += u' ' + middle;
        rows.append({rs.text(0), rs.text(1), name, listDate(rs.value(5)), listDate(rs.value(6)), listDate(rs.value(7)),
                     cashBasis.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"),
                     // The list shows this without its last character.
                     cashBasis.isEmpty() ? QString() : QStringLiteral("CASH BASIS: ") + cashBasis.trimmed()});
    }
    return rows;
}

db::ResultSet patientListRows(db::ResultSet &rs, bool inPatients)
{
    QList<QVariantList> rows;
    for (const QStringList &texts : patientListTexts(rs, inPatients))
        rows.append(QVariantList(texts.cbegin(), texts.cend()));
    return db::ResultSet::fromRows({QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("PatientName"),
                                    QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("BillingDate"),
                                    QStringLiteral("CashBasis"), QStringLiteral("CashBasisRemarks")},
                                   rows);
}

namespace {

// The patients of one type for the operating room's patient list: "A" in-patient admissions, "O"
// out-patient and "E" emergency visits. A last name matches from its beginning, hospital and admission
// numbers whole; without any of them the list holds the admissions and visits not yet discharged.
// Columns: hospital number, admission number, name, admission, discharge and billing date and time,
// the cash-basis flag ("1" or "0") and the text that explains it.
db::ResultSet patientList(db::Connection &c, const db::Params &args)
{
    const PatientListStatement statement =
        patientListStatement(c.dialect(), db::value::text(args.at(0)), db::value::text(args.at(1)),
                             db::value::text(args.at(2)), db::value::text(args.at(3)));
    db::ResultSet rs = c.query(statement.sql, statement.params);
    return patientListRows(rs, statement.inPatients);
}

constexpr int seniorCitizenAge = 60;

// A row when the patient of the admission or visit is a senior citizen by the server's date.
db::ResultSet seniorCitizen(db::Connection &c, const db::Params &args)
{
    const QString idNum = db::value::text(args.at(0));
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT a.IDNum, m.HospNum, m.BirthDate FROM PATIENT_DATA..tbPatient a "
                       "INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum WHERE a.IDNum = ? "
                       "UNION ALL SELECT o.IDNum, m.HospNum, m.BirthDate FROM PATIENT_DATA..tbOutPatient o "
                       "INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE o.IDNum = ?"),
        {idNum, idNum});
    QList<QVariantList> rows;
    const QDate today = c.serverNow().date();
    if (rs.next()) {
        const QDate birth = db::value::dateTime(rs.value(QStringLiteral("BirthDate"))).date();
        if (birth.isValid() && birth.addYears(seniorCitizenAge) <= today)
            rows.append({rs.value(QStringLiteral("IDNum")), rs.value(QStringLiteral("HospNum"))});
    }
    return db::ResultSet::fromRows({QStringLiteral("IDNum"), QStringLiteral("HospNum")}, rows);
}

} // namespace

void registerPatientProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_OR_PatientList"),
                 {db::param(QStringLiteral("PatientType")), db::param(QStringLiteral("LastName")),
                  db::param(QStringLiteral("HospNum")), db::param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, patientList);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Patient_IsSeniorCitizen"), {db::param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, seniorCitizen);
    registry.addFunction(QStringLiteral("PATIENT_DATA.dbo.fn_GetOldHospNum"), {QStringLiteral("TEXT")},
                         QStringLiteral("TEXT"),
                         QStringLiteral("SELECT OldHospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = $1"), 701);
}

} // namespace hospital_db
