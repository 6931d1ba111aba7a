/*
 * Runs a department's exam list as a set of ticks that mirror lines in the shared order basket.
 * One class serves the departments; a PickerRules row, copied into the picker, switches the steps
 * that differ. A click or a move of the current item enters lstList_Click, which guards against
 * re-entry and hands the row to runClick. That one removes the line for an unticked row, or
 * checks, asks for remarks, prices and appends for a ticked one. The item's full text is the key
 * that ties a list row to its basket line, so it must stay the same on both sides.
 */
#include "DepartmentExamPicker.h"

#include "AccountRules.h"
#include "CatalogueItem.h"
#include "CatalogueList.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "ExamPrice.h"
#include "ExamRequestRules.h"
#include "MessageBox.h"
#include "OrderBasket.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "ListPick.h"
#include "frmRemarks.h"
#include "pick_queries.h"
#include "picker_queries.h"

#include <QShowEvent>
#include <stdexcept>

namespace exam_pickers {

// Built on the first call and kept for the life of the program, so references and pointers into
// the list stay valid.
const QList<PickerRules> &pickerRules()
{
    static const QList<PickerRules> rules = [] {
        PickerRules audio{QStringLiteral("frmAudio"), {}, {}};
        audio.priced = false;
        audio.writesStat = false;
        audio.closePutsBackOthers = true;
        PickerRules ct{QStringLiteral("frmCTfile"), QStringLiteral("BUILD_FILE..tbCoCTExam"), QStringLiteral("CTExamID")};
        ct.closePutsBackOthers = true;
        ct.cashBasisRestriction = true;
        PickerRules heart{QStringLiteral("frmHeart"), QStringLiteral("BUILD_FILE..tbCoHSExam"), QStringLiteral("HSExamID")};
        heart.writesDoctors = false;
        PickerRules nuclear{QStringLiteral("frmNuclear"), QStringLiteral("BUILD_FILE..tbCoNucExam"),
                            QStringLiteral("NucExamID")};
        nuclear.closePutsBackOthers = true;
        const PickerRules pt{QStringLiteral("frmPTFile"), QStringLiteral("BUILD_FILE..tbCoPTExam"), QStringLiteral("PTExamID")};
        const PickerRules rt{QStringLiteral("frmRTfile"), QStringLiteral("BUILD_FILE..tbCoRtsExam"), QStringLiteral("RTSExamID")};
        // Neurology has no RateF catalogue but is still priced: with an empty table name
        // examAmount goes straight to PriceExam.
        PickerRules neuro{QStringLiteral("frmNeuRoExams"), {}, {}};
        neuro.closePutsBackOthers = true;
        neuro.closeBox = true;
        return QList<PickerRules>{audio, ct, heart, nuclear, pt, rt, neuro};
    }();
    return rules;
}

// Matches the form name exactly, case included, and gives nullptr for an unknown one. The pointer
// refers to the static list and must not be deleted.
const PickerRules *pickerRules(const QString &formName)
{
    for (const PickerRules &r : pickerRules())
        if (r.formName == formName)
            return &r;
    return nullptr;
}

DepartmentExamPicker::DepartmentExamPicker(const orders::ExamPickerDesign &design, const PickerRules &rules,
                                           QWidget *parent)
    : ExamPicker(design, parent), m_rules(rules)
{
    // CustomizeWindowHint turns off the default title-bar buttons, so a close button appears only
    // where closeBox adds it.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (rules.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    orders::CatalogueList *exams = list();
    connect(exams, &orders::CatalogueList::Click, this, &DepartmentExamPicker::lstList_Click);
    // Moving the current item runs the click as well (the arrow keys onto a ticked item).
    connect(exams, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when no item is current, and the current row can change before the
        // window is up; neither counts as a click.
        if (isVisible() && row >= 0)
            lstList_Click(row);
    });
}

// The offset is taken from the parent's top-level window: with that at (100, 50) the picker opens
// at (220, 140). Without a parent nothing is moved.
void DepartmentExamPicker::showEvent(QShowEvent *event)
{
    // The six without a close box open at one fixed place over the chart; neurology opens centred.
    if (!m_rules.closeBox && parentWidget())
        move(parentWidget()->window()->geometry().topLeft() + QPoint(120, 90));
    ExamPicker::showEvent(event);
}

void DepartmentExamPicker::lstList_Click(int row)
{
    // The picker's own changes to the list (a tick taken back) start no second click.
    if (m_running)
        return;
    m_running = true;
    // Copied before the click runs, because the failure path below needs the text whatever
    // runClick got to.
    const QString text = list()->item(row)->text();
    const bool ran = ui::attempt(this, [&] { runClick(row); });
    // After a failure the tick is taken back only if the basket holds no line for the item. If the
    // line is there, the tick is right and stays.
    if (!ran && orderEntry().basket && orderEntry().basket->findItemText(text) == 0)
        list()->putBack(text);
    m_running = false;
}

bool DepartmentExamPicker::CheckExamInOrders() const
{
    return orderEntry().basket->findItemText(m_itemText) > 0;
}

void DepartmentExamPicker::RemoveExamFromOrders()
{
    orderEntry().basket->removeItemText(m_itemText);
}

void DepartmentExamPicker::untick(int row)
{
    list()->untick(row);
    list()->viewport()->update();
}

// Returns true only after telling the user, so the caller just takes the tick back. The conditions
// at hand are tested first; the catalogue is queried only for an in-patient at WYR whose OkeyCT
// flag is off.
bool DepartmentExamPicker::restrictedForCashBasis(const QString &code)
{
    const orders::OrderEntry &entry = orderEntry();
    // An out-patient's visit carries no charge flags of its own.
    if (!m_rules.cashBasisRestriction || !core::ClientCodes::IsClient(core::ClientCodes::WYR)
        || entry.admission.InOut != u"I" || !entry.search || components::isOn(entry.search->Admission().OkeyCT))
        return false;
    if (orders::isUnrestrictedForCashBasis(core::connection(), m_rules.rateFTable, m_rules.rateFKey, code))
        return false;
    ui::showMessage(this, QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "), QStringLiteral("Restricted"),
                    ui::Icon::Warning);
    return true;
}

// Rate class "F" is priced from the RateF of the picker's own catalogue, everything else by
// PriceExam. An empty result is a valid outcome and means a line without a price.
QString DepartmentExamPicker::examAmount(const QString &department, const QString &code)
{
    const core::ChartContext &admission = orderEntry().admission;
    if (!m_rules.rateFTable.isEmpty()
        && core::GetPatientRateClass(admission.IdNum, admission.InOut, admission.Room) == u"F") {
        // A reference to the session's field: the amount is stored there as well as returned. It
        // is cleared first so that the early return and the throw below leave no earlier exam's
        // amount behind.
        QString &shared = core::session().ExamAmount;
        shared.clear();
        const std::optional<QVariant> rate = rateF(core::connection(), m_rules.rateFTable, m_rules.rateFKey, code);
        // No catalogue row or no rate F: the line goes without a price, as without a price row.
        if (!rate || rate->isNull())
            return {};
        bool isNumber = false;
        // Null was dealt with above, so text such as "N/A" ends here and throws. The exception
        // leaves runClick before a line is appended, and lstList_Click then takes the tick back.
        const double value = rate->toString().trimmed().toDouble(&isNumber);
        if (!isNumber)
            throw std::runtime_error(
                QStringLiteral("The rate F of exam %1 (%2) is not a number.").arg(code, department).toStdString());
        shared = orders::ExamAmountFor(value, admission.IdNum);
        return shared;
    }
    return orders::PriceExam(department, admission.RoomClassID, code, admission.IdNum);
}

// The order of steps matters: the basket is touched only at the very end, so a refusal, a cancel
// or an exception before that leaves it unchanged.
void DepartmentExamPicker::runClick(int row)
{
    orders::CatalogueList &exams = *list();
    // Set before anything else, since CheckExamInOrders and RemoveExamFromOrders both look the
    // line up by this member.
    m_itemText = exams.item(row)->text();
    const bool inBasket = CheckExamInOrders();
    if (!exams.isTicked(row)) {
        RemoveExamFromOrders();
        return;
    }
    // The exam has its line already (the current item moved onto it): nothing to check or add.
    if (inBasket)
        return;

    const orders::CatalogueItem item = orders::CatalogueItem::parse(m_itemText);
    const QString department = item.department;
    const QString &idNum = orderEntry().admission.IdNum;
    // The checks stop at the first that holds, so a restricted exam is not looked up as pending or
    // processed today.
    if (restrictedForCashBasis(item.code) || core::IsExamRequestPending(idNum, item.code, department)
        || core::CheckExamProcessedToday(idNum, item.code, department)) {
        untick(row);
        return;
    }

    core::Session &s = core::session();
    orders::frmRemarks remarks({department, item.code, idNum, false}, this);
    ui::execModal(remarks);
    if (s.RemarksCancelled) {
        // A cancelled dialog orders nothing.
        s.RemarksCancelled = false;
        untick(row);
        return;
    }
    const QString amount = m_rules.priced ? examAmount(department, item.code) : QString();

    // indexOf gives the first item with this text, so of two identical items the line records the
    // position of the upper one.
    orders::OrderLine line = orders::PickedExamLine(item, m_itemText, exams.itemTexts().indexOf(m_itemText), amount,
                                                    design().listName);
    if (!m_rules.writesStat)
        line.Stat.clear();
    if (m_rules.writesDoctors) {
        // Read only now, after the remarks dialog has closed without a cancel.
        line.RequestingDoctor = s.ExamRequestingDoctor;
        line.OnCall = s.ExamOnCall;
    }
    orderEntry().basket->AppendOrderLine(line);
}

void DepartmentExamPicker::closeClicked()
{
    // Each row of the chart's list whose trimmed text equals the department's name is unticked,
    // not just the first. A chart without that list skips the step.
    if (m_rules.closePutsBackOthers)
        if (orders::CatalogueList *others = orderEntry().lstListOthers) {
            const QString department = departmentText().trimmed();
            for (int row = 0; row < others->count(); ++row)
                if (others->item(row)->text().trimmed() == department)
                    others->untick(row);
        }
    ExamPicker::closeClicked();
}

// QDialog::reject is not called here; ending the dialog is left to closeClicked, so the put-back
// of the chart's item is not bypassed.
void DepartmentExamPicker::reject()
{
    closeClicked();
}

} // namespace exam_pickers
