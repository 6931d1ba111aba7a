/*
 * Handles Enter in the transcription grid's columns. The constructor registers a handler for each
 * column, and the grid calls it with the row and the typed text; the handler checks the text,
 * writes the row's cells and answers Accept or Stop. A code fills the line from the shared drug
 * catalogue, after which dosage and quantity each set the quantity and have the line priced again.
 * The catalogue and the code search are shared components, so their results are read right after a
 * successful search.
 */
#include "TranscriptionItemEntry.h"

#include "ChargeLine.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PharmacyItemEntry.h"
#include "PriceAdjustments.h"
#include "ProcessState.h"
#include "RequestEntryGridPolicy.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TranscriptionGridPolicy.h"
#include "clsDrugItem.h"

#include <QLineEdit>
#include <stdexcept>

namespace ward_requests {

namespace {

using charges::EntryResult;

const QString InactiveTyped = QStringLiteral("Record is inactive. Please check build of items.");
const QString InactivePicked = QStringLiteral("Record is inactive. Please check build file of items.");

} // namespace

TranscriptionItemEntry::TranscriptionItemEntry(QWidget &screen, charges::ChargeEntryGrid &entry)
    : QObject(&screen)
    , m_screen(screen)
    , m_entry(entry)
{
    setObjectName(QStringLiteral("TranscriptionItemEntry"));
    // The handlers capture this object, so it must live as long as the grid can call them.
    m_entry.setColumnEntry(CodeColumn, [this](int row, const QString &typed) { return EnterCode(row, typed); });
    m_entry.setColumnEntry(DosageColumn, [this](int row, const QString &typed) { return EnterDosage(row, typed); });
    m_entry.setColumnEntry(RequestQuantityColumn, [this](int row, const QString &typed) { return EnterQuantity(row, typed); });
    StoreTypedText(m_entry, {ItemDescriptionColumn, RemarksColumn});
    // An Enter that reaches Amount or a hidden column only moves on.
    PassOver(m_entry, {RequestAmountColumn, GenericColumn, RequestUnitPriceColumn});
}

void TranscriptionItemEntry::inform(const QString &text, ui::Icon icon)
{
    ui::showMessage(&m_screen, text, QStringLiteral("Notification"), icon);
}

// Takes three paths: "00" leaves the line without an item, a number above zero is looked up
// directly, and anything else opens the pick list. On the last two a by-generic hospital tries the
// generic medicines first and falls back to the catalogue.
EntryResult TranscriptionItemEntry::EnterCode(int row, const QString &typed)
{
    QLineEdit &editor = *m_entry.grid().editor();
    if (typed.trimmed() == u"00") {
        editor.clear();
        return EntryResult::Accept;
    }
    // Comes after the "00" test, so such a line can still have its description typed. It also
    // comes before the lookup, so even a code that is then refused makes the grid pass over Item
    // Description.
    TranscriptionGridPolicy::skipDescription(m_entry);

    const bool byGeneric = core::session().HospitalInfo.Bygeneric;
    components::clsDrugItem &drug = PharmacyDrugCatalog();
    EntryResult result = EntryResult::Accept;
    if (charges::cellNumber(typed) > 0) {
        if (byGeneric && drug.Generic().Search(typed))
            WriteGenericLine(m_entry, row);
        else
            result = catalogueLine(row, {byGeneric, InactiveTyped});
    } else {
        // The picked code goes into the editor because catalogueLine reads its code from there,
        // not from the typed text. An empty result stops the entry with the line unchanged.
        editor.setText(PickPharmacyDrug(editor.text()));
        if (editor.text().isEmpty())
            return EntryResult::Stop;
        if (byGeneric && drug.Generic().Search(editor.text()))
            WriteGenericLine(m_entry, row);
        else
            result = catalogueLine(row, {byGeneric, byGeneric ? InactivePicked : InactiveTyped});
    }
    return result;
}

// Expects the code in the editor. Every refusal returns before the first cell is written, so the
// row is either filled with the new item or left as it was.
EntryResult TranscriptionItemEntry::catalogueLine(int row, const Defaults &defaults)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    components::clsDrugItem &drug = PharmacyDrugCatalog();
    // The search also loads the drug object, whose status, code, name and price are read below.
    if (!drug.SearchDrug(editor.text())) {
        inform(QStringLiteral("Code does not exist."), ui::Icon::Information);
        return EntryResult::Stop;
    }
    if (drug.Status) {
        inform(defaults.inactiveText, ui::Icon::Warning);
        return EntryResult::Stop;
    }
    // The catalogue's own spelling of the code replaces the typed one, so the duplicate test and
    // the stored cell use the same text.
    editor.setText(drug.DrugCode);
    if (IsCodeOnOtherRow(m_entry, drug.DrugCode)) {
        inform(QStringLiteral("Can't request the same medicine."), ui::Icon::Information);
        editor.clear();
        return EntryResult::Stop;
    }
    // Amount and unit price both start as the price of one unit, so a price of 12.5 puts 12.5 in
    // both. A dosage or quantity entered later prices the line again.
    const QString price = core::PlainNumber(drug.Invent.SellingPriceIn);
    grid.setTextMatrix(row, CodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, ItemDescriptionColumn, drug.DrugName);
    grid.setTextMatrix(row, RequestAmountColumn, price);
    grid.setTextMatrix(row, RequestUnitPriceColumn, price);
    grid.setTextMatrix(row, GenericColumn, QStringLiteral("0"));
    // Without the defaults, the row's dosage and quantity cells keep what they held.
    // NoDefaultDosage holds back only "PRN"; the quantity still becomes 1.
    if (defaults.apply) {
        if (!core::session().SystemSettings.NoDefaultDosage())
            grid.setTextMatrix(row, DosageColumn, QStringLiteral("PRN"));
        grid.setTextMatrix(row, RequestQuantityColumn, QStringLiteral("1"));
    }
    return EntryResult::Accept;
}

// Turns the typed text into a dosage record, whose frequency overwrites any quantity already on
// the line. Both cells are written before the line is priced.
EntryResult TranscriptionItemEntry::EnterDosage(int row, const QString &typed)
{
    const auto &search = core::sharedComponents().CodeSearch;
    if (!search)
        throw std::runtime_error("The code-search component is not started.");
    // First letters of a dosage name are answered by the list, as the prompt says, whatever mode another
    // screen left the shared component in.
    search->setSearchMode(true);
    // A dosage typed whole is taken as it stands; first letters open the list of dosages.
    if (!search->TakeCodeOrSearchListing(typed, components::Dosages)) {
        inform(QStringLiteral("Dosage code does not exist."), ui::Icon::Information);
        return EntryResult::Stop;
    }
    // Copied only after the search succeeded, since the record belongs to the shared component and
    // the next search may replace it.
    const components::DosageItem dosage = search->DosageRecord();
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, DosageColumn, dosage.ResultCode);
    grid.setTextMatrix(row, RequestQuantityColumn, dosage.Frequency);
    // Saved for the doses its dosage gives, the line is priced for them, not for one.
    PriceRequestLine(m_entry, row);
    return EntryResult::Accept;
}

EntryResult TranscriptionItemEntry::EnterQuantity(int row, const QString &typed)
{
    const double quantity = charges::cellNumber(typed);
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negatives.
    if (!(quantity > 0)) {
        inform(QStringLiteral("Quantity should be greater than zero(0)."), ui::Icon::Information);
        return EntryResult::Stop;
    }
    // A text can yield a positive figure above and still not be strictly a number. It is refused
    // here because the cell stores the text as typed, not the parsed figure.
    if (!charges::strictNumber(typed)) {
        inform(charges::QuantityNotANumber, ui::Icon::Information);
        return EntryResult::Stop;
    }
    m_entry.grid().setTextMatrix(row, RequestQuantityColumn, typed);
    PriceRequestLine(m_entry, row);
    return EntryResult::Accept;
}

} // namespace ward_requests
