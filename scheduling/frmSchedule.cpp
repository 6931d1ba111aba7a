/*
 * Shows the operations of the day selected in a calendar and opens the requests, entry panels,
 * room list, parameters and day report from there. The calendar's selected date is the shared
 * state: LoadDayBookings reads it, and changes made through the panels and forms lead back to that
 * method. Data is first read when the board is shown, not when it is constructed. The panels lie
 * over the day view outside its layouts, so they are placed by hand. An application-wide event
 * filter handles keys and calendar focus, and a timer flashes the request button while requests
 * are pending.
 */
#include "frmSchedule.h"

#include "ScheduleEntryPanel.h"
#include "ToBeAdmittedPanel.h"
#include "frmSearchAdmitted.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "DayBoardSource.h"
#include "DaySchedule.h"
#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "ScheduleBoardPanels.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "day_board_queries.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");
const QColor OptionBlue(0, 0, 255);
const QColor OptionRed(255, 0, 0);
const QColor FlashColour(255, 255, 192);

// Hands back the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template<class W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

void setTextColour(QWidget *w, const QColor &c)
{
    // The palette is a copy; the change takes effect when it is set back on the widget.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

void setButtonColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Without this the widget's background is not filled from the palette before it paints itself.
    w->setAutoFillBackground(true);
}

} // namespace

frmSchedule::frmSchedule(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmSchedule::~frmSchedule()
{
    // Removed before the members are destroyed, so no application event reaches eventFilter while
    // the board is being torn down.
    qApp->removeEventFilter(this);
}

void frmSchedule::createControls()
{
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(QStringLiteral("Schedule of Operations"));
    fraMonth = named(new QGroupBox(this), QStringLiteral("fraMonth"));
    MonthView1 = named(new QCalendarWidget(fraMonth), QStringLiteral("MonthView1"));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cmdSchedAdmitted = named(new QPushButton(QStringLiteral("Schedule Admitted Patients"), this), QStringLiteral("cmdSchedAdmitted"));
    cmdRequestPatient = named(new QPushButton(QStringLiteral("OR Schedule Entry (To be admitted)"), this), QStringLiteral("cmdRequestPatient"));
    // Stays hidden until Form_Load has tested the client code.
    cmdRequestPatient->setVisible(false);

    pictDisplay = named(new QGroupBox(QStringLiteral("Options"), this), QStringLiteral("pictDisplay"));
    const char *options[] = {"View Confirmed Operations", "Print Selected Schedule", "Build OR Rooms", "Set Schedule Parameters"};
    for (int i = 0; i < 4; ++i) {
        lblProcedures[i] = named(new QLabel(QString::fromLatin1(options[i]), pictDisplay), QStringLiteral("lblProcedures_%1").arg(i));
        lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        setTextColour(lblProcedures[i], OptionBlue);
        cmdSaveSchedule[i] = named(new QToolButton(pictDisplay), QStringLiteral("cmdSaveSchedule_%1").arg(i));
        cmdSaveSchedule[i]->setText(QStringLiteral("\u25B6"));
        cmdSaveSchedule[i]->setToolTip(QString::fromLatin1(options[i]));
    }

    fraSchedule = named(new QGroupBox(this), QStringLiteral("fraSchedule"));
    cmdRequest = named(new QPushButton(QStringLiteral("Requests for Operation Schedule"), fraSchedule), QStringLiteral("cmdRequest"));
    // CheckPendingRequests shows this when there is something to open.
    cmdRequest->setVisible(false);
    Schedule1 = named(new controls::DaySchedule(fraSchedule), QStringLiteral("Schedule1"));
    Schedule1->setRowHeight(23);
    Schedule1->setBackgroundColor(QColor(255, 255, 224));
    Schedule1->setTimeColor(QColor(0, 0, 255));
    Schedule1->setHeaderColors(QColor(0, 0, 255), QColor(255, 255, 255));
    Schedule1->setCategoryColor(QStringLiteral("ADMITTED"), QColor(198, 226, 255));
    Schedule1->setCategoryColor(QStringLiteral("TO BE ADMITTED"), QColor(255, 218, 185));

    pictSchedule = named(new QGroupBox(QStringLiteral("Schedule Details"), fraSchedule), QStringLiteral("pictSchedule"));
    pictSchedule->setVisible(false);
    // The box lies over the day view, which would show through if its background were not filled.
    pictSchedule->setAutoFillBackground(true);
    txtScheduleRoom = named(new QLineEdit(pictSchedule), QStringLiteral("txtScheduleRoom"));
    for (int i = 0; i < 3; ++i)
        txtDuration[i] = named(new QLineEdit(pictSchedule), QStringLiteral("txtDuration_%1").arg(i));
    txtDetails = named(new QPlainTextEdit(pictSchedule), QStringLiteral("txtDuration_3"));
    for (QLineEdit *b : {txtScheduleRoom, txtDuration[0], txtDuration[1], txtDuration[2]})
        b->setReadOnly(true);
    txtDetails->setReadOnly(true);
    for (int i = 0; i < 2; ++i)
        optDetails[i] = named(new QRadioButton(i == 0 ? QStringLiteral("Confirm") : QStringLiteral("Revoke"), pictSchedule),
                              QStringLiteral("optDetails_%1").arg(i));
    cmdOK = named(new QPushButton(QStringLiteral("OK"), pictSchedule), QStringLiteral("cmdOK"));

    // This holder is a child of fraSchedule and is placed in that frame's coordinates, while the
    // two entry panels below are children of the dialog and are centred on the whole board.
    panels = new ScheduleBoardPanels(fraSchedule);
    pictSched = new ScheduleEntryPanel(this);
    pctAdmitted = new ToBeAdmittedPanel(this);
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    // Each tick swaps the colour, so a full flash, on and off, takes 1000 milliseconds.
    Timer1->setInterval(500);
    // Enter in a box does what that box does, a look-up or nothing: no button of the board is its default.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

void frmSchedule::buildLayout()
{
    auto *month = new QVBoxLayout(fraMonth);
    month->setContentsMargins(2, 2, 2, 2);
    month->addWidget(MonthView1);

    auto *options = new QGridLayout(pictDisplay);
    for (int i = 0; i < 4; ++i) {
        options->addWidget(cmdSaveSchedule[i], i, 0);
        options->addWidget(lblProcedures[i], i, 1);
    }
    auto *instructions = new QLabel(QStringLiteral("Instructions"), pictDisplay);
    QFont bold = instructions->font();
    bold.setBold(true);
    instructions->setFont(bold);
    // The four options fill rows 0 to 3, so the instructions start at row 4 and the stretch in row
    // 6 pushes everything up.
    options->addWidget(instructions, 4, 0, 1, 2);
    auto *f12 = new QLabel(QStringLiteral("Press F12 to view the schedules of the day in full screen."), pictDisplay);
    f12->setWordWrap(true);
    options->addWidget(f12, 5, 0, 1, 2);
    options->setRowStretch(6, 1);
    options->setColumnStretch(1, 1);

    auto *side = new QVBoxLayout;
    side->addWidget(fraMonth);
    side->addWidget(cmdSchedAdmitted);
    side->addWidget(cmdRequestPatient);
    side->addWidget(pictDisplay, 1);

    auto *details = new QGridLayout(pictSchedule);
    const std::pair<const char *, QWidget *> rows[] = {{"Room", txtScheduleRoom},
                                                       {"Schedule Date", txtDuration[0]},
                                                       {"Starting Time", txtDuration[1]},
                                                       {"Length/Duration", txtDuration[2]},
                                                       {"Details", txtDetails}};
    // Runs on past the loop: the five rows take 0 to 4, the Confirm and Revoke buttons row 5 and
    // OK row 6.
    int r = 0;
    for (const auto &[label, widget] : rows) {
        details->addWidget(new QLabel(QString::fromLatin1(label), pictSchedule), r, 0, Qt::AlignTop);
        details->addWidget(widget, r++, 1);
    }
    auto *confirmOrRevoke = new QHBoxLayout;
    confirmOrRevoke->addWidget(optDetails[0]);
    confirmOrRevoke->addWidget(optDetails[1]);
    confirmOrRevoke->addStretch(1);
    details->addLayout(confirmOrRevoke, r++, 1);
    details->addWidget(cmdOK, r, 1, Qt::AlignRight);
    // No layout holds this box, so its size is set here, and placePanels centres it by this width.
    pictSchedule->resize(360, 260);

    auto *day = new QVBoxLayout(fraSchedule);
    day->setContentsMargins(2, 2, 2, 2);
    day->addWidget(cmdRequest, 0, Qt::AlignLeft);
    day->addWidget(Schedule1, 1);

    auto *all = new QHBoxLayout(this);
    all->addLayout(side);
    all->addWidget(fraSchedule, 1);
    // The side column is held at 240 so that added window width goes to the day view.
    fraMonth->setFixedWidth(240);
    pictDisplay->setFixedWidth(240);
    resize(1200, 720);
}

void frmSchedule::connectSignals()
{
    // Both signals come from the user's own choice of a date. The selection Form_Load makes in
    // code raises neither, so opening on an empty day brings no message.
    connect(MonthView1, &QCalendarWidget::clicked, this, &frmSchedule::MonthView1_DateClick);
    connect(MonthView1, &QCalendarWidget::activated, this, &frmSchedule::MonthView1_DateClick);
    connect(Schedule1, &controls::DaySchedule::Click, this, &frmSchedule::Schedule1_Click);
    for (int i = 0; i < 4; ++i) {
        connect(cmdSaveSchedule[i], &QToolButton::clicked, this, [this, i] { lblProcedures_Click(i); });
        lblProcedures[i]->installEventFilter(this);
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmSchedule::cmdOK_Click);
    connect(cmdRequest, &QPushButton::clicked, this, &frmSchedule::cmdRequest_Click);
    connect(cmdSchedAdmitted, &QPushButton::clicked, this, &frmSchedule::cmdSchedAdmitted_Click);
    connect(cmdRequestPatient, &QPushButton::clicked, this, &frmSchedule::cmdRequestPatient_Click);
    connect(Timer1, &QTimer::timeout, this, &frmSchedule::Timer1_Timer);
    // Goes through the same slot as a click on a date, so the print option is brought up to date
    // with the new booking.
    connect(pictSched, &ScheduleEntryPanel::scheduled, this, &frmSchedule::MonthView1_DateClick);
    connect(pctAdmitted, &ToBeAdmittedPanel::scheduled, this, [this] { LoadDayBookings(0); });
    // The rooms and parameters are read before the bookings, so that the bookings are shown
    // against the changed board.
    connect(panels, &ScheduleBoardPanels::scheduleChanged, this, [this] {
        LoadScheduleRooms();
        LoadDayBookings(0);
    });
    // The panels sit over the day; they take its room only while one of them shows.
    for (QGroupBox *box : panels->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        box->installEventFilter(this);
    // Key presses go to the widget with the focus, not to the dialog; filtering at the application
    // lets F12 work from any box on the board.
    qApp->installEventFilter(this);
}

void frmSchedule::loadLookups()
{
    // Printing stays off until MonthView1_DateClick finds bookings on the chosen day.
    cmdSaveSchedule[1]->setEnabled(false);
    lblProcedures[1]->setEnabled(false);
    placePanels();
}

void frmSchedule::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events come again when the board is hidden and shown, and the setup must run once.
    if (m_loaded)
        return;
    m_loaded = true;
    // The close is queued so that it runs from the event loop and not in the middle of the show
    // event.
    if (!Form_Load())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// Returns false when the setup failed, on which showEvent closes the board. The date must be
// selected before the bookings are loaded, because LoadDayBookings takes its day from the
// calendar.
bool frmSchedule::Form_Load()
{
    // The scheduling edit settings come from the hospital's configuration as loaded at sign-in, the
    // one source the pending requests and the schedule editor read too.
    return ui::attempt(this, [this] {
        const QDate today = core::session().ServerDate.date();
        MonthView1->setSelectedDate(today);
        MonthView1->setCurrentPage(today.year(), today.month());
        LoadScheduleRooms();
        LoadDayBookings(0);
        // Remembered because ShowSidePanels needs it to decide whether this button may come back
        // with the side column.
        m_showToBeAdmitted = core::ClientCodes::IsClient(core::ClientCodes::XZ);
        cmdRequestPatient->setVisible(m_showToBeAdmitted);
        // The setting says hide, so it is negated; the classes are read only when they will be
        // shown.
        const bool classes = !core::session().NursingSettings.ORHidePatientClass;
        pctAdmitted->setPatientClassShown(classes);
        if (classes)
            pctAdmitted->LoadPatientClasses();
        CheckPendingRequests();
        OpenScheduleEntry();
    });
}

void frmSchedule::LoadScheduleRooms()
{
    ui::attempt(this, [this] {
        const int rooms = showDayRooms(*Schedule1, core::connection());
        showDayParameters(*Schedule1, core::connection());
        // Five rooms turn column fitting on, six turn it off.
        Schedule1->setFitColumns(rooms < 6);
    });
}

// showNone is 1 to tell the user that the day is empty, as after a click on a date, and 0 for
// quiet refreshes.
void frmSchedule::LoadDayBookings(int showNone)
{
    const QDate day = MonthView1->selectedDate();
    ui::attempt(this, [&] {
        showDayBookings(*Schedule1, core::connection(), day);
        if (Schedule1->bookingCount() == 0 && showNone == 1)
            ui::showMessage(this, QStringLiteral("No operation scheduled for ") + scheduleDayText(day) + u'.', Notification,
                            ui::Icon::Information);
    });
}

void frmSchedule::MonthView1_DateClick()
{
    LoadDayBookings(1);
    // Counted after the load, so it reflects the day just chosen. The button and its label are
    // switched together because either can start the printing.
    const bool printable = Schedule1->bookingCount() > 0;
    cmdSaveSchedule[1]->setEnabled(printable);
    lblProcedures[1]->setEnabled(printable);
}

void frmSchedule::Schedule1_Click(int slot, int button, int)
{
    // Only button 1 opens the details; other buttons are ignored.
    if (button != 1)
        return;
    const controls::ScheduleBooking booking = Schedule1->selectedBooking();
    // An empty text stands for no booking under the click, so the slot is passed on and the
    // details box is left as it is.
    if (booking.text.isEmpty()) {
        Schedule1->clickOnNothing(slot);
        return;
    }
    const BookingDetails details = bookingDetails(booking);
    txtScheduleRoom->setText(details.room);
    txtDuration[0]->setText(details.day);
    txtDuration[1]->setText(details.start);
    txtDuration[2]->setText(details.length);
    txtDetails->setPlainText(details.text);
    // Centred before it is shown, then raised above the day view, which shares its parent.
    placePanels();
    pictSchedule->setVisible(true);
    pictSchedule->raise();
}

void frmSchedule::cmdOK_Click()
{
    pictSchedule->setVisible(false);
    for (QRadioButton *option : optDetails) {
        // A checked radio button in an exclusive group cannot be unchecked, so exclusivity is
        // lifted for the reset and restored afterwards.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    LoadDayBookings(0);
}

// The index is shared by the labels and the arrow buttons, so both lead to the same action.
void frmSchedule::lblProcedures_Click(int index)
{
    switch (index) {
    case 0: openAndRefresh(QStringLiteral("frmScheduleRequestStatus")); break;
    case 1:
        if (cmdSaveSchedule[1]->isEnabled())
            printDay();
        break;
    case 2:
        panels->ShowRoomList();
        // Must follow the opening call, because placePanels looks at which panels are open to
        // decide whether the holder is shown.
        placePanels();
        break;
    case 3:
        // The panel starts from the values the day view is using now.
        panels->ShowScheduleParameters(Schedule1->dayLength(), Schedule1->increment());
        placePanels();
        break;
    default: break;
    }
}

void frmSchedule::highlightOption(int index)
{
    // Repaints all four, so the option highlighted before returns to blue without being
    // remembered.
    for (int i = 0; i < 4; ++i)
        setTextColour(lblProcedures[i], i == index ? OptionRed : OptionBlue);
}

void frmSchedule::printDay()
{
    // The C locale keeps the digits and names independent of the user's regional settings. The
    // same day serves as both ends of the range, so the report is asked for one day.
    const QString day = QLocale::c().toString(MonthView1->selectedDate(), QStringLiteral("MM/dd/yyyy"));
    core::Session &s = core::session();
    s.ReportDateFrom = day;
    s.ReportDateTo = day;
    ui::attempt(this, [&] {
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\ScheduleofOperation.rpt"),
                            {s.ReportDateFrom, s.ReportDateTo});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Schedule of Operations Report"),
                            reports::Output::MedicationSheet, reports::PrintExport::Allowed);
    });
}

void frmSchedule::CheckPendingRequests()
{
    // Flashing is stopped and the plain colour restored before the query, so an error while
    // reading cannot leave the timer running; the button's visibility then stays as it was.
    m_flash = false;
    Timer1->stop();
    setButtonColour(cmdRequest, QApplication::palette("QMenu").color(QPalette::Window));
    ui::attempt(this, [this] {
        const bool pending = hasPendingRequests(core::connection());
        cmdRequest->setVisible(pending);
        if (pending)
            Timer1->start();
    });
}

void frmSchedule::Timer1_Timer()
{
    // m_flash tells whether the button has the flash colour now: the first tick after a check
    // finds false and paints it, the second finds true and restores the menu colour.
    setButtonColour(cmdRequest, m_flash ? QApplication::palette("QMenu").color(QPalette::Window) : FlashColour);
    m_flash = !m_flash;
}

void frmSchedule::cmdRequest_Click()
{
    // Checked again on the click, since the requests may have been dealt with after the button
    // appeared. The second check, after the form, hides the button once none remain.
    CheckPendingRequests();
    // isHidden reports the button's own state, which CheckPendingRequests has just set, whatever
    // the visibility of its parents.
    if (!cmdRequest->isHidden()) {
        openAndRefresh(QStringLiteral("frmCommunicationSchedule"));
        CheckPendingRequests();
    }
}

void frmSchedule::openAndRefresh(const QString &formName)
{
    ui::attempt(this, [&] { core::screens().open(formName, this); });
    // Read again after the call returns, as the form may have changed the day's bookings.
    LoadDayBookings(0);
}

void frmSchedule::cmdSchedAdmitted_Click()
{
    // Cleared first, so that leaving the search without a choice does not carry over the previous
    // patient's number.
    m_idNum.clear();
    ui::attempt(this, [this] {
        frmSearchAdmitted search(this);
        ui::execModal(search);
        if (const std::optional<PatientToSchedule> &patient = search.chosen()) {
            m_hospNum = patient->hospNum;
            m_idNum = patient->idNum;
            m_patientName = patient->patientName;
        }
    });
    OpenScheduleEntry();
}

void frmSchedule::OpenScheduleEntry()
{
    pictSched->OpenScheduleEntry(m_hospNum, m_idNum, m_patientName);
    // The panel decides for itself whether to open for these values; if it stays hidden there is
    // nothing to place.
    if (!pictSched->isVisible())
        return;
    pictSched->adjustSize();
    // Centred on the board: a width of 1200 and a panel of 700 give 250. A panel wider than the
    // board is put at 0 instead of a negative position that would cut off its left side.
    pictSched->move(qMax(0, (width() - pictSched->width()) / 2), 40);
    pictSched->raise();
}

void frmSchedule::cmdRequestPatient_Click()
{
    pctAdmitted->open();
    if (!pctAdmitted->isVisible())
        return;
    pctAdmitted->adjustSize();
    pctAdmitted->move(qMax(0, (width() - pctAdmitted->width()) / 2), 40);
    // Raised because the day view and the other entry panel share the dialog's area.
    pctAdmitted->raise();
}

// Hiding the side column gives its width to the day view. Bringing it back also closes the room,
// parameter and entry panels that may lie over the board.
void frmSchedule::ShowSidePanels(bool visible)
{
    cmdSchedAdmitted->setVisible(visible);
    cmdRequestPatient->setVisible(visible && m_showToBeAdmitted);
    fraMonth->setVisible(visible);
    pictDisplay->setVisible(visible);
    if (visible) {
        panels->HideAll();
        pictSched->setVisible(false);
        pctAdmitted->setVisible(false);
    }
}

// Both accept and reject end here, so the timer stops and the patient's numbers are dropped
// whichever way the board closes.
void frmSchedule::done(int result)
{
    Timer1->stop();
    m_idNum.clear();
    m_hospNum.clear();
    QDialog::done(result);
}

void frmSchedule::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The details box has to be centred again, since no layout moves it.
    placePanels();
}

void frmSchedule::placePanels()
{
    pictSchedule->move(std::max(0, (fraSchedule->width() - pictSchedule->width()) / 2), 40);
    // The holder of the rooms' and parameters' panels takes room over the day only while one of them is
    // open; a hidden holder lays nothing out, so it is asked which panels are open, not how large they are.
    const QList<QGroupBox *> boxes = panels->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly);
    // isHidden is asked because isVisible is false for every child of a hidden holder, and the
    // holder would then never be shown again.
    const bool open = std::any_of(boxes.begin(), boxes.end(), [](const QGroupBox *box) { return !box->isHidden(); });
    panels->setVisible(open);
    if (!open)
        return;
    // The size is taken after the holder is shown, when its layout counts the open panels.
    panels->adjustSize();
    panels->move(40, 40);
    panels->raise();
}

bool frmSchedule::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The main window's request button opens the pending requests on its next mouse release once the
    // calendar has had the focus (the calendar's own parts take it for the calendar).
    if (type == QEvent::FocusIn && watched->isWidgetType()
        && (watched == MonthView1 || MonthView1->isAncestorOf(static_cast<QWidget *>(watched))))
        core::session().ScheduleCalendarFocused = true;
    // Deferred until the current event is done, because placePanels itself shows or hides the
    // holder. The parent test keeps this to the holder's direct children, the level placePanels
    // inspects.
    if ((type == QEvent::ShowToParent || type == QEvent::HideToParent) && watched->parent() == panels)
        QTimer::singleShot(0, this, &frmSchedule::placePanels);
    for (int i = 0; i < 4; ++i)
        if (watched == lblProcedures[i]) {
            if (type == QEvent::Enter)
                highlightOption(i);
            else if (type == QEvent::MouseButtonRelease && lblProcedures[i]->isEnabled())
                lblProcedures_Click(i);
        }
    if (QKeyEvent *key = ui::keyPressWithin(*this, watched, event)) {
        // Returning true swallows the key, so no box on the board receives an apostrophe.
        if (ui::isApostrophe(*key))
            return true;
        if (key->key() == Qt::Key_F12) {
            // The month frame stands for the whole side column: if it is visible F12 hides the
            // column, otherwise F12 brings it back.
            ShowSidePanels(!fraMonth->isVisible());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace scheduling
