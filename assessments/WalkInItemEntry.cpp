/*
 * Fills a walk-in line from the department to the amount, for a patient who has no room and so a
 * single price class. An accepted department sets the locked columns, the look-ups then write
 * item, price, quantity and amount, and the later handlers adjust those cells. The look-ups also
 * put the price in a base price column, apart from the unit price the user may change. Refusals
 * are told in a box and mostly answered with Stop.
 */
#include "WalkInItemEntry.h"

#include "AssessmentLookups.h"
#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "ItemEntry.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PriceAdjustments.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "WalkInAssessmentGridPolicy.h"
#include "frmAssessmentEntry.h"
#include "modGlobals.h"

#include <QLineEdit>

namespace assessments {

using namespace charges;

namespace {

// A walk-in patient is always priced at class "A".
const QString WalkInRateClass = QStringLiteral("A");

} // namespace

WalkInItemEntry::WalkInItemEntry(frmAssessmentEntry &screen)
    : ItemEntry(screen, screen.entryGrid(), screen.context(), QStringLiteral("WalkInItemEntry"))
    , m_screen(screen)
{
}

void WalkInItemEntry::plain(const QString &text)
{
    // The walk-in screen's own boxes have no icon and no title but the program's.
    ui::showMessage(&m_screen, text, QStringLiteral("Surgivant"), ui::Icon::NoIcon);
}

// The columns are locked only after the code is accepted, so a refused code leaves the set of the
// last good department in force. The cell keeps the text as typed, while lockFor gets it trimmed
// because it compares with "MD".
EntryResult WalkInItemEntry::department(int row, const QString &typed)
{
    if (!m_entry.IsDepartmentListed(typed)) {
        say(QStringLiteral("Department code does not exist."));
        return EntryResult::Stop;
    }
    m_entry.grid().setTextMatrix(row, DeptCodeColumn, typed);
    WalkInAssessmentGridPolicy::lockFor(m_entry, typed.trimmed());
    return EntryResult::Accept;
}

EntryResult WalkInItemEntry::stockItem(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    const core::Session &s = core::session();
    const QString location = s.DeptLocationID;
    components::clsDrugItem &drug = drugCatalog();
    // Text that holds no positive number opens the pick list, and the list's answer replaces it in
    // the box. A number such as 1023 is taken as a code and searched directly.
    if (cellNumber(typed) <= 0)
        editor.setText(drugList().ShowList(typed, false, location));
    if (!drug.SearchDrug(editor.text(), location)) {
        plain(QStringLiteral("Code Not Exists."));
        return EntryResult::Stop;
    }
    if (drug.Status) {
        say(QStringLiteral("Record is inactive...please reenter..."), ui::Icon::Warning);
        return EntryResult::Stop;
    }
    // The duplicate test uses the code that was found, not the text typed, and runs before the
    // item code and price are written to the row.
    editor.setText(drug.DrugCode);
    if (m_entry.IsDuplicateLine(drug.DrugCode)) {
        plain(QStringLiteral("Can't charge the same Medicine/Supply ."));
        grid.setTextMatrix(row, DescriptionColumn, QString());
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, ItemCodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, DescriptionColumn, drugDescription(drug, s.NursingSettings.AppendDrugDescCharge));
    const QString code = drug.DrugCode.trimmed();
    // A walk-in has no room: a package is priced in class "A".
    grid.setTextMatrix(row, UnitPriceColumn, code.endsWith(u'P') ? core::GetPackageRate(code, WalkInRateClass)
                                                                 : core::PlainNumber(drug.Invent.SellingPriceOut));
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    setAmount(row);
    // Copied after the price is final, so this column holds the price as the look-up gave it.
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

// Starts the fee at zero for the user to type. Where amounts may be edited, the price is locked
// and the fee goes into the amount: 500 passes there, because 1 * 0 is not above it.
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

EntryResult WalkInItemEntry::service(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    components::OtherRevenueItem record;
    if (!findService(row, typed, record))
        return EntryResult::Stop;
    if (m_entry.IsDuplicateLine(record.ResultCode)) {
        say(QStringLiteral("Can't charge the same Service."));
        return EntryResult::Stop;
    }
    // The record is complete only once findService returns true, and the duplicate test stands
    // before this line so that a refused service is not put in the row.
    putService(row, record);
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(record.RateA));
    // The mark-up is a factor, not a percentage: a RateA of 1000 with 1.5 gives 1500. Zero or less
    // keeps RateA. The base price is copied further down and so includes the mark-up.
    if (department == u"OR" && core::IsORProcedureItem(record.ResultCode.trimmed())) {
        if (const double markUp = askMarkUp(); markUp > 0)
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(record.RateA * markUp));
    }
    setAmount(row);
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    return EntryResult::Accept;
}

// The amount is set again from the row after the new quantity is in, so an amount typed earlier
// doesn't survive a change of quantity.
EntryResult WalkInItemEntry::quantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    if (const QString fault = quantityFault(typed, QStringLiteral("Quantity should be greater than Zero.")); !fault.isEmpty()) {
        plain(fault);
        grid.closeEditor();
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, QuantityColumn, typed);
    setAmount(row);
    return EntryResult::Accept;
}

// The function passed along makes the price refusals appear in this screen's plain box.
EntryResult WalkInItemEntry::unitPrice(int row, const QString &typed)
{
    return takeFloorPrice(row, typed, [this](const QString &text) { plain(text); }) ? EntryResult::Accept : EntryResult::Stop;
}

// Accepts an amount above quantity times price but not below it, and leaves the unit price as it
// is. With 2 at 150, a typed 350 is stored, while 250 is refused and 300 put back.
EntryResult WalkInItemEntry::amount(int row, const QString &typed)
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
        // The open box is corrected along with the cell; otherwise it would go on showing the
        // refused figure.
        grid.editor()->setText(core::PlainNumber(priced));
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(amount));
    return EntryResult::Accept;
}

} // namespace assessments
