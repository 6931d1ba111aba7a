#pragma once

#include "RequestEntryGridPolicy.h"

namespace ward_requests {

// The pharmacy request's grid: its headings and widths (Amount hidden while the hospital hides request
// amounts or shows none), its editor limits, Quantity and Amount typed as numbers, "#", Amount and the
// two data columns locked, and its prompts.
class PharmacyRequestGridPolicy : public RequestEntryGridPolicy
{
public:
    QString formatString() const override;
    void setOwnColumnWidths(charges::ChargeEntryGrid &entry) const override;
    QString typingPrompt(int col) const override;
    int maxLength(int col) const override;
    Lengths lockedColumns() const override;
    QString loadPrompt() const override;
};

} // namespace ward_requests
