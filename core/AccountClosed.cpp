/*
 * Tells whether billing has closed an account, and supplies and loads the patient-search component
 * that the answer is read from. The check looks at the record the component holds at that moment,
 * so a screen with its own patient gets the component, opens its record in it and only then asks,
 * with the same out-patient choice each time.
 */
#include "AccountClosed.h"

#include "ComponentFactory.h"
#include "MessageBox.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"

#include <stdexcept>

namespace core {

bool IsAccountClosed()
{
    components::clsPatientSearch *search = core::sharedComponents().PatientSearch.get();
    if (!search)
        throw std::runtime_error("The patient-search component is not available.");
    return IsAccountClosed(*search, session().CurrentPatient.InOut != u"I");
}

bool IsAccountClosed(components::clsPatientSearch &search, bool outpatient)
{
    bool closed = false;
    if (!outpatient) {
        // Read again before the date is looked at, so that a closing made since the record was
        // loaded counts.
        search.Admission().Refresh();
        closed = search.Admission().BillingDate.isValid();
    } else {
        components::clsOutPatient &visit = search.PatientClass().clsOutPatient();
        visit.Refresh();
        closed = visit.BillingDate.isValid();
    }
    // The user is told here, so a caller that gets true only has to stop.
    if (closed)
        ui::showMessage(nullptr,
                        QStringLiteral("The patient's account has already been closed. \r\n\r\n"
                                       "If you have transactions to make, please notify the Billing staff"
                                       " immediately for further instructions."),
                        QStringLiteral("Notification"), ui::Icon::Warning, QMessageBox::Ok);
    return closed;
}

components::clsPatientSearch &stationPatientSearch(std::unique_ptr<components::clsPatientSearch> &own)
{
    // The shared component wins even when the caller already made its own.
    if (components::clsPatientSearch *shared = core::sharedComponents().PatientSearch.get())
        return *shared;
    if (!own) {
        own = components::CreateComponentAs<components::clsPatientSearch>(QStringLiteral("Quilvane.clsPatientSearch"));
        // A failed creation leaves the caller's pointer empty, so the next call tries again.
        if (!own)
            throw std::runtime_error("The patient-search component is not installed.");
    }
    // The caller's pointer keeps ownership; the reference is good only as long as that pointer
    // holds the component.
    return *own;
}

void OpenChartRecord(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum, bool outpatient)
{
    QString id = idNum.trimmed();
    QString hosp = hospNum.trimmed();
    if (outpatient)
        search.PatientClass().clsOutPatient().OpenOutPatient(id, hosp);
    else
        search.ValidateAdmission(id);
}

} // namespace core
