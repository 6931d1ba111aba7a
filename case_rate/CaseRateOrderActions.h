#pragma once

#include "CaseRateOrderSave.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace components {
class clsRequest;
}

namespace case_rate {

class frmHBPSCaseRate;

// Save, Send and Revoke of the case-rate order: each action's checks, questions and signature in their
// order on the screen's values, then its one write, and its message once the write has committed.
class CaseRateOrderActions
{
public:
    explicit CaseRateOrderActions(frmHBPSCaseRate &form);
    ~CaseRateOrderActions();

    void saveOrder();
    void sendOrder();
    void revokeOrder();

private:
    bool passesSendChecks();
    bool confirmSend();
    // The first ICD code of the final diagnoses that is not valid, empty when all are; nothing when the
    // check failed (the error box was shown).
    std::optional<QString> firstInvalidICDCode();
    // The order's values as the screen holds them, with the given record status.
    CaseRateOrder orderValues(const QString &status) const;
    QList<DiagnosisLine> diagnosisLines() const;
    // The case type a final-diagnosis row is tagged with: "1", "2" or empty.
    QString caseTypeOf(int row) const;

    frmHBPSCaseRate &m_form;
    std::unique_ptr<components::clsRequest> m_ownRequests;
};

} // namespace case_rate
