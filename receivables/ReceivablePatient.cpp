/*
 * Turns the two numbers chosen in the search into the screen's header text and fills in the
 * caller's patient context along the way. The last letter of the admission number picks the route:
 * a visit is opened through the out-patient object, anything else through the admission. Both
 * routes write straight into the header, and the number they leave in txtId then serves the
 * membership look-up. A record that does not open ends its route early, so its boxes stay empty.
 */
#include "ReceivablePatient.h"

#include "Session.h"
#include "clsPatientSearch.h"
#include "patient_queries.h"

namespace receivables {

namespace {

QString dateTimeText(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Cuts white space at the end only; a text of nothing but spaces comes back empty.
QString rtrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The separators stay even when a part is empty: "Cruz  ", "Ana" and an empty middle name give
// "Cruz, Ana " with a space at the end.
QString fullName(const components::PatientData &p)
{
    return rtrim(p.Lastname) + QStringLiteral(", ") + rtrim(p.FirstName) + u' ' + rtrim(p.MiddleName);
}

void readVisit(components::clsPatientSearch &search, const QString &hospNum, const QString &idNum,
               core::PatientContext &patient, ReceivableHeader &h)
{
    components::clsOutPatient &visit = search.PatientClass().clsOutPatient();
    // Copies go into the call, so the numbers as chosen stay unchanged for the patient read below.
    QString id = idNum;
    QString hosp = hospNum;
    if (!visit.OpenOutPatient(id, hosp))
        return;
    // Set before the patient is read, so the context has its room class and room even if that read
    // fails; txtPno and txtId then stay empty and showPatient keeps Save off.
    patient.RoomClassID = QStringLiteral("A");
    patient.RoomID = QStringLiteral("OPD");
    if (visit.Patient.LoadPatient(hospNum)) {
        const components::clsPatient &p = visit.Patient;
        h.txtPatient = fullName(p);
        h.txtSex = p.Sex;
        h.txtStatus = p.CivilStatus.Description;
        h.txtDob = dateText(p.BirthDate);
        h.txtAge = p.Age;
        h.txtPno = p.HospitalNumber;
        h.txtRoom = QStringLiteral("ER/OPD");
        patient.RoomStation = QStringLiteral("ER/OP Department");
        patient.AccountNumber = p.Account.AccountNumber;
        h.txtId = visit.IDNumber;
        h.txtDoctor3 = visit.Doctor3.CompleteName;
        h.txtDoctor1 = visit.Doctor1.CompleteName;
    }
    // The visit's first doctor attends it, whether or not its patient could be read.
    h.txtDoctor2 = visit.Doctor1.CompleteName;
    h.txtDateAdmitted = dateTimeText(visit.AdmissionDate);
    h.txtDateDischarged = dateTimeText(visit.DischargeDate);
}

void readAdmission(components::clsPatientSearch &search, const QString &idNum, core::PatientContext &patient,
                   ReceivableHeader &h)
{
    QString id = idNum;
    if (!search.ValidateAdmission(id))
        return;
    const components::clsAdmission &a = search.Admission();
    h.txtPatient = fullName(a.Patient);
    h.txtSex = a.Patient.Sex;
    h.txtStatus = a.Patient.CivilStatus.Description;
    h.txtDob = dateText(a.Patient.BirthDate);
    h.txtDiagnosis = a.History.AdmittingDiagnosis;
    patient.RoomStation = a.Room.Station.Description;
    h.txtAge = a.Age;
    h.txtPno = a.HospitalNumber;
    h.txtId = a.IDNumber;
    h.txtRoom = a.Room.RoomID;
    patient.RoomClassID = a.Room.RoomClassID;
    h.txtDateAdmitted = dateTimeText(a.AdmissionDate);
    h.txtDateDischarged = dateTimeText(a.DischargeDate);
    h.txtDoctor2 = a.AttendingDoctor1.CompleteName;
    h.txtDoctor3 = a.AttendingDoctor2.CompleteName;
    h.txtDoctor1 = a.AdmittingDoctor.CompleteName;
    components::clsPatient &master = search.PatientMaster();
    // Needs txtPno from the admission above. If the master record cannot be loaded, address,
    // account number and blood type keep what they had and the rest of the header stands.
    if (master.LoadPatient(h.txtPno)) {
        patient.ChartAddress = master.Address.CompleteAddress;
        patient.AccountNumber = master.Account.AccountNumber;
        h.txtBloodType = master.BloodType;
    }
    h.txtAdiet = core::admissionDiet(core::connection(), h.txtId);
}

} // namespace

// With "1234B " the trimmed number ends in B and the visit is read; "1234b" goes to the admission.
ReceivablePatient LoadReceivablePatient(components::clsPatientSearch &search, const QString &hospNum,
                                        const QString &idNum, core::PatientContext &patient)
{
    ReceivablePatient loaded;
    // The registration test is on the number as chosen, case and all.
    if (idNum.trimmed().endsWith(u'B'))
        readVisit(search, hospNum, idNum, patient, loaded.header);
    else
        readAdmission(search, idNum, patient, loaded.header);
    if (const std::optional<core::Membership> m = core::admissionMembership(core::connection(), loaded.header.txtId.trimmed())) {
        loaded.membership = m->membership;
        loaded.admType = m->admType;
    }
    return loaded;
}

} // namespace receivables
