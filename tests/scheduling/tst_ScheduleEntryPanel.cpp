/*
 * Books operations for an admitted patient through the entry panel and compares what reaches the
 * schedule table, then tests the age calculation and the saving function directly. init() opens
 * the database, adds the rooms, doctors, procedure and patient, and only then sets up the shared
 * searches that the pick lists need. The panel tests open the entry for a patient, fill it in by
 * control name and press the save button, with each dialog queued in a MessageScript beforehand.
 * The booking day is counted from the database server's date, so the results do not hang on a
 * fixed calendar day.
 */
#include "ClientCodes.h"
#include "ComponentFactory.h"
#include "SharedComponents.h"
#include "DbError.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ScheduleEntryPanel.h"
#include "ScreenDriving.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "entry_queries.h"
#include "frmPickList.h"
#include "frmSchedule.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace scheduling;
using namespace screen_driving;

namespace {

// User and Code belong to the account added in init(); the user's id is also expected as
// ConfirmedBy in the stored booking.
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");

// Closes the next pick list without a choice. Like pick(), it only queues the answer, so it must
// come before the click that opens the list.
void leavePickList(MessageScript &script)
{
    script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
}

QString text(QWidget &w, const char *name) { return child<QLabel>(w, QString::fromLatin1(name))->text(); }

} // namespace

// The day board's entry for an admitted patient: the booking as stored, each refusal before it, the
// panel starting empty at each opening, and two workstations on one room and time.
class tst_ScheduleEntryPanel : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    QDate m_day; // three days after the server's
    // Optional, so that the searches can be built after the database is open and destroyed before
    // it closes; they work on its connection.
    std::optional<SearchComponents> m_components;

    // Writes straight to the table, past the panel's checks, to set up a room that is already
    // taken.
    bool addBooking(int room, const QDateTime &start, int minutes)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"), {{QStringLiteral("RecordStatus"), QStringLiteral("C")},
                                                                             {QStringLiteral("RoomID"), room},
                                                                             {QStringLiteral("StartTime"), start},
                                                                             {QStringLiteral("Length"), minutes}});
    }
    // The entry for a day, start and length, with room, procedure, surgeon and anesthesiologist chosen.
    void fill(MessageScript &script, ScheduleEntryPanel &panel, const QTime &start, int minutes, bool team = true)
    {
        // The room is found by its text; were "OR 1" not in the list, findText() would give -1 and
        // leave no room chosen. With team false the method stops after the times, so the caller
        // decides which of procedure, surgeon and anesthesiologist to leave out.
        auto *rooms = child<QComboBox>(panel, QStringLiteral("cboRequestRoom"));
        rooms->setCurrentIndex(rooms->findText(QStringLiteral("OR 1")));
        child<QDateEdit>(panel, QStringLiteral("dtpScheduleDate"))->setDate(m_day);
        child<QDateTimeEdit>(panel, QStringLiteral("dtpTime_0"))->setDateTime(QDateTime(m_day, start));
        // The end is counted from the full start date and time, so it may fall on the next day:
        // 23:30 and 90 minutes give 01:00 a day later.
        child<QDateTimeEdit>(panel, QStringLiteral("dtpTime_1"))->setDateTime(QDateTime(m_day, start).addSecs(minutes * 60));
        if (!team)
            return;
        // Each choice is queued just before its own button is clicked, since the list opens and
        // closes within that click.
        pick(script, QStringLiteral("OR001"));
        click(panel, "cmdProcedure");
        pick(script, QStringLiteral("D1"));
        click(panel, "cmdSurgeon");
        pick(script, QStringLiteral("D2"));
        click(panel, "cmdAnesthesiologist");
    }
    // Joins the booking's columns with '|' so that one comparison covers them all. A NULL makes
    // the whole SQL concatenation NULL, so the co-surgeon, who is optional, goes through COALESCE;
    // a NULL in another column would make the comparison fail.
    QString stored()
    {
        return m_db
            .scalar(QStringLiteral("SELECT CAST(RoomID AS VARCHAR(10)) || '|' || CAST(Length AS VARCHAR(10)) || '|' || IdNum || '|' || "
                                   "HospNum || '|' || DoctorID1 || '|' || DoctorID2 || '|' || COALESCE(AsstSurgeonName1, '') || '|' || "
                                   "ProcedureCode || '|' || ConfirmedBy FROM SCHEDULE..tbORScheduleDetails WHERE RecordStatus = 'C' "
                                   "AND HospNum = '100001'"))
            .toString();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        QVERIFY(addActiveRoom(m_db, 1, QStringLiteral("OR 1")));
        QVERIFY(addActiveRoom(m_db, 2, QStringLiteral("OR 2")));
        QVERIFY(addAppendectomy(m_db));
        QVERIFY(addDoctors(m_db, {{"D1", "Ramos", "Jose"}, {"D2", "Uy", "Grace"}, {"D3", "Lim", "Bo"}}));
        // The patient's sex and birth date come back in the booking's description as "Female" and
        // the age; the birthday is 29 February.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), QStringLiteral("100001")},
                                                                       {QStringLiteral("LastName"), QStringLiteral("Dela Cruz")},
                                                                       {QStringLiteral("FirstName"), QStringLiteral("Juan")},
                                                                       {QStringLiteral("Sex"), QStringLiteral("F")},
                                                                       {QStringLiteral("BirthDate"), QDateTime(QDate(2000, 2, 29), QTime(0, 0))}}));
        // Needs the open database. ok() is false when the patient search could not take the
        // connection, which stops the test here.
        QVERIFY(m_components.emplace(m_db, true).ok());
        // Asks the server and not the test machine for today, so a difference between the two
        // clocks does not move the booking day.
        m_day = m_db.scalar(QStringLiteral("SELECT GETDATE()")).toDateTime().date().addDays(3);
    }
    void cleanup()
    {
        // The searches go first, while the connection they were given is still open.
        m_components.reset();
        m_db.close();
    }

    void anAdmittedPatientIsBookedWithTheTeamAndTheAgeInCompletedYears()
    {
        MessageScript script;
        ScheduleEntryPanel panel;
        int scheduled = 0;
        // Counts the panel's signal; one saved booking must raise it exactly once.
        connect(&panel, &ScheduleEntryPanel::scheduled, [&] { ++scheduled; });
        panel.OpenScheduleEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"));
        QVERIFY(panel.isVisible());
        QCOMPARE(text(panel, "lblRequest_8"), QStringLiteral("Dela Cruz, Juan"));
        QCOMPARE(text(panel, "lblRequest_1"), QStringLiteral("60"));
        fill(script, panel, QTime(23, 30), 90); // past midnight
        // The co-surgeon is expected back as a name, "Lim, Bo", where the surgeon and the
        // anesthesiologist are stored by id.
        pick(script, QStringLiteral("D3"));
        click(panel, "cmdCoSurgeon1");
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Operation successfully scheduled."), Notification, ui::Icon::Warning);
        click(panel, "cmdRequestOption_0");
        QVERIFY(script.done());
        // Room 1, then 90 minutes although the operation ends on the next day, then the admission
        // number ahead of the hospital number.
        QCOMPARE(stored(), QStringLiteral("1|90|2612001|100001|D1|D2|Lim, Bo|OR001|") + User);
        const QString description = m_db.scalar(QStringLiteral("SELECT Description FROM SCHEDULE..tbORScheduleDetails")).toString();
        // m_day lies three days ahead, so taking three off gives the server's today: the age is
        // that on the day of booking, not on the day of the operation.
        const int age = completedYears(QDate(2000, 2, 29), m_day.addDays(-3));
        // Only the beginning of the description is fixed, letter for letter and with its CRLF line
        // ends; text after the surgeon's line may vary.
        QVERIFY2(description.startsWith(QStringLiteral("Patient Name :Dela Cruz, Juan\r\nGender :Female\r\nAge :%1\r\nHospital Numer :100001\r\n"
                                                       "Procedure :APPENDECTOMY\r\nRoom :OR 1\r\nSurgeon:Ramos, Jose\r\n").arg(age)),
                 qPrintable(description));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT StartTime FROM SCHEDULE..tbORScheduleDetails")).toDateTime(), QDateTime(m_day, QTime(23, 30)));
        QVERIFY(!panel.isVisible());
        QCOMPARE(scheduled, 1);

        // The next opening, for another patient, starts empty.
        panel.OpenScheduleEntry(QStringLiteral("100002"), QStringLiteral("2612002"), QStringLiteral("Reyes, Ana"));
        // The same panel object is opened again, so anything kept from the first booking would
        // show here and could be saved for the wrong patient.
        for (const char *name : {"lblRequest_2", "lblRequest_3", "lblRequest_4", "lblRequest_5", "lblRequest_0", "lblRequest_9"})
            QVERIFY2(text(panel, name).isEmpty(), name);
        for (const char *name : {"txtSurgeonID1", "txtSurgeonID", "txtProcedureCode"})
            QVERIFY2(child<QLineEdit>(panel, QString::fromLatin1(name))->text().isEmpty(), name);
        QCOMPARE(child<QComboBox>(panel, QStringLiteral("cboRequestRoom"))->currentIndex(), -1);
    }

    // Leaving the list means two things: for a co-surgeon it clears the earlier choice, while for
    // the surgeon, whom a booking must have, it keeps it.
    void aCoSurgeonIsRemovedByLeavingTheList()
    {
        MessageScript script;
        ScheduleEntryPanel panel;
        panel.OpenScheduleEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"));
        pick(script, QStringLiteral("D3"));
        click(panel, "cmdCoSurgeon2");
        QCOMPARE(text(panel, "lblRequest_6"), QStringLiteral("Lim, Bo"));
        leavePickList(script);
        click(panel, "cmdCoSurgeon2");
        QVERIFY(text(panel, "lblRequest_6").isEmpty());
        // The id field has to be emptied along with the label, or the panel would still hold a
        // doctor it no longer shows.
        QVERIFY(child<QLineEdit>(panel, QStringLiteral("txtSurgeonID2"))->text().isEmpty());
        // The surgeon stays when the list is left.
        pick(script, QStringLiteral("D1"));
        click(panel, "cmdSurgeon");
        leavePickList(script);
        click(panel, "cmdSurgeon");
        QCOMPARE(text(panel, "lblRequest_3"), QStringLiteral("Ramos, Jose"));
        QVERIFY(script.done());
    }

    // Each row names the one fault to build in and the message that saving must then give. The
    // icon travels as an int and is cast back when the message is queued.
    void eachRefusalStoresNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("end equals start") << "end" << "Please provide a valid ending time." << int(ui::Icon::Critical);
        QTest::newRow("no room") << "room" << "Please select OR Room for the schedule." << int(ui::Icon::Information);
        QTest::newRow("room gone") << "gone" << "Invalid OR Room. Please check build file of rooms." << int(ui::Icon::Information);
        QTest::newRow("no surgeon") << "surgeon" << "Incomplete data. Please enter Surgeon." << int(ui::Icon::Information);
        QTest::newRow("no procedure") << "procedure" << "Incomplete data. Please enter Procedure." << int(ui::Icon::Information);
        QTest::newRow("no anesthesiologist") << "anesthesiologist" << "Incomplete data. Please enter Anesthesiologist." << int(ui::Icon::Information);
    }
    void eachRefusalStoresNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(int, icon);
        MessageScript script;
        ScheduleEntryPanel panel;
        panel.OpenScheduleEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"));
        // Fills in only room and times; the steps below add the rest except for the row's fault,
        // so just one check can refuse the entry.
        fill(script, panel, QTime(9, 0), 60, false);
        if (fault == QLatin1String("end")) {
            // This fault gives two messages: one at once when the end is set to the 9:00 start,
            // and another when saving. The first must therefore be queued before the time is
            // changed.
            script.expectMessage(QStringLiteral("Invalid Ending Time."), Notification, ui::Icon::Critical);
            child<QDateTimeEdit>(panel, QStringLiteral("dtpTime_1"))->setDateTime(QDateTime(m_day, QTime(9, 0)));
        }
        if (fault == QLatin1String("room"))
            child<QComboBox>(panel, QStringLiteral("cboRequestRoom"))->setCurrentIndex(-1);
        // The room is deleted after it was chosen in the box, so only a fresh look at the table
        // while saving can notice it.
        if (fault == QLatin1String("gone"))
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbORRoom WHERE RoomID = 1")));
        if (fault != QLatin1String("procedure")) {
            pick(script, QStringLiteral("OR001"));
            click(panel, "cmdProcedure");
        }
        if (fault != QLatin1String("surgeon")) {
            pick(script, QStringLiteral("D1"));
            click(panel, "cmdSurgeon");
        }
        if (fault != QLatin1String("anesthesiologist")) {
            pick(script, QStringLiteral("D2"));
            click(panel, "cmdAnesthesiologist");
        }
        // No validation is queued: each of these refusals comes before the user is asked to sign.
        script.expectMessage(message, Notification, ui::Icon(icon));
        click(panel, "cmdRequestOption_0");
        QVERIFY(script.done());
        // The panel stays open so that the entry can be corrected.
        QVERIFY(panel.isVisible());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleDetails")).toInt(), 0);
    }

    // The existing booking runs from 8:30 to 9:30 and the new one from 9:00 to 10:00, so they
    // overlap by half an hour. The surgeon is missing too, but only the question about the room is
    // queued, which fixes the order of the two checks.
    void theRoomIsAskedAboutBeforeTheMissingSurgeon()
    {
        QVERIFY(addBooking(1, QDateTime(m_day, QTime(8, 30)), 60));
        MessageScript script;
        ScheduleEntryPanel panel;
        panel.OpenScheduleEntry(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz, Juan"));
        fill(script, panel, QTime(9, 0), 60, false);
        // The times in the question are those of the existing booking. Answering No ends the save
        // without a further message.
        script.expectMessage(QStringLiteral("An operation is already scheduled in this room on %1 from 08:30:00 AM-09:30:00 AM. "
                                            "Would you like to continue for an ER case?")
                                 .arg(m_day.toString(QStringLiteral("MM/dd/yyyy"))),
                             Confirmation, ui::Icon::Information, QMessageBox::No);
        click(panel, "cmdRequestOption_0");
        QVERIFY(script.done());
        // The one row is the booking added at the start of the test.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleDetails")).toInt(), 1);
    }

    void theBoardOpenedForAPatientShowsThePanel()
    {
        core::session().ServerDate = m_db.scalar(QStringLiteral("SELECT GETDATE()")).toDateTime();
        MessageScript script;
        frmSchedule board;
        // The patient is handed over before show(), and showing the board is then enough to open
        // the panel; no button is clicked.
        board.SetHospNum(QStringLiteral("100001"));
        board.SetIDNum(QStringLiteral("2612001"));
        board.SetPatientName(QStringLiteral("Dela Cruz, Juan"));
        board.show();
        QVERIFY(script.done());
        auto *panel = child<ScheduleEntryPanel>(board, QStringLiteral("pictSched"));
        QVERIFY(panel->isVisible());
        QCOMPARE(text(*panel, "lblRequest_8"), QStringLiteral("Dela Cruz, Juan"));
    }

    // A 29 February birthday counts as reached on 28 February in a common year: 26 on that day in
    // 2026, 25 the day before. The 1926 row spans 36524 days, which divided by 365 would give 100,
    // though the hundredth birthday is still a day off. A missing birth date gives -1, which
    // cannot be taken for an age of 0.
    void theAgeIsInCompletedYears_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<int>("years");
        QTest::newRow("day before the birthday") << QDate(1990, 6, 15) << QDate(2026, 6, 14) << 35;
        QTest::newRow("on the birthday") << QDate(1990, 6, 15) << QDate(2026, 6, 15) << 36;
        QTest::newRow("leap birthday, 28 February") << QDate(2000, 2, 29) << QDate(2026, 2, 28) << 26;
        QTest::newRow("leap birthday, day before") << QDate(2000, 2, 29) << QDate(2026, 2, 27) << 25;
        QTest::newRow("many leap years, eve of the birthday") << QDate(1926, 12, 27) << QDate(2026, 12, 26) << 99;
        QTest::newRow("no birth date") << QDate() << QDate(2026, 1, 1) << -1;
    }
    void theAgeIsInCompletedYears()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, on);
        QFETCH(int, years);
        QCOMPARE(scheduling::completedYears(birth, on), years);
    }

    void twoWorkstationsBookingOneRoomAndTimeGetOneBooking()
    {
        // Calls the saving function directly and sets no anesthesiologist, which the panel would
        // refuse; what is tested is the guard against double booking beneath the panel's own
        // checks.
        AdmittedBooking b;
        b.roomId = QStringLiteral("1");
        b.start = QDateTime(m_day, QTime(10, 0));
        b.length = 60;
        b.idNum = QStringLiteral("2612001");
        b.hospNum = QStringLiteral("100001");
        b.procedureCode = QStringLiteral("OR001");
        b.surgeonId = QStringLiteral("D1");
        b.userId = User;
        // Two workstations save the same booking. Exactly one error must come back, so one of them
        // succeeds and the other is told that it failed.
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int) { saveAdmittedBooking(c, b, false); });
        QCOMPARE(errors.size(), 1);
        // Either of the two texts will do, so the test does not depend on which way the losing
        // workstation is turned down.
        QVERIFY2(errors.first().contains(QStringLiteral("50010")) || errors.first().contains(QStringLiteral("already scheduled")),
                 qPrintable(errors.first()));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleDetails")).toInt(), 1);
    }
};

SURGIVANT_TEST_MAIN(tst_ScheduleEntryPanel)
#include "tst_ScheduleEntryPanel.moc"
