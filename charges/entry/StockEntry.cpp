/*
 * Turns what is typed in an Item Code cell into a priced stock line. The text, or a pick from the
 * drug list, is looked up in the shared drug component, the refusals are tested against the record
 * found, and then the row's cells are written: price by account, amount, and a dosage where the
 * setting asks for one. The component keeps one current record that the steps after a search read,
 * so the order of search, checks and pricing matters. The cost-plus flag and mark-up are members,
 * loaded before the amount is worked out.
 */
#include "StockEntry.h"

#include "AccountRules.h"
#include "ChargeLookups.h"
#include "ClientCodes.h"
#include "ErrorBox.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "InventoryChecks.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PatientContext.h"
#include "ProcessState.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "ValueConversion.h"
#include "ChargeEntryScreen.h"
#include "stock_entry_queries.h"

#include <QLineEdit>
#include <stdexcept>

namespace charges {

namespace {

using core::drugCatalog;

const QString Notification = QStringLiteral("Notification");
// Starts with a space because it is appended straight after a finished sentence in the stock and
// dosage messages.
const QString CantProcess = QStringLiteral(" The system can't process the specified item.");

bool isClient(QLatin1StringView client)
{
    return core::ClientCodes::IsClient(client);
}

} // namespace

// The entry window is the Qt parent, so this object is deleted with it. The screen and its grid
// are held by reference and must live as long.
StockEntry::StockEntry(ChargeEntryScreen &screen)
    : QObject(&screen.entryWindow())
    , m_screen(screen)
    , m_window(&screen.entryWindow())
    , m_entry(screen.entryGrid())
{
    setObjectName(QStringLiteral("StockEntry"));
}

// Read from the header at each call instead of being stored, so an entry works on the admission
// the screen shows at that moment.
QString StockEntry::idNum() const
{
    return m_screen.entryHeaderText("txtId");
}

// Catches what the lookups throw as well as the error enter raises for a drug list that is not
// started. After the box the result is Stop, so a failed entry never counts as accepted.
EntryResult StockEntry::EnterStockItem(int row, const QString &typed)
{
    try {
        return enter(row, typed);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, m_window);
    }
    return EntryResult::Stop;
}

EntryResult StockEntry::enter(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    const core::Session &s = core::session();
    const QString admission = idNum();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    const QString location = s.DeptLocationID;
    components::clsDrugItem &drug = drugCatalog();

    const bool receivable = m_screen.itemRules() == ChargeEntryScreen::ItemRules::Receivable;
    // Post Charges takes any number but 0 as a code; the receivable update only a positive one.
    const double typedNumber = cellNumber(typed);
    // "-5" shows the difference: Post Charges goes straight to the search with it, while the
    // receivable update opens the drug list.
    if (receivable ? typedNumber <= 0 : typedNumber == 0) {
        const auto &list = core::sharedComponents().ChargeDrugList;
        if (!list)
            throw std::runtime_error("The drug list component is not started.");
        // The pick replaces the typed text in the editor, and the steps below read the editor, no
        // longer `typed`.
        editor.setText(list->ShowList(typed, false, location));
        // The receivable update looks up whatever the list leaves, a closed list's nothing included.
        if (editor.text().isEmpty() && !receivable)
            return EntryResult::Stop;
    }

    // The system setting decides whether the search is given the admission. In Post Charges for
    // client WYR the screen's own switch replaces it.
    bool byRoomClass = s.SystemSettings.InventoryRoomClassRate();
    if (!receivable && isClient(core::ClientCodes::WYR)) {
        // Tested on the editor's text before the drug component is searched, so a restricted item
        // stops here without moving the component to another record.
        if (core::IsORCashBasis(admission) && IsCashBasisRestricted(m_window, editor.text(), department))
            return EntryResult::Stop;
        byRoomClass = m_screen.InventoryRateSwitch();
    }

    // A successful search makes the item the component's current record; status, stock, names and
    // prices below all come from it.
    const bool found = byRoomClass ? drug.SearchDrug(editor.text(), location, std::nullopt, admission)
                                   : drug.SearchDrug(editor.text(), location);
    if (!found) {
        ui::showMessage(m_window, receivable ? QStringLiteral("Code does not exist.") : QStringLiteral("Item code does not exist."),
                        Notification, ui::Icon::Information);
        return EntryResult::Stop;
    }
    if (drug.Status) {
        ui::showMessage(m_window, QStringLiteral("Record is inactive. Please enter an active item."), Notification,
                        ui::Icon::Warning);
        return EntryResult::Stop;
    }
    // With this flag on, an item whose stock is 0 or less is refused; with it off, the stock is
    // not tested.
    if (s.HospitalInfo.AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        ui::showMessage(m_window, drug.DrugName + QStringLiteral(" has no stocks left.") + CantProcess, Notification,
                        ui::Icon::Critical);
        return EntryResult::Stop;
    }
    // The editor takes the code of the record found. The duplicate check uses it, and
    // GetCompanyPrice later reads it from the editor instead of receiving it as an argument.
    editor.setText(drug.DrugCode);
    const QString code = editor.text();

    if (!receivable && core::CheckItemPostedToday(admission, code, department))
        return EntryResult::Stop;
    if (m_entry.IsDuplicateLine(code)) {
        ui::showMessage(m_window,
                        receivable ? QStringLiteral("Can't charge the same medicine/supply.")
                                   : QStringLiteral("Can't charge the same Medicine/Supply."),
                        Notification, ui::Icon::Information);
        grid.setTextMatrix(row, DescriptionColumn, QString());
        return EntryResult::Stop;
    }
    // The setting is tested first, so the location, formulary and patient lookups run only while
    // it is on. Location type "C" is exempt, and so is a patient for whom IsCF4PHICPatient is
    // false.
    if (s.SystemSettings.CheckPNF() && !code.isEmpty() && core::GetLocationInventoryType(location) != u"C"
        && !core::IsPNFItem(code) && core::IsCF4PHICPatient(admission)) {
        if (s.SystemSettings.NoPNFByPass()) {
            ui::showMessage(m_window, QStringLiteral("Item is not under PNF list."), Notification, ui::Icon::Information);
            return EntryResult::Stop;
        }
        // Any answer but Yes refuses the item.
        if (ui::showMessage(m_window, QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                            QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return EntryResult::Stop;
    }

    // The refusals above are over, so the row can be filled. A later failure or dosage refusal
    // finds these cells already written.
    grid.setTextMatrix(row, ItemCodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, DescriptionColumn, s.NursingSettings.AppendDrugDescCharge
                                                   ? drug.DrugName + u' ' + drug.Description
                                                   : drug.DrugName);
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    // The in-patient selling price is the default; the branches below replace it only in their own
    // case.
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(drug.Invent.SellingPriceIn));

    const bool outpatient = core::IsOutpatientId(admission.trimmed());
    if (receivable) {
        if (outpatient && (core::GetOPDRateType(admission.trimmed()) == u"A" || s.SystemSettings.SupplyRateBasePType()))
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(drug.Invent.SellingPriceOut));
    } else if (s.HospitalInfo.isListCost) {
        // Has to run before setAmount: it refreshes the flag and mark-up that StockLineAmount
        // reads, and the flag also picks the average cost here.
        LoadCostPlusMarkUp();
        if (m_costPlusPatient)
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(drug.Invent.averagecost));
    } else if (s.HospitalInfo.IsCompanyPrice) {
        // The out-patient price is considered only for an account that is not a company's. A
        // company account takes the company price in place of the default.
        if (IsCompanyAccount(admission))
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(GetCompanyPrice()));
        else if (outpatient && core::GetOPDRateType(admission.trimmed()) == u"A")
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(drug.Invent.SellingPriceOut));
    } else if (outpatient) {
        // The rate type is read for every visit, whatever the setting.
        const bool rateA = core::GetOPDRateType(admission.trimmed()) == u"A";
        if (rateA || s.SystemSettings.SupplyRateBasePType())
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(drug.Invent.SellingPriceOut));
    }

    // Works from the row's cells, so the same step serves the starting quantity of 1 and the
    // quantity a dosage sets later.
    const auto setAmount = [&] {
        grid.setTextMatrix(row, AmountColumn,
                           core::PlainNumber(StockLineAmount(cellNumber(grid.TextMatrix(row, QuantityColumn)),
                                                             cellNumber(grid.TextMatrix(row, UnitPriceColumn)))));
    };
    setAmount();
    grid.setTextMatrix(row, LocationIDColumn, location);
    grid.setTextMatrix(row, ARCodeColumn,
                       core::GetARCode(department, QStringLiteral("OR"), receivable ? QStringLiteral("3") : QStringLiteral("1")));
    // Copied after the price branches, so it holds the price chosen and not the default.
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));

    if (s.SystemSettings.ShowDosagePostMedicines() && core::IsPharmacyRevenue(grid.TextMatrix(row, DeptCodeColumn))) {
        components::clsCodeSearch *search = &core::codeSearch();
        // The list must show, whatever mode the component's last caller left it in (a record's checks
        // leave it checking codes without a list, and with no code to check no dosage could be had).
        search->setSearchMode(true);
        if (search->SearchListing(QString(), components::Dosages)) {
            const components::DosageItem dosage = search->DosageRecord();
            grid.setTextMatrix(row, DosageIDColumn, dosage.ResultCode);
            grid.setTextMatrix(row, QuantityColumn, dosage.Frequency);
            // The first stock test only asked for more than 0, and the dosage has just raised the
            // need. With 2 on hand and a frequency of 3, 2 < 3 refuses the item, blanks the line
            // and returns to the Item Code column.
            if (core::FindRevenueLocation(department) && s.HospitalInfo.AllowZeroOnHand
                && drug.Invent.StockOnHand < cellNumber(dosage.Frequency)) {
                ui::showMessage(m_window, QStringLiteral("There is no stock left for ") + drug.DrugName + u'.' + CantProcess,
                                Notification, ui::Icon::Critical);
                m_entry.BlankLine(row, ItemCodeColumn);
                editor.clear();
                grid.setCol(ItemCodeColumn);
                return EntryResult::Stop;
            }
            // The line charges the doses it gives, not one.
            setAmount();
        } else if (grid.TextMatrix(row, DosageIDColumn).isEmpty()) {
            // Reached when the list gave no dosage and the row holds none from before; a dosage
            // already on the row lets the line through.
            ui::showMessage(m_window,
                            QStringLiteral("DOSAGE ID for ") + drug.DrugName + QStringLiteral(" is empty.") + CantProcess,
                            Notification, ui::Icon::Critical);
            grid.setCol(ItemCodeColumn);
            return EntryResult::Stop;
        }
    }
    return EntryResult::Accept;
}

// For other clients nothing is loaded and the flag keeps its initial false. When the admission is
// not type "9" the old mark-up is left alone, since StockLineAmount reads it only while the flag
// is true.
void StockEntry::LoadCostPlusMarkUp()
{
    if (!isClient(core::ClientCodes::FUB))
        return;
    ui::attempt(m_window, [this] {
        db::Connection &c = core::connection();
        const std::optional<QVariant> type = admissionTypeId(c, idNum());
        m_costPlusPatient = type && convert::text(*type).trimmed() == u"9";
        if (!m_costPlusPatient)
            return;
        if (const std::optional<QVariant> markUp = costPlusMarkUp(c))
            m_costPlusMarkUp = markUp->isNull() ? QString() : core::PlainNumber(db::value::number(*markUp));
    });
}

bool StockEntry::IsCompanyAccount(const QString &idNum)
{
    // The parameter hides the method of the same name, hence `this->` for the header's number.
    // Without an account row the answer is false.
    const std::optional<AccountHolder> holder =
        accountHolder(core::connection(), idNum, core::IsOutpatientId(this->idNum().trimmed()));
    return holder && holder->AccountNum.trimmed() != holder->HospNum.trimmed();
}

double StockEntry::GetCompanyPrice()
{
    // Stays 0 when the query throws, because the assignment inside the attempt is then never
    // reached.
    double price = 0;
    ui::attempt(m_window, [this, &price] {
        price = companyPrice(core::connection(), m_entry.grid().editor()->text().trimmed(), core::session().DeptLocationID)
                    .value_or(0);
    });
    return price;
}

// With the cost-plus rule on, 3 units at 100 and a mark-up of 10 give 300 + 300 * 10 / 100 = 330;
// otherwise the amount is 300.
double StockEntry::StockLineAmount(double quantity, double unitPrice) const
{
    if (core::session().HospitalInfo.isListCost && m_costPlusPatient)
        return quantity * unitPrice + unitPrice * quantity * cellNumber(m_costPlusMarkUp) / 100;
    return quantity * unitPrice;
}

double StockEntry::StockOnHand(int row)
{
    // Qualified because the member function hides the free functions of the same name.
    return charges::StockOnHand(m_entry.grid().TextMatrix(row, ItemCodeColumn));
}

double StockOnHand(const QString &itemCode)
{
    return StockOnHand(itemCode, core::session().DeptLocationID);
}

double StockOnHand(const QString &itemCode, const QString &location)
{
    components::clsDrugItem &drug = drugCatalog();
    // The search runs only when the current record is another item, compared without regard to
    // case. It then moves the shared component, so a caller must not expect its earlier record to
    // be there afterwards.
    const QString item = itemCode.trimmed();
    // The component holds the item found last, which is another line's after the user moved back up.
    if (drug.DrugCode.trimmed().compare(item, Qt::CaseInsensitive) != 0 && !drug.SearchDrug(item, location))
        return 0;
    return drug.Invent.StockOnHand;
}

} // namespace charges
