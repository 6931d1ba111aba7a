/*
 * Changes the room, times and team of one confirmed operation schedule and writes the result back
 * as a booking. The opener hands over the date and the row's texts first, then LoadData reads the
 * stored room, team, end and length by transaction number. Doctor codes sit in the m_team boxes
 * and the matching names in lblRequest[3] to lblRequest[7], in the same order, so one index serves
 * both. Update checks the entry, resolves the room, asks whether it is free and who confirms, and
 * then writes; the dialog is accepted only after that write.
 */
#include "frmEditORSchedule.h"

#include "Connection.h"
#include "MessageBox.h"
#include "PatientLookups.h"
#include "ScheduleBooking.h"
#include "Session.h"
#include "ScheduleEntryFields.h"
#include "TeamPickers.h"
#include "TransactionUser.h"
#include "communication_queries.h"
#include "edit_schedule_queries.h"
#include "modGlobals.h"
#include "schedule_queries.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scheduling {

namespace {

const QString Message = QStringLiteral("Message");



// Returns nothing, so a slot can write "return refuse(...)" to show the message and leave in one
// statement.
void refuse(QWidget *parent, const QString &text)
{
    ui::showMessage(parent, text, Message, ui::Icon::Critical);
}

} // namespace

frmEditORSchedule::frmEditORSchedule(QWidget *parent) : QDialog(parent)
{
    // The widgets must exist before the later steps, which use the pointers without testing them.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmEditORSchedule::createControls()
{
    setObjectName(QStringLiteral("frmEditORSchedule"));
    setWindowTitle(QStringLiteral("Update Schedule Details"));
    Label1 = new QLabel(QStringLiteral("UPDATE SCHEDULE DETAILS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label1->setFont(heading);
    cboRequestRoom = new QComboBox(this);
    cboRequestRoom->setObjectName(QStringLiteral("cboRequestRoom"));
    refuseTypedKeys(*cboRequestRoom);
    createRequestLabels(this, lblRequest, 220);
    createTimePickers(this, dtpTime, true);
    m_team = createTeamFields(this);
    Command1 = namedButton(this, QStringLiteral("Update"), QStringLiteral("Command1"));
    Command2 = namedButton(this, QStringLiteral("Cancel"), QStringLiteral("Command2"));
}

void frmEditORSchedule::buildLayout()
{
    auto *grid = new QGridLayout;
    EntryRows rows(grid);
    const auto field = [&](const QString &caption, QWidget *w, QWidget *picker = nullptr) {
        rows.add(entryLabel(this, caption), w, picker);
    };
    field(QStringLiteral("Room"), cboRequestRoom);
    field(QStringLiteral("Schedule Date"), lblRequest[0]);
    field(QStringLiteral("Starting Time"), dtpTime[0]);
    field(QStringLiteral("Ending Time"), dtpTime[1]);
    field(QStringLiteral("Length/Duration"), lblRequest[1]);
    field(QStringLiteral("OR Procedure"), lblRequest[2]);
    // The pickers run surgeon, anesthesiologist, then the co-surgeons: the last of these, i = 2,
    // pairs lblRequest[7] with pickers[4].
    const std::array<QPushButton *, 5> pickers = m_team.pickers();
    field(QStringLiteral("Surgeon"), lblRequest[3], pickers[0]);
    field(QStringLiteral("Anesthesiologist"), lblRequest[4], pickers[1]);
    for (int i = 0; i < 3; ++i)
        field(QStringLiteral("Co-Surgeon"), lblRequest[5 + i], pickers[2 + i]);
    auto *all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addLayout(grid);
    all->addLayout(buttonRow({Command1, Command2}));
}

void frmEditORSchedule::connectSignals()
{
    const std::array<QPushButton *, 5> pickers = m_team.pickers();
    for (int i = 0; i < 5; ++i)
        connect(pickers[i], &QPushButton::clicked, this, [this, i] { cmdDoctor_Click(i); });
    // editingFinished comes when the box loses focus or Enter is pressed, so a half-typed time is
    // not refused at each keystroke.
    for (QDateTimeEdit *t : dtpTime)
        connect(t, &QDateTimeEdit::editingFinished, this, &frmEditORSchedule::dtpTime_Validate);
    connect(Command1, &QPushButton::clicked, this, &frmEditORSchedule::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmEditORSchedule::Command2_Click);
}

void frmEditORSchedule::loadLookups()
{
    // The same setting decides in Command1_Click whether a start time is stored at all, so the box
    // and the saved data stay in step.
    dtpTime[0]->setEnabled(core::session().HospitalInfo.OR_AllowEditScheduleDateTime);
}

void frmEditORSchedule::setScheduleDate(const QDateTime &schedule)
{
    // Command1_Click parses this text back into the day of the operation, so the format must be
    // the same in both places.
    lblRequest[0]->setText(schedule.date().toString(QStringLiteral("MM/dd/yyyy")));
    dtpTime[0]->setDateTime(schedule);
    // The end starts out equal to the start, which Update refuses, until LoadData puts the stored
    // end time here.
    dtpTime[1]->setDateTime(schedule);
}

// The procedure text stays as given and goes into the saved description. The two doctor names are
// replaced by LoadData when a stored team is found.
void frmEditORSchedule::setProcedureText(const QString &procedure, const QString &surgeon, const QString &anesthesiologist)
{
    lblRequest[2]->setText(procedure);
    lblRequest[3]->setText(surgeon);
    lblRequest[4]->setText(anesthesiologist);
}

void frmEditORSchedule::LoadData(const QString &strTrans, const QString &strPxName)
{
    // Text that is not a number gives 0 here, and the reads below then run with 0.
    m_transNum = strTrans.trimmed().toLongLong();
    m_patientName = strPxName;
    Label1->setText(m_patientName);
    // The list has to be filled before LoadScheduleRoomName searches it for the entry's room.
    LoadRooms();
    ui::attempt(this, [this] {
        db::Connection &c = core::connection();
        LoadScheduleRoomName();
        if (const std::optional<ScheduleTeam> team = scheduleTeam(c, m_transNum)) {
            // The order must match m_team.codes() and the labels: AsstSurgeon1 is codes[2], so it
            // goes to boxes[2] and its name to lblRequest[5]. A blank code blanks the name without
            // a look-up.
            const QString codes[] = {team->DoctorID1, team->DoctorID2, team->AsstSurgeon1, team->AsstSurgeon2, team->AsstSurgeon3};
            const std::array<QLineEdit *, 5> boxes = m_team.codes();
            for (int i = 0; i < 5; ++i) {
                boxes[i]->setText(codes[i]);
                lblRequest[3 + i]->setText(codes[i].trimmed().isEmpty() ? QString() : core::GetDoctorName(codes[i]));
            }
            // Kept for saveScheduleEdit, which gets it along with the transaction number.
            m_idNum = team->IdNum;
        }
        if (const std::optional<ScheduleTimes> times = scheduleEndAndLength(c, m_transNum)) {
            // Only the end is replaced; the start remains the one setScheduleDate was given. The
            // length shown is the stored one until a time is edited.
            dtpTime[1]->setDateTime(times->EndTime);
            lblRequest[1]->setText(QString::number(times->Length));
        }
    });
}

void frmEditORSchedule::LoadRooms()
{
    // Load errors leave the list as far as it got; Update then asks for a room.
    try {
        cboRequestRoom->addItems(requestRoomNames(core::connection()));
    } catch (const std::exception &e) {
        qWarning("The room list was not read: %s", e.what());
    }
    // A combo box selects its first item when an empty list is filled, so the selection is cleared
    // lest that room pass as the user's choice.
    cboRequestRoom->setCurrentIndex(-1);
}

void frmEditORSchedule::LoadScheduleRoomName()
{
    const QString name = scheduleRoomName(core::connection(), m_transNum);
    cboRequestRoom->setCurrentIndex(name.isEmpty() ? -1 : cboRequestRoom->findText(name));
    if (!name.isEmpty() && cboRequestRoom->currentIndex() < 0) {
        // A room taken out of use still names the entry's room.
        cboRequestRoom->addItem(name);
        cboRequestRoom->setCurrentIndex(cboRequestRoom->count() - 1);
    }
}

int frmEditORSchedule::minutes() const
{
    // Both values carry their dates, so an end on the next day counts as later than the start.
    return minutesBetween(dtpTime[0]->dateTime(), dtpTime[1]->dateTime());
}

void frmEditORSchedule::cmdDoctor_Click(int field)
{
    // field runs from 0 to 4; the name label lies three further on, so field 1 changes boxes[1]
    // and lblRequest[4].
    const std::array<QLineEdit *, 5> boxes = m_team.codes();
    ui::attempt(this, [&] { pickDoctor(this, *boxes[field], *lblRequest[3 + field]); });
}

void frmEditORSchedule::dtpTime_Validate()
{
    // Equal times are refused too, as they would give a length of 0. On refusal the pickers keep
    // what was entered and the length label keeps its former value.
    if (dtpTime[1]->dateTime() <= dtpTime[0]->dateTime()) {
        refuse(this, QStringLiteral("Invalid time."));
        return;
    }
    lblRequest[1]->setText(QString::number(minutes()));
}

void frmEditORSchedule::Command1_Click()
{
    core::Session &s = core::session();
    if (cboRequestRoom->currentText().isEmpty())
        return refuse(this, QStringLiteral("Please provide OR Room."));
    // Tested again because dtpTime_Validate warns without putting the old times back.
    if (dtpTime[1]->dateTime() <= dtpTime[0]->dateTime())
        return refuse(this, QStringLiteral("Invalid time."));
    // The code box is tested, not the name label, which the opener may have filled without a code.
    if (s.SystemSettings.RequireAnestSchedule() && m_team.txtAnesthesiologistID->text().trimmed().isEmpty())
        return refuse(this, QStringLiteral("Please enter Anesthesiologist."));
    ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        const QString roomId = requestRoomId(c, cboRequestRoom->currentText());
        // A blank id means the chosen name led to no room id, so nothing is asked or written.
        if (roomId.trimmed().isEmpty()) {
            ui::showMessage(this, QStringLiteral("Invalid OR Room. Please check build file of rooms."), QStringLiteral("Notification"),
                            ui::Icon::Information);
            return;
        }
        const int length = minutes();
        // The day is taken from the label and only the time of day from the picker. With a start
        // of 22:30 and a length of 150, the end is 9000 seconds later, at 01:00 the next day.
        const QDateTime start(QDate::fromString(lblRequest[0]->text(), QStringLiteral("MM/dd/yyyy")), dtpTime[0]->time());
        // The end is the start plus the length, so an operation past midnight ends on the next day.
        const QDateTime end = start.addSecs(qint64(length) * 60);
        // An empty result ends the update; false is a valid answer, so the optional itself is
        // tested and not its value.
        const std::optional<bool> erCase = askRoomFree(roomId, start, end, m_transNum);
        if (!erCase)
            return;
        if (!askTransactionUser(this, QStringLiteral("Selected operation schedule will not be saved! "),
                                QStringLiteral("Are you sure you want to confirm this operation schedule?"), Message))
            return;
        lblRequest[1]->setText(QString::number(length));
        ScheduleEdit edit;
        edit.roomId = roomId.trimmed().toLongLong();
        edit.length = length;
        // Built from the labels as they stand now, so doctors picked in this dialog are named in
        // it.
        edit.description = QStringLiteral("Patient Name :") + m_patientName + QStringLiteral(" Procedure :") + lblRequest[2]->text()
                           + QStringLiteral(" Surgeon:") + lblRequest[3]->text() + QStringLiteral(" Anesthesiologist :")
                           + lblRequest[4]->text() + u' ';
        edit.DoctorID1 = m_team.txtSurgeonID->text();
        edit.DoctorID2 = m_team.txtAnesthesiologistID->text();
        edit.AsstSurgeon1 = m_team.txtSurgeonID1->text();
        edit.AsstSurgeon2 = m_team.txtSurgeonID2->text();
        edit.AsstSurgeon3 = m_team.txtSurgeonID3->text();
        // Seconds are dropped, 08:30:45 becoming 08:30:00. Where the setting is off, edit.start
        // stays unset.
        if (s.HospitalInfo.OR_AllowEditScheduleDateTime)
            edit.start = QDateTime(start.date(), QTime(start.time().hour(), start.time().minute()));
        const QString user = s.ValidatedUserID;
        // The flag to save is the one passed to the callback, which may differ from the answer
        // given above. A false result leaves the dialog open with its entries.
        if (!writeBooking(roomId, start, end, m_transNum, *erCase, [&](bool er) {
                edit.erCase = er;
                saveScheduleEdit(c, m_transNum, edit, m_idNum, user, s.StationCode);
            }))
            return;
        ui::showMessage(this, QStringLiteral("Schedule updated."), Message, ui::Icon::Warning);
        accept();
    });
}

void frmEditORSchedule::Command2_Click()
{
    reject();
}

void frmEditORSchedule::changeEvent(QEvent *event)
{
    // ActivationChange comes both on gaining and on losing activation, hence the isActiveWindow
    // test. Before LoadData the name is empty and the default heading stays.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_patientName.isEmpty())
        Label1->setText(m_patientName);
    QDialog::changeEvent(event);
}

} // namespace scheduling
