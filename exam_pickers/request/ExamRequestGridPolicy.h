#pragma once

#include "ChargeEntryGrid.h"
#include "EntryGridPolicy.h"

namespace exam_pickers {

// The columns of a RequestEntryLine, one row of the exam request grid. Columns 8 to 16 travel to the
// basket line unseen; UnitRateColumn keeps the price of one, so that a quantity typed again prices the
// row from its rate rather than from what AMOUNT already holds.
enum RequestEntryColumn : int {
    RowNumberColumn = 0,
    ExamCodeColumn = 1,
    ExamNameColumn = 2,
    QtyColumn = 3,
    AmountColumn = 4,
    SectionColumn = 5,
    StatColumn = 6,
    RemarksColumn = 7,
    SpecimenColumn = 8,
    TransplantColumn = 9,
    DialysisColumn = 10,
    AMPickUpColumn = 11,
    PortableColumn = 12,
    ReasonColumn = 13,
    RequestingDoctorColumn = 14,
    OnCallColumn = 15,
    ToIncludeColumn = 16,
    UnitRateColumn = 17,
    RequestEntryColumnCount = 18,
};

// The exam request grid's rules on the entry engine: the editor over CODE, QTY, STAT and REMARKS only
// (ExemptColumns, the engine's LockedColumns, says which of them a department skips), closed right of
// CODE until the row has an exam, the seven movement keys, a row complete by CODE, DESCRIPTION, QTY and
// AMOUNT, a row ending at REMARKS, rows numbered by the line counter.
class ExamRequestGridPolicy : public charges::RequestGridMoves
{
public:
    QString formatString() const override;
    int columnCount() const override { return RequestEntryColumnCount; }
    void setOwnColumnWidths(charges::ChargeEntryGrid &entry) const override;

    QString prompt(int col) const override;
    int maxLength(int col) const override;
    bool isNumericColumn(int col) const override { return col == QtyColumn; }

    bool refillLockedColumns(charges::ChargeEntryGrid &, int) const override { return true; }
    bool opensUnitPrice(const charges::ChargeEntryGrid &, int) const override { return false; }
    bool allowsEditAmount(const charges::ChargeEntryGrid &, int) const override { return false; }
    bool isRowComplete(const charges::ChargeEntryGrid &entry, int row) const override;
    bool removalTakesPackageItems() const override { return false; }
    bool endsLine(const charges::ChargeEntryGrid &, int, int col) const override { return col == RemarksColumn; }
    bool isDoctorDepartment(const QString &) const override { return false; }

    QList<int> editorColumns() const override;
    int editedColumnCount() const override { return RemarksColumn + 1; }
    int lockedSlots() const override { return 6; }
    bool opensOnLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
    bool appendsLeaving(int col) const override { return col < RemarksColumn; }
    bool appendsAfterEnter(int) const override { return true; }
    int lastStepColumn() const override { return RemarksColumn; }
    int endKeyBound(const charges::ChargeEntryGrid &) const override { return RemarksColumn; }
};

// Fills the first positions of ExemptColumns: DESCRIPTION, AMOUNT and SECTION are always skipped, QTY
// too unless it is typed; a typed QTY leaves position 3 as it was.
void SkipColumns(std::array<int, charges::ChargeEntryGrid::TableSize> &exempt, bool quantityTyped);

} // namespace exam_pickers
