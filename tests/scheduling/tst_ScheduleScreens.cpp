/*
 * Drives three scheduling screens against a database that is opened afresh for each test, and
 * checks both what the widgets show and what ends up stored. A test adds its rows first, then
 * builds the form, queues the message boxes and the user validation it expects, and only then
 * clicks. The queue comes before the click because the dialogs come up while the click is still
 * being handled. The database member, the shared patient search and the session's current patient
 * are the state the forms and the tests have in common.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "SharedComponents.h"
#include "ScreenDriving.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmAdmittedPatients.h"
#include "frmEditORSchedule.h"
#include "frmSearchAdmitted.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace scheduling;
using namespace screen_driving;

namespace {

// The titles are compared along with text and icon, so a message under another title is not the
// one a test expects.
const QString Message = QStringLiteral("Message");
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// init stores this user with this code, and the tests that save validate with the pair. The user
// number then turns up in the rows written, for example in "Y1003" after a patient is tagged.
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");

} // namespace

// The edit of a confirmed schedule, the admitted patients with their check tag, and the patient list
// the day board schedules from.
class tst_ScheduleScreens : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Adds a schedule row and returns its TransNum, or 0 when the insert fails. QVERIFY cannot be
    // used here because it returns without a value, so callers that depend on the row compare the
    // result with 0. A nonzero toBeAdmitted leaves IdNum empty: such an entry is tied to its
    // patient by HospNum alone.
    qint64 addEntry(int room, const QDateTime &start, int minutes, const QString &hospNum = QStringLiteral("100001"), int toBeAdmitted = 0)
    {
        if (!m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                         {{QStringLiteral("RecordStatus"), QStringLiteral("C")},
                          {QStringLiteral("RoomID"), room},
                          {QStringLiteral("StartTime"), start},
                          {QStringLiteral("ScheduleDate"), start},
                          {QStringLiteral("Length"), minutes},
                          {QStringLiteral("HospNum"), hospNum},
                          {QStringLiteral("IdNum"), toBeAdmitted ? QString() : QStringLiteral("2612001")},
                          {QStringLiteral("DoctorID1"), QStringLiteral("D001")},
                          {QStringLiteral("DoctorID2"), QStringLiteral("D002")},
                          {QStringLiteral("ToBeAdmitted"), toBeAdmitted}}))
            return 0;
        // The highest TransNum is taken as the key of the row just added, which holds as long as
        // keys ascend and nothing else writes to the table.
        return m_db.scalar(QStringLiteral("SELECT MAX(TransNum) FROM SCHEDULE..tbORScheduleDetails")).toLongLong();
    }
    // A patient counts as admitted through two rows, the master record and an admission dated two
    // days before the base day. The second insert is skipped when the first fails.
    bool addPatient(const QString &hospNum, const QString &idNum, const QString &lastName)
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), hospNum},
                                                                       {QStringLiteral("LastName"), lastName},
                                                                       {QStringLiteral("FirstName"), QStringLiteral("Juan")},
                                                                       {QStringLiteral("MiddleName"), QStringLiteral("Cruz")}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"), {{QStringLiteral("IDNum"), idNum},
                                                                           {QStringLiteral("HospNum"), hospNum},
                                                                           {QStringLiteral("AdmDate"), at(7, 0, -2)}});
    }
    // Packs the columns an edit or a tag may change into one string, so a single comparison also
    // shows that the others stayed put. The nullable columns go through COALESCE because one NULL
    // would turn the whole concatenation into NULL. The notified flag and its user are joined
    // without a bar: an untagged entry ends in "D002|", a tagged one in "D002|Y1003".
    QString entry(qint64 transNum)
    {
        return m_db
            .scalar(QStringLiteral("SELECT CAST(RoomID AS VARCHAR(10)) || '|' || CAST(Length AS VARCHAR(10)) || '|' || "
                                   "COALESCE(DoctorID2, '') || '|' || COALESCE(ORNotified, '') || COALESCE(ORNotifiedUser, '') "
                                   "FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                    {transNum})
            .toString();
    }

    // The edit screen as the list of confirmed schedules opens it.
    void open(frmEditORSchedule &form, qint64 transNum, const QDateTime &start)
    {
        form.setScheduleDate(start);
        form.setProcedureText(QStringLiteral("Appendectomy"), QStringLiteral("Castillo, Roberto"), QStringLiteral("Navarro, Elisa"));
        form.LoadData(QString::number(transNum), QStringLiteral("Dela Cruz, Juan"));
    }

private Q_SLOTS:
    // Runs before each test row. When a check fails here, Qt Test skips the test function, so no
    // test works on a half-filled database.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        for (int id : {1, 2})
            QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), id},
                                                                       {QStringLiteral("RoomName"), QStringLiteral("OR %1").arg(id)},
                                                                       {QStringLiteral("SortOrder"), id},
                                                                       {QStringLiteral("Status"), QStringLiteral("Y")}}));
        // D002 is the second doctor of the entries addEntry makes, and this row gives the name the
        // edit screen is expected to show for it.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QStringLiteral("D002")},
                                                                        {QStringLiteral("LastName"), QStringLiteral("Navarro")},
                                                                        {QStringLiteral("FirstName"), QStringLiteral("Elisa")}}));
        // The search component is handed the open connection, so it can be set up only after
        // m_db.open(). It then moves into the process-wide components, which own it until cleanup.
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
    }
    // The component goes before the database closes, since it was initialised with that
    // connection. Resetting it also keeps it from reaching the next test, which opens its own
    // database.
    void cleanup()
    {
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    // The entry runs from 8:30 for 30 minutes and is stretched to 10:00, which makes 90. Another
    // operation starts in the same room at exactly 10:00, and no clash message is expected: an end
    // that meets the next start is not an overlap.
    void anEditStoresTheLengthTheTeamAndWhoValidatedIt()
    {
        const qint64 own = addEntry(1, at(8, 30), 30);
        QVERIFY(addEntry(1, at(10), 60) > 0); // touching the new end
        MessageScript script;
        frmEditORSchedule form;
        open(form, own, at(8, 30));
        QCOMPARE(child<QComboBox>(form, QStringLiteral("cboRequestRoom"))->currentText(), QStringLiteral("OR 1"));
        QCOMPARE(child<QLabel>(form, QStringLiteral("lblRequest_4"))->text(), QStringLiteral("Navarro, Elisa"));
        // The start is locked in this screen, so an edit changes the length by moving the end.
        QVERIFY(!child<QDateTimeEdit>(form, QStringLiteral("dtpTime_0"))->isEnabled());
        child<QDateTimeEdit>(form, QStringLiteral("dtpTime_1"))->setDateTime(at(10));
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule updated."), Message, ui::Icon::Warning);
        click(form, "Command1");
        QVERIFY(script.done());
        QCOMPARE(entry(own), QStringLiteral("1|90|D002|"));
        // No WHERE is needed: the log began empty with this test's database. The row pairs the
        // user who validated with the admission number of the entry.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT UserID || '|' || Idnum FROM STATION..tbStationLogs")).toString(),
                 User + QStringLiteral("|2612001"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Description FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"), {own}).toString(),
                 QStringLiteral("Patient Name :Dela Cruz, Juan Procedure :Appendectomy Surgeon: Anesthesiologist :Navarro, Elisa "));
    }

    void eachEditRefusalWritesNothing_data()
    {
        QTest::addColumn<bool>("unknownKey");
        QTest::addColumn<int>("endMinutes");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such entry") << true << 60 << "Please provide OR Room.";
        QTest::newRow("end at the start") << false << 0 << "Invalid time.";
    }
    // No validation is queued, so the refusal has to come before the user is asked for a code. The
    // unchanged 60 minutes show that nothing was written.
    void eachEditRefusalWritesNothing()
    {
        QFETCH(bool, unknownKey);
        QFETCH(int, endMinutes);
        QFETCH(QString, message);
        const qint64 own = addEntry(1, at(8), 60);
        MessageScript script;
        frmEditORSchedule form;
        // With one entry in the table, its key plus 100 matches no row, so the form opens with no
        // room to show and the save stops at the room check.
        open(form, unknownKey ? own + 100 : own, at(8));
        child<QDateTimeEdit>(form, QStringLiteral("dtpTime_1"))->setDateTime(at(8).addSecs(endMinutes * 60));
        script.expectMessage(message, Message, ui::Icon::Critical);
        click(form, "Command1");
        QVERIFY(script.done());
        QCOMPARE(entry(own), QStringLiteral("1|60|D002|"));
    }

    // The edit moves the end from 23:30 to 0:30, which overlaps the operation from midnight to
    // 1:00 by half an hour. That operation is stored under the next date, so a search limited to
    // the day of the start would miss it.
    void anEditPastMidnightClashesWithTheNextDay()
    {
        const qint64 own = addEntry(2, at(23, 0), 30);
        QVERIFY(addEntry(2, at(0, 0, 1), 60) > 0);
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("ORRequireAnestSchedule"), QStringLiteral("0")}}));
        MessageScript script;
        frmEditORSchedule form;
        open(form, own, at(23, 0));
        child<QDateTimeEdit>(form, QStringLiteral("dtpTime_1"))->setDateTime(at(0, 30, 1));
        // The base day is 12/28/2026, hence the 29th in the text. The answer No gives up the edit
        // before any validation, and the length stays 30.
        script.expectMessage(QStringLiteral("An operation is already scheduled in this room on 12/29/2026 from 12:00:00 AM-01:00:00 AM. "
                                            "Would you like to continue for an ER case?"),
                             Confirmation, ui::Icon::Information, QMessageBox::No);
        click(form, "Command1");
        QVERIFY(script.done());
        QCOMPARE(entry(own), QStringLiteral("2|30|D002|"));
    }

    // Both patients are admitted, yet their entries still carry the to-be-admitted mark. That is
    // what puts them on this list, and tagging one must leave the other alone.
    void admittedPatientsAreCheckedOffOneByOne()
    {
        QVERIFY(addPatient(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz")));
        QVERIFY(addPatient(QStringLiteral("100002"), QStringLiteral("2612002"), QStringLiteral("Garcia")));
        const qint64 first = addEntry(1, at(9), 60, QStringLiteral("100001"), 1);
        const qint64 second = addEntry(1, at(11), 60, QStringLiteral("100002"), 1);
        MessageScript script;
        frmAdmittedPatients form;
        auto *grid = child<controls::FlexGrid>(form, QStringLiteral("mshflexAdmitted"));
        // The header counts as a row: three rows mean two patients. The form has filled itself
        // during construction, so the data had to be there before it.
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(child<QLabel>(form, QStringLiteral("lblRecNum"))->text(), QStringLiteral("1  out of  2"));
        QVERIFY(!child<QPushButton>(form, QStringLiteral("cmdPending_1"))->isEnabled());

        // "Search By" counts: an admission number is not taken for a name.
        auto *by = child<QComboBox>(form, QStringLiteral("cboBySearch"));
        by->setCurrentIndex(by->findText(QStringLiteral("Adm #")));
        child<QLineEdit>(form, QStringLiteral("txtSearch"))->setText(QStringLiteral("2612002"));
        click(form, "cmdSearch");
        QCOMPARE(grid->Rows(), 2);
        // Column 9 carries the entry's TransNum, which ties the grid row to the schedule row that
        // gets tagged.
        QCOMPARE(grid->TextMatrix(1, 9), QString::number(second));

        clickRow(*grid, 1);
        script.expectMessage(QStringLiteral("Are you sure you want to tag this patient as already checked?"), Confirmation,
                             ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Successful! Patient was removed from the list."), Notification, ui::Icon::Warning);
        click(form, "cmdPending_1");
        QVERIFY(script.done());
        QCOMPARE(entry(second), QStringLiteral("1|60|D002|Y") + User);
        QCOMPARE(entry(first), QStringLiteral("1|60|D002|"));

        // A second form reads the database again, which shows that the tagged patient is gone from
        // the stored list and not just from the first grid.
        frmAdmittedPatients again;
        QCOMPARE(child<controls::FlexGrid>(again, QStringLiteral("mshflexAdmitted"))->Rows(), 2);
        QCOMPARE(child<controls::FlexGrid>(again, QStringLiteral("mshflexAdmitted"))->TextMatrix(1, 9), QString::number(first));
    }

    // An empty list disables the grid. The search that later finds a row must enable it again, or
    // the row could be seen but not selected.
    void anEmptyAdmittedListTakesTheRowsOfALaterSearch()
    {
        MessageScript script;
        frmAdmittedPatients form;
        auto *grid = child<controls::FlexGrid>(form, QStringLiteral("mshflexAdmitted"));
        QVERIFY(!grid->isEnabled());
        // Clicking where no patient is listed must pass silently: nothing is queued in the script
        // for it.
        clickRow(*grid, 1);
        QVERIFY(addPatient(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz")));
        addEntry(1, at(9), 60, QStringLiteral("100001"), 1);
        // The search type is left as it starts, and the lower-case fragment still finds "Dela
        // Cruz".
        child<QLineEdit>(form, QStringLiteral("txtSearch"))->setText(QStringLiteral("dela"));
        click(form, "cmdSearch");
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->Rows(), 2);
        QVERIFY(script.done());
    }

    // Two steps are kept apart here: one click loads the row into the session's current patient,
    // and the double click makes it the form's result.
    void thePatientListHandsTheDoubleClickedRowToTheBoard()
    {
        QVERIFY(addPatient(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz")));
        QVERIFY(addPatient(QStringLiteral("100002"), QStringLiteral("2612002"), QStringLiteral("Garcia")));
        MessageScript script;
        frmSearchAdmitted form;
        // The form is shown because the double click below is sent as a real mouse event to a
        // point in the viewport, which needs a laid-out grid.
        form.show();
        auto *grid = child<controls::FlexGrid>(form, QStringLiteral("MSHFlexList"));
        QCOMPARE(grid->Rows(), 3);
        QVERIFY(!child<QPushButton>(form, QStringLiteral("Command1"))->isEnabled());
        QCOMPARE(child<QLabel>(form, QStringLiteral("lblRecNum"))->text(), QStringLiteral("1  out of  2"));
        // The order of the list is not assumed. With two patients, Garcia is in row 1 or else in
        // row 2.
        const int row = grid->TextMatrix(1, 1) == QLatin1String("100002") ? 1 : 2;
        clickRow(*grid, row);
        const core::PatientContext &patient = core::session().CurrentPatient;
        QCOMPARE(patient.HospNum, QStringLiteral("100002"));
        QCOMPARE(patient.PatientName, QStringLiteral("Garcia, Juan Cruz"));
        QCOMPARE(patient.InOut, QStringLiteral("I"));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(*grid, row));
        // QVERIFY leaves the test when nothing was chosen, so the two lines below never read an
        // empty result.
        QVERIFY(form.chosen());
        QCOMPARE(form.chosen()->idNum, QStringLiteral("2612002"));
        QCOMPARE(form.chosen()->hospNum, QStringLiteral("100002"));
        QVERIFY(script.done());
    }

    // The admission disappears between the filling of the list and the click. The click looks it
    // up again, finds nothing, and must neither half-fill the session nor choose the row.
    void aRowWhoseAdmissionIsGoneLeavesTheCurrentPatient()
    {
        QVERIFY(addPatient(QStringLiteral("100001"), QStringLiteral("2612001"), QStringLiteral("Dela Cruz")));
        MessageScript script;
        frmSearchAdmitted form;
        auto *grid = child<controls::FlexGrid>(form, QStringLiteral("MSHFlexList"));
        // A recognisable name is put in the session first, so that a patient cleared by mistake
        // would show as well as one overwritten.
        core::session().CurrentPatient.PatientName = QStringLiteral("Before, Ana");
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient")));
        script.expectMessage(QStringLiteral("No Records Found."), Notification, ui::Icon::Information);
        clickRow(*grid, 1);
        QVERIFY(script.done());
        QCOMPARE(core::session().CurrentPatient.PatientName, QStringLiteral("Before, Ana"));
        QVERIFY(!form.chosen());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the build to link.
SURGIVANT_TEST_MAIN(tst_ScheduleScreens)
#include "tst_ScheduleScreens.moc"
