/*
 * Gathers one patient's chart data into a ChartPatient. The form of the number picks the path,
 * out-patient visit or admission, and a record that does not open ends the load early with found
 * still false. Otherwise the chosen reader fills the header and patient context from the search
 * component, and steps common to both then add the membership and PHIC banner and decide the
 * department gate. The order matters: the banner reads the membership stored just before it, and
 * the gate is handed the admission that the search component holds.
 */
#include "ChartPatientLoad.h"

#include "AccountRules.h"
#include "ClientCodes.h"
#include "PatientLookups.h"
#include "Session.h"
#include "chart_queries.h"
#include "patient_queries.h"
#include "clsPatientSearch.h"

namespace chart {

namespace {

QString dateTimeText(const QDateTime &t)
{
    // With AP the hours follow the 12-hour clock, so 14:05:09 reads "02:05:09 PM"; an invalid time
    // gives an empty text.
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// A height or weight as recorded; nothing for one that is not.
QString measure(double value)
{
    return value == 0 ? QString() : QString::number(value);
}

QString fullName(const components::PatientData &p)
{
    // Trims the right end only. "DOE  ", "JANE " and an empty middle name give "DOE, JANE " with
    // the joining blank left at the end.
    const auto rtrim = [](const QString &s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1).isSpace())
            --n;
        return s.left(n);
    };
    return rtrim(p.Lastname) + QStringLiteral(", ") + rtrim(p.FirstName) + u' ' + rtrim(p.MiddleName);
}

// Runs after ValidateAdmission has accepted the number. The admission belongs to the search
// component, so Refresh works on shared state and has to come before its fields are read.
void readAdmission(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum,
                   ChartPatient &out)
{
    components::clsAdmission &admission = search.Admission();
    admission.Refresh();
    ChartHeader &h = out.header;
    core::PatientContext &p = out.patient;

    h.txtPatient = fullName(admission.Patient);
    h.txtSex = admission.Patient.Sex;
    h.txtStatus = admission.Patient.CivilStatus.Description;
    h.txtDob = dateText(admission.Patient.BirthDate);
    h.txtDiagnosis = h.txtADMDiagnosis = admission.History.AdmittingDiagnosis;
    h.txtChiefComplaints = admission.History.ChiefComplaint;
    h.txtImpression = admission.History.AdmittingImpression;
    h.txtHt = measure(admission.History.Height);
    h.txtWt = measure(admission.History.Weight);

    p.AdmissionDate = dateTimeText(admission.AdmissionDate);
    p.DischargeDate = dateTimeText(admission.DischargeDate);
    p.AccountNumber = admission.Account.AccountNumber;
    h.txtPxAccount = core::GetAccountCompanies(idNum);

    p.RoomStation = admission.Room.Station.Description;
    h.txtAge = admission.Age;
    h.txtRoom = admission.Room.RoomID;
    p.RoomClassID = admission.Room.RoomClassID;
    p.RoomRate = QString::number(admission.Room.RoomRate);
    h.txtDateAdmitted = dateTimeText(admission.AdmissionDate);
    h.txtDateDischarged = dateTimeText(admission.DischargeDate);

    h.txtMannerOfAdmission = admission.HowAdmitted.Description;
    p.AttendingDoctorCode = admission.AttendingDoctor1.Code;
    h.txtDoctor1 = admission.AdmittingDoctor.CompleteName;
    h.txtDoctor2 = admission.AttendingDoctor1.CompleteName;
    h.txtDoctor3 = admission.AttendingDoctor2.CompleteName;

    components::clsPatient &master = search.PatientMaster();
    // The master record has the last word on the account number; if it does not load, the
    // admission's number set above stays.
    if (master.LoadPatient(hospNum)) {
        p.ChartAddress = master.Address.CompleteAddress;
        p.AccountNumber = master.Account.AccountNumber;
        h.txtBloodType = master.BloodType;
    }
    h.txtAdiet = core::admissionDiet(core::connection(), idNum);
}

void readVisit(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum, ChartPatient &out)
{
    components::clsOutPatient &visit = search.PatientClass().clsOutPatient();
    visit.Refresh();
    ChartHeader &h = out.header;
    core::PatientContext &p = out.patient;

    // The HMO look-up is asked only for this one client, since && stops at a false left side;
    // other visits get class "A".
    p.RoomClassID = core::ClientCodes::IsClient(core::ClientCodes::KAVIN) && core::IsHMOOutpatient(idNum)
                        ? QStringLiteral("H")
                        : QStringLiteral("A");
    p.AdmissionDate = dateTimeText(visit.AdmissionDate);
    p.DischargeDate = dateTimeText(visit.DischargeDate);
    p.RoomID = QStringLiteral("OPD");
    // The context began as a copy of the current patient, whose room rate would otherwise remain.
    p.RoomRate.clear();
    // Only a single blank counts as open; an empty status does not.
    out.openVisit = visit.OPDStatus == u" ";

    // If the patient does not load, these header fields keep their defaults, while the complaint,
    // measures and dates after the block still come from the visit.
    if (visit.Patient.LoadPatient(hospNum)) {
        h.txtPatient = fullName(visit.Patient);
        h.txtSex = visit.Patient.Sex;
        h.txtStatus = visit.Patient.CivilStatus.Description;
        h.txtDob = dateText(visit.Patient.BirthDate);
        h.txtAge = visit.Patient.Age;
        h.txtRoom = QStringLiteral("ER/OPD");
        p.RoomStation = QStringLiteral("ER/OP Department");
        p.AccountNumber = visit.Patient.Account.AccountNumber;
        // Whose account the visit goes to, by the rule the patient list applies to the same visit.
        const QString account = visit.Account.AccountNumber.trimmed().isEmpty() ? visit.HospitalNumber.trimmed()
                                                                                : visit.Account.AccountNumber.trimmed();
        // A blank account falls back to the hospital number, which then compares equal and shows
        // "PERSONAL"; a different account shows its company.
        h.txtPxAccount = account != visit.HospitalNumber.trimmed() ? visit.Account.Company : QStringLiteral("PERSONAL");
        p.AttendingDoctorCode = visit.Doctor1.Code;
        h.txtDoctor1 = visit.Doctor1.CompleteName;
        h.txtDoctor2 = visit.Doctor2.CompleteName;
        h.txtDoctor3 = visit.Doctor3.CompleteName;
    }
    h.txtChiefComplaints = visit.OPDHistory.ChiefComplaint;
    h.txtMannerOfAdmission = visit.OPDHistory.HowAdmitted.Description;
    h.txtHt = measure(visit.OPDHistory.Height);
    h.txtWt = measure(visit.OPDHistory.Weight);
    h.txtDateAdmitted = dateText(visit.AdmissionDate.date());
    h.txtDateDischarged = dateText(visit.DischargeDate.date());
}

// The PHIC banner, and for an out-patient judged by the patient's own flag that flag as the status.
void readPhicStatus(ChartPatient &loaded, const QString &hospNum)
{
    core::PatientContext &p = loaded.patient;
    // Admissions take this path, and out-patients too when the setting is on: an empty status
    // gives " NON-PHIC", other text is shown trimmed after a blank.
    if (core::session().SystemSettings.OutInPHICSameChecking() || !loaded.outpatient) {
        const QString status = p.PhicStatus.trimmed();
        loaded.header.phicBanner = u' ' + (status.isEmpty() ? QStringLiteral("NON-PHIC") : status);
        return;
    }
    // The flag replaces the membership put in PhicStatus earlier; without a flag that membership
    // stays.
    if (const std::optional<QString> flag = phicFlag(core::connection(), hospNum.trimmed()))
        p.PhicStatus = *flag;
    loaded.header.phicBanner =
        u' ' + (p.PhicStatus.trimmed() == u"0" ? QStringLiteral("NON-PHIC") : QStringLiteral("WITH-PHIC"));
}

} // namespace

ChartPatient readChartPatient(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum,
                              const core::PatientContext &current)
{
    ChartPatient loaded;
    loaded.patient = current;
    // Cleared so that the previous patient's values cannot remain when the membership look-up
    // finds nothing.
    loaded.patient.Membership.clear();
    loaded.patient.ADMType.clear();
    loaded.patient.PhicStatus.clear();
    loaded.outpatient = core::IsOutpatientId(idNum.trimmed());

    if (loaded.outpatient) {
        QString visitId = idNum;
        QString visitHospNum = hospNum;
        if (!search.PatientClass().clsOutPatient().OpenOutPatient(visitId, visitHospNum))
            return loaded;
        readVisit(search, idNum, hospNum, loaded);
    } else {
        QString admissionId = idNum;
        if (!search.ValidateAdmission(admissionId))
            return loaded;
        readAdmission(search, idNum, hospNum, loaded);
    }
    loaded.found = true;

    const QString id = idNum.trimmed();
    if (core::session().SystemSettings.GetComplaintsFromDRMod()) {
        // The line break goes in only after existing text, so the consultation complaint does not
        // start on a second line by itself.
        if (!loaded.header.txtChiefComplaints.trimmed().isEmpty())
            loaded.header.txtChiefComplaints += QStringLiteral("\r\n");
        loaded.header.txtChiefComplaints += core::GetConsultationComplaint(id);
    }
    if (const std::optional<core::Membership> m = core::admissionMembership(core::connection(), id)) {
        loaded.patient.Membership = m->membership;
        loaded.patient.ADMType = m->admType;
        // The banner starts from this value, so it must be set before readPhicStatus runs.
        loaded.patient.PhicStatus = m->membership;
    }
    loaded.header.txtAdmType = loaded.patient.ADMType;
    readPhicStatus(loaded, hospNum);

    GatingFacts facts;
    facts.assessWithoutValidation = core::session().HospitalInfo.IsAllowClinicalAssessmentWithoutValidation;
    facts.outpatient = loaded.outpatient;
    // Null for an out-patient, as this call validated no admission.
    facts.admission = loaded.outpatient ? nullptr : &search.Admission();
    // An admission has no visit's rate type.
    if (loaded.outpatient)
        facts.rateType = core::GetOPDRateType(id);
    facts.allowPersonal = core::session().SystemSettings.ORAllowRequestPersonalPx();
    loaded.gate = decideDepartmentGate(facts);
    return loaded;
}

} // namespace chart
