/*
 * Takes a service code typed on a charge line, finds the catalogue item, checks that it may be
 * charged and fills the line with its price. EnterServiceItem wraps the work in runItemEntry,
 * which puts the line back if something throws. Inside, enter does the search and the refusals
 * before it touches the grid, then hands over to one of two pricing paths, for posting charges or
 * for updating receivables. Both paths build the price in the cell itself: class rate,
 * international rate, then operating-room adjustments. Each step reads what the last one wrote, so
 * their order matters.
 */
#include "ServiceEntry.h"

#include "AccountRules.h"
#include "ChargeLookups.h"
#include "ClientCodes.h"
#include "ErrorBox.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "MoneyColumns.h"
#include "NumberText.h"
#include "PackageItems.h"
#include "PatientLookups.h"
#include "ProcessState.h"
#include "RateClass.h"
#include "Session.h"
#include "SharedComponents.h"
#include "ValueConversion.h"
#include "account_queries.h"
#include "ChargeEntryScreen.h"
#include "frmListProcedures.h"
#include "package_queries.h"
#include "service_entry_queries.h"

#include <QLineEdit>
#include <stdexcept>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");

// The procedure rate re-prices an operation by its relative units once the hospital settles the scale
// from units to price; until then the scale is 0 and the catalogue price stands.
constexpr double ProcedureRateFactor = 0;

bool isClient(QLatin1StringView client)
{
    return core::ClientCodes::IsClient(client);
}

} // namespace

double ProcedureRatePrice(const QString &idNum, const QString &procedureCode)
{
    return core::GetProcedureRUV(idNum, procedureCode) * ProcedureRateFactor;
}

bool IsHMOClass(const QString &idNum)
{
    const std::optional<QVariant> hmo = core::hmoClass(core::connection(), idNum.trimmed());
    // An admission without a record is not of the HMO class.
    return hmo && convert::text(*hmo) == u"P";
}

bool IsCashBasisRestricted(QWidget *parent, const QString &itemId, const QString &revenueId)
{
    bool restricted = false;
    ui::attempt(parent, [&] {
        db::Connection &c = core::connection();
        const std::optional<QVariant> location = revenueStockLocation(c, revenueId.trimmed());
        // A revenue with a stock location sells stock, so its item is looked up among the stock
        // items; otherwise it is a service.
        const bool stock = location && !convert::text(*location).isEmpty();
        const std::optional<QVariant> unrestricted = stock ? stockItemUnrestricted(c, itemId.trimmed())
                                                           : serviceUnrestricted(c, itemId.trimmed());
        // An item that is not found is not restricted, but one whose flag cannot be read as a yes
        // or no is. The variable starts as false, so a query that throws before this point leaves
        // the item unrestricted.
        restricted = unrestricted && !convert::boolean(*unrestricted).value_or(false);
    });
    if (restricted)
        ui::showMessage(parent, QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."),
                        Notification, ui::Icon::Warning);
    return restricted;
}

void AddPackageItems(const QString &revenueCode, const QString &packageCode, QList<PackageItemLine> &packageGrid)
{
    db::Connection &c = core::connection();
    if (!isPackageRevenue(c, revenueCode.trimmed()))
        return;
    // Appends to the list and removes nothing; the caller first takes away the items the line had
    // before.
    packageGrid.append(packageItems(c, packageCode.trimmed()));
}

bool HasDuplicateChargeLines(const controls::FlexGrid &grid)
{
    QStringList keys;
    // Row 0 holds the headings. Blank lines are compared like the others, so two of them count as
    // duplicates.
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
        const QString item = grid.TextMatrix(row, ItemCodeColumn).trimmed();
        const QString description = grid.TextMatrix(row, DescriptionColumn).trimmed();
        // The separator keeps the parts apart: without it "A" with "BC" and "AB" with "C" would
        // give the same key.
        const QString key = department + u'\x1f' + item + u'\x1f' + description;
        if (keys.contains(key))
            return true;
        keys.append(key);
    }
    return false;
}

void AddDoctorsMealToAmount(controls::FlexGrid &grid, int row, bool mealDoctorsEnabled)
{
    if (!mealDoctorsEnabled || grid.TextMatrix(row, DeptCodeColumn) != u"OR")
        return;
    // Adds to what the cell holds, so it must run once, after the amount has been worked out: 500
    // with a meal of 150 becomes 650, and a second run would make it 800.
    grid.setTextMatrix(row, AmountColumn,
                       core::PlainNumber(cellNumber(grid.TextMatrix(row, AmountColumn))
                                         + cellNumber(grid.TextMatrix(row, MealAmountColumn))));
}

EntryResult runItemEntry(QWidget *parent, ChargeEntryGrid &entry, int row, const std::function<EntryResult()> &enter)
{
    // The copies are taken before the entry starts, because enter writes cells and package items
    // step by step and may throw halfway. A plain Stop from enter is passed on without restoring
    // anything, so enter must refuse before it changes the line.
    const ChargeLine line = entry.line(row);
    const QList<PackageItemLine> packageItems = entry.PackageItems;
    const QString editorText = entry.grid().editor()->text();
    const auto restore = [&] {
        entry.setLine(row, line);
        entry.PackageItems = packageItems;
        entry.grid().editor()->setText(editorText);
    };
    try {
        // LineRefused is itself a std::exception, so its handler has to stand first to show the
        // refusal as a notice and not as an error. Both handlers restore before they open a
        // message, so the old line is already back while it is on show.
        return enter();
    } catch (const LineRefused &refusal) {
        restore();
        ui::showMessage(parent, refusal.text(), Notification, ui::Icon::Information);
    } catch (const std::exception &e) {
        restore();
        ui::ShowErrorMessage(e, parent);
    }
    return EntryResult::Stop;
}

// The entry window becomes the Qt parent and so owns this object. The adjustments get a function
// and not the ID itself, so they ask for the admission at the time of use.
ServiceEntry::ServiceEntry(ChargeEntryScreen &screen)
    : QObject(&screen.entryWindow())
    , m_screen(screen)
    , m_window(&screen.entryWindow())
    , m_entry(screen.entryGrid())
    , m_adjustments(screen.entryGrid(), &screen.entryWindow(), [this] { return idNum(); })
{
    setObjectName(QStringLiteral("ServiceEntry"));
}

QString ServiceEntry::header(const char *box) const
{
    return m_screen.entryHeaderText(box);
}

QString ServiceEntry::idNum() const
{
    return header("txtId");
}

bool ServiceEntry::IsOutpatientId() const
{
    return core::IsOutpatientId(idNum().trimmed());
}

EntryResult ServiceEntry::EnterServiceItem(int row, const QString &typed)
{
    return runItemEntry(m_window, m_entry, row, [&] {
        if (!isReceivable())
            return enter(row, typed);
        // The receivable update says a price that is no number like any other failure of the key.
        try {
            return enter(row, typed);
        } catch (const LineRefused &refusal) {
            // The new exception no longer matches the LineRefused handler of runItemEntry and is
            // shown as an error. The line is restored either way.
            throw std::runtime_error(refusal.what());
        }
    });
}

bool ServiceEntry::isReceivable() const
{
    return m_screen.itemRules() == ChargeEntryScreen::ItemRules::Receivable;
}

EntryResult ServiceEntry::enter(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    QLineEdit &editor = *grid.editor();
    const QString rawDepartment = grid.TextMatrix(row, DeptCodeColumn);
    const QString department = rawDepartment.trimmed();
    const QString admission = idNum();
    const bool receivable = isReceivable();

    components::clsCodeSearch &search = core::codeSearch();
    // The section must be set before the search, which is meant to look among this department's
    // services.
    search.setOtherSectionID(department);
    if (!search.SearchListing(typed.trimmed(), components::OtherRevenues))
        return EntryResult::Stop;
    const components::OtherRevenueItem record = search.OtherRevenueRecord();
    editor.setText(record.ResultCode);
    // Read back from the editor, which may cut a text to its maximum length, so the checks below
    // work with the code as the editor holds it.
    const QString code = editor.text();

    // These two checks belong to posting charges; a receivable update goes straight to the
    // duplicate test. They come before the first change to the grid, so that a Stop leaves the
    // line as it was.
    if (!receivable) {
        if (isClient(core::ClientCodes::WYR) && core::IsORCashBasis(admission)
            && IsCashBasisRestricted(m_window, code, department))
            return EntryResult::Stop;
        if (core::CheckItemPostedToday(admission, code, department))
            return EntryResult::Stop;
    }
    if (m_entry.IsDuplicateLine(code)) {
        ui::showMessage(m_window,
                        receivable ? QStringLiteral("Can't charge the same Service.") : QStringLiteral("Can't charge the same service."),
                        Notification, ui::Icon::Information);
        return EntryResult::Stop;
    }

    // A package entered again on its line, or replaced there, takes its earlier items with it.
    m_entry.RemoveLinePackageItems(row);
    AddPackageItems(rawDepartment, code, m_entry.PackageItems);
    grid.setTextMatrix(row, ItemCodeColumn, record.ResultCode);
    grid.setTextMatrix(row, DescriptionColumn, record.OtherRevenue);

    // The patient-search component's record of the admission is read afresh for the rules below.
    const bool outpatient = IsOutpatientId();
    // Without the patient-search component the refresh is skipped and pricing goes on.
    if (const auto &patients = core::sharedComponents().PatientSearch) {
        if (outpatient)
            patients->PatientClass().clsOutPatient().Refresh();
        else
            patients->Admission().Refresh();
    }
    if (receivable)
        priceReceivable(row, record);
    else
        pricePostCharges(row, record);
    return EntryResult::Accept;
}

void ServiceEntry::pricePostCharges(int row, const components::OtherRevenueItem &record)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString rawDepartment = grid.TextMatrix(row, DeptCodeColumn);
    const QString department = rawDepartment.trimmed();
    const QString admission = idNum();
    const core::Session &s = core::session();

    // Has to come before the mark-up, which on this path refuses an empty quantity. A quantity
    // already typed is kept.
    if (grid.TextMatrix(row, QuantityColumn).isEmpty())
        grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    if (rawDepartment == u"OR")
        grid.setTextMatrix(row, ORSectionColumn, core::GetORSection(record.ResultCode));

    // The screen's own patient type follows the admission it posts to; the patient list's stays.
    const QString patientType = IsOutpatientId() ? QStringLiteral("O") : QStringLiteral("I");
    m_screen.setPatientType(patientType);

    const QString room = header("txtRoom");
    QString letter = core::GetPatientRateClass(admission, patientType, room);
    // The letter is settled in layers, each replacing the one before: the patient's own class,
    // then the client rules, and last the emergency and HMO settings in hmoOrEmergencyClass.
    if (isClient(core::ClientCodes::JUBO) && IsHMOClass(admission))
        letter = QStringLiteral("H");
    if (isClient(core::ClientCodes::WAXE) && patientType == u"O" && rawDepartment == u"MR"
        && core::IsOutpatientCompanyAccount(admission, header("txtPno")))
        letter = QStringLiteral("H");
    setClassRate(row, record, hmoOrEmergencyClass(letter), s.SystemSettings.ORHMORateByRoomClass());
    // Multiplies the price in the cell, so it must follow the class rate and run only once per
    // entry.
    applyInternationalRate(row);

    if (priceORProcedure(row, record, PriceAdjustments::EmptyQuantity::Refuses)) {
        // Comes after the mark-ups, so the discount is taken off the raised price: 1000 raised to
        // 1250 and then halved gives 625.
        m_adjustments.AskSecondOperation(row);
        if (s.HospitalInfo.IsAllowTaggingORPrc) {
            const auto major = ui::showMessage(m_window, QStringLiteral("Is it a major operation?"),
                                               QStringLiteral("Confirmation"), ui::Icon::Question,
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            grid.setTextMatrix(row, MajorOperationColumn, major == QMessageBox::Yes ? QStringLiteral("Y") : QStringLiteral("N"));
            frmListProcedures picker(m_window);
            ui::execModal(picker);
            grid.setTextMatrix(row, DosageIDColumn, picker.TaggedProcedureCode());
        }
    }

    // Works the amount out from the final unit price and replaces what the adjustments wrote
    // there. The doctors' meal is added next and would be lost if it came earlier.
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(cellNumber(grid.TextMatrix(row, QuantityColumn))
                                                            * cellNumber(grid.TextMatrix(row, UnitPriceColumn))));
    AddDoctorsMealToAmount(grid, row, m_screen.MealDoctorsEnabled());
    ApplyInstrumentHandlingFee(grid, row);
    grid.setTextMatrix(row, ARCodeColumn, core::GetARCode(department, QStringLiteral("OR"), QStringLiteral("1")));
    // Keeps the price with its rates, mark-ups and discount, not the bare catalogue price. It is
    // read after the handling fee step here, but before it in priceReceivable.
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
}

// Differs from posting charges in more than the source of the class: the quantity is set to 1
// whatever the line held, and neither the second operation, the major operation nor the doctors'
// meal comes into it.
void ServiceEntry::priceReceivable(int row, const components::OtherRevenueItem &record)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString rawDepartment = grid.TextMatrix(row, DeptCodeColumn);
    const QString department = rawDepartment.trimmed();
    const QString admission = idNum();
    const core::Session &s = core::session();
    const bool outpatient = IsOutpatientId();

    QString letter = outpatient ? core::GetOPDRateType(admission) : core::GetRoomClassification(header("txtRoom"));
    if (m_screen.entryPatientType() == u"O" && rawDepartment == u"MR" && isClient(core::ClientCodes::WAXE)
        && core::IsOutpatientCompanyAccount(admission, header("txtPno")))
        letter = QStringLiteral("H");
    // For an outpatient the HMO rate by room class is switched off, so class H takes the
    // catalogue's RateH.
    setClassRate(row, record, hmoOrEmergencyClass(letter), s.SystemSettings.ORHMORateByRoomClass() && !outpatient);
    applyInternationalRate(row);
    // A new line's quantity is set below; until then it counts as none.
    priceORProcedure(row, record, PriceAdjustments::EmptyQuantity::CountsAsZero);

    grid.setTextMatrix(row, QuantityColumn, QStringLiteral("1"));
    // The quantity has just been set to 1, so the amount is the unit price.
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(cellNumber(grid.TextMatrix(row, UnitPriceColumn))));
    grid.setTextMatrix(row, ARCodeColumn, core::GetARCode(department, QStringLiteral("OR"), QStringLiteral("3")));
    grid.setTextMatrix(row, BasePriceColumn, grid.TextMatrix(row, UnitPriceColumn));
    ApplyInstrumentHandlingFee(grid, row);
}

QString ServiceEntry::hmoOrEmergencyClass(const QString &letter) const
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const QString admission = idNum();
    if (settings.RateIforER() && core::IsERPatient(admission))
        return QStringLiteral("I");
    if (settings.EnableORHMORate() && core::IsHMOPatient(admission))
        return QStringLiteral("H");
    return letter;
}

// The result tells whether the line is an operating-room procedure, not whether its price changed.
// pricePostCharges relies on this to ask its questions even when no mark-up applied.
bool ServiceEntry::priceORProcedure(int row, const components::OtherRevenueItem &record, PriceAdjustments::EmptyQuantity quantity)
{
    const QString item = record.ResultCode.trimmed();
    if (isClient(core::ClientCodes::ZOVA) || m_entry.grid().TextMatrix(row, DeptCodeColumn).trimmed() != u"OR"
        || !core::IsORProcedureItem(item))
        return false;
    const core::Session &s = core::session();
    // A rated price replaces the class rate, and with it the international rate already applied.
    // While the scale is 0 the test fails and the price in the cell stands.
    if (const double rated = ProcedureRatePrice(idNum(), item); rated > 0)
        m_entry.grid().setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rated));
    if (s.NursingSettings.AutoORMarkUp)
        m_adjustments.ApplyAfterTimeMarkUp(row, quantity);
    // The flag keeps the two mark-ups from piling up: once the late-hours rate has raised the
    // price, the dialog is not offered.
    if (s.HospitalInfo.IsShowMarkUp && !m_entry.AfterTimeMarkUpApplied)
        m_adjustments.ApplyMarkUpChoice(row);
    return true;
}

void ServiceEntry::setClassRate(int row, const components::OtherRevenueItem &record, const QString &letter, bool hmoByRoomClass)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString admission = idNum();
    // Wrapped in a function so that the rate is looked up only in the branches that use it.
    const auto hmoRate = [&] {
        return core::GetHMORate(admission, header("txtRoom"), grid.TextMatrix(row, DeptCodeColumn).trimmed(), record.ResultCode);
    };
    if (letter.size() == 1 && letter.at(0) >= u'A' && letter.at(0) <= u'G') {
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(rateOf(record, letter).value_or(0)));
    } else if (letter == u"H") {
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(hmoByRoomClass ? hmoRate() : record.RateH));
    } else if (letter == u"I") {
        const bool byHmo = core::session().SystemSettings.ORHMORateByRoomClass() && core::IsHMOPatient(admission);
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(byHmo ? hmoRate() : record.RateI));
    }
}

void ServiceEntry::applyInternationalRate(int row)
{
    if (!core::session().SystemSettings.AllowInternationalRate() || !core::IsInternationalPatient(idNum()))
        return;
    controls::FlexGrid &grid = m_entry.grid();
    // A price cell that holds no number refuses the whole entry, which can happen when no class
    // rate was written. A price of 1000 becomes 1100.
    const double price = requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber);
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(price * 1.1));
}

EntryResult ServiceEntry::CheckZeroUnitPrice(int row)
{
    return RefuseZeroUnitPrice(m_window, m_entry, row);
}

// Refuses a line without a price only where the user could not notice it, that is while amounts
// are hidden. Operating-room lines pass with a price of zero.
EntryResult RefuseZeroUnitPrice(QWidget *parent, ChargeEntryGrid &entry, int row)
{
    controls::FlexGrid &grid = entry.grid();
    if (grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"OR" || cellNumber(grid.TextMatrix(row, UnitPriceColumn)) > 0
        || core::session().HospitalInfo.IsShowAmount)
        return EntryResult::Accept;
    ui::showMessage(parent,
                    QStringLiteral("Record(s) indicate that the amount of the item is zero! ") + QStringLiteral("\r\n")
                        + QStringLiteral("Please contact EDP for further assistance."),
                    Notification, ui::Icon::Critical);
    // The line is emptied and the cursor goes back to the department, so entry starts over. The
    // editor is cleared separately, and EnterCell follows setCol so that it acts on the new
    // column.
    entry.BlankLine(row);
    grid.editor()->clear();
    grid.setCol(DeptCodeColumn);
    entry.EnterCell();
    return EntryResult::Stop;
}

} // namespace charges
