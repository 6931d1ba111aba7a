#pragma once

#include "ItemEntry.h"

namespace assessments {

class frmAssessmentEntry;

// The walk-in assessment's item entry, as the handlers of its entry grid. A walk-in has no admission
// and no room: medicines and supplies at the out-patient selling price (a package code at the package
// rate of class "A"), doctors at "0" with the fee typed, services at rate "A" with an operating-room
// procedure's mark-up; the base price the floor under a typed unit price, the quantity and unit price
// the floor under a typed amount. Its refusals are plain boxes. A database or component failure shows
// the common error box and puts the line back as it was before the key.
class WalkInItemEntry : public charges::ItemEntry
{
public:
    explicit WalkInItemEntry(frmAssessmentEntry &screen);

    // No zero-price check closes this screen's item branches.
    bool checksZeroPrice() const override { return false; }

private:
    charges::EntryResult department(int row, const QString &typed) override;
    charges::EntryResult stockItem(int row, const QString &typed) override;
    charges::EntryResult doctor(int row, const QString &typed) override;
    charges::EntryResult service(int row, const QString &typed) override;
    // Their refusals need no putting back.
    bool guardsMoneyColumns() const override { return false; }
    charges::EntryResult quantity(int row, const QString &typed) override;
    charges::EntryResult unitPrice(int row, const QString &typed) override;
    charges::EntryResult amount(int row, const QString &typed) override;
    void plain(const QString &text);

    frmAssessmentEntry &m_screen;
};

} // namespace assessments
