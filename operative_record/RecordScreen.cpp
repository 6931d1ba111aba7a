/*
 * Carries the shared part of a record screen: it makes the common controls, adapts them to the
 * settings, and saves, signs, prints and resets the operation. A save passes the checks, then the
 * user validation, then becomes a positional argument list for writeRecordSave. The number that
 * comes back goes into the session's CurrentOperatingNum, where 0 stands for a new record and
 * closes signing and printing. A snapshot of the entries taken after a successful save is what
 * signing compares the screen with. createRecordPieces has to run before the methods that use its
 * controls.
 */
#include "RecordScreen.h"

#include "CommandColumn.h"
#include "CompletionCounts.h"
#include "Connection.h"
#include "HospitalConfiguration.h"
#include "ErrorBox.h"
#include "FieldKeys.h"
#include "MessageBox.h"
#include "OptionalPicker.h"
#include "PatientLookups.h"
#include "ReportEngine.h"
#include "ScreenCaptions.h"
#include "OperatingTeam.h"
#include "OperationTimes.h"
#include "RecordCodes.h"
#include "RecordHeader.h"
#include "RecordSignOff.h"
#include "Session.h"
#include "SharedComponents.h"
#include "SignatureButtons.h"
#include "StationLog.h"
#include "UserRights.h"
#include "frmTransaction_UserValidation.h"
#include "modGlobals.h"
#include "operative_record_queries.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include <exception>

namespace operative_record {

namespace {

const QString Notification = QStringLiteral("Notification");

// A picker's date, invalid for an optional one nobody entered.
QDate dateOf(const QDateTimeEdit *picker)
{
    // A Qt date-time editor has a date even when nobody entered one, so an optional picker must be
    // asked for the entered date instead.
    if (auto *optional = qobject_cast<const OptionalPicker *>(picker))
        return optional->enteredDate();
    return picker->date();
}

QTime timeOf(const QDateTimeEdit *picker)
{
    if (auto *optional = qobject_cast<const OptionalPicker *>(picker))
        return optional->enteredTime();
    return picker->time();
}

// A date picker and a time picker as one moment; invalid unless both hold a value.
QDateTime momentOf(const QDateTimeEdit *date, const QDateTimeEdit *time)
{
    const QDate d = dateOf(date);
    const QTime t = timeOf(time);
    // A date without a time must not turn into midnight, which would compare like a real moment.
    // The 5th with an empty time gives an invalid QDateTime, not the 5th at 00:00.
    return d.isValid() && t.isValid() ? QDateTime(d, t) : QDateTime();
}

void information(QWidget *form, const QString &message)
{
    ui::showMessage(form, message, Notification, ui::Icon::Information);
}

} // namespace

RecordScreen::RecordScreen(QWidget *parent, const QString &name, const QString &caption) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
}

// Defined here because destroying the object m_signatures owns needs the full SignatureButtons
// type, which this file includes.
RecordScreen::~RecordScreen() = default;

void RecordScreen::build()
{
    // The controls must exist before they are laid out and connected. The lookups load after the
    // signals are connected, so changes they make to connected controls reach the handlers.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void RecordScreen::done(int result)
{
    // QDialog's accept() and reject() both end in done(), so the properties are cleared whichever
    // way the screen closes.
    clearProperties();
    QDialog::done(result);
}

QWidget *RecordScreen::columnsPage(QBoxLayout *left, QBoxLayout *right)
{
    // The page has no parent yet; the caller has to put it into a tab widget or another parent,
    // which then owns it. The stretch at the end of each column keeps its rows at the top, and the
    // equal factors share the width.
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    left->addStretch();
    right->addStretch();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return page;
}

void RecordScreen::tightenGroups(QWidget *page)
{
    // The search goes through nested groups too. A box without a layout is skipped, so this has to
    // run after the groups are laid out.
    for (QGroupBox *box : page->findChildren<QGroupBox *>())
        if (box->layout()) {
            box->layout()->setContentsMargins(6, 2, 6, 2);
            box->layout()->setSpacing(2);
        }
}

void RecordScreen::createRecordPieces(const ProcedureRoomDesign &design, const RecordDesign &pieces)
{
    frame3 = new RecordHeader(this, pieces.header);
    // `commands` is a local object, so the buttons and the layout needed later are kept in
    // members.
    CommandColumn commands(this);
    cmdOption = commands.cmdOption;
    cmdReset = commands.cmdReset;
    m_commandLayout = commands.layout();
    m_keys = new FieldKeys(this);
    // The team, the procedure room and the AROD frame all use these labels, so they are made
    // before them.
    lblInfo = nameLabels(this);
    // On a design without signatures m_signatures stays null. The team is then given a null
    // pointer, and connectCommands and showSavedSignatureButtons test for it.
    if (pieces.signatures)
        m_signatures = std::make_unique<SignatureButtons>(this);
    m_team = new OperatingTeam(this, lblInfo, *m_keys, m_signatures.get());
    // m_times exists only on designs with operation times. setEntryDefaults, finishLayout,
    // passesChecks and saveArguments use it without a test, so they are meant for those designs.
    if (pieces.operationTimes)
        m_times = new OperationTimes(this);
    // The procedure room is handed the team's third scrub nurse field, so the team has to be
    // created first.
    m_procedure = new ProcedureRoom(this, lblInfo, m_team->txtSNurse[2], *m_keys, design);
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    fraAROD = groupBox(this, QStringLiteral("fraAROD"), QStringLiteral("AROD"));
    txtAROD = lineField(this, QStringLiteral("txtAROD"));
    cmdAROD = new QPushButton(QStringLiteral("..."), this);
    cmdAROD->setObjectName(QStringLiteral("cmdAROD"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press the
    // button.
    cmdAROD->setAutoDefault(false);
    auto *arod = new QHBoxLayout(fraAROD);
    arod->addWidget(txtAROD);
    arod->addWidget(cmdAROD);
    arod->addWidget(lblInfo[8], 1);
    fraAROD->hide();
}

void RecordScreen::LoadPatientHeader()
{
    core::Session &s = core::session();
    // The patient's kind goes back into the session because saveArguments sends it from there.
    s.CurrentPatient.InOut = frame3->load(patientSearch(), s.CurrentPatient.IdNum, s.CurrentPatient.HospNum);
}

void RecordScreen::readRecord()
{
    const core::Session &s = core::session();
    db::ResultSet record = operativeRecord(core::connection(), s.CurrentPatient.HospNum, s.CurrentPatient.IdNum,
                                           operatingNumber(s.CurrentOperatingNum));
    // Without a matching row the controls stay as they are, which leaves a new record with its
    // defaults.
    if (record.next())
        showRecord(record, recordFields());
}

void RecordScreen::clearProperties()
{
    // m_refNum is one of the save procedure's arguments, so a value left from one operation could
    // be stored with the next one shown.
    m_refNum.clear();
    m_procedureId.clear();
    m_procedureName.clear();
    m_operatingNum = 0;
}

bool RecordScreen::anesthesiaRecordShown() const
{
    // The tab's visibility is itself the stored answer, so it is settled only once
    // layOutBySettings has run.
    return SSTab2->isTabVisible(AnesthesiaRecordEntry);
}

void RecordScreen::layOutBySettings()
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    const QString &client = s.HospitalInfo.ClientCode;

    m_procedure->setUpCategoryList(s.NursingSettings.ORCategoryAuto, settings.HideOpenHeartCategory(),
                                   settings.HideMediumCategory());
    cmdOption[2]->setVisible(s.HospitalInfo.isORTechPrint);
    if (client == QLatin1String("TQB")) {
        // Hiding a tab keeps its index, unlike removing it, so the fixed page numbers used further
        // down and in refuse() stay right.
        for (int page : {6, 2, 3})
            SSTab1->setTabVisible(page, false);
        m_procedure->optSponge[0]->setText(QStringLiteral("Complete"));
        m_procedure->optSponge[1]->setText(QStringLiteral("Incomplete"));
        fraAROD->hide();
    }
    SSTab1->setTabVisible(9, settings.ShowOperationDone());
    const bool zova = client == QLatin1String("ZOVA");
    if (zova) {
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        m_team->unmarkNursesAndAnesthesia();
    }
    // This is a first choice by client. The ShowCompleteInc branch below shows the same tab and
    // button for any client, so it has to stay after these lines.
    SSTab2->setTabVisible(AnesthesiaRecordEntry, zova);
    cmdOption[3]->setVisible(zova);
    if (settings.ShowCompleteInc()) {
        // The sponge options give way to the CompleteIncomplete page. preparedSave passes the same
        // setting to spongeFlag, so the stored flag follows the controls that are shown.
        for (QWidget *sponge : std::initializer_list<QWidget *>{m_procedure->lblSponge, m_procedure->optSponge[0],
                                                                m_procedure->optSponge[1]})
            sponge->hide();
        SSTab2->setTabVisible(CompleteIncomplete, true);
        SSTab2->setTabVisible(AnesthesiaRecordEntry, true);
        cmdOption[3]->setVisible(true);
    } else {
        SSTab2->setTabVisible(CompleteIncomplete, false);
    }
    // Qt draws one row of tabs however many there are; the specimen page is what the setting changes.
    SSTab1->setTabVisible(10, settings.ShowSpecimen());
    // With the setting off the field can't be typed in, but code can still fill it.
    m_procedure->txtOPerformed->setReadOnly(!settings.ClinicalOperationWithNoPostCharge());
}

void RecordScreen::setEntryDefaults()
{
    // The header comes first because the time defaults below read the admission date from it.
    LoadPatientHeader();
    const core::Session &s = core::session();
    m_times->setDefaults(s.ServerDate, frame3->txtDateAdmitted->text(), s.SystemSettings.ShowAnesthesiaDone());
    m_team->clear();
    m_procedure->clear();
    txtAROD->clear();
    m_procedure->LoadOperatingRooms();
}

void RecordScreen::finishLayout(QWidget *prophylaxis, QWidget *techniqueWarning)
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    if (settings.DontRequirePHICCOde())
        m_procedure->unmarkRvsCaptions();
    // A hidden signature button leaves its room to the name beside it.
    const bool isNew = operatingNumber(s.CurrentOperatingNum) == 0;
    m_signatures->setVisible(!isNew && settings.ShowSignature());
    cmdReset->setVisible(!isNew);
    m_times->showAnesthesiaDone(settings.ShowAnesthesiaDone());
    // The red captions only mark fields as required; they do not stop a save. Refusing is up to
    // firstRefusal, which gets the same settings.
    if (settings.RequireChartCategory())
        setCaptionColour(m_procedure->lblCategory, Qt::red);
    if (settings.RequireAntibioticGiven())
        setCaptionColour(prophylaxis, Qt::red);
    // Without the setting the save button's state is left alone and the discharge is not looked
    // up.
    if (settings.DontAllowDischargedClinicalOperation())
        cmdOption[0]->setEnabled(!core::IsPatientDischarged(s.CurrentPatient.IdNum));
    // Without a setting no client is meant, not the one without a code.
    if (!settings.ClientRUVtext().isEmpty() && settings.ClientRUVtext() == s.HospitalInfo.ClientCode)
        m_procedure->useRuvCaptions();
    if (!settings.EnableORPrcAsstNurse())
        hideAssistantNurses();
    techniqueWarning->setVisible(settings.ShowORTechWarning());
}

bool RecordScreen::WithClinicalOperationData(const QString &sectionCode, const QString &itemCode)
{
    // A lookup that fails leaves this false, so callers get the same answer as for an item that is
    // not fixed-rate.
    bool fixed = false;
    ui::attempt(this, [&] { fixed = isFixedRateOtherRevenue(core::connection(), sectionCode, itemCode); });
    return fixed;
}

void RecordScreen::connectCommands()
{
    // The index is captured by value, because the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < int(cmdOption.size()); ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, &RecordScreen::cmdReset_Click);
    if (!m_signatures)
        return;
    for (const SigningRoleColumns &role : signingRoles) {
        // The button number comes from the role's entry, so the order of signingRoles doesn't have
        // to match the order of the buttons.
        const int i = role.button;
        connect(m_signatures->at(i), &QPushButton::clicked, this, [this, i] { cmdSignature_Click(i); });
    }
}

bool RecordScreen::refuse(const Refusal &refusal, const SavedControls &controls)
{
    ui::showMessage(this, refusal.message, refusal.title, refusal.critical ? ui::Icon::Critical : ui::Icon::Information);
    // The tabs are switched before the focus is set, so the field to correct is on the page in
    // front. A negative narrativePage leaves SSTab1 where it is.
    SSTab2->setCurrentIndex(refusal.page);
    if (refusal.narrativePage >= 0)
        SSTab1->setCurrentIndex(refusal.narrativePage);
    QWidget *focus = nullptr;
    switch (refusal.focus) {
    case CheckedField::None: break;
    case CheckedField::PhicCode: focus = m_procedure->txtPhicCode; break;
    case CheckedField::CirculatingNurse0: focus = m_team->txtCNurse[0]; break;
    case CheckedField::CirculatingNurse1: focus = m_team->txtCNurse[1]; break;
    case CheckedField::ScrubNurse0: focus = m_team->txtSNurse[0]; break;
    case CheckedField::ScrubNurse1: focus = m_team->txtSNurse[1]; break;
    case CheckedField::Room:
        // The combo box is used where there is one, otherwise the text field. The cast gives both
        // branches of the conditional one pointer type.
        focus = m_procedure->cboORRoom ? static_cast<QWidget *>(m_procedure->cboORRoom) : m_procedure->txtORNumber;
        break;
    case CheckedField::Prophylaxis: focus = controls.prophylaxis; break;
    // Narratives 0 and 1 are the diagnoses before and after the operation, in the same order as
    // passesChecks reads them.
    case CheckedField::PreDiagnosis: focus = controls.narratives[0]; break;
    case CheckedField::PostDiagnosis: focus = controls.narratives[1]; break;
    }
    if (focus)
        focus->setFocus();
    if (refusal.searchModeOn)
        codeSearch().setSearchMode(true);
    // Returning false lets passesChecks hand the result straight on.
    return false;
}

bool RecordScreen::passesChecks(const SavedControls &controls, SpecimenCheck specimen)
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const OperatingTeam &t = *m_team;
    const OperationTimes &times = *m_times;
    // The entries are copied into a plain struct, so firstRefusal can judge them without touching
    // a control.
    RecordEntries e;
    e.phicCode = m_procedure->txtPhicCode->text();
    e.circulatingNurses = {t.txtCNurse[0]->text(), t.txtCNurse[1]->text()};
    e.otherCirculating = t.txtCOthers->text();
    e.scrubNurses = {t.txtSNurse[0]->text(), t.txtSNurse[1]->text()};
    e.otherScrub = t.txtSOthers->text();
    e.room = m_procedure->cboORRoom->currentText();
    e.prophylaxis = controls.prophylaxis->text();
    e.preDiagnosis = controls.narratives[0]->toPlainText();
    e.postDiagnosis = controls.narratives[1]->toPlainText();
    e.categoryCode = categoryCode(m_procedure->cboCategory->currentText());
    // Each pair of pickers becomes one moment, so times can be compared across midnight: in at
    // 23:30 and out at 01:10 the next day is in order, which the bare times would not show.
    e.patientIn = momentOf(times.dtpOp, times.dtpTimeIn);
    e.anesthesia = momentOf(times.dtpAnesDate, times.dtpAnesTime);
    e.cutting = momentOf(times.dtpCutDate, times.dtpCuttingTime);
    e.closing = momentOf(times.dtpCloseDate, times.dtpClosingTime);
    e.anesthesiaDone = momentOf(times.dtpAnesDoneDate, times.dtpAnesDone);
    e.patientOut = momentOf(times.dtpOut, times.dtpTimeOut);
    // The bare dates go along as well, because a moment is invalid as soon as its time is missing.
    e.dateIn = times.dtpOp->date();
    e.dateOut = times.dtpOut->date();
    e.specimenIn = momentOf(controls.specimenInDate, controls.specimenInTime);
    e.specimenOut = momentOf(controls.specimenOutDate, controls.specimenOutTime);
    e.specimenInDate = dateOf(controls.specimenInDate);
    RecordLookups lookups;
    // The lookups are passed as functions, so a lookup runs only if firstRefusal gets as far as
    // calling it.
    lookups.procedure = [this] { return m_procedure->IsProcedureValid(); };
    lookups.surgeons = [this] { return m_team->HasValidSurgeon(); };
    lookups.anesthesiologist = [this] { return m_team->IsAnesthesiologistValid(); };
    lookups.anesthesiaType = [this] { return m_team->HasAnesthesiaType(); };
    lookups.isStaff = [](const QString &code) { return isStaffMember(core::connection(), code); };
    if (const std::optional<Refusal> refusal = firstRefusal(e, lookups, settings, specimen))
        return refuse(*refusal, controls);
    // Reached only when nothing was refused; after a refusal the search mode is switched on only
    // if the refusal asks for it.
    codeSearch().setSearchMode(true);
    return true;
}

bool RecordScreen::validatesTransactionUser()
{
    core::Session &s = core::session();
    for (;;) {
        // 0 stands for saving or signing and 1 for resetting, as cmdReset_Click sets it. It is set
        // before each dialog is opened.
        s.PostOrCancel = 0;
        {
            core::frmTransaction_UserValidation validation(this);
            ui::execModal(validation);
        }
        // An empty user means the validation was not completed. Yes to the question below opens
        // the dialog again, and No gives up the save with the entries still on the screen.
        if (!s.ValidatedUserID.isEmpty())
            break;
        if (ui::showMessage(this,
                            QStringLiteral("Entered operating procedure details  will not be saved! \r\n"
                                           "Are you sure you want to save this operating procedure details?"),
                            Notification, ui::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
            return false;
    }
    // The right is tested for the user who just validated, who need not be the one logged in at
    // the station.
    if (m_testsRights && !core::HasRight(QStringLiteral("36"), s.ValidatedUserID)) {
        information(this, QStringLiteral("Sorry, you don't have access to save clinical operation."));
        return false;
    }
    return true;
}

QVariantList RecordScreen::saveArguments(const QString &categoryCode, const QString &spongeCount,
                                         const SavedControls &controls) const
{
    // ServerDate and ValidatedUserID must already belong to this save, because writeRecordSave
    // recognises its own row by them after an unanswered commit.
    const core::Session &s = core::session();
    const OperatingTeam &t = *m_team;
    const OperationTimes &times = *m_times;
    // The screen has to supply at least nine narratives, 0 to 8. The ninth is sent apart from the
    // others, after the room.
    const auto text = [&controls](int i) { return controls.narratives[i]->toPlainText(); };
    // The values are matched by position, so their order is fixed. writeRecordSave itself reads
    // index 2, the time of saving, and index 30, the operating number; a value inserted before
    // them would shift both.
    return {
        frame3->txtPno->text(), frame3->txtId->text(), s.ServerDate, s.ValidatedUserID,
        t.txtSurgeon[0]->text(), t.txtSurgeon[1]->text(), t.txtSurgeon[2]->text(),
        t.txtSNurse[0]->text(), t.txtSNurse[1]->text(), t.txtCNurse[0]->text(), t.txtCNurse[1]->text(),
        t.txtAnesthesiologist->text(), t.txtAnesthesia->text(),
        times.dtpOp->date(), times.dtpCuttingTime->time(), times.dtpClosingTime->time(),
        m_procedure->txtOPerformed->text(), categoryCode, spongeCount,
        text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7),
        s.CurrentPatient.InOut, s.StationCode, m_refNum, operatingNumber(s.CurrentOperatingNum),
        times.dtpOperation3->dateTime(), times.dtpAnesTime->time(), txtAROD->text(), controls.remarks->toPlainText(),
        m_procedure->txtPhicCode->text(), times.dtpTimeIn->time(), times.dtpTimeOut->time(), m_procedure->cboORRoom->currentText(),
        text(8), t.txtAnesth[0]->text(), t.txtAnesth[1]->text(), t.txtSNurse[2]->text(),
        t.txtCOthers->text(), t.txtSOthers->text(), lblInfo[15]->text(), t.txtOtherSurgeons->text(),
    };
}

std::optional<RecordSave> RecordScreen::preparedSave(SpecimenCheck specimen, const CompletionCounts &counts)
{
    const SavedControls &controls = m_savedControls;
    // An empty result means the save was refused or given up, and the user has already been told,
    // so the caller has nothing to report.
    if (!passesChecks(controls, specimen))
        return std::nullopt;
    const QString category = categoryCode(m_procedure->cboCategory->currentText());
    const QString sponge = spongeFlag(counts, core::session().SystemSettings.ShowCompleteInc(), m_procedure->optSponge[0]);
    if (!validatesTransactionUser())
        return std::nullopt;
    // The server's time is fetched after the validation dialog, which may stay open for a while,
    // and just before saveArguments reads ServerDate.
    core::GetServerDate();
    return recordSave(saveArguments(category, sponge, controls));
}

RecordSave RecordScreen::recordSave(const QVariantList &arguments) const
{
    const core::Session &s = core::session();
    // `updates` and `countRows` stay empty here for the screen to fill. Left that way, no further
    // columns are given and the stored count rows are not touched.
    RecordSave save;
    save.arguments = arguments;
    save.withdrawnSignatures = m_team->withdrawnSignatures();
    save.idNum = frame3->txtId->text();
    save.userId = s.ValidatedUserID;
    save.station = s.StationCode;
    return save;
}

bool RecordScreen::writeSave(const RecordSave &save)
{
    qint64 operatingNum = 0;
    try {
        operatingNum = writeRecordSave(core::connection(), save);
    } catch (const std::exception &e) {
        // Rolled back by now: nothing of this save is stored, and the entries stay for another try.
        core::ShowErrorMessage(e, this);
        return false;
    }
    // The next save must update this record and not add another: a new record sends 0, gets 512,
    // say, and from then on sends 512.
    core::session().CurrentOperatingNum = QString::number(operatingNum);
    // Forgotten only once the save stands. After a failure the withdrawals are kept and go out
    // with the next try.
    m_team->forgetWithdrawnSignatures();
    information(this, QStringLiteral("Details of operation saved."));
    return true;
}

void RecordScreen::cmdOption_Click(int Index)
{
    switch (Index) {
    case 0: {
        // Stays false when the save throws or is refused, so the snapshot is replaced only by
        // entries that were stored.
        bool saved = false;
        {
            // The user's right, checked here and again by the save procedure, is read once.
            db::OneAction action(core::connection());
            ui::attempt(this, [&] { saved = Save_OperationDetails(); });
        }
        if (saved)
            rememberStoredEntries();
        // Called after a failed save too; the method itself checks that the record has a number.
        showSavedSignatureButtons();
        return;
    }
    case 1:
        // reject() ends in done(), which clears the properties.
        if (CommandColumn::confirmsClose(this))
            reject();
        return;
    case 2:
    case 3:
        ui::attempt(this, [this, Index] { printReport(Index); });
        return;
    }
}

void RecordScreen::printReport(int Index)
{
    if (Index == 2)
        printRecord();
    else
        printAnesthesiaRecord();
}

void RecordScreen::showSavedSignatureButtons()
{
    // The first save gives a new record its number, so the buttons finishLayout hid can appear
    // without reopening the screen.
    if (!m_signatures || !core::session().SystemSettings.ShowSignature() || operatingNumber(core::session().CurrentOperatingNum) == 0)
        return;
    // The surgical assistant's button appears only when label 1 has text. Buttons are shown here
    // but not hidden again.
    for (const SigningRoleColumns &role : signingRoles)
        if (role.role != SigningRole::SurgicalAssistant || !lblInfo[1]->text().isEmpty())
            m_signatures->at(role.button)->show();
}

QString RecordScreen::entrySnapshot() const
{
    // Each control adds one line of name and value, such as "txtAROD=12", so two snapshots differ
    // as soon as one entry does. Read-only fields are left out because the user can't type in
    // them.
    QStringList values;
    for (const QLineEdit *field : findChildren<QLineEdit *>())
        if (!field->isReadOnly())
            values << field->objectName() + u'=' + field->text();
    for (const QPlainTextEdit *field : findChildren<QPlainTextEdit *>())
        if (!field->isReadOnly())
            values << field->objectName() + u'=' + field->toPlainText();
    // Date and time edits derive from QDateTimeEdit, so this one search finds them all. An
    // optional picker nobody entered gives an empty value, which keeps it distinct from one where
    // the date it happens to hold was really entered.
    for (const QDateTimeEdit *picker : findChildren<QDateTimeEdit *>()) {
        const auto *optional = qobject_cast<const OptionalPicker *>(picker);
        values << picker->objectName() + u'='
                      + (optional && !optional->isEntered() ? QString() : picker->dateTime().toString(Qt::ISODate));
    }
    for (const QRadioButton *option : findChildren<QRadioButton *>())
        values << option->objectName() + u'=' + QString::number(option->isChecked());
    for (const QComboBox *combo : findChildren<QComboBox *>())
        values << combo->objectName() + u'=' + combo->currentText();
    return values.join(u'\n');
}

void RecordScreen::rememberStoredEntries()
{
    // To be called when the controls show what is stored, since hasUnsavedChanges measures against
    // this text.
    m_storedEntries = entrySnapshot();
}

bool RecordScreen::hasUnsavedChanges() const
{
    // Withdrawn signatures are asked for separately, because the snapshot reads no signature
    // button. Until they are saved, the database still has them.
    return !m_team->withdrawnSignatures().empty() || entrySnapshot() != m_storedEntries;
}

void RecordScreen::cmdSignature_Click(int Index)
{
    const SigningRoleColumns *role = nullptr;
    // The reverse of connectCommands: from the button's number back to its role. A number without
    // a role is ignored.
    for (const SigningRoleColumns &r : signingRoles)
        if (r.button == Index)
            role = &r;
    if (!role)
        return;
    core::Session &s = core::session();
    const qint64 operatingNum = operatingNumber(s.CurrentOperatingNum);
    // A sign-off signs what is stored: what the screen shows must be that.
    if (operatingNum == 0 || hasUnsavedChanges()) {
        information(this, QStringLiteral("Please save the changes to this operation before signing."));
        return;
    }
    s.PostOrCancel = 0;
    // The signer's own codes go with the sign-off: the database signs in no one else's name.
    QString encipheredCode;
    {
        core::frmTransaction_UserValidation validation(this);
        ui::execModal(validation);
        // Read inside the block, because the dialog that holds the code is destroyed at its end.
        encipheredCode = validation.encipheredAccessCode();
    }
    if (s.ValidatedUserID.isEmpty()) {
        information(this, QStringLiteral("Saving Failed!"));
        return;
    }
    SignOff signOff;
    signOff.operatingNum = operatingNum;
    signOff.role = role->role;
    signOff.userId = s.ValidatedUserID;
    signOff.encipheredCode = encipheredCode;
    // writeSignOff is told whom the screen shows for the role, besides who is signing, so the
    // sign-off refers to what the signer saw.
    signOff.shownSigner = m_team->signerShown(role->role);
    SignOffResult result = SignOffResult::NoRecord;
    // When the sign-off throws, the method ends here, so the starting value NoRecord is not
    // reported as if it were an answer.
    if (!ui::attempt(this, [&] { result = writeSignOff(core::connection(), signOff); }))
        return;
    switch (result) {
    case SignOffResult::Signed:
        information(this, QStringLiteral("Successfully Saved!"));
        // Only a stored sign-off paints the button. printRecord later reads this state to decide
        // whether a signature is there.
        paintSignature(*m_signatures->at(Index), true);
        return;
    case SignOffResult::NotTheSigner:
        ui::showMessage(this,
                        QStringLiteral("Sorry, you are not a valid signatory for %1.").arg(QLatin1String(role->signatoryName)),
                        Notification, ui::Icon::Critical);
        return;
    case SignOffResult::NoSignatureOnFile:
        ui::showMessage(this, QStringLiteral("No electronic signature. Please contact IT department."), Notification,
                        ui::Icon::Critical);
        return;
    case SignOffResult::ChangedElsewhere:
        information(this, QStringLiteral("This operation was changed at another workstation. "
                                         "Please close it and open it again before signing."));
        return;
    case SignOffResult::NoRecord:
        information(this, QStringLiteral("Sorry, no clinical operation record."));
        return;
    }
}

void RecordScreen::showRecordReport(const QString &file, const QVariantList &values)
{
    // Loading comes first: ShowReport is given no file and shows the report that was loaded. The
    // values are matched to the report's parameters by position.
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\") + file, values);
    reports::ShowReport(reports::GroupTree::Hidden, QString(), reports::Output::MedicationSheet);
}

void RecordScreen::printRecord()
{
    const core::Session &s = core::session();
    if (s.SystemSettings.ShowSignature()) {
        // With signatures in use, these four roles must have signed before printing. The first one
        // missing is named and stops the print; the surgical assistant is not among them.
        const std::pair<SigningRole, const char *> required[] = {
            {SigningRole::Surgeon, "Surgeon Signature is Required"},
            {SigningRole::Anesthesiologist, "Anesthesiologist Signature is Required"},
            {SigningRole::CirculatingNurse, "Circulating Nurse Signature is Required"},
            {SigningRole::ScrubNurse, "Scrub Nurse Signature is Required"},
        };
        for (const auto &[role, message] : required)
            if (!isSignedButton(*m_signatures->at(signingRole(role).button))) {
                information(this, QLatin1String(message));
                return;
            }
    }
    if (operatingNumber(s.CurrentOperatingNum) == 0) {
        information(this, QStringLiteral("Sorry, no clinical operation record."));
        return;
    }
    const RecordReport report = recordReport();
    showRecordReport(QLatin1String(report.file), {frame3->txtId->text(), s.CurrentOperatingNum});
    // Logged after the report was shown, so a report that throws leaves no log row. Printing asks
    // for no validation, hence the logged-in user and not ValidatedUserID.
    core::WriteStationLog(frame3->txtId->text(), QLatin1String(report.printRemark), s.CurrentUser.EmployeeCode,
                          s.StationCode);
}

void RecordScreen::printAnesthesiaRecord()
{
    // Unlike printRecord, this asks for no signatures and writes no log row.
    if (operatingNumber(core::session().CurrentOperatingNum) == 0) {
        information(this, QStringLiteral("Sorry, no anesthesia record to print."));
        return;
    }
    showRecordReport(QStringLiteral("AnesthesiaRecord.RPT"), {frame3->txtId->text(), core::session().CurrentOperatingNum});
}

void RecordScreen::cmdReset_Click()
{
    core::Session &s = core::session();
    if (ui::showMessage(this, QStringLiteral("Are you sure want to reset saved information for this operation?"),
                        m_resetQuestion.title, m_resetQuestion.icon, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (;;) {
        // 1 tells the validation dialog that this is a reset; saving and signing set 0.
        s.PostOrCancel = 1;
        {
            core::frmTransaction_UserValidation validation(this);
            ui::execModal(validation);
        }
        if (!s.ValidatedUserID.isEmpty())
            break;
        // Without asksAgain a validation that was not completed ends the reset at once. With it,
        // Yes opens the dialog again.
        if (!m_resetQuestion.asksAgain
            || ui::showMessage(this,
                               QStringLiteral("No records changed.\r\n"
                                              "Are you sure you want to reset saved information for this operation?"),
                               Notification, ui::Icon::Information, QMessageBox::Yes | QMessageBox::No)
                   != QMessageBox::Yes)
            return;
    }
    // Resetting has a right of its own, "37", apart from "36" for saving. The same m_testsRights
    // switch is also passed on to writeReset.
    if (m_testsRights && !core::HasRight(QStringLiteral("37"), s.ValidatedUserID)) {
        information(this, QStringLiteral("Sorry, you don't have access to reset clinical operations."));
        return;
    }
    bool reset = false;
    // A reset that throws leaves the screen open. Without an exception, false means that there was
    // no record to reset.
    if (!ui::attempt(this, [&] {
            reset = writeReset(core::connection(), operatingNumber(s.CurrentOperatingNum), frame3->txtId->text(),
                               s.ValidationRemarks, s.ValidatedUserID, s.StationCode, m_testsRights);
        }))
        return;
    information(this, reset ? QStringLiteral("Information successfully reset.") : QStringLiteral("Sorry, no clinical operation record."));
    // The screen closes whether or not a record was found, so the controls don't go on showing
    // entries that were reset.
    accept();
}

} // namespace operative_record
