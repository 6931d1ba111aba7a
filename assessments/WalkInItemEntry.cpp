#include "WalkInItemEntry.h"

#include "AssessmentLookups.h"
#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PriceAdjustments.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "WalkInAssessmentGridPolicy.h"
#include "frmAssessmentEntry.h"
#include "frmMarkUp.h"
#include "modGlobals.h"

#include <QLineEdit>

namespace assessments {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");
// A walk-in patient is always priced at class "A".
const QString WalkInRateClass = QStringLiteral("A");

} // namespace

void installWalkInItemEntry(frmAssessmentEntry &screen)
{
    auto *items = new WalkInItemEntry(screen);
    ChargeEntryGrid &entry = screen.entryGrid();
    entry.setDepartmentEntry([items](int row, const QString &typed) { return items->EnterDepartment(row, typed); });
    entry.setStockItemEntry([items](int row, const QString &typed) { return items->EnterStockItem(row, typed); });
    entry.setDoctorFeeEntry([items](int row, const QString &typed) { return items->EnterDoctor(row, typed); });
    entry.setServiceItemEntry([items](int row, const QString &typed) { return items->EnterService(row, typed); });
    entry.setMoneyColumnEntry(QuantityColumn, [items](int row, const QString &typed) { return items->EnterQuantity(row, typed); });
    entry.setMoneyColumnEntry(UnitPriceColumn, [items](int row, const QString &typed) { return items->EnterUnitPrice(row, typed); });
    entry.setMoneyColumnEntry(AmountColumn, [items](int row, const QString &typed) { return items->EnterAmount(row, typed); });
}

WalkInItemEntry::WalkInItemEntry(frmAssessmentEntry &screen)
    : QObject(&screen)
    , m_screen(screen)
    , m_entry(screen.entryGrid())
{
    setObjectName(QStringLiteral("WalkInItemEntry"));
}

void WalkInItemEntry::plain(const QString &text)
{
    // The walk-in screen's own boxes have no icon and no title but the program's.
    ui::showMessage(&m_screen, text, QStringLiteral("Surgivant"), ui::Icon::NoIcon);
}

void WalkInItemEntry::setAmount(int row)
{
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(cellNumber(grid.TextMatrix(row, QuantityColumn))
                                                            * cellNumber(grid.TextMatrix(row, UnitPriceColumn))));
}

EntryResult WalkInItemEntry::guarded(int row, const std::function<EntryResult()> &enter)
{
    return runItemEntry(&m_screen, m_entry, row, enter);
}

EntryResult WalkInItemEntry::EnterDepartment(int row, const QString &typed)
{
    if (!m_entry.IsDepartmentListed(typed)) {
        ui::showMessage(&m_screen, QStringLiteral("Department code does not exist."), Notification, ui::Icon::Information);
        return EntryResult::Stop;
    }
    m_entry.grid().setTextMatrix(row, DeptCodeColumn, typed);
    WalkInAssessmentGridPolicy::lockFor(m_entry, typed.trimmed());
    return EntryResult::Accept;
}

EntryResult WalkInItemEntry::EnterStockItem(int row, const QString &typed)
{
    return guarded(row, [&] { return stockItem(row, typed); });
}

EntryResult WalkInItemEntry::stockItem(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    const core::Session &s = core::session();
    const QString location = s.DeptLocationID;
    components::clsDrugItem &drug = drugCatalog();
    if (cellNumber(typed) <= 0)
        editor.setText(drugList().ShowList(typed, false, location));
    if (!drug.SearchDrug(editor.text(), location)) {
        plain(QStringLiteral("Code Not Exists."));
        return EntryResult::Stop;
    }
    if (drug.Status) {
        ui::showMessage(&m_screen, QStringLiteral("Record is inactive...please reenter..."), Notification, ui::Icon::Warning);
        return EntryResult::Stop;
    }
    editor.setText(drug.DrugCode);
    if (m_entry.IsDuplicateLine(drug.DrugCode)) {
        plain(QStringLiteral("Can't charge the same Medicine/Supply ."));
        grid.setTextMatrix(row, DescriptionColumn, QString());
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, ItemCodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, DescriptionColumn, s.NursingSettings.AppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description
                                                                                      : drug.DrugName);
    const QString code = drug.DrugCode.trimmed();
    // A walk-in has no room: a package is priced in class "A".
    grid.setTextMatrix(row, UnitPriceColumn, code.endsWith(u'P') ? core::GetPackageRate(code, WalkInRateClass)
                                                                 : core::PlainNumber(drug.Invent.SellingPriceOut));
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    setAmount(row);
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

EntryResult WalkInItemEntry::EnterDoctor(int row, const QString &typed)
{
    return guarded(row, [&] { return doctor(row, typed); });
}

EntryResult WalkInItemEntry::doctor(int row, const QString &typed)
{
    if (!lookUpDoctor(m_entry, row, typed))
        return EntryResult::Stop;
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    grid.setTextMatrix(row, UnitPriceColumn, QStringLiteral("0"));
    grid.setTextMatrix(row, AmountColumn, QStringLiteral("0"));
    grid.setTextMatrix(row, BasePriceColumn, QStringLiteral("0"));
    return EntryResult::Accept;
}

EntryResult WalkInItemEntry::EnterService(int row, const QString &typed)
{
    return guarded(row, [&] { return service(row, typed); });
}

EntryResult WalkInItemEntry::service(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    components::clsCodeSearch &search = codeSearch();
    search.setOtherSectionID(department);
    if (!search.SearchListing(typed.trimmed(), components::OtherRevenues))
        return EntryResult::Stop;
    const components::OtherRevenueItem record = search.OtherRevenueRecord();
    grid.editor()->setText(record.ResultCode);
    if (m_entry.IsDuplicateLine(record.ResultCode)) {
        ui::showMessage(&m_screen, QStringLiteral("Can't charge the same Service."), Notification, ui::Icon::Information);
        return EntryResult::Stop;
    }
    // A package entered again on its line, or replaced there, takes its earlier items with it.
    m_entry.RemoveLinePackageItems(row);
    AddPackageItems(grid.TextMatrix(row, DeptCodeColumn), record.ResultCode, m_entry.PackageItems);
    grid.setTextMatrix(row, ItemCodeColumn, record.ResultCode);
    grid.setTextMatrix(row, DescriptionColumn, record.OtherRevenue);
    if (grid.TextMatrix(row, QuantityColumn).isEmpty())
        grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(record.RateA));
    if (department == u"OR" && core::IsORProcedureItem(record.ResultCode.trimmed())) {
        // The mark-up dialog reads the server's day.
        core::GetServerDate();
        frmMarkUp markUp(&m_screen);
        ui::execModal(markUp);
        const MarkUpChoice choice = markUp.result();
        if (choice.ValueInvalid)
            throw LineRefused(UnitPriceNotANumber);
        if (choice.MarkUpValue > 0)
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(record.RateA * choice.MarkUpValue));
    }
    setAmount(row);
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

EntryResult WalkInItemEntry::EnterQuantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    if (cellNumber(typed) <= 0) {
        plain(QStringLiteral("Quantity should be greater than Zero."));
        grid.closeEditor();
        return EntryResult::Stop;
    }
    if (!core::IsValidQuantity(typed)) {
        plain(QStringLiteral("You are only allowed to enter whole number for quantity."));
        grid.closeEditor();
        return EntryResult::Stop;
    }
    if (!strictNumber(typed)) {
        plain(QuantityNotANumber);
        grid.closeEditor();
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, QuantityColumn, typed);
    setAmount(row);
    return EntryResult::Accept;
}

EntryResult WalkInItemEntry::EnterUnitPrice(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString base = grid.TextMatrix(row, BasePriceColumn);
    if (cellNumber(typed) >= cellNumber(base)) {
        grid.setTextMatrix(row, UnitPriceColumn, typed);
        setAmount(row);
        return EntryResult::Accept;
    }
    plain(QStringLiteral("Unit Price should be greater >= ") + base);
    grid.setTextMatrix(row, UnitPriceColumn, base);
    setAmount(row);
    grid.editor()->setText(base);
    return EntryResult::Stop;
}

EntryResult WalkInItemEntry::EnterAmount(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const double amount = cellNumber(typed);
    if (amount <= 0) {
        plain(QStringLiteral("Amount should be greater than Zero."));
        return EntryResult::Stop;
    }
    const double priced = cellNumber(grid.TextMatrix(row, QuantityColumn)) * cellNumber(grid.TextMatrix(row, UnitPriceColumn));
    if (priced > amount) {
        plain(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price."));
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(priced));
        grid.editor()->setText(core::PlainNumber(priced));
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(amount));
    return EntryResult::Accept;
}

} // namespace assessments
