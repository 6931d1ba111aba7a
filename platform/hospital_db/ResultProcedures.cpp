#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::value::text;

// Request number (text), kind (1 X-ray, 2 CT, 3 ultrasound): the department's result rows of the
// request, first made first. Another kind gives no rows.
db::ResultSet radiologyResults(db::Connection &c, const db::Params &a)
{
    const int kind = db::value::integer(a.at(1));
    const char *table = kind == 1 ? "RADIOLOGY..tbXRResult"
                        : kind == 2 ? "RADIOLOGY..tbCTResult"
                        : kind == 3 ? "RADIOLOGY..tbUlResult"
                                    : nullptr;
    const QString columns = QStringLiteral(
        "Requestnum, IdNum, ItemCode, TransDate, ResultDate, XrayNum, Interpretation, TelNum, ControlNum, "
        "Radiologist2, Remarks, RadCode, Radiologist3, Radiologist4, RadCode2, Encoder");
    if (!table)
        return c.query(QStringLiteral("SELECT %1 FROM RADIOLOGY..tbXRResult WHERE 1 = 0").arg(columns));
    return c.query(QStringLiteral("SELECT %1 FROM %2 WHERE Requestnum = ? ORDER BY ResultID").arg(columns, QLatin1String(table)),
                   {text(a.at(0)).trimmed()});
}

// The 24 values of a radiology result print, staged as one print row of the user (value 18) and the
// admission (value 8), both trimmed, as the result report looks them up.
db::ResultSet radiologyResultPrint(db::Connection &c, const db::Params &a)
{
    db::Params row;
    row.reserve(26);
    row << text(a.at(17)).trimmed() << text(a.at(7)).trimmed();
    for (int i = 0; i < 24; ++i)
        if (i != 7 && i != 17)
            row << text(a.at(i));
    row << c.serverNow();
    c.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult "
                             "(UserID, AdmNum, PatientName, HospNum, AttendingDoctor, ExamName, CivilStatus, Age, Sex, "
                             " XrayNum, RoomID, TransDate, Interpretation, Radiologist, Address, TelNum, FilmNum, "
                             " ControlNum, Radiologist2, Remarks, Reserved, RadCode, Radiologist3, Radiologist4, StagedAt) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              row);
    return {};
}

} // namespace

void registerResultProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                 {db::param(QStringLiteral("RequestNum")), db::param(QStringLiteral("Kind"))}, db::ProcAccess::Reads,
                 radiologyResults);
    const char *const printValues[24] = {
        "PatientName", "HospNum",   "AttendingDoctor", "ExamName",   "CivilStatus", "Age",
        "Sex",         "IdNum",     "XrayNum",         "RoomID",     "TransDate",   "Interpretation",
        "Radiologist", "Address",   "TelNum",          "FilmNum",    "ControlNum",  "UserID",
        "Radiologist2", "Remarks",  "Reserved",        "RadCode",    "Radiologist3", "Radiologist4"};
    QList<db::ProcedureParam> params;
    for (const char *name : printValues)
        params.append(db::param(QString::fromLatin1(name)));
    registry.add(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), params, db::ProcAccess::Writes, radiologyResultPrint);
}

} // namespace hospital_db
