#pragma once

#include "ChargeEntryGrid.h"

#include <QString>

namespace exam_pickers {

class frmRequest;

// The exam request grid's Enter on each column: CODE looks the exam up in its department's catalogue,
// prices it by the patient's class, refuses it when the grid, the basket, a pending request, today's
// processing or a loaded profile already has it, clears out the single exams a new laboratory profile
// holds, takes the remarks and sets up QTY by the exam's maximum; QTY is checked and priced, STAT takes
// "Y" or "N", REMARKS the text. A failure at any look-up leaves the row, the box and the profile grid as
// they were before the key.
class ExamRequestLookups
{
public:
    explicit ExamRequestLookups(frmRequest &form);

    // The row and the box as the key found them, put back when a look-up fails.
    struct Snapshot
    {
        int row = 0;
        QStringList cells;
        QString typed;
        QList<QStringList> profiles;
        std::array<int, charges::ChargeEntryGrid::TableSize> exempt{};
        QString inOut;
        QString otherSection;
    };

private:
    charges::EntryResult enterCode(int row, const QString &typed);
    charges::EntryResult lookUpCode(int row, const QString &typed);
    charges::EntryResult enterQuantity(int row, const QString &typed);
    charges::EntryResult enterStat(int row, const QString &typed);
    charges::EntryResult enterRemarks(int row, const QString &typed);

    // A data row other than the current one holds the code.
    bool IsExamInGrid(const QString &code) const;
    // The basket holds a line of this form's department with the code.
    bool IsExamInOrders(const QString &code) const;
    // The profile checks of a laboratory code; true when they refuse it.
    bool refusedByProfiles(int row, const QString &code);
    void emptyRow(int row);
    // Rewrites ExemptColumns from the exam's maximum quantity.
    void setQuantityColumn(const QString &code);
    void takeRemarks(int row);

    Snapshot snapshot(int row) const;
    void restore(const Snapshot &before);

    frmRequest &m_form;
};

} // namespace exam_pickers
