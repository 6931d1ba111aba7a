/*
 * Drives the schedule-request page through its named widgets, as a user would, and checks both the
 * screen and the rows written. init() opens the database, adds what the page looks up and takes
 * the session's date from the server; loadedPage() then loads the page with that date, so a test
 * wanting another one sets it first. Message boxes, pick lists and the user validation are
 * answered by a MessageScript, whose answers are queued before the click or key that raises them.
 * One test skips the page and saves requests from two workstations at once.
 */
#include "ComponentFactory.h"
#include "DaySchedule.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ScheduleRequestPage.h"
#include "Session.h"
#include "ScreenDriving.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "day_board_queries.h"
#include "frmPickList.h"
#include "frmTransaction_UserValidation.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using namespace scheduling;
using namespace screen_driving;

namespace {

const QString Notification = QStringLiteral("Notification");
// init() registers this user with the code below, and the validation dialog is answered with the
// same pair.
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");
const QString IdNum = QStringLiteral("26000112");

// The suffix in a name picks one box of a group: txtSurgeon_0 holds the surgeon's code and
// txtSurgeon_1 the name.
QLineEdit *box(QWidget &form, const char *name) { return child<QLineEdit>(form, QString::fromLatin1(name)); }

} // namespace

// The chart's schedule-request tab: its checks, the save into the pending requests, the calendar held
// to the server's month and the read-only day beside it.
class tst_ScheduleRequestPage : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Each page is given this bar while it loads. As a member it outlives the pages, which are
    // local to the tests.
    QProgressBar m_meter;
    // Optional because it has to be built after the database is open and taken down before it
    // closes, within each test and not with the class.
    std::optional<SearchComponents> m_components;

    // The patient of every page here. The saved row is later compared with these values, and the
    // name also goes into its description.
    core::ChartContext context() const
    {
        core::ChartContext c;
        c.IdNum = IdNum;
        c.HospNum = QStringLiteral("H0042");
        c.PatientName = QStringLiteral("DELA CRUZ, ANA");
        return c;
    }

    // The id doubles as the sort order, so OR 1 comes before OR 2. The keyboard steps in the day's
    // test rely on that order.
    bool addRoom(qint64 id, const QString &name)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                           {{QStringLiteral("RoomID"), id}, {QStringLiteral("RoomName"), name}, {QStringLiteral("SortOrder"), id}});
    }

    // A page loaded for the patient, as the chart's patient load leaves it.
    std::unique_ptr<ScheduleRequestPage> loadedPage()
    {
        auto page = std::make_unique<ScheduleRequestPage>();
        page->patientLoaded(context(), m_meter);
        return page;
    }

    // Picks the procedure and the surgeon by their buttons, or leaves one out to make the request
    // incomplete. Each pick is queued ahead of its click because the list opens during the click.
    void fillRequest(ScheduleRequestPage &page, MessageScript &script, bool procedure, bool surgeon)
    {
        if (procedure) {
            pick(script, QStringLiteral("OR001"));
            child<QToolButton>(page, QStringLiteral("cmdProcedure"))->click();
        }
        if (surgeon) {
            pick(script, QStringLiteral("D1"));
            child<QToolButton>(page, QStringLiteral("Command1"))->click();
        }
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        QVERIFY(addRoom(1, QStringLiteral("OR 1")));
        QVERIFY(addRoom(2, QStringLiteral("OR 2")));
        QVERIFY(addAppendectomy(m_db));
        QVERIFY(addDoctors(m_db, {{"D1", "Ramos", "Jose"}, {"D2", "Uy", "Grace"}}));
        m_components.emplace(m_db, false);
        // The tests count their days from the database's date and not the workstation's, so the
        // two clocks may differ without upsetting them.
        core::session().ServerDate = transactionDate(m_db.conn());
    }
    void cleanup()
    {
        // The components were built on this database, so they go first.
        m_components.reset();
        m_db.close();
    }

    void theStartingHoursRunFromMidnightTo11PM()
    {
        // The position in the list equals the hour of the day: 0 is midnight, 12 is noon and 23 is
        // 11 PM.
        const QStringList hours = ScheduleRequestPage::startingHours();
        QCOMPARE(hours.size(), 24);
        QCOMPARE(hours.first(), QStringLiteral("12:00:00 AM"));
        QCOMPARE(hours.at(1), QStringLiteral("1:00:00 AM"));
        QCOMPARE(hours.at(12), QStringLiteral("12:00:00 PM"));
        QCOMPARE(hours.last(), QStringLiteral("11:00:00 PM"));
        // The hour after midnight, which the request starts at then, is one of them.
        QCOMPARE(ScheduleRequestPage::hourText(QDateTime(QDate(2026, 3, 1), QTime(0, 40))), QStringLiteral("12:00:00 AM"));
        // Minutes are dropped, not rounded, so 14:05 gives the hour it falls in and the text
        // matches an entry of the list.
        QCOMPARE(ScheduleRequestPage::hourText(QDateTime(QDate(2026, 3, 1), QTime(14, 5))), QStringLiteral("2:00:00 PM"));
    }

    void theChecksRefuseInTheirOrderAndWriteNothing_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("procedure");
        QTest::addColumn<bool>("surgeon");
        QTest::addColumn<bool>("typedSurgeon");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const QString cleared = QStringLiteral("Patient is already cleared. OR schedule may not proceed.");
        const QString incomplete = QStringLiteral("Can't save incomplete data. Please enter procedure and assigned surgeon.");
        const QString invalid = QStringLiteral("Invalid Time of Operation.");
        const int critical = int(ui::Icon::Critical);
        const int none = int(ui::Icon::NoIcon);
        // Procedure and surgeon are missing as well, so this row also shows that the clearance is
        // checked before completeness.
        QTest::newRow("cleared, before anything else") << true << false << false << false << 1 << cleared << Notification << critical;
        QTest::newRow("procedure without surgeon") << false << true << false << false << 1 << incomplete << "Surgivant" << none;
        QTest::newRow("surgeon without procedure") << false << false << true << false << 1 << incomplete << "Surgivant" << none;
        // The name box has text but no surgeon was picked, so there is no code to save and the
        // request counts as incomplete.
        QTest::newRow("a surgeon typed, not picked") << false << true << false << true << 1 << incomplete << "Surgivant" << none;
        // With everything filled in, the time check is reached. The start hour is left as loading
        // set it, and on today's date that hour has already begun.
        QTest::newRow("the current hour today") << false << true << true << false << 0 << invalid << Notification << critical;
    }
    void theChecksRefuseInTheirOrderAndWriteNothing()
    {
        QFETCH(bool, cleared);
        QFETCH(bool, procedure);
        QFETCH(bool, surgeon);
        QFETCH(bool, typedSurgeon);
        QFETCH(int, daysAhead);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        // The clearance must carry this chart's admission number and the OR department, the pair
        // that stops the request.
        if (cleared)
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                                {{QStringLiteral("IDNum"), IdNum}, {QStringLiteral("DepartmentCode"), QStringLiteral("OR")},
                                 {QStringLiteral("ClearDate"), QDateTime::currentDateTime()}}));
        auto page = loadedPage();
        MessageScript script;
        fillRequest(*page, script, procedure, surgeon);
        if (typedSurgeon)
            QTest::keyClicks(box(*page, "txtSurgeon_1"), QStringLiteral("ramos"));
        // Set after the picks. One day ahead keeps the time check out of the way, so the
        // incomplete rows fail for the reason they name.
        child<QDateEdit>(*page, QStringLiteral("dtpSchedule_0"))->setDate(core::session().ServerDate.date().addDays(daysAhead));
        script.expectMessage(message, title, ui::Icon(icon));
        child<QPushButton>(*page, QStringLiteral("cmdSaveSchedule_0"))->click();
        QVERIFY(script.done());
        // The count covers the whole table, so a row written in any status would be noticed.
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 0);
        // Typed text is turned into capitals and stays in the box after the refusal, so the user
        // can correct it and not start over.
        if (typedSurgeon)
            QCOMPARE(box(*page, "txtSurgeon_1")->text(), QStringLiteral("RAMOS"));
        if (procedure)
            QCOMPARE(box(*page, "txtOperation_0")->text(), QStringLiteral("OR001"));
    }

    void aSavedRequestWaitsInThePendingRequests()
    {
        auto page = loadedPage();
        MessageScript script;
        // The surgeon is left out here because the test enters it by keyboard further down.
        fillRequest(*page, script, true, false);
        // Enter in the surgeon's name picks and moves on, the Enter swallowed.
        QLineEdit *surgeon = box(*page, "txtSurgeon_1");
        // Focus can be held only by a widget that is on screen, and the test checks that Enter
        // moves it on.
        page->show();
        surgeon->setFocus();
        QTest::keyClicks(surgeon, QStringLiteral("ra"));
        // Queued after the typing and before Enter, because Enter opens the list narrowed by "ra".
        pick(script, QStringLiteral("D1"));
        QTest::keyClick(surgeon, Qt::Key_Return);
        QCOMPARE(box(*page, "txtSurgeon_0")->text(), QStringLiteral("D1"));
        QCOMPARE(surgeon->text(), QStringLiteral("Ramos, Jose"));
        QVERIFY(!surgeon->hasFocus());
        // Tomorrow, so that 9:00 AM lies ahead whatever the hour at which the test runs.
        const QDate tomorrow = core::session().ServerDate.date().addDays(1);
        child<QDateEdit>(*page, QStringLiteral("dtpSchedule_0"))->setDate(tomorrow);
        child<QComboBox>(*page, QStringLiteral("cboStartTime"))->setCurrentText(QStringLiteral("9:00:00 AM"));
        box(*page, "txtScheduleRemarks")->setText(QStringLiteral("NPO after midnight"));

        // The order matters: the user is validated first and the success message follows the save.
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule Data Successfully Saved."), Notification, ui::Icon::Information);
        child<QPushButton>(*page, QStringLiteral("cmdSaveSchedule_0"))->click();
        QVERIFY(script.done());

        // Read through the procedure that lists pending requests, which shows that the saved row
        // has the status and fields that list needs.
        db::ResultSet pending = m_db.conn().call(QStringLiteral("SCHEDULE..sp_GetORSchedule_Request"));
        QVERIFY(pending.next());
        QCOMPARE(pending.text(QStringLiteral("Procedure")), QStringLiteral("APPENDECTOMY"));
        QCOMPARE(pending.text(QStringLiteral("Code")), QStringLiteral("OR001"));
        QCOMPARE(pending.text(QStringLiteral("Surgeon")), QStringLiteral("Ramos, Jose"));
        // No anesthesiologist was picked, which does not stop the save. The field is stored empty.
        QCOMPARE(pending.text(QStringLiteral("AnesthesiologistID")), QString());
        QCOMPARE(pending.text(QStringLiteral("Station")), QStringLiteral("OR"));
        QCOMPARE(pending.text(QStringLiteral("Remarks")), QStringLiteral("NPO after midnight"));
        QCOMPARE(pending.dateTime(QStringLiteral("Schedule")), QDateTime(tomorrow, QTime(9, 0)));
        QVERIFY(!pending.next());
        // The remaining fields come straight from the table. RequestedBy has to be the user who
        // passed the validation.
        db::ResultSet row = m_db.conn().query(QStringLiteral("SELECT IdNum, HospNum, RequestedBy, Description FROM SCHEDULE..tbORScheduleDetails"));
        QVERIFY(row.next());
        QCOMPARE(row.text(QStringLiteral("IdNum")), IdNum);
        QCOMPARE(row.text(QStringLiteral("HospNum")), QStringLiteral("H0042"));
        QCOMPARE(row.text(QStringLiteral("RequestedBy")), User);
        // A label stays even when its value is empty, so the text ends in "Anesthesiologist : "
        // with a trailing blank.
        QCOMPARE(row.text(QStringLiteral("Description")),
                 QStringLiteral("Patient Name :DELA CRUZ, ANA Procedure :APPENDECTOMY Surgeon:Ramos, Jose Anesthesiologist : "));
        // The tab starts afresh.
        for (const char *name : {"txtOperation_0", "txtOperation_1", "txtSurgeon_0", "txtSurgeon_1", "txtScheduleRemarks"})
            QVERIFY2(box(*page, name)->text().isEmpty(), name);
        // The date returns to the server's day and does not stay on tomorrow.
        QCOMPARE(child<QDateEdit>(*page, QStringLiteral("dtpSchedule_0"))->date(), core::session().ServerDate.date());
    }

    void cancellingTheValidationOrAFailingSaveKeepsTheRequest_data()
    {
        QTest::addColumn<bool>("failSave");
        QTest::newRow("validation cancelled") << false;
        QTest::newRow("the save fails") << true;
    }
    void cancellingTheValidationOrAFailingSaveKeepsTheRequest()
    {
        QFETCH(bool, failSave);
        auto page = loadedPage();
        MessageScript script;
        fillRequest(*page, script, true, true);
        // Procedure, surgeon and time must all pass, or the page would stop at a check and the
        // validation would not open.
        child<QDateEdit>(*page, QStringLiteral("dtpSchedule_0"))->setDate(core::session().ServerDate.date().addDays(2));
        if (failSave) {
            // The dialog is filled in by hand so that the fault can be set last. Enter in the
            // access code completes the validation with the database still working, and the first
            // statement after it, in the save, fails.
            script.expectDialog<core::frmTransaction_UserValidation>([this](core::frmTransaction_UserValidation &dialog) {
                QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("txtUserID")), User);
                QLineEdit *access = dialog.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
                QTest::keyClicks(access, Code);
                QTest::keyClick(access, Qt::Key_Return);
                m_db.conn().failStatement(1, db::Fault::FromThenOn);
            });
            script.expectErrorBox();
        } else {
            validation::expectValidationCancelled(script);
        }
        child<QPushButton>(*page, QStringLiteral("cmdSaveSchedule_0"))->click();
        // The fault would last from its first statement on, so without this the count below would
        // fail too. Nothing was set when the validation was cancelled, and the call changes
        // nothing then.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 0);
        // The page keeps the request, so the user can press save again without picking everything
        // anew.
        QCOMPARE(box(*page, "txtOperation_0")->text(), QStringLiteral("OR001"));
        QCOMPARE(box(*page, "txtSurgeon_0")->text(), QStringLiteral("D1"));
    }

    // Both workstations ask for the same five hours. That is no conflict, since a request holds no
    // room; what is at stake is the numbering of the rows.
    void requestsFromTwoWorkstationsAreBothKept()
    {
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int workstation) {
            for (int i = 0; i < 5; ++i) {
                ScheduleRequest r;
                r.date = QDate::currentDate().addDays(3);
                r.startTimeText = QStringLiteral("%1:00:00 AM").arg(i + 1);
                // Workstation 0 gives 26000 to 26004 and workstation 1 gives 260010 to 260014, so
                // no two requests share an admission number.
                r.idNum = QStringLiteral("2600%1").arg(workstation * 10 + i);
                r.procedureCode = QStringLiteral("OR001");
                r.surgeonCode = QStringLiteral("D1");
                r.stationCode = QStringLiteral("OR");
                saveScheduleRequest(c, r);
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // Two times five requests make ten. Counting distinct numbers exposes two requests that
        // were given the same one, which a plain row count would not.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TransNum) FROM SCHEDULE..tbORScheduleDetails WHERE RecordStatus = 'R'")).toInt(), 10);
    }

    void theCalendarHoldsToTheServersMonth_data()
    {
        QTest::addColumn<QDate>("server");
        QTest::addColumn<QDate>("clicked");
        QTest::addColumn<QString>("refusal");
        // May 31 is the last day before the server's month, and July 1 in the next row is the
        // first one after it.
        QTest::newRow("last month") << QDate(2026, 6, 15) << QDate(2026, 5, 31) << "Can't view last month's schedule.";
        QTest::newRow("next month") << QDate(2026, 6, 15) << QDate(2026, 7, 1) << "Can't view next month's schedule.";
        // By month number alone January comes before December, so this row fails if the year is
        // left out of the comparison.
        QTest::newRow("January after December") << QDate(2026, 12, 15) << QDate(2027, 1, 2) << "Can't view next month's schedule.";
        QTest::newRow("a day of this month") << QDate(2026, 6, 15) << QDate(2026, 6, 20) << QString();
    }
    void theCalendarHoldsToTheServersMonth()
    {
        QFETCH(QDate, server);
        QFETCH(QDate, clicked);
        QFETCH(QString, refusal);
        // Set before the page is loaded, because the calendar and the day beside it start from
        // this date.
        core::session().ServerDate = QDateTime(server, QTime(10, 30));
        auto page = loadedPage();
        // Leaves something on the page, to tell an accepted click, which clears it, from a refused
        // one, which must not.
        box(*page, "txtScheduleRemarks")->setText(QStringLiteral("half typed"));
        auto *calendar = child<QCalendarWidget>(*page, QStringLiteral("MonthView1"));
        calendar->setSelectedDate(clicked);
        MessageScript script;
        if (!refusal.isEmpty())
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        // Selecting a date in code does not emit clicked(), so the test selects the day and then
        // sends the signal, as a mouse click would do both.
        Q_EMIT calendar->clicked(clicked);
        QVERIFY(script.done());
        // On a refusal the selection jumps back to the server's date, so the calendar does not
        // mark a day that is not shown.
        QCOMPARE(calendar->selectedDate(), refusal.isEmpty() ? clicked : server);
        QCOMPARE(box(*page, "txtScheduleRemarks")->text(), refusal.isEmpty() ? QString() : QStringLiteral("half typed"));
        // The day view follows the calendar: the clicked day when it was accepted, the server's
        // when it was not.
        QCOMPARE(child<controls::DaySchedule>(*page, QStringLiteral("Schedule1"))->day(), refusal.isEmpty() ? clicked : server);
    }

    void theDayShowsItsBookingsAndAClickOnOneItsDetails()
    {
        // These values differ from the page's fallback of 12 hours in steps of 15 minutes, so
        // reading them back shows that they came from this row.
        QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORApplication"), {{QStringLiteral("ApplicationID"), 1},
                                                                          {QStringLiteral("StartTime"), QStringLiteral("06:00:00")},
                                                                          {QStringLiteral("DayLength"), 14},
                                                                          {QStringLiteral("ScheduleIncrement"), 30}}));
        const QDate today = core::session().ServerDate.date();
        // A confirmed booking in OR 2, the second column, from 7:00 for 90 minutes.
        QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"), {{QStringLiteral("RoomID"), 2},
                                                                             {QStringLiteral("StartTime"), QDateTime(today, QTime(7, 0))},
                                                                             {QStringLiteral("Length"), 90},
                                                                             {QStringLiteral("Description"), QStringLiteral("Patient Name :UY, LEA")},
                                                                             {QStringLiteral("RecordStatus"), QStringLiteral("C")}}));
        auto page = loadedPage();
        auto *day = child<controls::DaySchedule>(*page, QStringLiteral("Schedule1"));
        QCOMPARE(day->rooms(), (QStringList{"OR 1", "OR 2"}));
        QCOMPARE(day->dayStart(), QTime(6, 0));
        QCOMPARE(day->dayLength(), 14);
        QCOMPARE(day->increment(), 30);
        QCOMPARE(day->bookingCount(), 1);
        auto *details = child<QGroupBox>(*page, QStringLiteral("pictSchedule"));
        page->show();
        // The keys go to the day view itself, so it needs the focus before the first one is sent.
        day->setFocus();
        // An empty slot first (OR 1 at 6:00), then the booking (OR 2 at 7:00).
        QTest::keyClick(day, Qt::Key_Return);
        QVERIFY(details->isHidden());
        // One step right goes from OR 1 to OR 2, and two steps down at 30 minutes each go from
        // 6:00 to 7:00.
        QTest::keyClick(day, Qt::Key_Right);
        QTest::keyClick(day, Qt::Key_Down);
        QTest::keyClick(day, Qt::Key_Down);
        QTest::keyClick(day, Qt::Key_Return);
        QVERIFY(!details->isHidden());
        QCOMPARE(box(*page, "txtScheduleRoom_2")->text(), QStringLiteral("OR 2"));
        QCOMPARE(box(*page, "txtDuration_3")->text(), QStringLiteral("90"));
        QCOMPARE(child<QPlainTextEdit>(*page, QStringLiteral("txtDuration_4"))->toPlainText(), QStringLiteral("Patient Name :UY, LEA"));
        // This button closes the details and writes nothing, unlike cmdSaveSchedule_0, which saves
        // the request.
        child<QPushButton>(*page, QStringLiteral("cmdSaveSchedule_2"))->click();
        QVERIFY(details->isHidden());
    }

    void withoutRoomsOrParametersTheDayIsEmptyAndSilent()
    {
        // init() adds no row of day parameters, so once the rooms are gone both sources of the day
        // view are empty.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbORRoom")));
        // Nothing is queued: loading the page must raise no box at all.
        MessageScript script;
        auto page = loadedPage();
        QVERIFY(script.done());
        auto *day = child<controls::DaySchedule>(*page, QStringLiteral("Schedule1"));
        QCOMPARE(day->roomCount(), 0);
        // The fallback for missing parameters: a day of 12 hours in steps of 15 minutes.
        QCOMPARE(day->dayLength(), 12);
        QCOMPARE(day->increment(), 15);
    }
};

SURGIVANT_TEST_MAIN(tst_ScheduleRequestPage)
#include "tst_ScheduleRequestPage.moc"
