/*
 * Answers requests for the results of the MRI, women's-centre and heart departments, and stores
 * the rows their prints and reports are made from. The registration at the end ties each procedure
 * name to a handler and lists its parameters in the order in which the handler reads them by
 * index. Lookups bind a trimmed request or admission number and return the query's rows as they
 * come. The writing handlers return an empty result set and stamp their row with the server's
 * time. A centre print replaces the user's earlier row for the admission, while the heart reports
 * add a new row on each call.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::value::text;

// Request number: the fields of its first result row that an MRI or women's-centre print takes.
db::ResultSet centreResult(db::Connection &c, const db::Params &a, const char *table)
{
    // A table name cannot be bound as a value, so it is put into the text; it comes from the
    // literals in the registration, and only the request number is caller input. Rows come lowest
    // ResultID first, and a request with several results returns them all.
    return c.query(QStringLiteral("SELECT Interpretation, XrayNum, ControlNum, RadCode2, Encoder, RadCode FROM %1 "
                                  "WHERE Requestnum = ? ORDER BY ResultID")
                       .arg(QLatin1String(table)),
                   {text(a.at(0)).trimmed()});
}

// The twenty values of an MRI or women's-centre print, staged as the user's (value 18) only print row
// of the admission (value 8), both trimmed: the earlier rows go in the same transaction. Values 9, 15
// and 20 are the caller's place-holders for a number, a telephone and remarks these results do not
// keep, so nothing is stored for them; the second reader's code (value 19) is stored as the name.
db::ResultSet centreResultPrint(db::Connection &c, const db::Params &a)
{
    // Indexes count from zero, so value 18 is a.at(17). The trimmed user and admission serve both
    // the delete and the insert; using the untrimmed text in one of them could leave an earlier
    // row in place.
    const QString user = text(a.at(17)).trimmed();
    const QString admission = text(a.at(7)).trimmed();
    c.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?"), {user, admission});
    const QString secondReader = text(a.at(18)).trimmed();
    // Starts as the code, so a reader not found among the doctors is still stored under that code.
    // A doctor found becomes "LastName, FirstName", and an empty code skips the lookup and ends as
    // Null in the insert.
    QString secondName = secondReader;
    if (!secondReader.isEmpty()) {
        db::ResultSet d = c.query(QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
                                  {secondReader});
        if (d.next())
            secondName = d.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                         d.text(QStringLiteral("FirstName")).trimmed();
    }
    // Values bind by position, in the order of the column list rather than that of the parameters.
    // Value 16, the X-ray number, is bound twice, for XrayNum and for FilmNum.
    c.execute(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult "
                             "(UserID, AdmNum, PatientName, HospNum, AttendingDoctor, ExamName, CivilStatus, Age, Sex, "
                             " XrayNum, RoomID, TransDate, Interpretation, Radiologist, Address, FilmNum, ControlNum, "
                             " Radiologist2, StagedAt) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {user, admission, text(a.at(0)), text(a.at(1)), text(a.at(2)), text(a.at(3)), text(a.at(4)),
               text(a.at(5)), text(a.at(6)), text(a.at(15)), text(a.at(9)), text(a.at(10)), text(a.at(11)),
               text(a.at(12)), text(a.at(13)), text(a.at(15)), text(a.at(16)),
               secondName.isEmpty() ? QVariant() : QVariant(secondName), c.serverNow()});
    return {};
}

// Admission number, package request number: the package's examinations, in the order entered.
db::ResultSet packageExams(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT RequestNum, FormType FROM CARDIO..tbHrtLogBook "
                                  "WHERE IdNum = ? AND PackageRequestNum = ? ORDER BY LogBookID"),
                   {text(a.at(0)).trimmed(), text(a.at(1)).trimmed()});
}

// Fourteen columns, put into the SELECT as text. addEcgReport's insert has columns of the same
// names, but keeps its own list in another order.
const char *const ecgFields = "rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, interpret, "
                              "ExamTime, ResidentID, bp, WT";

// Kind ("E" ECG, "R" pulmonary), request number: the heart station's reading of the request; another
// kind has none.
db::ResultSet heartSearchResult(db::Connection &c, const db::Params &a)
{
    // Trimmed and upper-cased before comparing, so " r" also selects the pulmonary reading.
    const QString kind = text(a.at(0)).trimmed().toUpper();
    const QString request = text(a.at(1)).trimmed();
    if (kind == u"R")
        return c.query(QStringLiteral("SELECT Transtime, Height, result FROM CARDIO..tbPulmoReading WHERE RequestNum = ? "
                                      "ORDER BY ReadingID"),
                       {request});
    // Serves every kind but "R". The kind is compared inside the query, so a kind such as "X"
    // matches no row yet still gives a result set with the ECG columns, sparing the caller a
    // separate case.
    return c.query(QStringLiteral("SELECT %1 FROM CARDIO..tbECGReading WHERE RequestNum = ? AND ? = 'E' ORDER BY ReadingID")
                       .arg(QLatin1String(ecgFields)),
                   {request, kind});
}

// The arguments are bound as they come, untrimmed and in parameter order, so the column list and
// the registered names must keep the same order. The 21 parameters plus the server's time make the
// 22 values; a new field needs a column, a placeholder and a name at the same position.
db::ResultSet addEcgReport(db::Connection &c, const db::Params &a)
{
    db::Params row = a;
    row << c.serverNow();
    c.execute(QStringLiteral("INSERT INTO CARDIO..tbNurseECGReport (rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, "
                             "twave, qt_inter, interpret, PatientName, IdNum, Age, ResultDate, ExamTime, RoomID, "
                             "AttendingDoctor, Cardiologist, ResidentID, bp, WT, SentAt) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              row);
    return {};
}

// Works like addEcgReport, with 12 parameters and the server's time for 13 values. Reserved is
// stored like the others and has to keep its place as the third, or the later values would shift
// by one column.
db::ResultSet addPulmoReport(db::Connection &c, const db::Params &a)
{
    db::Params row = a;
    row << c.serverNow();
    c.execute(QStringLiteral("INSERT INTO CARDIO..tbNursePulmoReport (PatientName, Age, Reserved, RoomID, Sex, "
                             "AttendingDoctor, Transtime, Height, ResultDate, result, Cardiologist, IdNum, SentAt) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              row);
    return {};
}

// The order of the names is the order of the indexes the handlers use, so moving a name changes
// which value a handler reads.
QList<db::ProcedureParam> params(std::initializer_list<const char *> names)
{
    QList<db::ProcedureParam> out;
    for (const char *name : names)
        out.append(db::param(QString::fromLatin1(name)));
    return out;
}

} // namespace

void registerDepartmentResultProcedures(db::ProcedureRegistry &registry)
{
    // The lambda supplies the table, which lets the two centres share centreResult behind the same
    // handler signature.
    registry.add(QStringLiteral("STATION..sp_Nurse_GetMRI_Result"), params({"RequestNum"}), db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &a) { return centreResult(c, a, "RADIOLOGY..tbMRIResult"); });
    registry.add(QStringLiteral("STATION..sp_Nurse_GetWC_Result"), params({"RequestNum"}), db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &a) { return centreResult(c, a, "RADIOLOGY..tbobulresult"); });
    const QList<db::ProcedureParam> printParams =
        params({"PatientName", "HospNum", "AttendingDoctor", "ExamName", "CivilStatus", "Age", "Sex", "IdNum", "CTNum",
                "RoomID", "TransDate", "Interpretation", "Radiologist", "Address", "TelNum", "XrayNum", "ControlNum",
                "UserID", "RadCode2", "Remarks"});
    // Both prints use one handler and one table, so an MRI print and a women's-centre print by the
    // same user for the same admission replace each other.
    for (const char *name : {"RADIOLOGY..spMRI_ResultPrint", "RADIOLOGY..spWC_ResultPrint"})
        registry.add(QString::fromLatin1(name), printParams, db::ProcAccess::Writes, centreResultPrint);
    registry.add(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"), params({"IdNum", "RequestNum"}),
                 db::ProcAccess::Reads, packageExams);
    registry.add(QStringLiteral("CARDIO..sp_hrtsearchresult"), params({"Kind", "RequestNum"}), db::ProcAccess::Reads,
                 heartSearchResult);
    registry.add(QStringLiteral("CARDIO..Nurse_addecg_rep"),
                 params({"rhythm", "atrial", "ventric", "pwave", "pr_inter", "qrs", "st_seg", "twave", "qt_inter",
                         "interpret", "PatientName", "IdNum", "Age", "ResultDate", "ExamTime", "RoomID",
                         "AttendingDoctor", "Cardiologist", "ResidentID", "bp", "WT"}),
                 db::ProcAccess::Writes, addEcgReport);
    registry.add(QStringLiteral("CARDIO..Nurse_addpulmo_rep"),
                 params({"PatientName", "Age", "Reserved", "RoomID", "Sex", "AttendingDoctor", "Transtime", "Height",
                         "ResultDate", "result", "Cardiologist", "IdNum"}),
                 db::ProcAccess::Writes, addPulmoReport);
}

} // namespace hospital_db
