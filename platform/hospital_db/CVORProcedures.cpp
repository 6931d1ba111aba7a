/*
 * Lists the operating-room procedures billed to admissions and visits marked isCVOR, and keeps the
 * surgical team of each one in STATION..tbCVORInfo. A search row carries the admission number,
 * reference number and item code, and these three form the key by which a team is loaded and
 * saved. The handlers read their arguments by position, so the parameter lists in
 * registerCVORProcedures and the indexes used in the handlers have to agree. The order of
 * teamColumns is shared by the loaded columns, the registered parameters and both statements of
 * the save; a change to it reaches them together and also the callers that pass names by position.
 */
#include "Connection.h"
#include "Dialect.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDateTime>
#include <QStringList>

namespace hospital_db {

namespace {

// The team's columns in the order the save takes them.
constexpr const char *teamColumns[] = {"Surgeon",      "AsstSurgeon", "Anesthesiologist", "AssocAnest",  "Intensivist",
                                       "Perfutionist", "ScrubNurse1", "ScrubNurse2",      "Circulator1", "Circulator2"};

// The operating-room procedures billed to admissions and visits tagged CVOR/RR, one row per charge.
const char *const casesStatement =
    "SELECT TRIM(m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) AS PatientName, "
    "c.HospNum, c.IDNum, c.TransDate, COALESCE(r.OtherRevenue, '') AS ProcedureName, COALESCE(c.Refnum, '') AS RefNum, "
    "COALESCE(c.ItemID, '') AS ItemID "
    "FROM (SELECT a.IDNum, a.HospNum, b.TransDate, b.Refnum, b.ItemID, b.BillID FROM PATIENT_DATA..tbPatient a "
    "      JOIN BILLING..tbBillDailyBill b ON b.IDNum = a.IDNum "
    "      WHERE a.isCVOR = 1 AND b.RevenueID = 'OR' AND COALESCE(b.Quantity, 0) > 0 "
    "      UNION ALL "
    "      SELECT a.IDNum, a.HospNum, b.TransDate, b.Refnum, b.ItemID, b.BillID FROM PATIENT_DATA..tbOutPatient a "
    "      JOIN BILLING..tbBillOPDailyOut b ON b.IDNum = a.IDNum "
    "      WHERE a.isCVOR = 1 AND b.RevenueID = 'OR' AND COALESCE(b.Quantity, 0) > 0) c "
    "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum "
    "LEFT JOIN BUILD_FILE..tbCoOtherRevenue r ON r.OtherRevenueID = c.ItemID ";

// A transaction date as the case list shows it, or as an ISO text; null when empty.
QVariant transactionDate(const QVariant &v)
{
    const QString text = db::value::text(v).trimmed();
    // The null keeps its date-time type, so the save binds a missing date as a date-time and not
    // as an empty text.
    if (text.isEmpty())
        return QVariant(QMetaType(QMetaType::QDateTime));
    // The formats are tried in turn, month first: "03/05/2024 02:30:00 PM", the form searchCases
    // writes, fits the first, "3/5/2024 2:30:00 PM" the second, and "03/05/2024" the last, which
    // gives midnight.
    for (const char *format : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy"}) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    const QDateTime iso = db::value::dateTime(text);
    if (iso.isValid())
        return iso;
    // An unreadable date ends the save here, before updateTeam has sent a statement, so a stored
    // team stays as it was.
    throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: ") + text,
                      QStringLiteral("241"));
}

db::ResultSet searchCases(db::Connection &c, const db::Params &args)
{
    const QString kind = db::value::text(args.at(0)).trimmed().toUpper();
    const QString key = db::value::text(args.at(1));
    QString where;
    db::Params params;
    if (kind == u"A") {
        where = QStringLiteral("WHERE c.HospNum = ?");
        params << key;
    } else if (kind == u"B") {
        where = QStringLiteral("WHERE c.IDNum = ?");
        params << key;
    } else if (kind == u"C") {
        // The dialect returns the condition together with its own values, so params is replaced
        // here and not added to.
        const db::Condition byName = c.dialect().startsWithFolded(QStringLiteral("m.FoldedLastName"), key);
        where = QStringLiteral("WHERE ") + byName.sql;
        params = byName.params;
    } else {
        // An unknown kind searches nothing.
        where = QStringLiteral("WHERE 1 = 0");
    }
    // The case statement ends in a blank and the ORDER BY starts with one, so the condition fits
    // between them. BillID settles the order of charges with the same name and time.
    db::ResultSet rows = c.query(QLatin1String(casesStatement) + where
                                     + QStringLiteral(" ORDER BY m.LastName, m.FirstName, c.TransDate DESC, c.BillID DESC"),
                                 params, db::Cursor::Client);
    QList<QVariantList> cases;
    while (rows.next()) {
        // A charge without a valid date is listed with an empty text, which transactionDate turns
        // back into null on a save.
        const QDateTime when = rows.dateTime(QStringLiteral("TransDate"));
        cases.append({rows.text(QStringLiteral("PatientName")), rows.text(QStringLiteral("HospNum")),
                      rows.text(QStringLiteral("IDNum")),
                      when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString(),
                      rows.text(QStringLiteral("ProcedureName")), rows.text(QStringLiteral("RefNum")),
                      rows.text(QStringLiteral("ItemID"))});
    }
    // Headings and row values pair up by position only, so both lists have to change together.
    return db::ResultSet::fromRows({QStringLiteral("Patient Name"), QStringLiteral("Hospital No."), QStringLiteral("ID. No"),
                                    QStringLiteral("Transaction Date"), QStringLiteral("Procedure"),
                                    QStringLiteral("Ref. No."), QStringLiteral("Item Code")},
                                   cases);
}

db::ResultSet updateTeam(db::Connection &c, const db::Params &args)
{
    const db::Params key{db::value::text(args.at(0)), db::value::text(args.at(1)), db::value::text(args.at(2))};
    const QVariant when = transactionDate(args.at(3));
    db::Params names;
    QStringList sets;
    // The names are arguments 4 to 13: Surgeon is 4 and Circulator2 is 13, with the user after
    // them at 14. One loop builds both lists, which keeps each value under its own column.
    for (int i = 0; i < int(std::size(teamColumns)); ++i) {
        names << db::value::text(args.at(4 + i));
        sets << QLatin1String(teamColumns[i]) + QStringLiteral(" = ?");
    }
    const QString user = db::value::text(args.at(14));
    const QString now = c.dialect().now();
    // The values follow the question marks: date, ten names, user, three keys. The time is SQL
    // text put in through %2 and takes no bound value.
    const int updated = c.execute(QStringLiteral("UPDATE STATION..tbCVORInfo SET TransDate = ?, %1, UserID = ?, LastModified = %2 "
                                                 "WHERE IDNum = ? AND RefNum = ? AND ItemID = ?")
                                      .arg(sets.join(QStringLiteral(", ")), now),
                                  db::Params{when} + names + db::Params{user} + key);
    // No row matched the key, so this case has no team yet and gets its first row.
    if (updated == 0) {
        QStringList columns;
        for (const char *column : teamColumns)
            columns << QLatin1String(column);
        // The keys are bound first here but last in the update. Four question marks, ten from the
        // repeated piece and one for the user match the 15 values.
        c.execute(QStringLiteral("INSERT INTO STATION..tbCVORInfo (IDNum, RefNum, ItemID, TransDate, %1, UserID, LastModified) "
                                 "VALUES (?, ?, ?, ?, %2?, %3)")
                      .arg(columns.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(columns.size()), now),
                  key + db::Params{when} + names + db::Params{user});
    }
    return {};
}

} // namespace

void registerCVORProcedures(db::ProcedureRegistry &registry)
{
    // The cases of the cardiovascular operating room by hospital number ("A"), admission number ("B") or
    // the beginning of the last name ("C"), the key taken as given.
    registry.add(QStringLiteral("STATION..SearchCVORCases"), {db::param(QStringLiteral("Kind")), db::param(QStringLiteral("Key"))},
                 db::ProcAccess::Reads, searchCases);

    // The team kept for one case; no row when none was kept yet.
    registry.add(QStringLiteral("STATION..LoadCVORInfo"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("RefNum")), db::param(QStringLiteral("ItemID"))},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     QStringList columns;
                     for (const char *column : teamColumns)
                         columns << QLatin1String(column);
                     return c.query(QStringLiteral("SELECT %1 FROM STATION..tbCVORInfo WHERE IDNum = ? AND RefNum = ? AND ItemID = ?")
                                        .arg(columns.join(QStringLiteral(", "))),
                                    {db::value::text(args.at(0)), db::value::text(args.at(1)), db::value::text(args.at(2))},
                                    db::Cursor::Client);
                 });

    // Keeps the case's team: the keys, the transaction date, the ten names and the user who saved.
    QList<db::ProcedureParam> params{db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("RefNum")),
                                     db::param(QStringLiteral("ItemID")), db::param(QStringLiteral("TransDate"))};
    // These ten follow four fixed parameters, which is why updateTeam reads names from index 4 and
    // the user from 14.
    for (const char *column : teamColumns)
        params << db::param(QLatin1String(column));
    params << db::param(QStringLiteral("UserID"));
    registry.add(QStringLiteral("STATION..UpdateCVORInfo"), params, db::ProcAccess::Writes, updateTeam);
}

} // namespace hospital_db
