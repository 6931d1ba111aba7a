/*
 * Shows the read-only patient box at the top of a record screen and fills it from the patient
 * search. The constructor creates the fields and arranges them in one of two designs. Loading
 * first writes the two identifying numbers into their fields, then reads them back to decide
 * between an inpatient admission and an outpatient visit. Both paths fill the same fields and
 * return a letter for the kind of patient. The search object is shared and must exist before it is
 * asked for.
 */
#include "RecordHeader.h"

#include "PatientContext.h"
#include "RecordControls.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "clsPatientSearch.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <stdexcept>

namespace operative_record {

namespace {

QString admissionTime(const QDateTime &t)
{
    // An invalid moment, such as a discharge not yet made, shows as an empty field.
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QString admissionDay(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString shortDate(const QDate &d)
{
    // The short format follows the default locale, so a birth date can look different from the
    // admission dates, whose pattern is fixed.
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
}

QString fullName(const QString &last, const QString &first, const QString &middle)
{
    // Only trailing blanks are removed; leading ones stay. The space before the middle name is
    // added even when that name is empty, so "Reyes  ", "Ana" and "" give "Reyes, Ana ".
    const auto trimRight = [](const QString &s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1).isSpace())
            --n;
        return s.left(n);
    };
    return trimRight(last) + QStringLiteral(", ") + trimRight(first) + u' ' + trimRight(middle);
}

} // namespace

// The fields are created as children of the form, and move into this group box when the layout
// installed on it takes them in. The layout step therefore has to come after the fields it places
// exist.
RecordHeader::RecordHeader(QWidget *form, HeaderDesign design) : QGroupBox(QStringLiteral("Patient Info"), form)
{
    setObjectName(QStringLiteral("frame3"));
    txtPatient = lineField(form, QStringLiteral("txtPatient"), true);
    txtDoctor1 = lineField(form, QStringLiteral("txtDoctor1"), true);
    txtDoctor2 = lineField(form, QStringLiteral("txtDoctor2"), true);
    txtDoctor3 = lineField(form, QStringLiteral("txtDoctor3"), true);
    txtId = lineField(form, QStringLiteral("txtId"), true);
    txtPno = lineField(form, QStringLiteral("txtPno"), true);
    txtDateAdmitted = lineField(form, QStringLiteral("txtDateAdmitted"), true);
    txtDateDischarged = lineField(form, QStringLiteral("txtDateDischarged"), true);
    txtDob = lineField(form, QStringLiteral("txtDob"), true);
    txtRoom = lineField(form, QStringLiteral("txtRoom"), true);
    txtAge = lineField(form, QStringLiteral("txtAge"), true);
    txtSex = lineField(form, QStringLiteral("txtSex"), true);
    txtDiagnosis = textField(form, QStringLiteral("txtDiagnosis"), true);
    // Only this design creates the status, blood type and diet fields. Code shared by both designs
    // has to test such a field before using it, as the loading does for status and blood type.
    if (design == HeaderDesign::NursesRecord) {
        txtStatus = lineField(form, QStringLiteral("txtStatus"), true);
        txtBloodType = lineField(form, QStringLiteral("txtBloodType"), true);
        txtAdiet = lineField(form, QStringLiteral("txtAdiet"), true);
        layOutNursesRecord();
    } else {
        layOutMemorandum();
    }
}

namespace {

// Places a caption at the given column and its field in the next one, so a pair takes two columns,
// or 1 + span. At column 2 with a span of 3 the field covers columns 3 to 5, and the next pair can
// start at 6. The caption has no parent at first; the grid gives it to the group box.
void pair(QGridLayout *grid, int row, int col, const QString &caption, QWidget *field, int span = 1)
{
    grid->addWidget(new QLabel(caption), row, col);
    grid->addWidget(field, row, col + 1, 1, span);
}

} // namespace

void RecordHeader::layOutMemorandum()
{
    // Three blocks of four pairs start at columns 0, 2 and 4. Column 6 holds the diagnosis, its
    // caption in row 0 and the field across rows 1 to 3.
    auto *header = new QGridLayout(this);
    pair(header, 0, 0, QStringLiteral("Patient Name:"), txtPatient);
    pair(header, 1, 0, QStringLiteral("Admitting Dr.:"), txtDoctor1);
    pair(header, 2, 0, QStringLiteral("Attending Dr. 1:"), txtDoctor2);
    pair(header, 3, 0, QStringLiteral("Attending Dr. 2:"), txtDoctor3);
    pair(header, 0, 2, QStringLiteral("Admission #"), txtId);
    pair(header, 1, 2, QStringLiteral("Hospital #"), txtPno);
    pair(header, 2, 2, QStringLiteral("Adm. Date"), txtDateAdmitted);
    txtDateAdmitted->setMinimumWidth(180);
    txtDateDischarged->setMinimumWidth(180);
    pair(header, 3, 2, QStringLiteral("Dcr. Date"), txtDateDischarged);
    pair(header, 0, 4, QStringLiteral("Birthdate"), txtDob);
    pair(header, 1, 4, QStringLiteral("Room #"), txtRoom);
    pair(header, 2, 4, QStringLiteral("Age"), txtAge);
    pair(header, 3, 4, QStringLiteral("Sex"), txtSex);
    header->addWidget(new QLabel(QStringLiteral("Admitting Diagnosis")), 0, 6);
    header->addWidget(txtDiagnosis, 1, 6, 3, 1);
    txtDiagnosis->setMaximumHeight(72);
    // Columns 1 and 6 have equal stretch and the others none, so the patient and doctor names and
    // the diagnosis share the spare width.
    header->setColumnStretch(1, 3);
    header->setColumnStretch(6, 3);
}

void RecordHeader::layOutNursesRecord()
{
    // The pairs start at columns 0, 2, 4, 6 and 8. Wide fields use a span to cover the columns of
    // the pairs they replace: the diagnosis fills columns 3 to 7, which leaves 8 and 9 for the
    // blood type.
    auto *header = new QGridLayout(this);
    header->setVerticalSpacing(2);
    pair(header, 0, 0, QStringLiteral("Patient Name"), txtPatient);
    pair(header, 0, 2, QStringLiteral("Admission#"), txtId);
    pair(header, 0, 4, QStringLiteral("Birthdate"), txtDob);
    pair(header, 0, 6, QStringLiteral("Age"), txtAge);
    pair(header, 0, 8, QStringLiteral("Status"), txtStatus);
    pair(header, 1, 0, QStringLiteral("Admitting Dr.:"), txtDoctor1);
    pair(header, 1, 2, QStringLiteral("Hospital#"), txtPno);
    pair(header, 1, 4, QStringLiteral("Room #"), txtRoom);
    pair(header, 1, 6, QStringLiteral("Sex"), txtSex);
    pair(header, 1, 8, QStringLiteral("Diet"), txtAdiet);
    pair(header, 2, 0, QStringLiteral("Attending Dr.:"), txtDoctor2);
    pair(header, 2, 2, QStringLiteral("ADM. Date"), txtDateAdmitted, 3);
    pair(header, 2, 6, QStringLiteral("DCR. Date"), txtDateDischarged, 3);
    pair(header, 3, 0, QStringLiteral("Attending Dr.:"), txtDoctor3);
    pair(header, 3, 2, QStringLiteral("ADM Diag."), txtDiagnosis, 5);
    pair(header, 3, 8, QStringLiteral("B.T."), txtBloodType);
    // The low maximum height keeps the multi-line diagnosis from making its row taller than the
    // rows of line fields.
    txtDiagnosis->setMaximumHeight(24);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 2);
}

QString RecordHeader::load(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum)
{
    // Both numbers must be in their fields before the patient is loaded, because loadPatient takes
    // them from there and not from parameters.
    txtId->setText(idNum);
    txtPno->setText(hospNum);
    return loadPatient(search);
}

// The form of the admission number chooses the path: "I" is returned for an admission, "O" for an
// outpatient visit. The same letter comes back when the admission or visit is not found, so the
// result does not tell whether the fields were filled. In that case the method returns early and
// the other fields keep their text.
QString RecordHeader::loadPatient(components::clsPatientSearch &search)
{
    // The blood type comes last, once the admission or registration is found.
    const auto withBloodType = [this, &search](const QString &kind) {
        // The field is tested first, so a design without a blood type makes no extra patient
        // look-up. The kind is passed through so that each path can finish with this call.
        if (txtBloodType && search.PatientMaster().LoadPatient(txtPno->text()))
            txtBloodType->setText(search.PatientMaster().BloodType);
        return kind;
    };
    if (!core::IsOutpatientId(txtId->text())) {
        // The search gets a local copy, so the number shown in the field stays as it was whatever
        // the call does with its argument.
        QString admission = txtId->text();
        if (!search.ValidateAdmission(admission))
            return QStringLiteral("I");
        components::clsAdmission &a = search.Admission();
        // The refresh comes before the fields below are read from the admission.
        a.Refresh();
        txtPatient->setText(fullName(a.Patient.Lastname, a.Patient.FirstName, a.Patient.MiddleName));
        txtSex->setText(a.Patient.Sex);
        if (txtStatus)
            txtStatus->setText(a.Patient.CivilStatus.Description);
        txtDob->setText(shortDate(a.Patient.BirthDate));
        txtDiagnosis->setPlainText(a.History.AdmittingDiagnosis);
        txtAge->setText(a.Age);
        txtRoom->setText(a.Room.RoomID);
        txtDateAdmitted->setText(admissionTime(a.AdmissionDate));
        txtDateDischarged->setText(admissionTime(a.DischargeDate));
        txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
        txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
        return withBloodType(QStringLiteral("I"));
    }
    QString registration = txtId->text();
    QString patient = txtPno->text();
    components::clsOutPatient &visit = search.PatientClass().clsOutPatient();
    if (!visit.OpenOutPatient(registration, patient))
        return QStringLiteral("O");
    // If the patient cannot be loaded, the names, room and doctors are skipped, but the visit's
    // dates and the blood type are still handled below.
    if (visit.Patient.LoadPatient(txtPno->text())) {
        txtPatient->setText(fullName(visit.Patient.Lastname, visit.Patient.FirstName, visit.Patient.MiddleName));
        txtSex->setText(visit.Patient.Sex);
        if (txtStatus)
            txtStatus->setText(visit.Patient.CivilStatus.Description);
        txtDob->setText(shortDate(visit.Patient.BirthDate));
        txtAge->setText(visit.Patient.Age);
        // A visit shows this fixed text in place of a room number.
        txtRoom->setText(QStringLiteral("OPD"));
        txtDoctor1->setText(visit.Doctor1.CompleteName);
        txtDoctor2->setText(visit.Doctor2.CompleteName);
        txtDoctor3->setText(visit.Doctor3.CompleteName);
    }
    // A visit shows its dates without a time of day, unlike an admission.
    txtDateAdmitted->setText(admissionDay(visit.AdmissionDate));
    txtDateDischarged->setText(admissionDay(visit.DischargeDate));
    return withBloodType(QStringLiteral("O"));
}

components::clsPatientSearch &patientSearch()
{
    auto &search = core::sharedComponents().PatientSearch;
    // Throwing here gives a clear message instead of a null dereference. The caller receives a
    // reference to the shared object and does not own it.
    if (!search)
        throw std::runtime_error("The patient-search component has not been created.");
    return *search;
}

} // namespace operative_record
