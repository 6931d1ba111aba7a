/*
 * Serves a patient's examination results to the ward screens and stages radiology results for
 * printing. Most handlers take an admission number, read one department's table, join the
 * examination and doctor names, and hand the rows on under the headings the screens look up. The
 * imaging-like departments share one query builder, and several handlers share one step that
 * renames columns and formats dates. The laboratory handlers share a FROM clause, so the day span
 * and the value rows are drawn from the same records. Columns are mostly taken by position, so a
 * SELECT list, its headings and its date positions must change together.
 */
#include "Connection.h"
#include "PatientList.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QLocale>

#include <algorithm>

namespace hospital_db {

namespace {

using db::value::text;

// Request number (text), kind (1 X-ray, 2 CT, 3 ultrasound): the department's result rows of the
// request, first made first. Another kind gives no rows.
db::ResultSet radiologyResults(db::Connection &c, const db::Params &a)
{
    const int kind = db::value::integer(a.at(1));
    // The table name cannot be a bound parameter, so it is picked from these fixed names and the
    // caller's number never reaches the SQL text.
    const char *table = kind == 1 ? "RADIOLOGY..tbXRResult"
                        : kind == 2 ? "RADIOLOGY..tbCTResult"
                        : kind == 3 ? "RADIOLOGY..tbUlResult"
                                    : nullptr;
    const QString columns = QStringLiteral(
        "Requestnum, IdNum, ItemCode, TransDate, ResultDate, XrayNum, Interpretation, TelNum, ControlNum, "
        "Radiologist2, Remarks, RadCode, Radiologist3, Radiologist4, RadCode2, Encoder");
    // An unknown kind still runs a query, one that matches nothing, so the caller gets the usual
    // column headings with no rows.
    if (!table)
        return c.query(QStringLiteral("SELECT %1 FROM RADIOLOGY..tbXRResult WHERE 1 = 0").arg(columns));
    return c.query(QStringLiteral("SELECT %1 FROM %2 WHERE Requestnum = ? ORDER BY ResultID").arg(columns, QLatin1String(table)),
                   {text(a.at(0)).trimmed()});
}

// The 24 values of a radiology result print, staged as one print row of the user (value 18) and the
// admission (value 8), both trimmed, as the result report looks them up.
db::ResultSet radiologyResultPrint(db::Connection &c, const db::Params &a)
{
    // The order of values must follow the column list of the INSERT: user and admission first,
    // then the other 22 arguments in their own order, then the server's time, 25 in all. The loop
    // skips positions 7 and 17 because those two are already in front; letting them through would
    // shift each value after them into the wrong column.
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

// The hospital's date text of a stored date; empty for none.
QVariant dateText(const QVariant &v)
{
    return listDateValue(v);
}

// A doctor's code with the doctor's names beside it.
const char *const doctorJoin = "LEFT JOIN BUILD_FILE..tbCoDoctor %1 ON %1.DoctorID = %2";

// Both names are null when the LEFT JOIN found no doctor, and the result is then empty instead of
// a lone comma. If just one is null, the comma is still written.
QString doctorName(const QVariant &last, const QVariant &first)
{
    if (last.isNull() && first.isNull())
        return {};
    return text(last).trimmed() + QStringLiteral(", ") + text(first).trimmed();
}

// The rows of `rs` under the names the chart's lists read, the columns at `dates` as date text.
db::ResultSet renamed(db::ResultSet rs, const QStringList &names, const QList<int> &dates)
{
    // Columns are matched by position alone, so `names` needs one entry per selected column, and
    // each index in `dates` must exist in the row. Index 3, for instance, is the fourth column of
    // the SELECT.
    QList<QVariantList> rows;
    while (rs.next()) {
        QVariantList row = rs.row();
        for (int c : dates)
            row[c] = dateText(row[c]);
        rows.append(row);
    }
    return db::ResultSet::fromRows(names, rows);
}

// Admission number: its heart-station results, the request's form, its attending doctor and reader.
db::ResultSet heartResults(db::Connection &c, const db::Params &a)
{
    // The doctor table is joined twice, as `a` for the attending doctor and `r` for the reader.
    // LEFT JOINs keep a result whose examination or doctor is not in the catalogue.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT h.RequestNum, e.HSExam, h.TransDate, h.ResultDate, h.FormType, "
                       "a.LastName, a.FirstName, r.LastName, r.FirstName, h.ReaderID "
                       "FROM CARDIO..tbHrtLogBook h LEFT JOIN BUILD_FILE..tbCoHSExam e ON e.HSExamID = h.ItemCode ") +
            QString::fromLatin1(doctorJoin).arg(QStringLiteral("a"), QStringLiteral("h.AttendingDoctorID")) + u' ' +
            QString::fromLatin1(doctorJoin).arg(QStringLiteral("r"), QStringLiteral("h.ReaderID")) +
            // A package's examinations are listed under the package's row.
            QStringLiteral(" WHERE h.IdNum = ? AND h.PackageRequestNum IS NULL ORDER BY h.LogBookID"),
        {text(a.at(0)).trimmed()});
    // LastName and FirstName each occur twice in the SELECT, so the row is read by position: 5 and
    // 6 are the attending doctor, 7 and 8 the reader. Ten columns become eight, because each pair
    // of names is folded into one.
    QList<QVariantList> rows;
    while (rs.next()) {
        const QVariantList v = rs.row();
        rows.append({v[0], v[1], dateText(v[2]), dateText(v[3]), v[4], doctorName(v[5], v[6]), doctorName(v[7], v[8]), v[9]});
    }
    return db::ResultSet::fromRows({QStringLiteral("Request No."), QStringLiteral("EXAMINATION NAME"),
                                    QStringLiteral("TRANS. DATE"), QStringLiteral("RESULT DATE"), QStringLiteral("Form"),
                                    QStringLiteral("ATTN. DOCTOR"), QStringLiteral("CARDIOLOGIST"), QStringLiteral("ReaderID")},
                                   rows);
}

db::ResultSet rehabilitationResults(db::Connection &c, const db::Params &a)
{
    // The 3 at the end marks ResultDate, the fourth selected column, as the one to turn into date
    // text.
    return renamed(c.query(QStringLiteral("SELECT p.RefNum, p.RequestNum, e.PTExam, p.ResultDate, p.Result, "
                                          "p.InitialEvaluation, p.Endorsement FROM PATIENT_DATA..tbPTResult p "
                                          "LEFT JOIN BUILD_FILE..tbCoPTExam e ON e.PTExamID = p.ItemCode "
                                          "WHERE p.IdNum = ? ORDER BY p.ResultID"),
                           {text(a.at(0)).trimmed()}),
                   {QStringLiteral("REF. NO"), QStringLiteral("REQ. NO"), QStringLiteral("EXAM. NAME"),
                    QStringLiteral("RESULT DATE"), QStringLiteral("result"), QStringLiteral("INITIALEVALUATION"),
                    QStringLiteral("Endorsement")},
                   {3});
}

// An imaging-like department's results: number, exam, dates, reader's names, interpretation and, when
// the table has one, `extra`. `number` is the name the department's list reads the number under.
db::ResultSet readResults(db::Connection &c, const db::Params &a, const char *table, const char *catalogue,
                          const char *key, const char *name, const QString &number, const char *extra = nullptr)
{
    // These names become part of the SQL text and so must be fixed names from the code, as in the
    // wrappers below; the admission number is bound. The leading comma is part of `more`, which
    // leaves the SELECT list valid when there is no extra column.
    const QString more = extra ? QStringLiteral(", r.%1").arg(QLatin1String(extra)) : QString();
    QStringList names = {number, QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"), QStringLiteral("RESULT DATE"),
                         QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"), QStringLiteral("Dr. MiddleName"),
                         QStringLiteral("Interpretation")};
    // The heading is added under the same condition as the column, so that eight columns have
    // eight headings and nine have nine.
    if (extra)
        names.append(QString::fromLatin1(extra));
    // The placeholders are numbered by argument and not by place in the text: %3 is the
    // examination's name column and %4 its key. Positions 2 and 3, TransDate and ResultDate,
    // become date text.
    return renamed(c.query(QStringLiteral("SELECT r.Requestnum, x.%3, r.TransDate, r.ResultDate, d.LastName, d.FirstName, "
                                          "d.MiddleName, r.Interpretation%5 FROM %1 r LEFT JOIN %2 x ON x.%4 = r.ItemCode "
                                          "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = r.RadCode "
                                          "WHERE r.IdNum = ? ORDER BY r.ResultID")
                               .arg(QLatin1String(table), QLatin1String(catalogue), QLatin1String(name),
                                    QLatin1String(key), more),
                           {text(a.at(0)).trimmed()}),
                   names, {2, 3});
}

db::ResultSet nuclearResults(db::Connection &c, const db::Params &a)
{
    return readResults(c, a, "RADIOLOGY..tbNucResult", "BUILD_FILE..tbCoNucExam", "NucExamID", "NuclearExam",
                       QStringLiteral("TRANS. NO."));
}

db::ResultSet pulmonaryResults(db::Connection &c, const db::Params &a)
{
    // The only caller that asks for an extra column; FormType comes last in the row and keeps its
    // own name as heading.
    return readResults(c, a, "CARDIO..tbPulmoResult", "BUILD_FILE..tbCoRtsExam", "RTSExamID", "RTSExam",
                       QStringLiteral("TRANS. NO."), "FormType");
}

db::ResultSet womensCentreResults(db::Connection &c, const db::Params &a)
{
    // The heading has no final dot here or for MRI, unlike the nuclear and pulmonary lists. The
    // lists find the column by this name, so the spellings must not be evened out.
    return readResults(c, a, "RADIOLOGY..tbobulresult", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam",
                       QStringLiteral("TRANS. NO"));
}

db::ResultSet mriResults(db::Connection &c, const db::Params &a)
{
    // Examination names are looked up in the CT catalogue, by CTExamID.
    return readResults(c, a, "RADIOLOGY..tbMRIResult", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam",
                       QStringLiteral("TRANS. NO"));
}

db::ResultSet neurologyResults(db::Connection &c, const db::Params &a)
{
    return renamed(c.query(QStringLiteral("SELECT ExamCode, ExamName, RequestDate, ChargeSlip, RequestNum, Section, "
                                          "FileNumber FROM CARDIO..tbNeuroResult WHERE IdNum = ? ORDER BY ResultID"),
                           {text(a.at(0)).trimmed()}),
                   {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Request Date/Time"),
                    QStringLiteral("Charge Slip"), QStringLiteral("Request No."), QStringLiteral("Section"),
                    QStringLiteral("File Number")},
                   {2});
}

// The laboratory result values of an admission, with their exam's section.
const char *const labValues =
    "FROM LABORATORY..TBLABLOGBOOK l JOIN LABORATORY..tbLabResultValue v ON v.LogBookID = l.LogBookID "
    "LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = l.LabExamID "
    "LEFT JOIN LABORATORY..tbLabSection s ON s.LabSectionID = COALESCE(l.LabSectionID, e.LabSectionID) "
    "WHERE l.IdNum = ?";

// Admission number: the first day with a result (StartDate) and the number of days from it to the
// last one, both included (maxcol); no row without a dated result.
db::ResultSet labResultSpan(db::Connection &c, const db::Params &a)
{
    // MIN and MAX without GROUP BY give one row even when nothing matches, with nulls in it, so
    // having a row proves nothing and both dates are checked below.
    db::ResultSet rs = c.query(QStringLiteral("SELECT MIN(l.Resultdate), MAX(l.Resultdate) %1").arg(QLatin1String(labValues)),
                               {text(a.at(0)).trimmed()});
    QList<QVariantList> rows;
    if (rs.next()) {
        const QDateTime first = db::value::dateTime(rs.value(0));
        const QDateTime last = db::value::dateTime(rs.value(1));
        // Days are counted between calendar dates, not by elapsed hours: 3 March 22:00 to 5 March
        // 06:00 gives 2 + 1 = 3 columns, and StartDate is 3 March at midnight.
        if (first.isValid() && last.isValid())
            rows.append({first.date().daysTo(last.date()) + 1, QDateTime(first.date(), QTime(0, 0))});
    }
    return db::ResultSet::fromRows({QStringLiteral("maxcol"), QStringLiteral("StartDate")}, rows);
}

// Admission number: one row per result value, a section's together and within it an examination's,
// by name without regard to case, then by day. Sorted here rather than by the server, whose
// case-insensitive text compares cost most of the read on a long stay.
db::ResultSet labResultsBySection(db::Connection &c, const db::Params &a)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT s.SectionName AS Section, v.Parameter AS Exam, v.NormalValues AS NormalValue, "
                                              "l.LabExamID, l.Resultdate, v.ResultValue AS result, v.ValueID %1")
                                   .arg(QLatin1String(labValues)),
                               {text(a.at(0)).trimmed()});
    // A row with its sort keys already converted, so that the comparisons need not parse the date
    // each time. `day` holds the time of day as well.
    struct Row
    {
        QVariantList values;
        QDateTime day;
        qint64 id;
    };
    QList<Row> rows;
    while (rs.next()) {
        QVariantList v = rs.row();
        // ValueID is selected last just to break ties. Taking it off leaves the six columns that
        // have headings, with Resultdate at index 4.
        const qint64 id = v.takeLast().toLongLong();
        rows.append({v, db::value::dateTime(v.at(4)), id});
    }
    // Position 0 is the section and 1 the examination. The id comes last because std::sort does
    // not keep equal rows in their incoming order; with it, values of the same moment come out the
    // same way on each call.
    std::sort(rows.begin(), rows.end(), [](const Row &x, const Row &y) {
        for (int k : {0, 1})
            if (const int c = QString::compare(text(x.values.at(k)), text(y.values.at(k)), Qt::CaseInsensitive))
                return c < 0;
        if (x.day != y.day)
            return x.day < y.day;
        return x.id < y.id;
    });
    QList<QVariantList> sorted;
    sorted.reserve(rows.size());
    // The rows are moved out, so `rows` must not be read after this loop.
    for (Row &r : rows)
        sorted.append(std::move(r.values));
    return db::ResultSet::fromRows({QStringLiteral("Section"), QStringLiteral("Exam"), QStringLiteral("NormalValue"),
                                    QStringLiteral("LabExamID"), QStringLiteral("Resultdate"), QStringLiteral("result")},
                                   sorted);
}

} // namespace

// Handlers find their arguments by position, so the parameter order given here is part of each
// handler's contract.
void registerResultProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                 {db::param(QStringLiteral("RequestNum")), db::param(QStringLiteral("Kind"))}, db::ProcAccess::Reads,
                 radiologyResults);
    // The order has to agree with radiologyResultPrint, which takes IdNum from index 7 and UserID
    // from index 17 and copies the rest in sequence.
    const char *const printValues[24] = {
        "PatientName", "HospNum",   "AttendingDoctor", "ExamName",   "CivilStatus", "Age",
        "Sex",         "IdNum",     "XrayNum",         "RoomID",     "TransDate",   "Interpretation",
        "Radiologist", "Address",   "TelNum",          "FilmNum",    "ControlNum",  "UserID",
        "Radiologist2", "Remarks",  "Reserved",        "RadCode",    "Radiologist3", "Radiologist4"};
    QList<db::ProcedureParam> params;
    for (const char *name : printValues)
        params.append(db::param(QString::fromLatin1(name)));
    registry.add(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), params, db::ProcAccess::Writes, radiologyResultPrint);
    // These handlers share one signature and one parameter, IdNum; a further read by admission
    // needs just its handler and a line here.
    const std::pair<const char *, db::ResultSet (*)(db::Connection &, const db::Params &)> byAdmission[] = {
        {"STATION..Nurse_GetHrt", heartResults},       {"STATION..Nurse_GetPT", rehabilitationResults},
        {"STATION..Nurse_GetNuclear", nuclearResults}, {"STATION..Nurse_GetPulmo", pulmonaryResults},
        {"STATION..Nurse_GetNeuro", neurologyResults}, {"STATION..Nurse_GetWC", womensCentreResults},
        {"STATION..Nurse_GetMRI", mriResults},
        {"STATION..sp_Nurse_GetPatient_LabResult_MaxCol", labResultSpan},
        {"STATION..sp_Nurse_GetPatient_LabResult_NormalValues", labResultsBySection}};
    for (const auto &[name, read] : byAdmission)
        registry.add(QString::fromLatin1(name), {db::param(QStringLiteral("IdNum"))}, db::ProcAccess::Reads, read);
}

} // namespace hospital_db
