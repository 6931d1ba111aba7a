/*
 * Shows and saves a patient's profile: allergies, past, family and social history, and the
 * physical examination. patientLoaded only stores the context; pageChosen and Refresh call
 * Load_PatientProfile, which empties the form and fills it from the database. Stored codes are
 * turned into ticked boxes by checkCodes, and codes without a box are kept in the m_unknown lists,
 * so that fillSlots can write them back on saving. Edit unlocks the fields and Save, and a
 * committed save locks them again and emits profileSaved. The admission texts come separately,
 * through showAdmission.
 */
#include "PatientProfileTab.h"

#include "ClientCodes.h"
#include "PatientContext.h"
#include "Connection.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "TabWidget.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "modGlobals.h"
#include "profile_queries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <span>

namespace chart {

namespace {

const QString notification = QStringLiteral("Notification");

struct Coded
{
    const char *caption;
    const char *code;
};
// The code, not the position, is what gets stored for an allergy, so a caption can be reworded
// freely but a changed code would no longer match existing records.
const Coded allergies[12] = {
    {"Fish (tuna)", "F1"}, {"Eggs", "F2"},      {"Shrimps", "F3"},        {"Crabs", "F4"},
    {"Chicken", "F5"},     {"Salted Fish", "F6"}, {"Anchovy Sauce", "F7"}, {"Penicillin", "M1"},
    {"Aspirin", "M2"},     {"Urobison (IVP)", "M3"}, {"Pollens", "O1"},    {"House Dust", "O2"},
};
// The position is the stored code: historyCode gives box 9, Malaria, the code "10". Inserting or
// reordering entries here or in the two lists below would change the meaning of saved records; a
// new entry belongs at the end, with the array sizes and loops raised to match.
const char *const pastHistory[18] = {"Measles",      "Whooping Cough", "Mumps",     "Chicken Pox",   "Tonsilitis",
                                     "Scarlet Fever", "Diptheria",     "Rheumatic Fever", "Typhoid Fever", "Malaria",
                                     "Pleurisy",     "Asthma",         "Influenza", "Arthritis",     "Amoebiasis",
                                     "HIV",          "Gonorrhea",      "Syphilis"};
const char *const familyHistory[8] = {"Cancer",   "Tuberculosis", "Kidney Disease", "Heart Disease",
                                      "Diabetes", "Henophilia",   "Arthritis",      "Nervous"};
const char *const personalSocial[3] = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

QPlainTextEdit *textBox(QWidget *parent, const char *name, bool locked)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(locked);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next field, where a plain text edit would otherwise insert a tab character
    // into the record.
    box->setTabChangesFocus(true);
    return box;
}

// The size N comes from the member array, and `caption` is called for each index below it, so the
// caption table needs at least N entries. Object names take the same index, as in "chkPH0".
template<std::size_t N>
void makeBoxes(std::array<QCheckBox *, N> &boxes, QWidget *parent, const char *prefix, const auto &caption)
{
    for (std::size_t i = 0; i < N; ++i) {
        boxes[i] = new QCheckBox(QString::fromLatin1(caption(i)), parent);
        boxes[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(i));
    }
}

// Box i of a history set stands for the code i + 1.
QString historyCode(std::size_t box)
{
    return QString::number(box + 1);
}

// Checks the boxes of the codes it knows and gives back the ones it does not.
template<std::size_t N>
QStringList checkCodes(const std::array<QCheckBox *, N> &boxes, const QStringList &codes,
                       const std::function<QString(std::size_t)> &codeOf)
{
    // Stored codes are trimmed and compared without regard to case, so " f1 " ticks the box for
    // "F1". Empty slots are skipped, and a code stored twice ticks its box once.
    QStringList unknown;
    for (const QString &stored : codes) {
        const QString code = stored.trimmed();
        if (code.isEmpty())
            continue;
        bool known = false;
        for (std::size_t i = 0; i < N; ++i)
            if (codeOf(i).compare(code, Qt::CaseInsensitive) == 0) {
                const QSignalBlocker quiet(boxes[i]);
                boxes[i]->setChecked(true);
                known = true;
            }
        if (!known)
            unknown.append(code);
    }
    return unknown;
}

// The ticked codes in box order, then the kept ones, in `slots` slots; the rest empty.
template<std::size_t N>
QStringList fillSlots(const std::array<QCheckBox *, N> &boxes, const QStringList &kept, int slotCount,
                      const std::function<QString(std::size_t)> &codeOf)
{
    // With Eggs and Aspirin ticked, "X9" kept and five slots, the result is "F2", "M2", "X9" and
    // two empty strings. The empty ones make the list full length, so a slot that was used before
    // is written as blank.
    QStringList out;
    for (std::size_t i = 0; i < N; ++i)
        if (boxes[i]->isChecked())
            out.append(codeOf(i));
    out += kept;
    while (out.size() < slotCount)
        out.append(QString());
    // Cuts off what exceeds the slots, and as the kept codes come last they would be lost first.
    // The click handlers hold allergies, past and family history within their limits beforehand.
    return out.mid(0, slotCount);
}

template<std::size_t N>
int ticked(const std::array<QCheckBox *, N> &boxes)
{
    int n = 0;
    for (QCheckBox *box : boxes)
        n += box->isChecked() ? 1 : 0;
    return n;
}

// What the user reads of an error: a database error's own message, without its code and statement.
QString description(const std::exception &e)
{
    // The cast finds a database error even though it is caught as a plain std::exception; other
    // errors fall back to their what() text.
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
        return dbError->message();
    return QString::fromUtf8(e.what());
}

QString allergyCode(std::size_t box)
{
    return QString::fromLatin1(allergies[box].code);
}

} // namespace

// Controls come first, since the layout and the signal connections use their pointers.
PatientProfileTab::PatientProfileTab(QWidget *parent) : core::ChartPage(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void PatientProfileTab::createControls()
{
    // The order of the two scrolling() calls below fixes the sub-tab numbers that form() is called
    // with: 0 for the admitting form, 1 for the examination.
    tabPatientProfile = new controls::TabWidget(this);
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    // The forms are taller than a small screen leaves the chart: each scrolls inside its sub-tab, so
    // the tab's commands below stay in sight.
    const auto scrolling = [this](const QString &caption) {
        auto *area = new QScrollArea(tabPatientProfile);
        // Lets the inner form grow with the tab's width; scrolling starts only when it no longer
        // fits.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        // The inner widget is still empty here; the text boxes become its children next and
        // buildLayout arranges them.
        area->setWidget(new QWidget(area));
        tabPatientProfile->addTab(area, caption);
        return area->widget();
    };
    QWidget *admitting = scrolling(QStringLiteral("Admitting Information"));
    QWidget *examination = scrolling(QStringLiteral("Physical Examination"));

    txtChiefComplaints = textBox(admitting, "txtChiefComplaints", true);
    txtADMDiagnosis = textBox(admitting, "txtADMDiagnosis", true);
    txtMannerOfAdmission = new QLineEdit(admitting);
    txtMannerOfAdmission->setObjectName(QStringLiteral("txtMannerOfAdmission"));
    txtMannerOfAdmission->setReadOnly(true);
    txtImpression = textBox(admitting, "txtImpression", true);
    makeBoxes(chkAllergy, admitting, "chkAllergy", [](std::size_t i) { return allergies[i].caption; });
    makeBoxes(chkFH, admitting, "chkFH", [](std::size_t i) { return familyHistory[i]; });
    makeBoxes(chkPSH, admitting, "chkPSH", [](std::size_t i) { return personalSocial[i]; });
    makeBoxes(chkPH, admitting, "chkPH", [](std::size_t i) { return pastHistory[i]; });
    txtAllergyOthers = textBox(admitting, "txtAllergyOthers", false);
    txtFMOthers = textBox(admitting, "txtFMOthers", false);
    txtBriefHistory = textBox(admitting, "txtBriefHistory", true);

    txtSkin = textBox(examination, "txtSkin", false);
    txtHeadNeck = textBox(examination, "txtHeadNeck", false);
    txtThorax = textBox(examination, "txtThorax", false);
    txtAbdomen = textBox(examination, "txtAbdomen", false);
    txtExtremeties = textBox(examination, "txtExtremeties", false);
    txtLympNodes = textBox(examination, "txtLympNodes", false);
    txtGenitalia = textBox(examination, "txtGenitalia", false);
    txtRectal = textBox(examination, "txtRectal", false);
    txtNeurological = textBox(examination, "txtNeurological", false);
    txtOtherPE = textBox(examination, "txtOtherPE", false);

    cmdUpdate = new QPushButton(QStringLiteral("&Edit"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdSaveprofile = new QPushButton(QStringLiteral("&Save"), this);
    cmdSaveprofile->setObjectName(QStringLiteral("cmdSaveprofile"));
    // Save is off until Edit is pressed, and goes off again after a successful save.
    cmdSaveprofile->setEnabled(false);
    cmdProfileRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdProfileRefresh->setObjectName(QStringLiteral("cmdProfileRefresh"));
    cmdViewSummary = new QPushButton(QStringLiteral("View Clinical Summary"), this);
    cmdViewSummary->setObjectName(QStringLiteral("cmdViewSummary"));
}

void PatientProfileTab::buildLayout()
{
    QWidget *admitting = form(0);
    auto *grid = new QGridLayout(admitting);

    auto *admission = new QGroupBox(admitting);
    auto *af = new QGridLayout(admission);
    af->addWidget(new QLabel(QStringLiteral("Chief Complaints:"), admission), 0, 0);
    af->addWidget(txtChiefComplaints, 1, 0);
    af->addWidget(new QLabel(QStringLiteral("Admitting Diagnosis:"), admission), 0, 1);
    af->addWidget(txtADMDiagnosis, 1, 1);
    af->addWidget(new QLabel(QStringLiteral("Manner of Admission:"), admission), 2, 0);
    af->addWidget(txtMannerOfAdmission, 3, 0);
    af->addWidget(new QLabel(QStringLiteral("Impression:"), admission), 2, 1);
    af->addWidget(txtImpression, 3, 1);
    grid->addWidget(admission, 0, 0, 1, 2);

    // Groups one set of boxes in a titled frame, filled row by row. With three columns, box 7 goes
    // to row 2, column 1. The optional text box goes below them across the full width.
    const auto checkFrame = [admitting](const QString &title, auto &boxes, int columns, QWidget *extra) {
        auto *frame = new QGroupBox(title, admitting);
        auto *g = new QGridLayout(frame);
        g->setVerticalSpacing(0);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            g->addWidget(boxes[i], int(i) / columns, int(i) % columns);
        if (extra)
            g->addWidget(extra, g->rowCount(), 0, 1, columns);
        return frame;
    };
    grid->addWidget(checkFrame(QStringLiteral("Allergies:"), chkAllergy, 3, txtAllergyOthers), 1, 0);
    grid->addWidget(checkFrame(QStringLiteral("Family History:"), chkFH, 2, txtFMOthers), 1, 1);
    grid->addWidget(checkFrame(QStringLiteral("Past History:"), chkPH, 3, nullptr), 2, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(checkFrame(QStringLiteral("Personal && Social History").replace(QStringLiteral("&&"), QStringLiteral("&")),
                                chkPSH, 1, nullptr));
    right->addWidget(new QLabel(QStringLiteral("Brief History:"), admitting));
    right->addWidget(txtBriefHistory, 1);
    grid->addLayout(right, 2, 1);

    QWidget *examination = form(1);
    auto *pe = new QGridLayout(examination);
    // Sets only the place and label of each region on screen. The order in which the texts are
    // loaded and saved comes from examinationBoxes.
    const std::pair<const char *, QPlainTextEdit *> regions[] = {
        {"Skin", txtSkin},         {"Head/ Neck", txtHeadNeck},     {"Thorax", txtThorax},
        {"Abdomen", txtAbdomen},   {"Extremeties", txtExtremeties}, {"Lymp Nodes", txtLympNodes},
        {"Genitalia", txtGenitalia}, {"Rectal", txtRectal},         {"Neuro Exam", txtNeurological},
        {"Other Physical Examination Data", txtOtherPE},
    };
    int i = 0;
    for (const auto &[label, box] : regions) {
        // Each region takes two grid rows, label above box, in two columns. Region 5, "Lymp
        // Nodes", has its label at row 4, column 1 and its box at row 5.
        pe->addWidget(new QLabel(QString::fromLatin1(label), examination), (i / 2) * 2, i % 2);
        pe->addWidget(box, (i / 2) * 2 + 1, i % 2);
        ++i;
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdUpdate, cmdSaveprofile, cmdProfileRefresh, cmdViewSummary})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabPatientProfile, 1);
    layout->addLayout(buttons);
}

// The cast holds because createControls adds every sub-tab as a QScrollArea; a page of another
// type would break it.
QWidget *PatientProfileTab::form(int subTab) const
{
    return static_cast<QScrollArea *>(tabPatientProfile->widget(subTab))->widget();
}

void PatientProfileTab::connectSignals()
{
    // `clicked` comes from the user and not from setChecked, so loading a record or undoing a tick
    // in enforceLimit does not run these handlers again.
    for (int i = 0; i < 12; ++i)
        connect(chkAllergy[i], &QCheckBox::clicked, this, [this, i] { chkAllergy_Click(i); });
    for (int i = 0; i < 18; ++i)
        connect(chkPH[i], &QCheckBox::clicked, this, [this, i] { chkPH_Click(i); });
    for (int i = 0; i < 8; ++i)
        connect(chkFH[i], &QCheckBox::clicked, this, [this, i] { chkFH_Click(i); });
    connect(cmdUpdate, &QPushButton::clicked, this, &PatientProfileTab::cmdUpdate_Click);
    connect(cmdSaveprofile, &QPushButton::clicked, this, &PatientProfileTab::cmdSaveprofile_Click);
    connect(cmdProfileRefresh, &QPushButton::clicked, this, &PatientProfileTab::cmdProfileRefresh_Click);
    connect(cmdViewSummary, &QPushButton::clicked, this, &PatientProfileTab::cmdViewSummary_Click);
    // This is the one box with the filter: Enter leaves it, while in the other text boxes Enter
    // starts a new line.
    txtLympNodes->installEventFilter(this);
}

void PatientProfileTab::loadLookups() {}

// The order is a contract with the stored record: loading fills box i from examination entry i and
// saving appends the texts in this same order. Moving one entry would put existing findings under
// the wrong region.
std::array<QPlainTextEdit *, 10> PatientProfileTab::examinationBoxes() const
{
    return {txtSkin,  txtHeadNeck,  txtThorax, txtAbdomen,      txtExtremeties,
            txtLympNodes, txtGenitalia, txtRectal, txtNeurological, txtOtherPE};
}

// Fills the four admission fields, which Load_PatientProfile leaves alone, so a Refresh does not
// renew them.
void PatientProfileTab::showAdmission(const QString &chiefComplaints, const QString &admDiagnosis,
                                      const QString &mannerOfAdmission, const QString &impression)
{
    txtChiefComplaints->setPlainText(chiefComplaints);
    txtADMDiagnosis->setPlainText(admDiagnosis);
    txtMannerOfAdmission->setText(mannerOfAdmission);
    txtImpression->setPlainText(impression);
}

// Nothing is read here; the profile is loaded when the page is chosen.
void PatientProfileTab::patientLoaded(const core::ChartContext &context, QProgressBar &meter)
{
    Q_UNUSED(meter);
    m_context = context;
}

void PatientProfileTab::pageChosen(core::ChartReloadFlags &flags)
{
    Q_UNUSED(flags);
    Load_PatientProfile();
}

// Decided from the admission number alone. It controls whether patientHistory is read, whether the
// admission texts can be edited, and the inPatient flag of a save.
bool PatientProfileTab::inPatient() const
{
    return !core::IsOutpatientId(m_context.IdNum.trimmed());
}

// Empties the form first, so nothing of the former patient remains where the new one has no
// record. Text typed but not saved is replaced as well, on Refresh and whenever the page is
// chosen.
void PatientProfileTab::Load_PatientProfile()
{
    tabPatientProfile->setCurrentIndex(0);
    // Spans let one loop run over four arrays of different sizes.
    const std::span<QCheckBox *> sets[] = {chkAllergy, chkPH, chkFH, chkPSH};
    for (const std::span<QCheckBox *> &set : sets)
        for (QCheckBox *box : set) {
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
    txtBriefHistory->clear();
    for (QPlainTextEdit *box : examinationBoxes())
        box->clear();
    txtAllergyOthers->clear();
    txtFMOthers->clear();
    // The kept codes must go together with the ticks; left over from another patient, they would
    // be saved into this one's record.
    m_unknownAllergies.clear();
    m_unknownPast.clear();
    m_unknownFamily.clear();
    m_unknownPersonal.clear();

    ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        // Allergies are looked up by the patient's number alone, whereas the profile below also
        // needs the admission number.
        if (const auto allergy = masterAllergies(c, m_context.HospNum)) {
            txtAllergyOthers->setPlainText(allergy->others);
            m_unknownAllergies = checkCodes(chkAllergy, allergy->codes, allergyCode);
        }
        std::optional<NurseProfileRecord> profile = nurseProfile(c, m_context.HospNum, m_context.IdNum);
        if (profile) {
            txtBriefHistory->setPlainText(profile->briefHistory);
            const auto boxes = examinationBoxes();
            for (int i = 0; i < 10; ++i)
                boxes[i]->setPlainText(profile->examination.value(i));
            txtFMOthers->setPlainText(profile->others);
        }
        // Runs after the profile on purpose: for an in-patient with a history record, its brief
        // history and physical examination replace the profile's text in these two boxes. An
        // out-patient keeps the profile's text.
        if (inPatient())
            if (const auto history = patientHistory(c, m_context.IdNum.trimmed())) {
                txtBriefHistory->setPlainText(history->briefHistory);
                txtOtherPE->setPlainText(history->physicalExamination);
            }
        if (profile) {
            // Codes without a box are not shown to the user, but they take up slots and are
            // written back on saving.
            m_unknownPast = checkCodes(chkPH, profile->pastHistory, historyCode);
            m_unknownFamily = checkCodes(chkFH, profile->familyHistory, historyCode);
            m_unknownPersonal = checkCodes(chkPSH, profile->personalSocial, historyCode);
        }
    });
}

// Called after the click has already changed the box, so the clicked one is counted. With a limit
// of 5, one kept code and four ticks are accepted; a fifth tick makes 6, the message appears and
// that box is unticked. Kept codes are not visible, so the limit can be reached with fewer ticks
// than the message names.
template<std::size_t N>
void PatientProfileTab::enforceLimit(const std::array<QCheckBox *, N> &boxes, int index, const QStringList &kept,
                                     int limit, const QString &message)
{
    // Codes kept from the record take their slots as much as the ticked boxes do.
    if (ticked(boxes) + kept.size() <= limit)
        return;
    ui::showMessage(this, message, notification, ui::Icon::Information);
    boxes[index]->setChecked(false);
}

void PatientProfileTab::chkAllergy_Click(int index)
{
    // The limit here must equal the slot count that cmdSaveprofile_Click gives fillSlots for the
    // same set: 5 for allergies, 4 for past and for family history.
    enforceLimit(chkAllergy, index, m_unknownAllergies, 5, QStringLiteral("You may only choose five(5) allergies."));
}

void PatientProfileTab::chkPH_Click(int index)
{
    enforceLimit(chkPH, index, m_unknownPast, 4, QStringLiteral("You may only select four(4) items."));
}

void PatientProfileTab::chkFH_Click(int index)
{
    enforceLimit(chkFH, index, m_unknownFamily, 4, QStringLiteral("You may only select four(4) items."));
}

// Covers the text boxes of the profile only. The check boxes are not touched, and the two editable
// admission fields are set by the callers, as they follow a rule of their own.
void PatientProfileTab::setBoxesLocked(bool locked)
{
    txtBriefHistory->setReadOnly(locked);
    for (QPlainTextEdit *box : examinationBoxes())
        box->setReadOnly(locked);
    txtAllergyOthers->setReadOnly(locked);
    txtFMOthers->setReadOnly(locked);
}

void PatientProfileTab::cmdUpdate_Click()
{
    setBoxesLocked(false);
    // The diagnosis and complaints can be edited only for an in-patient, and not at all for the
    // JOLRE client.
    const bool admissionLocked = !inPatient() || core::ClientCodes::IsClient(core::ClientCodes::JOLRE);
    txtADMDiagnosis->setReadOnly(admissionLocked);
    txtChiefComplaints->setReadOnly(admissionLocked);
    cmdSaveprofile->setEnabled(true);
}

void PatientProfileTab::cmdSaveprofile_Click()
{
    // The form is read into `save` before the user is asked to confirm, so what is written is what
    // stood on the form when Save was pressed.
    ProfileSave save;
    save.hospNum = m_context.HospNum;
    save.idNum = m_context.IdNum;
    save.allergySlots = fillSlots(chkAllergy, m_unknownAllergies, 5, allergyCode);
    save.pastSlots = fillSlots(chkPH, m_unknownPast, 4, historyCode);
    save.familySlots = fillSlots(chkFH, m_unknownFamily, 4, historyCode);
    save.personalSlots = fillSlots(chkPSH, m_unknownPersonal, 3, historyCode);
    save.allergyOthers = txtAllergyOthers->toPlainText();
    save.familyOthers = txtFMOthers->toPlainText();
    save.briefHistory = txtBriefHistory->toPlainText();
    // Appends in examinationBoxes order, the same order in which loading reads the texts back.
    for (QPlainTextEdit *box : examinationBoxes())
        save.examination.append(box->toPlainText());
    // Tells saveProfile which kind of admission it has; the diagnosis and complaint are passed
    // along in either case.
    save.inPatient = inPatient();
    save.admDiagnosis = txtADMDiagnosis->toPlainText();
    save.chiefComplaint = txtChiefComplaints->toPlainText();

    if (!core::askTransactionUser(this,
                                  QStringLiteral("Unable to continue this transaction! \nAre you sure you want to "
                                                 "update the Patient Profile?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;
    // Can be read only after askTransactionUser has succeeded, since the user who confirms is the
    // one recorded.
    save.userId = core::session().ValidatedUserID;

    try {
        // Renews the session's server date, from which the next line takes the time stamp.
        core::GetServerDate();
        // The C locale keeps the text the same on every workstation, for example "03/05/2024
        // 02:15:00 PM".
        save.serverDate = QLocale::c().toString(core::session().ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        db::Connection &c = core::connection();
        // If saveProfile throws, tx goes out of scope without a commit.
        db::Transaction tx(c);
        saveProfile(c, save);
        tx.commit();
    } catch (const std::exception &e) {
        // Rolled back whole; Save stays for another try.
        ui::showMessage(this, QStringLiteral("Error While Saving Patient Profile  ") + description(e),
                        QStringLiteral("Surgivant"), ui::Icon::NoIcon);
        // Leaves the fields unlocked and their text in place, and profileSaved is not emitted.
        return;
    }
    cmdSaveprofile->setEnabled(false);
    // The message waits for the user only once the save is committed, so no lock is held meanwhile.
    ui::showMessage(this, QStringLiteral("Patient Profile Successfully Updated."), notification, ui::Icon::Information);
    setBoxesLocked(true);
    // setBoxesLocked does not cover these two, so they are locked here, whatever cmdUpdate_Click
    // decided for them.
    txtADMDiagnosis->setReadOnly(true);
    txtChiefComplaints->setReadOnly(true);
    // Emitted last, so a listener finds the data committed and the form already locked.
    Q_EMIT profileSaved();
}

void PatientProfileTab::cmdProfileRefresh_Click()
{
    Load_PatientProfile();
}

void PatientProfileTab::cmdViewSummary_Click()
{
    ui::attempt(this, [&] {
        // The report gets the admission number and reads what is stored, so unsaved edits on the
        // form do not appear in it.
        reports::LoadReport(QStringLiteral("\\Reports\\Clinical_Summary.RPT"),
                            {m_context.IdNum.trimmed(), core::session().HospitalInfo.Address1});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Clinical Summary"), reports::Output::Viewer);
    });
}

// Sees key presses before the text box does. Returning true consumes Enter, so the focus moves on
// and no line break is inserted; other events go to the base class and reach the box as usual.
bool PatientProfileTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtLympNodes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main keyboard's key and Key_Enter the one on the number pad; both have
        // to be tested to act alike.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return core::ChartPage::eventFilter(watched, event);
}

} // namespace chart
