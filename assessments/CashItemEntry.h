#pragma once

#include "ItemEntry.h"

namespace assessments {

class frmCashAssessment;

// The cash assessment's item entry, as the handlers of its entry grid: the department tested against
// the screen's list, the item looked up as a medicine or supply at the department's location, a doctor
// or an other-revenue service (operating-room procedures with their mark-up), priced by the patient's
// rate class; the quantity with its stock test and the oxygen tank reading, the Stat/holiday surcharge,
// and the floor under a typed unit price. A refusal says why; a database or component failure shows
// the common error box and puts the line back as it was before the key.
class CashItemEntry : public charges::ItemEntry
{
public:
    explicit CashItemEntry(frmCashAssessment &screen);

    // "A" to "H" for the patient the screen was opened for: an out-patient's by the visit's rate type,
    // an in-patient's by the room's classification; anything else when the patient has none.
    QString RateClass() const;

private:
    charges::EntryResult department(int row, const QString &typed) override;
    charges::EntryResult stockItem(int row, const QString &typed) override;
    charges::EntryResult doctor(int row, const QString &typed) override;
    charges::EntryResult service(int row, const QString &typed) override;
    charges::EntryResult quantity(int row, const QString &typed) override;
    charges::EntryResult unitPrice(int row, const QString &typed) override;
    bool isOutpatient() const;

    frmCashAssessment &m_screen;
};

} // namespace assessments
