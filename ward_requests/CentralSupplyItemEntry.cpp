/*
 * Fills a line of the request grid on frmCSREntry from what is entered in its code, quantity and
 * stat columns. The constructor ties a handler to each column, and a handler answers Accept or
 * Stop. A code goes from EnterCode to lookUp, which finds the item, runs the refusals and writes
 * the row with its price and defaults. Two things are shared on the way: the grid's editor carries
 * the code, and drugCatalog() holds the item found, so the price must be worked out after the
 * search.
 */
#include "CentralSupplyItemEntry.h"

#include "CentralSupplyRequestGridPolicy.h"
#include "ChargeLine.h"
#include "ErrorDescription.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PatientContext.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "StockEntry.h"
#include "clsListDrugs.h"
#include "frmCSREntry.h"
#include "modGlobals.h"
#include "stock_entry_queries.h"

#include <QLineEdit>
#include <stdexcept>

namespace ward_requests {

namespace {

using charges::EntryResult;
using core::drugCatalog;
using Policy = CentralSupplyRequestGridPolicy;

const QString CentralSupply = QStringLiteral("CS");
// Used alike for the list, the item search, the company price and the stock, so that they all
// speak of the same location.
const QString SupplyLocation = QStringLiteral("21");

} // namespace

// The screen is also the QObject parent, so this object is deleted with it.
CentralSupplyItemEntry::CentralSupplyItemEntry(frmCSREntry &screen)
    : QObject(&screen)
    , m_screen(screen)
    , m_entry(screen.entry())
{
    setObjectName(QStringLiteral("CentralSupplyItemEntry"));
    // Any failure of an entry keeps the screen and what is typed; only the selection is given up.
    const auto guarded = [this](auto handler) {
        // `handler` is captured by value because the returned function is called long after the
        // constructor has ended.
        return [this, handler](int row, const QString &typed) {
            try {
                return (this->*handler)(row, typed);
            } catch (const std::exception &e) {
                inform(QStringLiteral("Error While Selecting Supply.  ") + errorDescription(e));
                return EntryResult::Stop;
            }
        };
    };
    m_entry.setColumnEntry(CodeColumn, guarded(&CentralSupplyItemEntry::EnterCode));
    m_entry.setColumnEntry(RequestQuantityColumn, guarded(&CentralSupplyItemEntry::EnterQuantity));
    m_entry.setColumnEntry(Policy::SupplyStatColumn, guarded(&CentralSupplyItemEntry::EnterStat));
    StoreTypedText(m_entry, {RemarksColumn});
    // The locked columns never take the editor; an Enter that reaches one only moves on.
    PassOver(m_entry, {ItemDescriptionColumn, DosageColumn, RequestAmountColumn, Policy::UnitPriceColumn});
}

QString CentralSupplyItemEntry::idNum() const
{
    return m_screen.context().idNum();
}

void CentralSupplyItemEntry::inform(const QString &text)
{
    ui::showMessage(&m_screen, text, QStringLiteral("Notification"), ui::Icon::Information);
}

EntryResult CentralSupplyItemEntry::EnterCode(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    // A look-up that fails below leaves what was typed in an empty cell.
    if (grid.TextMatrix(row, CodeColumn).isEmpty())
        grid.setTextMatrix(row, CodeColumn, typed);
    // Decides between code and search text: an entry that cellNumber does not turn into a number
    // above zero opens the item list instead.
    const bool typedCode = charges::cellNumber(typed) > 0;
    if (!typedCode) {
        const auto &list = core::sharedComponents().ChargeDrugList;
        // The exception is caught by the wrapper set up in the constructor, which shows it and
        // answers Stop.
        if (!list)
            throw std::runtime_error("The central-supply item list is not started.");
        // The choice is put in the editor because lookUp reads the code from there. An empty
        // result ends the entry without a message.
        editor.setText(list->ShowList(typed, false, SupplyLocation));
        if (editor.text().isEmpty())
            return EntryResult::Stop;
    }
    return lookUp(row, typedCode);
}

// `typedCode` changes only the wording of the messages; the checks are the same for a typed code
// and one picked from the list.
EntryResult CentralSupplyItemEntry::lookUp(int row, bool typedCode)
{
    const core::Session &s = core::session();
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    components::clsDrugItem &drug = drugCatalog();
    // With the room class rate setting on, the search is also given the admission.
    const bool found = s.SystemSettings.InventoryRoomClassRate()
                           ? drug.SearchDrug(editor.text(), SupplyLocation, std::nullopt, idNum())
                           : drug.SearchDrug(editor.text(), SupplyLocation);
    // Unlike the refusals below, this does not clear the row, so the code typed is still there to
    // correct.
    if (!found) {
        inform(QStringLiteral("Code does not exist."));
        return EntryResult::Stop;
    }
    const auto refuse = [this] {
        m_entry.ClearCurrentRow();
        return EntryResult::Stop;
    };
    if (drug.Status) {
        ui::showMessage(&m_screen,
                        typedCode ? QStringLiteral("Record is inactive. Please check build of items.")
                                  : QStringLiteral("Record is inactive. Please check build file of items."),
                        QStringLiteral("Notification"), ui::Icon::Warning);
        return refuse();
    }
    // From here on the catalogue's own form of the code is used, so the duplicate check, the
    // pending checks and the price all work with the same text.
    editor.setText(drug.DrugCode);
    if (IsCodeOnOtherRow(m_entry, editor.text())) {
        inform(typedCode ? QStringLiteral("Can't request the same supply.") : QStringLiteral("Can't Request the Same Supply."));
        return refuse();
    }
    const QString code = editor.text();
    if (core::IsExamRequestPending(idNum(), code, CentralSupply))
        return refuse();
    if (core::CheckExamProcessedToday(idNum(), code, CentralSupply))
        return refuse();

    // The row is written only after the checks on status, duplicates and earlier requests have
    // passed.
    grid.setTextMatrix(row, CodeColumn, code);
    grid.setTextMatrix(row, ItemDescriptionColumn,
                       s.NursingSettings.AppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);
    grid.setTextMatrix(row, RequestAmountColumn, itemPrice());
    // The amount stands for a quantity of 1 here, so it is also the unit price.
    grid.setTextMatrix(row, Policy::UnitPriceColumn, grid.TextMatrix(row, RequestAmountColumn));
    grid.setTextMatrix(row, RequestQuantityColumn, QStringLiteral("1"));
    grid.setTextMatrix(row, Policy::SupplyStatColumn, ForceStatOrder ? QStringLiteral("Y") : QStringLiteral("N"));

    // Stock is looked at only when this setting is on. The row is already filled by then, so the
    // refusal has to clear it.
    if (s.HospitalInfo.AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        ui::showMessage(&m_screen,
                        QStringLiteral("There is no stock left for ") + drug.DrugName
                            + QStringLiteral(". The system can't process the specified item."),
                        QStringLiteral("Notification"), ui::Icon::Critical);
        return refuse();
    }
    return EntryResult::Accept;
}

// Relies on lookUp having just found the item: the code is read from the editor and the selling
// prices from the catalogue.
QString CentralSupplyItemEntry::itemPrice()
{
    const components::clsDrugItem &drug = drugCatalog();
    const QString admission = idNum().trimmed();
    // The account is queried only when company prices are switched on.
    if (core::session().HospitalInfo.IsCompanyPrice && IsCompanyAccount(admission)) {
        const std::optional<double> price =
            charges::companyPrice(core::connection(), m_entry.grid().editor()->text().trimmed(), SupplyLocation);
        // Without a company price for the item the account pays the selling price, never another item's.
        if (price) {
            // Set only when a company price was found; otherwise the screen keeps its earlier
            // value.
            m_screen.LastCompanyPrice = *price;
            return core::PlainNumber(m_screen.LastCompanyPrice);
        }
    }
    return core::PlainNumber(core::IsOutpatientId(admission) ? drug.Invent.SellingPriceOut : drug.Invent.SellingPriceIn);
}

bool CentralSupplyItemEntry::IsCompanyAccount(const QString &idNum)
{
    const std::optional<charges::AccountHolder> holder =
        charges::accountHolder(core::connection(), idNum, core::IsOutpatientId(idNum));
    // An account is a company's when its number differs from the hospital number, blanks aside:
    // "H1 " and "H1" are the patient's own, "H1" and "C20" a company's. Without a holder the
    // answer is false.
    return holder && holder->HospNum.trimmed() != holder->AccountNum.trimmed();
}

std::optional<double> CentralSupplyItemEntry::lineStock(int row)
{
    // No value, as distinct from a stock of zero, means that stock was not looked up.
    if (!core::session().HospitalInfo.AllowZeroOnHand)
        return std::nullopt;
    // The line's own item, which need not be the one looked up last when the nurse went back up.
    return charges::StockOnHand(m_entry.grid().TextMatrix(row, CodeColumn), SupplyLocation);
}

EntryResult CentralSupplyItemEntry::EnterQuantity(int row, const QString &typed)
{
    // The stock is passed as a function, so it is read for this row at the moment it is asked for.
    return EnterRequestQuantity(&m_screen, m_entry, row, typed, [this, row] { return lineStock(row); });
}

EntryResult CentralSupplyItemEntry::EnterStat(int row, const QString &typed)
{
    // Case and surrounding blanks do not matter to the check, so " y " passes as Y.
    const QString choice = typed.trimmed().toUpper();
    if (choice != u"Y" && choice != u"N") {
        inform(QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT."));
        // Puts back the same default that lookUp gives a new line, so a rejected entry does not
        // stay in the cell.
        m_entry.grid().setTextMatrix(row, Policy::SupplyStatColumn, ForceStatOrder ? QStringLiteral("Y") : QStringLiteral("N"));
        return EntryResult::Stop;
    }
    m_entry.grid().setTextMatrix(row, Policy::SupplyStatColumn, typed);
    return EntryResult::Accept;
}

} // namespace ward_requests
