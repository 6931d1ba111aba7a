/*
 * Fills one line of the clinical grid step by step as the user enters department, item, quantity
 * and price. Each handler takes the row and the typed text, looks the item up, writes the cells
 * and answers whether the entry may go on. The row itself is the shared state: later steps read
 * back the department, price, quantity and Stat answer that earlier ones left there. Service lines
 * try the other revenues first, then catalogueItem and, for two departments, drugItem, and meet
 * again in commonEnd. The rate class is worked out by a function that depends on nothing but the
 * facts passed to it.
 */
#include "ClinicalItemEntry.h"

#include "AccountRules.h"
#include "AssessmentLookups.h"
#include "ChargeLookups.h"
#include "ClientCodes.h"
#include "ClinicalAssessmentGridPolicy.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "ItemEntry.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PatientContext.h"
#include "PriceAdjustments.h"
#include "ProcessState.h"
#include "RateClass.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "StockEntry.h"
#include "frmAssessmentClinical.h"
#include "frmClinicalAssessmentRemarks.h"
#include "frmPSIReading.h"
#include "modGlobals.h"

#include <QLineEdit>
#include <stdexcept>

namespace assessments {

using namespace charges;
namespace ClientCodes = core::ClientCodes;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// The line keeps its own answer to "Is it Stat/Holiday?" in a column the clinical screen leaves unused.
constexpr int StatAnswerColumn = ORSectionColumn;

// Only the Yes button counts as consent; closing the box or choosing No both give false. The
// callers rely on this, because a yes adds a charge or changes how the line is priced.
bool yes(QWidget *parent, const QString &question, ui::Icon icon, QMessageBox::StandardButton byDefault = QMessageBox::NoButton)
{
    return ui::showMessage(parent, question, Confirmation, icon, QMessageBox::Yes | QMessageBox::No, byDefault)
           == QMessageBox::Yes;
}

// The catalogue of each clinical department, and what its record gives.
struct ExamCatalogue
{
    const char *department;
    components::SearchKind kind;
};
// A department missing from this table is not searched as an examination. A new entry also needs
// its kind in foundExam, whose default case returns an empty record with no code, name or rates.
constexpr ExamCatalogue examCatalogues[] = {
    {"LB", components::LabExams},     {"XR", components::XrayExams}, {"US", components::UltrasoundExams},
    {"CT", components::CTExams},      {"HS", components::HSExams},   {"NU", components::NuclearExams},
    {"PT", components::PTExams},      {"PA", components::RTSExams},
};

struct ExamRecord
{
    QString code;
    QString name;
    components::Rates rates;
};

// The name is passed separately because each record type keeps it in a field of its own, such as
// LabExam or XrayExam. The record itself is given as the third value, and only its rates are taken
// from it.
template<class R>
ExamRecord examRecord(const R &record, const QString &name)
{
    return {record.ResultCode, name, record};
}

// Reads the record that the last search left in the search object, so it must follow a successful
// SearchListing of the same kind.
ExamRecord foundExam(const components::clsCodeSearch &search, components::SearchKind kind)
{
    switch (kind) {
    case components::LabExams: return examRecord(search.LabExamRecord(), search.LabExamRecord().LabExam);
    case components::XrayExams: return examRecord(search.XrayExamRecord(), search.XrayExamRecord().XrayExam);
    case components::UltrasoundExams: return examRecord(search.UltrasoundRecord(), search.UltrasoundRecord().UltraExam);
    case components::CTExams: return examRecord(search.CTExamRecord(), search.CTExamRecord().CTExam);
    case components::HSExams: return examRecord(search.HSExamRecord(), search.HSExamRecord().HSExam);
    case components::NuclearExams: return examRecord(search.NuclearExamRecord(), search.NuclearExamRecord().NuclearExam);
    case components::PTExams: return examRecord(search.PTExamRecord(), search.PTExamRecord().PTExam);
    case components::RTSExams: return examRecord(search.RTSExamRecord(), search.RTSExamRecord().RTSExam);
    default: return {};
    }
}

} // namespace

// The out-patient test comes first, so neither room nor setting can affect such a patient. For an
// in-patient of TELIQ with ByAccommodation off, RoomClass "C" and SettingRate "B", a CT line gives
// "C" and an LB line gives "B".
QString clinicalRateClass(const ClinicalRateFacts &f)
{
    if (f.Outpatient)
        return f.ClientCode == ClientCodes::KAVIN ? QStringLiteral("G") : QStringLiteral("A");
    const bool byRoom = f.ByAccommodation
                        || (f.ClientCode == ClientCodes::TELIQ && (f.Department == u"CT" || f.Department == u"HS"));
    return byRoom ? f.RoomClass : f.SettingRate;
}

ClinicalItemEntry::ClinicalItemEntry(frmAssessmentClinical &screen)
    : ItemEntry(screen, screen.entryGrid(), screen.context(), QStringLiteral("ClinicalItemEntry"))
    , m_screen(screen)
{
}

// The last letter of the ID number decides: "1234B " is an out-patient once trimmed, while "1234"
// and an empty number count as in-patients. The test is case-sensitive.
bool ClinicalItemEntry::isOutpatient() const
{
    return idNum().trimmed().endsWith(u'B');
}

QString ClinicalItemEntry::RateClass(const QString &department) const
{
    const core::Session &s = core::session();
    ClinicalRateFacts facts;
    facts.Outpatient = isOutpatient();
    facts.Department = department;
    facts.ClientCode = s.HospitalInfo.ClientCode;
    facts.ByAccommodation = s.SystemSettings.ClinicalAssessmentRateByAccomodation();
    facts.SettingRate = s.SystemSettings.ClinicalAssessmentRate();
    // The room is asked for only when clinicalRateClass can use it; for an out-patient RoomClass
    // stays empty and is never read.
    if (!facts.Outpatient)
        facts.RoomClass = roomClassification();
    return clinicalRateClass(facts).trimmed();
}

EntryResult ClinicalItemEntry::department(int row, const QString &typed)
{
    // The line keeps its department; the box keeps what was typed, for the user to mend.
    if (!m_entry.IsDepartmentListed(typed)) {
        say(QStringLiteral("Department code does not exist! Please refer to the list of department codes."));
        return EntryResult::Stop;
    }
    return m_entry.DepartmentCodeEntered(row, typed);
}

// Prices a medicine or supply at the session's own location. The drug reference is taken before
// the look-up, but its fields are read only after lookUpStockItem has succeeded; on a failure the
// row is not written here.
EntryResult ClinicalItemEntry::stockItem(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const core::Session &s = core::session();
    const QString location = s.DeptLocationID;
    components::clsDrugItem &drug = drugCatalog();

    if (!lookUpStockItem(&m_screen, m_entry, row, typed, location, idNum(), false))
        return EntryResult::Stop;
    grid.setTextMatrix(row, ItemCodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, DescriptionColumn, drugDescription(drug, s.NursingSettings.AppendDrugDescCharge));
    const QString code = drug.DrugCode.trimmed();
    QString price;
    // A code ending in P is a package: its price comes as text from the package rates for the
    // patient's room class, and the selling prices of the stock item play no part.
    if (code.endsWith(u'P')) {
        price = core::GetPackageRate(code, m_context.RoomClassID);
    } else {
        // The in-patient price is the starting point. An out-patient gets the other price when the
        // rate type is "A" or the supply setting is on. The KAVIN test comes last and so overrides
        // both for PH lines, whoever the patient is.
        double selling = drug.Invent.SellingPriceIn;
        if (isOutpatient() && (core::GetOPDRateType(idNum().trimmed()) == u"A" || s.SystemSettings.SupplyRateBasePType()))
            selling = drug.Invent.SellingPriceOut;
        if (s.HospitalInfo.ClientCode == ClientCodes::KAVIN && grid.TextMatrix(row, DeptCodeColumn) == u"PH")
            selling = drug.Invent.SellingPriceOut;
        price = core::PlainNumber(selling);
    }
    grid.setTextMatrix(row, UnitPriceColumn, price);
    // Price and quantity have to be in the row before setAmount, which is given nothing but the
    // row number.
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    setAmount(row);
    grid.setTextMatrix(row, LocationIDColumn, location);
    grid.setTextMatrix(row, ARCodeColumn, QString());
    return EntryResult::Accept;
}

// The zero price written here is not refused later, because CheckZeroPrice lets MD lines through
// whatever their price.
EntryResult ClinicalItemEntry::doctor(int row, const QString &typed)
{
    if (!lookUpDoctor(m_entry, row, typed))
        return EntryResult::Stop;
    controls::FlexGrid &grid = m_entry.grid();
    // The fee is typed in the unit price.
    grid.setTextMatrix(row, UnitPriceColumn, QStringLiteral("0"));
    return EntryResult::Accept;
}

// Searches the department's other revenues and hands the line to catalogueItem when they yield
// nothing. The rate class is worked out once, up front, so that both paths price by the same
// class.
EntryResult ClinicalItemEntry::service(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    const QString rateClass = RateClass(department);
    components::clsCodeSearch &search = codeSearch();
    // The section has to be set before HasListing and SearchListing, since neither of them is told
    // the department.
    search.setOtherSectionID(department);
    // A department's own catalogue follows when its other revenues hold nothing the text finds; their
    // pick list would only come up empty in front of it.
    if (!search.HasListing(typed.trimmed(), components::OtherRevenues)
        || !search.SearchListing(typed.trimmed(), components::OtherRevenues))
        return catalogueItem(row, department, rateClass);
    const components::OtherRevenueItem record = search.OtherRevenueRecord();
    // The typed text may be only part of a code or name, so the box takes the code that was found
    // and the duplicate test uses that code. The item cells are written only after the test, so a
    // refused duplicate leaves them as they were.
    grid.editor()->setText(record.ResultCode);
    if (m_entry.IsDuplicateLine(record.ResultCode)) {
        say(QStringLiteral("Can't charge the same service."));
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, ItemCodeColumn, record.ResultCode);
    grid.setTextMatrix(row, DescriptionColumn, record.OtherRevenue);
    if (const auto &patients = core::sharedComponents().PatientSearch)
        patients->Admission().Refresh();
    // When the class is not a rate letter the price cell is left as it stands. A letter for which
    // the record has no rate gives 0, which CheckZeroPrice refuses.
    if (isRateLetter(rateClass))
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rateOf(record, rateClass).value_or(0)));
    return commonEnd(row);
}

EntryResult ClinicalItemEntry::catalogueItem(int row, const QString &department, const QString &rateClass)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    // At most one entry matches, and a match always leaves the method from inside the loop. The
    // code below it is therefore reached only by departments without an examination catalogue.
    for (const ExamCatalogue &catalogue : examCatalogues) {
        if (department != QLatin1StringView(catalogue.department))
            continue;
        components::clsCodeSearch &search = codeSearch();
        // Cancelled or not found: the line stays, and nothing is said.
        if (!search.SearchListing(editor.text().trimmed(), catalogue.kind))
            return EntryResult::Stop;
        const ExamRecord exam = foundExam(search, catalogue.kind);
        editor.setText(exam.code);
        if (m_entry.IsDuplicateLine(exam.code)) {
            say(QStringLiteral("Can't charge the same exam."));
            return EntryResult::Stop;
        }
        grid.setTextMatrix(row, DescriptionColumn, exam.name);
        grid.setTextMatrix(row, ItemCodeColumn, exam.code);
        if (isRateLetter(rateClass))
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rateOf(exam.rates, rateClass).value_or(0)));
        // For these three departments an in-patient of TELIQ pays RateB, replacing the price just
        // set from the rate class. CT and HS are not among them, as clinicalRateClass already ties
        // those to the room for this client.
        if (core::session().HospitalInfo.ClientCode == ClientCodes::TELIQ && !isOutpatient()
            && (department == u"LB" || department == u"XR" || department == u"US"))
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(exam.rates.RateB));
        // Asked after the price is final and before commonEnd works out the amount, so the extra
        // 100 lands on whichever rate was chosen and is part of the amount. A price of 350 becomes
        // 450.
        if (department == u"XR" && yes(&m_screen, QStringLiteral("Use Portable Machine?"), ui::Icon::Information))
            grid.setTextMatrix(row, UnitPriceColumn,
                               core::PlainNumber(cellNumber(grid.TextMatrix(row, UnitPriceColumn)) + 100));
        return commonEnd(row);
    }
    // The item has to be found and its price written before commonEnd, which relies on both.
    // drugItem has already told the user why when it returns false.
    if ((department == u"PH" || department == u"CS") && !drugItem(row, department))
        return EntryResult::Stop;
    return commonEnd(row);
}

// Finds the item and writes its description, code and price; quantity and amount are left to
// commonEnd. The price is the in-patient selling price for every patient, since no rate class is
// passed in.
bool ClinicalItemEntry::drugItem(int row, const QString &department)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    components::clsDrugItem &drug = drugCatalog();
    const bool supply = department == u"CS";
    const QString centralSupply = QStringLiteral("21");
    bool found = false;
    // A supply goes through the pick list first, and the text the list returns is then looked up
    // within the same store. A pharmacy text is looked up directly, with no list and no store
    // given.
    if (supply) {
        editor.setText(drugList().ShowList(editor.text(), false, centralSupply));
        found = drug.SearchDrug(editor.text(), centralSupply);
    } else {
        found = drug.SearchDrug(editor.text());
    }
    if (!found) {
        say(QStringLiteral("Code does not exist."));
        return false;
    }
    // Status is true for an inactive item. The test must come before the code is put in the row,
    // so that such an item leaves no trace there.
    if (drug.Status) {
        ui::showMessage(&m_screen,
                        supply ? QStringLiteral("Record is inactive. Please check build file of items.")
                               : QStringLiteral("Record is inactive. Please enter an active item."),
                        Notification, ui::Icon::Warning);
        return false;
    }
    editor.setText(drug.DrugCode);
    if (m_entry.IsDuplicateLine(drug.DrugCode)) {
        say(QStringLiteral("Can't charge the same item."));
        return false;
    }
    grid.setTextMatrix(row, DescriptionColumn, drug.DrugName);
    grid.setTextMatrix(row, ItemCodeColumn, drug.DrugCode);
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(drug.Invent.SellingPriceIn));
    return true;
}

// The last step shared by services, examinations and drug items. The caller must already have
// written item code, department and price, because the amount is worked out from the row and the
// remarks dialog is told the item and department from it.
EntryResult ClinicalItemEntry::commonEnd(int row)
{
    controls::FlexGrid &grid = m_entry.grid();
    grid.setTextMatrix(row, ARCodeColumn, QString());
    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    setAmount(row);
    frmClinicalAssessmentRemarks remarks(&m_screen);
    remarks.setExamID(grid.TextMatrix(row, ItemCodeColumn).trimmed());
    remarks.setDeptID(grid.TextMatrix(row, DeptCodeColumn).trimmed());
    ui::execModal(remarks);
    // Both cells are overwritten with what the dialog holds once it is closed, so remarks from an
    // earlier item on this row don't carry over to the new one.
    grid.setTextMatrix(row, SpecimenColumn, remarks.result().Specimen);
    grid.setTextMatrix(row, RemarksColumn, remarks.result().Remarks);
    return EntryResult::Accept;
}

// Stops a line whose price is zero or negative, which is also how an item without a rate for the
// patient's class shows itself. The line is emptied and the user is taken back to its department.
EntryResult ClinicalItemEntry::CheckZeroPrice(int row)
{
    controls::FlexGrid &grid = m_entry.grid();
    // A doctor's fee is typed after the look-up.
    if (grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"MD" || cellNumber(grid.TextMatrix(row, UnitPriceColumn)) > 0)
        return EntryResult::Accept;
    ui::showMessage(&m_screen,
                    QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! ") + QStringLiteral("\r\n")
                        + QStringLiteral("Please contact EDP for further assistance."),
                    Notification, ui::Icon::Critical);
    // The line keeps its number.
    m_entry.BlankLine(row);
    grid.editor()->clear();
    // The column is moved before EnterCell, which takes no position of its own and works on the
    // current cell.
    grid.setCol(DeptCodeColumn);
    m_entry.EnterCell();
    return EntryResult::Stop;
}

// Message, closing of the box and the Stop answer are kept together so that each quantity branch
// can refuse in one return, before it has written its amount.
EntryResult ClinicalItemEntry::refuseQuantity(const QString &text)
{
    say(text);
    m_entry.grid().closeEditor();
    return EntryResult::Stop;
}

// Prices the line in one of three ways: oxygen by tank reading or by count, laboratory with a
// ceiling and a stock test, anything else by count alone. The unit price is read from the row, so
// the item must have been entered first. The Stat question follows once the amount stands.
EntryResult ClinicalItemEntry::quantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const core::Session &s = core::session();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    const double t = cellNumber(typed);
    const double p = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
    bool pricedByReading = false;

    if (department == u"OX") {
        PSIReadingLine line = PSIReadingLine::fromRow(grid, row);
        if (yes(&m_screen, QStringLiteral("Is this a PSI Oxygen?"), ui::Icon::Question, QMessageBox::No)) {
            // The cleared line is written to the row and read back for the dialog, so readings
            // from an earlier answer can't reappear. The "1" here and the "0" in the other branch
            // keep the two answers apart in the row.
            line.clearReadings(QStringLiteral("1"));
            line.toRow(grid, row);
            frmPSIReading reading(&m_screen);
            reading.setLine(PSIReadingLine::fromRow(grid, row));
            ui::execModal(reading);
            reading.line().toRow(grid, row);
            // With a price of 80, a reading of 250 gives 80 * 250 / 100 = 200, and a reading of 60
            // gives 80. A reading of zero or less leaves the quantity blank, and the amount is
            // still the full 80.
            const qint32 consumed = reading.OxygenConsumed();
            grid.setTextMatrix(row, QuantityColumn, consumed > 0 ? QString::number(consumed) : QString());
            // The price is that of 100 PSI; a tank that lost less is charged one unit.
            grid.setTextMatrix(row, AmountColumn, core::PlainNumber(consumed < 100 ? p : p * consumed / 100));
            // Tells askStatHoliday to keep this amount. Worked out again as quantity times price,
            // the 250 PSI above would cost 20000 and not 200.
            pricedByReading = true;
        } else {
            // Charged by its quantity, which must then be one.
            if (t <= 0 || !strictNumber(typed))
                return refuseQuantity(t <= 0 ? QStringLiteral("Quantity should be greater than Zero(0).") : QuantityNotANumber);
            // Answering No after an earlier Yes on the same row has to remove the old reading, or
            // the line would hold both a reading and a plain quantity.
            line.clearReadings(QStringLiteral("0"));
            line.toRow(grid, row);
            grid.setTextMatrix(row, AmountColumn, core::PlainNumber(t * p));
            grid.setTextMatrix(row, QuantityColumn, typed);
        }
    } else if (department == u"LB") {
        // The ceiling belongs to the single examination and is itself allowed: with a maximum of
        // 3, a quantity of 3 passes and 4 is refused. Stock is tested last, once the quantity is
        // known to be usable.
        const double most = core::GetLabExamMaxQty(grid.TextMatrix(row, ItemCodeColumn));
        if (t <= 0 || t > most)
            return refuseQuantity(QStringLiteral("Quantity should be > 0 and <= ") + core::PlainNumber(most) + QStringLiteral("."));
        if (const QString fault = quantityFault(typed, QString()); !fault.isEmpty())
            return refuseQuantity(fault);
        if (refusesShortStock(row, t))
            return EntryResult::Stop;
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(t * p));
        grid.setTextMatrix(row, QuantityColumn, typed);
    } else {
        // These departments have no upper limit and no stock test here; the text only has to be a
        // usable quantity.
        if (const QString fault = quantityFault(typed, QStringLiteral("Quantity should be greater than Zero(0)."));
            !fault.isEmpty())
            return refuseQuantity(fault);
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(t * p));
        grid.setTextMatrix(row, QuantityColumn, typed);
    }
    // Must come after the branches above, because askStatHoliday reads quantity and amount back
    // from the row. When the setting is off, the stored answer is left untouched.
    if (s.HospitalInfo.isstat)
        askStatHoliday(row, pricedByReading);
    return EntryResult::Accept;
}

// Adds the surcharge, a percentage taken from CashStatRate, to an amount that quantity has just
// written. Since that amount is fresh each time, asking again doesn't pile one surcharge on
// another.
void ClinicalItemEntry::askStatHoliday(int row, bool pricedByReading)
{
    controls::FlexGrid &grid = m_entry.grid();
    const bool stat = yes(&m_screen, QStringLiteral("Is it Stat/Holiday?"), ui::Icon::Question, QMessageBox::No);
    // Kept in the row so that unitPrice can apply the same surcharge to a price typed later
    // without asking again.
    grid.setTextMatrix(row, StatAnswerColumn, stat ? QStringLiteral("Y") : QStringLiteral("N"));
    const double rate = core::session().HospitalInfo.CashStatRate;
    if (pricedByReading) {
        // The amount the reading priced stands; the surcharge goes on top of it.
        if (stat) {
            // With an amount of 200 and a rate of 10, the surcharge is 20 and the line becomes
            // 220. The surcharge passes through its text form first, so the figure added is the
            // one PlainNumber would show.
            const double amount = cellNumber(grid.TextMatrix(row, AmountColumn));
            grid.setTextMatrix(row, AmountColumn,
                               core::PlainNumber(amount + cellNumber(core::PlainNumber(amount * rate / 100))));
        }
        return;
    }
    // The amount is built anew from quantity and price, so a changed answer corrects it. Two units
    // at 50 with a rate of 10 give 100 + 2 * 5 = 110, and No gives 100.
    const double q = cellNumber(grid.TextMatrix(row, QuantityColumn));
    const double p = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
    const double surcharge = stat ? cellNumber(core::PlainNumber(p * rate / 100)) : 0;
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(q * p + q * surcharge));
}

// Replaces the looked-up price with a typed one and works the amount out again. A price of zero or
// less changes nothing in the row.
EntryResult ClinicalItemEntry::unitPrice(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    // An oxygen line is priced by its reading or its quantity, never by a typed price.
    if (grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"OX")
        return EntryResult::Accept;
    const double price = cellNumber(typed);
    if (price <= 0) {
        ui::showMessage(&m_screen, QStringLiteral("Unit price should be greater than Zero(0)."), Notification,
                        ui::Icon::Information);
        return EntryResult::Refuse;
    }
    grid.setTextMatrix(row, UnitPriceColumn, typed);
    const double q = cellNumber(grid.TextMatrix(row, QuantityColumn));
    // The surcharge follows the new price and the answer stored by askStatHoliday: two units at 60
    // with "Y" and a rate of 10 give 120 + 2 * 6 = 132. An empty answer counts as no.
    const double surcharge = grid.TextMatrix(row, StatAnswerColumn) == u"Y"
                                 ? cellNumber(core::PlainNumber(price * core::session().HospitalInfo.CashStatRate / 100))
                                 : 0;
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(q * price + q * surcharge));
    return EntryResult::Accept;
}

} // namespace assessments
