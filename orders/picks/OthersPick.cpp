/*
 * Carries out a click on the other-departments list, where a tick opens a screen instead of adding
 * a line. The code at the end of the item's text chooses the road: a department's own picker, the
 * MRI request, or the general request screen after a fresh account check. Cash-basis charges bring
 * a warning, after which client WYR may still go on where other clients stop. However a pick ends,
 * the item goes back unticked, so the list acts as a column of buttons.
 */
#include "OthersPick.h"

#include "AccountClosed.h"
#include "AccountRules.h"
#include "CatalogueItem.h"
#include "CatalogueList.h"
#include "ClientCodes.h"
#include "ExamPicker.h"
#include "ExamScreens.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "pick_queries.h"

namespace orders {

namespace {

const QString CreditAndCollection = QStringLiteral("Credit & Collection Officer");
const QString ReferToCreditAndCollection =
    QStringLiteral("Please refer to Credit & Collection Department for further instructions.");

// A department with a picker of its own: its charge flag, and whether client WYR sees the picker
// although the flag is off.
struct PickerDepartment
{
    const char *code;
    const char *formName;
    // Points at a member of the admission record, so one test serves all departments; null means
    // the department has no flag to test.
    components::ChargeFlag components::AdmissionData::*chargeFlag;
    bool openedOnCashBasisAtWYR;
    QString cashBasisMessage;
};

const QList<PickerDepartment> &pickerDepartments()
{
    using components::AdmissionData;
    // Built at the first call rather than at start-up, so the message constants it reads are
    // initialised by then.
    static const QList<PickerDepartment> departments = {
        {"PT", "frmPTFile", &AdmissionData::OkeyPT, true,
         core::CashBasisMessage(QStringLiteral("Physical Therapy Charges"), core::AdviceBillingStaff)},
        {"CT", "frmCTfile", &AdmissionData::OkeyCT, true,
         core::CashBasisMessage(QStringLiteral("CT-SCAN Charges"), core::AdviceBillingStaff)},
        {"PA", "frmRTfile", &AdmissionData::OkeyRTS, true,
         core::CashBasisMessage(QStringLiteral("Pulmonary Charges"), core::AdviceBillingStaff)},
        {"AU", "frmAudio", &AdmissionData::OkeyAU, false,
         core::CashBasisMessage(QStringLiteral("Audiometry Charges"), ReferToCreditAndCollection, CreditAndCollection)},
        {"NU", "frmNuclear", &AdmissionData::OkeyNU, false,
         core::CashBasisMessage(QStringLiteral("Nuclear Charges"), core::AdviceBillingStaff)},
        {"NE", "frmNeuRoExams", nullptr, false, {}},
        {"HS", "frmHeart", &AdmissionData::OkeyHS, true,
         core::CashBasisMessage(QStringLiteral("Heart Station Charges"), core::AdviceBillingStaff)},
    };
    return departments;
}

// Returns nullptr for a code without a picker of its own, such as "WC" or "MI"; the callers use
// that to choose another road.
const PickerDepartment *pickerDepartment(const QString &code)
{
    for (const PickerDepartment &d : pickerDepartments())
        if (code == QLatin1String(d.code))
            return &d;
    return nullptr;
}

// The women's centre and the other departments tell their cash basis on lines of their own.
QString creditAndCollectionMessage(const QString &charges)
{
    // The "\r" is what sets this message apart from audiometry's in the table, which names the
    // same officer and advice but keeps the default separator.
    return core::CashBasisMessage(charges, ReferToCreditAndCollection, CreditAndCollection, QStringLiteral("\r"));
}

void warn(QWidget *parent, const QString &text)
{
    ui::showMessage(parent, text, QStringLiteral("Notification"), ui::Icon::Warning);
}

bool isWYR()
{
    return core::ClientCodes::IsClient(core::ClientCodes::WYR);
}

void openRequest(const OthersPickTarget &target, const QString &caption, const QString &department)
{
    examScreens().openRequestScreen(target.parent, caption, department, target.entry);
}

void showPicker(const OthersPickTarget &target, ExamPicker *picker)
{
    // Null means no picker could be supplied for the form name; the user is told instead of the
    // pick failing.
    if (!picker) {
        core::showNotAvailable(target.parent);
        return;
    }
    // Handed over at every showing, so the picker works with the current admission and basket and
    // not those of an earlier opening.
    picker->setOrderEntry(target.entry);
    ui::execModal(*picker);
}

void openPicker(const OthersPickTarget &target, const PickerDepartment &department, const QString &itemText)
{
    ExamPicker *picker = target.picker(QString::fromLatin1(department.formName));
    const bool heartStation = QLatin1String(department.code) == u"HS";
    if (picker && !heartStation)
        picker->setDepartmentText(itemText);
    // An out-patient's visit carries no charge flags of its own.
    const bool inpatient = target.admission.InOut == u"I";
    // Reads the record the order gate refreshed, so the gate must have run first. For an
    // in-patient with OkeyCT off, the CT message appears, then WYR gets the picker and other
    // clients stop. With OkeyAU off, every client stops. Neurology has no flag and goes straight
    // on.
    if (department.chargeFlag && inpatient && !components::isOn(target.search.Admission().*department.chargeFlag)) {
        warn(target.parent, department.cashBasisMessage);
        if (!department.openedOnCashBasisAtWYR || !isWYR())
            return;
    }
    showPicker(target, picker);
}

// The women's centre and every department without a picker: the account is checked again, as billing
// may have closed it while the gate's messages stood.
void openRequestDepartment(const OthersPickTarget &target, const QString &code, const QString &itemText)
{
    const bool inpatient = target.admission.InOut == u"I";
    // The second argument tells the check that this is not an in-patient; a closed account ends
    // the pick before any request screen.
    if (core::IsAccountClosed(target.search, !inpatient))
        return;
    db::Connection &c = core::connection();
    if (code == u"WC") {
        // Three outcomes: no value ends the pick without a message from here, false means cash
        // basis and brings the warning, true opens the request at once.
        const std::optional<bool> mammography = mammographyFlag(c, target.admission.IdNum);
        if (!mammography)
            return;
        // WYR's wording differs in both the caption and the charges named in the warning.
        const QString caption = isWYR() ? QStringLiteral("OB-Ultrasound") : QStringLiteral("Centre for Women Request Entry");
        if (!*mammography) {
            warn(target.parent, creditAndCollectionMessage(isWYR() ? QStringLiteral("OB-Ultrasound Charges")
                                                                   : QStringLiteral("Center For Women Charges")));
            // After the warning only WYR reaches the request screen.
            if (!isWYR())
                return;
        }
        openRequest(target, caption, code);
        return;
    }
    // As with the women's centre, no value ends the pick. Otherwise the result carries the
    // cash-basis mark and the text that names the charges in the warning.
    const std::optional<OtherDepartmentBasis> basis = otherDepartmentBasis(c, target.admission.IdNum, code);
    if (!basis)
        return;
    if (basis->cashBasis) {
        warn(target.parent, creditAndCollectionMessage(basis->department));
        if (!isWYR())
            return;
    }
    // The item's name less its code; the blanks that line the codes up mean nothing in a caption.
    openRequest(target, itemText.chopped(2).trimmed(), code);
}

} // namespace

void RunOthersPick(const OthersPickTarget &target, int row)
{
    CatalogueList &list = target.list;
    const QString itemText = list.item(row)->text();
    // Taken from the text before anything opens, and used for every choice below.
    const QString code = CatalogueItem::departmentOf(itemText);
    // Whatever opened, and whatever it told, the list is a column of buttons again.
    struct Untick
    {
        CatalogueList &list;
        QString text;
        // Done in a destructor so that each return below, and an exception from a query or a
        // screen, still restores the item. It goes by text, since the row may have changed while a
        // dialog was open.
        ~Untick() { list.putBack(text); }
    } untick{list, itemText};

    // A click that took the tick away opens nothing; the guard above still runs.
    if (!list.isTicked(row))
        return;
    // Departments with a picker come first. MI and MR share one request caption and skip the
    // charge and account checks made on the other roads. Everything else, "WC" included, goes
    // through openRequestDepartment.
    if (const PickerDepartment *department = pickerDepartment(code))
        openPicker(target, *department, itemText);
    else if (code == u"MI" || code == u"MR")
        openRequest(target, QStringLiteral("MRI Request Entry"), code);
    else
        openRequestDepartment(target, code, itemText);
}

// Puts a ticked item back without running a pick. When its department has a picker, the text is
// stored there first and read back, so the picker also remembers the item; without one the list's
// own text is used.
void Untick_OthersItem(const OthersPickTarget &target, int row)
{
    CatalogueList &list = target.list;
    if (!list.isTicked(row))
        return;
    QString text = list.item(row)->text();
    if (const PickerDepartment *department = pickerDepartment(CatalogueItem::departmentOf(text)))
        if (ExamPicker *picker = target.picker(QString::fromLatin1(department->formName))) {
            // The heart station's picker has no department box, so its text goes through SetHSDept
            // and comes back as a QVariant.
            if (QLatin1String(department->code) == u"HS") {
                picker->SetHSDept(text);
                text = picker->GetHSDept().toString();
            } else {
                picker->setDepartmentText(text);
                text = picker->departmentText();
            }
        }
    list.putBack(text);
}

} // namespace orders
