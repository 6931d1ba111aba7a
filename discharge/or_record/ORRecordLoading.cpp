// The record's load: the visit the patient-search component holds, its history, its emergency record
// and the patient.
#include "frmUpdateORRecord.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "ORRecordForm.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "PatientLookups.h"
#include "modGlobals.h"
#include "or_record_queries.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace discharge {

using namespace or_record;

namespace {

// Returns the shared component by reference, so callers never own it or test it for null. It
// throws instead, which is why its callers here run inside ui::attempt.
components::clsPatientSearch &patientSearch()
{
    components::clsPatientSearch *p = core::sharedComponents().PatientSearch.get();
    if (!p)
        throw std::runtime_error("The patient-search component is not installed.");
    return *p;
}

} // namespace

// Fills the form in a fixed order. loadVisit comes first because it writes the hospital and
// admission numbers that the later steps read back from the labels as their keys. Each step
// handles its own failures, so a history that cannot be read does not keep the emergency record or
// the patient from loading.
void frmUpdateORRecord::LoadORRecord()
{
    const core::PatientContext &p = core::session().CurrentPatient;
    // Without both numbers no visit can be identified, and the form is left as it is.
    if (p.IdNum.isEmpty() || p.HospNum.isEmpty())
        return;
    // The load reads each record once, whichever of its pieces asks for it.
    db::RepeatedReads reads(core::connection());
    // Stays false both when the visit is not found and when opening throws, so one test below
    // covers the two cases.
    bool opened = false;
    ui::attempt(this, [&] {
        // Opening reads the visit afresh; refreshing the one held before would read another visit first.
        components::clsOutPatient &visit = patientSearch().PatientClass().clsOutPatient();
        // The session's patient is const here, so the call gets local copies and cannot alter the
        // current patient through them.
        QString idNum = p.IdNum;
        QString hospNum = p.HospNum;
        opened = visit.OpenOutPatient(idNum, hospNum);
    });
    if (!opened)
        return;
    ui::attempt(this, [this] { loadVisit(); });
    loadHistory();
    loadEmergencyRecord();
    ui::attempt(this, [this] { loadPatient(); });
}

// Steps 3 to 9: what the patient-search component holds of the visit.
void frmUpdateORRecord::loadVisit()
{
    const core::PatientContext &p = core::session().CurrentPatient;
    const components::clsOutPatient &v = patientSearch().PatientClass().clsOutPatient();
    lblHospitalNo->setText(p.HospNum);
    lblAdmissionNo->setText(p.IdNum);
    dtpAdmDate->setDate(v.AdmissionDate.date());
    dtpAdmTime->setTime(v.AdmissionDate.time());
    // The server's time is asked for before ServerDate is read below, where it stands in for a
    // discharge date the visit does not have yet.
    core::GetServerDate();
    const QDateTime discharge = v.DischargeDate.isValid() ? v.DischargeDate : core::session().ServerDate;
    mskDcrDate->setText(dateText(discharge));
    dtpDcrTime->setTime(discharge.time());
    // The time is read back from the picker, so the remembered value is what the control really
    // holds and not a finer value it may have dropped.
    m_loadedDischarge = QDateTime(discharge.date(), dtpDcrTime->time());
    if (v.OPDType == u"O")
        optType[0]->setChecked(true);
    else if (v.OPDType == u"N")
        optType[1]->setChecked(true);
    const bool zova = IsClient(Clients::ZOVA);
    // Finds the row of the stored status and selects the option for this kind of hospital: 'M'
    // selects disposition 6 at ZOVA and patient category 3 elsewhere. A -1 selects nothing, as
    // with 'R' at ZOVA. The for-admission flag is set from the status itself, whether or not an
    // option shows it.
    for (const StatusOption &o : StatusOptions) {
        if (v.OPDStatus != QChar::fromLatin1(o.status))
            continue;
        if (o.status == 'A')
            m_loadedForAdmission = true;
        if (zova && o.dispositionOption >= 0)
            selectERClass(o.dispositionOption);
        else if (!zova && o.patientOption >= 0)
            selectPatient(o.patientOption);
    }
    // The component has numbered members, not arrays; these pointers let one loop fill the five
    // lines. They point into the open visit and are used only within this method.
    const components::CodeDescription *services[] = {&v.Service1, &v.Service2, &v.Service3, &v.Service4, &v.Service5};
    const components::DoctorRef *doctors[] = {&v.Doctor1, &v.Doctor2, &v.Doctor3, &v.Doctor4, &v.Doctor5};
    const components::CodeDescription *codes[] = {&v.OPDHistory.Diagnosis1, &v.OPDHistory.Diagnosis2, &v.OPDHistory.Diagnosis3,
                                                  &v.OPDHistory.Diagnosis4, &v.OPDHistory.Diagnosis5};
    for (int i = 0; i < 5; ++i) {
        txtService[i]->setText(services[i]->Code);
        txtService[i + 5]->setText(services[i]->Description);
        txtDoctor[i]->setText(doctors[i]->Code);
        txtDoctor[i + 5]->setText(doctors[i]->CompleteName);
        txtICDCode[i]->setText(codes[i]->Code);
        txtICDCode[i + 5]->setText(codes[i]->Description);
    }
    txtFindings->setPlainText(v.OPDHistory.Findings);
    txtMedications->setPlainText(v.OPDHistory.Medications);
    txtChiefComplaints->setPlainText(v.OPDHistory.ChiefComplaint);
}

// Steps 10 and 17: the brief history and the chief complaints of the visit's history.
void frmUpdateORRecord::loadHistory()
{
    // Stays empty when the visit has no history row. In that case, as after a failed query, the
    // chief complaints already set by loadVisit remain.
    std::optional<OutpatientHistoryRecord> h;
    if (!ui::attempt(this, [&] { h = outpatientHistoryRecord(core::connection(), lblAdmissionNo->text()); }) || !h)
        return;
    txtBriefHistory->setPlainText(h->BriefHistory);
    // Replaces the text loadVisit took from the component, so this step has to run after it.
    txtChiefComplaints->setPlainText(h->ChiefComplaints);
    for (int i = 0; i < 3; ++i) {
        txtChiefID[i]->setText(h->ChiefComplaintID[i]);
        // A blank ID clears the label without a lookup, so no old description is left beside an
        // empty box.
        lblChiefID[i]->setText(h->ChiefComplaintID[i].trimmed().isEmpty() ? QString() : core::GetChiefComplaint(h->ChiefComplaintID[i]));
    }
}

// Steps 11 to 15: the visit's emergency record; without one the fields stay as they are, the transfer
// pickers on the server's clock.
void frmUpdateORRecord::loadEmergencyRecord()
{
    const core::Session &s = core::session();
    std::optional<ERMasterRecord> er;
    // A failed query returns here, before the transfer pickers are set. A visit merely without an
    // emergency record goes on and gets the server's time in them.
    if (!ui::attempt(this, [&] { er = erMasterRecord(core::connection(), lblHospitalNo->text(), lblAdmissionNo->text()); }))
        return;
    ui::attempt(this, [] { core::GetServerDate(); });
    QDateTime transferred = s.ServerDate;
    if (er) {
        lblERNo->setText(er->ERNum);
        // At ZOVA the classification buttons show the disposition loadVisit chose from the status,
        // so the stored classification is not applied and the procedure boxes are ticked instead.
        // Elsewhere the stored classification selects the button.
        if (IsClient(Clients::ZOVA)) {
            for (const QString &id : er->ERClassID) {
                bool number = false;
                // The stored text is a box index, as entry() writes it. "3" ticks box 3, while a
                // blank, non-numeric or out-of-range value is ignored and never reaches the array.
                const int index = id.trimmed().toInt(&number);
                if (number && index >= 0 && index < int(chkERClass.size()))
                    chkERClass[index]->setChecked(true);
            }
        } else if (!er->ERClassification.trimmed().isEmpty()) {
            bool number = false;
            const int index = er->ERClassification.trimmed().toInt(&number);
            if (number && index >= 0 && index < int(optERClass.size()))
                selectERClass(index);
        }
        txtReasonofReferral->setPlainText(er->ReasonofReferral);
        txtReferredTo->setText(er->ReferredTo);
        txtRemarks->setPlainText(er->DischargeRemarks);
        // A recorded transfer time takes the place of the server's time; an invalid one leaves the
        // default.
        if (er->DateTimeTransferred.isValid())
            transferred = er->DateTimeTransferred;
        // The condition is restored only where the setting shows it, the same setting that makes
        // entry() mark it for writing.
        if (s.SystemSettings.ShowConditionDischarge() && !er->DischargeCondition.trimmed().isEmpty()) {
            bool number = false;
            const int index = er->DischargeCondition.trimmed().toInt(&number);
            if (number && index >= 0 && index < int(optCondition.size()))
                optCondition[index]->setChecked(true);
        }
    }
    dtpDateTransferred->setDate(transferred.date());
    dtpTimeTransferred->setTime(transferred.time());
}

// Step 16: the patient master.
void frmUpdateORRecord::loadPatient()
{
    components::clsPatientSearch &search = patientSearch();
    // PatientMaster() is read only after the number has been validated. If it is not, the name
    // stays empty, and passesChecks() then sees no patient as loaded.
    if (!search.ValidatePatient(lblHospitalNo->text()))
        return;
    const components::clsPatient &m = search.PatientMaster();
    lblPatientName[0]->setText(m.Lastname);
    lblPatientName[1]->setText(m.FirstName);
    lblPatientName[2]->setText(m.MiddleName);
    // Any other value leaves both buttons as they were.
    if (m.Sex == u"M")
        optSex[0]->setChecked(true);
    else if (m.Sex == u"F")
        optSex[1]->setChecked(true);
    lblBirthDate[0]->setText(m.BirthDate.isValid() ? QLocale::c().toString(m.BirthDate, DateFormat) : QString());
    const QDate today = core::session().ServerDate.date();
    lblBirthDate[1]->setText(m.BirthDate.isValid() ? QString::number(m.BirthDate.daysTo(today) / 365) : QString());
}

} // namespace discharge
