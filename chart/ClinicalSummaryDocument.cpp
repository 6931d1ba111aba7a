/*
 * Builds a confinement's summary by appending formatted runs of text to a box, so the order of the
 * calls is the order of the document. The shared patient search is moved to the listed confinement
 * to read its details, and a guard object moves it back when the build ends. Medicines and
 * examinations come from result sets read once from front to back, with the row number driving an
 * optional progress meter. Columns line up through padding in a fixed-width font, so a change of
 * font or width in one place has to be matched in the others.
 */
#include "ClinicalSummaryDocument.h"

#include "Component.h"
#include "Connection.h"
#include "PatientContext.h"
#include "RtfText.h"
#include "clsConfinementResults.h"
#include "clsPatientSearch.h"
#include "modGlobals.h"

#include <QColor>
#include <QDate>
#include <QProgressBar>
#include <QTextEdit>
#include <cfenv>
#include <cmath>

namespace chart {

namespace {

const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);
const QString arial = QStringLiteral("Arial");
const QString courier = QStringLiteral("Courier New");
const QString corsiva = QStringLiteral("Monotype Corsiva");
const QString br = QStringLiteral("\n");

QString padded(const QString &v, int width)
{
    return core::PadRight(v, qint16(width), 1);
}

// A negative count is taken as none.
QString blanks(int n)
{
    return QString(qMax(0, n), u' ');
}

// "mm/dd/yyyy" of a cell's date and time; empty for an empty or unreadable cell.
QString dayOf(const QString &cell)
{
    const QString t = cell.trimmed();
    // The fullest format is tried first, and the first that fits decides: "03/05/2024 02:30:00 PM"
    // gives "03/05/2024". A text that fits none is cut to its first ten characters.
    for (const char *format : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy hh:mm AP", "MM/dd/yyyy"}) {
        const QDateTime d = QLocale::c().toDateTime(t, QLatin1String(format));
        if (d.isValid())
            return d.toString(QStringLiteral("MM/dd/yyyy"));
    }
    return t.left(10);
}

// Keeps a reference to the box, which therefore has to outlive the writer.
class Writer
{
public:
    explicit Writer(QTextEdit &box) : m_box(box) {}
    void run(const QString &text, int size, const QString &font, const QColor &colour, bool italic = false)
    {
        core::AppendClinicalText(m_box, text, qint16(size), font, colour, italic);
    }

private:
    QTextEdit &m_box;
};

struct PatientBlock
{
    QString last, first, middle, age, sex, idNum, hospNum, civil, room, birth;
    QString admitted, discharged, attending, admitting, admDiagnosis, complaint, finalDiagnosis;
};

// Writes labels in blue and values in black. The upper part has three label and value pairs to a
// line, with the first two values padded so that the next label starts in the same column; the
// lower part has one pair to a line.
void writePatient(Writer &w, const PatientBlock &p)
{
    const auto line = [&w](const char *l1, const QString &v1, const char *l2, const QString &v2, const char *l3,
                           const QString &v3) {
        w.run(QString::fromLatin1(l1), 10, courier, blue);
        w.run(u' ' + padded(v1, 15), 10, courier, black);
        w.run(u' ' + QString::fromLatin1(l2), 10, courier, blue);
        w.run(u' ' + padded(v2, 10), 10, courier, black);
        w.run(u' ' + QString::fromLatin1(l3), 10, courier, blue);
        w.run(u' ' + v3 + br, 10, courier, black);
    };
    line("Lastname   :", p.last, "Age         :", p.age, "Admission Number :", p.idNum);
    line("Firstname  :", p.first, "Sex         :", p.sex, "Hospital Number  :", p.hospNum);
    line("Middlename :", p.middle, "Civil Status:", p.civil, "Room/Ward Number :", p.room);
    w.run(QStringLiteral("Birthdate  :"), 10, courier, blue);
    QString birth = p.birth;
    while (birth.endsWith(u' '))
        birth.chop(1);
    w.run(u' ' + birth + br, 10, courier, black);
    w.run(QString(57, u'_') + br, 14, arial, black);
    w.run(br, 14, arial, blue);

    // The labels are all filled up to 22 characters, so the values start at one position. A longer
    // label would need the others widened too.
    const std::pair<const char *, QString> lines[] = {
        {"Date Admitted        :", p.admitted},      {"Date Discharged      :", p.discharged},
        {"Attending Physician  :", p.attending},     {"Admitting Doctor     :", p.admitting},
        {"Admitting Diagnosis  :", p.admDiagnosis},  {"Chief Complaints     :", p.complaint},
        {"Final Diagnosis      :", p.finalDiagnosis},
    };
    for (const auto &[label, value] : lines) {
        w.run(QString::fromLatin1(label), 10, courier, blue, true);
        w.run(blanks(5) + value + br, 8, arial, black);
    }
    w.run(br, 14, arial, blue, true);
}

QString sexText(const QString &sex)
{
    return sex == u"M" ? QStringLiteral("Male") : QStringLiteral("Female");
}

QString birthText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Copies what an admission and an outpatient visit have in common. Age is left to the caller,
// because it sits on the admission in one case and on the patient in the other.
void takePatient(PatientBlock &b, const components::clsPatient &p)
{
    b.last = p.Lastname;
    b.first = p.FirstName;
    b.middle = p.MiddleName;
    b.sex = sexText(p.Sex);
    b.birth = birthText(p.BirthDate);
    b.civil = p.CivilStatus.Description;
}

// Opens the confinement in the patient search; nullopt when it cannot.
std::optional<PatientBlock> openConfinement(components::clsPatientSearch &search, const ConfinementRow &row,
                                            const QString &chartHospNum)
{
    PatientBlock b;
    // The dates come from the list row and not from the opened record, so the document shows the
    // same days as the list.
    b.admitted = dayOf(row.admitted);
    b.discharged = dayOf(row.discharged);
    // The form of the number decides which record is opened. The numbers shown are then read back
    // from that record.
    if (!core::IsOutpatientId(row.idNum.trimmed())) {
        QString id = row.idNum;
        if (!search.ValidateAdmission(id))
            return std::nullopt;
        const components::clsAdmission &a = search.Admission();
        takePatient(b, a.Patient);
        b.age = a.Age;
        b.idNum = a.IDNumber;
        b.hospNum = a.HospitalNumber;
        b.room = a.Room.RoomID;
        b.attending = a.AttendingDoctor1.CompleteName;
        b.admitting = a.AdmittingDoctor.CompleteName;
        b.admDiagnosis = a.History.AdmittingDiagnosis;
        b.complaint = a.History.ChiefComplaint;
        b.finalDiagnosis = a.History.FinalDiagnosis;
        return b;
    }
    QString id = row.idNum;
    QString hosp = chartHospNum;
    components::clsOutPatient &v = search.PatientClass().clsOutPatient();
    if (!v.OpenOutPatient(id, hosp))
        return std::nullopt;
    takePatient(b, v.Patient);
    b.age = v.Patient.Age;
    b.idNum = v.IDNumber;
    b.hospNum = v.HospitalNumber;
    // A visit gets this fixed text as its room. The admitting doctor and admitting diagnosis are
    // not filled for it, so their lines appear with a label and no value.
    b.room = QStringLiteral("ER/OPD");
    b.attending = v.Doctor1.CompleteName;
    b.complaint = v.OPDHistory.ChiefComplaint;
    b.finalDiagnosis = v.OPDHistory.Diagnosis1.Description;
    return b;
}

// The row counts from zero, so one is added to reach 100 at the end: of 4 rows, row 0 gives 25 and
// row 3 gives 100. Without a meter or rows nothing happens, which also avoids a division by zero.
void moveMeter(QProgressBar *meter, int row, int count)
{
    if (meter && count > 0)
        meter->setValue((row + 1) * 100 / count);
}

// The heading is written only when there are rows, but the line breaks are written either way,
// which keeps the spacing of the sections. The column widths 14, 45, 25 and 5 appear in both the
// heading and the rows and have to be changed together.
void writeMedicines(Writer &w, QTextEdit &box, db::ResultSet &rs, QProgressBar *meter)
{
    const int count = rs.rowCount();
    if (count > 0) {
        w.run(QStringLiteral("Medications :") + br, 10, arial, blue, true);
        w.run(blanks(7) + padded(QStringLiteral("Rx Date"), 14) + blanks(3) + padded(QStringLiteral("Brand Name"), 45)
                  + blanks(5) + padded(QStringLiteral("Dosage"), 25) + blanks(5) + padded(QStringLiteral("Qty"), 5),
              8, courier, black);
    }
    w.run(br, 10, arial, blue, true);
    for (int i = 0; rs.next(); ++i) {
        moveMeter(meter, i, count);
        // Rows without a date are left out of the text, though they still count for the meter,
        // which is why it is moved first.
        if (rs.isNull(QStringLiteral("TransDate")))
            continue;
        const QString line = padded(rs.text(QStringLiteral("TransDate")), 14) + blanks(3)
                             + padded(rs.text(QStringLiteral("Drug Name")), 45) + blanks(5)
                             + padded(rs.text(QStringLiteral("Dosage")), 25) + blanks(5)
                             + padded(rs.text(QStringLiteral("Quantity")), 5) + blanks(2) + br;
        core::AppendClinicalText(box, line, 8, courier, black, false);
    }
    w.run(br, 14, arial, blue, true);
}

// Each examination gives a line with its name and date, its interpretation and an empty line. The
// closing break separates this section from a following one, so the CT-scan section at the end of
// the document goes without it.
void writeExaminations(Writer &w, db::ResultSet &rs, const QString &heading, bool closingBreak, QProgressBar *meter)
{
    const int count = rs.rowCount();
    if (count > 0)
        w.run(heading + br, 10, arial, blue, true);
    for (int i = 0; rs.next(); ++i) {
        moveMeter(meter, i, count);
        w.run(blanks(10) + rs.text(QStringLiteral("Examination")) + u' ' + rs.text(QStringLiteral("Exam. Date")) + br, 8,
              arial, blue);
        // The departments store interpretations as RTF; the summary shows their text.
        w.run(controls::rtfPlainText(rs.text(QStringLiteral("Interpretation"))) + br, 8, arial, black);
        w.run(br, 8, arial, black);
    }
    if (closingBreak)
        w.run(br, 14, arial, blue, true);
}

// Puts the patient search back on the chart's admission however the build ends.
class ChartAdmissionGuard
{
public:
    // Trimmed copies of the numbers are kept, but the search is held by reference and has to
    // outlive the guard.
    ChartAdmissionGuard(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum)
        : m_search(search), m_idNum(idNum.trimmed()), m_hospNum(hospNum.trimmed())
    {
    }
    ~ChartAdmissionGuard()
    {
        // Destructors are noexcept by default, so an exception that left this one would end the
        // program.
        try {
            QString id = m_idNum;
            QString hosp = m_hospNum;
            if (!core::IsOutpatientId(id))
                m_search.ValidateAdmission(id);
            else
                m_search.PatientClass().clsOutPatient().OpenOutPatient(id, hosp);
        } catch (...) {
            // A failing read here must not hide the error that ended the build; the next read tells.
        }
    }
    // A copy would run the restoring read a second time, so copying is ruled out.
    ChartAdmissionGuard(const ChartAdmissionGuard &) = delete;
    ChartAdmissionGuard &operator=(const ChartAdmissionGuard &) = delete;

private:
    components::clsPatientSearch &m_search;
    QString m_idNum;
    QString m_hospNum;
};

} // namespace

// For 20 characters the result is 40 - 10 = 30. For 21 it is 29.5, rounded to 30, and for 23 it is
// 28.5, rounded to 28. For 90 it would be -5, which becomes 0.
int centringBlanks(int length)
{
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the code that runs afterwards.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double n = std::nearbyint(40.0 - length / 2.0);
    std::fesetround(saved);
    return qMax(0, int(n));
}

void BuildClinicalSummary(QTextEdit &box, const ConfinementRow &row, const ClinicalSummarySources &s)
{
    box.clear();
    Writer w(box);
    const QString name = s.hospitalName.trimmed();
    const QString address = s.hospitalAddress.trimmed();
    w.run(br, 14, arial, blue);
    w.run(blanks(centringBlanks(int(name.size()))) + name + br, 10, courier, black);
    w.run(blanks(centringBlanks(int(address.size()))) + address + br, 10, courier, black);
    w.run(blanks(62) + QStringLiteral("Clinical Summary") + br, 14, corsiva, blue);
    w.run(br, 14, arial, blue);

    // Has to exist before openConfinement moves the search, and needs a name so that it lives to
    // the end of the function. If the confinement cannot be opened, the patient block is left out
    // and the lists still follow.
    const ChartAdmissionGuard guard(s.search, s.chartIdNum, s.chartHospNum);
    if (const std::optional<PatientBlock> patient = openConfinement(s.search, row, s.chartHospNum))
        writePatient(w, *patient);

    const QString connection = components::ConnectionString(s.connection);
    db::ResultSet medicines = s.results.GetConfinementResults(connection, row.idNum, components::clsConfinementResults::medicines());
    s.connection.call(QStringLiteral("STATION..Nurse_GetPostedMedicines"), {s.chartIdNum});
    writeMedicines(w, box, medicines, s.meter);

    // Each result set is fetched just before its section is written, so when a read fails the box
    // keeps the sections finished so far.
    db::ResultSet xray = s.results.GetConfinementResults(connection, row.idNum, components::clsConfinementResults::xray());
    writeExaminations(w, xray, QStringLiteral("Xray Examinations :"), true, s.meter);
    db::ResultSet ultrasound =
        s.results.GetConfinementResults(connection, row.idNum, components::clsConfinementResults::ultrasound());
    writeExaminations(w, ultrasound, QStringLiteral("Ultrasound Examinations :"), true, s.meter);
    db::ResultSet ct = s.results.GetConfinementResults(connection, row.idNum, components::clsConfinementResults::ctScan());
    writeExaminations(w, ct, QStringLiteral("CT-Scan Examinations :"), false, s.meter);
}

} // namespace chart
