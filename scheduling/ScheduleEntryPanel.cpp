/*
 * Takes the booking of an admitted patient from an empty form to a saved schedule.
 * OpenScheduleEntry() stores the patient's two numbers, fills the rooms, sets the time limits and
 * shows the panel; the pickers then put codes into text boxes and names into labels. save() reads
 * these back, asks about a clash, checks the required fields, has the user sign and writes through
 * writeBooking(). While m_filling is true the date and time handlers do nothing, which lets code
 * set several pickers without one moving another.
 */
#include "ScheduleEntryPanel.h"

#include "DbError.h"
#include "DoctorPicker.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ScheduleBooking.h"
#include "ScheduleEntryFields.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TeamPickers.h"
#include "TransactionUser.h"
#include "communication_queries.h"
#include "entry_queries.h"
#include "frmStaff.h"
#include "dialog_frame.h"
#include "modGlobals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <stdexcept>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");

// Cuts the minutes off before adding the hour, so 14:20 gives 15:00 and a time of exactly 14:00
// gives 15:00 too.
QDateTime nextFullHour(const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), 0)).addSecs(3600); }

} // namespace

ScheduleEntryPanel::ScheduleEntryPanel(QWidget *parent) : QGroupBox(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    setVisible(false);
}

void ScheduleEntryPanel::createControls()
{
    layOverBoard(*this, QStringLiteral("pictSched"), QStringLiteral("Schedule Admitted Patient"));
    // The slots are used by number throughout: 0 and 9 hold the nurses, 1 the minutes, 2 the
    // procedure, 3 the surgeon, 4 the anesthesiologist, 5 to 7 the co-surgeons and 8 the patient's
    // name.
    createRequestLabels(this, lblRequest, 160);
    lblRequest[2]->setWordWrap(true);
    cboRequestRoom = new QComboBox(this);
    cboRequestRoom->setObjectName(QStringLiteral("cboRequestRoom"));
    refuseTypedKeys(*cboRequestRoom);
    dtpScheduleDate = core::datePicker(this, QStringLiteral("dtpScheduleDate"));
    createTimePickers(this, dtpTime, false);
    txtProcedureCode = hiddenCodeBox(this, QStringLiteral("txtProcedureCode"));
    cmdProcedure = namedButton(this, QStringLiteral("..."), QStringLiteral("cmdProcedure"));
    m_team = createTeamFields(this);
    lblSchedule[0] = entryLabel(this, QStringLiteral("S. Nurse"), QStringLiteral("lblSchedule_40"));
    lblSchedule[1] = entryLabel(this, QStringLiteral("C. Nurse"), QStringLiteral("lblSchedule_41"));
    Command2 = namedButton(this, QStringLiteral("..."), QStringLiteral("Command2"));
    Command3 = namedButton(this, QStringLiteral("..."), QStringLiteral("Command3"));
    cmdRequestOption[0] = namedButton(this, QStringLiteral("Save"), QStringLiteral("cmdRequestOption_0"));
    cmdRequestOption[1] = namedButton(this, QStringLiteral("Cancel"), QStringLiteral("cmdRequestOption_1"));
}

void ScheduleEntryPanel::buildLayout()
{
    EntryRows rows(new QGridLayout(this));
    const auto field = [&](const QString &caption, QWidget *w, QWidget *picker = nullptr) {
        rows.add(entryLabel(this, caption), w, picker);
    };
    field(QStringLiteral("Patient Name"), lblRequest[8]);
    field(QStringLiteral("Room"), cboRequestRoom);
    field(QStringLiteral("Schedule Date"), dtpScheduleDate);
    field(QStringLiteral("Starting Time"), dtpTime[0]);
    field(QStringLiteral("Ending Time"), dtpTime[1]);
    field(QStringLiteral("Length / Duration"), lblRequest[1], entryLabel(this, QStringLiteral("(min)")));
    field(QStringLiteral("OR Procedure"), lblRequest[2], cmdProcedure);
    field(QStringLiteral("Surgeon"), lblRequest[3], m_team.cmdSurgeon);
    field(QStringLiteral("Anesthesiologist"), lblRequest[4], m_team.cmdAnesthesiologist);
    const std::array<QPushButton *, 3> co{m_team.cmdCoSurgeon1, m_team.cmdCoSurgeon2, m_team.cmdCoSurgeon3};
    for (int i = 0; i < 3; ++i)
        field(QStringLiteral("Co-Surgeon"), lblRequest[5 + i], co[i]);
    rows.add(lblSchedule[0], lblRequest[0], Command2);
    rows.add(lblSchedule[1], lblRequest[9], Command3);
    rows.addButtons({cmdRequestOption[0], cmdRequestOption[1]});
}

void ScheduleEntryPanel::connectSignals()
{
    for (int i = 0; i < 2; ++i) {
        connect(cmdRequestOption[i], &QPushButton::clicked, this, [this, i] { cmdRequestOption_Click(i); });
        // dateTimeChanged also fires when code sets a picker, not just when the user does, which
        // is why the handler has to respect m_filling.
        connect(dtpTime[i], &QDateTimeEdit::dateTimeChanged, this, [this, i] { dtpTime_Change(i); });
    }
    // The order must match m_team.codes() and the labels from slot 3 on, because the index is all
    // that cmdDoctor_Click() gets to find both.
    const std::array<QPushButton *, 5> pickers{m_team.cmdSurgeon, m_team.cmdAnesthesiologist, m_team.cmdCoSurgeon1, m_team.cmdCoSurgeon2, m_team.cmdCoSurgeon3};
    for (int i = 0; i < 5; ++i)
        connect(pickers[i], &QPushButton::clicked, this, [this, i] { cmdDoctor_Click(i); });
    connect(cmdProcedure, &QPushButton::clicked, this, &ScheduleEntryPanel::cmdProcedure_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { cmdNurse_Click(0); });
    connect(Command3, &QPushButton::clicked, this, [this] { cmdNurse_Click(1); });
    connect(dtpScheduleDate, &QDateEdit::dateChanged, this, &ScheduleEntryPanel::dtpScheduleDate_Change);
}

int ScheduleEntryPanel::panelMinutes() const { return minutesBetween(dtpTime[0]->dateTime(), dtpTime[1]->dateTime()); }

void ScheduleEntryPanel::OpenScheduleEntry(const QString &hospNum, const QString &idNum, const QString &patientName)
{
    // A blank idNum empties the form and leaves, without showing the panel or changing the stored
    // patient.
    if (idNum.trimmed().isEmpty()) {
        ClearScheduleEntry();
        return;
    }
    const core::Session &s = core::session();
    ui::attempt(this, [&] {
        core::GetServerDate();
        m_hospNum = hospNum;
        m_idNum = idNum;
        cboRequestRoom->clear();
        cboRequestRoom->addItems(requestRoomNames(core::connection()));
        // Filling an empty combo box selects its first item, so the clearing has to come after the
        // rooms are added; the user must then choose a room.
        ClearScheduleEntry();
        lblRequest[8]->setText(patientName);
        ShowNurseFields(s.SystemSettings.ShowSCNurseinSchedule());
        QScopedValueRollback quiet(m_filling, true);
        const QDateTime now = s.ServerDate;
        // Limits left from an earlier opening are lifted before new values go in, because a picker
        // pulls a value below its minimum up to it.
        dtpScheduleDate->clearMinimumDate();
        for (QDateTimeEdit *t : dtpTime)
            t->clearMinimumDateTime();
        dtpScheduleDate->setDate(now.date());
        QDateTime start = nextFullHour(now);
        if (s.SystemSettings.AllowLateSchedule()) {
            // Late scheduling sets no minimum and keeps whatever clock time the start picker
            // holds, moved to today.
            start = QDateTime(now.date(), dtpTime[0]->time());
        } else {
            // At 14:20 with one default hour the earliest start is 15:00 and the earliest end
            // 16:00, and the pickers begin with these same two values.
            dtpScheduleDate->setMinimumDate(now.date());
            dtpTime[0]->setMinimumDateTime(start);
            dtpTime[1]->setMinimumDateTime(start.addSecs(3600 * defaultHours()));
        }
        dtpTime[0]->setDateTime(start);
        dtpTime[1]->setDateTime(start.addSecs(3600 * defaultHours()));
        lblRequest[1]->setText(QString::number(panelMinutes()));
        setVisible(true);
        raise();
    });
}

// Each opening starts empty: a co-surgeon, nurse or length left from the previous patient would
// otherwise be booked for this one unnoticed.
void ScheduleEntryPanel::ClearScheduleEntry()
{
    cboRequestRoom->setCurrentIndex(-1);
    for (QLineEdit *code : {txtProcedureCode, m_team.txtSurgeonID, m_team.txtAnesthesiologistID, m_team.txtSurgeonID1, m_team.txtSurgeonID2, m_team.txtSurgeonID3})
        code->clear();
    // The patient's name in slot 8 is left alone; OpenScheduleEntry() sets it for the new patient.
    for (QLabel *l : lblRequest)
        if (l != lblRequest[8])
            l->clear();
}

void ScheduleEntryPanel::ShowNurseFields(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblSchedule[0], lblRequest[0], Command2, lblSchedule[1], lblRequest[9], Command3})
        w->setVisible(visible);
}

void ScheduleEntryPanel::dtpScheduleDate_Change()
{
    if (m_filling)
        return;
    ui::attempt(this, [this] {
        core::GetServerDate();
        const core::Session &s = core::session();
        const QDate day = dtpScheduleDate->date();
        // The operation keeps its clock times, and its end the same distance from its start, on the day
        // chosen; both are read before a new earliest start can move the pickers.
        const QTime startTime = dtpTime[0]->time();
        const qint64 span = dtpTime[0]->dateTime().secsTo(dtpTime[1]->dateTime());
        QScopedValueRollback quiet(m_filling, true);
        if (day > s.ServerDate.date())
            dtpTime[0]->setMinimumDateTime(day.startOfDay());
        else if (!s.SystemSettings.AllowLateSchedule())
            dtpTime[0]->setMinimumDateTime(QDateTime(s.ServerDate.date(), QTime(s.ServerDate.time().hour(), 0)));
        // The end's limit was worked out for the opening start; lifting it lets the end be set at
        // the old distance from the new start.
        dtpTime[1]->clearMinimumDateTime();
        dtpTime[0]->setDateTime(QDateTime(day, startTime));
        // A span of 15:00 to 17:30 is 9000 seconds, so the chosen day gets the same two clock
        // times and the length reads 150.
        dtpTime[1]->setDateTime(dtpTime[0]->dateTime().addSecs(span));
        // An end less than a minute after the start passes without a message here and leaves the
        // old length showing; save() is where it is refused.
        if (const int minutes = panelMinutes(); minutes >= 1)
            lblRequest[1]->setText(QString::number(minutes));
    });
}

void ScheduleEntryPanel::dtpTime_Change(int index)
{
    timeChanged(this, index, dtpTime, *lblRequest[1], m_filling);
}

// `field` indexes codes() and, shifted by three, lblRequest: 0 is the surgeon with slot 3, and 4
// the third co-surgeon with slot 7. Leaving the list without a choice keeps the surgeon or
// anesthesiologist already entered.
void ScheduleEntryPanel::cmdDoctor_Click(int field)
{
    const std::array<QLineEdit *, 5> codes = m_team.codes();
    ui::attempt(this, [&] {
        const std::optional<components::DoctorItem> doctor = core::pickDoctor();
        if (!doctor) {
            // A co-surgeon can be taken off the team by leaving the list without a choice.
            if (field >= 2) {
                codes[field]->clear();
                lblRequest[3 + field]->clear();
            }
            return;
        }
        codes[field]->setText(doctor->ResultCode);
        lblRequest[3 + field]->setText(core::doctorListName(*doctor));
    });
}

void ScheduleEntryPanel::cmdProcedure_Click()
{
    ui::attempt(this, [this] {
        const core::Session &s = core::session();
        QString section = QStringLiteral("OR");
        if (s.SystemSettings.AllowEndoScheduling()) {
            // The room decides which section's procedures are listed, so with endo scheduling on
            // it has to be chosen before the search.
            if (cboRequestRoom->currentText().trimmed().isEmpty()) {
                ui::showMessage(this, QStringLiteral("Please select OR Room for the schedule."), Notification, ui::Icon::Information);
                return;
            }
            if (requestRoomId(core::connection(), cboRequestRoom->currentText().trimmed()) == s.SystemSettings.RoomForEndo())
                section = QStringLiteral("EY");
        }
        const std::optional<components::OtherRevenueItem> procedure = pickProcedure(section);
        if (!procedure)
            return;
        txtProcedureCode->setText(procedure->ResultCode);
        lblRequest[2]->setText(procedure->OtherRevenue);
    });
}

void ScheduleEntryPanel::cmdNurse_Click(int index)
{
    ui::attempt(this, [&] { pickNurse(this, *lblRequest[index == 0 ? 0 : 9]); });
}

// Cancel just hides the form: its contents stay until the next opening clears them.
void ScheduleEntryPanel::cmdRequestOption_Click(int index)
{
    if (index == 0)
        save();
    else
        setVisible(false);
}

// Builds the booking's text, one fact per line. Nurses have no field of their own in the booking
// that save() fills, so this text is where their names are kept; gender and age may arrive empty
// and then leave a bare caption.
QString ScheduleEntryPanel::description(const QString &gender, const QString &age) const
{
    QStringList lines{QStringLiteral("Patient Name :") + lblRequest[8]->text(),
                      QStringLiteral("Gender :") + gender,
                      QStringLiteral("Age :") + age,
                      QStringLiteral("Hospital Numer :") + m_hospNum,
                      QStringLiteral("Procedure :") + lblRequest[2]->text(),
                      QStringLiteral("Room :") + cboRequestRoom->currentText(),
                      QStringLiteral("Surgeon:") + lblRequest[3]->text(),
                      QStringLiteral("Anesthesiologist :") + lblRequest[4]->text()};
    if (core::session().SystemSettings.ShowSCNurseinSchedule())
        lines << QStringLiteral("S.Nurse:") + lblRequest[0]->text() << QStringLiteral("C.Nurse:") + lblRequest[9]->text();
    return lines.join(QStringLiteral("\r\n")) + u' ';
}

void ScheduleEntryPanel::save()
{
    const int minutes = panelMinutes();
    if (minutes < 1) {
        ui::showMessage(this, QStringLiteral("Please provide a valid ending time."), Notification, ui::Icon::Critical);
        return;
    }
    const QString roomName = cboRequestRoom->currentText().trimmed();
    if (roomName.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select OR Room for the schedule."), Notification, ui::Icon::Information);
        return;
    }
    ui::attempt(this, [&] {
        core::Session &s = core::session();
        db::Connection &c = core::connection();
        const QString roomId = requestRoomId(c, roomName);
        // The list offers names while the booking needs an id; a name without one stops here
        // rather than reaching the write.
        if (roomId.trimmed().isEmpty()) {
            ui::showMessage(this, QStringLiteral("Invalid OR Room. Please check build file of rooms."), Notification, ui::Icon::Information);
            return;
        }
        const QDateTime start(dtpScheduleDate->date(), dtpTime[0]->time());
        // The end is the start plus the length, so an operation past midnight ends on the next day.
        const QDateTime end = start.addSecs(qint64(minutes) * 60);
        // Zero stands for no booking of its own, as this one is new. The answer is kept, because
        // writeBooking() later takes it as the first ER setting.
        const std::optional<bool> erCase = askRoomFree(roomId, start, end, 0);
        if (!erCase)
            return;
        const auto incomplete = [this](const QString &what) {
            ui::showMessage(this, QStringLiteral("Incomplete data. Please enter %1.").arg(what), Notification, ui::Icon::Information);
        };
        if (m_team.txtSurgeonID->text().trimmed().isEmpty())
            return incomplete(QStringLiteral("Surgeon"));
        if (txtProcedureCode->text().trimmed().isEmpty())
            return incomplete(QStringLiteral("Procedure"));
        if (s.SystemSettings.RequireAnestSchedule() && m_team.txtAnesthesiologistID->text().trimmed().isEmpty())
            return incomplete(QStringLiteral("Anesthesiologist"));
        // Signing comes after the checks, so the user is not asked to sign an entry that would be
        // refused as incomplete; the id is taken from the session below.
        if (!askTransactionUser(this, QStringLiteral("Selected operation schedule was not saved. "),
                                QStringLiteral("Are you sure you want to confirm this operation schedule?")))
            return;
        QString gender;
        QString age;
        components::clsPatientSearch *patients = core::sharedComponents().PatientSearch.get();
        // Gender and age serve just the description, so a patient that is not found leaves them
        // empty and the booking goes on.
        if (patients && patients->ValidatePatient(m_hospNum.trimmed())) {
            gender = patients->PatientMaster().Sex == QLatin1String("F") ? QStringLiteral("Female") : QStringLiteral("Male");
            core::GetServerDate();
            const int years = completedYears(patients->PatientMaster().BirthDate, s.ServerDate.date());
            if (years >= 0)
                age = QString::number(years);
        }
        lblRequest[1]->setText(QString::number(minutes));
        AdmittedBooking b;
        b.roomId = roomId;
        b.start = start;
        b.length = minutes;
        b.description = description(gender, age);
        b.idNum = m_idNum;
        b.procedureCode = txtProcedureCode->text();
        b.userId = s.ValidatedUserID;
        b.surgeonId = m_team.txtSurgeonID->text();
        b.anesthesiologistId = m_team.txtAnesthesiologistID->text();
        // Co-surgeons are handed over by name, the surgeon and the anesthesiologist by code.
        b.coSurgeonName1 = lblRequest[5]->text();
        b.coSurgeonName2 = lblRequest[6]->text();
        b.coSurgeonName3 = lblRequest[7]->text();
        b.procedureDesc = lblRequest[2]->text();
        b.hospNum = m_hospNum;
        // A No to a clash found at the write leaves the panel open with its entry, so another room
        // or time can be tried.
        if (!writeBooking(roomId, start, end, 0, *erCase, [&](bool er) { saveAdmittedBooking(c, b, er); }))
            return;
        ui::showMessage(this, QStringLiteral("Operation successfully scheduled."), Notification, ui::Icon::Warning);
        setVisible(false);
        emit scheduled();
    });
}

} // namespace scheduling
