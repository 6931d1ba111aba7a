/*
 * Lists the schedule requests sent by nursing stations and lets the user confirm or revoke them.
 * Clicking a row copies the request into the details panel, which stays hidden until Confirm opens
 * it; Save there runs confirm(), which checks the entries, has the room tested and the change
 * signed, and writes the booking. The values come partly from the panel and partly, through
 * cell(), from the grid's current row, so the grid is disabled while the panel is open. A finished
 * change, or one that another workstation made first, ends in afterStatusChange(), which hides the
 * panel and reloads the list.
 */
#include "frmCommunicationSchedule.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "DbError.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ORBooking.h"
#include "ProcessState.h"
#include "ScheduleBooking.h"
#include "ScheduleEntryFields.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TeamPickers.h"
#include "TransactionUser.h"
#include "communication_queries.h"
#include "frmStaff.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "schedule_queries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <stdexcept>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

// Column widths of the pending list in twips; 0 hides a column.
constexpr int PendingWidths[21] = {1,    2500, 2500, 2500, 2500, 1800, 1000, 1000, 3000, 0, 0,
                                   0,    0,    2500, 0,    2500, 0,    2500, 0,    2500, 1800};

// The numbers must match where LoadPending() puts the columns of the query. Co-surgeons come as
// pairs of ID and name from column 12 on: 12 and 13, 14 and 15, 16 and 17. The second and third
// pair have no names here because mshflexPending_Click() computes them.
enum PendingColumn {
    colPatient = 1,
    colProcedure = 2,
    colSurgeon = 3,
    colAnesthesiologist = 4,
    colSchedule = 5,
    colRequestKey = 6,
    colProcedureCode = 7,
    colTransNum = 9,
    colSurgeonId = 10,
    colAnesthesiologistId = 11,
    colCoSurgeonId1 = 12,
    colCoSurgeonName1 = 13,
    colTimeTag = 18,
};

// Divided by 15 twips to the pixel, these give 329 pixels for the narrow panel and 713 for the one
// with remarks.
constexpr int PanelWidthTwips = 4935;
constexpr int FullPanelWidthTwips = 10695;

bool isClient(QLatin1StringView code) { return core::ClientCodes::IsClient(code); }

} // namespace

// The controls must exist before they are laid out and connected. loadLookups() comes last, as it
// opens or shows some of them according to the hospital's settings.
frmCommunicationSchedule::frmCommunicationSchedule(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmCommunicationSchedule::createControls()
{
    setObjectName(QStringLiteral("frmCommunicationSchedule"));
    setWindowTitle(QStringLiteral("Requests for Operation Schedule"));

    fraPendingRequest = new QGroupBox(QStringLiteral("Pending Requests from Nursing Stations"), this);
    fraPendingRequest->setObjectName(QStringLiteral("fraPendingRequest"));
    mshflexPending = new controls::FlexGrid(fraPendingRequest);
    mshflexPending->setObjectName(QStringLiteral("mshflexPending"));
    const char *captions[] = {"Confirm", "Revoke", "Exit"};
    for (int i = 0; i < 3; ++i)
        cmdPending[i] = namedButton(fraPendingRequest, QString::fromLatin1(captions[i]), QStringLiteral("cmdPending_%1").arg(i));
    lblInstructions = entryLabel(fraPendingRequest, QStringLiteral("Click on the list to select a patient."),
                            QStringLiteral("lblInstructions_1"));

    pictConfirm = new QGroupBox(QStringLiteral("Schedule Details"), this);
    pictConfirm->setObjectName(QStringLiteral("pictConfirm"));
    // Hidden until Confirm is pressed, although a click on the list already fills it.
    pictConfirm->setVisible(false);
    cboRequestRoom = new QComboBox(pictConfirm);
    cboRequestRoom->setObjectName(QStringLiteral("cboRequestRoom"));
    refuseTypedKeys(*cboRequestRoom);
    // The index into lblRequest gives the meaning: 0 day, 1 minutes, 2 procedure, 3 surgeon, 4
    // anesthesiologist, 5 to 7 co-surgeons, 8 patient, 9 circulating nurse, 10 scrub nurse. Other
    // methods compute these indexes, so the order must hold.
    createRequestLabels(pictConfirm, lblRequest, 160);
    dtpScheduleDate = core::datePicker(pictConfirm, QStringLiteral("dtpScheduleDate"));
    // The date picker starts hidden and the starting time locked; loadLookups() opens them where
    // the settings allow a change of schedule.
    dtpScheduleDate->setVisible(false);
    createTimePickers(pictConfirm, dtpTime, true);
    dtpTime[0]->setEnabled(false);
    // Holds the code that is stored, while lblRequest[2] shows the description. Both must change
    // together.
    txtProcedureCode = hiddenCodeBox(pictConfirm, QStringLiteral("txtProcedureCode"));
    cmdProcedure = namedButton(pictConfirm, QStringLiteral("..."), QStringLiteral("cmdProcedure"));
    cmdProcedure->setVisible(false);
    m_team = createTeamFields(pictConfirm);
    for (int i = 0; i < 3; ++i)
        coSurgeonCaption[i] = entryLabel(pictConfirm, QStringLiteral("Co-Surgeon"));
    nurseCaption[0] = entryLabel(pictConfirm, QStringLiteral("S. Nurse"));
    nurseCaption[1] = entryLabel(pictConfirm, QStringLiteral("C. Nurse"));
    for (int i = 0; i < 2; ++i)
        Command2[i] = namedButton(pictConfirm, QStringLiteral("..."), QStringLiteral("Command2_%1").arg(i));
    lblTimeTBD = entryLabel(pictConfirm, QString(), QStringLiteral("lblTimeTBD"));
    pictRemarks = new QWidget(pictConfirm);
    Text1 = new QLineEdit(pictRemarks);
    Text1->setObjectName(QStringLiteral("Text1"));
    cmdRequestOption[0] = namedButton(pictConfirm, QStringLiteral("Save"), QStringLiteral("cmdRequestOption_0"));
    cmdRequestOption[1] = namedButton(pictConfirm, QStringLiteral("Cancel"), QStringLiteral("cmdRequestOption_1"));
}

void frmCommunicationSchedule::buildLayout()
{
    auto *frame = new QVBoxLayout(fraPendingRequest);
    frame->addWidget(mshflexPending, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblInstructions);
    buttons->addStretch(1);
    for (QPushButton *b : cmdPending)
        buttons->addWidget(b);
    frame->addLayout(buttons);

    auto *details = new QGridLayout;
    EntryRows rows(details);
    // Adds one captioned row to the panel, with an optional picker button at its end. Rows whose
    // caption must be hidden later use rows.add() with a caption kept in a member.
    const auto field = [&](const QString &caption, QWidget *w, QWidget *picker = nullptr) {
        rows.add(entryLabel(pictConfirm, caption), w, picker);
    };
    field(QStringLiteral("Room"), cboRequestRoom);
    // The day label and the date picker share one cell. Where editing is allowed both are visible,
    // the label with the requested day and the picker with the day to book.
    auto *day = new QWidget(pictConfirm);
    auto *dayLayout = new QHBoxLayout(day);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    dayLayout->addWidget(lblRequest[0], 1);
    dayLayout->addWidget(dtpScheduleDate, 1);
    field(QStringLiteral("Schedule Date"), day);
    field(QStringLiteral("Starting Time"), dtpTime[0]);
    field(QStringLiteral("Ending Time"), dtpTime[1]);
    field(QStringLiteral("Length / Duration"), lblRequest[1], entryLabel(pictConfirm, QStringLiteral("(min)")));
    field(QStringLiteral("OR Procedure"), lblRequest[2], cmdProcedure);
    field(QStringLiteral("Surgeon"), lblRequest[3], m_team.cmdSurgeon);
    field(QStringLiteral("Anesthesiologist"), lblRequest[4], m_team.cmdAnesthesiologist);
    const std::array<QPushButton *, 3> coPickers{m_team.cmdCoSurgeon1, m_team.cmdCoSurgeon2, m_team.cmdCoSurgeon3};
    for (int i = 0; i < 3; ++i)
        rows.add(coSurgeonCaption[i], lblRequest[5 + i], coPickers[i]);
    field(QStringLiteral("Patient Name"), lblRequest[8]);
    // The scrub nurse stands first on screen but has label 10, and the circulating nurse has label
    // 9. Command2_Click() uses the same crossed order.
    rows.add(nurseCaption[0], lblRequest[10], Command2[0]);
    rows.add(nurseCaption[1], lblRequest[9], Command2[1]);
    rows.addAcross(lblTimeTBD);
    rows.addButtons({cmdRequestOption[0], cmdRequestOption[1]});
    details->setRowStretch(rows.rows(), 1);

    // The remarks have a widget of their own so that caption and box can be hidden together.
    auto *remarks = new QVBoxLayout(pictRemarks);
    remarks->addWidget(entryLabel(pictRemarks, QStringLiteral("Remarks")));
    remarks->addWidget(Text1);
    remarks->addStretch(1);

    auto *panel = new QHBoxLayout(pictConfirm);
    panel->addLayout(details);
    panel->addWidget(pictRemarks, 1);

    auto *all = new QHBoxLayout(this);
    all->addWidget(fraPendingRequest, 1);
    all->addWidget(pictConfirm);
    resize(1100, 560);
}

void frmCommunicationSchedule::connectSignals()
{
    connect(mshflexPending, &QAbstractItemView::clicked, this, &frmCommunicationSchedule::mshflexPending_Click);
    for (int i = 0; i < 3; ++i)
        connect(cmdPending[i], &QPushButton::clicked, this, [this, i] { cmdPending_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdRequestOption[i], &QPushButton::clicked, this, [this, i] { cmdRequestOption_Click(i); });
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        // This signal also fires when code sets the time, which is why mshflexPending_Click()
        // raises m_filling while it fills the pickers.
        connect(dtpTime[i], &QDateTimeEdit::dateTimeChanged, this, [this, i] { dtpTime_Change(i); });
    }
    // The position in this array is what cmdDoctor_Click() receives, so pickers() and codes() must
    // keep the same order.
    const std::array<QPushButton *, 5> pickers = m_team.pickers();
    for (int i = 0; i < 5; ++i)
        connect(pickers[i], &QPushButton::clicked, this, [this, i] { cmdDoctor_Click(i); });
    connect(cmdProcedure, &QPushButton::clicked, this, &frmCommunicationSchedule::cmdProcedure_Click);
}

// Applies the hospital's settings to the panel once, at opening. The starting time can be changed
// for one client or by the setting; the date picker appears by the setting alone.
void frmCommunicationSchedule::loadLookups()
{
    const core::Session &s = core::session();
    m_selectedTransNum = 0;
    LoadRequestRooms();
    if (isClient(core::ClientCodes::XZ))
        dtpTime[0]->setEnabled(true);
    if (s.HospitalInfo.OR_AllowEditScheduleDateTime) {
        dtpTime[0]->setEnabled(true);
        dtpScheduleDate->setVisible(true);
    }
    if (s.HospitalInfo.OREditSchedProcedure) {
        cmdProcedure->setVisible(true);
        // Keeps a long procedure text from widening the panel now that its picker button takes up
        // room in the row.
        lblRequest[2]->setMaximumWidth(lblRequest[3]->sizeHint().width());
    }
    LoadPending();
    // Confirm and Revoke wait for a row to be clicked, as no request is selected yet.
    setButtonsEnabled(false);
}

void frmCommunicationSchedule::LoadRequestRooms()
{
    cboRequestRoom->clear();
    // The room list is a convenience of the panel: without it no room can be chosen, which Save says.
    try {
        cboRequestRoom->addItems(requestRoomNames(core::connection()));
    } catch (const std::exception &e) {
        qWarning("The room list was not read: %s", e.what());
    }
    // Adding names selects the first one; -1 makes the user choose a room on purpose.
    cboRequestRoom->setCurrentIndex(-1);
}

// Rebuilds the list from nothing: a heading row and a blank row first, then the requests if there
// are some.
void frmCommunicationSchedule::LoadPending()
{
    mshflexPending->Clear();
    mshflexPending->setCols(21);
    mshflexPending->setRows(2);
    for (int col = 0; col < 21; ++col)
        mshflexPending->setColWidth(col, PendingWidths[col]);
    ui::attempt(this, [this] {
        db::ResultSet rows = pendingScheduleRequests(core::connection());
        if (rows.rowCount() > 0)
            mshflexPending->fill(rows, 1);
    });
    // Two rows can mean one request or none, so the patient cell decides. An empty list is
    // disabled, because clicking its blank row would enable Confirm and Revoke for no request.
    if (mshflexPending->TextMatrix(1, colPatient).isEmpty() && mshflexPending->Rows() <= 2) {
        mshflexPending->setRows(2);
        mshflexPending->setEnabled(false);
    } else {
        mshflexPending->setEnabled(true);
    }
}

// Reads the current row at the time of the call and not the row as it was when clicked. The row
// must therefore stay current from the click until the change is written.
QString frmCommunicationSchedule::cell(int col) const
{
    return mshflexPending->TextMatrix(mshflexPending->Row(), col);
}

void frmCommunicationSchedule::setButtonsEnabled(bool enabled)
{
    // Exit, at index 2, is left out so that the dialog can be closed in either state.
    cmdPending[0]->setEnabled(enabled);
    cmdPending[1]->setEnabled(enabled);
}

// Copies the clicked request into the panel controls. Nothing is written to the database;
// confirm() and revoke() do that later.
void frmCommunicationSchedule::mshflexPending_Click()
{
    setButtonsEnabled(true);
    m_requestTimeTag = cell(colTimeTag).trimmed();
    const QDateTime requested = hospital_db::parseScheduleDateTime(cell(colSchedule));
    const QString dayText = requested.date().toString(QStringLiteral("MM/dd/yyyy"));
    {
        // Setting the pickers fires dtpTime_Change(), which hands this flag to timeChanged(). The
        // rollback restores the old value at the end of the block, also when it is left early.
        QScopedValueRollback quiet(m_filling, true);
        lblRequest[0]->setText(dayText);
        dtpScheduleDate->setDate(requested.date());
        // A request with a time tag starts at midnight of its day, as a mark that the real time is
        // still to be set. confirm() looks for that midnight. Without a tag the requested time is
        // taken over.
        const QDateTime start = m_requestTimeTag.isEmpty() ? requested : requested.date().startOfDay();
        dtpTime[0]->setDateTime(start);
        // With a default of 2 hours the end is 7200 seconds after the start, so 08:00 gives 10:00.
        dtpTime[1]->setDateTime(start.addSecs(3600 * defaultHours()));
    }
    lblRequest[2]->setText(cell(colProcedure));
    lblRequest[3]->setText(cell(colSurgeon));
    lblRequest[4]->setText(cell(colAnesthesiologist));
    m_team.txtSurgeonID->setText(cell(colSurgeonId).trimmed());
    m_team.txtAnesthesiologistID->setText(cell(colAnesthesiologistId).trimmed());
    // Text that is not a number becomes 0, the same value as when no request is selected.
    m_selectedTransNum = cell(colTransNum).trimmed().toLongLong();
    txtProcedureCode->setText(cell(colProcedureCode));

    const bool pirq = isClient(core::ClientCodes::PIRQ);
    const std::array<QLineEdit *, 5> codes = m_team.codes();
    const std::array<QPushButton *, 5> pickers = m_team.pickers();
    // For one client the co-surgeon rows are hidden and left unfilled. For the others, i = 1 takes
    // the ID from column 14 and the name from column 15.
    for (int i = 0; i < 3; ++i) {
        if (pirq) {
            for (QWidget *w : std::initializer_list<QWidget *>{codes[2 + i], lblRequest[5 + i], coSurgeonCaption[i], pickers[2 + i]})
                w->setVisible(false);
        } else {
            codes[2 + i]->setText(cell(colCoSurgeonId1 + 2 * i).trimmed());
            lblRequest[5 + i]->setText(cell(colCoSurgeonName1 + 2 * i));
        }
    }
    // The patient's name is the row's for every client: the description and the linked procedure
    // carry it, and an empty one would book a nameless operation.
    lblRequest[8]->setText(cell(colPatient));
    // The room and length of the previously clicked request are cleared, so they cannot be taken
    // for this one's. confirm() refuses an empty room.
    if (!pirq) {
        cboRequestRoom->setCurrentIndex(-1);
        lblRequest[1]->clear();
    }
}

// Index 0 opens the panel, 1 revokes and 2 closes. Confirm and Revoke are disabled first, so after
// a declined revocation the row must be clicked again.
void frmCommunicationSchedule::cmdPending_Click(int index)
{
    setButtonsEnabled(false);
    if (index == 0) {
        const core::Session &s = core::session();
        lblTimeTBD->setText(m_requestTimeTag);
        // cell() reads the current row while the panel is open, so the user must not be able to
        // move to another request until the panel is closed.
        mshflexPending->setEnabled(false);
        const bool full = isClient(core::ClientCodes::GXE);
        pictRemarks->setVisible(full);
        // The designed widths, widened where this workstation's fonts need more to show the fields whole.
        pictConfirm->setFixedWidth(qMax((full ? FullPanelWidthTwips : PanelWidthTwips) / 15, pictConfirm->minimumSizeHint().width()));
        showNursePickers(s.SystemSettings.ShowSCNurseinSchedule());
        pictConfirm->setVisible(true);
        pictConfirm->raise();
    } else if (index == 1) {
        revoke();
    } else {
        close();
    }
}

// Hides or shows captions, names and buttons of both nurses together, following the same setting
// that puts the nurses into description().
void frmCommunicationSchedule::showNursePickers(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{nurseCaption[0], nurseCaption[1], lblRequest[9], lblRequest[10], Command2[0],
                                                      Command2[1]})
        w->setVisible(visible);
}

// The field number links button, code box and label: 0 fills the surgeon in lblRequest[3], 1 the
// anesthesiologist in lblRequest[4], and 2 to 4 the co-surgeons in labels 5 to 7.
void frmCommunicationSchedule::cmdDoctor_Click(int field)
{
    const std::array<QLineEdit *, 5> codes = m_team.codes();
    ui::attempt(this, [&] { pickDoctor(this, *codes[field], *lblRequest[3 + field]); });
}

void frmCommunicationSchedule::cmdProcedure_Click()
{
    ui::attempt(this, [this] {
        const std::optional<components::OtherRevenueItem> procedure = pickProcedure(QStringLiteral("OR"));
        // No choice leaves the code and the description of the request as they were.
        if (!procedure)
            return;
        txtProcedureCode->setText(procedure->ResultCode);
        lblRequest[2]->setText(procedure->OtherRevenue);
    });
}

void frmCommunicationSchedule::Command2_Click(int index)
{
    ui::attempt(this, [&] {
        (index == 0 ? m_scrubNurseCode : m_circulatingNurseCode) = pickNurse(this, *lblRequest[index == 0 ? 10 : 9]);
    });
}

// Gives the length of the operation in minutes from the two pickers. confirm() accepts 1 or more.
int frmCommunicationSchedule::panelMinutes() const
{
    return minutesBetween(dtpTime[0]->dateTime(), dtpTime[1]->dateTime());
}

void frmCommunicationSchedule::dtpTime_Change(int index)
{
    timeChanged(this, index, dtpTime, *lblRequest[1], m_filling);
}

// Builds the text stored with the booking, one item to a line. When nurses are shown in the
// schedule it also names the room and both nurses. It reads the labels, so it must be called after
// the last change on the panel.
QString frmCommunicationSchedule::description() const
{
    const QString br = QStringLiteral("\r\n");
    if (!core::session().SystemSettings.ShowSCNurseinSchedule())
        return QStringLiteral("Patient Name :") + cell(colPatient) + br + QStringLiteral("Procedure :") + lblRequest[2]->text() + br
               + QStringLiteral("Surgeon:") + lblRequest[3]->text() + br + QStringLiteral("Anesthesiologist :") + lblRequest[4]->text();
    return QStringLiteral("Patient Name :") + lblRequest[8]->text() + br + QStringLiteral("Procedure :") + lblRequest[2]->text() + br
           + QStringLiteral("Room :") + cboRequestRoom->currentText() + br + QStringLiteral("Surgeon:") + lblRequest[3]->text() + br
           + QStringLiteral("Anesthesiologist :") + lblRequest[4]->text() + br + QStringLiteral("S.Nurse:") + lblRequest[10]->text()
           + br + QStringLiteral("C.Nurse:") + lblRequest[9]->text();
}

// Save goes to confirm(), which closes the panel itself when it succeeds. Cancel closes it,
// unlocks the list and leaves Confirm and Revoke disabled until a row is clicked.
void frmCommunicationSchedule::cmdRequestOption_Click(int index)
{
    if (index == 0) {
        confirm();
        return;
    }
    pictConfirm->setVisible(false);
    setButtonsEnabled(false);
    mshflexPending->setEnabled(true);
}

// Checks what can be seen on the panel first, then the room in the database, and asks for the
// signature last. A refused check leaves the panel open with its entries, so the user can correct
// them and save again.
void frmCommunicationSchedule::confirm()
{
    core::Session &s = core::session();
    m_requestTimeTag = cell(colTimeTag).trimmed();
    // A tagged request still at midnight probably never got its real time, so the user must agree
    // to it. The C locale keeps the text "AM" whatever language the workstation uses; a tagged
    // request moved to 08:00 passes without the question.
    if (!m_requestTimeTag.isEmpty()
        && QLocale::c().toString(dtpTime[0]->time(), QStringLiteral("hh:mm:ss AP")) == QLatin1String("12:00:00 AM")
        && ui::showMessage(this,
                           QStringLiteral("The requesting station tagged the operation schedule as ") + m_requestTimeTag.toUpper()
                               + QStringLiteral(". \nPlease double-check the starting and ending time. \n\n"
                                                "If correct, click Yes. To set the correct time, click No."),
                           Confirmation, ui::Icon::NoIcon, QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // Taken once and used for the end, the label and the stored length, so the three agree.
    const int minutes = panelMinutes();
    if (minutes < 1) {
        ui::showMessage(this, QStringLiteral("Please provide a valid ending time."), Notification, ui::Icon::Critical);
        return;
    }
    if (cboRequestRoom->currentText().trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select OR Room for the schedule."), Notification, ui::Icon::Information);
        return;
    }
    // A return in this block leaves the lambda, and as nothing follows it, that ends confirm() as
    // well.
    ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        const QString roomId = requestRoomId(c, cboRequestRoom->currentText());
        if (roomId.trimmed().isEmpty()) {
            ui::showMessage(this, QStringLiteral("Invalid OR Room. Please check build file of rooms."), Notification,
                            ui::Icon::Information);
            return;
        }
        // Without the right to edit, the day is read back from the label, so this format must be
        // the one mshflexPending_Click() wrote it with.
        const QDate day = s.HospitalInfo.OR_AllowEditScheduleDateTime ? dtpScheduleDate->date()
                                                                      : QDate::fromString(lblRequest[0]->text(), QStringLiteral("MM/dd/yyyy"));
        // Joins the chosen day with the time alone; the date inside the time picker may differ
        // from the day set in dtpScheduleDate.
        const QDateTime start(day, dtpTime[0]->time());
        // The end is the start plus the length, so an operation past midnight ends on the next day.
        const QDateTime end = start.addSecs(qint64(minutes) * 60);
        // No value means the booking is not to go on, and nothing has been written yet. Otherwise
        // the answer, true or false, is passed on to writeBooking().
        const std::optional<bool> erCase = askRoomFree(roomId, start, end, 0);
        if (!erCase)
            return;
        if (s.SystemSettings.RequireAnestSchedule() && m_team.txtAnesthesiologistID->text().trimmed().isEmpty()) {
            ui::showMessage(this, QStringLiteral("Please provide Anesthesiologist."), Notification, ui::Icon::Critical);
            return;
        }
        // Must come before the record is filled, since r.userId takes the ID of the user who was
        // validated.
        if (!askTransactionUser(this, QStringLiteral("Selected operation schedule was not saved. "),
                                QStringLiteral("Are you sure you want to confirm this operation schedule?"), Confirmation))
            return;
        // The click on the list had cleared this label; now it shows the length that is being
        // stored.
        lblRequest[1]->setText(QString::number(minutes));

        // Gathers the whole confirmation for one call. The request's key comes from the current
        // row, the transaction number from the click, and the rest mainly from the panel.
        RequestConfirmation r;
        r.roomId = roomId;
        r.length = minutes;
        r.description = description();
        r.requestKey = cell(colRequestKey);
        r.procedureCode = txtProcedureCode->text();
        r.userId = s.ValidatedUserID;
        r.surgeonId = m_team.txtSurgeonID->text();
        r.anesthesiologistId = m_team.txtAnesthesiologistID->text();
        r.transNum = m_selectedTransNum;
        r.coSurgeonName1 = lblRequest[5]->text();
        r.coSurgeonName2 = lblRequest[6]->text();
        r.coSurgeonName3 = lblRequest[7]->text();
        r.procedureDesc = lblRequest[2]->text();
        r.linked = s.SystemSettings.LinkScheduleToScheduling();
        r.patientName = lblRequest[8]->text();
        r.scheduleDay = day;
        r.remarks = Text1->text();
        r.circulatingNurse = m_circulatingNurseCode;
        r.scrubNurse = m_scrubNurseCode;
        r.coSurgeonId1 = m_team.txtSurgeonID1->text();
        r.coSurgeonId2 = m_team.txtSurgeonID2->text();
        r.start = start;
        bool written = false;
        try {
            // The query is handed over as a callback, so writeBooking() decides whether it runs
            // and with which er value. A false result ends here without a success message, and the
            // panel stays open.
            written = writeBooking(roomId, start, end, 0, *erCase,
                                   [&](bool er) { confirmScheduleRequest(c, r, er); });
        } catch (const db::DbError &e) {
            // Other database errors go on to ui::attempt(); this code alone means that the request
            // is no longer pending.
            if (e.code() != hospital_db::StatusChangedCode)
                throw;
            // Another workstation confirmed or revoked it first: say so and show the list as it is now.
            ui::ShowErrorMessage(e, this);
            afterStatusChange();
            return;
        }
        if (!written)
            return;
        ui::showMessage(this, QStringLiteral("Schedule confirmed."), Notification, ui::Icon::Warning);
        afterStatusChange();
    });
}

// The reload comes last and also unlocks the grid, which Confirm had disabled, if requests remain.
// Confirm and Revoke stay off because the old selection no longer fits the new list.
void frmCommunicationSchedule::afterStatusChange()
{
    pictConfirm->setVisible(false);
    setButtonsEnabled(false);
    LoadPending();
}

// Asks a plain question first and then for the signature; declining either one leaves the request
// pending.
void frmCommunicationSchedule::revoke()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to revoke this operation schedule?"), Confirmation,
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    ui::attempt(this, [this] {
        if (!askTransactionUser(this, QStringLiteral("Selected operation schedule will not be revoked. "),
                                QStringLiteral("Are you sure you want to revoke this operation schedule?"), Notification))
            return;
        try {
            // The key and procedure code come from the current row and not from the panel, so a
            // procedure changed there does not affect which request is revoked.
            revokeScheduleRequest(core::connection(), cell(colRequestKey), cell(colProcedureCode), core::session().ValidatedUserID,
                                  m_selectedTransNum);
        } catch (const db::DbError &e) {
            if (e.code() != hospital_db::StatusChangedCode)
                throw;
            ui::ShowErrorMessage(e, this);
            afterStatusChange();
            // The callback is optional, so it is tested before the call. It runs here as well as
            // after a successful revocation, because in both cases the number of pending requests
            // may have changed.
            if (m_checkScheduleRequests)
                m_checkScheduleRequests();
            return;
        }
        ui::showMessage(this, QStringLiteral("Schedule was successfully revoked."), Notification, ui::Icon::Warning);
        afterStatusChange();
        if (m_checkScheduleRequests)
            m_checkScheduleRequests();
    });
}

// An apostrophe that reaches the dialog is dropped. Other keys go on to QDialog, which among other
// things closes the dialog on Escape.
void frmCommunicationSchedule::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String("'"))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace scheduling
