/*
 * Shows one visit's record in a two-page dialog, lets the user edit it and hands it to
 * saveORRecord. The first show arranges the screen for the hospital and fills it from the
 * patient-search component, the visit's history, its emergency record and the patient master,
 * where the later pieces rely on the numbers the first one puts in the labels. Options set from
 * code run their click handlers, so loading and clicking share the rules for the referral and
 * discharge fields. Saving checks the fields, copies them, asks for the transaction user, runs the
 * hospital's further checks and writes. The session's current patient is shared with the patient
 * list, so done() puts the list's selection back.
 */
#include "frmUpdateORRecord.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ORRecordLayout.h"
#include "ORRecordSave.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TransactionUserValidation.h"
#include "frmPastConsultaion.h"
#include "frmSearch.h"
#include "PatientLookups.h"
#include "modGlobals.h"
#include "or_record_queries.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace discharge {

namespace {

using core::ClientCodes::IsClient;
namespace Clients = core::ClientCodes;

const QString Notification = QStringLiteral("Notification");
const QString DateFormat = QStringLiteral("MM/dd/yyyy");
// AP makes hh a twelve-hour value: 13:05:00 shows as 01:05:00 PM.
const QString TimeFormat = QStringLiteral("hh:mm:ss AP");
// Spaces stand where the mask expects digits, which dischargeDateEmpty reads as no date.
const QString EmptyDate = QStringLiteral("  /  /    ");

// The position is the stored value: entry writes the checked index as the classification and
// loadEmergencyRecord turns it back into an option. Reordering the captions would change what
// existing records show.
const char *const ERClassCaptions[14] = {"Adm. and Dcr. at ER", "Stayed > 24 hrs.", "Expired", "HEMO", "CIPD", "CAPD", "APD",
                                         "Referred", "Sent Home", "ESRD", "Referred to ACC", "Out When Called", "Refused Adm.", "HAMA"};
// Positions are stored here too, in the five ER procedure slots. The list parts from the one above
// at index 10, so an index of one must not be looked up in the other.
const char *const ERProcedureCaptions[13] = {"Adm. and Dcr. at ER", "Stayed > 24 hrs.", "Expired", "HEMO", "CIPD", "CAPD", "APD",
                                             "Reffered", "Sent Home", "ESRD", "Transfered", "Stayed < 24 hrs.", "OTHERS"};
// The order is tied to the patientOption column of StatusOptions and to the disposition table in
// optPatient_Click; the three have to change together.
const char *const PatientCaptions[6] = {"Consultation", "D.O.A / Natural Death", "For Admission", "DAMA/HAMA", "Absconded", "Referred"};

// The visit's status and the option that shows it: the Patient Category for most hospitals, the ER
// Patient Disposition for ZOVA (-1: no option).
struct StatusOption
{
    char status;
    int patientOption;
    int dispositionOption;
};
// Read in both directions: loadVisit goes from status to option, entry from option to status.
// Letters are unique, and so are the options within a column apart from -1. For example 'M' is
// category option 3, but disposition 6 for ZOVA, and 'S' has no category option at all.
constexpr StatusOption StatusOptions[] = {{'E', 0, 0}, {'D', 1, 1}, {'A', 2, 2}, {'M', 3, 6}, {'F', 4, 7},
                                          {'R', 5, -1}, {'S', -1, 3}, {'K', -1, 4}, {'X', -1, 5}};

QString dateText(const QDateTime &t)
{
    return QLocale::c().toString(t.date(), DateFormat);
}

// The parent is passed as the constructor's last argument, after the caption if there is one, and
// it owns the widget. The object name is set in the same step.
template<class W, class... A>
W *named(QWidget *parent, const QString &name, A &&...args)
{
    auto *w = new W(std::forward<A>(args)..., parent);
    w->setObjectName(name);
    return w;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title, bool red = false)
{
    auto *box = named<QGroupBox>(parent, QLatin1String(name), title);
    box->setStyleSheet(red ? QStringLiteral("QGroupBox { color: red; }") : QStringLiteral("QGroupBox { color: #0000C0; }"));
    return box;
}

// A group whose options may all be off: clearing one needs the group's exclusivity off meanwhile.
void clearOption(QRadioButton *option)
{
    QButtonGroup *group = option->group();
    if (group)
        group->setExclusive(false);
    option->setChecked(false);
    if (group)
        group->setExclusive(true);
}

template<std::size_t N>
void clearAll(const std::array<QRadioButton *, N> &options)
{
    for (QRadioButton *o : options)
        clearOption(o);
}

// Gives the index of the first checked option, or -1 for none. Callers depend on the -1: entry
// falls back to its default codes and passesChecks takes it as no choice made.
template<std::size_t N>
int chosen(const std::array<QRadioButton *, N> &options)
{
    for (std::size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return int(i);
    return -1;
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The look-ups' own error box: the error's number, the handler and its description.
void lookUpError(QWidget *parent, const std::exception &e, const char *handler, const QString &title, ui::Icon icon)
{
    // An error that did not come from the database, or one without a code, is shown with number 0,
    // as in "0 txtDoctor_KeyPress  " followed by its text.
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    const QString number = dbError && !dbError->code().isEmpty() ? dbError->code() : QStringLiteral("0");
    ui::showMessage(parent, number + QLatin1String(handler) + QString::fromUtf8(e.what()), title, icon);
}

// Throws instead of handing back a null pointer, so callers can use the reference directly; the
// ones here run inside ui::attempt.
components::clsPatientSearch &patientSearch()
{
    components::clsPatientSearch *p = core::sharedComponents().PatientSearch.get();
    if (!p)
        throw std::runtime_error("The patient-search component is not installed.");
    return *p;
}

} // namespace

// The two numbers are copied before anything can change the session's patient, since the past
// consultations list may later put another visit there. restoreListPatient falls back on these
// copies.
frmUpdateORRecord::frmUpdateORRecord(QWidget *parent) : QDialog(parent)
{
    const core::PatientContext &p = core::session().CurrentPatient;
    m_openedHospNum = p.HospNum;
    m_openedIdNum = p.IdNum;
    createControls();
    buildLayout();
    connectSignals();
}

// Creates the widgets without arranging them. It has to run first, because buildLayout places
// these pointers and connectSignals attaches to them.
void frmUpdateORRecord::createControls()
{
    setObjectName(QStringLiteral("frmUpdateORRecord"));
    setWindowTitle(QStringLiteral("Update Operation Room Record ( Result Entry )"));
    setModal(true);
    for (int i = 0; i < 3; ++i)
        lblPatientName[i] = named<QLabel>(this, QStringLiteral("lblPatientName%1").arg(i));
    lblHospitalNo = named<QLabel>(this, QStringLiteral("lblHospitalNo"));
    lblAdmissionNo = named<QLabel>(this, QStringLiteral("lblAdmissionNo"));
    lblERNo = named<QLabel>(this, QStringLiteral("lblERNo"));
    for (int i = 0; i < 2; ++i) {
        lblBirthDate[i] = named<QLabel>(this, QStringLiteral("lblBirthDate%1").arg(i));
        optSex[i] = named<QRadioButton>(this, QStringLiteral("optSex%1").arg(i), i ? QStringLiteral("Female") : QStringLiteral("Male"));
        optType[i] = named<QRadioButton>(this, QStringLiteral("optType%1").arg(i), i ? QStringLiteral("New") : QStringLiteral("Old"));
    }
    // Shown, not chosen: each pair is a group of its own, and the user cannot change it.
    for (auto *pair : {&optSex, &optType}) {
        auto *group = new QButtonGroup(this);
        for (QRadioButton *o : *pair) {
            group->addButton(o);
            o->setAttribute(Qt::WA_TransparentForMouseEvents);
            o->setFocusPolicy(Qt::NoFocus);
        }
    }
    cmdPastConsultations = named<QPushButton>(this, QStringLiteral("cmdPastConsultations"), QStringLiteral("&Past Consultations"));
    cmdSave = named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdExit = named<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    for (QPushButton *b : {cmdPastConsultations, cmdSave, cmdExit})
        b->setAutoDefault(false);
    // Stays off until applyClientLayout finds a hospital number to list visits for.
    cmdPastConsultations->setEnabled(false);
    tabERRecord = named<QTabWidget>(this, QStringLiteral("tabERRecord"));

    dtpAdmDate = named<QDateEdit>(this, QStringLiteral("dtpAdmDate"));
    dtpAdmDate->setDisplayFormat(DateFormat);
    dtpAdmTime = named<QTimeEdit>(this, QStringLiteral("dtpAdmTime"));
    dtpAdmTime->setDisplayFormat(TimeFormat);
    lblDcrDate = named<QLabel>(this, QStringLiteral("lblDcrDate"), QStringLiteral("Dcr. Date"));
    mskDcrDate = named<QLineEdit>(this, QStringLiteral("mskDcrDate"));
    // A 9 in the mask accepts a digit without demanding one, so a half-filled field still counts
    // as acceptable input and editingFinished still reaches the date check. The space after the
    // semicolon is the filler for empty places.
    mskDcrDate->setInputMask(QStringLiteral("99/99/9999; "));
    lblDcrTime = named<QLabel>(this, QStringLiteral("lblDcrTime"), QStringLiteral("Dcr. Time"));
    dtpDcrTime = named<QTimeEdit>(this, QStringLiteral("dtpDcrTime"));
    dtpDcrTime->setDisplayFormat(TimeFormat);

    fraPatientType = frame(this, "fraPatientType", QStringLiteral("Patient Category"), true);
    // An explicit group is needed, not just a common parent: clearOption switches the group's
    // exclusivity off to leave no option chosen.
    grpPatient = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        optPatient[i] = named<QRadioButton>(fraPatientType, QStringLiteral("optPatient%1").arg(i), QLatin1String(PatientCaptions[i]));
        grpPatient->addButton(optPatient[i], i);
    }
    optPatient[5]->setVisible(false);
    fraERClassification = frame(this, "fraERClassification", QStringLiteral("ER Classification"), true);
    grpERClass = new QButtonGroup(this);
    for (int i = 0; i < 14; ++i) {
        optERClass[i] = named<QRadioButton>(fraERClassification, QStringLiteral("optERClass%1").arg(i), QLatin1String(ERClassCaptions[i]));
        grpERClass->addButton(optERClass[i], i);
    }
    optERClass[10]->setVisible(false);
    optERClass[12]->setVisible(false);
    fraERClass = frame(this, "fraERClass", QStringLiteral("ER Procedure"));
    for (int i = 0; i < 13; ++i)
        chkERClass[i] = named<QCheckBox>(fraERClass, QStringLiteral("chkERClass%1").arg(i), QLatin1String(ERProcedureCaptions[i]));
    fraERClass->setVisible(false);
    fraCondition = frame(this, "fraCondition", QStringLiteral("Condition on Discharge"), true);
    grpCondition = new QButtonGroup(this);
    const QStringList conditions{QStringLiteral("Stable"), QStringLiteral("Critical"), QStringLiteral("Expired")};
    for (int i = 0; i < 3; ++i) {
        optCondition[i] = named<QRadioButton>(fraCondition, QStringLiteral("optCondition%1").arg(i), conditions[i]);
        grpCondition->addButton(optCondition[i], i);
    }
    fraCondition->setVisible(false);
    fraReason = frame(this, "fraReason", QStringLiteral("Reason of Referral"), true);
    txtReasonofReferral = named<QPlainTextEdit>(fraReason, QStringLiteral("txtReasonofReferral"));
    fraReferredTo = frame(this, "fraReferredTo", QStringLiteral("Referred To / Remarks"), true);
    txtReferredTo = named<QLineEdit>(fraReferredTo, QStringLiteral("txtReferredTo"));
    cmdSearchReferral = named<QPushButton>(fraReferredTo, QStringLiteral("cmdSearchReferral"), QStringLiteral("..."));
    cmdSearchReferral->setVisible(false);
    dtpDateTransferred = named<QDateEdit>(fraReferredTo, QStringLiteral("dtpDateTransferred"));
    dtpDateTransferred->setDisplayFormat(DateFormat);
    dtpTimeTransferred = named<QTimeEdit>(fraReferredTo, QStringLiteral("dtpTimeTransferred"));
    dtpTimeTransferred->setDisplayFormat(TimeFormat);
    // The referral frames start closed and are opened by setReferral when an option calls for
    // them.
    fraReason->setEnabled(false);
    fraReferredTo->setEnabled(false);
    // Ten boxes make five rows: 0 to 4 hold the codes and 5 to 9 the descriptions, with row i's
    // description at i + 5. The third service has its code in box 2 and its description in box 7.
    for (int i = 0; i < 10; ++i) {
        txtService[i] = named<QLineEdit>(this, QStringLiteral("txtService%1").arg(i));
        txtDoctor[i] = named<QLineEdit>(this, QStringLiteral("txtDoctor%1").arg(i));
        txtICDCode[i] = named<QLineEdit>(this, QStringLiteral("txtICDCode%1").arg(i));
    }
    for (int i = 0; i < 5; ++i) {
        cmdService[i] = named<QPushButton>(this, QStringLiteral("cmdService%1").arg(i), QStringLiteral("..."));
        cmdSearch[i] = named<QPushButton>(this, QStringLiteral("cmdSearch%1").arg(i), QStringLiteral("..."));
        cmdICD[i] = named<QPushButton>(this, QStringLiteral("cmdICD%1").arg(i), QStringLiteral("..."));
    }
    txtFindings = named<QPlainTextEdit>(this, QStringLiteral("txtFindings"));
    txtMedications = named<QPlainTextEdit>(this, QStringLiteral("txtMedications"));
    txtDietID = named<QLineEdit>(this, QStringLiteral("txtDietID"));
    txtDietName = named<QLineEdit>(this, QStringLiteral("txtDietName"));
    cmdSearchDiet = named<QPushButton>(this, QStringLiteral("cmdSearchDiet"), QStringLiteral("..."));
    txtDietRemarks = named<QLineEdit>(this, QStringLiteral("txtDietRemarks"));
    txtRemarks = named<QPlainTextEdit>(this, QStringLiteral("txtRemarks"));
    for (int i = 0; i < 3; ++i) {
        txtChiefID[i] = named<QLineEdit>(this, QStringLiteral("txtChiefID%1").arg(i));
        lblChiefID[i] = named<QLabel>(this, QStringLiteral("lblChiefID%1").arg(i));
        cmdChiefIDSearch[i] = named<QPushButton>(this, QStringLiteral("cmdChiefIDSearch%1").arg(i), QStringLiteral("..."));
    }
    txtChiefComplaints = named<QPlainTextEdit>(this, QStringLiteral("txtChiefComplaints"));
    txtBriefHistory = named<QPlainTextEdit>(this, QStringLiteral("txtBriefHistory"));

    // No field of the record ever takes an apostrophe.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        ui::KeyFilter::install(box, ui::KeyOption::NoApostrophe);
    for (QPlainTextEdit *box : findChildren<QPlainTextEdit *>())
        ui::KeyFilter::install(box, ui::KeyOption::NoApostrophe);
    // Done once the buttons exist, because findChildren sees just what has been created. Without
    // it, Enter in a field could press one of the "..." buttons.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// Arranges the widgets made by createControls. Putting one into a layout also moves it to that
// layout's parent widget, so the frames created on the dialog end up on their tab page.
void frmUpdateORRecord::buildLayout()
{
    auto *fraName = frame(this, "fraName", QStringLiteral("Patient Name"));
    auto *names = new QGridLayout(fraName);
    const QStringList nameCaptions{QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Middle Name")};
    for (int i = 0; i < 3; ++i) {
        names->addWidget(new QLabel(nameCaptions[i], fraName), 0, i);
        names->addWidget(lblPatientName[i], 1, i);
    }
    auto *fraHospital = frame(this, "fraHospital", QString());
    auto *numbers = new QGridLayout(fraHospital);
    const QList<std::pair<QString, QLabel *>> numberRows{{QStringLiteral("Hospital No."), lblHospitalNo},
                                                         {QStringLiteral("Admission No."), lblAdmissionNo},
                                                         {QStringLiteral("ER No."), lblERNo}};
    for (int i = 0; i < numberRows.size(); ++i) {
        numbers->addWidget(new QLabel(numberRows[i].first, fraHospital), i, 0);
        numbers->addWidget(numberRows[i].second, i, 1);
    }
    auto *fraBirth = frame(this, "fraBirth", QString());
    auto *birth = new QGridLayout(fraBirth);
    birth->addWidget(new QLabel(QStringLiteral("Birth Date"), fraBirth), 0, 0);
    birth->addWidget(lblBirthDate[0], 0, 1);
    birth->addWidget(new QLabel(QStringLiteral("Age"), fraBirth), 1, 0);
    birth->addWidget(lblBirthDate[1], 1, 1);
    auto *fraSex = frame(this, "fraSex", QStringLiteral("Sex"));
    auto *sex = new QVBoxLayout(fraSex);
    sex->addWidget(optSex[0]);
    sex->addWidget(optSex[1]);
    auto *top = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{fraName, fraHospital, fraBirth, fraSex})
        top->addWidget(w);
    top->setStretch(0, 3);

    // Page 0: admission and discharge, the options, the referral, services and doctors.
    auto *page0 = new QWidget(tabERRecord);
    auto *Frame1 = frame(page0, "Frame1", QStringLiteral("Admission Information"));
    auto *adm = new QGridLayout(Frame1);
    adm->addWidget(new QLabel(QStringLiteral("Adm. Date"), Frame1), 0, 0);
    adm->addWidget(dtpAdmDate, 0, 1);
    adm->addWidget(new QLabel(QStringLiteral("Adm. Time"), Frame1), 0, 2);
    adm->addWidget(dtpAdmTime, 0, 3);
    adm->addWidget(lblDcrDate, 1, 0);
    adm->addWidget(mskDcrDate, 1, 1);
    adm->addWidget(lblDcrTime, 1, 2);
    adm->addWidget(dtpDcrTime, 1, 3);
    adm->addWidget(new QLabel(QStringLiteral("Type of Patient"), Frame1), 2, 0);
    adm->addWidget(optType[0], 2, 1);
    adm->addWidget(optType[1], 2, 2);
    auto *category = new QVBoxLayout(fraPatientType);
    for (QRadioButton *o : optPatient)
        category->addWidget(o);
    category->addStretch();
    auto *classification = new QGridLayout(fraERClassification);
    // Seven options to a column: option 9 lands in row 2 of the second column. applyClientLayout
    // later repacks this grid.
    for (int i = 0; i < 14; ++i)
        classification->addWidget(optERClass[i], i % 7, i / 7);
    auto *procedures = new QGridLayout(fraERClass);
    for (int i = 0; i < 13; ++i)
        procedures->addWidget(chkERClass[i], i % 7, i / 7);
    auto *condition = new QHBoxLayout(fraCondition);
    for (QRadioButton *o : optCondition)
        condition->addWidget(o);
    auto *reason = new QVBoxLayout(fraReason);
    reason->addWidget(txtReasonofReferral);
    auto *referred = new QGridLayout(fraReferredTo);
    referred->addWidget(txtReferredTo, 0, 0, 1, 3);
    referred->addWidget(cmdSearchReferral, 0, 3);
    referred->addWidget(new QLabel(QStringLiteral("Date Transferred:"), fraReferredTo), 1, 0);
    referred->addWidget(dtpDateTransferred, 1, 1);
    referred->addWidget(new QLabel(QStringLiteral("Time Transferred:"), fraReferredTo), 1, 2);
    referred->addWidget(dtpTimeTransferred, 1, 3);
    // Shared by the services, doctors and ICD codes: each of the five rows gets an optional label,
    // the code box, its search button and the description box from i + 5. A null label leaves the
    // first column empty.
    auto codeRows = [](QGroupBox *box, const char *label, const std::array<QLineEdit *, 10> &boxes, const std::array<QPushButton *, 5> &buttons) {
        auto *g = new QGridLayout(box);
        for (int i = 0; i < 5; ++i) {
            if (label)
                g->addWidget(new QLabel(QLatin1String(label) + QString::number(i + 1), box), i, 0);
            boxes[i]->setMaximumWidth(90);
            g->addWidget(boxes[i], i, 1);
            g->addWidget(buttons[i], i, 2);
            g->addWidget(boxes[i + 5], i, 3);
            buttons[i]->setMaximumWidth(28);
        }
        g->setColumnStretch(3, 1);
    };
    auto *Frame2 = frame(page0, "Frame2", QStringLiteral("Services"));
    codeRows(Frame2, "Service ID", txtService, cmdService);
    auto *Frame12 = frame(page0, "Frame12", QStringLiteral("Doctors"));
    codeRows(Frame12, "Doctor ID", txtDoctor, cmdSearch);
    auto *left = new QVBoxLayout;
    left->addWidget(Frame1);
    auto *options = new QHBoxLayout;
    options->addWidget(fraPatientType);
    options->addWidget(fraERClassification, 1);
    options->addWidget(fraERClass, 1);
    left->addLayout(options);
    left->addWidget(fraCondition);
    left->addWidget(fraReason);
    left->addWidget(fraReferredTo);
    auto *right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(Frame12);
    right->addStretch();
    // The half-page layouts have no parent until they are added here; that step gives their
    // widgets to page0.
    auto *p0 = new QHBoxLayout(page0);
    p0->addLayout(left, 1);
    p0->addLayout(right, 1);
    // This must stay the first tab, since the refusals from refusalOf name their page by index: 0
    // for dates, condition and procedures, 1 for findings.
    tabERRecord->addTab(page0, QStringLiteral("Admitting/Discharge Info"));

    // Page 1: findings, medications, ICD-10 codes, diet, remarks, complaints and history.
    auto *page1 = new QWidget(tabERRecord);
    auto boxed = [page1](const char *name, const QString &title, QWidget *content) {
        auto *box = frame(page1, name, title);
        (new QVBoxLayout(box))->addWidget(content);
        return box;
    };
    auto *frame3 = frame(page1, "frame3", QStringLiteral("ICD 10 Diagnosis Code"));
    codeRows(frame3, nullptr, txtICDCode, cmdICD);
    auto *Frame4 = frame(page1, "Frame4", QStringLiteral("Patient Diet"));
    auto *diet = new QGridLayout(Frame4);
    txtDietID->setMaximumWidth(90);
    cmdSearchDiet->setMaximumWidth(28);
    diet->addWidget(txtDietID, 0, 0);
    diet->addWidget(cmdSearchDiet, 0, 1);
    diet->addWidget(txtDietName, 0, 2);
    diet->addWidget(new QLabel(QStringLiteral("Diet Remarks:"), Frame4), 1, 0);
    diet->addWidget(txtDietRemarks, 1, 1, 1, 2);
    auto *fraChief = frame(page1, "fraChief", QStringLiteral("Chief Complaints"));
    auto *chief = new QGridLayout(fraChief);
    for (int i = 0; i < 3; ++i) {
        chief->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), fraChief), i, 0);
        txtChiefID[i]->setMaximumWidth(90);
        cmdChiefIDSearch[i]->setMaximumWidth(28);
        chief->addWidget(txtChiefID[i], i, 1);
        chief->addWidget(cmdChiefIDSearch[i], i, 2);
        chief->addWidget(lblChiefID[i], i, 3);
    }
    chief->addWidget(txtChiefComplaints, 3, 0, 1, 4);
    chief->setColumnStretch(3, 1);
    auto *p1 = new QGridLayout(page1);
    p1->addWidget(boxed("fraDiagnosis", QStringLiteral("Diagnosis/Findings"), txtFindings), 0, 0);
    p1->addWidget(boxed("fraMedications", QStringLiteral("Medications"), txtMedications), 1, 0);
    p1->addWidget(frame3, 2, 0);
    p1->addWidget(Frame4, 0, 1);
    p1->addWidget(boxed("fraRemarks", QStringLiteral("Remarks"), txtRemarks), 1, 1);
    p1->addWidget(fraChief, 2, 1);
    p1->addWidget(boxed("fraHistory", QStringLiteral("Brief History"), txtBriefHistory), 3, 0, 1, 2);
    tabERRecord->addTab(page1, QStringLiteral("Other Information"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPastConsultations);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabERRecord, 1);
    layout->addLayout(buttons);
    resize(1100, 700);
}

void frmUpdateORRecord::connectSignals()
{
    // clicked is used, not toggled, so setChecked from code does not run the handler. Loading can
    // therefore check an option quietly, or go through selectPatient when the handler's effects
    // are wanted.
    for (int i = 0; i < 6; ++i)
        connect(optPatient[i], &QRadioButton::clicked, this, [this, i] { optPatient_Click(i); });
    for (int i = 0; i < 14; ++i)
        connect(optERClass[i], &QRadioButton::clicked, this, [this, i] { optERClass_Click(i); });
    // Enter in a code box does the same as its "..." button, through eventFilter. The filter goes
    // on the five code boxes of each kind and not on the description boxes.
    for (int i = 0; i < 5; ++i) {
        connect(cmdSearch[i], &QPushButton::clicked, this, [this, i] { lookUpDoctor(i); });
        connect(cmdService[i], &QPushButton::clicked, this, [this, i] { lookUpService(i); });
        connect(cmdICD[i], &QPushButton::clicked, this, [this, i] { lookUpICD(i); });
        for (QLineEdit *box : {txtDoctor[i], txtService[i], txtICDCode[i]})
            box->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i) {
        connect(cmdChiefIDSearch[i], &QPushButton::clicked, this, [this, i] { lookUpChiefComplaint(i); });
        txtChiefID[i]->installEventFilter(this);
    }
    txtDietID->installEventFilter(this);
    txtReferredTo->installEventFilter(this);
    connect(cmdSearchDiet, &QPushButton::clicked, this, &frmUpdateORRecord::cmdSearchDiet_Click);
    // Runs when the field is left or Enter is pressed, and so catches a date that was only partly
    // typed.
    connect(mskDcrDate, &QLineEdit::editingFinished, this, [this] { mskDcrDate_Validate(); });
    // textEdited reports the user's typing but not setText, so loading or blanking the date starts
    // no check. The length passes 9 when the eight digits and two slashes are all there, and a
    // full date is checked at once.
    connect(mskDcrDate, &QLineEdit::textEdited, this, [this] {
        if (mskDcrDate->text().trimmed().size() > 9)
            mskDcrDate_Validate();
    });
    connect(cmdPastConsultations, &QPushButton::clicked, this, &frmUpdateORRecord::cmdPastConsultations_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUpdateORRecord::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmUpdateORRecord::cmdExit_Click);
}

// The opening: the hospital's layout, the reset when one is due, the condition frame, and the record.
void frmUpdateORRecord::showEvent(QShowEvent *event)
{
    // A dialog can receive further show events, for instance after being hidden. m_shown limits
    // the loading to the first, as a later one would overwrite what the user has typed.
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    applyClientLayout();
    core::Session &s = core::session();
    // The flag is set by an earlier save of this screen and used up here, before resetScreen runs,
    // so a failure there does not repeat the reset next time.
    if (s.ORRecordResetPending) {
        s.ORRecordResetPending = false;
        resetScreen();
    } else {
        LoadORRecord();
    }
    // Comes after the load, which does not depend on the frame being visible to check one of its
    // options.
    placeConditionFrame();
}

void frmUpdateORRecord::applyClientLayout()
{
    const core::Session &s = core::session();
    cmdPastConsultations->setEnabled(!s.CurrentPatient.HospNum.isEmpty());
    applyHospitalLayout(*this, s.SystemSettings.ShowReferredACC());
    // The options the hospital keeps, in their order, without the gaps of the hidden ones.
    if (auto *grid = qobject_cast<QGridLayout *>(fraERClassification->layout())) {
        // isHidden() reports an option that was itself hidden, whereas isVisible() would also be
        // false for one whose parent is not on screen yet. Hidden options leave the grid but stay
        // children of the frame, so their pointers and indexes remain usable. The ninth option
        // kept has shown at 8 and goes to row 1 of the second column.
        int shown = 0;
        for (QRadioButton *o : optERClass) {
            grid->removeWidget(o);
            if (!o->isHidden()) {
                grid->addWidget(o, shown % 7, shown / 7);
                ++shown;
            }
        }
    }
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + s.CurrentPatient.PatientName);
}

// Brings the screen to its after-save starting state and then loads the current patient over it.
// The order matters: the defaults set here survive where the load has nothing to put in their
// place.
void frmUpdateORRecord::resetScreen()
{
    for (QLabel *l : {lblAdmissionNo, lblBirthDate[0], lblBirthDate[1], lblERNo, lblHospitalNo, lblPatientName[0], lblPatientName[1],
                      lblPatientName[2]})
        l->clear();
    for (int i = 0; i < 5; ++i) {
        txtDoctor[i]->clear();
        txtDoctor[i]->setEnabled(true);
    }
    txtFindings->clear();
    txtMedications->clear();
    // These go through clearOption because an exclusive group refuses to uncheck its current
    // option.
    clearAll(optSex);
    clearAll(optType);
    optPatient[0]->setVisible(false);
    for (int i : {1, 2, 4})
        clearOption(optPatient[i]);
    // Runs the click handler as well, so the referral frames and any linked ER class follow the
    // default. A status read by LoadORRecord can then replace it.
    selectPatient(3);
    LoadORRecord();
    cmdPastConsultations->setEnabled(!core::session().CurrentPatient.HospNum.isEmpty());
}

void frmUpdateORRecord::placeConditionFrame()
{
    // createControls left the frame hidden; without the setting it stays that way and entry leaves
    // the stored condition alone.
    if (!core::session().SystemSettings.ShowConditionDischarge())
        return;
    fraCondition->setVisible(true);
    txtReasonofReferral->setMinimumHeight(40);
}

// Selecting from code runs what a click runs.
void frmUpdateORRecord::selectPatient(int index)
{
    optPatient[index]->setChecked(true);
    optPatient_Click(index);
}

void frmUpdateORRecord::selectERClass(int index)
{
    optERClass[index]->setChecked(true);
    optERClass_Click(index);
}

// Fills the screen from the session's current patient and does nothing when either number is
// missing. The visit has to open first, because loadVisit reads the component it fills. The pieces
// that follow fail separately, so an error in the history still lets the emergency record and the
// patient's name load.
void frmUpdateORRecord::LoadORRecord()
{
    const core::PatientContext &p = core::session().CurrentPatient;
    if (p.IdNum.isEmpty() || p.HospNum.isEmpty())
        return;
    // The load reads each record once, whichever of its pieces asks for it.
    db::RepeatedReads reads(core::connection());
    bool opened = false;
    ui::attempt(this, [&] {
        // Opening reads the visit afresh; refreshing the one held before would read another visit first.
        components::clsOutPatient &visit = patientSearch().PatientClass().clsOutPatient();
        // Local copies are passed, which keeps the session's own numbers out of the component's
        // reach.
        QString idNum = p.IdNum;
        QString hospNum = p.HospNum;
        opened = visit.OpenOutPatient(idNum, hospNum);
    });
    // Reached with false both when the visit was not found and when opening it threw; the fields
    // keep what they had.
    if (!opened)
        return;
    ui::attempt(this, [this] { loadVisit(); });
    loadHistory();
    loadEmergencyRecord();
    ui::attempt(this, [this] { loadPatient(); });
}

// Steps 3 to 9: what the patient-search component holds of the visit.
void frmUpdateORRecord::loadVisit()
{
    const core::PatientContext &p = core::session().CurrentPatient;
    const components::clsOutPatient &v = patientSearch().PatientClass().clsOutPatient();
    // The two labels come before the steps that may throw. loadHistory, loadEmergencyRecord and
    // loadPatient take their keys from them, and so does the save.
    lblHospitalNo->setText(p.HospNum);
    lblAdmissionNo->setText(p.IdNum);
    dtpAdmDate->setDate(v.AdmissionDate.date());
    dtpAdmTime->setTime(v.AdmissionDate.time());
    // Refreshes the session's ServerDate, which the next line offers as the discharge of a visit
    // that has none. mskDcrDate_Validate uses the same value as its upper limit.
    core::GetServerDate();
    const QDateTime discharge = v.DischargeDate.isValid() ? v.DischargeDate : core::session().ServerDate;
    mskDcrDate->setText(dateText(discharge));
    dtpDcrTime->setTime(discharge.time());
    // Has to be set before the options below are selected: optERClass_Click may write this value
    // back into the discharge fields.
    m_loadedDischarge = QDateTime(discharge.date(), dtpDcrTime->time());
    if (v.OPDType == u"O")
        optType[0]->setChecked(true);
    else if (v.OPDType == u"N")
        optType[1]->setChecked(true);
    const bool zova = IsClient(Clients::ZOVA);
    // The letters are unique, so at most one entry matches and an unknown status selects nothing.
    // ZOVA shows the status among the ER classes and the others in the patient category.
    for (const StatusOption &o : StatusOptions) {
        if (v.OPDStatus != QChar::fromLatin1(o.status))
            continue;
        // Tells optPatient_Click that option 2 comes from the stored status, so opening a patient
        // already marked for admission does not ask for confirmation.
        if (o.status == 'A')
            m_loadedForAdmission = true;
        if (zova && o.dispositionOption >= 0)
            selectERClass(o.dispositionOption);
        else if (!zova && o.patientOption >= 0)
            selectPatient(o.patientOption);
    }
    // The component keeps its five services, doctors and diagnoses as separate members; the arrays
    // of pointers let one loop fill the rows, code at i and description at i + 5.
    const components::CodeDescription *services[] = {&v.Service1, &v.Service2, &v.Service3, &v.Service4, &v.Service5};
    const components::DoctorRef *doctors[] = {&v.Doctor1, &v.Doctor2, &v.Doctor3, &v.Doctor4, &v.Doctor5};
    const components::CodeDescription *codes[] = {&v.OPDHistory.Diagnosis1, &v.OPDHistory.Diagnosis2, &v.OPDHistory.Diagnosis3,
                                                  &v.OPDHistory.Diagnosis4, &v.OPDHistory.Diagnosis5};
    for (int i = 0; i < 5; ++i) {
        txtService[i]->setText(services[i]->Code);
        txtService[i + 5]->setText(services[i]->Description);
        txtDoctor[i]->setText(doctors[i]->Code);
        txtDoctor[i + 5]->setText(doctors[i]->CompleteName);
        txtICDCode[i]->setText(codes[i]->Code);
        txtICDCode[i + 5]->setText(codes[i]->Description);
    }
    txtFindings->setPlainText(v.OPDHistory.Findings);
    txtMedications->setPlainText(v.OPDHistory.Medications);
    txtChiefComplaints->setPlainText(v.OPDHistory.ChiefComplaint);
}

// Steps 10 and 17: the brief history and the chief complaints of the visit's history.
void frmUpdateORRecord::loadHistory()
{
    std::optional<OutpatientHistoryRecord> h;
    // A failed read and a visit without history both end here, leaving the texts loadVisit has
    // set.
    if (!ui::attempt(this, [&] { h = outpatientHistoryRecord(core::connection(), lblAdmissionNo->text()); }) || !h)
        return;
    txtBriefHistory->setPlainText(h->BriefHistory);
    // Replaces the complaint text that loadVisit took from the patient-search component, so the
    // history record has the last word.
    txtChiefComplaints->setPlainText(h->ChiefComplaints);
    for (int i = 0; i < 3; ++i) {
        txtChiefID[i]->setText(h->ChiefComplaintID[i]);
        // A blank code gets a blank description without a look-up.
        lblChiefID[i]->setText(h->ChiefComplaintID[i].trimmed().isEmpty() ? QString() : core::GetChiefComplaint(h->ChiefComplaintID[i]));
    }
}

// Steps 11 to 15: the visit's emergency record; without one the fields stay as they are, the transfer
// pickers on the server's clock.
void frmUpdateORRecord::loadEmergencyRecord()
{
    const core::Session &s = core::session();
    std::optional<ERMasterRecord> er;
    // A failed read leaves here before the pickers are touched; a missing record goes on and gets
    // the server's time.
    if (!ui::attempt(this, [&] { er = erMasterRecord(core::connection(), lblHospitalNo->text(), lblAdmissionNo->text()); }))
        return;
    // Tried separately, so that a failure to read the clock does not stop the record itself from
    // being shown.
    ui::attempt(this, [] { core::GetServerDate(); });
    QDateTime transferred = s.ServerDate;
    if (er) {
        lblERNo->setText(er->ERNum);
        if (IsClient(Clients::ZOVA)) {
            // The slots hold box indexes as text. Blank, non-numeric and out-of-range values are
            // skipped: "3", "" and "13" tick just box 3, since the boxes run from 0 to 12.
            for (const QString &id : er->ERClassID) {
                bool number = false;
                const int index = id.trimmed().toInt(&number);
                if (number && index >= 0 && index < int(chkERClass.size()))
                    chkERClass[index]->setChecked(true);
            }
        } else if (!er->ERClassification.trimmed().isEmpty()) {
            bool number = false;
            const int index = er->ERClassification.trimmed().toInt(&number);
            // The range test protects the array, as the text comes from the database; 0 to 13 are
            // accepted.
            if (number && index >= 0 && index < int(optERClass.size()))
                selectERClass(index);
        }
        // The referral texts must follow selectERClass, whose handler clears both boxes for most
        // classes. Set earlier, they would be lost again.
        txtReasonofReferral->setPlainText(er->ReasonofReferral);
        txtReferredTo->setText(er->ReferredTo);
        txtRemarks->setPlainText(er->DischargeRemarks);
        if (er->DateTimeTransferred.isValid())
            transferred = er->DateTimeTransferred;
        // The stored text is the option's index as entry wrote it, so "1" checks Critical.
        if (s.SystemSettings.ShowConditionDischarge() && !er->DischargeCondition.trimmed().isEmpty()) {
            bool number = false;
            const int index = er->DischargeCondition.trimmed().toInt(&number);
            if (number && index >= 0 && index < int(optCondition.size()))
                optCondition[index]->setChecked(true);
        }
    }
    dtpDateTransferred->setDate(transferred.date());
    dtpTimeTransferred->setTime(transferred.time());
}

// Step 16: the patient master.
void frmUpdateORRecord::loadPatient()
{
    components::clsPatientSearch &search = patientSearch();
    // When the patient is not found at first opening the name labels stay empty, and passesChecks
    // then refuses to save.
    if (!search.ValidatePatient(lblHospitalNo->text()))
        return;
    const components::clsPatient &m = search.PatientMaster();
    lblPatientName[0]->setText(m.Lastname);
    lblPatientName[1]->setText(m.FirstName);
    lblPatientName[2]->setText(m.MiddleName);
    if (m.Sex == u"M")
        optSex[0]->setChecked(true);
    else if (m.Sex == u"F")
        optSex[1]->setChecked(true);
    lblBirthDate[0]->setText(m.BirthDate.isValid() ? QLocale::c().toString(m.BirthDate, DateFormat) : QString());
    // Age counts from the server's date, not the workstation's, in whole blocks of 365 days: 7299
    // days show as 19 and 7300 as 20. The date was refreshed by the earlier load steps.
    const QDate today = core::session().ServerDate.date();
    lblBirthDate[1]->setText(m.BirthDate.isValid() ? QString::number(m.BirthDate.daysTo(today) / 365) : QString());
}

// Opens or closes both referral frames together. Closing also empties their texts, so a reason
// left from an earlier choice is not saved.
void frmUpdateORRecord::setReferral(bool enabled, const QString &reason, const QString &referredTo)
{
    fraReason->setEnabled(enabled);
    fraReferredTo->setEnabled(enabled);
    if (!enabled) {
        txtReasonofReferral->clear();
        txtReferredTo->clear();
    }
    // An empty reason leaves both titles alone, whatever referredTo holds.
    if (!reason.isEmpty()) {
        fraReason->setTitle(reason);
        fraReferredTo->setTitle(referredTo);
    }
}

// Applies what a patient category implies for the ER classes and the referral frames. It runs for
// clicks and through selectPatient. Option 2 needs the user's confirmation unless the visit was
// loaded with that status.
void frmUpdateORRecord::optPatient_Click(int index)
{
    const bool xz = IsClient(Clients::XZ);
    if (index != 2 || m_loadedForAdmission) {
        optERClass[7]->setEnabled(true);
        optERClass[8]->setEnabled(true);
    } else if (ui::showMessage(this,
                               QStringLiteral("Are you sure that this patient is for admission? \n\nThis will prompt the Admitting "
                                              "department to admit this patient.\nPlease verify correctly that the discharge date is "
                                              "the same as current date."),
                               QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes) {
        // A patient for admission can be neither Referred nor Sent Home, so classes 7 and 8 are
        // unchecked before being disabled; disabling alone would leave the choice standing.
        for (int i : {7, 8}) {
            clearOption(optERClass[i]);
            optERClass[i]->setEnabled(false);
        }
        if (IsClient(Clients::TRAW))
            selectERClass(0);
    } else {
        optERClass[7]->setEnabled(true);
        optERClass[8]->setEnabled(true);
        // Declining leaves no category chosen, which entry would save as "E"; the option checked
        // before the click does not come back.
        clearOption(optPatient[2]);
    }
    // The exemption serves one call, so a later click on option 2 asks again.
    m_loadedForAdmission = false;
    // For XZ the category also drives the referral: option 5 titles it as a referral, option 1 as
    // a transfer, and the others close and empty it.
    if (xz) {
        if (index == 5) {
            setReferral(true, QStringLiteral("Reason of Referral"), QStringLiteral("Referred To"));
        } else {
            setReferral(false);
            if (index == 1)
                setReferral(true, QStringLiteral("Reason of Transfer"), QStringLiteral("Transferred To"));
        }
    }
    // Comes last because selectERClass runs optERClass_Click, which sets the referral frames anew;
    // with this setting on, the class decides their final state.
    if (core::session().SystemSettings.ERAdmDcrDisposition()) {
        selectERClass(0);
        // Indexed by patient category. Option 1 moves on to class 2 and option 5 to class 7, while
        // -1 leaves option 2 on the class 0 selected just above.
        const int disposition[] = {8, 2, -1, 8, 0, 7};
        if (index >= 0 && index < 6 && disposition[index] >= 0)
            selectERClass(disposition[index]);
    }
}

// Sets the referral frames and the discharge fields to match the class. loadEmergencyRecord
// reaches it through selectERClass, so whatever this clears must be filled in afterwards.
void frmUpdateORRecord::optERClass_Click(int index)
{
    const bool xz = IsClient(Clients::XZ);
    // Outside XZ the reason is empty, so the frames open under the titles they already have.
    if (index == 7)
        setReferral(true, xz ? QStringLiteral("Reason of Referral") : QString(), QStringLiteral("Referred To"));
    else
        setReferral(false);
    if (index == 9 && xz)
        setReferral(true, QStringLiteral("Reason of Transfer"), QStringLiteral("Transferred To"));
    // Under this setting class 2 means no discharge date: the fields are hidden and the date
    // blanked, so entry produces a null discharge. noDischargeDate tests the same pair of
    // conditions. Another class shows the fields again with the loaded date and time.
    if (core::session().SystemSettings.ERNoDcrDateForAdm()) {
        if (index == 2) {
            showDischargeFields(false);
            mskDcrDate->setText(EmptyDate);
        } else {
            showDischargeFields(true);
            mskDcrDate->setText(dateText(m_loadedDischarge));
            dtpDcrTime->setTime(m_loadedDischarge.time());
        }
    }
}

void frmUpdateORRecord::showDischargeFields(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblDcrDate, mskDcrDate, lblDcrTime, dtpDcrTime})
        w->setVisible(shown);
}

bool frmUpdateORRecord::dischargeDateEmpty() const
{
    // The slashes belong to the mask and are present even with nothing typed, so they are removed
    // before the test.
    return mskDcrDate->text().remove(u'/').trimmed().isEmpty();
}

// A partial or impossible date, such as 02/30/2024, gives a null QDateTime instead of a guess.
// Callers tell an empty field from a wrong one through dischargeDateEmpty.
QDateTime frmUpdateORRecord::typedDischarge() const
{
    const QDate d = QLocale::c().toDate(mskDcrDate->text().trimmed(), DateFormat);
    return d.isValid() ? QDateTime(d, dtpDcrTime->time()) : QDateTime();
}

bool frmUpdateORRecord::noDischargeDate() const
{
    return core::session().SystemSettings.ERNoDcrDateForAdm() && optERClass[2]->isChecked();
}

// Accepts a day from the admission date to the server's date, both included: admitted on 03/10
// with the server at 03/12, 03/09 and 03/13 are refused. Times are left to refusalOf at saving. A
// refusal blanks the field and returns to it.
bool frmUpdateORRecord::mskDcrDate_Validate()
{
    if (noDischargeDate() || m_checkingDate)
        return true;
    const QDateTime typed = typedDischarge();
    const bool refused = dischargeDateEmpty() || !typed.isValid() || typed.date() < dtpAdmDate->date()
                         || typed.date() > core::session().ServerDate.date();
    if (!refused)
        return true;
    // The message box takes the focus from the field, which can fire editingFinished and enter
    // this method again; the flag turns that second call into an immediate return.
    m_checkingDate = true;
    ui::showMessage(this, QStringLiteral("Invalid discharge date."), Notification, ui::Icon::Information);
    mskDcrDate->setText(EmptyDate);
    mskDcrDate->setFocus();
    m_checkingDate = false;
    return false;
}

void frmUpdateORRecord::moveOn(QWidget *from)
{
    if (QWidget *next = from->nextInFocusChain())
        next->setFocus();
}

// Gives the code boxes their keyboard handling: Enter starts the search that belongs to the box.
// Returning true consumes the key, so neither the field nor the dialog acts on it as well.
bool frmUpdateORRecord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == txtReferredTo) {
        // The referred-to box takes Backspace and Enter only; its text comes from the referral search.
        if (isEnter(key))
            moveOn(txtReferredTo);
        // Enter has already moved the focus and is consumed here with the other keys; Backspace
        // goes through to the field.
        return key->key() != Qt::Key_Backspace;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != txtChiefID[i])
            continue;
        // Backspace removes the whole code together with its description, so the label cannot
        // describe a code that has been half erased.
        if (key->key() == Qt::Key_Backspace) {
            txtChiefID[i]->clear();
            lblChiefID[i]->clear();
            return true;
        }
        if (isEnter(key)) {
            lookUpChiefComplaint(i);
            return true;
        }
    }
    if (!isEnter(key))
        return QDialog::eventFilter(watched, event);
    if (watched == txtDietID) {
        cmdSearchDiet_Click();
        return true;
    }
    // The continue passes over rows that do not own the event, so the return below is reached only
    // after a look-up has run.
    for (int i = 0; i < 5; ++i) {
        if (watched == txtDoctor[i])
            lookUpDoctor(i);
        else if (watched == txtService[i])
            lookUpService(i);
        else if (watched == txtICDCode[i])
            lookUpICD(i);
        else
            continue;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Resolves the typed code, or whatever the search settles on, and writes code and name as a pair.
// A code that is not found is reported and both boxes keep their contents; focus moves on after a
// hit.
void frmUpdateORRecord::lookUpDoctor(int row)
{
    try {
        components::clsCodeSearch &codes = core::codeSearch();
        if (codes.SearchListing(txtDoctor[row]->text(), 1)) {
            const components::DoctorItem &d = codes.DoctorRecord();
            txtDoctor[row]->setText(d.ResultCode);
            // The name goes five places further on, the description half of the array, in the form
            // "Last, First".
            txtDoctor[row + 5]->setText(d.Lastname.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed());
            moveOn(txtDoctor[row]);
        } else {
            ui::showMessage(this, QStringLiteral("Doctor code does not exist."), Notification, ui::Icon::Information);
        }
    } catch (const std::exception &e) {
        lookUpError(this, e, " txtDoctor_KeyPress  ", QApplication::applicationDisplayName(), ui::Icon::NoIcon);
    }
}

// Works as lookUpDoctor does, on the services listing. The code in the box is what entry later
// saves; the description is for display.
void frmUpdateORRecord::lookUpService(int row)
{
    try {
        components::clsCodeSearch &codes = core::codeSearch();
        if (codes.SearchListing(txtService[row]->text(), 9)) {
            txtService[row]->setText(codes.ServiceRecord().ResultCode);
            txtService[row + 5]->setText(codes.ServiceRecord().Service);
            moveOn(txtService[row]);
        } else {
            ui::showMessage(this, QStringLiteral("Service code does not exist."), Notification, ui::Icon::Information);
        }
    } catch (const std::exception &e) {
        lookUpError(this, e, " txtService_KeyPress  ", QApplication::applicationDisplayName(), ui::Icon::NoIcon);
    }
}

// Unlike the doctor and service searches, an unknown code brings no message from here, and the row
// is left as typed.
void frmUpdateORRecord::lookUpICD(int row)
{
    ui::attempt(this, [&] {
        components::ICDCodeSearch *icd = core::sharedComponents().IcdSearch.get();
        if (!icd)
            throw std::runtime_error("The ICD-10 search component is not installed.");
        if (icd->ValidateICDCode(txtICDCode[row]->text(), QStringLiteral("Diagnosis"))) {
            txtICDCode[row]->setText(icd->clsICD().ICDCode);
            txtICDCode[row + 5]->setText(icd->clsICD().Description);
        }
    });
    // Outside the attempt, so the focus moves on after a hit, a miss or an error.
    moveOn(txtICDCode[row]);
}

void frmUpdateORRecord::lookUpChiefComplaint(int row)
{
    try {
        components::clsCodeSearch &codes = core::codeSearch();
        // The section has to be set before the search, which it applies to. A hit is read from
        // OtherRevenueRecord.
        codes.setOtherSectionID(QStringLiteral("AA"));
        if (codes.SearchListing(txtChiefID[row]->text().trimmed(), 21)) {
            txtChiefID[row]->setText(codes.OtherRevenueRecord().ResultCode);
            lblChiefID[row]->setText(u' ' + codes.OtherRevenueRecord().OtherRevenue);
            moveOn(txtChiefID[row]);
        } else {
            ui::showMessage(this, QStringLiteral("Chief complaint code does not exist."), Notification, ui::Icon::Information);
        }
    } catch (const std::exception &e) {
        lookUpError(this, e, " txtChiefID_KeyPress  ", QStringLiteral("Warning"), ui::Icon::Critical);
    }
}

void frmUpdateORRecord::cmdSearchDiet_Click()
{
    ui::attempt(this, [this] {
        components::clsCodeSearch &codes = core::codeSearch();
        if (codes.SearchListing(txtDietID->text(), 6)) {
            txtDietName->setText(codes.DietRecord().Diet);
            txtDietID->setText(codes.DietRecord().ResultCode);
        }
        // Runs after the search so that it uses the code now in the box, whether found or typed.
        // Without a remark for that diet the present text stays.
        if (const std::optional<QString> remark = dietRemark(core::connection(), txtDietID->text()))
            txtDietRemarks->setText(*remark);
    });
}

// The list reads the session's patient, so the hospital number on screen is put there first. If
// its load fails the list is not shown.
void frmUpdateORRecord::cmdPastConsultations_Click()
{
    core::session().CurrentPatient.HospNum = lblHospitalNo->text();
    frmPastConsultaion list(this);
    if (ui::attempt(this, [&] { list.Form_Load(); }))
        ui::execModal(list);
    // Follows however the list closed. A double-click has put the chosen visit into the session;
    // otherwise the visit set there is read again.
    LoadORRecord();
}

void frmUpdateORRecord::cmdExit_Click()
{
    // A successful save leaves this way too, so the dialog's result does not tell a caller whether
    // the record was saved.
    reject();
}

// However the record closes, the station's patient is the list's again.
void frmUpdateORRecord::done(int result)
{
    restoreListPatient();
    QDialog::done(result);
}

// Takes the selection from the first patient list found among the application's windows, with the
// hospital number in column 1 and the admission number in column 2. If there is no list, the
// numbers copied when the dialog was created are used.
void frmUpdateORRecord::restoreListPatient()
{
    core::PatientContext &p = core::session().CurrentPatient;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *list = top->findChild<shell::frmSearch *>();
        if (!list)
            continue;
        // A list without a selected patient row leaves no current patient, never its headings.
        const controls::FlexGrid &grid = list->grid();
        const int row = grid.Row();
        p.HospNum = row >= 1 ? grid.TextMatrix(row, 1) : QString();
        p.IdNum = row >= 1 ? grid.TextMatrix(row, 2) : QString();
        return;
    }
    p.HospNum = m_openedHospNum;
    p.IdNum = m_openedIdNum;
}

// Copies the screen into the values saveORRecord writes, without checking them; passesChecks has
// to come first. SignedInUserID is left for the caller to fill in.
ORRecordEntry frmUpdateORRecord::entry(const QString &userId) const
{
    ORRecordEntry e;
    e.HospNum = lblHospitalNo->text().trimmed();
    e.IdNum = lblAdmissionNo->text().trimmed();
    e.Status = QStringLiteral("E");
    const bool zova = IsClient(Clients::ZOVA);
    // The group that shows the status depends on the hospital, as in loadVisit, so a status is
    // read from where it was displayed.
    const int category = zova ? chosen(optERClass) : chosen(optPatient);
    // The category >= 0 test keeps "nothing chosen" from matching the table's own -1 entries;
    // without it an empty patient category would run through S and K and be saved as "X". Option 3
    // gives "M", and a ZOVA class without an entry, such as 9, keeps "E".
    for (const StatusOption &o : StatusOptions)
        if (category >= 0 && (zova ? o.dispositionOption : o.patientOption) == category)
            e.Status = QString(QChar::fromLatin1(o.status));
    const int classification = chosen(optERClass);
    e.Classification = classification >= 0 ? QString::number(classification) : QStringLiteral("8");
    for (int i = 0; i < 5; ++i) {
        e.Services[i] = txtService[i]->text();
        e.Doctors[i] = txtDoctor[i]->text();
        e.IcdCodes[i] = txtICDCode[i]->text();
    }
    e.Findings = txtFindings->toPlainText();
    e.Medications = txtMedications->toPlainText();
    e.ChiefComplaints = txtChiefComplaints->toPlainText();
    e.Admission = QDateTime(dtpAdmDate->date(), dtpAdmTime->time());
    // A hidden discharge field was blanked by optERClass_Click, so it ends as null here and is
    // stored without a date.
    e.Discharge = dischargeDateEmpty() ? QDateTime() : typedDischarge();
    e.ReasonofReferral = txtReasonofReferral->toPlainText();
    e.ReferredTo = txtReferredTo->text();
    e.UserID = userId;
    e.Remarks = txtRemarks->toPlainText();
    // The pickers always show some time, so class 7 decides whether it counts; for other classes
    // the value stays null and the save clears the column.
    if (optERClass[7]->isChecked())
        e.Transferred = QDateTime(dtpDateTransferred->date(), dtpTimeTransferred->time());
    for (int i = 0; i < 3; ++i)
        e.ChiefComplaintIDs[i] = txtChiefID[i]->text();
    e.BriefHistory = txtBriefHistory->toPlainText();
    e.WriteCondition = core::session().SystemSettings.ShowConditionDischarge();
    // Index 0 is a real choice, so the test is against -1 and the optional stays empty when
    // nothing is checked.
    if (const int condition = chosen(optCondition); condition >= 0)
        e.Condition = condition;
    e.WriteERProcedures = zova;
    int slot = 0;
    // Ticks fill the slots from the front in box order: boxes 2 and 9 give "2", "9" and three
    // blanks. The slot limit keeps the writes within the array, while passesChecks is what tells
    // the user about a sixth tick.
    for (int i = 0; i < int(chkERClass.size()) && slot < MaxERProcedures; ++i)
        if (zova && chkERClass[i]->isChecked())
            e.ERClassIDs[slot++] = QString::number(i);
    return e;
}

// Gathers what refusalOf needs and shows its answer: the message, then the page and the field to
// correct. True means nothing was shown and saving may go on.
bool frmUpdateORRecord::passesChecks()
{
    const core::Session &s = core::session();
    ORRecordCheck k;
    // The last name is filled from the patient master, so an empty label means that load did not
    // succeed.
    k.patientLoaded = !lblPatientName[0]->text().isEmpty();
    k.dischargeDateEmpty = dischargeDateEmpty();
    k.admission = QDateTime(dtpAdmDate->date(), dtpAdmTime->time());
    k.discharge = typedDischarge();
    k.noDischargeDate = noDischargeDate();
    k.requireFindings = s.SystemSettings.RequireAdmDiagIfForAdm();
    k.findings = txtFindings->toPlainText();
    k.requireCondition = s.SystemSettings.ShowConditionDischarge();
    k.conditionChosen = chosen(optCondition) >= 0;
    // The procedure boxes count for ZOVA alone; elsewhere the number stays 0 and the limit is met.
    if (IsClient(Clients::ZOVA))
        for (QCheckBox *box : chkERClass)
            k.tickedProcedures += box->isChecked() ? 1 : 0;
    const std::optional<ORRecordRefusal> refusal = refusalOf(k);
    if (!refusal)
        return true;
    ui::showMessage(this, refusal->text, Notification, ui::Icon::Critical);
    // The page is turned before the focus is set, because a field on a hidden page cannot usefully
    // take it.
    if (refusal->page >= 0)
        tabERRecord->setCurrentIndex(refusal->page);
    if (refusal->focusFindings)
        txtFindings->setFocus();
    return false;
}

bool frmUpdateORRecord::hasPendingRequests()
{
    components::clsRequest *requests = core::sharedComponents().NurseRequests.get();
    // Throwing makes the caller stop. Returning false here would read as "no requests pending" and
    // let the save continue.
    if (!requests)
        throw std::runtime_error("The nursing-activity component is not installed.");
    db::ResultSet rs = requests->GetRequests(components::ConnectionString(core::connection()), lblAdmissionNo->text().trimmed(),
                                             QStringLiteral("2"));
    return rs.next();
}

// Runs the save in stages, each of which can end it with the dialog still open: field checks,
// transaction user, pending requests, the CF4 requirements, then the write. Just a confirmed
// commit closes the screen.
void frmUpdateORRecord::cmdSave_Click()
{
    const core::Session &s = core::session();
    if (!passesChecks())
        return;
    // What was on the screen when Save was clicked is what is saved.
    ORRecordEntry record = entry(QString());
    if (!core::askTransactionUser(this, QStringLiteral("Transaction was not saved. \nAre you sure you want to continue?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Question))
        return;
    // Available only after the user dialog has succeeded. The session is held by reference, so
    // this reads the value just validated. It is also the user the commit look-up searches for.
    record.UserID = s.ValidatedUserID;
    record.SignedInUserID = s.CurrentUser.EmployeeCode;
    bool pending = false;
    // Both a failed query and a missing component stop the save, since it would then be unknown
    // whether requests are open. With the setting on, the query is skipped and pending stays
    // false.
    if (!s.SystemSettings.ERNoDcrDateForAdm() && !ui::attempt(this, [&] { pending = hasPendingRequests(); }))
        return;
    if (pending) {
        ui::showMessage(this, QStringLiteral("Records indicate that this patient has pending requests. \nYou can`t discharge this patient."),
                        Notification, ui::Icon::Critical);
        return;
    }
    if (s.SystemSettings.DcrOrderValidateCF4()) {
        bool complete = false;
        const bool asked = ui::attempt(this, [&] {
            const auto &user = core::sharedComponents().CurrentUser;
            if (!user)
                throw std::runtime_error("Nobody is signed in.");
            components::clsCF4 &cf4 = user->KORVEXCLASSES().clsCF4();
            // The visit and the employee must be set on the component before ValidateRequirements,
            // which receives no arguments. The numbers come from the copied record, not from the
            // fields.
            cf4.IdNum = record.IdNum;
            cf4.EmployeeCode = record.UserID;
            complete = cf4.ValidateRequirements();
        });
        // Stops for an error as well as for requirements not met; no further message is shown from
        // here.
        if (!asked || !complete)
            return;
    }
    ORRecordSaved saved;
    // The box of a failure comes once the transaction has rolled back.
    if (!ui::attempt(this, [&] { saved = saveORRecord(core::connection(), record); }))
        return;
    // saveORRecord can return without a confirmed commit, so a return without an exception is not
    // yet a success.
    switch (saved.Commit.outcome) {
    case db::CommitOutcome::RolledBack:
        ui::showMessage(this,
                        QStringLiteral("The database stopped answering while the OR record was being saved. Once it answered "
                                       "again, it was found not saved. Please save again."),
                        Notification, ui::Icon::Warning);
        // The fields and the Save button stay as they are, so the user can repeat the save.
        return;
    case db::CommitOutcome::Unknown:
        // Saving again could apply the record a second time, the profile entry included, so the
        // button is off until the patient is reopened and the true state is read.
        cmdSave->setEnabled(false);
        ui::showMessage(this,
                        QStringLiteral("The database stopped answering while the OR record was being saved, and it cannot be "
                                       "found out whether it was saved. Close this window and open the patient again to see "
                                       "what the record holds."),
                        Notification, ui::Icon::Critical);
        return;
    case db::CommitOutcome::Committed:
        break;
    }
    ui::showMessage(this, QStringLiteral("OR record successfully updated."), Notification, ui::Icon::Warning);
    // Done before this dialog closes: the list is refreshed first, and done() then takes the
    // current patient from the row selected in it.
    closeWorkingScreens();
    // Meant for the next opening of the screen; this one has already passed its first show and
    // does not look at the flag again.
    core::session().ORRecordResetPending = true;
    cmdExit_Click();
}

// Closes the other screens named here, then runs Command1_Click on the first patient list found.
void frmUpdateORRecord::closeWorkingScreens()
{
    for (const char *form : {"frmFinal", "frmCharge", "frmCashAssessment", "frmRecievable"})
        core::closeScreen(this, QLatin1String(form));
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = top->findChild<shell::frmSearch *>()) {
            // The record is already committed at this point, so an error in the list is handled
            // here and does not keep the dialog from closing.
            ui::attempt(this, [list] { list->Command1_Click(); });
            return;
        }
}

} // namespace discharge
