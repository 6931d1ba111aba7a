/*
 * Collects a request for an operation and shows the bookings of a day beside it. Loading a patient
 * selects today in the calendar, reads rooms and day parameters, then resets the form; the reset
 * also reads the bookings of the calendar's selected day. Procedure, surgeon and anesthesiologist
 * each have a code box at index 0 and a name box at index 1, which a search fills together.
 * saveRequest() checks the entry against the server's time, asks for a user's validation, stores
 * the request and resets the form. Clicking a booking just opens its read-only details.
 */
#include "ScheduleRequestPage.h"

#include "AccountRules.h"
#include "Connection.h"
#include "DayBoardSource.h"
#include "DaySchedule.h"
#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "Session.h"
#include "day_board_queries.h"
#include "frmTransaction_UserValidation.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");

template<class W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QLineEdit *box(QWidget *parent, const char *array, int index)
{
    // The index becomes part of the object name: "txtSurgeon" with 1 gives txtSurgeon_1.
    return named(new QLineEdit(parent), QStringLiteral("%1_%2").arg(QString::fromLatin1(array)).arg(index));
}

QToolButton *searchButton(QWidget *parent, const char *name)
{
    auto *b = named(new QToolButton(parent), QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Search"));
    return b;
}

// Gives consecutive numbers across a year's end, so months compare as integers: December 2023 is
// 24288 and January 2024 is 24289.
int monthOf(const QDate &d) { return d.year() * 12 + d.month(); }

void focusNextField(QWidget *from)
{
    // The chain is a ring, so reaching `from` again ends the search, and the focus stays put when
    // no other field can take it. Hidden and disabled widgets are passed over.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window())) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

} // namespace

ScheduleRequestPage::ScheduleRequestPage(QWidget *parent) : core::ChartPage(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

QStringList ScheduleRequestPage::startingHours()
{
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << hourText(QDateTime(QDate(2000, 1, 1), QTime(h, 0)));
    return hours;
}

QString ScheduleRequestPage::hourText(const QDateTime &now)
{
    // The minutes are dropped, so 14:35 becomes 2:00:00 PM. The C locale fixes the AM and PM texts
    // whatever the workstation's settings, and saveRequest() parses with the same locale.
    return QLocale::c().toString(QTime(now.time().hour(), 0), QStringLiteral("h:00:00 AP"));
}

void ScheduleRequestPage::createControls()
{
    setObjectName(QStringLiteral("ScheduleRequestPage"));
    fraSchedule = named(new QGroupBox(QStringLiteral("Request for Operation Schedule"), this), QStringLiteral("fraSchedule"));
    dtpSchedule[0] = named(new QDateEdit(fraSchedule), QStringLiteral("dtpSchedule_0"));
    dtpSchedule[0]->setCalendarPopup(true);
    dtpSchedule[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cboStartTime = named(new QComboBox(fraSchedule), QStringLiteral("cboStartTime"));
    // An hour may also be typed; NoInsert keeps such text out of the list, and saveRequest() is
    // what checks it.
    cboStartTime->setEditable(true);
    cboStartTime->setInsertPolicy(QComboBox::NoInsert);
    txtOperation[1] = box(fraSchedule, "txtOperation", 1);
    txtOperation[0] = box(fraSchedule, "txtOperation", 0);
    txtSurgeon[1] = box(fraSchedule, "txtSurgeon", 1);
    txtSurgeon[0] = box(fraSchedule, "txtSurgeon", 0);
    txtAnesthesiologist[1] = box(fraSchedule, "txtAnesthesiologist", 1);
    txtAnesthesiologist[0] = box(fraSchedule, "txtAnesthesiologist", 0);
    txtScheduleRemarks = named(new QLineEdit(fraSchedule), QStringLiteral("txtScheduleRemarks"));
    cmdProcedure = searchButton(fraSchedule, "cmdProcedure");
    Command1 = searchButton(fraSchedule, "Command1");
    Command2 = searchButton(fraSchedule, "Command2");
    cmdSaveSchedule[0] = named(new QPushButton(QStringLiteral("Save"), fraSchedule), QStringLiteral("cmdSaveSchedule_0"));

    MonthView1 = named(new QCalendarWidget(this), QStringLiteral("MonthView1"));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Frame12 = named(new QGroupBox(this), QStringLiteral("Frame12"));
    Schedule1 = named(new controls::DaySchedule(Frame12), QStringLiteral("Schedule1"));
    Schedule1->setRowHeight(23);

    pictSchedule = named(new QGroupBox(QStringLiteral("Scheduled Details"), this), QStringLiteral("pictSchedule"));
    pictSchedule->setVisible(false);
    txtScheduleRoom[2] = box(pictSchedule, "txtScheduleRoom", 2);
    for (int i : {5, 2, 3})
        txtDuration[i] = box(pictSchedule, "txtDuration", i);
    // Carries a txtDuration name but is a text edit, so it stands outside that array of line edits
    // and is made read-only on its own.
    txtDetails = named(new QPlainTextEdit(pictSchedule), QStringLiteral("txtDuration_4"));
    for (QWidget *w : {static_cast<QWidget *>(txtScheduleRoom[2]), static_cast<QWidget *>(txtDuration[5]),
                       static_cast<QWidget *>(txtDuration[2]), static_cast<QWidget *>(txtDuration[3])})
        static_cast<QLineEdit *>(w)->setReadOnly(true);
    txtDetails->setReadOnly(true);
    cmdSaveSchedule[2] = named(new QPushButton(QStringLiteral("Exit"), pictSchedule), QStringLiteral("cmdSaveSchedule_2"));
}

void ScheduleRequestPage::buildLayout()
{
    auto *form = new QGridLayout(fraSchedule);
    int row = 0;
    // Without a second widget the first one takes columns 1 to 3. A button goes into column 3, so
    // a line with a button needs a second widget too, or the two would overlap.
    auto line = [&](const QString &label, QWidget *first, QWidget *second = nullptr, QWidget *button = nullptr) {
        form->addWidget(new QLabel(label, fraSchedule), row, 0);
        form->addWidget(first, row, 1, 1, second ? 1 : 3);
        if (second)
            form->addWidget(second, row, 2);
        if (button)
            form->addWidget(button, row, 3);
        ++row;
    };
    line(QStringLiteral("Schedule Date:"), dtpSchedule[0]);
    line(QStringLiteral("Starting Time :"), cboStartTime);
    line(QStringLiteral("Procedure:"), txtOperation[1], txtOperation[0], cmdProcedure);
    line(QStringLiteral("Surgeon"), txtSurgeon[1], txtSurgeon[0], Command1);
    line(QStringLiteral("Anesthesiologist"), txtAnesthesiologist[1], txtAnesthesiologist[0], Command2);
    line(QStringLiteral("Remarks"), txtScheduleRemarks);
    form->addWidget(cmdSaveSchedule[0], row, 1);
    form->setColumnStretch(1, 3);
    form->setColumnStretch(2, 1);
    for (QLineEdit *code : {txtOperation[0], txtSurgeon[0], txtAnesthesiologist[0]})
        code->setMaximumWidth(90);

    auto *details = new QGridLayout(pictSchedule);
    details->addWidget(new QLabel(QStringLiteral("Schedule Details"), pictSchedule), 0, 0, 1, 2);
    const std::pair<const char *, QWidget *> boxes[] = {{"Room", txtScheduleRoom[2]},
                                                        {"Schedule Date", txtDuration[5]},
                                                        {"Starting Time", txtDuration[2]},
                                                        {"Length/Duration", txtDuration[3]},
                                                        {"Details", txtDetails}};
    int r = 1;
    for (const auto &[label, widget] : boxes) {
        details->addWidget(new QLabel(QString::fromLatin1(label), pictSchedule), r, 0, Qt::AlignTop);
        details->addWidget(widget, r++, 1);
    }
    details->addWidget(cmdSaveSchedule[2], r, 1, Qt::AlignRight);

    auto *day = new QVBoxLayout(Frame12);
    day->addWidget(Schedule1);

    auto *left = new QVBoxLayout;
    left->addWidget(fraSchedule);
    left->addWidget(MonthView1);
    left->addWidget(pictSchedule);
    left->addStretch(1);
    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addWidget(Frame12, 1);
}

void ScheduleRequestPage::connectSignals()
{
    connect(cmdSaveSchedule[0], &QPushButton::clicked, this, [this] { cmdSaveSchedule_Click(0); });
    connect(cmdSaveSchedule[2], &QPushButton::clicked, this, [this] { cmdSaveSchedule_Click(2); });
    // The clicked signal comes from the user alone, so the selection that MonthView1_DateClick()
    // puts back in code does not call it again.
    connect(MonthView1, &QCalendarWidget::clicked, this, &ScheduleRequestPage::MonthView1_DateClick);
    connect(Schedule1, &controls::DaySchedule::Click, this, &ScheduleRequestPage::Schedule1_Click);
    connect(Command1, &QToolButton::clicked, this, &ScheduleRequestPage::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &ScheduleRequestPage::Command2_Click);
    connect(cmdProcedure, &QToolButton::clicked, this, &ScheduleRequestPage::cmdProcedure_Click);
    for (QLineEdit *name : {txtOperation[1], txtSurgeon[1], txtAnesthesiologist[1]}) {
        ui::KeyFilter::install(name, ui::KeyOption::UpperCase);
        // The page watches the name boxes itself so that Enter in one of them starts its search;
        // see eventFilter().
        name->installEventFilter(this);
    }
}

void ScheduleRequestPage::loadLookups()
{
    cboStartTime->addItems(startingHours());
}

void ScheduleRequestPage::patientLoaded(const core::ChartContext &context, QProgressBar &)
{
    m_context = context;
    const QDate today = core::session().ServerDate.date();
    // The day has to be selected before the reset below, which reads the bookings of whichever day
    // is selected.
    MonthView1->setSelectedDate(today);
    MonthView1->setCurrentPage(today.year(), today.month());
    LoadScheduleRooms();
    ResetScheduleRequest();
}

void ScheduleRequestPage::LoadScheduleRooms()
{
    // Whatever can be read is shown: a step that fails leaves the next one to run.
    try {
        showDayRooms(*Schedule1, core::connection());
    } catch (const std::exception &) {
    }
    try {
        showDayParameters(*Schedule1, core::connection());
    } catch (const std::exception &) {
    }
}

void ScheduleRequestPage::LoadDayBookings()
{
    ui::attempt(this, [this] { showDayBookings(*Schedule1, core::connection(), MonthView1->selectedDate()); });
}

void ScheduleRequestPage::ResetScheduleRequest()
{
    const QDateTime now = core::session().ServerDate;
    dtpSchedule[0]->setMinimumDate(now.date());
    dtpSchedule[0]->setDate(now.date());
    // Just a first value: at 14:35 it reads 2:00:00 PM, which saveRequest() refuses for today, so
    // a later hour or day has to be chosen.
    cboStartTime->setCurrentText(hourText(now));
    txtScheduleRemarks->clear();
    // Follows the calendar's selected day, not the date in the request form.
    LoadDayBookings();
    for (QLineEdit *b : {txtOperation[0], txtOperation[1], txtSurgeon[0], txtSurgeon[1], txtAnesthesiologist[0], txtAnesthesiologist[1]})
        b->clear();
}

void ScheduleRequestPage::MonthView1_DateClick(const QDate &day)
{
    const QDate today = core::session().ServerDate.date();
    // A click outside the server's current month, in either direction, puts the calendar back on
    // today and leaves the request form as it was.
    if (monthOf(day) != monthOf(today)) {
        ui::showMessage(this,
                        monthOf(day) < monthOf(today) ? QStringLiteral("Can't view last month's schedule.")
                                                      : QStringLiteral("Can't view next month's schedule."),
                        Notification, ui::Icon::Information);
        MonthView1->setSelectedDate(today);
        MonthView1->setCurrentPage(today.year(), today.month());
        return;
    }
    // The calendar has already taken over the clicked day, so the reset loads that day's bookings
    // while the request date goes back to today.
    ResetScheduleRequest();
}

void ScheduleRequestPage::Schedule1_Click(int slot, int, int)
{
    const controls::ScheduleBooking booking = Schedule1->selectedBooking();
    // A booking without text means that the click hit no booking; the grid then handles the bare
    // slot.
    if (booking.text.isEmpty()) {
        Schedule1->clickOnNothing(slot);
        return;
    }
    const BookingDetails details = bookingDetails(booking);
    txtScheduleRoom[2]->setText(details.room);
    txtDuration[5]->setText(details.day);
    txtDuration[2]->setText(details.start);
    txtDuration[3]->setText(details.length);
    txtDetails->setPlainText(details.text);
    pictSchedule->setVisible(true);
    pictSchedule->raise();
}

void ScheduleRequestPage::cmdSaveSchedule_Click(int index)
{
    if (index == 2) {
        pictSchedule->setVisible(false);
        return;
    }
    // A throw anywhere in saveRequest() ends in this attempt, so the success message and the reset
    // are skipped and the entries stay for another try.
    ui::attempt(this, [this] { saveRequest(); });
}

void ScheduleRequestPage::saveRequest()
{
    core::Session &s = core::session();
    if (core::IsDepartmentCleared(m_context.IdNum, QStringLiteral("OR"))) {
        ui::showMessage(this, QStringLiteral("Patient is already cleared. OR schedule may not proceed."), Notification,
                        ui::Icon::Critical);
        return;
    }
    // The codes are checked, not the names, so a name typed without a search does not count. The
    // anesthesiologist may stay open.
    if (txtOperation[0]->text().isEmpty() || txtSurgeon[0]->text().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Can't save incomplete data. Please enter procedure and assigned surgeon."),
                        QStringLiteral("Surgivant"), ui::Icon::NoIcon);
        return;
    }
    // Read afresh, because the session's date may stem from when the page was loaded and the check
    // below needs the present time.
    s.ServerDate = transactionDate(core::connection());
    // Typed text has to have the list's form, such as 3:00:00 PM; otherwise the time is invalid
    // and is refused below together with past times.
    const QTime hour = QLocale::c().toTime(cboStartTime->currentText().trimmed(), QStringLiteral("h:mm:ss AP"));
    const QDateTime start(dtpSchedule[0]->date(), hour);
    // At 14:35 today, 2:00:00 PM is refused and 3:00:00 PM passes; a start exactly at the server's
    // time is refused too.
    if (!hour.isValid() || start <= s.ServerDate) {
        ui::showMessage(this, QStringLiteral("Invalid Time of Operation."), Notification, ui::Icon::Critical);
        return;
    }
    s.PostOrCancel = 0;
    {
        // The outcome is read from the session, not from the dialog, which is destroyed at the end
        // of this block before the request is built.
        core::frmTransaction_UserValidation validation(this);
        ui::execModal(validation);
    }
    if (s.ValidatedUserID.isEmpty())
        return;

    ScheduleRequest request;
    request.date = dtpSchedule[0]->date();
    // The text goes along as it stands in the box; the parsed hour served the check alone.
    request.startTimeText = cboStartTime->currentText();
    request.description = requestDescription(m_context.PatientName, txtOperation[1]->text(), txtSurgeon[1]->text(),
                                             txtAnesthesiologist[1]->text());
    request.idNum = m_context.IdNum;
    request.hospNum = m_context.HospNum;
    request.userId = s.ValidatedUserID;
    request.procedureCode = txtOperation[0]->text();
    request.procedureDescription = txtOperation[1]->text();
    request.surgeonCode = txtSurgeon[0]->text();
    request.anesthesiologistCode = txtAnesthesiologist[0]->text();
    request.stationCode = s.StationCode;
    request.remarks = txtScheduleRemarks->text();
    saveScheduleRequest(core::connection(), request);
    ui::showMessage(this, QStringLiteral("Schedule Data Successfully Saved."), Notification, ui::Icon::Information);
    ResetScheduleRequest();
}

// Searches with the text in `name` and fills both boxes on a choice; otherwise both keep what they
// had. The result tells eventFilter() whether to move on, while the buttons ignore it.
bool ScheduleRequestPage::pickDoctor(QLineEdit *code, QLineEdit *name)
{
    components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
    bool picked = false;
    ui::attempt(this, [&] {
        // Thrown inside the attempt, so a missing component is handled like a failed search and
        // `picked` stays false; past the check below `search` is therefore not null.
        if (!search)
            throw std::runtime_error("The code-search component has not been created.");
        picked = search->SearchListing(name->text(), components::Doctors);
    });
    if (!picked)
        return false;
    code->setText(search->DoctorRecord().ResultCode);
    name->setText(search->DoctorRecord().Lastname.trimmed() + QStringLiteral(", ") + search->DoctorRecord().FirstName.trimmed());
    return true;
}

bool ScheduleRequestPage::pickProcedure()
{
    components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
    bool picked = false;
    ui::attempt(this, [&] {
        if (!search)
            throw std::runtime_error("The code-search component has not been created.");
        // The search component is shared, so the section is set before each search here rather
        // than relied on from an earlier one.
        search->setOtherSectionID(QStringLiteral("OR"));
        picked = search->SearchListing(txtOperation[1]->text(), components::OtherRevenues);
    });
    if (!picked)
        return false;
    txtOperation[0]->setText(search->OtherRevenueRecord().ResultCode);
    txtOperation[1]->setText(search->OtherRevenueRecord().OtherRevenue);
    return true;
}

void ScheduleRequestPage::Command1_Click() { pickDoctor(txtSurgeon[0], txtSurgeon[1]); }

void ScheduleRequestPage::Command2_Click() { pickDoctor(txtAnesthesiologist[0], txtAnesthesiologist[1]); }

void ScheduleRequestPage::cmdProcedure_Click() { pickProcedure(); }

// Enter starts the search of the box it was pressed in, using the text typed so far. A picked
// doctor consumes the key and moves the focus on; a doctor search without a choice, and the
// procedure search in either case, let the key pass to the box and do not move the focus.
bool ScheduleRequestPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtOperation[1]) {
                pickProcedure();
                return false;
            }
            for (const auto &pair : {std::pair{txtSurgeon[0], txtSurgeon[1]}, std::pair{txtAnesthesiologist[0], txtAnesthesiologist[1]}})
                if (watched == pair.second) {
                    if (pickDoctor(pair.first, pair.second)) {
                        focusNextField(pair.second);
                        return true;
                    }
                    return false;
                }
        }
    }
    return core::ChartPage::eventFilter(watched, event);
}

} // namespace scheduling
