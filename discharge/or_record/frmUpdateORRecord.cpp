#include "frmUpdateORRecord.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ORRecordForm.h"
#include "ORRecordLayout.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "frmPastConsultaion.h"
#include "frmSearch.h"
#include "modGlobals.h"
#include "or_record_queries.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace discharge {

using namespace or_record;

namespace {

const QString EmptyDate = QStringLiteral("  /  /    ");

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

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The look-ups' own error box: the error's number, the handler and its description.
void lookUpError(QWidget *parent, const std::exception &e, const char *handler, const QString &title, ui::Icon icon)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    const QString number = dbError && !dbError->code().isEmpty() ? dbError->code() : QStringLiteral("0");
    ui::showMessage(parent, number + QLatin1String(handler) + QString::fromUtf8(e.what()), title, icon);
}

} // namespace

frmUpdateORRecord::frmUpdateORRecord(QWidget *parent) : QDialog(parent)
{
    const core::PatientContext &p = core::session().CurrentPatient;
    m_openedHospNum = p.HospNum;
    m_openedIdNum = p.IdNum;
    createControls();
    buildLayout();
    connectSignals();
}

void frmUpdateORRecord::connectSignals()
{
    for (int i = 0; i < 6; ++i)
        connect(optPatient[i], &QRadioButton::clicked, this, [this, i] { optPatient_Click(i); });
    for (int i = 0; i < 14; ++i)
        connect(optERClass[i], &QRadioButton::clicked, this, [this, i] { optERClass_Click(i); });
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
    connect(mskDcrDate, &QLineEdit::editingFinished, this, [this] { mskDcrDate_Validate(); });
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
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    applyClientLayout();
    core::Session &s = core::session();
    if (s.ORRecordResetPending) {
        s.ORRecordResetPending = false;
        resetScreen();
    } else {
        LoadORRecord();
    }
    placeConditionFrame();
}

void frmUpdateORRecord::applyClientLayout()
{
    const core::Session &s = core::session();
    cmdPastConsultations->setEnabled(!s.CurrentPatient.HospNum.isEmpty());
    applyHospitalLayout(*this, s.SystemSettings.ShowReferredACC());
    // The options the hospital keeps, in their order, without the gaps of the hidden ones.
    if (auto *grid = qobject_cast<QGridLayout *>(fraERClassification->layout())) {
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
    clearAll(optSex);
    clearAll(optType);
    optPatient[0]->setVisible(false);
    for (int i : {1, 2, 4})
        clearOption(optPatient[i]);
    selectPatient(3);
    LoadORRecord();
    cmdPastConsultations->setEnabled(!core::session().CurrentPatient.HospNum.isEmpty());
}

void frmUpdateORRecord::placeConditionFrame()
{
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

void frmUpdateORRecord::setReferral(bool enabled, const QString &reason, const QString &referredTo)
{
    fraReason->setEnabled(enabled);
    fraReferredTo->setEnabled(enabled);
    if (!enabled) {
        txtReasonofReferral->clear();
        txtReferredTo->clear();
    }
    if (!reason.isEmpty()) {
        fraReason->setTitle(reason);
        fraReferredTo->setTitle(referredTo);
    }
}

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
        for (int i : {7, 8}) {
            clearOption(optERClass[i]);
            optERClass[i]->setEnabled(false);
        }
        if (IsClient(Clients::TRAW))
            selectERClass(0);
    } else {
        optERClass[7]->setEnabled(true);
        optERClass[8]->setEnabled(true);
        clearOption(optPatient[2]);
    }
    m_loadedForAdmission = false;
    if (xz) {
        if (index == 5) {
            setReferral(true, QStringLiteral("Reason of Referral"), QStringLiteral("Referred To"));
        } else {
            setReferral(false);
            if (index == 1)
                setReferral(true, QStringLiteral("Reason of Transfer"), QStringLiteral("Transferred To"));
        }
    }
    if (core::session().SystemSettings.ERAdmDcrDisposition()) {
        selectERClass(0);
        const int disposition[] = {8, 2, -1, 8, 0, 7};
        if (index >= 0 && index < 6 && disposition[index] >= 0)
            selectERClass(disposition[index]);
    }
}

void frmUpdateORRecord::optERClass_Click(int index)
{
    const bool xz = IsClient(Clients::XZ);
    if (index == 7)
        setReferral(true, xz ? QStringLiteral("Reason of Referral") : QString(), QStringLiteral("Referred To"));
    else
        setReferral(false);
    if (index == 9 && xz)
        setReferral(true, QStringLiteral("Reason of Transfer"), QStringLiteral("Transferred To"));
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
    return mskDcrDate->text().remove(u'/').trimmed().isEmpty();
}

QDateTime frmUpdateORRecord::typedDischarge() const
{
    const QDate d = QLocale::c().toDate(mskDcrDate->text().trimmed(), DateFormat);
    return d.isValid() ? QDateTime(d, dtpDcrTime->time()) : QDateTime();
}

bool frmUpdateORRecord::noDischargeDate() const
{
    return core::session().SystemSettings.ERNoDcrDateForAdm() && optERClass[2]->isChecked();
}

bool frmUpdateORRecord::mskDcrDate_Validate()
{
    if (noDischargeDate() || m_checkingDate)
        return true;
    const QDateTime typed = typedDischarge();
    const bool refused = dischargeDateEmpty() || !typed.isValid() || typed.date() < dtpAdmDate->date()
                         || typed.date() > core::session().ServerDate.date();
    if (!refused)
        return true;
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

bool frmUpdateORRecord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == txtReferredTo) {
        // The referred-to box takes Backspace and Enter only; its text comes from the referral search.
        if (isEnter(key))
            moveOn(txtReferredTo);
        return key->key() != Qt::Key_Backspace;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != txtChiefID[i])
            continue;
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

void frmUpdateORRecord::lookUpDoctor(int row)
{
    try {
        components::clsCodeSearch &codes = core::codeSearch();
        if (codes.SearchListing(txtDoctor[row]->text(), 1)) {
            const components::DoctorItem &d = codes.DoctorRecord();
            txtDoctor[row]->setText(d.ResultCode);
            txtDoctor[row + 5]->setText(d.Lastname.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed());
            moveOn(txtDoctor[row]);
        } else {
            ui::showMessage(this, QStringLiteral("Doctor code does not exist."), Notification, ui::Icon::Information);
        }
    } catch (const std::exception &e) {
        lookUpError(this, e, " txtDoctor_KeyPress  ", QApplication::applicationDisplayName(), ui::Icon::NoIcon);
    }
}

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
    moveOn(txtICDCode[row]);
}

void frmUpdateORRecord::lookUpChiefComplaint(int row)
{
    try {
        components::clsCodeSearch &codes = core::codeSearch();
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
        if (const std::optional<QString> remark = dietRemark(core::connection(), txtDietID->text()))
            txtDietRemarks->setText(*remark);
    });
}

void frmUpdateORRecord::cmdPastConsultations_Click()
{
    core::session().CurrentPatient.HospNum = lblHospitalNo->text();
    frmPastConsultaion list(this);
    if (ui::attempt(this, [&] { list.Form_Load(); }))
        ui::execModal(list);
    LoadORRecord();
}

void frmUpdateORRecord::cmdExit_Click()
{
    reject();
}

// However the record closes, the station's patient is the list's again.
void frmUpdateORRecord::done(int result)
{
    restoreListPatient();
    QDialog::done(result);
}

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

} // namespace discharge
