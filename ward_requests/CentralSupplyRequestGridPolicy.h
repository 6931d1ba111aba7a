#pragma once

#include "RequestEntryGridPolicy.h"

namespace ward_requests {

// The central-supply request's grid: nine columns (no generic flag, so the unit price is column 7 and
// STAT column 8), its headings and widths (Amount hidden as on the pharmacy grid), STAT without a length
// limit, "#", Item Description, Dosage, Amount and the unit price locked on every line, and its prompts.
class CentralSupplyRequestGridPolicy : public RequestEntryGridPolicy
{
public:
    static constexpr int UnitPriceColumn = 7;
    static constexpr int SupplyStatColumn = 8;

    int genericColumn() const override { return -1; }
    int unitPriceColumn() const override { return UnitPriceColumn; }
    int statColumn() const override { return SupplyStatColumn; }

    QString formatString() const override;
    void setOwnColumnWidths(charges::ChargeEntryGrid &entry) const override;
    QString typingPrompt(int col) const override;
    Lengths lockedColumns() const override;
    QString loadPrompt() const override;
    bool isRowComplete(const charges::ChargeEntryGrid &entry, int row) const override;
    // No Code escapes the locks on this grid.
    bool locksLine(const charges::ChargeEntryGrid &, int) const override { return true; }
    int lockedSlots() const override { return 6; }
};

} // namespace ward_requests
