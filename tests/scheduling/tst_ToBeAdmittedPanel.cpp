/*
 * Books patients who are not admitted yet through the day board's entry panel and compares the
 * stored schedule row with what was typed or looked up. Most of the work is shared: fill completes
 * the panel except for the patient, save queues the validation and the success message before it
 * clicks, and stored reads the row back as one string. Each refusal starts from a complete panel
 * and spoils a single thing, so the message can be traced to that fault. The database and the
 * search components are renewed for each test, in an order that matters at both ends.
 */
#include "ComponentFactory.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ScreenDriving.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "ToBeAdmittedPanel.h"
#include "UserValidationScript.h"
#include "entry_queries.h"
#include "frmPickList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace scheduling;
using namespace screen_driving;

namespace {

const QString Notification = QStringLiteral("Notification");
// init adds this user with this code, and save answers the validation with them.
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");

// Index 0 is the patient name, 2 the procedure, 4 the surgeon and 6 the anesthesiologist, as the
// tests below use them. The result is dereferenced at once, so the index must belong to an
// existing field.
QLineEdit &field(QWidget &w, int index) { return *child<QLineEdit>(w, QStringLiteral("txtAdmitted_%1").arg(index)); }

} // namespace

// The day board's entry for a patient not admitted yet: typed or looked up, each refusal before the save,
// a start off the hour, and the booking as stored.
class tst_ToBeAdmittedPanel : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    QDate m_day; // three days after the server's
    // Optional, so that it can be built after the database opens and destroyed before it closes,
    // rather than live as long as the test object.
    std::optional<SearchComponents> m_components;

    // findText gives -1 for a text that is not listed, and the box is then left without a
    // selection. A wrong text therefore does not fail here but shows later, as a refusal or as an
    // empty column.
    void choose(QComboBox &box, const QString &text) { box.setCurrentIndex(box.findText(text)); }
    // Setting the text does not emit editingFinished as leaving the field would, so the end stays
    // as given here and is not worked out from the start.
    void setTimes(ToBeAdmittedPanel &panel, const QString &start, const QString &end)
    {
        child<QComboBox>(panel, QStringLiteral("cboStartTime_0"))->setEditText(start);
        child<QComboBox>(panel, QStringLiteral("cboStartTime_1"))->setEditText(end);
    }
    // Everything but the patient: room, day 10 to 11 AM, procedure, surgeon and anesthesiologist looked up.
    void fill(MessageScript &script, ToBeAdmittedPanel &panel)
    {
        choose(*child<QComboBox>(panel, QStringLiteral("cboAdmitted")), QStringLiteral("OR 1"));
        choose(*child<QComboBox>(panel, QStringLiteral("cboPatientClass")), QStringLiteral("PRIVATE"));
        child<QDateEdit>(panel, QStringLiteral("dtpAdmitted_0"))->setDate(m_day);
        setTimes(panel, QStringLiteral("10:00:00 AM"), QStringLiteral("11:00:00 AM"));
        // Each pick is queued before its button is clicked, because the list opens and is answered
        // within the click. The codes come back in the stored row: OR001, then D1 as surgeon and
        // D2 as anesthesiologist.
        pick(script, QStringLiteral("OR001"));
        click(panel, "cmdProc");
        pick(script, QStringLiteral("D1"));
        click(panel, "cmdDoctor1");
        pick(script, QStringLiteral("D2"));
        click(panel, "cmdDoctor2");
    }
    // Joins twelve columns with bars, counted from 0: length is 3, hospital number 4, sex 6 and
    // name 11. Columns that may be NULL go through COALESCE, since one NULL would blank the whole
    // string. There is no WHERE, so it suits a test that has stored a single booking.
    QString stored()
    {
        return m_db
            .scalar(QStringLiteral("SELECT RecordStatus || '|' || CAST(ToBeAdmitted AS VARCHAR(5)) || '|' || CAST(RoomID AS VARCHAR(10)) || '|' || "
                                   "CAST(Length AS VARCHAR(10)) || '|' || COALESCE(HospNum, '') || '|' || COALESCE(Age, '') || '|' || "
                                   "COALESCE(Sex, '') || '|' || COALESCE(PatientClass, '') || '|' || COALESCE(ProcedureCode, '') || '|' || "
                                   "COALESCE(DoctorID1, '') || '|' || COALESCE(DoctorID2, '') || '|' || COALESCE(PatientName, '') "
                                   "FROM SCHEDULE..tbORScheduleDetails"))
            .toString();
    }
    void save(MessageScript &script, ToBeAdmittedPanel &panel)
    {
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule successfully saved."), Notification, ui::Icon::Information);
        click(panel, "cmdAdmittedOption_0");
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        QVERIFY(addActiveRoom(m_db, 1, QStringLiteral("OR 1")));
        QVERIFY(addAppendectomy(m_db));
        QVERIFY(addDoctors(m_db, {{"D1", "Ramos", "Jose"}, {"D2", "Uy", "Grace"}}));
        // One active and one inactive class: the panel is expected to offer just PRIVATE.
        for (const auto &[id, name, status] : {std::tuple{1, "PRIVATE", 1}, std::tuple{2, "CHARITY", 0}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbcoPatientClass"), {{QStringLiteral("PatientClassID"), id},
                                                                                  {QStringLiteral("Classification"), QString::fromLatin1(name)},
                                                                                  {QStringLiteral("Status"), status}}));
        // This patient has a master record but no admission, which is the case the panel is for.
        // Sex and birth date are there so that the look-up has something to fill in.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), QStringLiteral("100001")},
                                                                       {QStringLiteral("LastName"), QStringLiteral("Dela Cruz")},
                                                                       {QStringLiteral("FirstName"), QStringLiteral("Juan")},
                                                                       {QStringLiteral("MiddleName"), QStringLiteral("Reyes")},
                                                                       {QStringLiteral("Sex"), QStringLiteral("F")},
                                                                       {QStringLiteral("BirthDate"), QDateTime(QDate(2000, 2, 29), QTime(0, 0))}}));
        QVERIFY(m_components.emplace(m_db, true).ok());
        // The day comes from the database server's clock rather than the test machine's. Three
        // days ahead, 10 AM is in the future at whatever hour the tests run, and taking three days
        // off gives the server's today again.
        m_day = m_db.scalar(QStringLiteral("SELECT GETDATE()")).toDateTime().date().addDays(3);
    }
    // The components were built on m_db, so they are released while it is still open.
    void cleanup()
    {
        m_components.reset();
        m_db.close();
    }

    // The typed name turns to capitals as it is entered. Nobody was looked up, so hospital number,
    // age and sex are stored empty, which gives the run of four bars between 60 and PRIVATE.
    void aTypedPatientIsBookedWithoutAHospitalNumber()
    {
        MessageScript script;
        ToBeAdmittedPanel panel;
        panel.LoadPatientClasses();
        QCOMPARE(child<QComboBox>(panel, QStringLiteral("cboPatientClass"))->count(), 1);
        panel.open();
        QVERIFY(panel.isVisible());
        fill(script, panel);
        QTest::keyClicks(&field(panel, 0), QStringLiteral("santos, ana"));
        QCOMPARE(field(panel, 0).text(), QStringLiteral("SANTOS, ANA"));
        save(script, panel);
        QVERIFY(script.done());
        QCOMPARE(stored(), QStringLiteral("C|1|1|60||||PRIVATE|OR001|D1|D2|SANTOS, ANA"));
        QVERIFY(!panel.isVisible());
    }

    void aSearchedPatientKeepsTheNumberUntilTheNameIsTypedOver_data()
    {
        QTest::addColumn<bool>("typedOver");
        QTest::addColumn<QString>("expected");
        // The expected text is hospital number, sex and surname. Typing another name drops the
        // number, since it would tie the booking to the wrong patient, while the sex filled in by
        // the look-up stays.
        QTest::newRow("as found") << false << "100001|F|DELA CRUZ";
        QTest::newRow("typed over") << true << "|F|SANTOS";
    }
    void aSearchedPatientKeepsTheNumberUntilTheNameIsTypedOver()
    {
        QFETCH(bool, typedOver);
        QFETCH(QString, expected);
        MessageScript script;
        ToBeAdmittedPanel panel;
        panel.open();
        fill(script, panel);
        pick(script, QStringLiteral("100001"));
        click(panel, "Command1");
        QCOMPARE(field(panel, 0).text(), QStringLiteral("Dela Cruz, Juan Reyes"));
        QVERIFY(child<QRadioButton>(panel, QStringLiteral("optSex_1"))->isChecked());
        // The age is counted to the server's today and not to the day of the operation, so a
        // birthday between the two does not change it.
        const QDate today = m_day.addDays(-3);
        QCOMPARE(child<QLineEdit>(panel, QStringLiteral("txtAge"))->text(), QString::number(completedYears(QDate(2000, 2, 29), today)));
        if (typedOver) {
            // Selecting first makes the keys replace the found name. Real key events are sent
            // because setText does not emit textEdited, so it would not pass for a user's typing.
            field(panel, 0).selectAll();
            QTest::keyClicks(&field(panel, 0), QStringLiteral("Santos"));
        }
        save(script, panel);
        QVERIFY(script.done());
        const QStringList row = stored().split(u'|');
        // Just the surname is compared, in capitals, because a found name is shown in mixed case
        // and a typed one in capitals. A name without a comma, such as the typed one, is taken
        // whole.
        QCOMPARE(QStringList({row[4], row[6], row[11].section(u',', 0, 0).toUpper()}).join(u'|'), expected);
    }

    void eachRefusalStoresNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "name" << "Incomplete data. Please enter patient name.";
        QTest::newRow("no room") << "room" << "Incomplete data. Please select OR room.";
        QTest::newRow("surgeon typed without look-up") << "surgeon" << "Incomplete data. Please enter Surgeon.";
        QTest::newRow("procedure typed without look-up") << "procedure" << "Incomplete data. Please enter Procedure.";
        QTest::newRow("anesthesiologist typed without look-up") << "anesthesiologist" << "Incomplete data. Please enter Anesthesiologist.";
        QTest::newRow("time already passed") << "past"
                                             << "Invalid Schedule Date and Time.\r\n\r\nIt must not be the same or earlier than the current date and time.";
        QTest::newRow("room not in the build file") << "gone" << "Invalid OR Room. Please check build file of rooms.";
        QTest::newRow("end equals start") << "end" << "Invalid Ending Time! Ending Time must not be equal or earlier than the Starting Time. ";
    }
    // No validation is queued, so each refusal must come before the user is asked for a code.
    // Afterwards the panel is still open for correction and the table is empty.
    void eachRefusalStoresNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        MessageScript script;
        ToBeAdmittedPanel panel;
        panel.open();
        fill(script, panel);
        if (fault != QLatin1String("name"))
            field(panel, 0).setText(QStringLiteral("SANTOS, ANA"));
        if (fault == QLatin1String("room"))
            child<QComboBox>(panel, QStringLiteral("cboAdmitted"))->setCurrentIndex(-1);
        // These fields were filled by a look-up in fill. Typing over one leaves text in it but no
        // picked code behind it, and the save must refuse it as if it were empty.
        const std::map<QString, int> typedOver{{QStringLiteral("surgeon"), 4}, {QStringLiteral("procedure"), 2}, {QStringLiteral("anesthesiologist"), 6}};
        if (const auto it = typedOver.find(fault); it != typedOver.end()) {
            field(panel, it->second).selectAll();
            QTest::keyClicks(&field(panel, it->second), QStringLiteral("Other"));
        }
        if (fault == QLatin1String("past")) {
            // Midnight at the start of the server's today is never later than now, so this fails
            // as past at any time of day.
            child<QDateEdit>(panel, QStringLiteral("dtpAdmitted_0"))->setDate(m_day.addDays(-3));
            setTimes(panel, QStringLiteral("12:00:00 AM"), QStringLiteral("01:00:00 AM"));
        }
        // The room is deleted after it was selected, so the box still shows OR 1 and the save has
        // to look in the table to notice.
        if (fault == QLatin1String("gone"))
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbORRoom")));
        // An end equal to the start would make a length of 0. This is the one refusal shown with
        // the critical icon.
        if (fault == QLatin1String("end"))
            setTimes(panel, QStringLiteral("10:00:00 AM"), QStringLiteral("10:00:00 AM"));
        script.expectMessage(message, Notification, fault == QLatin1String("end") ? ui::Icon::Critical : ui::Icon::Information);
        click(panel, "cmdAdmittedOption_0");
        QVERIFY(script.done());
        QVERIFY(panel.isVisible());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleDetails")).toInt(), 0);
    }

    // From 10:30 the next whole hour is 11:00, so the label shows 30 minutes and the stored length
    // is 30. The stored start keeps its half hour and is not rounded.
    void aStartOffTheHourEndsOnTheNextWholeHour()
    {
        MessageScript script;
        ToBeAdmittedPanel panel;
        panel.open();
        fill(script, panel);
        field(panel, 0).setText(QStringLiteral("SANTOS, ANA"));
        auto *start = child<QComboBox>(panel, QStringLiteral("cboStartTime_0"));
        start->setEditText(QStringLiteral("10:30 AM"));
        // Setting the text from code does not count as finishing the edit, so the signal is raised
        // by hand to make the panel work out the end.
        QMetaObject::invokeMethod(start->lineEdit(), "editingFinished");
        QCOMPARE(child<QComboBox>(panel, QStringLiteral("cboStartTime_1"))->currentText(), QStringLiteral("11:00:00 AM"));
        QCOMPARE(child<QLabel>(panel, QStringLiteral("lblSchedule_35"))->text(), QStringLiteral("30"));
        save(script, panel);
        QVERIFY(script.done());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT StartTime FROM SCHEDULE..tbORScheduleDetails")).toDateTime(), QDateTime(m_day, QTime(10, 30)));
        QCOMPARE(stored().section(u'|', 3, 3), QStringLiteral("30"));
    }
};

// As the class is declared in a source file, its moc output is included below it; without that the
// Q_OBJECT members would have no definition.
SURGIVANT_TEST_MAIN(tst_ToBeAdmittedPanel)
#include "tst_ToBeAdmittedPanel.moc"
