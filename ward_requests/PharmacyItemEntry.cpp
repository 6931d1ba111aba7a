/*
 * Turns what is entered in a pharmacy request line into the line's cells, after the checks that
 * may refuse it. EnterCode finds a generic or a specific item and picks one of six paths; runPath
 * then runs that path's checks and writes the cells. These steps share the grid's editor, which
 * holds the chosen code, and the drug component's item, which holds the last search. Another
 * search between the look-up and the writing would fill the line from the wrong item. The later
 * columns work from the line's own cells and find its stock again by its code.
 */
#include "PharmacyItemEntry.h"

#include "AccountRules.h"
#include "ChargeLine.h"
#include "ErrorBox.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "InventoryChecks.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "ProcessState.h"
#include "RequestEntryGridPolicy.h"
#include "Session.h"
#include "SharedComponents.h"
#include "StockEntry.h"
#include "clsListGeneric.h"
#include "frmMessage.h"
#include "frmPHEntry.h"
#include "modGlobals.h"
#include "stock_entry_queries.h"
#include "ward_request_queries.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <array>
#include <stdexcept>

namespace ward_requests {

namespace {

using charges::EntryResult;

const QString Pharmacy = QStringLiteral("PH");
// The search, the company price and the stock reading all take this location, so they must keep
// using the same one.
const QString PharmacyLocation = QStringLiteral("20");
// Goes with the dosage "PRN": written as the default remark, and again when the dosage entered is
// PRN.
const QString Replacement = QStringLiteral("PRN/REPLACEMENT");
// Starts with a space because it is appended to a finished sentence.
const QString CantProcess = QStringLiteral(" The system can't process the specified item.");

// What each look-up path runs of its steps, by the order of Path: the item checks, the item look-up
// and the same-medicine check (steps a to c) run for every specific item; processed-today clears the
// line on the two typed paths of a by-generic hospital; only those two test unadministered medicines;
// the no-stock test and the two notices close the typed paths and the plain pick list.
struct PathSteps
{
    bool generic;
    bool processedClearsRow;
    bool unadministered;
    bool stockAndNotices;
};
// Indexed by the numeric value of Path, so a path added or moved in the enum needs the same change
// here. Path::ItemByCode, for example, is 2 and takes the third row: a specific item, no clearing
// after processed-today, no unadministered test, but the stock test and notices.
constexpr std::array<PathSteps, 6> Steps{{
    {true, true, true, true},      // generic by code
    {false, true, true, true},     // item by code, by-generic hospital
    {false, false, false, true},   // item by code
    {true, false, false, false},   // generic by pick list
    {false, false, false, false},  // item by pick list, by-generic hospital
    {false, false, false, true},   // item by pick list
}};

// Returns the shared item itself, not a copy: its fields change with the next search made through
// the component.
components::clsDrugItem &drugCatalog()
{
    return PharmacyDrugCatalog();
}

QString stockText(double stock)
{
    return core::PlainNumber(stock);
}

} // namespace

// Throws instead of returning a null reference, so callers can use the result without a test of
// their own.
components::clsDrugItem &PharmacyDrugCatalog()
{
    const auto &catalog = core::sharedComponents().DrugCatalog;
    if (!catalog)
        throw std::runtime_error("The drug component is not started.");
    return catalog->Drug();
}

// The started list may be of either of two types, so it is cast to each in turn. A null list and a
// list of neither type both throw, which keeps "" free to mean that nothing was chosen.
QString PickPharmacyDrug(const QString &typed)
{
    const auto &list = core::sharedComponents().PharmacyDrugList;
    if (!list)
        throw std::runtime_error("The pharmacy drug list is not started.");
    if (auto *generics = qobject_cast<components::clsListGeneric *>(list.get()))
        return generics->ShowList(typed, false);
    if (auto *drugs = qobject_cast<components::clsListDrugs *>(list.get()))
        return drugs->ShowList(typed, false);
    throw std::runtime_error("The pharmacy drug list is not a drug list.");
}

// The editor must still hold the code the generic was found under, as the Code cell is copied from
// it. The "1" in GenericColumn is what later makes lineStock() skip the stock reading. Dosage,
// quantity and remarks are not touched here.
void WriteGenericLine(charges::ChargeEntryGrid &entry, int row)
{
    controls::FlexGrid &grid = entry.grid();
    const components::clsDrugGeneric &generic = PharmacyDrugCatalog().Generic();
    grid.setTextMatrix(row, CodeColumn, grid.editor()->text());
    grid.setTextMatrix(row, ItemDescriptionColumn, generic.GenericName + u'(' + generic.ClassificationName + u')');
    grid.setTextMatrix(row, RequestAmountColumn, QStringLiteral("0"));
    grid.setTextMatrix(row, RequestUnitPriceColumn, QStringLiteral("0"));
    grid.setTextMatrix(row, GenericColumn, QStringLiteral("1"));
}

// The screen becomes the QObject parent and so deletes this object. Its entry grid must exist
// before this runs, because the handlers are registered on it here. They capture this object and
// are valid only while it lives.
PharmacyItemEntry::PharmacyItemEntry(frmPHEntry &screen)
    : QObject(&screen)
    , m_screen(screen)
    , m_entry(screen.entry())
{
    setObjectName(QStringLiteral("PharmacyItemEntry"));
    m_entry.setColumnEntry(CodeColumn, [this](int row, const QString &typed) { return EnterCode(row, typed); });
    m_entry.setColumnEntry(DosageColumn, [this](int row, const QString &typed) { return EnterDosage(row, typed); });
    m_entry.setColumnEntry(RequestQuantityColumn,
                           [this](int row, const QString &typed) { return EnterQuantity(row, typed); });
    m_entry.setColumnEntry(StatColumn, [this](int row, const QString &typed) { return EnterStat(row, typed); });
    StoreTypedText(m_entry, {ItemDescriptionColumn, RemarksColumn});
    // Amount and the hidden columns are locked; an Enter that reaches one only moves on.
    PassOver(m_entry, {RequestAmountColumn, GenericColumn, RequestUnitPriceColumn});
}

// Read from the screen at each call, not kept, so the checks follow the admission the screen is
// showing.
QString PharmacyItemEntry::idNum() const
{
    return m_screen.context().idNum();
}

void PharmacyItemEntry::inform(const QString &text, const QString &title)
{
    ui::showMessage(&m_screen, text, title, ui::Icon::Information);
}

QString PharmacyItemEntry::pickFromList()
{
    return PickPharmacyDrug(m_entry.grid().editor()->text());
}

// Decides between a typed code and the pick list, then between a generic and a specific item, and
// hands the line to runPath(). "00" skips all of this: the editor is cleared and the entry
// accepted without a look-up.
EntryResult PharmacyItemEntry::EnterCode(int row, const QString &typed)
{
    QLineEdit &editor = *m_entry.grid().editor();
    if (typed.trimmed() == u"00") {
        editor.clear();
        return EntryResult::Accept;
    }
    // From the first code on, the description is the catalogue's, also when this look-up fails.
    m_entry.LockedColumns[1] = ItemDescriptionColumn;

    // A value above zero is a typed code; anything else, such as a name's first letters or an
    // empty entry, opens the pick list. The choice is put in the editor, from which the searches
    // below read it, and an empty choice ends the entry.
    const bool typedCode = charges::cellNumber(typed) > 0;
    if (!typedCode) {
        editor.setText(pickFromList());
        if (editor.text().isEmpty())
            return EntryResult::Stop;
    }
    const core::Session &s = core::session();
    components::clsDrugItem &drug = drugCatalog();
    const bool byGeneric = s.HospitalInfo.Bygeneric;
    // The generic is tried first in a by-generic hospital. When it is not found the code may still
    // be a specific item, so the search goes on below instead of refusing it.
    if (byGeneric && drug.Generic().Search(editor.text()))
        return runPath(typedCode ? Path::GenericByCode : Path::GenericByPick, row);

    // With room class rates on, the admission is passed too, so that the search can take it into
    // account.
    const bool found = s.SystemSettings.InventoryRoomClassRate()
                           ? drug.SearchDrug(editor.text(), PharmacyLocation, std::nullopt, idNum())
                           : drug.SearchDrug(editor.text(), PharmacyLocation);
    if (!found) {
        inform(QStringLiteral("Code does not exist."));
        return EntryResult::Stop;
    }
    if (typedCode)
        return runPath(byGeneric ? Path::ItemByCodeByGeneric : Path::ItemByCode, row);
    return runPath(byGeneric ? Path::ItemByPickByGeneric : Path::ItemByPick, row);
}

// Runs the checks in a fixed order, from those that need only the item found to those that read
// the admission's requests, and then fills the line. The stock test comes after the cells are
// written, so its refusal has to clear the line again. EnterCode must have made the matching
// search just before.
EntryResult PharmacyItemEntry::runPath(Path path, int row)
{
    const PathSteps &steps = Steps[std::size_t(path)];
    const core::Session &s = core::session();
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    components::clsDrugItem &drug = drugCatalog();
    // ClearCurrentRow() takes no row number, so the line being entered must be the grid's current
    // one.
    const auto refuse = [this] {
        m_entry.ClearCurrentRow();
        return EntryResult::Stop;
    };

    if (!steps.generic) {
        if (drug.Status) {
            ui::showMessage(&m_screen, QStringLiteral("Item is inactive. Please check build file of items."),
                            QStringLiteral("Notification"), ui::Icon::Warning);
            return refuse();
        }
        // The catalogue's own code replaces what was typed or picked before the duplicate test, so
        // that the same item is compared in the same form. The checks and cells that follow read
        // this code too.
        editor.setText(drug.DrugCode);
        if (IsCodeOnOtherRow(m_entry, editor.text())) {
            inform(QStringLiteral("Can't request the same medicine! Please check previous requests."));
            return refuse();
        }
    }
    const QString code = editor.text();
    if (core::IsExamRequestPending(idNum(), code, Pharmacy))
        return refuse();
    if (core::CheckExamProcessedToday(idNum(), code, Pharmacy)) {
        // On the other paths only the code is removed, from both the editor and its cell; the rest
        // of the line stays as it was.
        if (steps.processedClearsRow)
            return refuse();
        editor.clear();
        grid.setTextMatrix(row, CodeColumn, QString());
        return EntryResult::Stop;
    }
    if (steps.unadministered && CheckUnadministeredMeds(code))
        return refuse();
    // This notice only informs: the entry goes on after it whatever the patient's last transaction
    // was.
    if (m_screen.FirstPackagePatient() && core::IsZPackageCaseRateItem(code))
        ShowZPackageNotice();
    // Applies to an unlisted item for a CF4 PhilHealth patient while the setting is on. With
    // NoPNFByPass the item is refused at once; otherwise the user decides, and any answer but Yes
    // stops the entry. This path has written no cell yet, so there is nothing to clear.
    if (s.SystemSettings.CheckPNF() && !code.isEmpty() && !core::IsPNFItem(code) && core::IsCF4PHICPatient(idNum())) {
        if (s.SystemSettings.NoPNFByPass()) {
            inform(QStringLiteral("Item is not under PNF list."));
            return EntryResult::Stop;
        }
        if (ui::showMessage(&m_screen, QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                            QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return EntryResult::Stop;
    }

    if (steps.generic)
        writeGenericCells(row);
    else
        writeItemCells(row);
    // Written for generic and specific lines alike, so a line has a STAT value even if its STAT
    // column is never entered.
    grid.setTextMatrix(row, StatColumn, ForceStatOrder ? QStringLiteral("Y") : QStringLiteral("N"));

    // A generic request names no item of the pharmacy's stock: its stock is the pharmacy's to choose.
    if (steps.stockAndNotices) {
        // The test runs while AllowZeroOnHand is true. A stock of 0 or less refuses the line,
        // while 0.5 passes here; the quantity is compared with the stock later, when a dosage or
        // quantity is entered.
        if (!steps.generic && s.HospitalInfo.AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
            ui::showMessage(&m_screen, QStringLiteral("There is no stock left for ") + drug.DrugName + u'.' + CantProcess,
                            QStringLiteral("Notification"), ui::Icon::Critical);
            return refuse();
        }
        if (s.HospitalInfo.HighAlert)
            ShowHighAlertNotice();
        // HasAntibioticClass() must come first: it keeps the class it reads, and the notice then
        // takes the name from there without a second reading.
        if (s.HospitalInfo.IsAntiBiotic && HasAntibioticClass(code))
            showAntibioticNotice(code);
    }
    return EntryResult::Accept;
}

void PharmacyItemEntry::writeGenericCells(int row)
{
    WriteGenericLine(m_entry, row);
}

// Expects the item's code in the editor and the item in the drug component, as runPath() leaves
// them.
void PharmacyItemEntry::writeItemCells(int row)
{
    const core::Session &s = core::session();
    controls::FlexGrid &grid = m_entry.grid();
    const components::clsDrugItem &drug = drugCatalog();
    grid.setTextMatrix(row, CodeColumn, grid.editor()->text());
    grid.setTextMatrix(row, ItemDescriptionColumn,
                       s.NursingSettings.AppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);
    grid.setTextMatrix(row, RequestAmountColumn, itemPrice());
    // Copied from the Amount cell, so that one must be written first. The two agree because the
    // line starts with a quantity of 1.
    grid.setTextMatrix(row, RequestUnitPriceColumn, grid.TextMatrix(row, RequestAmountColumn));
    if (!s.SystemSettings.NoDefaultDosage()) {
        grid.setTextMatrix(row, DosageColumn, QStringLiteral("PRN"));
        grid.setTextMatrix(row, RemarksColumn, Replacement);
    }
    grid.setTextMatrix(row, RequestQuantityColumn, QStringLiteral("1"));
    grid.setTextMatrix(row, GenericColumn, QStringLiteral("0"));
}

// A company account pays the company price if the item has one. Otherwise the out-patient or
// in-patient selling price applies, chosen by the form of the admission number. LastCompanyPrice
// on the screen changes only when a company price is found, so after a selling price it still
// holds the earlier one.
QString PharmacyItemEntry::itemPrice()
{
    const components::clsDrugItem &drug = drugCatalog();
    const QString admission = idNum();
    if (core::session().HospitalInfo.IsCompanyPrice && IsCompanyAccount(admission.trimmed())) {
        const std::optional<double> price =
            charges::companyPrice(core::connection(), m_entry.grid().editor()->text().trimmed(), PharmacyLocation);
        // Without a company price for the item the account pays the selling price, never another item's.
        if (price) {
            m_screen.LastCompanyPrice = *price;
            return core::PlainNumber(m_screen.LastCompanyPrice);
        }
    }
    return core::PlainNumber(core::IsOutpatientId(admission.trimmed()) ? drug.Invent.SellingPriceOut
                                                                        : drug.Invent.SellingPriceIn);
}

// The account is a company's when its number differs from the patient's hospital number, spaces at
// the ends aside: "123" against "C45" gives true, "123 " against "123" gives false. No holder
// found also gives false, and the selling price is then used.
bool PharmacyItemEntry::IsCompanyAccount(const QString &idNum)
{
    bool company = false;
    ui::attempt(&m_screen, [&] {
        const std::optional<charges::AccountHolder> holder = charges::accountHolder(core::connection(), idNum, false);
        company = holder && holder->HospNum.trimmed() != holder->AccountNum.trimmed();
    });
    return company;
}

// An empty result means "do not test", which is not the same as a stock of 0; callers must check
// for it before comparing.
std::optional<double> PharmacyItemEntry::lineStock(int row)
{
    const controls::FlexGrid &grid = m_entry.grid();
    if (!core::session().HospitalInfo.AllowZeroOnHand || grid.TextMatrix(row, GenericColumn).trimmed() == u"1")
        return std::nullopt;
    // The line's own item, which need not be the one looked up last when the nurse went back up.
    return charges::StockOnHand(grid.TextMatrix(row, CodeColumn), PharmacyLocation);
}

// Writes the dosage and the quantity its frequency gives, tests that quantity against the stock,
// then prices the line. The search mode is set before the look-up because the component is shared
// with other users.
EntryResult PharmacyItemEntry::EnterDosage(int row, const QString &typed)
{
    const core::Session &s = core::session();
    controls::FlexGrid &grid = m_entry.grid();
    const auto &search = core::sharedComponents().CodeSearch;
    if (!search)
        throw std::runtime_error("The code-search component is not started.");
    search->setSearchMode(true);
    // A dosage typed whole is taken as it stands; first letters open the list of dosages.
    if (!search->TakeCodeOrSearchListing(typed, components::Dosages)) {
        inform(QStringLiteral("Dosage code does not exist."));
        return EntryResult::Stop;
    }
    const components::DosageItem dosage = search->DosageRecord();
    grid.setTextMatrix(row, DosageColumn, dosage.ResultCode);
    grid.setTextMatrix(row, RequestQuantityColumn, dosage.Frequency);
    // The quantity is read back from the cell just written, so the writing must come first. A
    // frequency of 6 with a stock of 4 is refused; 4 with 4 passes.
    if (const std::optional<double> stock = lineStock(row);
        stock && charges::cellNumber(grid.TextMatrix(row, RequestQuantityColumn)) > *stock) {
        ui::showMessage(&m_screen,
                        QStringLiteral("There is no enough stock left for ") + drugCatalog().DrugName
                            + QStringLiteral(". Remaining stock is ") + stockText(*stock) + u'.' + CantProcess,
                        QStringLiteral("Notification"), ui::Icon::Critical);
        // Both cells were filled before the test, so both are emptied again; otherwise the refused
        // dosage would remain on the line.
        grid.setTextMatrix(row, DosageColumn, QString());
        grid.setTextMatrix(row, RequestQuantityColumn, QString());
        grid.editor()->clear();
        return EntryResult::Stay;
    }
    // The line is sent for the doses its dosage gives, so it is priced for them, not for one.
    PriceRequestLine(m_entry, row);
    // Choosing a dosage replaces the remarks: PRN brings the standard remark back and any other
    // dosage blanks it. With NoDefaultDosage on, the remarks are left alone.
    if (!s.SystemSettings.NoDefaultDosage())
        grid.setTextMatrix(row, RemarksColumn,
                           grid.TextMatrix(row, DosageColumn).trimmed() == u"PRN" ? Replacement : QString());
    return EntryResult::Accept;
}

// The stock is passed as a function, so it is read for this row when the shared routine asks for
// it and not before.
EntryResult PharmacyItemEntry::EnterQuantity(int row, const QString &typed)
{
    return EnterRequestQuantity(&m_screen, m_entry, row, typed, [this, row] { return lineStock(row); });
}

// Spaces and letter case do not matter to the test: " y " passes as Y.
EntryResult PharmacyItemEntry::EnterStat(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString choice = typed.trimmed().toUpper();
    if (choice != u"Y" && choice != u"N") {
        inform(QStringLiteral("Invalid entry! Please enter <Y> STAT and <N> Non STAT."));
        // The default goes into both the cell and the editor so that they show the same value
        // while the user stays on the column.
        const QString fallback = ForceStatOrder ? QStringLiteral("Y") : QStringLiteral("N");
        grid.setTextMatrix(row, StatColumn, fallback);
        grid.editor()->setText(fallback);
        return EntryResult::Stay;
    }
    grid.setTextMatrix(row, StatColumn, typed);
    return EntryResult::Accept;
}

// Returns false at once while the hospital does not ask for the check, so neither the refresh nor
// the test runs. The refresh comes first because the test should see the admission's current
// medicines.
bool PharmacyItemEntry::CheckUnadministeredMeds(const QString &itemCode)
{
    if (!core::session().NursingSettings.ValidateUnusedMedClearance)
        return false;
    // The refresh failing leaves the last list standing: the test below still runs on it.
    ui::attempt(&m_screen, [this] { refreshPatientMedicines(core::connection(), idNum().trimmed()); });
    if (!core::HasUnadministeredMeds(idNum(), itemCode, 2))
        return false;
    inform(QStringLiteral("Please administer previously requested medicines before requesting again. \r\n"
                          "Please check list of medicines for this patient."));
    return true;
}

void PharmacyItemEntry::ShowZPackageNotice()
{
    inform(QStringLiteral("This patient is under PD First Package Z-Package and receives 3x bags per day from Philhealth.\r\n"
                          "Note: Patient Last Transaction: ")
           + core::session().LastPDTransaction);
}

// Looks up the tags by the editor's text, so the item's code must still be there. An item without
// a tag record, or with neither tag set, shows nothing.
void PharmacyItemEntry::ShowHighAlertNotice()
{
    ui::attempt(&m_screen, [this] {
        const std::optional<AlertTags> tags = alertTags(core::connection(), m_entry.grid().editor()->text());
        if (!tags)
            return;
        QString text;
        // Both tags are tested together first; with a single-tag test ahead of it, the combined
        // text would never be reached.
        if (tags->highAlert && tags->refrigerated)
            text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!");
        else if (tags->highAlert)
            text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!");
        else if (tags->refrigerated)
            text = QStringLiteral("ITEM IS TAGGED AS REFRIGERATED!");
        if (text.isEmpty())
            return;
        chart::frmMessage notice(&m_screen);
        notice.showAsAlert(text);
        ui::execModal(notice);
    });
}

bool PharmacyItemEntry::HasAntibioticClass(const QString &itemCode)
{
    // Forgotten before the reading, so that a failed one cannot leave the previous item's class
    // behind.
    m_antibiotic.reset();
    bool has = false;
    ui::attempt(&m_screen, [&] {
        const std::optional<AntibioticClass> read = antibioticClass(core::connection(), itemCode);
        // Kept even when its id is blank; only a class with an id makes the method return true.
        if (read)
            m_antibiotic = std::pair{itemCode, *read};
        has = read && !read->id.trimmed().isEmpty();
    });
    return has;
}

void PharmacyItemEntry::showAntibioticNotice(const QString &itemCode)
{
    // The item's class as HasAntibioticClass has just read it, with its name.
    std::optional<QString> name;
    // The kept class is used only if it belongs to this same item. For any other code it is read
    // again, and without a class no notice is shown.
    if (m_antibiotic && m_antibiotic->first == itemCode)
        name = m_antibiotic->second.name;
    else if (const std::optional<AntibioticClass> read = antibioticClass(core::connection(), itemCode))
        name = read->name;
    if (!name)
        return;
    ui::showMessage(&m_screen,
                    drugCatalog().DrugName + QStringLiteral(" . The Drug you are requesting is ") + *name
                        + QStringLiteral(" ANTIBIOTIC"),
                    QCoreApplication::applicationName(), ui::Icon::Critical);
}

} // namespace ward_requests
