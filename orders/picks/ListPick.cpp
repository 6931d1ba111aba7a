/*
 * Carries out a click on the laboratory, X-ray or ultrasound list once the order gate has let it
 * through. RunListPick either takes an unticked exam out of the basket or leads a ticked one
 * through its checks, the remarks dialog and the pricing to one new basket line. The three designs
 * steer what differs: the restriction table, the order of two checks and the laboratory's
 * profiles. The remarks dialog passes its answers through the session, so the line has to be built
 * after the dialog closes and before another pick overwrites them.
 */
#include "ListPick.h"

#include "CatalogueItem.h"
#include "CatalogueList.h"
#include "Connection.h"
#include "ExamPrice.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "LabProfiles.h"
#include "MessageBox.h"
#include "OrderBasket.h"
#include "Session.h"
#include "frmRemarks.h"
#include "pick_queries.h"

namespace orders {

const ListPickDesign &laboratoryPick()
{
    // The closing flags are restrictionBeforePending and laboratory: false, true here, false,
    // false for X-ray and true, false for ultrasound.
    static const ListPickDesign design{QStringLiteral("LB"), QStringLiteral("BUILD_FILE..TbCoLabExam"),
                                       QStringLiteral("LabExamID"), false, true};
    return design;
}

const ListPickDesign &xrayPick()
{
    static const ListPickDesign design{QStringLiteral("XR"), QStringLiteral("BUILD_FILE..TbCoXrayExam"),
                                       QStringLiteral("XrayExamID"), false, false};
    return design;
}

const ListPickDesign &ultrasoundPick()
{
    static const ListPickDesign design{QStringLiteral("US"), QStringLiteral("BUILD_FILE..TbCoUltraExam"),
                                       QStringLiteral("UltraExamID"), true, false};
    return design;
}

namespace {

QString oneOrZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Adds to the shared line what depends on the list: laboratory lines get a section and ToInclude,
// the others Portable, and the field that does not apply is left unset.
OrderLine lineOf(const ListPickDesign &design, const CatalogueItem &item, const QString &itemText, int index,
                 const QString &amount, const QString &listName)
{
    const core::Session &s = core::session();
    OrderLine line = PickedExamLine(item, itemText, index, amount, listName);
    line.Section = design.laboratory ? item.section : QString();
    if (design.laboratory)
        line.ToInclude = oneOrZero(s.ExamToInclude);
    else
        line.Portable = oneOrZero(s.ExamPortable);
    return line;
}

} // namespace

// Reads the remarks dialog's answers from the session, so it gives the right line only between
// that dialog's closing and the next one.
OrderLine PickedExamLine(const CatalogueItem &item, const QString &itemText, int index, const QString &amount,
                         const QString &listName)
{
    const core::Session &s = core::session();
    OrderLine line;
    line.Dept = item.department;
    line.Code = item.code;
    line.Description = item.description;
    line.Qty = QStringLiteral("1");
    line.Amount = amount;
    line.Stat = s.ExamStat;
    line.Remarks = s.ExamRemarks;
    line.SourceList = listName;
    line.ItemText = itemText;
    line.ItemIndex = QString::number(index);
    line.Specimen = s.ExamSpecimen;
    line.Transplant = s.CurrentPatient.TransplantID;
    line.Dialysis = s.CurrentPatient.DialysisID;
    line.AMPickUp = s.ExamAMPickUp ? QStringLiteral("1") : QStringLiteral("0");
    line.Reason = s.ExamReason;
    return line;
}

// Works on the list's current row, not on a row handed in, so the clicked item must still be the
// current one.
void UntickCurrentItem(CatalogueList &list)
{
    if (list.isTicked(list.currentRow()))
        list.untick(list.currentRow());
}

void RunListPick(const ListPickDesign &design, GateResult gate, const ListPickTarget &target, int row)
{
    CatalogueList &list = target.list;
    controls::FlexGrid &profiles = target.basket.profiles();
    const bool cashBasis = gate == GateResult::PassedOnCashBasis;
    const QString itemText = list.item(row)->text();
    const CatalogueItem item = CatalogueItem::parse(itemText);
    const QString &idNum = target.admission.IdNum;

    // Unticking skips every check below. A laboratory code also takes its member rows out of the
    // profile grid, which would otherwise still count as a loaded profile at the next pick.
    if (!list.isTicked(row)) {
        if (design.laboratory)
            core::RemoveProfileRows(item.code, profiles);
        target.basket.RemoveExamFromBasket(item.department, item.code);
        return;
    }

    // Looked up at the start but reported only after the pending, restriction and repeat checks,
    // so their messages come first.
    const bool inBasket = target.basket.FindExamInBasket(item.department, item.code);
    // A lambda, so that the query runs only when its turn comes.
    const auto pending = [&] { return core::IsExamRequestPending(idNum, item.code, design.department); };
    // True means the pick is refused. Off the cash-basis road it returns at once without asking
    // the database.
    const auto restricted = [&] {
        if (!cashBasis
            || isUnrestrictedForCashBasis(core::connection(), design.restrictionTable, design.restrictionKey, item.code))
            return false;
        ui::showMessage(target.parent, QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "),
                        QStringLiteral("Restricted"), ui::Icon::Warning);
        list.viewport()->update();
        return true;
    };
    // Exactly one of the two restriction tests applies: ultrasound checks here, before the pending
    // request, and the other lists after it.
    if (design.restrictionBeforePending && restricted())
        return;
    if (pending()) {
        UntickCurrentItem(list);
        return;
    }
    if (!design.restrictionBeforePending && restricted())
        return;
    if (core::CheckExamProcessedToday(idNum, item.code, design.department)) {
        UntickCurrentItem(list);
        return;
    }
    if (inBasket) {
        ui::showMessage(target.parent, QStringLiteral("Examination is already in the Orders List."),
                        QStringLiteral("Notification"), ui::Icon::Warning);
        UntickCurrentItem(list);
        return;
    }

    bool profile = false;
    bool membersInBasket = false;
    if (design.laboratory) {
        // True marks the code as a profile, whose members are now in the grid and must be removed
        // again if the pick fails.
        profile = core::LoadProfileExams(item.code, profiles);
        if (profile) {
            // Only noted here. Taking the members out now would lose their lines if the nurse then
            // cancelled or the pricing threw. A single exam that a loaded profile already covers
            // is refused instead.
            membersInBasket = core::OrderListHasProfileExam(profiles, target.basket.grid(), CodeColumn);
        } else if (core::IsExamInLoadedProfile(item.code, profiles)) {
            UntickCurrentItem(list);
            return;
        }
    }

    QString amount;
    // Covers both the dialog and the pricing, since either may throw after the profile's members
    // were loaded.
    try {
        frmRemarks remarks({design.department, item.code, idNum, design.laboratory}, target.parent);
        ui::execModal(remarks);
        core::Session &s = core::session();
        // The flag lives in the session, so it is reset here; left set, it could make the next
        // pick look cancelled.
        if (s.RemarksCancelled) {
            // The item keeps its tick and a profile its members, until the nurse unticks it.
            s.RemarksCancelled = false;
            return;
        }
        amount = PriceExam(item.department, target.admission.RoomClassID, item.code, idNum);
    } catch (...) {
        // Takes back the members loaded above, so a failed pick leaves no profile in the grid
        // without its basket line. The exception then goes on to the caller.
        if (profile)
            core::RemoveProfileRows(item.code, profiles);
        throw;
    }
    // The members leave the basket only now that the profile is sure to take their place.
    if (membersInBasket)
        core::RemoveProfileExamsFromOrders(profiles, target.basket.grid(), CodeColumn, &target.laboratoryList);
    // Searched by text rather than taken from `row`, because items put back into the laboratory
    // list just above can shift the places. It is -1 when the text is no longer in the list.
    const int index = list.itemTexts().indexOf(itemText);
    target.basket.AppendOrderLine(lineOf(design, item, itemText, index, amount, list.objectName()));
    // A line added on the cash-basis road shows its item unticked.
    if (cashBasis)
        UntickCurrentItem(list);
}

} // namespace orders
