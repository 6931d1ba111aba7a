/*
 * Fills a row of the cash assessment grid from what the user types, cell by cell. The department
 * steers the later handlers, which read it back from the row: it decides the operating-room
 * pricing and the oxygen branch. The item handlers leave a unit price and a base price in the row,
 * and quantity and unitPrice then rework the line from those cells. The grid row is the state they
 * share, so a department must stand there before an item is entered.
 */
#include "CashItemEntry.h"

#include "AssessmentLookups.h"
#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "ItemEntry.h"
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
#include "DoctorFeeEntry.h"
#include "modGlobals.h"

#include <QLineEdit>
#include <stdexcept>

namespace assessments {

using namespace charges;

namespace {

const QString QuantityNotAboveZero = QStringLiteral("Quantity should be greater than Zero(0).");

} // namespace

CashItemEntry::CashItemEntry(frmCashAssessment &screen)
    : ItemEntry(screen, screen.entryGrid(), screen.context(), QStringLiteral("CashItemEntry"))
    , m_screen(screen)
{
}

bool CashItemEntry::isOutpatient() const
{
    return core::IsOutpatientId(idNum().trimmed());
}

QString CashItemEntry::RateClass() const
{
    return isOutpatient() ? core::GetOPDRateType(idNum().trimmed())
                          : roomClassification();
}

// The typed code goes into the row before it is tested; a refusal then clears the cells from
// RowNoColumn on, so no item or price stays behind under an unknown department.
EntryResult CashItemEntry::department(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, DeptCodeColumn, typed);
    if (m_entry.IsDepartmentListed(typed))
        return EntryResult::Accept;
    say(QStringLiteral("Department code does not exist."));
    // The whole line goes, its number too; the box keeps what was typed.
    for (int col = RowNoColumn; col < grid.Cols(); ++col)
        grid.setTextMatrix(row, col, QString());
    return EntryResult::Stop;
}

// Takes a medicine or supply at the session's DeptLocationID. The look-up must succeed before the
// drug record is read, so a failed one returns before any price is worked out.
EntryResult CashItemEntry::stockItem(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const core::Session &s = core::session();
    const QString location = s.DeptLocationID;
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    components::clsDrugItem &drug = drugCatalog();

    // Text that cellNumber reads as 0 or less counts as picked from a list, and only then can the
    // AppendDrugDescCharge setting affect the description; a typed code such as "1024" does not
    // count.
    const bool fromList = cellNumber(typed) <= 0;
    if (!lookUpStockItem(&m_screen, m_entry, row, typed, location, idNum(), true))
        return EntryResult::Stop;

    grid.setTextMatrix(row, ItemCodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, DescriptionColumn, drugDescription(drug, fromList && s.NursingSettings.AppendDrugDescCharge));
    // The in-patient price is the default. The out-patient price replaces it only for an
    // out-patient with rate type "A" or under SupplyRateBasePType; an out-patient of type "B"
    // without that setting is charged the in-patient price.
    double price = drug.Invent.SellingPriceIn;
    if (isOutpatient() && (core::GetOPDRateType(idNum().trimmed()) == u"A" || s.SystemSettings.SupplyRateBasePType()))
        price = drug.Invent.SellingPriceOut;
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(price));
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    setAmount(row);
    grid.setTextMatrix(row, LocationIDColumn, location);
    grid.setTextMatrix(row, ARCodeColumn, core::GetARCode(department, QStringLiteral("ERM"), QStringLiteral("1")));
    // Copied before quantity or unitPrice can change the row, so the base price keeps the price
    // the item came in with.
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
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

    // The rate for the patient's class is used only when HasDoctorBill is false and the hospital
    // shows amounts; otherwise the user picks the fee, and picking none stops the line.
    if (!core::HasDoctorBill(code) && core::session().HospitalInfo.IsShowAmount) {
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(core::GetDoctorRate(code, RateClass())));
    } else {
        const std::optional<double> fee =
            PickDoctorFee(&m_screen, m_entry, row, code, QStringLiteral("No Record(s) found in the Doctor's Fee table! "));
        if (!fee)
            return EntryResult::Stop;
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(*fee));
    }
    grid.setTextMatrix(row, AmountColumn, grid.TextMatrix(row, UnitPriceColumn));
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

EntryResult CashItemEntry::service(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    components::OtherRevenueItem record;
    if (!findService(row, typed, record))
        return EntryResult::Stop;
    // Refuses a duplicate before the record is put in the row.
    if (m_entry.IsDuplicateLine(editor.text())) {
        say(QStringLiteral("Can't charge the same service."));
        return EntryResult::Stop;
    }
    putService(row, record);

    if (const auto &patients = core::sharedComponents().PatientSearch) {
        if (isOutpatient())
            patients->PatientClass().clsOutPatient().Refresh();
        else
            patients->Admission().Refresh();
    }
    const QString rateClass = RateClass().trimmed();
    // A class that is no rate letter leaves the unit price as it stands; a rate letter without a
    // rate in the record gives 0.
    if (isRateLetter(rateClass))
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rateOf(record, rateClass).value_or(0)));

    const QString item = record.ResultCode.trimmed();
    // With a class rate of 800, a procedure rate of 1000 and a mark-up of 1.2, the unit price goes
    // from 800 to 1000 to 1200. The mark-up is a factor, not a percentage, and a rate or mark-up
    // of 0 or less changes nothing. Amount and base price are set afterwards, so both include it.
    if (department == u"OR" && core::IsORProcedureItem(item)) {
        if (const double rated = ProcedureRatePrice(idNum(), item); rated > 0)
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rated));
        if (const double markUp = askMarkUp(); markUp > 0)
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(cellNumber(grid.TextMatrix(row, UnitPriceColumn)) * markUp));
    }
    setAmount(row);
    grid.setTextMatrix(row, ARCodeColumn, core::GetARCode(department, QStringLiteral("ERM"), QStringLiteral("1")));
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

EntryResult CashItemEntry::quantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const core::Session &s = core::session();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    const double typedNumber = cellNumber(typed);

    // Outside "OX" the text's own faults are tested before the stock, and the typed quantity is
    // written only when both tests pass.
    if (department != u"OX") {
        if (const QString fault = quantityFault(typed, QuantityNotAboveZero); !fault.isEmpty())
            return refuseQuantityCell(row, fault, false);
        if (refusesShortStock(row, typedNumber))
            return EntryResult::Stop;
        grid.setTextMatrix(row, QuantityColumn, typed);
        setAmount(row);
    } else {
        const auto answer = ui::showMessage(&m_screen, QStringLiteral("Is this a PSI Oxygen?"), QStringLiteral("Confirmation"),
                                            ui::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            // A tank is charged by its reading and the unit price; the typed quantity is not used.
            const double price = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
            grid.setTextMatrix(row, AmountColumn, core::PlainNumber(ReadOxygenTank(&m_screen, grid, row, price)));
        } else {
            // Charged by its quantity, which must then be one.
            if (typedNumber <= 0 || !strictNumber(typed))
                return refuseQuantityCell(row, typedNumber <= 0 ? QuantityNotAboveZero : QuantityNotANumber, false);
            // The flag matters to the save: hasOxygenReading wants a number above 0, so this line
            // carries no tank reading. Readings left by an earlier Yes answer are cleared with it.
            grid.setTextMatrix(row, IsPSIOxygenColumn, QStringLiteral("0"));
            for (int col : {InitialReadingColumn, LastReadingColumn, TankColumn})
                grid.setTextMatrix(row, col, QString());
            grid.setTextMatrix(row, QuantityColumn, typed);
            setAmount(row);
        }
    }
    // Comes after both branches, so the row already holds its new amount.
    if (s.HospitalInfo.isstat)
        AddStatHolidaySurcharge(&m_screen, grid, row);
    return EntryResult::Accept;
}

// With IsAllowZeroAmountForORProcedures, the figure typed for an operating-room procedure is the
// line's total: 600 at quantity 2 gives an amount of 600 and a unit price of 300. Zero is
// accepted, a negative figure is not. For other items takeFloorPrice decides, and its refusal
// returns Stay, not Stop.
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
        // Refused first, since the typed total is divided by this quantity below.
        if (quantity == 0)
            throw LineRefused(QuantityNotAboveZero);
        if (typedNumber < 0)
            throw LineRefused(UnitPriceBelowZero);
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(typedNumber));
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(typedNumber / quantity));
        return EntryResult::Accept;
    }
    return takeFloorPrice(row, typed, [this](const QString &text) { say(text); }) ? EntryResult::Accept : EntryResult::Stay;
}

} // namespace assessments
