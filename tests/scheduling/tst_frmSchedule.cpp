/*
 * Runs the operating-room day board as a user would, with clicks, keys and calendar picks, and
 * checks the widgets, the database rows and the session values that result. Before each test
 * init() rebuilds the same small database: four named rooms, one blank room and one confirmed
 * booking, with the clock fixed at 6:40 on 6/15/2026. A test then builds the board, queues on a
 * MessageScript the dialogs and messages it expects, performs the action and asks script.done().
 * The queueing comes first because a dialog is answered while the click that raised it is still
 * running. The global session is shared with the board, so values it should open with are set
 * before it is built.
 */
#include "DaySchedule.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ScopedScreen.h"
#include "ScreenDriving.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "day_board_queries.h"
#include "frmReportMedicationsheet.h"
#include "frmSchedule.h"
#include "frmSearchAdmitted.h"
#include "ReportPreview.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace scheduling;
using screen_driving::child;
using screen_driving::pick;

namespace {

// The caption the expected message boxes carry. User and Code below are the login that init()
// stores and that the validation prompts are later answered with.
const QString Notification = QStringLiteral("Notification");
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");
// A fixed date keeps expected texts such as "06/15/2026" independent of the machine's clock;
// init() makes it the server's day as well.
const QDate Today(2026, 6, 15);

controls::DaySchedule &day(QWidget &form) { return *child<controls::DaySchedule>(form, QStringLiteral("Schedule1")); }

// Setting the date alone is not a click, and setting the date already selected emits no signal at
// all, so the click handler is called directly. That is what lets a test pick Today on a board
// that already stands on it.
void pickDay(frmSchedule &board, const QDate &d)
{
    child<QCalendarWidget>(board, QStringLiteral("MonthView1"))->setSelectedDate(d);
    board.MonthView1_DateClick();
}

// A user's click: the control takes the focus as the mouse is pressed on it.
void press(QWidget &form, const QString &name) { QTest::mouseClick(child<QWidget>(form, name), Qt::LeftButton); }

// Typed over what the box holds, then left with Tab.
void typeOver(QLineEdit &box, const QString &text)
{
    box.setFocus(Qt::MouseFocusReason);
    // With everything selected the first key replaces the old text; otherwise the keys would be
    // inserted into the time already shown.
    box.selectAll();
    QTest::keyClicks(&box, text);
    // Leaving the box is part of the step: a typed time is checked at this point, so a message
    // expected from it must be queued before this function is called.
    QTest::keyClick(&box, Qt::Key_Tab);
}

// Index 0 is the starting time and 1 the ending time. The combo must be editable, since lineEdit()
// returns null for one that is not.
QLineEdit &timeBox(QWidget &form, int index) { return *child<QComboBox>(form, QStringLiteral("cboStartTime_%1").arg(index))->lineEdit(); }

// The details of OR 2's booking at 8:00, picked with the keys.
void pickTheEightOClockBooking(controls::DaySchedule &schedule)
{
    schedule.setFocus();
    // Counted from the first cell, OR 1 at 7:00, as on a newly opened board: Right goes to OR 2,
    // two Downs of 30 minutes each go to 8:00, and Return opens the booking.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(&schedule, key);
}

} // namespace

// The day board: what it opens on, the day picked and printed, the pending requests' button, the
// details of a booking, the full-screen view, its reading the day again after the screens it opens, and
// its entry panels' times and keys as a user works them.
class tst_frmSchedule : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Optional so that its lifetime can follow the database's: emplaced in init() once the
    // database is open, and reset in cleanup() before it closes.
    std::optional<screen_driving::SearchComponents> m_components;

    // The procedure, surgeon and anesthesiologist chosen with the panel's picker buttons.
    void pickTeam(MessageScript &script, QWidget &panel, const char *procedure, const char *surgeon, const char *anesthesiologist)
    {
        // Each choice is queued before its button is pressed, because the press opens the list
        // that the choice answers. The codes are rows added in init(). The button names are
        // parameters because the two entry panels name theirs differently, such as cmdProc and
        // cmdProcedure.
        pick(script, QStringLiteral("OR001"));
        press(panel, QString::fromLatin1(procedure));
        pick(script, QStringLiteral("D1"));
        press(panel, QString::fromLatin1(surgeon));
        pick(script, QStringLiteral("D2"));
        press(panel, QString::fromLatin1(anesthesiologist));
    }
    // Counts rows whatever their status, so a result of 1 after a refused save means that nothing
    // was added to the row from init().
    int bookings() { return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleDetails")).toInt(); }

    // The id doubles as the sort order, which keeps OR 1 beside OR 2 whichever of the two the rows
    // are ordered by. The key sequences in the tests rely on that.
    bool addRoom(qint64 id, const QString &name)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                           {{QStringLiteral("RoomID"), id}, {QStringLiteral("RoomName"), name}, {QStringLiteral("SortOrder"), id}});
    }
    // Only the description comes from the caller. PatientName and ProcedureDesc are the same in
    // every row, so an entry described as "RAMOS, JO" still has "UY, LEA" in its patient column.
    // The length is in minutes.
    bool addEntry(qint64 roomId, const QDateTime &start, int length, const QString &status, const QString &text)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                           {{QStringLiteral("RoomID"), roomId}, {QStringLiteral("StartTime"), start}, {QStringLiteral("Length"), length},
                            {QStringLiteral("Description"), text}, {QStringLiteral("PatientName"), QStringLiteral("UY, LEA")},
                            {QStringLiteral("ProcedureDesc"), QStringLiteral("APPENDECTOMY")}, {QStringLiteral("RecordStatus"), status}});
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each row of its data, so no
    // test sees the rows another one added.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        for (int i = 1; i <= 4; ++i)
            QVERIFY(addRoom(i, QStringLiteral("OR %1").arg(i)));
        // A name of spaces only, which the board is expected to leave out. It still counts as a
        // row of the table: five rooms stored, four shown.
        QVERIFY(addRoom(9, QStringLiteral("   ")));
        // The board's grid: from 7:00 for 12 hours in steps of 30 minutes, which is 24 slots
        // ending at 19:00.
        QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORApplication"), {{QStringLiteral("ApplicationID"), 1},
                                                                          {QStringLiteral("StartTime"), QStringLiteral("07:00:00")},
                                                                          {QStringLiteral("DayLength"), 12},
                                                                          {QStringLiteral("ScheduleIncrement"), 30}}));
        // The one booking the tests start from: OR 2, 8:00 to 9:00, confirmed. The counts of 1,
        // and of 2 after an addition, include it.
        QVERIFY(addEntry(2, QDateTime(Today, QTime(8, 0)), 60, QStringLiteral("C"), QStringLiteral("Patient Name :UY, LEA")));
        QVERIFY(screen_driving::addAppendectomy(m_db));
        QVERIFY(screen_driving::addDoctors(m_db, {{"D1", "Ramos", "Jose"}, {"D2", "Uy", "Grace"}}));
        QVERIFY(m_components.emplace(m_db, false).ok());
        // The database's clock and the session's are set to the same moment, so code reading
        // either one sees 6:40, twenty minutes before the first slot of the day.
        m_db.conn().setFixedServerTime(QDateTime(Today, QTime(6, 40)));
        core::session().ServerDate = QDateTime(Today, QTime(6, 40));
    }
    void cleanup()
    {
        // The components were built on the database, so they go first, while it is still open.
        m_components.reset();
        m_db.close();
    }

    // The two rows sit on either side of the limit: five columns still fit, and the sixth makes
    // the board scroll.
    void opensOnTheServersDayWithItsRoomsAndNothingToPrint_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<bool>("fit");
        QTest::newRow("five rooms fit the board") << 5 << true;
        QTest::newRow("six rooms scroll") << 6 << false;
    }
    void opensOnTheServersDayWithItsRoomsAndNothingToPrint()
    {
        QFETCH(int, rooms);
        QFETCH(bool, fit);
        // init() has added OR 1 to OR 4, so a row of 5 adds one room and a row of 6 adds two. Ids
        // up to 8 are free here; 9 belongs to the blank room.
        for (int i = 5; i <= rooms; ++i)
            QVERIFY(addRoom(i, QStringLiteral("OR %1").arg(i)));
        // The edit settings are the hospital's as loaded at sign-in, not the nursing settings' row.
        core::session().HospitalInfo.OREditSchedProcedure = true;
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..TBNURSING_SETTINGS SET OREditSchedProcedure = 0")));
        // Created before the board and given nothing to expect, since opening the board should
        // raise no message.
        MessageScript script;
        frmSchedule board;
        board.show();
        QVERIFY(script.done());
        QCOMPARE(board.windowTitle(), QStringLiteral("Schedule of Operations"));
        QCOMPARE(day(board).roomCount(), rooms); // the blank one left out
        QCOMPARE(day(board).fitColumns(), fit);
        QCOMPARE(day(board).day(), Today);
        QCOMPARE(day(board).increment(), 30);
        QCOMPARE(day(board).bookingCount(), 1);
        // Today has a booking, yet printing stays off because no day has been picked on the
        // calendar so far. The label beside the button is disabled with it.
        QVERIFY(!child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_1"))->isEnabled());
        QVERIFY(!child<QLabel>(board, QStringLiteral("lblProcedures_1"))->isEnabled());
        // isHidden() reads the widget's own hidden state, so the result does not depend on whether
        // its parent is on screen. With no request waiting, the button is hidden and the timer
        // that flashes it is stopped.
        QVERIFY(child<QPushButton>(board, QStringLiteral("cmdRequest"))->isHidden());
        QVERIFY(!child<QTimer>(board, QStringLiteral("Timer1"))->isActive());
        QVERIFY(child<QPushButton>(board, QStringLiteral("cmdRequestPatient"))->isHidden());
        // The table was set to 0 before the board opened, so a value read from that row would have
        // turned this to false.
        QVERIFY(core::session().HospitalInfo.OREditSchedProcedure);
    }

    void pickingADayReportsAnEmptyOneAndPrintsABusyOne()
    {
        frmSchedule board;
        board.show();
        MessageScript script;
        script.expectMessage(QStringLiteral("No operation scheduled for 06/16/2026 ."), Notification, ui::Icon::Information);
        // 6/16 has no rows, so picking it raises the message and leaves the print button disabled.
        pickDay(board, Today.addDays(1));
        QVERIFY(script.done());
        auto *print = child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_1"));
        QVERIFY(!print->isEnabled());

        // No new message is queued: a day with bookings is picked silently and turns the print
        // button on.
        pickDay(board, Today);
        QVERIFY(script.done());
        QVERIFY(print->isEnabled());
        QStringList texts;
        // The viewer is examined while it is open, inside the click on the print button. The texts
        // are gathered in a list that outlives it, and reject() then closes it so that the click
        // can return.
        script.expectDialog<reports::frmReportMedicationsheet>([&texts](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Schedule of Operations Report"));
            for (const auto &page : viewer.CRViewer1->document()->pages)
                for (const auto &item : page.items)
                    if (item.kind == reports::PageDocument::Item::Kind::Text)
                        texts << item.text;
            viewer.reject();
        });
        print->click();
        QVERIFY(script.done());
        // The report takes its range from the session. A day's print sets both ends to the picked
        // day.
        QCOMPARE(core::session().ReportDateFrom, QStringLiteral("06/15/2026"));
        QCOMPARE(core::session().ReportDateTo, QStringLiteral("06/15/2026"));
        // The list is searched for whole strings, so "OR 2" has to be a text item by itself; being
        // part of a longer line would not match.
        for (const char *expected : {"SCHEDULE OF OPERATIONS", "06/15/2026", "OR 2", "08:00 AM", "UY, LEA", "APPENDECTOMY", "Total operations: 1"})
            QVERIFY2(texts.contains(QLatin1String(expected)), expected);
    }

    // The day's print comes up over the board that waits for it, even while another window (the
    // desktop assistant's, say) holds the activation.
    void thePrintComesUpOverTheBoardThatWaitsForIt()
    {
        frmSchedule board;
        board.setWindowModality(Qt::ApplicationModal);
        board.show();
        MessageScript script;
        pickDay(board, Today);
        // Owned by the board, because an application-modal window blocks the other windows but not
        // its own children. A separate window could not take the activation here.
        QWidget assistant(&board, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        assistant.show();
        assistant.activateWindow();
        // Window activation is granted by the window system some time after the request, so the
        // test waits for it before printing.
        QTRY_VERIFY(assistant.isActiveWindow());
        QWidget *over = nullptr;
        script.expectDialog<reports::frmReportMedicationsheet>([&over](reports::frmReportMedicationsheet &viewer) {
            // With the assistant active, a viewer given the active window as its parent would
            // report the assistant here and fail the comparison with the board below.
            over = viewer.parentWidget();
            viewer.reject();
        });
        child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_1"))->click();
        QVERIFY(script.done());
        QCOMPARE(over, &board);
    }

    void pendingRequestsFlashTheButtonThatOpensThem()
    {
        // A request has no place on the board yet: room 0, length 0 and status R. It is 'C',
        // together with a room and a length, that turns it into a booking.
        QVERIFY(addEntry(0, QDateTime(Today, QTime(13, 0)), 0, QStringLiteral("R"), QStringLiteral("Patient Name :RAMOS, JO")));
        frmSchedule board;
        board.show();
        auto *button = child<QPushButton>(board, QStringLiteral("cmdRequest"));
        auto *timer = child<QTimer>(board, QStringLiteral("Timer1"));
        QVERIFY(!button->isHidden());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 500);
        const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
        // Emitting the timer's signal by hand gives exactly one tick without waiting 500 ms. The
        // first tick turns the button light yellow and the second puts the menu colour back, so
        // the colour alternates.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(button->palette().color(QPalette::Button), QColor(255, 255, 192));
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(button->palette().color(QPalette::Button), menu);

        // The pending requests confirm it into OR 3; the board shows it when they close.
        int opened = 0;
        // Takes the place of the real screen for as long as this object lives. The callback runs
        // within button->click(), and its UPDATE plays the part of the user confirming the
        // request.
        const ScopedScreen pending(QStringLiteral("frmCommunicationSchedule"), [&](QWidget *, const core::ScreenProperties &) {
            ++opened;
            QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RoomID = 3, Length = 45, RecordStatus = 'C' "
                                             "WHERE RecordStatus = 'R'")));
        });
        button->click();
        QCOMPARE(opened, 1);
        // The 8:00 booking in OR 2 plus the request just placed in OR 3.
        QCOMPARE(day(board).bookingCount(), 2);
        // No row with status R is left, so the reread also takes the button away and stops its
        // timer.
        QVERIFY(button->isHidden());
        QVERIFY(!timer->isActive());
    }

    void theConfirmedListClosingRereadsTheDay()
    {
        frmSchedule board;
        board.show();
        // The UPDATE has no WHERE clause because init()'s booking is the only row. With status X
        // it is no longer counted, so the board drops from 1 to 0 once it reads the day again.
        const ScopedScreen confirmed(QStringLiteral("frmScheduleRequestStatus"), [&](QWidget *, const core::ScreenProperties &) {
            QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RecordStatus = 'X'")));
        });
        QCOMPARE(day(board).bookingCount(), 1);
        child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_0"))->click();
        QCOMPARE(day(board).bookingCount(), 0);
    }

    void aBookingShowsItsDetailsAndAnEmptySlotNothing()
    {
        frmSchedule board;
        board.show();
        auto &schedule = day(board);
        auto *details = child<QGroupBox>(board, QStringLiteral("pictSchedule"));
        schedule.setFocus();
        // The slot is empty, so Return has nothing to show and the panel stays hidden.
        QTest::keyClick(&schedule, Qt::Key_Return); // OR 1 at 7:00
        QVERIFY(details->isHidden());
        QTest::keyClick(&schedule, Qt::Key_Right);
        QTest::keyClick(&schedule, Qt::Key_Down);
        QTest::keyClick(&schedule, Qt::Key_Down);
        QTest::keyClick(&schedule, Qt::Key_Return); // OR 2 at 8:00
        QVERIFY(!details->isHidden());
        QCOMPARE(child<QLineEdit>(board, QStringLiteral("txtScheduleRoom"))->text(), QStringLiteral("OR 2"));
        // The panel writes the start without leading zeros and with seconds, unlike the report's
        // "06/15/2026" and "08:00 AM". The field after it holds the length in minutes.
        QCOMPARE(child<QLineEdit>(board, QStringLiteral("txtDuration_1"))->text(), QStringLiteral("6/15/2026 8:00:00 AM"));
        QCOMPARE(child<QLineEdit>(board, QStringLiteral("txtDuration_2"))->text(), QStringLiteral("60"));
        // OK hides the panel and reads the day again.
        QVERIFY(addEntry(1, QDateTime(Today, QTime(9, 0)), 30, QStringLiteral("C"), QStringLiteral("Patient Name :LIM, BO")));
        child<QPushButton>(board, QStringLiteral("cmdOK"))->click();
        QVERIFY(details->isHidden());
        // The 9:00 entry was written straight to the table while the panel was open, so it can be
        // counted only after a fresh read.
        QCOMPARE(schedule.bookingCount(), 2);
    }

    // One row starts with the button hidden and the other with it shown. Leaving the full-screen
    // view by simply showing everything would pass the second row and fail the first.
    void f12ShowsTheDayAloneAndBringsBackWhatThisHospitalShows_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("toBeAdmitted");
        QTest::newRow("another hospital") << "ZOVA" << false;
        QTest::newRow("XZ") << "XZ" << true;
    }
    void f12ShowsTheDayAloneAndBringsBackWhatThisHospitalShows()
    {
        QFETCH(QString, client);
        QFETCH(bool, toBeAdmitted);
        // Set before the board is built, since the button's state is checked as soon as the board
        // is shown.
        core::session().HospitalInfo.ClientCode = client;
        frmSchedule board;
        board.show();
        auto *calendar = child<QGroupBox>(board, QStringLiteral("fraMonth"));
        auto *button = child<QPushButton>(board, QStringLiteral("cmdRequestPatient"));
        QCOMPARE(!button->isHidden(), toBeAdmitted);
        // F12 works as a switch: the first press hides what surrounds the day, and the second
        // restores it.
        QTest::keyClick(&day(board), Qt::Key_F12);
        QVERIFY(calendar->isHidden());
        QVERIFY(button->isHidden());
        QVERIFY(child<QPushButton>(board, QStringLiteral("cmdSchedAdmitted"))->isHidden());
        QTest::keyClick(&day(board), Qt::Key_F12);
        QVERIFY(!calendar->isHidden());
        QCOMPARE(!button->isHidden(), toBeAdmitted);
    }

    void theOptionsLightUpAndTheParametersChangeTheDay()
    {
        frmSchedule board;
        board.show();
        QEvent enter(QEvent::Enter);
        // The event is sent directly, so the result does not depend on where the real pointer is.
        // Only the entered label turns red; label 0 is checked to still be blue.
        QApplication::sendEvent(child<QLabel>(board, QStringLiteral("lblProcedures_3")), &enter);
        QCOMPARE(child<QLabel>(board, QStringLiteral("lblProcedures_3"))->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(child<QLabel>(board, QStringLiteral("lblProcedures_0"))->palette().color(QPalette::WindowText), QColor(0, 0, 255));

        child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_3"))->click();
        QVERIFY(!child<QGroupBox>(board, QStringLiteral("pictParameter"))->isHidden());
        QCOMPARE(child<QComboBox>(board, QStringLiteral("cboDaylength_1"))->currentText(), QStringLiteral("30 - sch30Minute"));
        // The number that starts the text is the slot length in minutes: "30 - sch30Minute"
        // matches the increment from init(), and this text is expected to make it 15.
        child<QComboBox>(board, QStringLiteral("cboDaylength_1"))->setEditText(QStringLiteral("15 - sch15Minute"));
        MessageScript script;
        // Saving asks for the user's login first and reports success afterwards, so the two are
        // queued in that order. Both come up during the one click.
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule parameters updated successfully."), Notification, ui::Icon::Information);
        child<QPushButton>(board, QStringLiteral("cmdParameter_0"))->click();
        QVERIFY(script.done());
        QCOMPARE(day(board).increment(), 15);
        // The finer grid must not lose or repeat the booking: 8:00 to 9:00 now covers four slots
        // instead of two and is still one booking.
        QCOMPARE(day(board).bookingCount(), 1);
    }

    void theAdmittedEntryOpensOnlyForAChosenPatient()
    {
        frmSchedule board;
        board.show();
        MessageScript script;
        // The list is closed with no patient chosen, so the entry panel must not open.
        script.expectDialog<frmSearchAdmitted>([](frmSearchAdmitted &list) { list.reject(); });
        child<QPushButton>(board, QStringLiteral("cmdSchedAdmitted"))->click();
        QVERIFY(script.done());
        QVERIFY(!child<QGroupBox>(board, QStringLiteral("pictSched"))->isVisible());
    }

    void aToBeAdmittedOperationEndingBeforeItStartsIsRefused_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end"); // empty: the end that the start sets
        QTest::addColumn<QString>("length");
        // The refused end must not reach the length: 9:00 less 10:00 would give -60, but the label
        // is expected to read 120.
        QTest::newRow("end typed before the start") << "10:00:00 AM" << "09:00:00 AM" << "120";
        // The end box, where Tab left the focus, is checked again as Save is clicked.
        QTest::newRow("a start at 11 PM would end past midnight") << "11:00:00 PM" << "" << "";
    }
    void aToBeAdmittedOperationEndingBeforeItStartsIsRefused()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, length);
        const QString invalidEnd = QStringLiteral("Invalid Ending Time! Ending Time must not be equal or earlier than the Starting Time. ");
        core::session().HospitalInfo.ClientCode = QStringLiteral("XZ");
        frmSchedule board;
        board.show();
        // Focus changes and Tab behave as for a user only in the active window, and the checks
        // made on leaving a box depend on them.
        QVERIFY(QTest::qWaitForWindowActive(&board));
        MessageScript script;
        press(board, QStringLiteral("cmdRequestPatient"));
        auto &panel = *child<QGroupBox>(board, QStringLiteral("pctAdmitted"));
        QVERIFY(panel.isVisible());
        // The other entries are filled in properly, so the times are the only reason left for
        // refusing the save.
        typeOver(*child<QLineEdit>(panel, QStringLiteral("txtAdmitted_0")), QStringLiteral("SANTOS, ANA"));
        auto *room = child<QComboBox>(panel, QStringLiteral("cboAdmitted"));
        room->setCurrentIndex(room->findText(QStringLiteral("OR 1")));
        child<QDateEdit>(panel, QStringLiteral("dtpAdmitted_0"))->setDate(Today.addDays(1));
        pickTeam(script, panel, "cmdProc", "cmdDoctor1", "cmdDoctor2");
        QVERIFY(script.done());

        // With no end typed, the message comes as the start box is left, because the end set from
        // 11 PM falls past midnight. In the other row the start is accepted and the message waits
        // for the typed end.
        if (end.isEmpty())
            script.expectMessage(invalidEnd, Notification, ui::Icon::Critical);
        typeOver(timeBox(panel, 0), start);
        if (!end.isEmpty()) {
            script.expectMessage(invalidEnd, Notification, ui::Icon::Critical);
            typeOver(timeBox(panel, 1), end);
        }
        QVERIFY(script.done());
        QCOMPARE(child<QLabel>(panel, QStringLiteral("lblSchedule_35"))->text(), length);

        // For the 11 PM row Save brings two messages: one as the click takes the focus out of the
        // end box, and one from the save itself. In the other row Tab has already left the end
        // box, so only the save complains.
        if (end.isEmpty())
            script.expectMessage(invalidEnd, Notification, ui::Icon::Critical);
        script.expectMessage(invalidEnd, Notification, ui::Icon::Critical);
        press(panel, QStringLiteral("cmdAdmittedOption_0"));
        QVERIFY(script.done());
        QVERIFY(panel.isVisible());
        // Still just the booking from init(): the refused entry was not stored.
        QCOMPARE(bookings(), 1);
    }

    void aLaterScheduleDateKeepsTheTimesAndTheirLength()
    {
        frmSchedule board;
        // Giving the board a patient before it is shown makes it open with the admitted patient's
        // entry panel already visible.
        board.SetHospNum(QStringLiteral("100001"));
        board.SetIDNum(QStringLiteral("2606001"));
        board.SetPatientName(QStringLiteral("Dela Cruz, Juan"));
        board.show();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        auto &panel = *child<QGroupBox>(board, QStringLiteral("pictSched"));
        QVERIFY(panel.isVisible());
        auto *start = child<QDateTimeEdit>(panel, QStringLiteral("dtpTime_0"));
        auto *end = child<QDateTimeEdit>(panel, QStringLiteral("dtpTime_1"));
        auto *length = child<QLabel>(panel, QStringLiteral("lblRequest_1"));
        QCOMPARE(start->dateTime(), QDateTime(Today, QTime(7, 0)));
        end->setDateTime(QDateTime(Today, QTime(9, 30)));
        // 7:00 to 9:30 is 150 minutes.
        QCOMPARE(length->text(), QStringLiteral("150"));

        const QDate later = Today.addDays(3);
        child<QDateEdit>(panel, QStringLiteral("dtpScheduleDate"))->setDate(later);
        // Both boxes carry a date as well as a time. Each must move to the new day with its time
        // kept; moving only one would add or take away three days of minutes.
        QCOMPARE(start->dateTime(), QDateTime(later, QTime(7, 0)));
        QCOMPARE(end->dateTime(), QDateTime(later, QTime(9, 30)));
        QCOMPARE(length->text(), QStringLiteral("150"));
        // On a later day any start may be chosen, earlier than today's first hour too.
        start->setDateTime(QDateTime(later, QTime(5, 0)));
        QCOMPARE(start->dateTime(), QDateTime(later, QTime(5, 0)));
        // Changing the start sets the end anew, one hour later. Had the end stayed at 9:30, the
        // length would be 270.
        QCOMPARE(length->text(), QStringLiteral("60"));

        MessageScript script;
        auto *room = child<QComboBox>(panel, QStringLiteral("cboRequestRoom"));
        room->setCurrentIndex(room->findText(QStringLiteral("OR 1")));
        pickTeam(script, panel, "cmdProcedure", "cmdSurgeon", "cmdAnesthesiologist");
        validation::expectValidation(script, User, Code);
        // The success message is shown with the warning icon, and the expectation has to match
        // that.
        script.expectMessage(QStringLiteral("Operation successfully scheduled."), Notification, ui::Icon::Warning);
        press(panel, QStringLiteral("cmdRequestOption_0"));
        QVERIFY(script.done());
        // The row from init() has no IdNum, so this finds only the booking just saved. Its 5:00
        // start and 60 minutes are the values last shown in the panel.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT StartTime FROM SCHEDULE..tbORScheduleDetails WHERE IdNum = '2606001'")).toDateTime(),
                 QDateTime(later, QTime(5, 0)));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Length FROM SCHEDULE..tbORScheduleDetails WHERE IdNum = '2606001'")).toInt(), 60);
    }

    void enterInABoxOfTheBoardDoesOnlyWhatTheBoxDoes_data()
    {
        QTest::addColumn<QStringList>("opening"); // the buttons clicked to show the box
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("looksUp");
        const QStringList toBeAdmitted{QStringLiteral("cmdRequestPatient")};
        // looksUp tells the two kinds of box apart: where it is true, Return opens a pick list;
        // elsewhere Return must have no effect beyond the box. An empty typed text leaves the
        // box's own value in place.
        QTest::newRow("name of a patient to be admitted") << toBeAdmitted << "txtAdmitted_0" << "SANTOS" << false;
        QTest::newRow("age") << toBeAdmitted << "txtAge" << "40" << false;
        QTest::newRow("starting time") << toBeAdmitted << "cboStartTime_0" << "" << false;
        QTest::newRow("procedure, which looks it up") << toBeAdmitted << "txtAdmitted_2" << "APPEND" << true;
        QTest::newRow("surgeon, which looks the doctor up") << toBeAdmitted << "txtAdmitted_4" << "RAMOS" << true;
        // Two buttons in order: the first shows the list of rooms, and the second, which is on
        // that list, opens the box for a new name.
        QTest::newRow("name of a new room") << QStringList{"cmdSaveSchedule_2", "cmdAction_0"} << "txtAddRoom" << "OR 9" << false;
        QTest::newRow("day length") << QStringList{"cmdSaveSchedule_3"} << "cboDaylength_0" << "" << false;
    }
    void enterInABoxOfTheBoardDoesOnlyWhatTheBoxDoes()
    {
        QFETCH(QStringList, opening);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, looksUp);
        core::session().HospitalInfo.ClientCode = QStringLiteral("XZ");
        frmSchedule board;
        board.show();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        for (const QString &button : opening)
            press(board, button);
        QWidget *field = child<QWidget>(board, box);
        // Typing in an editable combo goes to its inner line edit, so the click, the keys and
        // Return are sent there.
        if (auto *combo = qobject_cast<QComboBox *>(field))
            field = combo->lineEdit();
        QVERIFY(field->isVisible());
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, typed);
        MessageScript script;
        if (looksUp)
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(script.done());
        // If Return had pressed a button of the panel, the panel could have closed and taken the
        // box with it, or the typed room could have been saved.
        QVERIFY(field->isVisible());
        // Four named rooms and the blank one. A sixth would mean that Return had stored "OR 9".
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORRoom")), 5);
    }

    void theCalendarTakingTheFocusIsLeftForTheRequestButton()
    {
        frmSchedule board;
        board.show();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        // The main window's button has since opened the requests and cleared the flag; the user is on the day.
        child<controls::DaySchedule>(board, QStringLiteral("Schedule1"))->setFocus();
        // Cleared by hand, so a true value below can only come from the click on the calendar.
        core::session().ScheduleCalendarFocused = false;
        // A click on the weekdays' heading: the calendar takes the focus, no day is picked.
        auto *days = child<QCalendarWidget>(board, QStringLiteral("MonthView1"))->findChild<QTableView *>();
        QVERIFY(days);
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->model()->index(0, 2)).center());
        QVERIFY(core::session().ScheduleCalendarFocused);
        QCOMPARE(day(board).day(), Today);
    }

    void theDetailsOptionsChangeNothingAndOkClearsThem()
    {
        frmSchedule board;
        board.show();
        auto *details = child<QGroupBox>(board, QStringLiteral("pictSchedule"));
        pickTheEightOClockBooking(day(board));
        QVERIFY(!details->isHidden());
        QList<QRadioButton *> options = details->findChildren<QRadioButton *>();
        // The buttons are reached by position from here on, so their number and captions are
        // settled first: 0 is Confirm and 1 is Revoke.
        QCOMPARE(options.size(), 2);
        QCOMPARE(options[0]->text(), QStringLiteral("Confirm"));
        QCOMPARE(options[1]->text(), QStringLiteral("Revoke"));
        QVERIFY(options[0]->isVisible());
        MessageScript script;
        QTest::mouseClick(options[1], Qt::LeftButton);
        QVERIFY(options[1]->isChecked());
        // The two exclude each other: choosing Confirm has to release Revoke.
        QTest::mouseClick(options[0], Qt::LeftButton);
        QVERIFY(options[0]->isChecked());
        QVERIFY(!options[1]->isChecked());
        QVERIFY(script.done());
        // init() left a single row, so no WHERE clause is needed. Had clicking Revoke written
        // anything, the status would not still be C.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RecordStatus FROM SCHEDULE..tbORScheduleDetails")).toString(), QStringLiteral("C"));

        child<QPushButton>(board, QStringLiteral("cmdOK"))->click();
        QVERIFY(details->isHidden());
        // Qt does not let the checked button of an exclusive group be unchecked by
        // setChecked(false) alone, so leaving both clear takes more than that call.
        QVERIFY(!options[0]->isChecked());
        QVERIFY(!options[1]->isChecked());
        pickTheEightOClockBooking(day(board));
        QVERIFY(!options[0]->isChecked());
    }
    void eachPanelHidesTheBookingsBehindIt_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("opening"); // the buttons clicked, on a board opened for a patient
        // This panel needs no button, because a board opened for a patient already shows it.
        QTest::newRow("Schedule Admitted Patient") << "pictSched" << QStringList();
        QTest::newRow("OR Schedule Entry") << "pctAdmitted" << QStringList{"cmdRequestPatient"};
        QTest::newRow("List of OR Rooms") << "pictRoom" << QStringList{"cmdSaveSchedule_2"};
        QTest::newRow("Add Room") << "pictAddRoom" << QStringList{"cmdSaveSchedule_2", "cmdAction_0"};
        QTest::newRow("Set Schedule Parameters") << "pictParameter" << QStringList{"cmdSaveSchedule_3"};
    }
    void eachPanelHidesTheBookingsBehindIt()
    {
        QFETCH(QString, panel);
        QFETCH(QStringList, opening);
        // Every room is booked all day, so whatever a panel covers is a booking.
        const QString text = QStringLiteral("Patient Name :UY, LEA\r\nProcedure :APPENDECTOMY\r\nSurgeon:Ramos, Jose");
        // 12 * 60 minutes from 7:00 reaches 19:00, the end of the grid from init(), so each named
        // room's column is filled from top to bottom.
        for (int room = 1; room <= 4; ++room)
            QVERIFY(addEntry(room, QDateTime(Today, QTime(7, 0)), 12 * 60, QStringLiteral("C"), text));
        core::session().HospitalInfo.ClientCode = QStringLiteral("XZ");
        frmSchedule board;
        board.SetHospNum(QStringLiteral("100001"));
        board.SetIDNum(QStringLiteral("2606001"));
        board.SetPatientName(QStringLiteral("Dela Cruz, Juan"));
        // A fixed size keeps the panels and the day in the same places on each run, so the overlap
        // measured below is large enough to mean something.
        board.resize(1366, 740);
        board.show();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        // The admitted patient's panel opens with the board; the user leaves it to open another.
        if (!opening.isEmpty())
            press(board, QStringLiteral("cmdRequestOption_1"));
        for (const QString &button : opening)
            press(board, button);
        QWidget *shown = child<QWidget>(board, panel);
        QVERIFY(shown->isVisible());

        const QColor booking(198, 226, 255); // an admitted patient's booking
        auto *viewport = child<controls::DaySchedule>(board, QStringLiteral("Schedule1"))->viewport();
        // The panel and the day's viewport have different parents, so both rectangles are first
        // converted to the board's coordinates. Their intersection is the part of the day that the
        // panel covers.
        const QRect behind = QRect(shown->mapTo(&board, QPoint()), shown->size())
                                 .intersected(QRect(viewport->mapTo(&board, QPoint()), viewport->size()));
        // At least a patch of about 100 by 100 pixels must be covered; with little or no overlap,
        // finding no booking pixels would prove nothing.
        QVERIFY(behind.width() * behind.height() > 10000);
        // Draws the board with its children into an image and counts the pixels of exactly the
        // booking colour inside the covered area. Board coordinates serve directly as image
        // coordinates, which holds at a device pixel ratio of 1.
        const auto bookingPixels = [&] {
            const QImage shot = board.grab().toImage();
            int n = 0;
            for (int y = behind.top(); y <= behind.bottom(); ++y)
                for (int x = behind.left(); x <= behind.right(); ++x)
                    n += QColor(shot.pixel(x, y)) == booking;
            return n;
        };
        QCOMPARE(bookingPixels(), 0);
        shown->hide();
        // The counter-check: with the panel gone the same area is mostly booking colour, so the
        // zero above came from the panel covering it and not from a wrong colour or area. Half is
        // enough, since text and lines take up some of the pixels.
        QVERIFY(bookingPixels() > behind.width() * behind.height() / 2);
    }
};

// The test class is declared in this source file with Q_OBJECT, so the code moc generates for it
// has to be included after it, as done below.
SURGIVANT_TEST_MAIN(tst_frmSchedule)
#include "tst_frmSchedule.moc"
