/*
 * Runs the receivable update window: it finds a patient, takes charge lines for it, saves them and
 * lists the posted ones for reprint or revoke. The search dialog leaves its choice in the
 * session's Recv values; cmdSearchPatient_Click loads that patient into m_patient and the header
 * boxes, and the list of charges is then read by the numbers in those boxes. Typing goes through
 * m_entry, whose item and money rules are plugged in while the controls are made. Closing reloads
 * the patient list's own patient into the shared search component, which the search has used for
 * its own.
 */
#include "frmRecievable.h"

#include "ChargeEntryGrid.h"
#include "ChargeScreenFrame.h"
#include "ChargeSlipPrint.h"
#include "ChargeSlipReprint.h"
#include "ChargesEnteredList.h"
#include "ChosenPatient.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "EntryScreenFrame.h"
#include "ChargeItemEntries.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "LateChargesSave.h"
#include "PostedChargeRevoke.h"
#include "MainMenuItems.h"
#include "MessageBox.h"
#include "PatientLookups.h"
#include "ReceivableGridPolicy.h"
#include "ReceivableMoneyColumns.h"
#include "ReceivablePatient.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "frmListPackage.h"
#include "frmSearchRecievable.h"
#include "post_charges_queries.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace receivables {

namespace {

using namespace charges;

const QString Notification = QStringLiteral("Notification");

// The values index both Command1 and commandCaptions and form the object names, Command10 for Save
// up to Command15 for Refresh, so the enum and the captions must keep the same order.
enum Command { Save = 0, ViewPackages, Exit, SearchPatient, Delete, Refresh };
const char *const commandCaptions[] = {"&Save", "&View OR Packages", "E&xit", "Search Patient", "&Delete", "&Refresh"};

} // namespace

// The order matters: layout and signals use the controls, and loadLookups comes last because it
// resets the entry grid and fills the department list that createControls made.
frmRecievable::frmRecievable(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRecievable"));
    setWindowTitle(QStringLiteral("Receivable Update"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmRecievable::~frmRecievable() = default;

void frmRecievable::createControls()
{
    m_ui = createEntryScreenControls(*this, {"frame3", "Frame1", "fraCharges", QStringLiteral("List of Charges Entered"),
                                             QStringLiteral("No Charges Entered"), true});
    // These two boxes are kept as pointers because the charge list, the patient test and the
    // search all read them; the other boxes are looked up by name when needed.
    txtPno = m_ui.header->findChild<QLineEdit *>(QStringLiteral("txtPno"));
    txtId = m_ui.header->findChild<QLineEdit *>(QStringLiteral("txtId"));
    m_ui.txtMessage->hide();
    lblNote = new QLabel(QStringLiteral("Note  :  To revoke charges, click on the list of charges entered.Use the Arrow Keys "
                                        "to choose and then press the Enter Key or Double Click the Charges.."),
                         m_ui.fraList);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(commandCaptions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1%1").arg(i));
    }
    // Stays off until showPatient finds both numbers in a loaded header.
    Command1[Save]->setEnabled(false);
    cmdOption[0] = new QPushButton(QStringLiteral("Reprint"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("Revoke"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setEnabled(false);
    }

    // The grid must exist before the item branches and money columns are installed, because
    // entryGrid() dereferences m_entry. The screen is its Qt parent and deletes it.
    m_entry = new ChargeEntryGrid(*m_ui.mshflexEntry, *m_ui.lblMessage, *m_ui.lvwDepartments,
                                  std::make_unique<ReceivableGridPolicy>(*this), this);
    installItemBranches(*this);
    (new ReceivableMoneyColumns(*this, *m_entry))->install();
}

// A name that matches no header box gives an empty string, the same answer as an empty box.
QString frmRecievable::entryHeaderText(const char *box) const
{
    const auto *field = m_ui.header->findChild<QLineEdit *>(QString::fromLatin1(box));
    return field ? field->text() : QString();
}

void frmRecievable::buildLayout()
{
    auto *list = new QGridLayout(m_ui.fraList);
    list->addWidget(m_ui.mshflexList, 0, 0, 1, 2);
    list->addWidget(m_ui.txtMessage, 1, 0);
    list->addWidget(lblNote, 1, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(Command1[Refresh]);
    listButtons->addWidget(cmdOption[0]);
    listButtons->addWidget(cmdOption[1]);
    listButtons->addStretch();
    listButtons->addWidget(Command1[Exit]);
    list->addLayout(listButtons, 2, 0, 1, 2);

    layoutEntryScreen(*this, m_ui, {Command1[SearchPatient], Command1[Save], Command1[ViewPackages], Command1[Delete]});
}

void frmRecievable::connectSignals()
{
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    // Reprint and revoke run inside ui::attempt, as do the Command1 actions other than Exit, so
    // that a failed read or write is reported there and does not leave the slot as an exception,
    // which Qt does not support.
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { ui::attempt(this, [this] { cmdReprint_Click(); }); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { ui::attempt(this, [this] { RevokeListedCharge(*this); }); });
    // After the engine's own cell entry, which stays closed where the screen refuses it.
    connect(m_ui.mshflexEntry, &QAbstractItemView::clicked, this, &frmRecievable::mshflexEntry_Click);
    connect(m_ui.mshflexList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { mshflexList_Click(index.column()); });
    new EntryKeyPreview(*this, EntryKeyPreview::removesCurrentLine(*this, *m_entry));
}

void frmRecievable::loadLookups()
{
    Form_Load();
}

// The Recv values are shared through the session, so those of an earlier opening are cleared
// before anything here can use them. The departments are read last; if that fails, the entry grid
// has already been reset.
void frmRecievable::Form_Load()
{
    core::Session &s = core::session();
    s.RecvHospNum.clear();
    s.RecvIdNum.clear();
    s.RecvMembership.clear();
    s.RecvAccountHolder.clear();
    s.RecvADMType.clear();
    ResetEntry();
    ui::attempt(this, [this] {
        showDepartments(*m_ui.lvwDepartments, chargingDepartments(core::connection()));
    });
}

// Clears the typed lines and the slip-number mark but touches neither the header, m_patient nor
// the Recv values, so the same patient can be charged again after a save.
void frmRecievable::ResetEntry()
{
    core::session().SlipNumberDrawn = false;
    m_ui.txtEntry->clear();
    // Read again at each opening and reset, so that a changed amount setting counts.
    core::LoadHospitalSettings();
    m_entry->InitEntryGrid();
    m_ui.mshflexList->setEnabled(false);
}

// Hands out pointers only; the screen still owns the controls, so the result must not outlive it.
charges::ChargesEnteredControls frmRecievable::listControls() const
{
    charges::ChargesEnteredControls c;
    c.list = m_ui.mshflexList;
    c.message = m_ui.txtMessage;
    c.reprint = cmdOption[0];
    c.revoke = cmdOption[1];
    return c;
}

// Goes by the numbers shown in the header, not by the session's, so the list belongs to the
// patient on the screen even after a new choice was turned down.
void frmRecievable::LoadPostedCharges()
{
    LoadChargesEntered(listControls(), txtPno->text(), txtId->text());
}

bool frmRecievable::hasPatient() const
{
    return !txtId->text().trimmed().isEmpty();
}

void frmRecievable::setSaveEnabled(bool on)
{
    Command1[Save]->setEnabled(on);
}

// The two tests use different sources: the in-patient mark comes from m_patient, the emergency
// test from the number in the header. For every other client the answer is false before either is
// looked at.
bool frmRecievable::isEntryRefused() const
{
    if (!core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
        return false;
    return m_patient.InOut == u"I" || core::IsERPatient(txtId->text());
}

void frmRecievable::Command1_Click(int index)
{
    switch (index) {
    case ViewPackages: ui::attempt(this, [this] { cmdViewPackages_Click(); }); break;
    case Exit: cmdExit_Click(); break;
    case SearchPatient: ui::attempt(this, [this] { cmdSearchPatient_Click(); }); break;
    case Delete: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    case Refresh: ui::attempt(this, [this] { LoadPostedCharges(); }); break;
    case Save: ui::attempt(this, [this] { SaveLateCharges(*this); }); break;
    default: core::showNotAvailable(this); break;
    }
}

// Opens the search, then decides whether its choice replaces the patient on the screen. The choice
// counts only if both Recv numbers are filled. When another patient is shown and lines have been
// typed, the user is asked first: yes clears the lines and loads the choice, no puts the old Recv
// values back and keeps the header. The list of charges is read again on each of these paths.
void frmRecievable::cmdSearchPatient_Click()
{
    // Made once and kept until Form_Unload, so a second search opens with the criteria and rows of
    // the first.
    if (!m_search)
        m_search = new frmSearchRecievable(this);
    core::Session &s = core::session();
    // Has to be taken before the dialog runs, because ChoosePatient clears and rewrites these five
    // values in the session.
    const std::array<QString, 5> before{s.RecvHospNum, s.RecvIdNum, s.RecvAccountHolder, s.RecvMembership, s.RecvADMType};
    ui::execModal(*m_search);
    // The load and the list of charges read once what the choice read of the patient.
    std::unique_ptr<db::RepeatedReads> choiceReads = m_search->takeChoiceReads();
    if (!s.RecvHospNum.isEmpty() && !s.RecvIdNum.isEmpty()) {
        // Compared without outer spaces, so "205 " against "205" is the same patient. Choosing the
        // patient already shown reads it again without the question and keeps the typed lines.
        const bool otherPatient = s.RecvIdNum.trimmed() != txtId->text().trimmed()
                                  || s.RecvHospNum.trimmed() != txtPno->text().trimmed();
        bool load = true;
        if (otherPatient && !txtId->text().trimmed().isEmpty() && hasEntryLines(*m_entry, true)) {
            // The lines typed belong to the patient they were typed for; what was read before the
            // question may be old by its answer.
            choiceReads.reset();
            if (ui::askYes(this, ClearEntriesQuestion)) {
                m_entry->InitEntryGrid();
            } else {
                // All five go back together: the slip reprint takes membership, account holder and
                // admission type from the session, and they must match the header that stays.
                s.RecvHospNum = before[0];
                s.RecvIdNum = before[1];
                s.RecvAccountHolder = before[2];
                s.RecvMembership = before[3];
                s.RecvADMType = before[4];
                load = false;
            }
        }
        if (load) {
            // The load works on a copy. If it throws, m_patient and the header still describe the
            // previous patient together.
            core::PatientContext patient = m_search->chosen();
            const ReceivablePatient loaded = LoadReceivablePatient(core::PatientSearchComponent(), s.RecvHospNum, s.RecvIdNum, patient);
            m_patient = patient;
            showPatient(loaded);
        }
    }
    if (m_ui.txtEntry->isVisible())
        m_ui.txtEntry->setFocus();
    LoadPostedCharges();
}

void frmRecievable::showPatient(const ReceivablePatient &loaded)
{
    const ReceivableHeader &h = loaded.header;
    // Each name must be that of a line edit in the header, since the result of findChild is used
    // directly. Empty texts are written too, which wipes what the previous patient left in a box.
    const std::pair<const char *, const QString *> boxes[] = {
        {"txtPatient", &h.txtPatient},   {"txtPno", &h.txtPno},
        {"txtId", &h.txtId},             {"txtSex", &h.txtSex},
        {"txtStatus", &h.txtStatus},     {"txtDob", &h.txtDob},
        {"txtAge", &h.txtAge},           {"txtRoom", &h.txtRoom},
        {"txtDateAdmitted", &h.txtDateAdmitted}, {"txtDateDischarged", &h.txtDateDischarged},
        {"txtDiagnosis", &h.txtDiagnosis}, {"txtAdiet", &h.txtAdiet},
        {"txtBloodType", &h.txtBloodType}, {"txtDoctor1", &h.txtDoctor1},
        {"txtDoctor2", &h.txtDoctor2},   {"txtDoctor3", &h.txtDoctor3},
    };
    for (const auto &[name, text] : boxes)
        m_ui.header->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(*text);
    core::Session &s = core::session();
    // Without a membership row the session keeps what it holds; a row overwrites it even with an
    // empty text.
    if (loaded.membership)
        s.RecvMembership = *loaded.membership;
    if (loaded.admType)
        s.RecvADMType = *loaded.admType;
    // Only an admission that loaded can take charges.
    Command1[Save]->setEnabled(!h.txtPno.trimmed().isEmpty() && !h.txtId.trimmed().isEmpty());
}

void frmRecievable::cmdViewPackages_Click()
{
    if (txtId->text().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select patient first."), Notification, ui::Icon::Information);
        return;
    }
    AddPackagesFromList(this, *m_entry);
}

// Ends without a message when the hospital's settings do not print charge slips. The common slip
// fields are filled first and then the ones this screen knows better are set over them.
void frmRecievable::cmdReprint_Click()
{
    const core::Session &s = core::session();
    if (!s.HospitalInfo.IsPrintChargeSlip)
        return;
    charges::ChargeSlipHeader h = charges::headerSlipFields(*this);
    // This box holds the attending doctor of an admission, or the first doctor of a visit.
    h.RequestingDoctorName = entryHeaderText("txtDoctor2");
    h.Membership = s.RecvMembership;
    h.AccountHolder = s.RecvAccountHolder;
    h.ADMType = s.RecvADMType;
    // The class of the patient on this screen, not of the patient list's.
    h.PatientClassLabel = core::PayServiceLabel(h.IdNum.trimmed(), h.HospNum.trimmed());
    charges::ReprintListedChargeSlip(this, *m_ui.mshflexList, h);
}

// The question belongs to this button; closeEvent does its clean-up without asking.
void frmRecievable::cmdExit_Click()
{
    if (!ui::askYes(this, QStringLiteral("Are you sure to leave Receivable Entry?")))
        return;
    closeChargeScreen(*this);
}

void frmRecievable::cmdDelete_Click()
{
    DeleteCurrentEntryLine(*this, *m_entry, QStringLiteral("Row cannot be deleted because there are no entries yet."),
                           QStringLiteral("Are you sure to delete the request?"), Notification);
}

// Only explains the refusal. With an entry allowed it does nothing, and the click is left to the
// grid.
void frmRecievable::mshflexEntry_Click()
{
    if (!isEntryRefused())
        return;
    ui::showMessage(this,
                    QStringLiteral("Sorry, receivable update for Inpatients and ER patients is disabled.")
                        + QStringLiteral("\r\n\r\n") + QStringLiteral("Please contact your IT department."),
                    Notification, ui::Icon::Information);
}

// With multiple cancelling on, a click marks or unmarks the charge and the buttons are left to
// ToggleRevokeMark. Otherwise the click enables Revoke for the current row, and Reprint only where
// slips are printed, since cmdReprint_Click would do nothing without that setting.
void frmRecievable::mshflexList_Click(int col)
{
    const core::Session &s = core::session();
    if (s.SystemSettings.MultiCancel()) {
        ToggleRevokeMark(this, listControls(), txtId->text(), col);
        return;
    }
    cmdOption[0]->setEnabled(s.HospitalInfo.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->show();
}

void frmRecievable::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

// Can be called directly as well as from closeEvent; m_unloaded makes every call after the first
// do nothing, so the component is reloaded and the search deleted once.
void frmRecievable::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The search loaded its own patient into the shared component; the patient list's patient goes back.
    const core::PatientContext &current = core::session().CurrentPatient;
    if (!current.IdNum.trimmed().isEmpty()) {
        // Kept in its own attempt so that a failed reload still lets the menu items be turned off
        // and the search be deleted below.
        ui::attempt(this, [&current] {
            components::clsPatientSearch &search = core::PatientSearchComponent();
            QString idNum = current.IdNum;
            // The number decides which object is reopened, the visit or the admission, and Refresh
            // runs only on one that did open.
            if (core::IsOutpatientId(current.IdNum)) {
                QString hospNum = current.HospNum;
                components::clsOutPatient &visit = search.PatientClass().clsOutPatient();
                if (visit.OpenOutPatient(idNum, hospNum))
                    visit.Refresh();
            } else if (search.ValidateAdmission(idNum)) {
                search.Admission().Refresh();
            }
        });
    }
    if (m_search) {
        // ChoosePatient turns the ledger and RS items on for the patient of this search, so they
        // go off together with it. If the search was never opened, the menu is left alone.
        for (const char *item : {"mnuInfo", "mnuLedger", "mnuRS"})
            core::setMainItemEnabled(this, item, false);
        delete m_search;
        // The public search() then returns null instead of a deleted dialog.
        m_search = nullptr;
    }
}

} // namespace receivables
