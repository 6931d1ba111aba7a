#pragma once

#include "EntryGridPolicy.h"

namespace assessments {

// What the three assessment grids decide alike: the heading, the hospital's edit-amount rule, at most
// AssessmentMaxItems lines and "MD" the doctors' department. Each screen's policy decides the rest.
class AssessmentGridPolicy : public charges::EntryGridPolicy
{
public:
    QString formatString() const override;
    bool allowsEditAmount(const charges::ChargeEntryGrid &entry, int row) const override;
    int maxLines() const override;
    bool isDoctorDepartment(const QString &department) const override;

protected:
    // The line's department, item, quantity and unit price are there.
    static bool holdsLineCells(const charges::ChargeEntryGrid &entry, int row);
    // While amounts show, the line's amount is there and above 0.
    static bool holdsShownAmount(const charges::ChargeEntryGrid &entry, int row);
};

} // namespace assessments
