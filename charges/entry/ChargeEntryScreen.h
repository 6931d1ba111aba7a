#pragma once

#include <QString>

class QWidget;

namespace charges {

class ChargeEntryGrid;

// What the item branches of a charge-entry grid read of the screen they serve: its window, its grid,
// the header boxes of the patient it posts to, and whose rules the branches follow there.
class ChargeEntryScreen
{
public:
    enum class ItemRules { PostCharges, Receivable };

    virtual ~ChargeEntryScreen() = default;

    virtual QWidget &entryWindow() = 0;
    virtual ChargeEntryGrid &entryGrid() const = 0;
    // The text of a header box ("txtId", "txtPno", "txtRoom") as the screen shows it.
    virtual QString entryHeaderText(const char *box) const = 0;
    virtual ItemRules itemRules() const = 0;
    // "I" or "O": the kind of patient the screen posts to.
    virtual QString entryPatientType() const = 0;

    // What Post Charges keeps of its own that its item branches read or set; other screens keep none.
    virtual bool InventoryRateSwitch() const { return false; }
    virtual bool MealDoctorsEnabled() const { return false; }
    virtual void setPatientType(const QString &) {}
};

} // namespace charges
