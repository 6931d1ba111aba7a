/*
 * Drives the operating room nurses' record: it builds the form from shared pieces, fills it from
 * the database and writes it back. Form_Load() sets defaults first, then lets readRecord() put
 * stored values over them, and loads the counts last. recordFields() ties record columns to
 * controls for reading, while saveArguments() lists the values for writing, so a new field needs a
 * place in both. Saving runs from the required entries through the user's confirmation to
 * writeSave(). The session supplies the operation number, the server date and the user along the
 * way.
 */
#include "frmChart_XZ.h"

#include "ApostropheRule.h"
#include "CommandColumn.h"
#include "CountGrids.h"
#include "ErrorBox.h"
#include "FieldKeys.h"
#include "clsCodeSearch.h"
#include "HospitalConfiguration.h"
#include "OperatingTeam.h"
#include "ProcedureRoom.h"
#include "RecordCodes.h"
#include "RecordControls.h"
#include "RecordHeader.h"
#include "ResultSet.h"
#include "Session.h"
#include "modGlobals.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

using namespace operative_record;

namespace surgical_memo {

namespace {

// These are tab positions on SSTab1 and must follow the order of the addTab() calls in
// othersPage().
enum OthersPage { OtherInformation, NurseRemarks, SpongeInstrumentCount, DescriptionOfOperation };

// The index is that of txtEntry: caption 3 belongs to txtEntry[3].
const char *const entryCaptions[] = {"Pre-Operative Diagnosis",  "Post-Operative Diagnosis",
                                     "Material Forwared to Laboratory for Examination", "Medicine and Equipment",
                                     "Medical Supplies Surgical", "Drains (Kind and Number)", "Remarks (Nurse)"};

// The captions of a group's rows as this screen words them.
void recaption(QGroupBox *group, const QList<std::pair<const char *, const char *>> &captions)
{
    // Labels are matched by their exact present text, and a caption that is not found is passed
    // over silently. If the shared pieces reword a label, the pair here must change with it.
    for (QLabel *label : group->findChildren<QLabel *>())
        for (const auto &[from, to] : captions)
            if (label->text() == QLatin1String(from))
                label->setText(QLatin1String(to));
}

} // namespace

frmChart_XZ::frmChart_XZ(QWidget *parent)
    : RecordScreen(parent, QStringLiteral("frmChart_XZ"), QStringLiteral("Operation Room Nurses Record"))
{
    // Called from this constructor and not left to the base class's, because virtual calls made
    // during base construction would not reach the overrides below.
    build();
}

// Defined here, where CountGrids is a complete type, as the deletion through m_counts needs.
frmChart_XZ::~frmChart_XZ() = default;

void frmChart_XZ::createControls()
{
    createRecordPieces({RoomEntry::Number, false, std::nullopt}, {HeaderDesign::NursesRecord, false, false});
    m_resetQuestion = {QCoreApplication::applicationName(), ui::Icon::Warning, true};
    m_testsRights = false;
    cmdOption[0]->setText(QStringLiteral("&Save"));
    cmdOption[1]->setText(QStringLiteral("&Close"));
    cmdOption[2]->setText(QStringLiteral("Print OR Nurse Record"));
    cmdOption[3]->setText(QStringLiteral("Print Record of Operation"));
    cmdReset->setText(QStringLiteral("&Delete"));

    m_team->fraAnesthesiologists->setObjectName(QStringLiteral("Frame2"));
    m_team->fraAnesthesiologists->setTitle(QStringLiteral("Anesthesiologist"));
    m_team->fraCirculating->setObjectName(QStringLiteral("Frame4"));
    m_team->fraCirculating->setTitle(QStringLiteral("Circulating Nurse"));
    m_team->fraScrub->setObjectName(QStringLiteral("Frame5"));
    m_team->fraScrub->setTitle(QStringLiteral("Scrub Nurse"));
    m_team->lblAnesthesia->setText(QStringLiteral("Anesthetic"));
    recaption(m_team->Frame1, {{"Others", "Others:"}});
    recaption(m_team->fraCirculating, {{"C. Nurse 1:", "C. Nurse - 1:"}, {"C. Nurse 2:", "2:"}, {"Others", "Others:"}});
    recaption(m_team->fraScrub, {{"S. Nurse 1:", "S. Nurse - 1:"}, {"S. Nurse 2:", "2:"}, {"Others", "Others:"}});
    m_team->fraAssistNurse->hide();
    txtAnesOthers = lineField(this, QStringLiteral("txtAnesOthers"));

    Frame6 = groupBox(this, QStringLiteral("Frame6"), QStringLiteral("Date/time of Operation"));
    // Positions 0 and 4 hold dates and the others created here hold times. Form_Load() uses the
    // same two sets of numbers, so a picker that changes kind must be moved in both places.
    for (int i : {0, 4})
        dtpOperation[i] = datePicker(this, indexed("dtpOperation", i));
    for (int i : {1, 2, 3, 5, 7, 8}) {
        dtpOperation[i] = timePicker(this, indexed("dtpOperation", i));
        dtpOperation[i]->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    }
    dtpOperation[3]->hide();

    m_procedure->Frame7->setTitle(QStringLiteral("Operating Procedure/Room"));
    m_procedure->optSponge[0]->setText(QStringLiteral("YES"));
    m_procedure->optSponge[1]->setText(QStringLiteral("NO"));

    for (int i = 0; i < int(txtEntry.size()); ++i)
        txtEntry[i] = textField(this, indexed("txtEntry", i));
    txtDescription = textField(this, QStringLiteral("txtDescription"));
    // The form is also the QObject parent, but m_counts is destroyed first and takes itself off
    // the parent's list of children, so it is not deleted twice.
    m_counts = std::make_unique<CountGrids>(this);
}

QWidget *frmChart_XZ::operationDetailsPage()
{
    // Relies on the shared group being laid out as a grid; with another layout the cast would give
    // null. The added controls go into rows 4 and 5.
    auto *anesthesiologist = qobject_cast<QGridLayout *>(m_team->fraAnesthesiologists->layout());
    anesthesiologist->addWidget(new QLabel(QStringLiteral("Others")), 4, 0);
    anesthesiologist->addWidget(txtAnesOthers, 4, 1, 1, 3);
    anesthesiologist->addWidget(new QLabel(QStringLiteral("Time Began :")), 5, 0);
    anesthesiologist->addWidget(dtpOperation[5], 5, 1);

    auto *times = new QGridLayout(Frame6);
    const auto row = [times](int r, const char *caption, QWidget *first, QWidget *second = nullptr) {
        times->addWidget(new QLabel(QLatin1String(caption)), r, 0);
        times->addWidget(first, r, 1);
        if (second)
            times->addWidget(second, r, 2);
    };
    // The numbers do not run in pairs: the beginning is date 0 with time 1, the end is date 4 with
    // time 2.
    row(0, "Operation Began:", dtpOperation[0], dtpOperation[1]);
    row(1, "Operation Ended:", dtpOperation[4], dtpOperation[2]);
    row(2, "Patient IN :", dtpOperation[7]);
    row(3, "Patient OUT :", dtpOperation[8]);
    times->addWidget(dtpOperation[3], 4, 1);

    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    for (QGroupBox *box : {m_team->Frame1, m_team->fraAnesthesiologists})
        left->addWidget(box);
    for (QGroupBox *box : {m_team->fraCirculating, m_team->fraScrub, Frame6, m_procedure->Frame7})
        right->addWidget(box);
    QWidget *page = columnsPage(left, right);
    tightenGroups(page);
    return page;
}

QWidget *frmChart_XZ::othersPage()
{
    auto *information = new QWidget;
    auto *grid = new QGridLayout(information);
    // The right column runs backwards, so the boxes stand side by side as 0 and 5, 1 and 4, 2 and
    // 3.
    const int leftColumn[] = {0, 1, 2};
    const int rightColumn[] = {5, 4, 3};
    for (int r = 0; r < 3; ++r) {
        for (const auto &[col, index] : {std::pair{0, leftColumn[r]}, std::pair{1, rightColumn[r]}}) {
            // Each entry takes two grid rows, the caption above its box: for r = 1 the caption is
            // in row 2 and the box in row 3.
            grid->addWidget(new QLabel(QLatin1String(entryCaptions[index])), r * 2, col);
            grid->addWidget(txtEntry[index], r * 2 + 1, col);
        }
    }
    const auto single = [](QWidget *field) {
        auto *page = new QWidget;
        (new QVBoxLayout(page))->addWidget(field);
        return page;
    };
    SSTab1->addTab(information, QStringLiteral("Other Information"));
    SSTab1->addTab(single(txtEntry[6]), QStringLiteral("Remarks (Nurse)"));
    SSTab1->addTab(single(m_counts->Frame8), QStringLiteral("Sponge/Instrument Count"));
    SSTab1->addTab(single(txtDescription), QStringLiteral("Description of Operation"));
    return single(SSTab1);
}

void frmChart_XZ::buildLayout()
{
    SSTab2->addTab(operationDetailsPage(), QStringLiteral("Operation Details"));
    SSTab2->addTab(othersPage(), QStringLiteral("Others"));
    // The buttons are taken out of the shared command layout before the layouts below receive
    // them.
    for (QPushButton *button : {cmdOption[0], cmdOption[1], cmdOption[2], cmdOption[3], cmdReset})
        m_commandLayout->removeWidget(button);
    auto *commands = new QVBoxLayout;
    for (QPushButton *big : {cmdOption[0], cmdReset})
        commands->addWidget(big);
    commands->addStretch();
    commands->addWidget(cmdOption[1]);
    for (QPushButton *big : {cmdOption[0], cmdReset, cmdOption[1]})
        big->setMinimumSize(96, 64);
    auto *middle = new QHBoxLayout;
    middle->addWidget(SSTab2, 1);
    middle->addLayout(commands);
    auto *prints = new QHBoxLayout;
    prints->addWidget(cmdOption[2]);
    prints->addWidget(cmdOption[3]);
    prints->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame3);
    layout->addLayout(middle, 1);
    layout->addLayout(prints);
    resize(1280, 720);
}

void frmChart_XZ::connectSignals()
{
    connectCommands();
    installApostropheRule(*this);
}

void frmChart_XZ::loadLookups()
{
    m_procedure->cboCategory->addItems({QStringLiteral("Major"), QStringLiteral("Medium"), QStringLiteral("Minor")});
    // A combo box selects its first item when it is filled from empty. Clearing the selection
    // keeps "Major" from being taken as the nurse's choice.
    m_procedure->cboCategory->setCurrentIndex(-1);
}

bool frmChart_XZ::Form_Load()
{
    try {
        core::LoadHospitalSettings();
        const core::Session &s = core::session();
        // Read after LoadHospitalSettings(), so that the button follows the settings just loaded.
        cmdOption[2]->setVisible(s.HospitalInfo.isORTechPrint);
        // Fills the header and sets the earliest operation date, both of which the steps below
        // depend on.
        ClearAndSetDefaults();
        SSTab2->setCurrentIndex(OperationDetails);
        SSTab1->setCurrentIndex(OtherInformation);
        // The session's date is renewed before it is copied, so the defaults come from the
        // server's clock and not the workstation's.
        core::GetServerDate();
        const QDateTime now = core::session().ServerDate;
        for (int i : {0, 4})
            dtpOperation[i]->setDate(now.date());
        for (int i : {1, 2, 3, 5, 7, 8})
            dtpOperation[i]->setTime(now.time());
        // Has to follow the defaults; in the other order the current date and time would overwrite
        // the stored ones.
        readRecord();
        // The opener's procedure is applied after the record has been read.
        m_procedure->setProcedure(m_procedureId, m_procedureName);
        // Needs the admission number in the header, which ClearAndSetDefaults() has loaded by now.
        // A database error in here is shown by CountGrids itself and does not stop the form from
        // opening.
        m_counts->LoadCountGrids(frame3->txtId->text(), operatingNumber(core::session().CurrentOperatingNum));
        // The procedure is typed and looked up only where operations are entered without a posted charge.
        m_procedure->txtOPerformed->setReadOnly(!core::session().SystemSettings.ClinicalOperationWithNoPostCharge());
        return true;
    } catch (const std::exception &e) {
        // Whatever fails above is shown once, and false tells the opener not to run the form.
        core::ShowErrorMessage(e, this);
        return false;
    }
}

void frmChart_XZ::ClearAndSetDefaults()
{
    // Must come first: the admission date read next is taken from the header's text.
    LoadPatientHeader();
    // Only the first ten characters are parsed, so a time after the date does no harm.
    const QDate admitted = QDate::fromString(frame3->txtDateAdmitted->text().left(10), QStringLiteral("MM/dd/yyyy"));
    // An empty or unreadable date ends the loading here, as the operation date would have no lower
    // limit. Form_Load() catches the exception and shows it.
    if (!admitted.isValid())
        throw std::invalid_argument("Invalid property value: the admission date of the operation cannot be read.");
    dtpOperation[0]->setMinimumDate(admitted);
    m_team->clear();
    m_procedure->clear();
    for (int i = 0; i <= 5; ++i)
        txtEntry[i]->clear();
}

RecordField frmChart_XZ::operationDateField()
{
    RecordField field{QStringLiteral("OperationDate"), {dtpOperation[0]}, Conversion::Rule};
    field.rule = [picker = dtpOperation[0]](const db::ResultSet &record) {
        const QDate date = recordDate(record.value(QStringLiteral("OperationDate")));
        // Without a readable stored date the picker keeps the server's date set by Form_Load().
        if (!date.isValid())
            return;
        // A date picker pulls a date below its minimum up to that minimum. If the patient was
        // admitted on the 10th and the record says the 8th, the picker would show the 10th and a
        // save would change the record, so the minimum is lowered first.
        if (date < picker->minimumDate())
            picker->setMinimumDate(date);
        picker->setDate(date);
    };
    return field;
}

RecordField frmChart_XZ::categoryField()
{
    RecordField field{QStringLiteral("Unit"), {m_procedure->cboCategory}, Conversion::Rule};
    field.rule = [combo = m_procedure->cboCategory](const db::ResultSet &record) {
        const QString stored = categoryName(record.text(QStringLiteral("Category")));
        // The Category column wins, and the unit is consulted only when it yields no name. If
        // neither does, the combo box is left as it stands.
        const QString category = stored.isEmpty() ? categoryForUnit(record.text(QStringLiteral("Unit"))) : stored;
        if (category.isEmpty())
            return;
        // A category this screen does not list is still the record's: it is shown, not lost.
        if (combo->findText(category) < 0)
            combo->addItem(category);
        combo->setCurrentIndex(combo->findText(category));
    };
    return field;
}

RecordField frmChart_XZ::spongeField()
{
    // The order matters: option 0 is "YES" and option 1 is "NO". saveArguments() writes the same
    // choice back as "Y" or "N".
    RecordField field{QStringLiteral("SC"), {m_procedure->optSponge[0], m_procedure->optSponge[1]}, Conversion::Rule};
    // Only "Y" is a count done; anything else stored is "NO".
    field.rule = [options = m_procedure->optSponge](const db::ResultSet &record) {
        options[record.text(QStringLiteral("SC")) == QLatin1String("Y") ? 0 : 1]->setChecked(true);
    };
    return field;
}

QList<RecordField> frmChart_XZ::recordFields()
{
    const auto text = [](const char *column, QWidget *control) {
        return RecordField{QLatin1String(column), {control}, Conversion::Text};
    };
    const auto moment = [](const char *column, Conversion conversion, QWidget *picker) {
        return RecordField{QLatin1String(column), {picker}, conversion};
    };
    RecordField description = text("OperationDescription", txtDescription);
    description.presence = Presence::Optional;
    QList<RecordField> fields = m_team->recordFields(false);
    // Both start and end are split between a date and a time column, each with its own picker.
    // Only the start date goes through a rule, since only its picker has a minimum set here.
    fields << QList<RecordField>{
        moment("OperationTime1", Conversion::Time, dtpOperation[1]),
        moment("OperationTime2", Conversion::Time, dtpOperation[2]),
        operationDateField(),
        moment("OperationDateEnd", Conversion::Date, dtpOperation[4]),
        moment("AnesthesiaTime", Conversion::Time, dtpOperation[5]),
        moment("PatientIn", Conversion::Time, dtpOperation[7]),
        moment("PatientOut", Conversion::Time, dtpOperation[8]),
        text("AnesOthers", txtAnesOthers),
        text("Procedures", lblInfo[9]),
        text("ORNumber", m_procedure->txtORNumber),
        text("prod", txtEntry[0]), text("psod", txtEntry[1]), text("procnd", txtEntry[2]), text("psoc", txtEntry[3]),
        text("meds", txtEntry[4]), text("drains", txtEntry[5]), text("Remarks", txtEntry[6]),
        description,
        categoryField(),
        spongeField(),
    };
    return fields;
}

bool frmChart_XZ::Check_RequiredEntries()
{
    NursesRecordEntries e{m_team->txtCNurse[0]->text(), m_team->txtSNurse[0]->text(), m_procedure->txtORNumber->text()};
    // The lookups are passed as functions, so each runs only if the check calls it. They capture
    // this and must not outlive the call.
    RecordLookups lookups;
    lookups.surgeons = [this] { return m_team->HasValidSurgeon(); };
    lookups.anesthesiologist = [this] { return m_team->IsAnesthesiologistValid(); };
    lookups.anesthesiaType = [this] { return m_team->HasAnesthesiaType(); };
    lookups.procedure = [this] { return m_procedure->IsProcedureValid(); };
    // One refusal at a time is reported, and refuse() supplies the result of the whole check.
    if (const std::optional<Refusal> refusal = firstNursesRecordRefusal(e, lookups))
        return refuse(*refusal, m_savedControls);
    return true;
}

QVariantList frmChart_XZ::saveArguments() const
{
    const core::Session &s = core::session();
    const OperatingTeam &t = *m_team;
    const ProcedureRoom &p = *m_procedure;
    const auto entry = [this](int i) { return txtEntry[i]->toPlainText(); };
    const auto time = [this](int i) { return dtpOperation[i]->time(); };
    const QString none;
    // The values are matched by position, so their order must not change, and "none" holds the
    // place of a value this screen does not supply. Leaving one out would shift everything after
    // it. ServerDate and ValidatedUserID are taken from the session as they are now, so the caller
    // sets both beforehand.
    return {
        frame3->txtPno->text(), frame3->txtId->text(), s.ServerDate, s.ValidatedUserID,
        t.txtSurgeon[0]->text(), t.txtSurgeon[1]->text(), t.txtSurgeon[2]->text(),
        t.txtSNurse[0]->text(), t.txtSNurse[1]->text(), t.txtCNurse[0]->text(), t.txtCNurse[1]->text(),
        t.txtAnesthesiologist->text(), t.txtAnesthesia->text(),
        dtpOperation[0]->date(), time(1), time(2), p.txtOPerformed->text(), categoryCode(p.cboCategory->currentText()),
        p.optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
        entry(0), entry(1), entry(2), entry(3), entry(4), entry(5), none, none,
        s.CurrentPatient.InOut, s.StationCode, m_refNum, operatingNumber(s.CurrentOperatingNum),
        none, time(5), none, entry(6), none, time(7), time(8), p.txtORNumber->text(), none,
        t.txtAnesth[0]->text(), t.txtAnesth[1]->text(), t.txtSNurse[2]->text(), t.txtCOthers->text(), t.txtSOthers->text(),
        t.txtOtherSurgeons->text(), dtpOperation[4]->date(), txtDescription->toPlainText(), txtAnesOthers->text(),
    };
}

bool frmChart_XZ::Save_OperationDetails()
{
    // Entries are checked before the user is asked to confirm, so an incomplete record is refused
    // without that question.
    if (!Check_RequiredEntries())
        return false;
    codeSearch().setSearchMode(true);
    if (!validatesTransactionUser())
        return false;
    // The transaction user confirms the save; the record names who is signed in.
    core::Session &s = core::session();
    // Replaces the confirming user's code before saveArguments() reads it; moved below that call,
    // it would come too late for the record.
    s.ValidatedUserID = s.CurrentUser.EmployeeCode;
    // Renewed at the moment of saving, as the form may have been open for a long time since
    // Form_Load().
    core::GetServerDate();
    RecordSave save = recordSave(saveArguments());
    // The counts are not among the positional arguments; they travel beside them in the same save.
    save.countRows = m_counts->rows();
    return writeSave(save);
}

frmChart_XZ::RecordReport frmChart_XZ::recordReport() const
{
    return {"OperationProcedure.RPT", ""};
}

// Both show what is stored under the record's number, "0" for one never saved.
void frmChart_XZ::printReport(int Index)
{
    // Index is the button's position in cmdOption: 2 prints the nurses' record, and any other
    // value prints the record of operation.
    showRecordReport(Index == 2 ? QLatin1String(recordReport().file) : QStringLiteral("RecordOperation.RPT"),
                     {core::session().CurrentOperatingNum});
}

void frmChart_XZ::keyPressEvent(QKeyEvent *event)
{
    // Esc closes nothing here.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps Qt from passing the key on to a parent widget, and returning
        // here skips the base class's handling.
        event->accept();
        return;
    }
    RecordScreen::keyPressEvent(event);
}

} // namespace surgical_memo
