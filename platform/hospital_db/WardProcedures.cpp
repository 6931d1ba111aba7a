/*
 * Answers the ward's named procedure calls with SQL against the station, patient and build-file
 * tables. registerWardProcedures ties each name to a parameter list and a function, and the
 * functions read their arguments by position in that list. The two reading procedures share one
 * department query, differing in station, purpose and an extra condition. The writing ones trim
 * the admission number and create the row they need before updating it, since an UPDATE on a
 * missing row would change nothing without an error.
 */
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QLocale>

namespace hospital_db {

namespace {

using db::value::text;

// The number's last letter alone decides: "1024b " is trimmed and counts as an out-patient, "1024"
// as an in-patient.
bool isOutpatientNumber(const QString &idNum)
{
    return idNum.trimmed().endsWith(u'B', Qt::CaseInsensitive);
}

// The admission's history row (out-patient or in-patient by the number), created empty when missing, so
// that the update after it always lands; ON CONFLICT keeps two workstations from creating it twice.
QString historyTable(db::Connection &c, const QString &idNum)
{
    const QString table = isOutpatientNumber(idNum) ? QStringLiteral("PATIENT_DATA..tbOutpatientHistory")
                                                    : QStringLiteral("PATIENT_DATA..tbPatientHistory");
    // A table name can't be bound to a "?", so it goes in through arg(). It is one of the two
    // literals above, never text from the caller; the number itself is bound.
    c.execute(QStringLiteral("INSERT INTO %1 (IDNum) VALUES (?) ON CONFLICT (IDNum) DO NOTHING").arg(table), {idNum});
    return table;
}

// A measure as typed; the station checks it before it calls, the database refuses what is not a number.
QVariant measure(const QVariant &typed, const char *what)
{
    // Blank input gives a null value, which clears the stored measure, while a throw stops the
    // save.
    const QString t = text(typed).trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    // The C locale reads "62.5" the same way whatever the workstation's regional settings. "0",
    // "-3" and "abc" all end in the error below.
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || value <= 0)
        throw db::DbError(QStringLiteral("The %1 \"%2\" is not a positive number.").arg(QLatin1String(what), t),
                          QStringLiteral("22018"));
    return value;
}

// The charging departments of a station for one purpose. `extra` is SQL spliced in between the
// WHERE clause and ORDER BY, so it must start with a space and " AND"; `more` holds the values for
// its placeholders, in order, after station and purpose.
db::ResultSet departments(db::Connection &c, const QString &station, const QString &purpose, const QString &extra = {},
                          db::Params more = {})
{
    db::Params values = {station, purpose};
    values.append(more);
    return c.query(QStringLiteral("SELECT r.RevenueID, r.ItemName FROM STATION..tbNurseChargingCodes s "
                                  "JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = s.RevenueID "
                                  "WHERE s.StationID = ? AND s.Purpose = ?")
                       + extra + QStringLiteral(" ORDER BY s.SortOrder, r.RevenueID"),
                   values);
}

// Posts the diet order and makes it the admission's current diet.
db::ResultSet appendDiet(db::Connection &c, const db::Params &a)
{
    // The indexes follow the parameter list of STATION..Nurse_AppendDiet below: 0 is the
    // admission, 2 the diet, 6 the extra meal.
    const QString idNum = text(a[0]).trimmed();
    const QString dietId = text(a[2]).trimmed();
    // Checked before the first write, so an unknown diet leaves neither an order nor a changed
    // current diet.
    if (c.query(QStringLiteral("SELECT DietID FROM BUILD_FILE..tbCoDiet WHERE DietID = ?"), {dietId}).next() == false)
        throw db::DbError(QStringLiteral("The diet \"%1\" is not in the diet catalogue.").arg(dietId), QStringLiteral("23503"));
    const QDateTime when = stationDateTime(a[3]);
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy, "
                             "ExtraMeal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {idNum, text(a[1]).trimmed(), dietId, when, text(a[4]), text(a[5]), text(a[6])});
    // The admission may have no tbPatient2 row yet; without this the update below would match
    // nothing and the current diet would be lost.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum) VALUES (?) ON CONFLICT (IDNum) DO NOTHING"), {idNum});
    // The remarks are replaced along with the diet, so those of the previous order don't linger
    // beside the new one.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = ?, DietRemarks = ? WHERE IDNum = ?"),
              {dietId, text(a[4]), idNum});
    return db::ResultSet();
}

// Both measures are read before historyTable is called: a bad weight throws before a history row
// is created or the height is changed. Both columns are written each time, so a measure left blank
// becomes NULL.
db::ResultSet saveHeightWeight(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[0]).trimmed();
    const QVariant height = measure(a[1], "height");
    const QVariant weight = measure(a[2], "weight");
    const QString table = historyTable(c, idNum);
    c.execute(QStringLiteral("UPDATE %1 SET Height = ?, Weight = ? WHERE IDNum = ?").arg(table), {height, weight, idNum});
    return db::ResultSet();
}

// The missing admitting diagnosis, chief complaints and diet; an empty diet code keeps the diet.
db::ResultSet updatePatientHistory(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[0]).trimmed();
    const QString dietId = text(a[1]).trimmed();
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum) VALUES (?) ON CONFLICT (IDNum) DO NOTHING"),
              {idNum});
    // Both texts overwrite what is stored, even when they are empty; only the diet has a
    // keep-as-is case.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET AdmDiagnosis = ?, ChiefComplaint = ? WHERE IDNum = ?"),
              {text(a[2]), text(a[3]), idNum});
    // With no diet code, tbPatient2 is left alone entirely, not even given an empty row. Otherwise
    // DietID changes and DietRemarks stays.
    if (!dietId.isEmpty()) {
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum) VALUES (?) ON CONFLICT (IDNum) DO NOTHING"), {idNum});
        c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = ? WHERE IDNum = ?"), {dietId, idNum});
    }
    return db::ResultSet();
}

} // namespace

// The order of parameters in each list is what the functions index by, so moving one here means
// changing its a[n] too.
void registerWardProcedures(db::ProcedureRegistry &registry)
{
    // Without an argument the operating room's own list.
    registry.add(QStringLiteral("STATION..sp_OR_ChargingCodes"), {db::optionalParam(QStringLiteral("StationID"), QStringLiteral("OR"))},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &a) {
                     return departments(c, text(a[0]).trimmed(), QStringLiteral("C"));
                 });
    // Unless the hospital assesses without billing's validation, a department that has already cleared
    // the admission takes no more assessments for it.
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("WithoutValidation"))}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &a) {
                     // Any nonzero flag returns the full assessment list; 0 goes on to the
                     // clearance condition.
                     if (db::value::integer(a[1]) != 0)
                         return departments(c, QStringLiteral("OR"), QStringLiteral("A"));
                     // A clearance row with a NULL ClearDate doesn't remove its department. The
                     // placeholders bind in the order "OR", "A", admission number.
                     return departments(c, QStringLiteral("OR"), QStringLiteral("A"),
                                        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseDepartmentClearance k "
                                                       "WHERE k.IDNum = ? AND k.DepartmentCode = r.RevenueID "
                                                       "AND k.ClearDate IS NOT NULL)"),
                                        {text(a[0]).trimmed()});
                 });
    registry.add(QStringLiteral("STATION..Nurse_AppendDiet"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("HospNum")), db::param(QStringLiteral("DietID")),
                  db::param(QStringLiteral("OrderDate")), db::param(QStringLiteral("Remarks")), db::param(QStringLiteral("UserName")),
                  db::param(QStringLiteral("ExtraMeal"))},
                 db::ProcAccess::Writes, appendDiet);
    registry.add(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("Height")), db::param(QStringLiteral("Weight"))},
                 db::ProcAccess::Writes, saveHeightWeight);
    registry.add(QStringLiteral("STATION..Nurse_UpdatePatientHistory"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("DietID")),
                  db::param(QStringLiteral("AdmDiagnosis")), db::param(QStringLiteral("ChiefComplaint"))},
                 db::ProcAccess::Writes, updatePatientHistory);
}

} // namespace hospital_db
