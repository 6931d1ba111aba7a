#pragma once

#include <QList>
#include <QString>

namespace charges {

class ChargeEntryGrid;

// What one screen decides about its charge-entry grid: the heading and columns, the prompts, the
// editor's limits and numeric columns, whether and on which columns of a line the editor may open, when
// a line is complete, how many lines the grid holds, where a line ends and which item branch a
// department takes. The engine (ChargeEntryGrid) does the rest the same way for every screen. Each
// answer may read the grid's cells, the session and the screen the policy was made for, nothing else.
class EntryGridPolicy
{
public:
    virtual ~EntryGridPolicy() = default;

    virtual QString formatString() const = 0;
    virtual int columnCount() const = 0;
    // After the widths every screen shares: the screen's own (hidden columns, a wider one).
    virtual void setOwnColumnWidths(ChargeEntryGrid &entry) const;

    // The text of the prompt for the editor over `col`; a null text leaves the prompt as it was.
    virtual QString prompt(int col) const = 0;
    // The editor's length limit over `col`, 0 for none: the department and item codes' by default, and
    // the description's.
    virtual int maxLength(int col) const;
    // The column takes digits, "." and "/" only.
    virtual bool isNumericColumn(int col) const = 0;

    // The editor may open anywhere on the grid; a screen that chooses its own patient says no until one
    // is on it.
    virtual bool opensEditor(const ChargeEntryGrid &) const { return true; }

    // Refills LockedColumns for the line as one of its cells is entered; false keeps the editor closed
    // on the line whatever its column.
    virtual bool refillLockedColumns(ChargeEntryGrid &entry, int row) const = 0;
    // The unit price of the line is typed whatever LockedColumns holds.
    virtual bool opensUnitPrice(const ChargeEntryGrid &entry, int row) const = 0;
    // The hospital's edit-amount rule as this screen reads it for the line.
    virtual bool allowsEditAmount(const ChargeEntryGrid &entry, int row) const = 0;

    // The line may be saved and a new line may follow it.
    virtual bool isRowComplete(const ChargeEntryGrid &entry, int row) const = 0;
    // The most lines the grid holds; 0 for no limit.
    virtual int maxLines() const { return 0; }
    // Removing a line takes its package's items out of the grid's package items.
    virtual bool removalTakesPackageItems() const { return true; }

    // After an accepted Enter on `col`: the line ends there and the editor goes to the next line.
    virtual bool endsLine(const ChargeEntryGrid &entry, int row, int col) const = 0;
    // The Item Code column of the department runs the doctors' fee branch (else the service branch,
    // unless the department is a stock location).
    virtual bool isDoctorDepartment(const QString &department) const = 0;
    // The same for the department code as its cell holds it; by default compared trimmed.
    virtual bool takesDoctorFee(const QString &cellText) const { return isDoctorDepartment(cellText.trimmed()); }

    // What the request grids answer otherwise; each default is the charge grids' rule.
    // The columns the floating editor serves; the enter-cell handling decides for each cell.
    virtual QList<int> editorColumns() const;
    // Columns from this one on never take the editor, its limits or its numeric filter.
    virtual int editedColumnCount() const { return 8; }
    // How many entries of LockedColumns are tested.
    virtual int lockedSlots() const { return 6; }
    // False when no column of the line is locked whatever LockedColumns holds.
    virtual bool locksLine(const ChargeEntryGrid &entry, int row) const;
    // The editor may open over `col` of the line as far as the line's cells go (the locks aside).
    virtual bool opensOnLine(const ChargeEntryGrid &entry, int row, int col) const;
    // The prompt shown when the editor's text changes over `col`; a null text leaves it as it was.
    virtual QString typingPrompt(int col) const;
    // The keys that move the editor: of Enter, Up, Down, Home, End, Left and Right.
    virtual bool isMoveKey(int key) const;
    // Runs before each movement key is handled.
    virtual void atMoveKey(ChargeEntryGrid &entry) const;
    // Up or Down from `row` towards `target`: the row the editor goes to, or -1 when the key ends there
    // and the editor keeps what is typed.
    virtual int verticalTarget(const ChargeEntryGrid &entry, int row, int col, int target) const;
    // A complete line gets a new line after it when the editor leaves `col`, and after an Enter on it.
    virtual bool appendsLeaving(int col) const { return col < 8; }
    virtual bool appendsAfterEnter(int col) const { return col < 8; }
    // The last column an Enter steps to along a line.
    virtual int lastStepColumn() const;
    // The last column End may step to; the last three columns are the line's data and its closing column.
    virtual int endKeyBound(const ChargeEntryGrid &entry) const;
    // A department code that is not listed: what the user is told, and whether the typed code stays in
    // the cell (else the old code goes back).
    virtual QString unlistedDepartmentText() const;
    virtual bool keepsUnlistedDepartment() const { return false; }
    // The text of column 0 of the line appended as `row`, the line counter standing at `counter`.
    virtual QString lineNumberText(int row, int counter) const;
};

// The request grids' moves: all seven keys move the editor, Up and Down stop at the first and last
// line, and column 0 counts the lines entered.
class RequestGridMoves : public EntryGridPolicy
{
public:
    bool isMoveKey(int key) const override;
    int verticalTarget(const ChargeEntryGrid &entry, int row, int col, int target) const override;
    QString lineNumberText(int row, int counter) const override;
};

} // namespace charges
