#pragma once

#include "ICDCodeSearch.h"
#include "KeyPress.h"
#include "Patient.h"
#include "RVS.h"
#include "clsChargeSlip.h"
#include "clsCodeSearch.h"
#include "clsConfinement.h"
#include "clsConfinementResults.h"
#include "clsCurrentuser.h"
#include "clsDrug.h"
#include "clsIssuedMedicines.h"
#include "clsListDrugs.h"
#include "clsPatientSearch.h"
#include "clsRequest.h"
#include "clsResults.h"

#include <memory>

namespace components {

// The in-house components that the main window creates at start-up and every screen uses until
// shut-down; the station's process-wide state owns the one set.
struct SharedComponents
{
    std::unique_ptr<clsCurrentuser> CurrentUser;
    // Olbrethan.clsListGeneric for hospitals that request by generic, else Valdrune.clsListDrugs.
    std::unique_ptr<Component> PharmacyDrugList;
    std::unique_ptr<clsPatientSearch> PatientSearch;
    std::unique_ptr<clsDrug> DrugCatalog;
    std::unique_ptr<clsListDrugs> ChargeDrugList;
    std::unique_ptr<KeyPress> KeyPressFilter;
    std::unique_ptr<clsCodeSearch> CodeSearch;
    std::unique_ptr<ICDCodeSearch> IcdSearch;
    std::unique_ptr<clsRequest> NurseRequests;
    std::unique_ptr<clsResults> NurseResults;
    std::unique_ptr<clsConfinementResults> NurseConfinementResults;
    std::unique_ptr<clsConfinement> NurseConfinement;
    std::unique_ptr<RVS> RvsLookup;
    std::unique_ptr<clsChargeSlip> ChargeSlipList;
    std::unique_ptr<clsIssuedMedicines> IssuedMedicines;
    std::unique_ptr<Patient> PatientRecord;
    // The insurer's CF4 entry of the login component's class library, when the station shows it.
    clsCF4 *Cf4Form = nullptr;
};

// PharmacyDrugList.InitConnection, whichever of the two lists it is.
bool initPharmacyDrugList(Component &list, const QString &connectionString);

} // namespace components
