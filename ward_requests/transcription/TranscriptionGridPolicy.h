#pragma once

#include "PharmacyRequestGridPolicy.h"

namespace ward_requests {

// The transcription notes' grid: the pharmacy request's headings, limits and numeric columns over nine
// columns without STAT, its widths drawn from the grid's own width, Amount and the two data columns hidden, "#" and Amount passed over, Item Description too once a code
// was entered on this workstation (for as long as it runs), the editor on every other column whether or
// not the line has an item, a line ending at Remarks.
class TranscriptionGridPolicy : public PharmacyRequestGridPolicy
{
public:
    int columnCount() const override { return RequestUnitPriceColumn + 1; }
    void setOwnColumnWidths(charges::ChargeEntryGrid &entry) const override;
    QString typingPrompt(int col) const override;
    Lengths lockedColumns() const override;

    int statColumn() const override { return -1; }
    QList<int> editorColumns() const override;
    bool opensOnLine(const charges::ChargeEntryGrid &, int, int) const override { return true; }
    void atMoveKey(charges::ChargeEntryGrid &) const override {}
    bool endsLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
    bool appendsAfterEnter(int col) const override { return col < GenericColumn; }
    int lastStepColumn() const override { return RemarksColumn; }

    // From the first code other than "00" on, Item Description is passed over on every line of every
    // later opening too.
    static void skipDescription(charges::ChargeEntryGrid &entry);
};

} // namespace ward_requests
