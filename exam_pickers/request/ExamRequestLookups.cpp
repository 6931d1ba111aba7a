/*
 * Handles Enter on the columns of the exam request grid. The constructor registers one handler per
 * column with the entry grid; each gets the row and the typed text and answers Accept to move on
 * or Stop to hold the cursor. CODE does most of the work: it searches, prices, checks for repeats
 * and opens the remarks dialog, and leaves in hidden cells of the row what later keys need, such
 * as the unit rate that QTY multiplies. The dialog's answers come back through the shared session,
 * so they are copied to the row right after it closes.
 */
#include "ExamRequestLookups.h"

#include "AccountRules.h"
#include "ChargeLine.h"
#include "ExamPrice.h"
#include "ExamRequestGridPolicy.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "LabProfiles.h"
#include "MessageBox.h"
#include "OrderBasket.h"
#include "PriceAdjustments.h"
#include "Session.h"
#include "NumberText.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "CatalogueList.h"
#include "clsCodeSearch.h"
#include "frmRemarks.h"
#include "frmRequest.h"

#include <QLineEdit>
#include <optional>
#include <stdexcept>

namespace exam_pickers {

using charges::EntryResult;

namespace {

const QString Notification = QStringLiteral("Notification");

// What the code search leaves of the exam picked, whatever its kind.
struct PickedExam
{
    QString code;
    QString description;
    components::Rates rates;
    QString section;
};

// A department missing from the table counts as OtherRevenues. lookUpCode then also gives the
// search the department code as its section, to tell such departments apart.
int kindOf(const QString &department)
{
    static const QHash<QString, int> kinds = {
        {QStringLiteral("LB"), components::LabExams},     {QStringLiteral("XR"), components::XrayExams},
        {QStringLiteral("US"), components::UltrasoundExams}, {QStringLiteral("HS"), components::HSExams},
        {QStringLiteral("PT"), components::PTExams},      {QStringLiteral("PA"), components::RTSExams},
        {QStringLiteral("NU"), components::NuclearExams}, {QStringLiteral("CT"), components::CTExams},
    };
    return kinds.value(department, components::OtherRevenues);
}

// The record itself is passed where Rates is expected, so every record type used here must convert
// to Rates. The description is a separate argument because its field has a different name in each
// record.
template<class Item>
PickedExam picked(const Item &item, const QString &description, const QString &section = {})
{
    return {item.ResultCode, description, item, section};
}

PickedExam pickedOf(const components::clsCodeSearch &search, int kind)
{
    switch (kind) {
    // Laboratory exams are the only kind that brings a section; for the others it stays empty.
    case components::LabExams: {
        const auto &r = search.LabExamRecord();
        return picked(r, r.LabExam, r.LabSectionID);
    }
    case components::XrayExams: return picked(search.XrayExamRecord(), search.XrayExamRecord().XrayExam);
    case components::UltrasoundExams: return picked(search.UltrasoundRecord(), search.UltrasoundRecord().UltraExam);
    case components::HSExams: return picked(search.HSExamRecord(), search.HSExamRecord().HSExam);
    case components::PTExams: return picked(search.PTExamRecord(), search.PTExamRecord().PTExam);
    case components::RTSExams: return picked(search.RTSExamRecord(), search.RTSExamRecord().RTSExam);
    case components::NuclearExams: return picked(search.NuclearExamRecord(), search.NuclearExamRecord().NuclearExam);
    case components::CTExams: return picked(search.CTExamRecord(), search.CTExamRecord().CTExam);
    default: return picked(search.OtherRevenueRecord(), search.OtherRevenueRecord().OtherRevenue);
    }
}

// The rate of the price class "A" to "H"; nothing for any other class.
std::optional<double> rateOfClass(const components::Rates &rates, const QString &rateClass)
{
    // Pointers to members in letter order, so the letter's distance from 'A' picks the rate: 'C' -
    // 'A' is 2, which is RateC.
    const double components::Rates::*byLetter[] = {&components::Rates::RateA, &components::Rates::RateB,
                                                   &components::Rates::RateC, &components::Rates::RateD,
                                                   &components::Rates::RateE, &components::Rates::RateF,
                                                   &components::Rates::RateG, &components::Rates::RateH};
    // This check must come before the indexing below. An empty class, a longer one such as "AB"
    // and a lower-case "a" all end here without a rate.
    if (rateClass.size() != 1 || rateClass.at(0) < u'A' || rateClass.at(0) > u'H')
        return std::nullopt;
    return rates.*byLetter[rateClass.at(0).unicode() - 'A'];
}

// The most of the exam that may be requested at once; nothing for a department without the rule.
std::optional<double> maximumQuantity(const QString &department, const QString &code)
{
    if (department == u"LB")
        return core::GetLabExamMaxQty(code);
    if (department == u"XR")
        return core::GetXrayExamMaxQty(code);
    if (department == u"US")
        return core::GetUltraExamMaxQty(code);
    return std::nullopt;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ExamRequestLookups::ExamRequestLookups(frmRequest &form) : m_form(form)
{
    // The handlers capture this object, so it must live as long as the entry grid can still call
    // them.
    charges::ChargeEntryGrid &entry = form.entryGrid();
    entry.setColumnEntry(ExamCodeColumn, [this](int row, const QString &typed) { return enterCode(row, typed); });
    entry.setColumnEntry(QtyColumn, [this](int row, const QString &typed) { return enterQuantity(row, typed); });
    entry.setColumnEntry(StatColumn, [this](int row, const QString &typed) { return enterStat(row, typed); });
    entry.setColumnEntry(RemarksColumn, [this](int row, const QString &typed) { return enterRemarks(row, typed); });
    // The skipped columns store nothing; Enter there only moves on.
    for (int col : {int(ExamNameColumn), int(AmountColumn), int(SectionColumn)})
        entry.setColumnEntry(col, [](int, const QString &) { return EntryResult::Accept; });
}

// Copies what a code look-up may overwrite: the whole row with its hidden cells, the editor's
// text, the profile grid, the locked columns, and the two shared values InOut and the search's
// section. The section is read only if a search component already exists.
ExamRequestLookups::Snapshot ExamRequestLookups::snapshot(int row) const
{
    const controls::FlexGrid &grid = m_form.entryGrid().grid();
    Snapshot s;
    s.row = row;
    for (int col = 0; col < grid.Cols(); ++col)
        s.cells.append(grid.TextMatrix(row, col));
    s.typed = grid.editor()->text();
    const controls::FlexGrid &profiles = m_form.profileGrid();
    for (int r = 0; r < profiles.Rows(); ++r) {
        QStringList cells;
        for (int col = 0; col < profiles.Cols(); ++col)
            cells.append(profiles.TextMatrix(r, col));
        s.profiles.append(cells);
    }
    s.exempt = m_form.entryGrid().LockedColumns;
    s.inOut = core::session().CurrentPatient.InOut;
    if (const auto &search = core::sharedComponents().CodeSearch)
        s.otherSection = search->OtherSectionID();
    return s;
}

void ExamRequestLookups::restore(const Snapshot &before)
{
    controls::FlexGrid &grid = m_form.entryGrid().grid();
    for (int col = 0; col < before.cells.size(); ++col)
        grid.setTextMatrix(before.row, col, before.cells.at(col));
    grid.editor()->setText(before.typed);
    controls::FlexGrid &profiles = m_form.profileGrid();
    // The row count goes back first, because the look-up may have added or removed profile rows
    // and the cells below need their rows to exist.
    profiles.setRows(before.profiles.size());
    for (int r = 0; r < before.profiles.size(); ++r)
        for (int col = 0; col < before.profiles.at(r).size(); ++col)
            profiles.setTextMatrix(r, col, before.profiles.at(r).at(col));
    m_form.entryGrid().LockedColumns = before.exempt;
    core::session().CurrentPatient.InOut = before.inOut;
    if (const auto &search = core::sharedComponents().CodeSearch)
        search->setOtherSectionID(before.otherSection);
}

// Only an exception brings the old state back. A refusal returns Stop in the normal way and keeps
// whatever lookUpCode left on the row, which is often an emptied one.
EntryResult ExamRequestLookups::enterCode(int row, const QString &typed)
{
    const Snapshot before = snapshot(row);
    try {
        return lookUpCode(row, typed);
    } catch (...) {
        restore(before);
        throw;
    }
}

// Runs in a fixed order: search, fill and price the row, refuse repeats, check pending and
// processed requests, check profiles, ask for remarks, set up QTY. The row is written before the
// checks, so the refusals have to empty it again, apart from the one where a new profile stays.
// Anything thrown on the way is undone by enterCode.
EntryResult ExamRequestLookups::lookUpCode(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_form.entryGrid().grid();
    QLineEdit &box = *grid.editor();
    core::Session &s = core::session();
    const core::ChartContext &admission = m_form.orderEntry().admission;
    const QString department = m_form.departmentCode();

    // An admission number ending in B, such as "1234B", gives "O"; any other gives "I". The rate
    // class below is looked up with this value.
    s.CurrentPatient.InOut = admission.IdNum.trimmed().endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
    components::clsCodeSearch &search = core::codeSearch();
    const int kind = kindOf(department);
    if (kind == components::OtherRevenues)
        search.setOtherSectionID(department);
    const bool found = search.SearchListing(typed.trimmed(), kind);
    m_form.Form_Activate();
    // Nothing on the row has been touched yet, so a search that finds nothing leaves the earlier
    // exam standing.
    if (!found)
        return EntryResult::Stop;

    const PickedExam exam = pickedOf(search, kind);
    // A new code takes the old one's profile members out, so each row brings its members once.
    if (const QString old = grid.TextMatrix(row, ExamCodeColumn).trimmed(); !old.isEmpty())
        core::RemoveProfileRows(old, m_form.profileGrid());
    // The box takes the full code in place of the typed letters, because the repeat and profile
    // checks below read the code from the editor.
    box.setText(exam.code);
    grid.setTextMatrix(row, ExamNameColumn, exam.description);
    grid.setTextMatrix(row, ExamCodeColumn, exam.code);
    // No price of the last exam stays on the row.
    grid.setTextMatrix(row, AmountColumn, QString());
    grid.setTextMatrix(row, UnitRateColumn, QString());
    const QString rateClass = core::GetPatientRateClass(admission.IdNum, s.CurrentPatient.InOut, admission.Room);
    // A class outside A to H leaves AMOUNT empty, and the grid policy then doesn't count the row
    // as complete.
    if (const std::optional<double> rate = rateOfClass(exam.rates, rateClass)) {
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(*rate));
        // The same figure as AMOUNT for now, since QTY starts at 1; enterQuantity later multiplies
        // this cell and leaves it unchanged.
        grid.setTextMatrix(row, UnitRateColumn, core::PlainNumber(*rate));
    }
    if (department == u"LB")
        grid.setTextMatrix(row, SectionColumn, exam.section);
    grid.setTextMatrix(row, QtyColumn, QStringLiteral("1"));
    grid.setTextMatrix(row, StatColumn, QStringLiteral("N"));

    const QString code = exam.code.trimmed();
    const QString &idNum = admission.IdNum;
    QString duplicate;
    // The new code is already on this row, which IsExamInGrid passes over as the current one. The
    // basket is asked only if the grid has no match, so at most one message appears.
    if (IsExamInGrid(box.text()))
        duplicate = QStringLiteral("Can't request the same examination.");
    else if (IsExamInOrders(box.text()))
        duplicate = QStringLiteral("Examination is already in the Orders List.");
    if (!duplicate.isEmpty()) {
        ui::showMessage(&m_form, duplicate, Notification, ui::Icon::Warning);
        m_form.Form_Activate();
        box.clear();
        emptyRow(row);
        return EntryResult::Stop;
    }
    const bool pending = core::IsExamRequestPending(idNum, code, department);
    m_form.Form_Activate();
    // The check of today's processing is skipped when a pending request has already settled the
    // refusal.
    const bool refused = pending || core::CheckExamProcessedToday(idNum, code, department);
    m_form.Form_Activate();
    if (refused) {
        emptyRow(row);
        return EntryResult::Stop;
    }
    // A true result doesn't always mean an empty row: when a new profile pushes out single exams,
    // its own row stays and the look-up ends here.
    if (department == u"LB" && refusedByProfiles(row, code))
        return EntryResult::Stop;

    orders::frmRemarks remarks({m_form.Department(), department == u"LB" ? code : QString(), idNum, department == u"LB"},
                               &m_form);
    ui::execModal(remarks);
    m_form.Form_Activate();
    // The dialog reports a cancel through the session. The flag is cleared at once, or the next
    // look-up could take it for its own, and the members loaded for this code leave the profile
    // grid together with the row.
    if (s.RemarksCancelled) {
        // A dialog closed without Enter orders nothing: the row is refused.
        s.RemarksCancelled = false;
        core::RemoveProfileRows(code, m_form.profileGrid());
        emptyRow(row);
        return EntryResult::Stop;
    }
    // Replaces the "N" written to STAT earlier with the dialog's answer.
    takeRemarks(row);
    setQuantityColumn(code);
    return EntryResult::Accept;
}

// Handles two opposite cases. If the code loads as a profile, single exams it contains are taken
// out of the grid or, failing a match there, out of the basket, and the profile's row stays. If it
// is a single exam already contained in a profile of this form or of the basket, the new row is
// emptied instead. True makes lookUpCode stop before the remarks dialog.
bool ExamRequestLookups::refusedByProfiles(int row, const QString &code)
{
    controls::FlexGrid &grid = m_form.entryGrid().grid();
    controls::FlexGrid &profiles = m_form.profileGrid();
    orders::OrderBasket &basket = *m_form.orderEntry().basket;
    const QString typed = grid.editor()->text().trimmed();
    if (core::LoadProfileExams(typed, profiles)) {
        // The profile's row stands; the single exams it holds leave the grid or the basket.
        if (core::OrderListHasProfileExam(profiles, grid, ExamCodeColumn)) {
            m_form.Form_Activate();
            core::RemoveProfileExamsFromOrders(profiles, grid, ExamCodeColumn);
            return true;
        }
        if (core::OrderListHasProfileExam(profiles, basket.grid(), orders::CodeColumn)) {
            m_form.Form_Activate();
            core::RemoveProfileExamsFromOrders(profiles, basket.grid(), orders::CodeColumn,
                                               basket.sourceList(QStringLiteral("lstListLaboratory")));
            return true;
        }
        return false;
    }
    // Both profile grids count here: this form's own, and the one of orders already in the basket.
    if (core::IsExamInLoadedProfile(code, profiles) || core::IsExamInLoadedProfile(code, basket.profiles())) {
        m_form.Form_Activate();
        emptyRow(row);
        return true;
    }
    return false;
}

void ExamRequestLookups::takeRemarks(int row)
{
    controls::FlexGrid &grid = m_form.entryGrid().grid();
    const core::Session &s = core::session();
    QString remarks = s.ExamRemarks;
    // Each line-break character becomes one space, so the remarks stay on a single line in the
    // cell; a carriage return with a line feed leaves two spaces.
    remarks.replace(u'\r', u' ').replace(u'\n', u' ');
    grid.setTextMatrix(row, StatColumn, s.ExamStat);
    grid.setTextMatrix(row, RemarksColumn, remarks);
    grid.setTextMatrix(row, SpecimenColumn, s.ExamSpecimen);
    grid.setTextMatrix(row, TransplantColumn, s.CurrentPatient.TransplantID);
    grid.setTextMatrix(row, DialysisColumn, s.CurrentPatient.DialysisID);
    // The three yes-or-no answers are stored as "1" or "0", since the cells hold text.
    grid.setTextMatrix(row, AMPickUpColumn, flag(s.ExamAMPickUp));
    grid.setTextMatrix(row, PortableColumn, flag(s.ExamPortable));
    grid.setTextMatrix(row, ReasonColumn, s.ExamReason);
    grid.setTextMatrix(row, ToIncludeColumn, flag(s.ExamToInclude));
}

void ExamRequestLookups::setQuantityColumn(const QString &code)
{
    const std::optional<double> most = maximumQuantity(m_form.departmentCode(), code);
    // Without a maximum the locked columns stay as they were.
    if (!most)
        return;
    // A maximum of 1 leaves nothing to type, so QTY is skipped and keeps its "1"; a maximum of 3
    // opens it.
    SkipColumns(m_form.entryGrid().LockedColumns, *most > 1);
}

// Three cases apply. An exam with a maximum must lie above zero and not beyond it, so with a
// maximum of 3 the entries 0 and 4 are refused and 3 passes. MR, MI and CT need only more than
// zero. Any other department accepts the key without storing what was typed. A refusal shows its
// message and returns Stop before the row is changed.
EntryResult ExamRequestLookups::enterQuantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_form.entryGrid().grid();
    const QString department = m_form.Department().trimmed();
    const QString code = grid.TextMatrix(row, ExamCodeColumn).trimmed();
    const double quantity = charges::cellNumber(typed);
    QString refusal;
    if (const std::optional<double> most = maximumQuantity(department, code)) {
        if (quantity <= 0 || quantity > *most) {
            if (*most == 1)
                refusal = department == u"LB" ? QStringLiteral("You may only enter one(1) as quantity for this procedure.")
                                              : QStringLiteral("You can only enter one(1) as quantity for this procedure.");
            else
                refusal = QStringLiteral("Quantity should be > 0 and <= ") + orders::ExamAmountText(*most) + u'.';
        }
    } else if (department == u"MR" || department == u"MI" || department == u"CT") {
        if (quantity <= 0)
            refusal = QStringLiteral("Quantity should be greater than zero(0).");
    } else {
        // No quantity rule: QTY keeps the "1" of its code.
        return EntryResult::Accept;
    }
    // Within the rule, "1e308" or "2 boxes" is still no quantity, and never read as its first digits.
    if (refusal.isEmpty() && !charges::strictNumber(typed))
        refusal = charges::QuantityNotANumber;
    if (!refusal.isEmpty()) {
        ui::showMessage(&m_form, refusal, Notification, ui::Icon::Information);
        m_form.Form_Activate();
        m_form.entryGrid().EnterCell();
        return EntryResult::Stop;
    }
    grid.setTextMatrix(row, QtyColumn, typed);
    // The row's rate prices every quantity typed; a row without a rate keeps AMOUNT as it is.
    const QString rate = grid.TextMatrix(row, UnitRateColumn);
    // With a rate of 250, typing 3 gives 750, and typing 2 afterwards gives 500, because the
    // product starts from the rate and not from the last AMOUNT.
    if (!rate.isEmpty())
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(quantity * charges::cellNumber(rate)));
    return EntryResult::Accept;
}

EntryResult ExamRequestLookups::enterStat(int row, const QString &typed)
{
    // Raised to upper case first, so "y" and "n" count too. Any other text clears the box and
    // leaves the STAT cell with its earlier value.
    const QString stat = typed.toUpper();
    if (stat == u"Y" || stat == u"N") {
        m_form.entryGrid().grid().setTextMatrix(row, StatColumn, stat);
    } else {
        m_form.entryGrid().grid().editor()->clear();
        ui::showMessage(&m_form, QStringLiteral("Please enter Y (STAT) or N (Routine)."), Notification, ui::Icon::Information);
        m_form.Form_Activate();
    }
    return EntryResult::Accept;
}

EntryResult ExamRequestLookups::enterRemarks(int row, const QString &typed)
{
    // Replaces the remarks that the dialog put in this cell.
    m_form.entryGrid().grid().setTextMatrix(row, RemarksColumn, typed);
    return EntryResult::Accept;
}

bool ExamRequestLookups::IsExamInGrid(const QString &code) const
{
    const controls::FlexGrid &grid = m_form.entryGrid().grid();
    // Starts at 1 to pass the heading row. The current row is left out because lookUpCode has
    // already written the code there and would otherwise find it as its own repeat.
    for (int row = 1; row < grid.Rows(); ++row)
        if (row != grid.Row() && grid.TextMatrix(row, ExamCodeColumn).trimmed() == code.trimmed())
            return true;
    return false;
}

bool ExamRequestLookups::IsExamInOrders(const QString &code) const
{
    return m_form.orderEntry().basket->FindExamInBasket(m_form.departmentCode(), code);
}

void ExamRequestLookups::emptyRow(int row)
{
    controls::FlexGrid &grid = m_form.entryGrid().grid();
    // Clears the hidden cells as well, so that no unit rate, specimen or reason of a refused exam
    // passes to the next one entered here. The row itself stays in the grid.
    for (int col = 0; col < grid.Cols(); ++col)
        grid.setTextMatrix(row, col, QString());
}

} // namespace exam_pickers
