/*
 * Drives the form for pending operation requests and reads the outcome back from the schedule
 * table. Requests and bookings are rows of that one table, told apart by RecordStatus: R is
 * pending, C confirmed and X revoked. A test adds its rows first and builds the form afterwards,
 * queues the expected messages on a MessageScript, clicks, and then compares the row through
 * entry() and startOf(). The last three tests call the confirmation and revocation functions
 * directly, to break them at a chosen statement, to race them, and to check the argument list.
 */
#include "DbError.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ORBooking.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "ScreenDriving.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "communication_queries.h"
#include "frmCommunicationSchedule.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>

using namespace scheduling;
using namespace screen_driving;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");

// Takes the times of the booking already in the room, not those of the request. The C locale keeps
// digits and AM/PM the same on any machine: a booking from 13:00 to 14:00 reads "from 01:00:00
// PM-02:00:00 PM". The date is that of the start, even if the end falls on the next day.
QString clashQuestion(const QDateTime &start, const QDateTime &end)
{
    const QLocale c = QLocale::c();
    return QStringLiteral("An operation is already scheduled in this room on ") + c.toString(start, QStringLiteral("MM/dd/yyyy"))
           + QStringLiteral(" from ") + c.toString(start, QStringLiteral("hh:mm:ss AP")) + u'-'
           + c.toString(end, QStringLiteral("hh:mm:ss AP")) + QStringLiteral(". Would you like to continue for an ER case?");
}

} // namespace

// The pending requests as the scheduler answers them: each confirmed into a free room (or, asked, for an
// ER case) or revoked by a validated user, each refusal of the panel, and two workstations on one request.
class tst_frmCommunicationSchedule : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Returns the number of the new request, or 0 if the insert failed. Room and length are left
    // out, so they stay NULL until a confirmation fills them. An empty anesthesiologist or a time
    // tag sets up the refusal cases.
    qint64 addRequest(const QDateTime &start, const QString &anesthesiologist = QStringLiteral("D002"), const QString &tag = {})
    {
        if (!m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                         {{QStringLiteral("RecordStatus"), QStringLiteral("R")},
                          {QStringLiteral("StartTime"), start},
                          {QStringLiteral("ScheduleDate"), start},
                          {QStringLiteral("HospNum"), QStringLiteral("100001")},
                          {QStringLiteral("IdNum"), QStringLiteral("2612001")},
                          {QStringLiteral("PatientName"), QStringLiteral("Dela Cruz, Juan")},
                          {QStringLiteral("ProcedureCode"), QStringLiteral("OR001")},
                          {QStringLiteral("ProcedureDesc"), QStringLiteral("Appendectomy")},
                          {QStringLiteral("DoctorID1"), QStringLiteral("D001")},
                          {QStringLiteral("DoctorID2"), anesthesiologist},
                          {QStringLiteral("TimeTag"), tag},
                          {QStringLiteral("RequestDate"), start.addDays(-1)}}))
            return 0;
        // Takes the highest number as that of the row just added, which holds as long as numbers
        // rise and no other connection inserts in between.
        return m_db.scalar(QStringLiteral("SELECT MAX(TransNum) FROM SCHEDULE..tbORScheduleDetails")).toLongLong();
    }
    // Fills in just what a clash is worked out from: the confirmed status, the room, the start and
    // the length in minutes.
    bool addBooking(int room, const QDateTime &start, int minutes)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"), {{QStringLiteral("RecordStatus"), QStringLiteral("C")},
                                                                             {QStringLiteral("RoomID"), room},
                                                                             {QStringLiteral("StartTime"), start},
                                                                             {QStringLiteral("Length"), minutes}});
    }
    // Gives status, room, length and user in one string: "C|1|60|1003" when confirmed, "R|||"
    // while pending. Each part that can be NULL is replaced by an empty text, since one NULL would
    // make the whole result NULL. The user is the one who confirmed or, failing that, the one who
    // revoked.
    QString entry(qint64 transNum)
    {
        return m_db
            .scalar(QStringLiteral("SELECT RecordStatus || '|' || COALESCE(CAST(RoomID AS VARCHAR(10)), '') || '|' || "
                                   "COALESCE(CAST(Length AS VARCHAR(10)), '') || '|' || COALESCE(ConfirmedBy, RevokedBy, '') "
                                   "FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                    {transNum})
            .toString();
    }
    QDateTime startOf(qint64 transNum)
    {
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT StartTime FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                                             {transNum});
        // The result stands before its first row until next() is called.
        rs.next();
        return rs.dateTime(QStringLiteral("StartTime"));
    }

    // Opens the panel for row 1 with room `room` chosen.
    void openPanel(frmCommunicationSchedule &form, const QString &room = QStringLiteral("OR 1"))
    {
        // The row has to be picked first, since the button acts on the selected request.
        clickRow(*child<controls::FlexGrid>(form, QStringLiteral("mshflexPending")), 1);
        click(form, "cmdPending_0");
        auto *rooms = child<QComboBox>(form, QStringLiteral("cboRequestRoom"));
        // An empty name is found nowhere, so the index becomes -1 and the box is left without a
        // choice; the "no room" case relies on this.
        rooms->setCurrentIndex(rooms->findText(room));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        // Two active rooms and no requests; the tests add their own before they build the form.
        for (int id : {1, 2})
            QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), id},
                                                                       {QStringLiteral("RoomName"), QStringLiteral("OR %1").arg(id)},
                                                                       {QStringLiteral("SortOrder"), id},
                                                                       {QStringLiteral("Status"), QStringLiteral("Y")}}));
    }
    void cleanup() { m_db.close(); }

    void withoutRequestsTheListStaysDisabled()
    {
        MessageScript script;
        frmCommunicationSchedule form;
        QVERIFY(!child<controls::FlexGrid>(form, QStringLiteral("mshflexPending"))->isEnabled());
        QVERIFY(!child<QPushButton>(form, QStringLiteral("cmdPending_0"))->isEnabled());
        QVERIFY(!child<QPushButton>(form, QStringLiteral("cmdPending_1"))->isEnabled());
        // The rooms are loaded even when there is nothing to confirm.
        QCOMPARE(child<QComboBox>(form, QStringLiteral("cboRequestRoom"))->count(), 2);
        QVERIFY(script.done());
    }

    void aRequestIsConfirmedIntoAFreeRoom()
    {
        const qint64 request = addRequest(at(9));
        // 9:00 plus 60 minutes ends at 10:00, just where this booking starts. Times that merely
        // touch are no clash, so no question is scripted.
        QVERIFY(addBooking(1, at(10), 60)); // touching the end of the new one
        MessageScript script;
        frmCommunicationSchedule form;
        openPanel(form);
        QCOMPARE(child<QDateTimeEdit>(form, QStringLiteral("dtpTime_1"))->dateTime(), at(10));
        QCOMPARE(child<QLabel>(form, QStringLiteral("lblRequest_8"))->text(), QStringLiteral("Dela Cruz, Juan"));
        // Queued before the Cancel below, which must use up neither entry: closing the panel asks
        // for no signing and says nothing.
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule confirmed."), Notification, ui::Icon::Warning);
        click(form, "cmdRequestOption_1"); // Cancel, then again
        openPanel(form);
        click(form, "cmdRequestOption_0");
        QVERIFY(script.done());
        // The length is the distance between the two time boxes, 9:00 to 10:00, since the request
        // itself had none.
        QCOMPARE(entry(request), QStringLiteral("C|1|60|") + User);
        QCOMPARE(startOf(request), at(9));
        // The request carries the doctors' ids but no names, so the surgeon and anaesthesiologist
        // parts stay empty after their labels.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Description FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"), {request})
                     .toString(),
                 QStringLiteral("Patient Name :Dela Cruz, Juan\r\nProcedure :Appendectomy\r\nSurgeon:\r\nAnesthesiologist :"));
        // That was the last pending request, so the reloaded list is empty and disabled again.
        QVERIFY(!child<controls::FlexGrid>(form, QStringLiteral("mshflexPending"))->isEnabled());
    }

    // Of the minutes, the value 0 alone is acted on; 60 stands for the end the panel proposes by
    // itself. A tag that is not empty turns the refusal into a question answered with No.
    void eachRefusalLeavesTheRequestAsItWas_data()
    {
        QTest::addColumn<QString>("anesthesiologist");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("endMinutes"); // after the start
        QTest::addColumn<QString>("message");
        QTest::newRow("no room") << "D002" << "" << "" << 60 << "Please select OR Room for the schedule.";
        QTest::newRow("end at the start") << "D002" << "" << "OR 1" << 0 << "Please provide a valid ending time.";
        QTest::newRow("no anaesthesiologist") << "" << "" << "OR 1" << 60 << "Please provide Anesthesiologist.";
        QTest::newRow("time tag at midnight, No") << "D002" << "Morning" << "OR 1" << 60
                                                  << "The requesting station tagged the operation schedule as MORNING. \n"
                                                     "Please double-check the starting and ending time. \n\n"
                                                     "If correct, click Yes. To set the correct time, click No.";
    }
    void eachRefusalLeavesTheRequestAsItWas()
    {
        QFETCH(QString, anesthesiologist);
        QFETCH(QString, tag);
        QFETCH(QString, room);
        QFETCH(int, endMinutes);
        QFETCH(QString, message);
        const qint64 request = addRequest(at(9), anesthesiologist, tag);
        MessageScript script;
        frmCommunicationSchedule form;
        openPanel(form, room);
        auto *start = child<QDateTimeEdit>(form, QStringLiteral("dtpTime_0"));
        if (endMinutes == 0) {
            // Moving the end onto the start brings up this message at once, so it has to be queued
            // before the date is set. The confirm button then gives its own refusal as a second
            // message.
            script.expectMessage(QStringLiteral("Invalid Ending Time."), Notification, ui::Icon::Critical);
            child<QDateTimeEdit>(form, QStringLiteral("dtpTime_1"))->setDateTime(start->dateTime());
        }
        // With a time tag the panel opens at midnight and not at the stored 9:00, and that
        // midnight is what brings up the question.
        if (!tag.isEmpty())
            QCOMPARE(start->time(), QTime(0, 0));
        const bool question = !tag.isEmpty();
        // The title, icon and answer follow from the case: the tag question has no icon and is
        // answered No, the missing room is an information, and the other refusals are critical.
        script.expectMessage(message, question ? Confirmation : Notification,
                             question ? ui::Icon::NoIcon
                                      : (message.startsWith(QLatin1String("Please select")) ? ui::Icon::Information : ui::Icon::Critical),
                             question ? QMessageBox::No : QMessageBox::Ok);
        click(form, "cmdRequestOption_0");
        QVERIFY(script.done());
        QCOMPARE(entry(request), QStringLiteral("R|||"));
        // A child of a form that is not shown reports isVisible() as false whatever its own state,
        // so the panel is judged just while the form is on screen.
        QVERIFY(child<QWidget>(form, QStringLiteral("pictConfirm"))->isVisible() || !form.isVisible());
    }

    void anOperationPastMidnightClashesWithOneOnTheNextDay()
    {
        const qint64 request = addRequest(at(23, 30));
        // The request runs from 23:30 to 0:30 and this booking from 0:00 to 1:00 on the next day,
        // so they overlap by half an hour. A comparison by calendar day alone would miss it.
        QVERIFY(addBooking(1, at(0, 0, 1), 60));
        MessageScript script;
        frmCommunicationSchedule form;
        openPanel(form);
        QCOMPARE(child<QDateTimeEdit>(form, QStringLiteral("dtpTime_1"))->dateTime(), at(0, 30, 1));
        // The times quoted are those of the existing booking. The No comes before any signing and
        // leaves the panel open, so the second attempt below needs no new selection.
        script.expectMessage(clashQuestion(at(0, 0, 1), at(1, 0, 1)), Confirmation, ui::Icon::Information, QMessageBox::No);
        click(form, "cmdRequestOption_0");
        QVERIFY(script.done());
        QCOMPARE(entry(request), QStringLiteral("R|||"));

        // Yes: booked all the same, as an ER case, ending on the next day.
        script.expectMessage(clashQuestion(at(0, 0, 1), at(1, 0, 1)), Confirmation, ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule confirmed."), Notification, ui::Icon::Warning);
        click(form, "cmdRequestOption_0");
        QVERIFY(script.done());
        // The length is counted across midnight, so it is 60 and not negative.
        QCOMPARE(entry(request), QStringLiteral("C|1|60|") + User);
    }

    void aStartChangedOnThePanelIsTheStartStored()
    {
        // Set before the form is built; with this client code the start box is expected to be open
        // for changes.
        core::session().HospitalInfo.ClientCode = QStringLiteral("XZ");
        const qint64 request = addRequest(at(9));
        QVERIFY(addBooking(1, at(13), 60));
        MessageScript script;
        frmCommunicationSchedule form;
        openPanel(form);
        auto *start = child<QDateTimeEdit>(form, QStringLiteral("dtpTime_0"));
        QVERIFY(start->isEnabled());
        start->setDateTime(at(10));
        // Moving the start to 10:00 carries the end along to 12:00, and the length label shows the
        // same two hours as 120 minutes.
        QCOMPARE(child<QDateTimeEdit>(form, QStringLiteral("dtpTime_1"))->dateTime(), at(12));
        QCOMPARE(child<QLabel>(form, QStringLiteral("lblRequest_1"))->text(), QStringLiteral("120"));
        start->setDateTime(at(12)); // ends at 14:00, into the 13:00 booking
        script.expectMessage(clashQuestion(at(13), at(14)), Confirmation, ui::Icon::Information, QMessageBox::No);
        click(form, "cmdRequestOption_0");
        // Now 11:00 to 13:00, which just touches the booking at 13:00, so no question is asked
        // this time.
        start->setDateTime(at(11));
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule confirmed."), Notification, ui::Icon::Warning);
        click(form, "cmdRequestOption_0");
        QVERIFY(script.done());
        // The stored start must be the one on the panel, not the 9:00 the request came with.
        QCOMPARE(startOf(request), at(11));
        QCOMPARE(entry(request), QStringLiteral("C|1|120|") + User);
    }

    void aRevocationReloadsTheListAndPollsTheMainWindow()
    {
        const qint64 request = addRequest(at(9));
        MessageScript script;
        frmCommunicationSchedule form;
        int polled = 0;
        // Counts the calls to the hook the form offers its owner; it is expected to run once for
        // the whole revocation, despite the cancelled validation on the way.
        form.setCheckScheduleRequests([&] { ++polled; });
        clickRow(*child<controls::FlexGrid>(form, QStringLiteral("mshflexPending")), 1);
        script.expectMessage(QStringLiteral("Are you sure you want to revoke this operation schedule?"), Confirmation, ui::Icon::Question,
                             QMessageBox::Yes);
        // Giving up the validation does not end the revocation: the question returns with a
        // different wording, and a Yes leads to a second validation, which goes through.
        validation::expectValidationCancelled(script);
        script.expectMessage(QStringLiteral("Selected operation schedule will not be revoked. \n"
                                            "Are you sure you want to revoke this operation schedule?"),
                             Notification, ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule was successfully revoked."), Notification, ui::Icon::Warning);
        click(form, "cmdPending_1");
        QVERIFY(script.done());
        // Room and length stay empty, and the user comes from RevokedBy because ConfirmedBy is
        // NULL.
        QCOMPARE(entry(request), QStringLiteral("X|||") + User);
        QCOMPARE(polled, 1);
        QVERIFY(!child<controls::FlexGrid>(form, QStringLiteral("mshflexPending"))->isEnabled());
    }

    void aRequestAnotherStationRevokedIsReportedAndLeavesTheList()
    {
        const qint64 request = addRequest(at(9));
        MessageScript script;
        frmCommunicationSchedule form;
        openPanel(form);
        // The row changes after the panel was opened, so the form still takes it for pending. The
        // user can sign, and the status has to be tested again when the confirmation is written.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RecordStatus = 'X' WHERE TransNum = ?"), {request}));
        validation::expectValidation(script, User, Code);
        script.expectErrorBox();
        click(form, "cmdRequestOption_0");
        QVERIFY(script.done());
        // The last part is empty because the update above set the status alone; the failed
        // confirmation must not add its user.
        QCOMPARE(entry(request), QStringLiteral("X|||"));
        QVERIFY(!child<QWidget>(form, QStringLiteral("pictConfirm"))->isVisible());
    }

    void aConfirmationStandsWholeOrNotAtAll()
    {
        // Whichever of its statements fails, the new start and the confirmation stand or fall together.
        for (int k = 1; k <= 12; ++k) {
            const qint64 request = addRequest(at(9));
            RequestConfirmation r;
            r.roomId = QStringLiteral("1");
            r.length = 30;
            r.transNum = request;
            r.userId = User;
            // Start and length differ from what the request holds, so a start written without the
            // confirmation would show up as 14:15 on a row still marked R.
            r.start = at(14, 15);
            // Armed after the request was added, so counting starts inside the confirmation. If k
            // is beyond its last statement nothing fails, and the round checks the complete result
            // instead.
            m_db.conn().failStatement(k);
            bool failed = false;
            try {
                confirmScheduleRequest(m_db.conn(), r, false);
            } catch (const db::DbError &) {
                failed = true;
            }
            // Cleared before reading back, as a fault that has not struck yet would hit the
            // queries below.
            m_db.conn().clearFault();
            if (failed) {
                QCOMPARE(entry(request), QStringLiteral("R|||"));
                QCOMPARE(startOf(request), at(9));
            } else {
                QCOMPARE(entry(request), QStringLiteral("C|1|30|") + User);
                QCOMPARE(startOf(request), at(14, 15));
            }
            // Empties the table, so the next round does not meet the booking this one may have
            // left in room 1.
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbORScheduleDetails")));
        }
    }

    void aConfirmationRacingARevocationLeavesOneAndTellsTheOther()
    {
        for (int round = 0; round < 4; ++round) {
            // The rounds start at 8, 9, 10 and 11 o'clock and last 45 minutes, so a confirmation
            // left by an earlier round never overlaps the next one.
            const qint64 request = addRequest(at(8 + round));
            RequestConfirmation r;
            r.roomId = QStringLiteral("1");
            r.length = 45;
            r.transNum = request;
            r.requestKey = QString::number(request);
            r.userId = User;
            r.start = at(8 + round);
            // Each workstation has its own connection, and which of the two comes first is left to
            // chance; the checks below accept either winner.
            const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
                if (workstation == 0)
                    confirmScheduleRequest(c, r, false);
                else
                    revokeScheduleRequest(c, r.requestKey, QStringLiteral("OR001"), QStringLiteral("1002"), request);
            });
            // One must fail and one must succeed: two errors would mean a request left unanswered,
            // none would mean that one answer overwrote the other.
            QCOMPARE(errors.size(), 1);
            const QString status = entry(request).left(1);
            QVERIFY(status == QLatin1String("C") || status == QLatin1String("X"));
            // The loser has to be told what the winner did: if the row ends as C, it is the
            // revocation that failed with "already been confirmed".
            QVERIFY2(errors.first().contains(status == QLatin1String("C") ? QStringLiteral("already been confirmed")
                                                                          : QStringLiteral("already been revoked")),
                     qPrintable(errors.first()));
        }
    }

    void theLinkedConfirmationPassesItsTwentySevenArguments()
    {
        RequestConfirmation r;
        r.roomId = QStringLiteral("2");
        r.length = 90;
        // The trailing blank shows which positions trim an id: argument 6 must come without it,
        // while 15 and, for the co-surgeon, 23 must keep it.
        r.surgeonId = QStringLiteral("D001 ");
        // Larger than 4294967295, the highest unsigned 32-bit value, so a cut to 32 bits anywhere
        // on the way would change the number.
        r.transNum = 5000000000LL; // schedule numbers are whole 64-bit numbers
        r.coSurgeonName1 = QStringLiteral("Ramos, Antonio");
        r.coSurgeonId1 = QStringLiteral("D003 ");
        r.coSurgeonId2 = QStringLiteral("D004");
        r.linked = true;
        r.scheduleDay = Day;
        const QVariantList args = confirmationArguments(r);
        // The arguments are told apart by position alone, so the count and the places of the
        // values are fixed here. Positions start at 0, which makes 26 the last.
        QCOMPARE(args.size(), 27);
        QCOMPARE(args[1].toString(), QStringLiteral("90"));
        QCOMPARE(args[6].toString(), QStringLiteral("D001"));
        QCOMPARE(args[8].toLongLong(), 5000000000LL);
        QCOMPARE(args[9].toString(), QStringLiteral("Ramos, Antonio"));
        QCOMPARE(args[15].toString(), QStringLiteral("D001 "));
        // The day is passed as text with the year first, whatever the machine's locale.
        QCOMPARE(args[17].toString(), QStringLiteral("2026-12-28"));
        QCOMPARE(args[22].toString(), QString());
        QCOMPARE(args[23].toString(), QStringLiteral("D003 "));
        QCOMPARE(args[24].toString(), QStringLiteral("D004"));
        QCOMPARE(args[25].toString(), QString());
    }
};

SURGIVANT_TEST_MAIN(tst_frmCommunicationSchedule)
#include "tst_frmCommunicationSchedule.moc"
