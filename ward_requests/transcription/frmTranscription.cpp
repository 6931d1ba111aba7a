/*
 * Builds and drives the dialog where medicine orders for one admission are entered in a shared
 * grid and saved together. The constructor makes the controls, lays them out and connects them, in
 * that order, since each step uses pointers set by an earlier one. openFor then stores the
 * context, fills the header and prepares the grid. Button clicks arrive in cmdMedOption_Click by
 * index and go on to save, close or delete. A save combines the grid's complete lines with the
 * stored context, the room shown in the header and the doctor code looked up during loading.
 */
#include "frmTranscription.h"

#include "AccountClosed.h"
#include "ChargeEntryGrid.h"
#include "ErrorBox.h"
#include "ErrorDescription.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "RequestEntryScreen.h"
#include "Session.h"
#include "TranscriptionGridPolicy.h"
#include "TranscriptionItemEntry.h"
#include "TranscriptionSave.h"
#include "WardRequestSave.h"
#include "clsPatientSearch.h"
#include "frmTranscriptionStatus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ward_requests {

namespace {

const QString Notification = QStringLiteral("Notification");

// Twips to pixels at 96 dpi, where 15 twips make one pixel: GridWidth 11100 gives 740. Integer
// division drops any remainder.
constexpr int px(int twips)
{
    return twips / 15;
}

// The grid's width, from which its columns take theirs.
constexpr int GridWidth = 11100;

} // namespace

frmTranscription::frmTranscription(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
}

// Defined here, where clsPatientSearch.h is included: the header only forward-declares that class,
// and unique_ptr needs the complete type to delete m_ownSearch.
frmTranscription::~frmTranscription() = default;

void frmTranscription::createControls()
{
    setObjectName(QStringLiteral("frmTranscription"));
    setWindowTitle(QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    // The shared builder supplies the grid, its editor, the message label and the three buttons.
    // The callback brings their clicks here, so connectSignals has only the list button to
    // connect.
    const RequestEntryControls c = CreateRequestEntryControls(*this, std::make_unique<TranscriptionGridPolicy>(),
                                                              [this](int index) { cmdMedOption_Click(index); });
    mshflexEntry = c.mshflexEntry;
    txtEntry = c.txtEntry;
    lblMessage = c.lblMessage;
    lblMessage->setWordWrap(true);
    cmdMedOption = c.cmdMedOption;
    m_entry = c.entry;

    // Takes the pointer by reference, so the call sets the member itself. The boxes are read-only
    // because they display the admission and are not a place to change it.
    const auto box = [this](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
    };
    box(txtPatient, "txtPatient");
    box(txtDoctor1, "txtDoctor1");
    box(txtDoctor2, "txtDoctor2");
    box(txtId, "txtId");
    box(txtPno, "txtPno");
    box(txtDateAdmitted, "txtDateAdmitted");
    box(txtAccount, "txtAccount");
    box(txtAssessment, "txtAssessment");
    box(txtDiagnosis, "txtDiagnosis");
    box(txtRoom, "txtRoom");
    box(txtStatus, "txtStatus");
    box(txtSex, "txtSex");
    box(txtAge, "txtAge");
    txtOrders = new QTextEdit(this);
    txtOrders->setObjectName(QStringLiteral("txtOrders"));
    // Pasted text loses its formatting and stays plain.
    txtOrders->setAcceptRichText(false);
    txtOrders->setFixedHeight(40);
    cmdListTranscription = new QPushButton(QStringLiteral("List of Pending Transcription Notes"), this);
    cmdListTranscription->setObjectName(QStringLiteral("cmdListTranscription"));
    // A push button in a QDialog is auto-default, so Enter could press it. Turning that off keeps
    // Enter in a field from opening the list.
    cmdListTranscription->setAutoDefault(false);
}

void frmTranscription::buildLayout()
{
    auto *header = new QGridLayout;
    // Puts the label in col and the box beside it over span columns. Patient Name at column 0 with
    // span 3 fills columns 1 to 3, so the next label on that row starts at 4.
    const auto place = [&](const char *label, QLineEdit *edit, int row, int col, int span = 1) {
        header->addWidget(new QLabel(QLatin1String(label), this), row, col);
        header->addWidget(edit, row, col + 1, 1, span);
    };
    place("Patient Name", txtPatient, 0, 0, 3);
    place("Admission #", txtId, 0, 4);
    place("Hospital #", txtPno, 0, 6);
    place("Account #", txtAccount, 0, 8);
    place("Admitting Dr.", txtDoctor1, 1, 0, 3);
    place("ADM Date", txtDateAdmitted, 1, 4);
    place("Room #", txtRoom, 1, 6);
    place("Assessment #", txtAssessment, 1, 8);
    place("Attending Dr.", txtDoctor2, 2, 0, 3);
    place("Status", txtStatus, 2, 4);
    place("Sex", txtSex, 2, 6);
    place("Age", txtAge, 2, 8);
    place("Diagnosis", txtDiagnosis, 3, 0, 9);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(5, 1);
    header->setHorizontalSpacing(4);

    auto *instructions = new QGroupBox(QStringLiteral("Instructions"), this);
    (new QVBoxLayout(instructions))->addWidget(lblMessage);
    auto *orders = new QGroupBox(QStringLiteral("Orders"), this);
    (new QVBoxLayout(orders))->addWidget(txtOrders);
    auto *notes = new QHBoxLayout;
    notes->addWidget(instructions, 1);
    notes->addWidget(orders, 1);

    // 740 pixels, which fits the 746 left by the 758-pixel window less its two 6-pixel margins.
    mshflexEntry->setFixedWidth(px(GridWidth));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdListTranscription);
    buttons->addStretch();
    for (QPushButton *button : cmdMedOption)
        buttons->addWidget(button);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);
    outer->addLayout(header);
    outer->addLayout(notes);
    outer->addWidget(mshflexEntry, 1);
    outer->addLayout(buttons);
    setFixedSize(px(11370), px(5460));
}

void frmTranscription::connectSignals()
{
    // Dereferences m_entry, so createControls must have run before this.
    m_itemEntry = new TranscriptionItemEntry(*this, *m_entry);
    connect(cmdListTranscription, &QPushButton::clicked, this, [this] { cmdListTranscription_Click(); });
}

void frmTranscription::openFor(const WardRequestContext &context)
{
    // Stored before loading, because Form_Load and later the save and the status list read the
    // admission from m_context.
    m_context = context;
    Form_Load();
}

// Fills the header in steps that depend on each other: values first, then box widths, then the
// layout, then the grid. txtAssessment is not filled here; it gets its number after a successful
// save.
void frmTranscription::Form_Load()
{
    txtPatient->setText(m_context.headerText("txtPatient"));
    txtDoctor1->setText(m_context.headerText("txtDoctor1"));
    txtDoctor2->setText(m_context.headerText("txtDoctor2"));
    txtId->setText(m_context.idNum());
    txtPno->setText(m_context.hospNum());
    txtDateAdmitted->setText(m_context.headerText("txtDateAdmitted"));
    txtDiagnosis->setText(m_context.headerText("txtADMDiagnosis"));
    txtRoom->setText(m_context.headerText("txtRoom"));
    txtStatus->setText(m_context.headerText("txtStatus"));
    txtSex->setText(m_context.headerText("txtSex"));
    txtAge->setText(m_context.headerText("txtAge"));
    // The account and the attending doctor of this admission, read once: the component may move on to
    // another patient while the screen is open.
    ui::attempt(this, [this] {
        components::clsPatientSearch &search = core::stationPatientSearch(m_ownSearch);
        search.ValidatePatient(m_context.hospNum().trimmed());
        txtAccount->setText(search.PatientMaster().Account.AccountNumber);
        QString idNum = m_context.idNum().trimmed();
        // The doctor code is taken only when the admission validates. Otherwise it is still empty
        // on a first load, and the save passes it on like that.
        if (search.ValidateAdmission(idNum))
            m_attendingDoctorCode = search.Admission().AttendingDoctor1.Code;
    });

    // Has to follow the patient search, since the account number's box is measured from its text
    // too.
    fitHeaderToValues();
    // The grid's width decides its columns' widths, so the layout is settled first.
    if (layout())
        layout()->activate();
    const TranscriptionGridPolicy policy;
    InitRequestGrid(*m_entry, policy, *lblMessage);
}

// Each header box is as wide as its value needs, so the fixed window shows the values whole; the names
// and the admission's date take what is left.
void frmTranscription::fitHeaderToValues()
{
    // Diagnosis is left out because it spans the whole row, and the assessment box because it has
    // no value yet at loading.
    for (QLineEdit *box : {txtPatient, txtDoctor1, txtDoctor2, txtId, txtPno, txtDateAdmitted, txtAccount, txtRoom, txtStatus,
                           txtSex, txtAge}) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        // Four spare pixels are added to the text: a value 80 pixels wide asks for 84, and the
        // style then adds its frame and padding around that. A minimum width, not a fixed one,
        // still lets the layout stretch the box.
        const QSize text(box->fontMetrics().horizontalAdvance(box->text()) + 4, box->sizeHint().height());
        box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box).width());
        // setText leaves the cursor at the end, which would scroll a long value to its tail;
        // position 0 shows its beginning.
        box->setCursorPosition(0);
    }
}

// Only the delete is wrapped in ui::attempt here, as cmdSave_Click catches its own save errors.
// Close ends the dialog without asking, and an unknown index does nothing.
void frmTranscription::cmdMedOption_Click(int index)
{
    switch (index) {
    case SaveButton: cmdSave_Click(); break;
    case CloseButton: done(QDialog::Rejected); break;
    case DeleteButton: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    default: break;
    }
}

void frmTranscription::cmdDelete_Click()
{
    DeleteRequestLine(this, *m_entry);
    // The editor stays over the current cell, with what the cell now holds.
    if (!mshflexEntry->isEditorOpen())
        m_entry->ShowCellEditor(mshflexEntry->Col(), mshflexEntry->Row());
}

void frmTranscription::cmdSave_Click()
{
    core::Session &s = core::session();
    // Only complete lines are saved. With none, the user is told and the dialog stays open.
    const QList<WardRequestLine> lines = completeLines(*m_entry);
    if (lines.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please enter medicines to request."), Notification, ui::Icon::Information);
        return;
    }
    // Declared outside the try block because the time, commit outcome and number are used after
    // it.
    SavedTranscription saved;
    try {
        saved = SaveTranscriptionNotes(core::connection(),
                                       {m_context.hospNum(), m_context.idNum(), m_context.InOut, m_attendingDoctorCode,
                                        s.CurrentUser.EmployeeCode, s.StationCode, txtRoom->text(), lines});
    } catch (const std::exception &e) {
        // Shown once the save's transaction is rolled back, so the box never holds it open; the lines stay.
        ui::showMessage(this, QStringLiteral("Error While Saving Pharmacy Requests  ") + errorDescription(e), Notification,
                        ui::Icon::Information);
        return;
    }
    // The session takes the time of the save before the commit outcome is examined, so it is
    // updated even when the method stops at the next check.
    s.ServerDate = saved.When;
    // A false result ends the save here: no number is shown, no success is announced and the
    // dialog stays open.
    if (!ReportCommitOutcome(this, saved.Commit, *cmdMedOption[SaveButton]))
        return;
    // Set before the message, so the new number can be seen behind it until the dialog closes.
    txtAssessment->setText(saved.Number);
    ui::showMessage(this, QStringLiteral("Transcription successfully saved."), Notification, ui::Icon::Information);
    done(QDialog::Accepted);
}

void frmTranscription::cmdListTranscription_Click()
{
    // A local object with a parent: its destructor removes it from this dialog's children on
    // return, so it is not deleted twice.
    frmTranscriptionStatus list(this);
    list.openFor(m_context.idNum());
    ui::execModal(list);
}

} // namespace ward_requests
