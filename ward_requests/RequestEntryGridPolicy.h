#pragma once

#include "ChargeEntryGrid.h"
#include "EntryGridPolicy.h"

#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QWidget;

namespace ward_requests {

// The columns every ward request grid shares.
enum RequestColumn : int {
    LineColumn = 0,
    CodeColumn = 1,
    ItemDescriptionColumn = 2,
    DosageColumn = 3,
    RequestQuantityColumn = 4,
    RequestAmountColumn = 5,
    RemarksColumn = 6,
    GenericColumn = 7,
    RequestUnitPriceColumn = 8,
    StatColumn = 9,
    RequestColumnCount = 10,
};

// STAT is never forced, so it stays editable and ends a line.
constexpr bool ForceStatOrder = false;

// The rules the ward request grids share on the charge-entry engine: ten columns, the editor closed
// right of Code until a line has an item, seven locks that a line whose Code is "00" escapes, prompts
// shown as the editor's text changes, the seven movement keys, a line complete by its Code, Dosage,
// Quantity and Amount, lines numbered by the line counter. Each screen gives its column tables.
class RequestEntryGridPolicy : public charges::RequestGridMoves
{
public:
    using Lengths = std::array<int, charges::ChargeEntryGrid::TableSize>;

    // The request grids' own limits (the charge grids' defaults do not fit their columns): the code 5, the
    // description 35, the dosage 8, quantity and amount 3, the remarks 30.
    int maxLength(int col) const override;
    // Quantity and Amount take digits only.
    bool isNumericColumn(int col) const override;
    // The locked-column table as the screen loads it.
    virtual Lengths lockedColumns() const = 0;
    // The label's text once the grid is prepared.
    virtual QString loadPrompt() const = 0;

    // Where a screen's grid keeps its last three columns; the central-supply grid has no generic flag
    // (-1) and so one column fewer.
    virtual int genericColumn() const { return GenericColumn; }
    virtual int unitPriceColumn() const { return RequestUnitPriceColumn; }
    virtual int statColumn() const { return StatColumn; }

    int columnCount() const override;
    QString prompt(int col) const override;
    bool refillLockedColumns(charges::ChargeEntryGrid &entry, int row) const override;
    bool opensUnitPrice(const charges::ChargeEntryGrid &entry, int row) const override;
    bool allowsEditAmount(const charges::ChargeEntryGrid &entry, int row) const override;
    bool isRowComplete(const charges::ChargeEntryGrid &entry, int row) const override;
    bool removalTakesPackageItems() const override { return false; }
    bool endsLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
    bool isDoctorDepartment(const QString &department) const override;

    QList<int> editorColumns() const override;
    int editedColumnCount() const override { return columnCount(); }
    int lockedSlots() const override { return 7; }
    bool locksLine(const charges::ChargeEntryGrid &entry, int row) const override;
    bool opensOnLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
    void atMoveKey(charges::ChargeEntryGrid &entry) const override;
    bool appendsLeaving(int col) const override { return col < GenericColumn; }
    bool appendsAfterEnter(int col) const override { return !ForceStatOrder || col < GenericColumn; }
    int lastStepColumn() const override { return statColumn(); }
};

// Prepares the grid as a request screen loads it: the locked columns and the line counter, the configuration
// read again (which decides the Amount column), one empty line with the editor over its Code and the
// load prompt in `prompt`.
void InitRequestGrid(charges::ChargeEntryGrid &entry, const RequestEntryGridPolicy &policy, QLabel &prompt);
// A data row other than the current one has this trimmed Code.
bool IsCodeOnOtherRow(const charges::ChargeEntryGrid &entry, const QString &code);
// The Enter of a request line's Quantity: refused when not above zero, not a whole number while decimals
// are not allowed, not a number, or above the line's stock (`stock` gives it, nothing when not tested);
// else the quantity as typed and Amount as quantity times the unit price.
charges::EntryResult EnterRequestQuantity(QWidget *parent, charges::ChargeEntryGrid &entry, int row, const QString &typed,
                                          const std::function<std::optional<double>()> &stock);
// Amount := the line's Quantity times its unit price, as plain decimal text.
void PriceRequestLine(charges::ChargeEntryGrid &entry, int row);
// The request policy the grid runs on.
const RequestEntryGridPolicy &requestPolicy(const charges::ChargeEntryGrid &entry);

// Enter on each of `cols` stores the text as typed and moves on.
void StoreTypedText(charges::ChargeEntryGrid &entry, std::initializer_list<int> cols);
// Enter on each of `cols`, which the editor never opens on, only moves on.
void PassOver(charges::ChargeEntryGrid &entry, std::initializer_list<int> cols);

} // namespace ward_requests
