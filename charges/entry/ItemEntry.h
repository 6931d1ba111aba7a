#pragma once

#include "ChargeEntryGrid.h"
#include "MessageBox.h"

#include <QObject>
#include <functional>

class QWidget;

namespace components {
class clsDrugItem;
struct OtherRevenueItem;
}

namespace charges {

struct PostChargesContext;

// The item entry of an assessment's entry grid: the handlers of its Department Code, Item Code and
// money columns, plugged in by install(). What every screen's entry does alike stands here; each
// screen's entry is its policy, the handlers it answers its own way.
class ItemEntry : public QObject
{
public:
    // `context` is the admission the screen was opened for, as the screen keeps it.
    ItemEntry(QWidget &screen, ChargeEntryGrid &entry, const PostChargesContext &context, const QString &name);

    // Plugs the handlers into the grid.
    void install();

    // The check that closes every item branch: a zero unit price refused; none where it is off.
    virtual bool checksZeroPrice() const { return true; }
    virtual EntryResult CheckZeroPrice(int row);

    // "A" to "H".
    static bool isRateLetter(const QString &rateClass);

protected:
    // The Enter of each column, the screen's own. The item branches run guarded (a refused line or a
    // failure on the way puts the line back as it was), the quantity and unit price too unless
    // guardsMoneyColumns() says no.
    virtual EntryResult department(int row, const QString &typed) = 0;
    virtual EntryResult stockItem(int row, const QString &typed) = 0;
    virtual EntryResult doctor(int row, const QString &typed) = 0;
    virtual EntryResult service(int row, const QString &typed) = 0;
    virtual EntryResult quantity(int row, const QString &typed) = 0;
    virtual EntryResult unitPrice(int row, const QString &typed) = 0;
    // The amount is not typed by default; Enter there only moves on.
    virtual EntryResult amount(int row, const QString &typed);
    virtual bool guardsMoneyColumns() const { return true; }

    QString idNum() const;
    // The classification of the patient's room.
    QString roomClassification() const;
    // Runs an item branch: a refused line or a failure on the way puts the line back as it was.
    EntryResult guarded(int row, const std::function<EntryResult()> &enter);
    // The amount: quantity times unit price.
    void setAmount(int row);
    // A box titled "Notification".
    void say(const QString &text, ui::Icon icon = ui::Icon::Information);

    // The department's other-revenue service typed on the line, through its pick list: the record, with
    // its code in the editor; false when nothing was picked.
    bool findService(int row, const QString &typed, components::OtherRevenueItem &record);
    // The service on the line: its package's items (those of what stood there before taken out), its
    // code and name, and a quantity of one unless one is typed.
    void putService(int row, const components::OtherRevenueItem &record);
    // The operating room's mark-up dialog for a procedure: the factor chosen, 0 for none. A value that
    // is no number refuses the line.
    double askMarkUp();
    // The refusal of a typed quantity (not above zero: `notAboveZero`, not whole, no number), or an
    // empty text when it stands.
    static QString quantityFault(const QString &typed, const QString &notAboveZero);
    // The quantity refused with `text`: the editor emptied and back on the line's quantity, the cell
    // emptied too with `emptyCell`.
    EntryResult refuseQuantityCell(int row, const QString &text, bool emptyCell);
    // While the hospital tests stock on the department's location, a quantity above the stock of the
    // line's own item (whichever item the drug component found last) is refused; true when refused.
    bool refusesShortStock(int row, double quantity);
    // A typed unit price at or above the base price stands; a lower one is refused with `tell` and the
    // base price goes back. True when it stands; the amount follows either way.
    bool takeFloorPrice(int row, const QString &typed, const std::function<void(const QString &)> &tell);
    // The drug's name as the line describes it, with its description when the station appends it.
    static QString drugDescription(const components::clsDrugItem &drug, bool appendDescription);

    QWidget &m_widget;
    ChargeEntryGrid &m_entry;
    const PostChargesContext &m_context;
};

} // namespace charges
