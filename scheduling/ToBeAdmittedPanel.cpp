/*
 * Runs an entry form that books an operating room for a patient found by search or typed by name.
 * open() blanks the form, loads the rooms and proposes times from the server clock; the pickers
 * then fill the visible texts and their hidden codes; save() checks the entries, asks about the
 * room and the user, writes the booking and emits scheduled(). ToBeAdmittedHospNum links the
 * booking to a found patient, and is emptied when the name is edited and when the form opens, is
 * cancelled or has saved. Database calls and time parsing run inside ui::attempt.
 */
#include "ToBeAdmittedPanel.h"

#include "DoctorPicker.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ScheduleBooking.h"
#include "ScheduleEntryFields.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TeamPickers.h"
#include "TransactionUserValidation.h"
#include "communication_queries.h"
#include "entry_queries.h"
#include "dialog_frame.h"
#include "modGlobals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString InvalidEnd = QStringLiteral("Invalid Ending Time! Ending Time must not be equal or earlier than the Starting Time. ");

// Minutes and seconds are dropped, not rounded: 13:45 becomes "01:00:00 PM". The C locale keeps
// the AM/PM text the same on every machine, so readTime can parse it back.
QString hourText(const QTime &t) { return QLocale::c().toString(QTime(t.hour(), 0), QStringLiteral("hh:00:00 AP")); }

// Tries each format in turn and takes the first that fits, so "1:30 pm" (upper-cased first) and
// "13:30" both give 13:30. Text that fits none throws, so callers need to be inside ui::attempt.
QTime readTime(const QString &text)
{
    const QLocale c = QLocale::c();
    for (const char *format : {"hh:mm:ss AP", "h:mm:ss AP", "hh:mm AP", "h:mm AP", "HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = c.toTime(text.trimmed().toUpper(), QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    throw std::runtime_error("The time \"" + text.toStdString() + "\" cannot be read.");
}

// Letters typed in the name and look-up fields come out in upper case.
void typeInUpperCase(QLineEdit *edit)
{
    // textEdited fires for the user's typing but not for setText, so the setText below does not
    // call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end; without restoring it, a letter typed mid-word
            // would send the next one to the end.
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

// The order matters: the layout and the connections use the widgets that createControls makes. The
// panel stays hidden until open() shows it.
ToBeAdmittedPanel::ToBeAdmittedPanel(QWidget *parent) : QGroupBox(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    setVisible(false);
}

void ToBeAdmittedPanel::createControls()
{
    layOverBoard(*this, QStringLiteral("pctAdmitted"), QStringLiteral("OR Schedule Entry"));
    // Box 0 is the patient's name. After it, each visible text has its code in the hidden box just
    // before it: procedure 2 and 1, surgeon 4 and 3, anesthesiologist 6 and 5. The handlers and
    // save() rely on this numbering.
    for (int i = 0; i < 7; ++i) {
        txtAdmitted[i] = new QLineEdit(this);
        txtAdmitted[i]->setObjectName(QStringLiteral("txtAdmitted_%1").arg(i));
    }
    for (int i : {1, 3, 5})
        txtAdmitted[i]->setVisible(false);
    for (int i : {0, 2, 4, 6})
        typeInUpperCase(txtAdmitted[i]);
    Command1 = namedButton(this, QStringLiteral("..."), QStringLiteral("Command1"));
    cmdProc = namedButton(this, QStringLiteral("..."), QStringLiteral("cmdProc"));
    cmdDoctor1 = namedButton(this, QStringLiteral("..."), QStringLiteral("cmdDoctor1"));
    cmdDoctor2 = namedButton(this, QStringLiteral("..."), QStringLiteral("cmdDoctor2"));
    lblPatientClass = new QLabel(QStringLiteral("Patient Class"), this);
    cboPatientClass = new QComboBox(this);
    cboPatientClass->setObjectName(QStringLiteral("cboPatientClass"));
    refuseTypedKeys(*cboPatientClass);
    cboAdmitted = new QComboBox(this);
    cboAdmitted->setObjectName(QStringLiteral("cboAdmitted"));
    refuseTypedKeys(*cboAdmitted);
    dtpAdmitted = core::datePicker(this, QStringLiteral("dtpAdmitted_0"));
    txtAge = new QLineEdit(this);
    txtAge->setObjectName(QStringLiteral("txtAge"));
    optSex[0] = new QRadioButton(QStringLiteral("Male"), this);
    optSex[1] = new QRadioButton(QStringLiteral("Female"), this);
    for (int i = 0; i < 2; ++i) {
        optSex[i]->setObjectName(QStringLiteral("optSex_%1").arg(i));
        cboStartTime[i] = new QComboBox(this);
        cboStartTime[i]->setObjectName(QStringLiteral("cboStartTime_%1").arg(i));
        cboStartTime[i]->setEditable(true);
        // A typed time such as 9:30 is used as it stands but is not added to the list when Enter
        // is pressed.
        cboStartTime[i]->setInsertPolicy(QComboBox::NoInsert);
        // The list runs from 01:00:00 AM to 11:00:00 PM; midnight is not among the items.
        for (int hour = 1; hour < 24; ++hour)
            cboStartTime[i]->addItem(hourText(QTime(hour, 0)));
    }
    lblLength = new QLabel(this);
    lblLength->setObjectName(QStringLiteral("lblSchedule_35"));
    lblLength->setFrameShape(QFrame::StyledPanel);
    cmdAdmittedOption[0] = namedButton(this, QStringLiteral("Save"), QStringLiteral("cmdAdmittedOption_0"));
    cmdAdmittedOption[1] = namedButton(this, QStringLiteral("Cancel"), QStringLiteral("cmdAdmittedOption_1"));
}

void ToBeAdmittedPanel::buildLayout()
{
    // Rows appear in the order they are added below.
    EntryRows rows(new QGridLayout(this));
    const auto field = [&](const QString &caption, QWidget *w, QWidget *picker = nullptr) {
        rows.add(entryLabel(this, caption), w, picker);
    };
    field(QStringLiteral("Patient Name"), txtAdmitted[0], Command1);
    rows.add(lblPatientClass, cboPatientClass);
    field(QStringLiteral("OR Room"), cboAdmitted);
    auto *day = new QWidget(this);
    auto *dayLayout = new QHBoxLayout(day);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    dayLayout->addWidget(dtpAdmitted);
    auto *frame = new QWidget(day);
    frame->setObjectName(QStringLiteral("Frame6"));
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(new QLabel(QStringLiteral("Age:"), frame));
    frameLayout->addWidget(txtAge);
    frameLayout->addWidget(new QLabel(QStringLiteral("Sex:"), frame));
    // Adding the buttons to this layout makes the inner frame their parent. Radio buttons exclude
    // each other only among siblings, so both must go into the same frame.
    frameLayout->addWidget(optSex[0]);
    frameLayout->addWidget(optSex[1]);
    dayLayout->addWidget(frame);
    field(QStringLiteral("Schedule Date"), day);
    field(QStringLiteral("Starting Time"), cboStartTime[0]);
    field(QStringLiteral("Ending Time"), cboStartTime[1]);
    field(QStringLiteral("Length/Duration"), lblLength);
    field(QStringLiteral("OR Procedure"), txtAdmitted[2], cmdProc);
    field(QStringLiteral("Surgeon"), txtAdmitted[4], cmdDoctor1);
    field(QStringLiteral("Anesthesiologist"), txtAdmitted[6], cmdDoctor2);
    rows.addButtons({cmdAdmittedOption[0], cmdAdmittedOption[1]});
}

void ToBeAdmittedPanel::connectSignals()
{
    connect(Command1, &QPushButton::clicked, this, &ToBeAdmittedPanel::Command1_Click);
    connect(cmdProc, &QPushButton::clicked, this, &ToBeAdmittedPanel::cmdProc_Click);
    connect(txtAdmitted[2], &QLineEdit::returnPressed, this, &ToBeAdmittedPanel::cmdProc_Click);
    connect(cmdDoctor1, &QPushButton::clicked, this, [this] { cmdDoctor_Click(0); });
    connect(txtAdmitted[4], &QLineEdit::returnPressed, this, [this] { cmdDoctor_Click(0); });
    connect(cmdDoctor2, &QPushButton::clicked, this, [this] { cmdDoctor_Click(1); });
    connect(txtAdmitted[6], &QLineEdit::returnPressed, this, [this] { cmdDoctor_Click(1); });
    // A name typed over after a search names someone else: the booking must not link to the patient found,
    // nor a procedure or doctor to the code looked up for another text.
    connect(txtAdmitted[0], &QLineEdit::textEdited, this, [this] { ToBeAdmittedHospNum.clear(); });
    // Only typing clears the code. The pickers set the text with setText, which does not emit
    // textEdited, so a code they have just stored survives.
    for (int i : {2, 4, 6})
        connect(txtAdmitted[i], &QLineEdit::textEdited, this, [this, i] { txtAdmitted[i - 1]->clear(); });
    for (int i = 0; i < 2; ++i) {
        // A time is checked as its box is left (Enter leaves the focus where it is, and checks nothing).
        connect(cboStartTime[i]->lineEdit(), &QLineEdit::editingFinished, this, [this, i] {
            if (!cboStartTime[i]->lineEdit()->hasFocus())
                cboStartTime_Validate(i);
        });
        connect(cmdAdmittedOption[i], &QPushButton::clicked, this, [this, i] { cmdAdmittedOption_Click(i); });
    }
}

void ToBeAdmittedPanel::LoadPatientClasses()
{
    ui::attempt(this, [this] {
        cboPatientClass->clear();
        cboPatientClass->addItems(activePatientClasses(core::connection()));
        // Filling an empty combo box selects its first item; -1 undoes that, so no class counts as
        // chosen until the user picks one. open() only resets this choice and does not reload the
        // list.
        cboPatientClass->setCurrentIndex(-1);
    });
}

void ToBeAdmittedPanel::setPatientClassShown(bool shown)
{
    // save() reads this flag rather than the widget's visibility, and books an empty class when
    // the field is not shown.
    m_patientClassShown = shown;
    lblPatientClass->setVisible(shown);
    cboPatientClass->setVisible(shown);
}

void ToBeAdmittedPanel::open()
{
    for (QLineEdit *e : txtAdmitted)
        e->clear();
    cboPatientClass->setCurrentIndex(-1);
    txtAge->clear();
    for (QRadioButton *o : optSex) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while both are cleared and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    lblLength->clear();
    ToBeAdmittedHospNum.clear();
    ui::attempt(this, [this] {
        // Rooms are read afresh at each opening, and none is preselected, so save() refuses until
        // one is picked.
        cboAdmitted->clear();
        cboAdmitted->addItems(requestRoomNames(core::connection()));
        cboAdmitted->setCurrentIndex(-1);
        // Refreshes the session's ServerDate, which the next line reads. A throw here or while
        // reading the rooms skips the rest, so a hidden panel stays hidden.
        core::GetServerDate();
        const QDateTime now = core::session().ServerDate;
        setVisible(true);
        raise();
        dtpAdmitted->setMinimumDate(now.date());
        dtpAdmitted->setDate(now.date());
        // Proposes the next full hour: at 2:20 PM the start is 03:00:00 PM, and with a default of
        // 2 hours the end is 05:00:00 PM.
        const QTime start = now.addSecs(3600).time();
        cboStartTime[0]->setEditText(hourText(start));
        cboStartTime[1]->setEditText(hourText(start.addSecs(3600 * defaultHours())));
    });
}

int ToBeAdmittedPanel::minutes() const
{
    const QTime start = readTime(cboStartTime[0]->currentText());
    const QTime end = readTime(cboStartTime[1]->currentText());
    // Both times fall on the schedule date: an end at or before the start is refused, not taken for the
    // next day, which would book the room for most of a day.
    return start.secsTo(end) / 60;
}

void ToBeAdmittedPanel::cboStartTime_Validate(int index)
{
    // A blank box is no error while the form is being filled in; save() still fails on it, because
    // readTime cannot read empty text.
    if (cboStartTime[0]->currentText().trimmed().isEmpty() || cboStartTime[1]->currentText().trimmed().isEmpty())
        return;
    ui::attempt(this, [&] {
        // A changed start replaces the end, even one entered by hand. The new end falls on a full
        // hour: a start of 9:30 with a default of 2 hours gives 11:00, a length of 90 minutes.
        // Changing the end leaves the start alone.
        if (index == 0)
            cboStartTime[1]->setEditText(hourText(readTime(cboStartTime[0]->currentText()).addSecs(3600 * defaultHours())));
        const int m = minutes();
        if (m < 1) {
            // The length label keeps its last valid value here; save() does not rely on it and
            // computes the length again.
            ui::showMessage(this, InvalidEnd, Notification, ui::Icon::Critical);
            return;
        }
        lblLength->setText(QString::number(m));
    });
}

void ToBeAdmittedPanel::Command1_Click()
{
    ui::attempt(this, [this] {
        components::clsPatientSearch *search = core::sharedComponents().PatientSearch.get();
        if (!search)
            throw std::runtime_error("The patient-search component has not been created.");
        QString last, first, middle;
        // Closing the search without a patient leaves the form and any earlier link as they were.
        if (!search->ValidatePatient(last, first, middle))
            return;
        const components::clsPatient &p = search->PatientMaster();
        // Setting the name below does not emit textEdited, so this number stays until the user
        // edits the name.
        ToBeAdmittedHospNum = p.HospitalNumber;
        txtAdmitted[0]->setText(p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + u' ' + p.MiddleName.trimmed());
        if (p.Sex == QLatin1String("M"))
            optSex[0]->setChecked(true);
        else if (p.Sex == QLatin1String("F"))
            optSex[1]->setChecked(true);
        core::GetServerDate();
        const int years = completedYears(p.BirthDate, core::session().ServerDate.date());
        // A negative result from completedYears leaves the age blank.
        txtAge->setText(years >= 0 ? QString::number(years) : QString());
    });
}

void ToBeAdmittedPanel::cmdProc_Click()
{
    ui::attempt(this, [this] {
        // The text already typed serves as the search criteria, so Enter in the box looks up what
        // was typed. Text and code are replaced together, or not at all when nothing is chosen.
        const std::optional<components::OtherRevenueItem> procedure = pickProcedure(QStringLiteral("OR"), txtAdmitted[2]->text());
        if (!procedure)
            return;
        txtAdmitted[1]->setText(procedure->ResultCode);
        txtAdmitted[2]->setText(procedure->OtherRevenue);
    });
}

void ToBeAdmittedPanel::cmdDoctor_Click(int which)
{
    // 0 stands for the surgeon, with code box 3 and name box 4; 1 stands for the anesthesiologist,
    // with 5 and 6.
    QLineEdit *code = txtAdmitted[which == 0 ? 3 : 5];
    QLineEdit *name = txtAdmitted[which == 0 ? 4 : 6];
    ui::attempt(this, [&] {
        const std::optional<components::DoctorItem> doctor = core::pickDoctor(name->text());
        if (!doctor)
            return;
        code->setText(doctor->ResultCode);
        name->setText(core::doctorListName(*doctor));
    });
}

void ToBeAdmittedPanel::cmdAdmittedOption_Click(int index)
{
    if (index == 0) {
        save();
        return;
    }
    // Cancel leaves the other entries in the hidden boxes; the next open() blanks them.
    ToBeAdmittedHospNum.clear();
    setVisible(false);
}

// Checks run in a fixed order, and the first that fails shows its message and ends the save,
// leaving the form open with its entries. The questions about the room and the user come only
// after the entries have passed.
void ToBeAdmittedPanel::save()
{
    ui::attempt(this, [this] {
        core::Session &s = core::session();
        const auto refuse = [this](const QString &text, ui::Icon icon = ui::Icon::Information) {
            ui::showMessage(this, text, Notification, icon);
        };
        // Unreadable times throw here, before any other check.
        const int length = minutes();
        if (length < 1)
            return refuse(InvalidEnd, ui::Icon::Critical);
        if (txtAdmitted[0]->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Incomplete data. Please enter patient name."));
        if (cboAdmitted->currentText().trimmed().isEmpty())
            return refuse(QStringLiteral("Incomplete data. Please select OR room."));
        // The surgeon is tested by the hidden code alone, so a name typed without a look-up is
        // refused too.
        if (txtAdmitted[3]->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Incomplete data. Please enter Surgeon."));
        // A procedure or anesthesiologist is booked by its code: one typed without its look-up has none.
        if (txtAdmitted[2]->text().trimmed().isEmpty() || txtAdmitted[1]->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Incomplete data. Please enter Procedure."));
        // The anesthesiologist may be left blank unless the system setting requires one, but a
        // name without a code is refused either way.
        const bool anesthesiologistNamed = !txtAdmitted[6]->text().trimmed().isEmpty();
        if ((s.SystemSettings.RequireAnestSchedule() && !anesthesiologistNamed)
            || (anesthesiologistNamed && txtAdmitted[5]->text().trimmed().isEmpty()))
            return refuse(QStringLiteral("Incomplete data. Please enter Anesthesiologist."));
        // The clock is read again because the form may have been open for a while; a start that
        // was still ahead at opening can have passed by now.
        core::GetServerDate();
        const QDateTime start(dtpAdmitted->date(), readTime(cboStartTime[0]->currentText()));
        if (start <= s.ServerDate)
            return refuse(QStringLiteral("Invalid Schedule Date and Time.\r\n\r\nIt must not be the same or earlier than the current date and time."));
        lblLength->setText(QString::number(length));
        // The box holds only the room's name, while the booking needs its ID. An empty ID means
        // the name gave no room.
        const QString roomId = requestRoomId(core::connection(), cboAdmitted->currentText().trimmed());
        if (roomId.trimmed().isEmpty())
            return refuse(QStringLiteral("Invalid OR Room. Please check build file of rooms."));
        // The end is built from the start and the checked length, so it has the same date as the
        // start. For 9:00 and 90 minutes it is 10:30.
        const QDateTime end = start.addSecs(qint64(length) * 60);
        // No value means stop; otherwise the answer, true or false, is passed on to writeBooking.
        const std::optional<bool> erCase = askRoomFree(roomId, start, end, 0);
        if (!erCase)
            return;
        // A refusal here returns before writeBooking is called.
        if (!core::askTransactionUser(this,
                                      QStringLiteral("Selected operation schedule will not be saved! \r\n"
                                                     "Are you sure you want to confirm this operation schedule?"),
                                      Notification, ui::Icon::Information))
            return;
        const QString patientClass = m_patientClassShown ? cboPatientClass->currentText() : QString();
        ToBeAdmittedBooking b;
        b.start = start;
        b.description = QStringLiteral("Patient Name :") + txtAdmitted[0]->text() + QStringLiteral("\r\nProcedure :") + txtAdmitted[2]->text()
                        + QStringLiteral("\r\nSurgeon:") + txtAdmitted[4]->text() + QStringLiteral("\r\nAnesthesiologist :")
                        + txtAdmitted[6]->text() + QStringLiteral("\r\nPatient Class :") + patientClass + QStringLiteral("\r\n");
        b.userId = s.ValidatedUserID;
        b.procedureCode = txtAdmitted[1]->text();
        b.surgeonId = txtAdmitted[3]->text();
        b.anesthesiologistId = txtAdmitted[5]->text();
        // Empty when the name was typed by hand, so the booking then carries the patient only as
        // text.
        b.hospNum = ToBeAdmittedHospNum;
        b.stationCode = s.StationCode;
        b.roomId = roomId;
        b.length = length;
        b.age = txtAge->text();
        // With neither button checked the sex is stored empty; it is not a required entry.
        b.sex = optSex[0]->isChecked() ? QStringLiteral("M") : optSex[1]->isChecked() ? QStringLiteral("F") : QString();
        b.procedureDesc = txtAdmitted[2]->text();
        b.patientClass = patientClass;
        // The callback saves with the flag writeBooking passes to it, not with the earlier answer
        // directly. When writeBooking returns false the form stays open, and no success message or
        // signal follows.
        if (!writeBooking(roomId, start, end, 0, *erCase, [&](bool er) { saveToBeAdmittedBooking(core::connection(), b, er); }))
            return;
        ui::showMessage(this, QStringLiteral("Schedule successfully saved."), Notification, ui::Icon::Information);
        setVisible(false);
        ToBeAdmittedHospNum.clear();
        // Emitted last, after the panel is hidden and the patient link cleared, so listeners find
        // the entry finished.
        emit scheduled();
    });
}

} // namespace scheduling
