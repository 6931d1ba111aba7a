#pragma once

#include "ChargeLine.h"
#include "FlexGrid.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QTreeWidget;

namespace charges {

class EntryGridPolicy;

// What a column handler of the entry engine answers for one Enter.
enum class EntryResult {
    Accept, // the entry stands; the closing step follows
    Refuse, // the handler told the user why; the key ends here
    Stay,   // a corrected value is in place and the editor stays on its cell
    Stop,   // the key ends at once, nothing more is written
};

// The entry engine of a charge-entry grid: the layout of its ChargeLines, the floating editor with its
// prompts and filters, the moves between cells and lines, the Department Code column and the head of
// the Item Code column. What differs between screens (columns, prompts, locks, completeness, the most
// lines, where a line ends) is the screen's EntryGridPolicy; the item branches and the money columns
// plug in as handlers, and a column without its handler says that it is not available in this
// version. The Post Charges screen, the assessments, the ward requests and the receivable update each
// drive one.
class ChargeEntryGrid : public QObject
{
    Q_OBJECT

public:
    // Gets the row of the Enter and the editor's text.
    using ColumnHandler = std::function<EntryResult(int row, const QString &typed)>;
    using RowCheck = std::function<EntryResult(int row)>;

    // With Post Charges' rules.
    ChargeEntryGrid(controls::FlexGrid &grid, QLabel &prompt, QTreeWidget &departments, QObject *parent = nullptr);
    ChargeEntryGrid(controls::FlexGrid &grid, QLabel &prompt, QTreeWidget &departments,
                    std::unique_ptr<EntryGridPolicy> policy, QObject *parent = nullptr);
    ~ChargeEntryGrid() override;

    controls::FlexGrid &grid() const { return m_grid; }
    const EntryGridPolicy &policy() const { return *m_policy; }

    // The Department Code column; without one, the department must be listed and a line whose item
    // stands asks before its department changes.
    void setDepartmentEntry(ColumnHandler handler) { m_department = std::move(handler); }

    // The item branches of the Item Code column and the quantity, unit price and amount columns.
    void setStockItemEntry(ColumnHandler handler) { m_stockItem = std::move(handler); }
    void setDoctorFeeEntry(ColumnHandler handler) { m_doctorFee = std::move(handler); }
    void setServiceItemEntry(ColumnHandler handler) { m_serviceItem = std::move(handler); }
    void setMoneyColumnEntry(int col, ColumnHandler handler);
    // The check that closes every item branch; without one a branch's line stands.
    void setZeroUnitPriceCheck(RowCheck check) { m_zeroUnitPrice = std::move(check); }
    // The Enter of a column, in place of the engine's own for it (the request grids' columns).
    void setColumnEntry(int col, ColumnHandler handler);

    // The widest grid the engine serves (the request grids' ten columns).
    static constexpr int TableSize = 10;
    // The columns the editor passes over on the current line, as the policy refills them (0: none).
    std::array<int, TableSize> LockedColumns{};
    // The request grids' line counter: 1 at InitEntryGrid, up by one at each appended line, down by one
    // at each DeleteEntryLine, the only line's blanking included, so it can fall behind LineCounter();
    // the policy may number the lines by it.
    int LineCount = 1;
    // Set by a handler that keeps the editor on its cell; cleared at every key.
    bool StayFlag = false;
    bool AfterTimeMarkUpApplied = false;

    // The items of the packages entered in this posting.
    QList<PackageItemLine> PackageItems;

    ChargeLine line(int row) const;
    void setLine(int row, const ChargeLine &line);

    void InitEntryGrid();
    void ShowCellEditor(int col, int row);
    void EnterCell();
    void LeaveCell();
    // The entry engine: Enter, Up and Down; true when the key was one of them.
    bool KeyDown(int key);
    EntryResult DepartmentCodeEntered(int row, const QString &typed);
    EntryResult EnterItemCode(int row, const QString &typed);
    // The closing step after an accepted Enter on `col` of the current row.
    void AdvanceAfterEntry(int col);

    bool IsLockedColumn(int col) const;
    bool IsLineComplete(int row) const;
    // The number of the last line appended: one per line, as the lines are numbered when appended.
    qint16 LineCounter() const { return qint16(m_grid.Rows() - 1); }
    // A complete line may be followed by another while the grid holds fewer than the policy's most.
    bool MayAppendAfter(int row) const;
    void AddEntryLine(int row);
    bool IsDepartmentListed(const QString &code) const;
    // Blanks the first line or removes any other; the package items of its package go with it.
    void RemoveEntryLine(int row);
    // The screens' Delete of a line: blanks the only line or removes it, hides the editor and numbers
    // the lines again from 1.
    void DeleteEntryLine(int row);
    // Numbers the lines 1, 2, 3 ... in their order.
    void RenumberLines();
    // Discards the current line: removes it unless it is the last or only line, which is blanked; the
    // editor goes to the first entry column of the last line.
    void ClearCurrentRow();
    bool IsDuplicateLine(const QString &code) const;
    bool HasLineEntries(int row) const;
    bool IsPackageLine(int row) const;
    void MarkPackageLines();
    void HidePackageLinePrices();
    bool HasZeroAmountLine() const;
    // Blanks the columns of the line from `fromCol` to the last.
    void BlankLine(int row, int fromCol = DeptCodeColumn);
    // Takes the items of the line's package (if it is a package's line) out of PackageItems.
    void RemoveLinePackageItems(int row);

    // The unit price of the line is typed for its department: "MD", or "OR" while EditORAmount is on.
    bool IsUnitPriceEditableByDepartment(int row) const;
    // The hospital's edit-amount rule for this line; for client FUB only its "UC" "93673" line.
    bool IsAllowEditAmount(int row) const;

Q_SIGNALS:
    // A line became complete after an Enter: the screen recomputes the Stat surcharge.
    void lineCompleted();

private:
    controls::EditorReply editorKey(const controls::EditorKey &key);
    // Moves the current cell without the enter-cell handling, which the engine runs itself.
    void moveTo(int row, int col);
    void setEditorMaxLength(int col);

    controls::FlexGrid &m_grid;
    QLabel &m_prompt;
    QTreeWidget &m_departments;
    std::unique_ptr<EntryGridPolicy> m_policy;
    ColumnHandler m_department;
    ColumnHandler m_stockItem;
    ColumnHandler m_doctorFee;
    ColumnHandler m_serviceItem;
    std::array<ColumnHandler, 3> m_money;
    QHash<int, ColumnHandler> m_columns;
    RowCheck m_zeroUnitPrice;
    bool m_moving = false;
    bool m_removing = false;
};

} // namespace charges
