#pragma once

#include "PostChargesGridPolicy.h"

namespace receivables {

class frmRecievable;

// The receivable update's rules for its entry grid: Post Charges' columns, package locks and fixed-rate
// unit price, with its own prompts that begin with "Type" and leave the unit price's prompt, the
// description limited to 35 and the quantity and amount numeric; the unit price open on "MD" lines, on
// "OR" lines while EditORAmount is on and on every line while the hospital allows editing amounts; Home
// and End move along the line's open columns up to the amount, which is typed while amounts show and
// may be edited; a line that ends on the amount while
// amounts show and may be edited, else on the quantity, or on the last open column before that; an
// unlisted department code stays in its cell to be corrected. No cell takes the editor before a patient
// is on the screen, nor while the screen refuses entry for its patient.
class ReceivableGridPolicy : public charges::PostChargesGridPolicy
{
public:
    explicit ReceivableGridPolicy(const frmRecievable &screen);

    QString prompt(int col) const override;
    int maxLength(int col) const override;
    bool isNumericColumn(int col) const override;
    bool opensEditor(const charges::ChargeEntryGrid &entry) const override;
    bool refillLockedColumns(charges::ChargeEntryGrid &entry, int row) const override;
    bool allowsEditAmount(const charges::ChargeEntryGrid &entry, int row) const override;
    bool isRowComplete(const charges::ChargeEntryGrid &entry, int row) const override;
    bool endsLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
    QList<int> editorColumns() const override;
    bool isMoveKey(int key) const override;
    int endKeyBound(const charges::ChargeEntryGrid &entry) const override;
    QString unlistedDepartmentText() const override;
    bool keepsUnlistedDepartment() const override { return true; }
    // Compared as typed: "MD " with its blank is a department of services, not of doctors' fees.
    bool takesDoctorFee(const QString &cellText) const override { return isDoctorDepartment(cellText); }

private:
    const frmRecievable &m_screen;
};

} // namespace receivables
