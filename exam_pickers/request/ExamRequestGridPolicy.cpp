/*
 * Answers the entry engine's questions about the exam request grid: its headings and widths, the
 * prompt and text length of a column, when a row is complete and where the editor may open. The
 * policy holds no data of its own; each answer comes from the column number or from the grid
 * passed in. SkipColumns stands apart and writes the list of columns the cursor passes over.
 */
#include "ExamRequestGridPolicy.h"

#include "FlexGrid.h"

#include <algorithm>
#include <cmath>

namespace exam_pickers {

QString ExamRequestGridPolicy::formatString() const
{
    // The five empty headings after REMARKS cover columns 8 to 12, which puts REASON at column 13,
    // its place in the enum.
    return QStringLiteral(" |<CODE|<DESCRIPTION                                      |<QTY|<AMOUNT|<SECTION|STAT|<REMARKS||||||<REASON|");
}

void ExamRequestGridPolicy::setOwnColumnWidths(charges::ChargeEntryGrid &entry) const
{
    controls::FlexGrid &grid = entry.grid();
    // Column widths are in twips, 15 to a pixel, and a step is a thirteenth of the grid: 1040
    // pixels give 15600 / 13 = 1200.
    const int step = int(std::lround(grid.width() * 15 / 13.0));
    grid.setColWidth(RowNumberColumn, 1);
    grid.setColWidth(ExamCodeColumn, step);
    grid.setColWidth(ExamNameColumn, grid.ColWidth(RowNumberColumn) + 4000);
    grid.setColWidth(QtyColumn, step);
    grid.setColWidth(AmountColumn, 1);
    grid.setColWidth(SectionColumn, step + 200);
    grid.setColWidth(StatColumn, step);
    grid.setColWidth(RemarksColumn, step + 2650);
    // This hides REASON along with the other carried columns, so its own width must be set after
    // the loop.
    for (int col = SpecimenColumn; col < RequestEntryColumnCount; ++col)
        grid.setColWidth(col, 0);
    grid.setColWidth(ReasonColumn, step + 2650);
}

QString ExamRequestGridPolicy::prompt(int col) const
{
    switch (col) {
    case ExamCodeColumn:
        return QStringLiteral("Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.");
    case StatColumn: return QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE.");
    case RemarksColumn: return QStringLiteral("Type additional remarks.");
    default: return QStringLiteral("");
    }
}

int ExamRequestGridPolicy::maxLength(int col) const
{
    // Indexed by column from the row number to REMARKS; the range check keeps later columns off
    // the array and gives them 0.
    static constexpr int lengths[] = {0, 10, 45, 2, 6, 3, 1, 100};
    return col >= 0 && col <= RemarksColumn ? lengths[col] : 0;
}

bool ExamRequestGridPolicy::isRowComplete(const charges::ChargeEntryGrid &entry, int row) const
{
    const controls::FlexGrid &grid = entry.grid();
    for (int col = ExamCodeColumn; col <= AmountColumn; ++col)
        if (grid.TextMatrix(row, col).isEmpty())
            return false;
    return true;
}

QList<int> ExamRequestGridPolicy::editorColumns() const
{
    return {ExamCodeColumn, ExamNameColumn, QtyColumn, AmountColumn, SectionColumn, StatColumn, RemarksColumn};
}

bool ExamRequestGridPolicy::opensOnLine(const charges::ChargeEntryGrid &entry, int row, int col) const
{
    // The rest of a row is typed once an exam stands on it.
    return !(entry.grid().TextMatrix(row, ExamNameColumn).isEmpty() && col > ExamCodeColumn);
}

void SkipColumns(std::array<int, charges::ChargeEntryGrid::TableSize> &exempt, bool quantityTyped)
{
    // Going from a skipped to a typed QTY turns DESCRIPTION, QTY, AMOUNT, SECTION into
    // DESCRIPTION, AMOUNT, SECTION, SECTION. The leftover fourth entry only repeats SECTION, so
    // QTY does open.
    exempt[0] = ExamNameColumn;
    if (quantityTyped) {
        exempt[1] = AmountColumn;
        exempt[2] = SectionColumn;
    } else {
        exempt[1] = QtyColumn;
        exempt[2] = AmountColumn;
        exempt[3] = SectionColumn;
    }
}

} // namespace exam_pickers
