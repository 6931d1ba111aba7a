#pragma once

#include "ItemEntry.h"

namespace assessments {

class frmAssessmentClinical;

// What decides the rate class of a clinical line's service or examination.
struct ClinicalRateFacts
{
    bool Outpatient = false;
    QString Department;
    QString ClientCode;
    bool ByAccommodation = true;
    QString SettingRate;
    // The classification of the patient's room.
    QString RoomClass;
};
// An in-patient's class is the room's classification when the hospital prices by accommodation (for
// TELIQ always on CT and HS lines), else the setting's; an out-patient's is "A" ("G" for KAVIN).
QString clinicalRateClass(const ClinicalRateFacts &facts);

// The clinical assessment's item entry, as the handlers of its entry grid: the department tested
// against the screen's list; the item looked up as a medicine or supply at the department's location
// (a package code at the package rate), a doctor at "0", an other-revenue service of the department or
// else the department's examination, pharmacy or central-supply item; the remarks and specimen asked
// for each service and examination line; the quantity with the laboratory's maximum and stock tests
// and the oxygen tank reading, the line's own Stat/holiday answer, and a typed unit price. A refusal
// says why; a database or component failure shows the common error box and puts the line back as it
// was before the key.
class ClinicalItemEntry : public charges::ItemEntry
{
public:
    explicit ClinicalItemEntry(frmAssessmentClinical &screen);

    charges::EntryResult CheckZeroPrice(int row) override;

    QString RateClass(const QString &department) const;

private:
    charges::EntryResult department(int row, const QString &typed) override;
    charges::EntryResult stockItem(int row, const QString &typed) override;
    charges::EntryResult doctor(int row, const QString &typed) override;
    charges::EntryResult service(int row, const QString &typed) override;
    // The department's own catalogue, when its other revenues hold no such service.
    charges::EntryResult catalogueItem(int row, const QString &department, const QString &rateClass);
    // Pharmacy and central supply; false (after the message) when the item cannot be charged.
    bool drugItem(int row, const QString &department);
    charges::EntryResult commonEnd(int row);
    charges::EntryResult quantity(int row, const QString &typed) override;
    charges::EntryResult unitPrice(int row, const QString &typed) override;
    charges::EntryResult refuseQuantity(const QString &text);
    void askStatHoliday(int row, bool pricedByReading);
    bool isOutpatient() const;

    frmAssessmentClinical &m_screen;
};

} // namespace assessments
