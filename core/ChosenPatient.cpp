/*
 * Turns a row chosen in a patient list into a filled patient context, using the shared
 * patient-search component. The patient master supplies name, address and sex; then the in-patient
 * or out-patient branch opens the stay and supplies room, doctor and dates. Both branches leave a
 * pointer to their account, from which the shared ending derives account number and holder.
 */
#include "ChosenPatient.h"

#include "ProcessState.h"
#include "SharedComponents.h"
#include "clsPatientSearch.h"

#include <QDateTime>
#include <stdexcept>

namespace core {

namespace {

QString componentDate(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

} // namespace

bool FillChosenPatient(components::clsPatientSearch &search, PatientKind kind, PatientContext &patient)
{
    // An unknown hospital number doesn't stop the fill: the name, address and sex keep what the
    // caller had, and the admission or visit below decides the result.
    if (search.ValidatePatient(patient.HospNum.trimmed())) {
        const components::clsPatient &master = search.PatientMaster();
        patient.PatientName = master.Lastname.trimmed() + QStringLiteral(", ") + master.FirstName.trimmed() + u' '
                              + master.MiddleName.trimmed();
        patient.PatientAddress = master.Address.CompleteAddress;
        patient.Sex = master.Sex;
    }
    // Points into the record that the search component holds, so it is read before this function
    // returns and never kept.
    const components::AccountInfo *account = nullptr;
    if (kind == PatientKind::InPatient) {
        // Works on a copy, so a failed validation leaves the caller's admission number as it was.
        QString idNum = patient.IdNum;
        if (!search.ValidateAdmission(idNum))
            return false;
        patient.IdNum = idNum;
        const components::clsAdmission &admission = search.Admission();
        patient.InOut = QStringLiteral("I");
        patient.RoomClassID = admission.Room.RoomClassID;
        patient.RoomID = admission.Room.RoomID;
        patient.RoomRate = QString::number(admission.Room.RoomRate);
        patient.AttendingDoctor = admission.AttendingDoctor1.CompleteName;
        patient.AdmissionDate = componentDate(admission.AdmissionDate);
        patient.DischargeDate = componentDate(admission.DischargeDate);
        account = &admission.Account;
    } else {
        QString idNum = patient.IdNum;
        QString hospNum = patient.HospNum;
        components::clsOutPatient &visit = search.PatientClass().clsOutPatient();
        if (!visit.OpenOutPatient(idNum, hospNum))
            return false;
        patient.IdNum = idNum;
        patient.HospNum = hospNum;
        patient.InOut = QStringLiteral("O");
        patient.RoomClassID = QStringLiteral("A");
        patient.RoomID = QStringLiteral("OPD");
        // Out-patients have no room rate; clearing it keeps a rate from an earlier choice out of
        // the context.
        patient.RoomRate.clear();
        patient.AttendingDoctor = visit.Doctor2.CompleteName;
        patient.AdmissionDate = componentDate(visit.AdmissionDate);
        patient.DischargeDate = componentDate(visit.DischargeDate);
        account = &visit.Account;
    }
    // Must follow the branches, because the out-patient branch may replace the hospital number
    // compared here. With hospital number "1001", a blank account becomes "1001" and the holder
    // "PERSONAL"; account "C20" takes the account's company as holder.
    const QString number = account->AccountNumber.trimmed();
    patient.AccountNumber = number.isEmpty() ? patient.HospNum.trimmed() : number;
    patient.AccountHolder = patient.HospNum.trimmed() != patient.AccountNumber ? account->Company : QStringLiteral("PERSONAL");
    return true;
}

components::clsPatientSearch &PatientSearchComponent()
{
    components::clsPatientSearch *search = sharedComponents().PatientSearch.get();
    if (!search)
        throw std::runtime_error("The patient-search component has not been created.");
    return *search;
}

} // namespace core
