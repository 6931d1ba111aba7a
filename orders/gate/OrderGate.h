#pragma once

#include "ChartContents.h"
#include "UserRights.h"

#include <QString>
#include <functional>

namespace components {
class clsPatientSearch;
struct AdmissionData;
enum class ChargeFlag;
}

namespace orders {

// What the checks before every order of the chart's order tab decided.
enum class GateResult {
    Refused,
    Passed,
    // Passed, but billing has put the department's charges on cash basis and the hospital (client WYR)
    // lets the order go on after its message.
    PassedOnCashBasis,
};

// What tells one ordering handler's checks from another's: which steps run, how, and their messages.
struct GateProfile
{
    QString department;
    // Laboratory requests are refused for a chart opened from the out-patient list (setting ORNoOPDLab).
    bool outpatientLabBlock = false;
    // The final-discharge refusal comes only when the click ticked the item (the other-departments list).
    bool finalNoticeOnTickOnly = false;
    // An out-patient or emergency registration passes the admitting-diagnosis check.
    bool diagnosisOutpatientsExempt = false;
    // The admission's charge flag of the department; none where the caller tests its own flags later.
    components::ChargeFlag components::AdmissionData::*chargeFlag = nullptr;
    QString rightMessage;
    QString clearedMessage;
    QString diagnosisMessage;
    QString cashBasisMessage;
    // Set as the session's ExamDept once the right and the account have passed; empty leaves it.
    QString examDept;
};

enum class GateHandler { LaboratoryList, XrayList, UltraList, LaboratoryButton, UltraButton, XrayButton };
const GateProfile &gateProfile(GateHandler handler);
// The profile of an item of the other-departments list, by the department code its text ends in.
GateProfile othersGateProfile(const QString &itemText);

// Right "1", which the gate tests of the signed-in user before a line of the department goes into the
// basket, with the refusal of the department's list; the order save tests it again.
core::ScreenRight orderingRight(const QString &department);

// The click being checked: whether it left its list item ticked (a button's always counts as ticking),
// and how a refusal takes the tick back (nothing for a button).
struct GateClick
{
    bool ticking = true;
    std::function<void()> undo;
};

// The checks in their fixed order, stopping at the first refusal: the out-patient laboratory block, the
// signed-in user's right "1", the closed account (which first makes the chart's admission the
// component's record and refreshes it), the department's clearance, the final discharge order, the
// admitting diagnosis and the department's charge flag. Each refusal shows its message where the
// profile and the click call for one. Nothing is written; a failed read throws.
GateResult RunOrderGate(const GateProfile &profile, const core::ChartContext &admission,
                        components::clsPatientSearch &search, const GateClick &click, QWidget *parent);

} // namespace orders
