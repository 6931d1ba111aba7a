/*
 * Reads and saves what the ward dialogs work with, on the connection the caller passes in. The
 * department lists share one row reader; the saves of diet, height and weight, and precautions
 * share one log writer. A save opens its transaction first, makes its change, adds its log row
 * where it has one, and commits last, so an exception on the way keeps neither the change nor the
 * log row.
 */
#include "ward_queries.h"

#include "Connection.h"
#include "Transaction.h"

#include <QLocale>

namespace chart {

namespace {

QList<Department> departments(db::ResultSet rs)
{
    QList<Department> list;
    while (rs.next())
        list.append({rs.text(QStringLiteral("RevenueID")), rs.text(QStringLiteral("ItemName"))});
    return list;
}

void writeLog(db::Connection &c, const QString &idNum, const QString &remarks, const QString &userId,
              const QString &station)
{
    // Opens no transaction of its own: the row joins the caller's, and stands or falls with the
    // change it describes.
    c.call(QStringLiteral("STATION..sp_Save_Station_Logs"), {idNum.trimmed(), remarks, userId, station});
}

} // namespace

QList<Department> chargingCodes(db::Connection &c)
{
    return departments(c.call(QStringLiteral("STATION..sp_OR_ChargingCodes")));
}

QList<Department> clinicalDepartments(db::Connection &c, const QString &idNum, bool withoutValidation)
{
    return departments(
        c.call(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"), {idNum.trimmed(), withoutValidation ? 1 : 0}));
}

CurrentDiet currentDiet(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT DietID, DietRemarks FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                               {idNum.trimmed()});
    if (!rs.next())
        return {};
    return {rs.text(QStringLiteral("DietID")), rs.text(QStringLiteral("DietRemarks"))};
}

QString saveDiet(db::Connection &c, const DietOrder &o)
{
    // The C locale keeps the month order and the AM/PM mark the same on every workstation: 5 March
    // 2024, 14:07:09 becomes "03/05/2024 02:07:09 PM".
    const QString when = QLocale::c().toString(o.OrderDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    QString remarks = o.Remarks;
    // The order gets a backquote for each apostrophe ("patient's" becomes "patient`s"), while the
    // log row below keeps the remarks as typed.
    remarks.replace(u'\'', u'`');
    db::Transaction tx(c);
    c.call(QStringLiteral("STATION..Nurse_AppendDiet"),
           {o.IdNum, o.HospNum, o.DietID, when, remarks, o.UserName, o.ExtraMeal});
    // The log names the diet that was saved, not what the name box happened to hold.
    const QString diet = db::value::text(
        c.scalar(QStringLiteral("SELECT Diet FROM BUILD_FILE..tbCoDiet WHERE DietID = ?"), {o.DietID.trimmed()}));
    // The old values come from the order as the dialog found them; they are not read again here.
    writeLog(c, o.IdNum,
             QStringLiteral("OLDDIET:") + o.OldDiet + QStringLiteral(" OLDREMARKS:") + o.OldRemarks
                 + QStringLiteral(" NEWDIET:") + o.DietID.trimmed() + QStringLiteral(" ") + diet
                 + QStringLiteral(" NEWREMARKS:") + o.Remarks,
             o.UserID, o.StationCode);
    tx.commit();
    return diet;
}

void saveHeightWeight(db::Connection &c, const HeightWeight &e)
{
    db::Transaction tx(c);
    c.call(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT"), {e.IdNum, e.Height, e.Weight});
    writeLog(c, e.IdNum,
             QStringLiteral("OLDH:") + e.OldHeight + QStringLiteral(" OLDW:") + e.OldWeight + QStringLiteral(" NEWH:")
                 + e.Height + QStringLiteral(" NEWW:") + e.Weight,
             e.UserID, e.StationCode);
    tx.commit();
}

void savePrecautions(db::Connection &c, const QString &idNum, const QString &text, const QString &userId)
{
    const QString id = idNum.trimmed();
    // The last character of the trimmed number picks the table, in either case: "1234b" goes to
    // the out-patient history, "1234" to the other. Only these two fixed names enter the SQL text;
    // the values are bound.
    const QString table = id.endsWith(u'B', Qt::CaseInsensitive) ? QStringLiteral("PATIENT_DATA..tbOutpatientHistory")
                                                                  : QStringLiteral("PATIENT_DATA..tbPatientHistory");
    db::Transaction tx(c);
    // A visit without a history row gets one: the text is never dropped unseen.
    c.execute(QStringLiteral("INSERT INTO %1 (IDNum) VALUES (?) ON CONFLICT (IDNum) DO NOTHING").arg(table), {id});
    // Must follow the insert, since an update alone would change nothing for a number without a
    // row.
    c.execute(QStringLiteral("UPDATE %1 SET Precautions = ? WHERE IDNum = ?").arg(table), {text, id});
    writeLog(c, idNum, QStringLiteral("UPDATE PRECAUTIONS: ") + text, userId, QStringLiteral("OR"));
    tx.commit();
}

void saveMissingInformation(db::Connection &c, const MissingInformation &e)
{
    db::Transaction tx(c);
    // The one save here that writes no station log.
    c.call(QStringLiteral("STATION..Nurse_UpdatePatientHistory"),
           {e.IdNum, e.DietID, e.AdmittingDiagnosis, e.ChiefComplaints});
    tx.commit();
}

} // namespace chart
