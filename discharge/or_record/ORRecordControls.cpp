// The discharge record's controls, by the names the hospitals' layouts use, and where they stand.
#include "frmUpdateORRecord.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ORRecordForm.h"
#include "modGlobals.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace discharge {

using namespace or_record;

namespace {

// The position is the button's id in grpERClass and the number in its object name, so a caption
// may not be moved or inserted between others. createControls hides the buttons of entries 10 and
// 12.
const char *const ERClassCaptions[14] = {"Adm. and Dcr. at ER", "Stayed > 24 hrs.", "Expired", "HEMO", "CIPD", "CAPD", "APD",
                                         "Referred", "Sent Home", "ESRD", "Referred to ACC", "Out When Called", "Refused Adm.", "HAMA"};
// Much like the list above, but from entry 10 on the meanings part: 11 is "Stayed < 24 hrs." here
// and "Out When Called" there. An index of one list must not be used for the other.
const char *const ERProcedureCaptions[13] = {"Adm. and Dcr. at ER", "Stayed > 24 hrs.", "Expired", "HEMO", "CIPD", "CAPD", "APD",
                                             "Reffered", "Sent Home", "ESRD", "Transfered", "Stayed < 24 hrs.", "OTHERS"};
// The position is the id in grpPatient; the button of the last entry is hidden.
const char *const PatientCaptions[6] = {"Consultation", "D.O.A / Natural Death", "For Admission", "DAMA/HAMA", "Absconded", "Referred"};

// Puts the parent after the other arguments, where Qt's widget constructors take it: a name and
// the text "Dcr. Date" lead to QLabel("Dcr. Date", parent), and no further argument to
// QLabel(parent). The parent owns the result.
template<class W, class... A>
W *named(QWidget *parent, const QString &name, A &&...args)
{
    auto *w = new W(std::forward<A>(args)..., parent);
    w->setObjectName(name);
    return w;
}

// A titled box, red or, by default, blue. The style names QGroupBox because a style sheet also
// reaches the children; without the selector the fields inside would take on the colour too.
QGroupBox *frame(QWidget *parent, const char *name, const QString &title, bool red = false)
{
    auto *box = named<QGroupBox>(parent, QLatin1String(name), title);
    box->setStyleSheet(red ? QStringLiteral("QGroupBox { color: red; }") : QStringLiteral("QGroupBox { color: #0000C0; }"));
    return box;
}

} // namespace

// Makes the controls in their starting state. buildLayout uses these pointers without a test, so
// this must run first. What is created here with the dialog as parent moves to its box or page
// when a layout there takes it in.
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
    // In each pair the index carries the meaning: optSex 0 is Male and 1 Female, optType 0 is Old
    // and 1 New, and buildLayout sets lblBirthDate 0 beside "Birth Date" and 1 beside "Age".
    for (int i = 0; i < 2; ++i) {
        lblBirthDate[i] = named<QLabel>(this, QStringLiteral("lblBirthDate%1").arg(i));
        optSex[i] = named<QRadioButton>(this, QStringLiteral("optSex%1").arg(i), i ? QStringLiteral("Female") : QStringLiteral("Male"));
        optType[i] = named<QRadioButton>(this, QStringLiteral("optType%1").arg(i), i ? QStringLiteral("New") : QStringLiteral("Old"));
    }
    // Shown, not chosen: each pair is a group of its own, and the user cannot change it.
    for (auto *pair : {&optSex, &optType}) {
        // Radio buttons under one parent exclude each other by default. Both pairs start out under
        // the dialog, where without groups checking a sex would uncheck the type.
        auto *group = new QButtonGroup(this);
        for (QRadioButton *o : *pair) {
            group->addButton(o);
            // Mouse clicks pass through the button, and without focus the keyboard cannot reach it
            // either. Unlike disabling, this keeps the text from being greyed, and code can still
            // check the button.
            o->setAttribute(Qt::WA_TransparentForMouseEvents);
            o->setFocusPolicy(Qt::NoFocus);
        }
    }
    cmdPastConsultations = named<QPushButton>(this, QStringLiteral("cmdPastConsultations"), QStringLiteral("&Past Consultations"));
    cmdSave = named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdExit = named<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    for (QPushButton *b : {cmdPastConsultations, cmdSave, cmdExit})
        b->setAutoDefault(false);
    cmdPastConsultations->setEnabled(false);
    tabERRecord = named<QTabWidget>(this, QStringLiteral("tabERRecord"));

    dtpAdmDate = named<QDateEdit>(this, QStringLiteral("dtpAdmDate"));
    dtpAdmDate->setDisplayFormat(DateFormat);
    dtpAdmTime = named<QTimeEdit>(this, QStringLiteral("dtpAdmTime"));
    dtpAdmTime->setDisplayFormat(TimeFormat);
    lblDcrDate = named<QLabel>(this, QStringLiteral("lblDcrDate"), QStringLiteral("Dcr. Date"));
    mskDcrDate = named<QLineEdit>(this, QStringLiteral("mskDcrDate"));
    // Takes digits alone, and the part after the semicolon makes a space the sign for an unfilled
    // place. Unlike a date picker the box can stay unfilled, but its text() then still holds the
    // two slashes, so isEmpty() does not tell whether a date was entered.
    mskDcrDate->setInputMask(QStringLiteral("99/99/9999; "));
    lblDcrTime = named<QLabel>(this, QStringLiteral("lblDcrTime"), QStringLiteral("Dcr. Time"));
    dtpDcrTime = named<QTimeEdit>(this, QStringLiteral("dtpDcrTime"));
    dtpDcrTime->setDisplayFormat(TimeFormat);

    fraPatientType = frame(this, "fraPatientType", QStringLiteral("Patient Category"), true);
    grpPatient = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        optPatient[i] = named<QRadioButton>(fraPatientType, QStringLiteral("optPatient%1").arg(i), QLatin1String(PatientCaptions[i]));
        // The id is given explicitly so that checkedId() is the index, or -1 with nothing checked.
        // Without it the group would hand out negative ids of its own.
        grpPatient->addButton(optPatient[i], i);
    }
    // Hidden but still in the group: code can check it, and id 5 remains taken.
    optPatient[5]->setVisible(false);
    fraERClassification = frame(this, "fraERClassification", QStringLiteral("ER Classification"), true);
    grpERClass = new QButtonGroup(this);
    for (int i = 0; i < 14; ++i) {
        optERClass[i] = named<QRadioButton>(fraERClassification, QStringLiteral("optERClass%1").arg(i), QLatin1String(ERClassCaptions[i]));
        grpERClass->addButton(optERClass[i], i);
    }
    // Hiding these two instead of leaving them out keeps the ids of 11 and 13 in place.
    optERClass[10]->setVisible(false);
    optERClass[12]->setVisible(false);
    // Check boxes without a button group, so several procedures can be ticked at once, while the
    // classification above allows a single choice.
    fraERClass = frame(this, "fraERClass", QStringLiteral("ER Procedure"));
    for (int i = 0; i < 13; ++i)
        chkERClass[i] = named<QCheckBox>(fraERClass, QStringLiteral("chkERClass%1").arg(i), QLatin1String(ERProcedureCaptions[i]));
    // Stands beside the classification in the same row; while hidden it takes no room there.
    fraERClass->setVisible(false);
    fraCondition = frame(this, "fraCondition", QStringLiteral("Condition on Discharge"), true);
    grpCondition = new QButtonGroup(this);
    const QStringList conditions{QStringLiteral("Stable"), QStringLiteral("Critical"), QStringLiteral("Expired")};
    // The ids follow the captions: 0 Stable, 1 Critical, 2 Expired.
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
    // Disabling a box also disables what is in it, so these two lines lock the reason, the
    // referral text and the transfer date and time together. Enabling the box releases them again.
    fraReason->setEnabled(false);
    fraReferredTo->setEnabled(false);
    // Ten boxes make five rows of two: codeRows sets box i beside box i + 5. In the third row of
    // doctors these are txtDoctor 2 and 7.
    for (int i = 0; i < 10; ++i) {
        txtService[i] = named<QLineEdit>(this, QStringLiteral("txtService%1").arg(i));
        txtDoctor[i] = named<QLineEdit>(this, QStringLiteral("txtDoctor%1").arg(i));
        txtICDCode[i] = named<QLineEdit>(this, QStringLiteral("txtICDCode%1").arg(i));
    }
    // One button to a row, so button i belongs to boxes i and i + 5.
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
    // These searches go through all descendants, boxes within frames included, but find just what
    // exists at this moment. A control created after them, or in buildLayout, would miss the
    // filter or the setting, so new ones belong above.
    for (QPlainTextEdit *box : findChildren<QPlainTextEdit *>())
        ui::KeyFilter::install(box, ui::KeyOption::NoApostrophe);
    // In a dialog, Enter in a line edit presses an auto-default button. Turning this off for the
    // small "..." buttons as well keeps Enter from opening a search or saving.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// Places the controls on two pages under a patient header. Labels made here are plain captions,
// owned by their box and kept in no member. It is meant to run once: Qt refuses a second layout on
// a widget that already has one.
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
    // The other three boxes have stretch 0, so the name box takes the extra width when the window
    // grows.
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
    // Takes up the spare height, so the buttons stay together at the top instead of spreading over
    // the box.
    category->addStretch();
    auto *classification = new QGridLayout(fraERClassification);
    // Fills downwards in columns of seven: 0 to 6 on the left, 7 to 13 on the right. Index 9 goes
    // to row 2, column 1. The hidden 10 and 12 leave gaps in rows 3 and 5, which their left
    // neighbours keep open.
    for (int i = 0; i < 14; ++i)
        classification->addWidget(optERClass[i], i % 7, i / 7);
    auto *procedures = new QGridLayout(fraERClass);
    // The same seven rows; with 13 boxes the right column ends at row 5 with index 12.
    for (int i = 0; i < 13; ++i)
        procedures->addWidget(chkERClass[i], i % 7, i / 7);
    auto *condition = new QHBoxLayout(fraCondition);
    for (QRadioButton *o : optCondition)
        condition->addWidget(o);
    auto *reason = new QVBoxLayout(fraReason);
    reason->addWidget(txtReasonofReferral);
    auto *referred = new QGridLayout(fraReferredTo);
    // Spans the three columns the captions and date picker use below, which leaves the fourth to
    // the search button and the time picker.
    referred->addWidget(txtReferredTo, 0, 0, 1, 3);
    referred->addWidget(cmdSearchReferral, 0, 3);
    referred->addWidget(new QLabel(QStringLiteral("Date Transferred:"), fraReferredTo), 1, 0);
    referred->addWidget(dtpDateTransferred, 1, 1);
    referred->addWidget(new QLabel(QStringLiteral("Time Transferred:"), fraReferredTo), 1, 2);
    referred->addWidget(dtpTimeTransferred, 1, 3);
    // Lays out five rows of caption, narrow box, button and wide box. It indexes boxes up to 9 and
    // buttons up to 4, which the array types guarantee. Captions count from 1, so row 0 of the
    // services reads "Service ID1".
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
        // Box i and its button have a fixed greatest width, so the spare width goes to box i + 5.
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
    // This box and the ER procedures have equal stretch: shown together they share the spare
    // width, and when one is hidden the other takes it all.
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
    auto *p0 = new QHBoxLayout(page0);
    p0->addLayout(left, 1);
    p0->addLayout(right, 1);
    tabERRecord->addTab(page0, QStringLiteral("Admitting/Discharge Info"));

    // Page 1: findings, medications, ICD-10 codes, diet, remarks, complaints and history.
    auto *page1 = new QWidget(tabERRecord);
    // Captures the page pointer by value and returns the box, so a call can stand directly inside
    // addWidget below. The content moves from the dialog into the new box.
    auto boxed = [page1](const char *name, const QString &title, QWidget *content) {
        auto *box = frame(page1, name, title);
        (new QVBoxLayout(box))->addWidget(content);
        return box;
    };
    auto *frame3 = frame(page1, "frame3", QStringLiteral("ICD 10 Diagnosis Code"));
    // Without a caption column 0 stays empty and takes no width; the other columns keep their
    // numbers, so codeRows needs no second form.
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
    // Row 3 is the first one free after the three numbered complaints, and the free text runs
    // across all four columns.
    chief->addWidget(txtChiefComplaints, 3, 0, 1, 4);
    chief->setColumnStretch(3, 1);
    // Two columns of three boxes each, with the brief history across both in the last row.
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
    // The tabs have the only stretch in this layout, so extra height goes to the pages and not to
    // the header or the buttons.
    layout->addWidget(tabERRecord, 1);
    layout->addLayout(buttons);
    resize(1100, 700);
}

} // namespace discharge
