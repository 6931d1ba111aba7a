/*
 * Connects the columns of a charge entry grid to a screen's own handlers and supplies the steps
 * those handlers share. After install() the grid calls back with a row and the typed text, and the
 * handler answers with an EntryResult. The grid's row holds the state: the helpers read
 * department, item, quantity and price from its cells and write their results back there, while
 * the typed text sits in the grid's editor. A refusal is either a returned result or a thrown
 * LineRefused, which the guarded handlers are there to take.
 */
#include "ItemEntry.h"

#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "NumberText.h"
#include "PostChargesContext.h"
#include "PriceAdjustments.h"
#include "ProcessState.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "StockEntry.h"
#include "clsCodeSearch.h"
#include "clsDrugItem.h"
#include "frmMarkUp.h"
#include "modGlobals.h"

#include <QLineEdit>

namespace charges {

// The screen is the QObject parent and so deletes this object. The screen, the grid and the
// context are held by reference and must stay alive as long as the handlers can be called.
ItemEntry::ItemEntry(QWidget &screen, ChargeEntryGrid &entry, const PostChargesContext &context, const QString &name)
    : QObject(&screen)
    , m_widget(screen)
    , m_entry(entry)
    , m_context(context)
{
    setObjectName(name);
}

QString ItemEntry::idNum() const
{
    return m_context.headerText("txtId");
}

QString ItemEntry::roomClassification() const
{
    return core::GetRoomClassification(m_context.headerText("txtRoom"));
}

void ItemEntry::install()
{
    using Enter = EntryResult (ItemEntry::*)(int, const QString &);
    // `enter` points to a virtual member, so the call through it reaches the subclass's handler.
    // `guard` is copied into the handler, which fixes the answer of guardsMoneyColumns() at
    // install time; a later change of that answer has no effect until install() runs again.
    const auto run = [this](Enter enter, bool guard) {
        return [this, enter, guard](int row, const QString &typed) {
            return guard ? guarded(row, [&] { return (this->*enter)(row, typed); }) : (this->*enter)(row, typed);
        };
    };
    m_entry.setDepartmentEntry(run(&ItemEntry::department, false));
    m_entry.setStockItemEntry(run(&ItemEntry::stockItem, true));
    m_entry.setDoctorFeeEntry(run(&ItemEntry::doctor, true));
    m_entry.setServiceItemEntry(run(&ItemEntry::service, true));
    m_entry.setMoneyColumnEntry(QuantityColumn, run(&ItemEntry::quantity, guardsMoneyColumns()));
    m_entry.setMoneyColumnEntry(UnitPriceColumn, run(&ItemEntry::unitPrice, guardsMoneyColumns()));
    m_entry.setMoneyColumnEntry(AmountColumn, run(&ItemEntry::amount, false));
    if (checksZeroPrice())
        m_entry.setZeroUnitPriceCheck([this](int row) { return CheckZeroPrice(row); });
}

EntryResult ItemEntry::amount(int, const QString &)
{
    return EntryResult::Accept;
}

EntryResult ItemEntry::CheckZeroPrice(int row)
{
    return RefuseZeroUnitPrice(&m_widget, m_entry, row);
}

bool ItemEntry::isRateLetter(const QString &rateClass)
{
    // Exactly one capital letter passes: "C" does; "c", "AB" and an empty text do not. The size
    // test must come first, as at(0) needs a character to read.
    return rateClass.size() == 1 && rateClass.at(0) >= u'A' && rateClass.at(0) <= u'H';
}

EntryResult ItemEntry::guarded(int row, const std::function<EntryResult()> &enter)
{
    return runItemEntry(&m_widget, m_entry, row, enter);
}

void ItemEntry::setAmount(int row)
{
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(cellNumber(grid.TextMatrix(row, QuantityColumn))
                                                            * cellNumber(grid.TextMatrix(row, UnitPriceColumn))));
}

void ItemEntry::say(const QString &text, ui::Icon icon)
{
    ui::showMessage(&m_widget, text, QStringLiteral("Notification"), icon);
}

bool ItemEntry::findService(int row, const QString &typed, components::OtherRevenueItem &record)
{
    components::clsCodeSearch &search = core::codeSearch();
    // The section has to be set before the search, which is to list this line's department.
    // `record` and the editor change only after a successful search.
    search.setOtherSectionID(m_entry.grid().TextMatrix(row, DeptCodeColumn).trimmed());
    if (!search.SearchListing(typed.trimmed(), components::OtherRevenues))
        return false;
    record = search.OtherRevenueRecord();
    m_entry.grid().editor()->setText(record.ResultCode);
    return true;
}

void ItemEntry::putService(int row, const components::OtherRevenueItem &record)
{
    controls::FlexGrid &grid = m_entry.grid();
    // A package entered again on its line, or replaced there, takes its earlier items with it.
    m_entry.RemoveLinePackageItems(row);
    AddPackageItems(grid.TextMatrix(row, DeptCodeColumn), record.ResultCode, m_entry.PackageItems);
    grid.setTextMatrix(row, ItemCodeColumn, record.ResultCode);
    grid.setTextMatrix(row, DescriptionColumn, record.OtherRevenue);
    // A quantity already on the line survives a change of service. Unit price and amount are not
    // written here, so the caller has to price the line.
    if (grid.TextMatrix(row, QuantityColumn).isEmpty())
        grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
}

double ItemEntry::askMarkUp()
{
    // The mark-up dialog reads the server's day.
    core::GetServerDate();
    frmMarkUp markUp(&m_widget);
    ui::execModal(markUp);
    const MarkUpChoice choice = markUp.result();
    if (choice.ValueInvalid)
        throw LineRefused(UnitPriceNotANumber);
    // Zero and negative mark-ups both come back as 0, so a caller needs only one test for "none".
    return choice.MarkUpValue > 0 ? choice.MarkUpValue : 0;
}

QString ItemEntry::quantityFault(const QString &typed, const QString &notAboveZero)
{
    // The first failing test gives the message, so "0" is answered with `notAboveZero` and never
    // reaches the whole-number test. strictNumber() comes last, to stop text that got past the two
    // looser tests.
    if (cellNumber(typed) <= 0)
        return notAboveZero;
    if (!core::IsValidQuantity(typed))
        return QStringLiteral("You are only allowed to enter whole number for quantity.");
    if (!strictNumber(typed))
        return QuantityNotANumber;
    return {};
}

EntryResult ItemEntry::refuseQuantityCell(int row, const QString &text, bool emptyCell)
{
    // Without `emptyCell` the cell keeps the quantity it had before, as only the editor is
    // emptied.
    controls::FlexGrid &grid = m_entry.grid();
    say(text);
    if (emptyCell)
        grid.setTextMatrix(row, QuantityColumn, QString());
    grid.editor()->clear();
    grid.closeEditor();
    grid.setCol(QuantityColumn);
    m_entry.EnterCell();
    return EntryResult::Stop;
}

bool ItemEntry::refusesShortStock(int row, double quantity)
{
    const controls::FlexGrid &grid = m_entry.grid();
    // The stock is looked up only for a department found as a revenue location, and only while
    // AllowZeroOnHand is set; otherwise any quantity passes here.
    if (!core::FindRevenueLocation(grid.TextMatrix(row, DeptCodeColumn).trimmed()) || !core::session().HospitalInfo.AllowZeroOnHand)
        return false;
    const double onHand = StockOnHand(grid.TextMatrix(row, ItemCodeColumn));
    // A quantity equal to the stock passes: with 5 on hand, 5 stands and 6 is refused.
    if (quantity <= onHand)
        return false;
    refuseQuantityCell(row, QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + core::PlainNumber(onHand),
                       true);
    return true;
}

bool ItemEntry::takeFloorPrice(int row, const QString &typed, const std::function<void(const QString &)> &tell)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString base = grid.TextMatrix(row, BasePriceColumn);
    // With a base price of 100, a typed 100 stands and is stored as typed, while 99.99 puts 100
    // back in both cell and editor. In both cases the price cell is written before setAmount(),
    // which reads it from there.
    if (cellNumber(typed) >= cellNumber(base)) {
        grid.setTextMatrix(row, UnitPriceColumn, typed);
        setAmount(row);
        return true;
    }
    tell(QStringLiteral("Unit Price should be greater >= ") + base);
    grid.setTextMatrix(row, UnitPriceColumn, base);
    setAmount(row);
    grid.editor()->setText(base);
    return false;
}

QString ItemEntry::drugDescription(const components::clsDrugItem &drug, bool appendDescription)
{
    return appendDescription ? drug.DrugName + u' ' + drug.Description : drug.DrugName;
}

} // namespace charges
