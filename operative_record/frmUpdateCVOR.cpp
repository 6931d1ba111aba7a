/*
 * Shows one operating-room case with its ten team names and saves the names as edited. Form_Load
 * fills the boxes and keeps the team as read in m_loaded; a picker or typing changes only the
 * boxes; cmdSave_Click hands over both versions, so that a change made elsewhere can be detected.
 * The team is handled by index throughout: the table of boxes, the text fields, the pickers and
 * CVORCaseTeam must keep the same order. setCase has to come before Form_Load, and Form_Load
 * before a save.
 */
#include "frmUpdateCVOR.h"

#include "DoctorPicker.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "frmStaff.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace operative_record {

namespace {

const QString Notification = QStringLiteral("Notification");

// One row describes one team member; its index ties the text box, the picker and the stored name
// together. `doctor` chooses between the doctor picker and the staff picker.
struct TeamBox
{
    const char *box;
    const char *label;
    const char *picker; // empty: typed only
    bool doctor;
};

// In the order of TeamMember; the first five are the medical staff, the rest the allied staff.
constexpr TeamBox teamBoxes[TeamSize] = {
    {"txtSurgeon", "Surgeon:", "cmdSurgeon", true},
    {"txtAssistSurg", "Asst: Surgeon:", "cmdAssistSurg", true},
    {"txtAnes", "Anesthesiologist.:", "cmdAnes", true},
    {"txtAssocAnes", "Assoc. Anest:", "cmdAssoc", true},
    {"txtIntensivist", "Intensivist:", "cmdIntensivist", true},
    {"txtPerfutionist", "Perfutionist", "", false},
    {"txtSurgical1", "Surgical Nurse 1:", "cmdSurgNurse1", false},
    {"txtSurgical2", "Surgical Nurse2:", "cmdSurgNurse2", false},
    {"txtCirculator1", "Circulator 1:", "cmdCirc1", false},
    {"txtCirculator2", "Circulator 2:", "cmdCirc2", false},
};
// Indexes below this go to the Medical Staff group: 4, the intensivist, is the last of them, and 5
// is the first under Allied Staff.
constexpr int MedicalStaff = 5;

// These boxes show the case and cannot be edited; NoFocus also keeps them out of the way when a
// picker moves the focus on.
QLineEdit *caseBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

frmUpdateCVOR::frmUpdateCVOR(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateCVOR"));
    setWindowTitle(QStringLiteral("Update CVOR Info"));
    // Has to run first: the layout and the connections use the widgets made here.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmUpdateCVOR::createControls()
{
    txtPatient = caseBox(this, "txtPatient");
    txtPno = caseBox(this, "txtPno");
    txtId = caseBox(this, "txtId");
    txtTransdate = caseBox(this, "txtTransdate");
    txtProc = caseBox(this, "txtProc");
    txtRefNo = caseBox(this, "txtRefNo");
    for (int i = 0; i < TeamSize; ++i) {
        txtTeam[i] = new QLineEdit(this);
        txtTeam[i]->setObjectName(QLatin1String(teamBoxes[i].box));
        // An empty picker name starts with the terminating zero, so no button is made and
        // cmdPicker[i] stays null. buildLayout and connectSignals test for that.
        if (*teamBoxes[i].picker) {
            cmdPicker[i] = new QPushButton(QStringLiteral("..."), this);
            cmdPicker[i]->setObjectName(QLatin1String(teamBoxes[i].picker));
            cmdPicker[i]->setAutoDefault(false);
            // Keeps the buttons out of the tab order, so that focusNextChild goes from one name to
            // the next and not to a picker.
            cmdPicker[i]->setFocusPolicy(Qt::NoFocus);
            cmdPicker[i]->setFixedWidth(32);
        }
    }
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *b : {cmdSave, cmdClose})
        b->setAutoDefault(false);
}

void frmUpdateCVOR::buildLayout()
{
    auto *patientInfo = new QGroupBox(QStringLiteral("Patient Info"), this);
    auto *patientForm = new QFormLayout(patientInfo);
    const std::pair<const char *, QLineEdit *> caseRows[] = {
        {"Patient Name:", txtPatient}, {"Hospital #", txtPno}, {"Admission #", txtId},
        {"Trans. Date:", txtTransdate}, {"Procedure", txtProc}, {"Reference No.:", txtRefNo},
    };
    for (const auto &[label, box] : caseRows)
        patientForm->addRow(QLatin1String(label), box);

    auto *medical = new QGroupBox(QStringLiteral("Medical Staff"), this);
    auto *allied = new QGroupBox(QStringLiteral("Allied Staff"), this);
    auto *medicalForm = new QFormLayout(medical);
    auto *alliedForm = new QFormLayout(allied);
    for (int i = 0; i < TeamSize; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(txtTeam[i], 1);
        if (cmdPicker[i])
            row->addWidget(cmdPicker[i]);
        (i < MedicalStaff ? medicalForm : alliedForm)->addRow(QLatin1String(teamBoxes[i].label), row);
    }
    auto *staff = new QHBoxLayout;
    staff->addWidget(medical, 1);
    staff->addWidget(allied, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(patientInfo);
    layout->addLayout(staff);
    layout->addLayout(buttons);
    resize(860, 420);
}

void frmUpdateCVOR::connectSignals()
{
    for (int i = 0; i < TeamSize; ++i) {
        if (!cmdPicker[i])
            continue;
        // A copy of the pointer for the lambda to keep, since the loop index is gone when the
        // button is clicked.
        QLineEdit *box = txtTeam[i];
        if (teamBoxes[i].doctor)
            connect(cmdPicker[i], &QPushButton::clicked, this, [this, box] { pickDoctor(box); });
        else
            connect(cmdPicker[i], &QPushButton::clicked, this, [this, box] { pickStaff(box); });
    }
    connect(cmdSave, &QPushButton::clicked, this, &frmUpdateCVOR::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUpdateCVOR::cmdClose_Click);
}

void frmUpdateCVOR::loadLookups() {}

// Only stores the case; Form_Load puts it on the screen.
void frmUpdateCVOR::setCase(const CVORCase &theCase) { m_case = theCase; }

bool frmUpdateCVOR::Form_Load()
{
    txtPatient->setText(m_case.PName);
    txtPno->setText(m_case.PNo);
    txtId->setText(m_case.ID);
    txtProc->setText(m_case.Procedure);
    txtRefNo->setText(m_case.RefNo);
    txtTransdate->setText(m_case.TransDate);
    // The case details are filled in before this, so they are there even when the read fails.
    // m_loaded and the boxes are filled from the same read and start out equal.
    return ui::attempt(this, [this] {
        m_loaded = cvorCaseTeam(core::connection(), m_case);
        for (int i = 0; i < TeamSize; ++i)
            txtTeam[i]->setText(m_loaded[i]);
    });
}

// Takes the texts exactly as they stand, in the order of m_loaded, so that the save can set the
// two teams side by side.
CVORCaseTeam frmUpdateCVOR::shownTeam() const
{
    CVORCaseTeam team;
    for (int i = 0; i < TeamSize; ++i)
        team[i] = txtTeam[i]->text();
    return team;
}

void frmUpdateCVOR::pickDoctor(QLineEdit *box)
{
    ui::attempt(this, [this, box] {
        const std::optional<components::DoctorItem> doctor = core::pickDoctor();
        // Leaves only the lambda: with no doctor chosen, the name and the focus stay as they were.
        if (!doctor)
            return;
        box->setText(core::doctorListName(*doctor));
        box->setFocus();
        focusNextChild();
    });
}

void frmUpdateCVOR::pickStaff(QLineEdit *box)
{
    // The key is static, so it is emptied before the dialog is built and an earlier search is not
    // carried over.
    core::frmStaff::setSearchKey(QString());
    {
        core::frmStaff staff(this);
        staff.headingLabel()->setText(core::session().HospitalInfo.Company);
        ui::execModal(staff);
    }
    // The name comes back through the session, not from the dialog, which has already been
    // destroyed at the end of the block above.
    box->setText(core::session().SelectedStaffName);
    box->setFocus();
    focusNextChild();
}

// Asks for the user first; an empty answer ends the save with nothing written. After an error the
// window stays open with the names as typed, so the save can be tried again.
void frmUpdateCVOR::cmdSave_Click()
{
    const QString user = core::validateTransactionUser(this);
    if (user.isEmpty())
        return;
    TeamSaved saved = TeamSaved::Saved;
    if (!ui::attempt(this, [&] {
            saved = saveCVORCaseTeam(core::connection(), m_case, m_loaded, shownTeam(), user, core::session().StationCode);
        }))
        return;
    // m_loaded still holds the old team, so another save from this window would be compared with
    // the same outdated names. That is why the user is told to reopen the case.
    if (saved == TeamSaved::ChangedElsewhere) {
        ui::showMessage(this,
                        QStringLiteral("Another workstation has changed the team of this case since it was opened here, so "
                                       "nothing was saved.\n\nClose this window and open the case again to see its team."),
                        Notification, ui::Icon::Information);
        return;
    }
    ui::showMessage(this, QStringLiteral("You have successfully updated CVOR info."), Notification, ui::Icon::Information);
    // Goes past reject(), so a successful save is not followed by the closing question.
    accept();
}

void frmUpdateCVOR::cmdClose_Click()
{
    reject();
}

// The Close button, Esc and the window's close box meet here, so the question is asked once for
// each. Returning without calling the base leaves the dialog open.
void frmUpdateCVOR::reject()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure to close this window?"), QStringLiteral("Confirmation"),
                           ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QDialog::reject();
}

} // namespace operative_record
