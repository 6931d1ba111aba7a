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

    charges::EntryResult EnterDepartment(int row, const QString &typed) override;
    charges::EntryResult EnterStockItem(int row, const QString &typed) override;
    charges::EntryResult EnterDoctor(int row, const QString &typed) override;
    charges::EntryResult EnterService(int row, const QString &typed) override;
    charges::EntryResult EnterQuantity(int row, const QString &typed) override;
    charges::EntryResult EnterUnitPrice(int row, const QString &typed) override;
    charges::EntryResult EnterAmount(int row, const QString &typed) override;
    // No zero-price check closes this screen's item branches.
    bool checksZeroPrice() const override { return false; }

private:
    charges::EntryResult stockItem(int row, const QString &typed);
    charges::EntryResult doctor(int row, const QString &typed);
    charges::EntryResult service(int row, const QString &typed);
    void plain(const QString &text);

    frmAssessmentEntry &m_screen;
};

} // namespace assessments
