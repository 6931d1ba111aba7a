#include "CashItemEntry.h"

#include "AssessmentLookups.h"
#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "MoneyColumns.h"
#include "NumberText.h"
#include "PatientContext.h"
#include "PriceAdjustments.h"
#include "RateClass.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "AccountRules.h"
#include "StockEntry.h"
#include "frmCashAssessment.h"
#include "frmDoctorsFee.h"
#include "frmMarkUp.h"
#include "modGlobals.h"

#include <QLineEdit>
#include <stdexcept>

namespace assessments {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString QuantityNotAboveZero = QStringLiteral("Quantity should be greater than Zero(0).");
const QString ContactEDP = QStringLiteral("Please contact EDP for further assistance.");

bool isRateLetter(const QString &rateClass)
{
    return rateClass.size() == 1 && rateClass.at(0) >= u'A' && rateClass.at(0) <= u'H';
}

} // namespace

void installCashItemEntry(frmCashAssessment &screen)
{
    auto *items = new CashItemEntry(screen);
    ChargeEntryGrid &entry = screen.entryGrid();
    entry.setDepartmentEntry([items](int row, const QString &typed) { return items->EnterDepartment(row, typed); });
    entry.setStockItemEntry([items](int row, const QString &typed) { return items->EnterStockItem(row, typed); });
    entry.setDoctorFeeEntry([items](int row, const QString &typed) { return items->EnterDoctor(row, typed); });
    entry.setServiceItemEntry([items](int row, const QString &typed) { return items->EnterService(row, typed); });
    entry.setMoneyColumnEntry(QuantityColumn, [items](int row, const QString &typed) { return items->EnterQuantity(row, typed); });
    entry.setMoneyColumnEntry(UnitPriceColumn, [items](int row, const QString &typed) { return items->EnterUnitPrice(row, typed); });
    // The amount is never typed on this screen; Enter there only moves on.
    entry.setMoneyColumnEntry(AmountColumn, [](int, const QString &) { return EntryResult::Accept; });
    entry.setZeroUnitPriceCheck([&screen](int row) { return RefuseZeroUnitPrice(&screen, screen.entryGrid(), row); });
}

CashItemEntry::CashItemEntry(frmCashAssessment &screen)
    : QObject(&screen)
    , m_screen(screen)
    , m_entry(screen.entryGrid())
{
    setObjectName(QStringLiteral("CashItemEntry"));
}

QString CashItemEntry::idNum() const
{
    return m_screen.context().headerText("txtId");
}

bool CashItemEntry::isOutpatient() const
{
    return core::IsOutpatientId(idNum().trimmed());
}

QString CashItemEntry::RateClass() const
{
    return isOutpatient() ? core::GetOPDRateType(idNum().trimmed())
                          : core::GetRoomClassification(m_screen.context().headerText("txtRoom"));
}

void CashItemEntry::setAmount(int row)
{
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(cellNumber(grid.TextMatrix(row, QuantityColumn))
                                                            * cellNumber(grid.TextMatrix(row, UnitPriceColumn))));
}

EntryResult CashItemEntry::guarded(int row, const std::function<EntryResult()> &enter)
{
    return runItemEntry(&m_screen, m_entry, row, enter);
}

EntryResult CashItemEntry::EnterDepartment(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, DeptCodeColumn, typed);
    if (m_entry.IsDepartmentListed(typed))
        return EntryResult::Accept;
    ui::showMessage(&m_screen, QStringLiteral("Department code does not exist."), Notification, ui::Icon::Information);
    // The whole line goes, its number too; the box keeps what was typed.
    for (int col = RowNoColumn; col < grid.Cols(); ++col)
        grid.setTextMatrix(row, col, QString());
    return EntryResult::Stop;
}

EntryResult CashItemEntry::EnterStockItem(int row, const QString &typed)
{
    return guarded(row, [&] { return stockItem(row, typed); });
}

EntryResult CashItemEntry::stockItem(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const core::Session &s = core::session();
    const QString location = s.DeptLocationID;
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    components::clsDrugItem &drug = drugCatalog();

    const bool fromList = cellNumber(typed) <= 0;
    if (!lookUpStockItem(&m_screen, m_entry, row, typed, location, idNum(), true))
        return EntryResult::Stop;

    grid.setTextMatrix(row, ItemCodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, DescriptionColumn, fromList && s.NursingSettings.AppendDrugDescCharge
                                                   ? drug.DrugName + u' ' + drug.Description
                                                   : drug.DrugName);
    double price = drug.Invent.SellingPriceIn;
    if (isOutpatient() && (core::GetOPDRateType(idNum().trimmed()) == u"A" || s.SystemSettings.SupplyRateBasePType()))
        price = drug.Invent.SellingPriceOut;
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(price));
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    setAmount(row);
    grid.setTextMatrix(row, LocationIDColumn, location);
    grid.setTextMatrix(row, ARCodeColumn, core::GetARCode(department, QStringLiteral("ERM"), QStringLiteral("1")));
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

EntryResult CashItemEntry::EnterDoctor(int row, const QString &typed)
{
    return guarded(row, [&] { return doctor(row, typed); });
}

EntryResult CashItemEntry::doctor(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    components::clsCodeSearch &search = codeSearch();
    if (!search.SearchListing(typed, components::Doctors))
        return EntryResult::Stop;
    const components::DoctorItem found = search.DoctorRecord();
    editor.setText(found.ResultCode);
    grid.setTextMatrix(row, ItemCodeColumn, found.ResultCode);
    grid.setTextMatrix(row, DescriptionColumn, found.Lastname.trimmed() + QStringLiteral(", ") + found.FirstName.trimmed());
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    const QString code = found.ResultCode.trimmed();

    if (!core::HasDoctorBill(code) && core::session().HospitalInfo.IsShowAmount) {
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(core::GetDoctorRate(code, RateClass())));
    } else {
        frmDoctorsFee fees(&m_screen);
        fees.setDoctorCode(code);
        fees.setDoctorName(grid.TextMatrix(row, DescriptionColumn));
        if (!fees.SearchRecord()) {
            ui::showMessage(&m_screen,
                            QStringLiteral("No Record(s) found in the Doctor's Fee table! ") + QStringLiteral("\r\n") + ContactEDP,
                            Notification, ui::Icon::Critical);
            m_entry.BlankLine(row);
            editor.clear();
            grid.setCol(DeptCodeColumn);
            m_entry.EnterCell();
            return EntryResult::Stop;
        }
        ui::execModal(fees);
        // Closed without a pick: no fee is charged, and the doctor stays on the line to pick again.
        if (!fees.FeePicked())
            return EntryResult::Stop;
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(fees.SelectedDoctorFee()));
    }
    grid.setTextMatrix(row, AmountColumn, grid.TextMatrix(row, UnitPriceColumn));
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

EntryResult CashItemEntry::EnterService(int row, const QString &typed)
{
    return guarded(row, [&] { return service(row, typed); });
}

EntryResult CashItemEntry::service(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    components::clsCodeSearch &search = codeSearch();
    search.setOtherSectionID(department);
    if (!search.SearchListing(typed.trimmed(), components::OtherRevenues))
        return EntryResult::Stop;
    const components::OtherRevenueItem record = search.OtherRevenueRecord();
    editor.setText(record.ResultCode);
    if (m_entry.IsDuplicateLine(editor.text())) {
        ui::showMessage(&m_screen, QStringLiteral("Can't charge the same service."), Notification, ui::Icon::Information);
        return EntryResult::Stop;
    }
    // A package entered again on its line, or replaced there, takes its earlier items with it.
    m_entry.RemoveLinePackageItems(row);
    AddPackageItems(grid.TextMatrix(row, DeptCodeColumn), record.ResultCode, m_entry.PackageItems);
    grid.setTextMatrix(row, ItemCodeColumn, record.ResultCode);
    grid.setTextMatrix(row, DescriptionColumn, record.OtherRevenue);
    if (grid.TextMatrix(row, QuantityColumn).isEmpty())
        grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));

    if (const auto &patients = core::sharedComponents().PatientSearch) {
        if (isOutpatient())
            patients->PatientClass().clsOutPatient().Refresh();
        else
            patients->Admission().Refresh();
    }
    const QString rateClass = RateClass().trimmed();
    if (isRateLetter(rateClass))
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rateOf(record, rateClass).value_or(0)));

    const QString item = record.ResultCode.trimmed();
    if (department == u"OR" && core::IsORProcedureItem(item)) {
        if (const double rated = ProcedureRatePrice(idNum(), item); rated > 0)
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rated));
        // The mark-up dialog reads the server's day.
        core::GetServerDate();
        frmMarkUp markUp(&m_screen);
        ui::execModal(markUp);
        const MarkUpChoice choice = markUp.result();
        if (choice.ValueInvalid)
            throw LineRefused(UnitPriceNotANumber);
        if (choice.MarkUpValue > 0)
            grid.setTextMatrix(row, UnitPriceColumn,
                               core::PlainNumber(cellNumber(grid.TextMatrix(row, UnitPriceColumn)) * choice.MarkUpValue));
    }
    setAmount(row);
    grid.setTextMatrix(row, ARCodeColumn, core::GetARCode(department, QStringLiteral("ERM"), QStringLiteral("1")));
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

EntryResult CashItemEntry::EnterQuantity(int row, const QString &typed)
{
    return guarded(row, [&] { return quantity(row, typed); });
}

EntryResult CashItemEntry::refuseQuantity(int row, const QString &text, bool emptyCell)
{
    controls::FlexGrid &grid = m_entry.grid();
    ui::showMessage(&m_screen, text, Notification, ui::Icon::Information);
    if (emptyCell)
        grid.setTextMatrix(row, QuantityColumn, QString());
    grid.editor()->clear();
    grid.closeEditor();
    grid.setCol(QuantityColumn);
    m_entry.EnterCell();
    return EntryResult::Stop;
}

EntryResult CashItemEntry::quantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const core::Session &s = core::session();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    const double typedNumber = cellNumber(typed);

    if (department != u"OX") {
        if (typedNumber <= 0)
            return refuseQuantity(row, QuantityNotAboveZero, false);
        if (!core::IsValidQuantity(typed))
            return refuseQuantity(row, QStringLiteral("You are only allowed to enter whole number for quantity."), false);
        if (!strictNumber(typed))
            return refuseQuantity(row, QuantityNotANumber, false);
        if (core::FindRevenueLocation(department) && s.HospitalInfo.AllowZeroOnHand) {
            // The stock of the line's own item, whichever item the drug component found last.
            const double onHand = StockOnHand(grid.TextMatrix(row, ItemCodeColumn));
            if (typedNumber > onHand)
                return refuseQuantity(row,
                                      QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ")
                                          + core::PlainNumber(onHand),
                                      true);
        }
        grid.setTextMatrix(row, QuantityColumn, typed);
        setAmount(row);
    } else {
        const auto answer = ui::showMessage(&m_screen, QStringLiteral("Is this a PSI Oxygen?"), QStringLiteral("Confirmation"),
                                            ui::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            const double price = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
            grid.setTextMatrix(row, AmountColumn, core::PlainNumber(ReadOxygenTank(&m_screen, grid, row, price)));
        } else {
            // Charged by its quantity, which must then be one.
            if (typedNumber <= 0 || !strictNumber(typed))
                return refuseQuantity(row, typedNumber <= 0 ? QuantityNotAboveZero : QuantityNotANumber, false);
            grid.setTextMatrix(row, IsPSIOxygenColumn, QStringLiteral("0"));
            for (int col : {InitialReadingColumn, LastReadingColumn, TankColumn})
                grid.setTextMatrix(row, col, QString());
            grid.setTextMatrix(row, QuantityColumn, typed);
            setAmount(row);
        }
    }
    if (s.HospitalInfo.isstat)
        AddStatHolidaySurcharge(&m_screen, grid, row);
    return EntryResult::Accept;
}

EntryResult CashItemEntry::EnterUnitPrice(int row, const QString &typed)
{
    return guarded(row, [&] { return unitPrice(row, typed); });
}

EntryResult CashItemEntry::unitPrice(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    // An oxygen line is priced by its reading or its quantity, never by a typed price.
    if (grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"OX")
        return EntryResult::Accept;
    const double typedNumber = cellNumber(typed);
    const double quantity = cellNumber(grid.TextMatrix(row, QuantityColumn));
    if (core::session().HospitalInfo.IsAllowZeroAmountForORProcedures
        && core::IsORProcedureItem(grid.TextMatrix(row, ItemCodeColumn).trimmed())) {
        if (quantity == 0)
            throw LineRefused(QuantityNotAboveZero);
        if (typedNumber < 0)
            throw LineRefused(UnitPriceBelowZero);
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(typedNumber));
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(typedNumber / quantity));
        return EntryResult::Accept;
    }
    const QString base = grid.TextMatrix(row, BasePriceColumn);
    if (typedNumber >= cellNumber(base)) {
        grid.setTextMatrix(row, UnitPriceColumn, typed);
        setAmount(row);
        return EntryResult::Accept;
    }
    ui::showMessage(&m_screen, QStringLiteral("Unit Price should be greater >= ") + base, Notification, ui::Icon::Information);
    grid.setTextMatrix(row, UnitPriceColumn, base);
    setAmount(row);
    grid.editor()->setText(base);
    return EntryResult::Stay;
}

} // namespace assessments
