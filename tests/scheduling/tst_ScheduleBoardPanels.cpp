/*
 * Drives the day board's room list and day parameters through their named controls, on a database
 * that is opened and filled before each test. Each test queues the dialogs it expects in a
 * MessageScript, clicks, and then compares the stored rows, the station log, the count of
 * scheduleChanged signals and the state of the panel. The expectations have to be queued before
 * the click that raises them, because the dialogs are answered while the click is still running. A
 * refused entry is checked the other way round: nothing stored and no signal.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "ScheduleBoardPanels.h"
#include "room_queries.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace scheduling;

namespace {

// User and Code are the account that init() inserts and expectValidation() signs with, so the
// expected log lines end in "|1003".
const QString Notification = QStringLiteral("Notification");
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");

// The type and the name must both match. A missing control aborts the run through qFatal, so
// callers use the result without a null check.
template<class W>
W *child(QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qFatal("No control %s", qPrintable(name));
    return w;
}

// QPushButton::click() does nothing on a disabled button, so a test that relies on the click must
// have the button enabled first.
void click(QWidget &form, const char *name) { child<QPushButton>(form, QString::fromLatin1(name))->click(); }

// The row counts the heading as row 0 but the model does not, hence row - 1: row 3 is model row 2.
// visualRect() gives viewport coordinates, so the click goes to the viewport and not to the grid
// itself.
void clickRow(controls::FlexGrid &grid, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row - 1, 2)).center());
}

} // namespace

// The day board's room list and day parameters: each change signed, logged, and handed to the board.
class tst_ScheduleBoardPanels : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Gives each log entry as "Remarks|UserID" in the order written, so one comparison covers the
    // text, the signer, the order and the absence of further entries.
    QStringList logs()
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Remarks, UserID FROM STATION..tbStationLogs ORDER BY StationLogID"));
        while (rs.next())
            rows << rs.text(QStringLiteral("Remarks")) + u'|' + rs.text(QStringLiteral("UserID"));
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        // Room 3 is not active: it stays out of the grid, which shows a heading and two rooms, but
        // it keeps its id, so the next room added gets 4.
        for (const auto &[id, name, status] : {std::tuple{1, "OR 1", "Y"}, std::tuple{2, "OR 2", "Y"}, std::tuple{3, "OR 3", "X"}})
            QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), id},
                                                                       {QStringLiteral("RoomName"), QString::fromLatin1(name)},
                                                                       {QStringLiteral("SortOrder"), 0},
                                                                       {QStringLiteral("Status"), QString::fromLatin1(status)}}));
    }
    // Qt Test calls this after a failed test as well, so the next init() does not meet a database
    // that is still open.
    void cleanup() { m_db.close(); }

    void theBoxesShowTheirListItems_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("dayLength");
        QTest::addColumn<QString>("increment");
        QTest::newRow("one hour, six minutes") << 1 << 6 << "1 hour" << "6 - sch06Minute";
        QTest::newRow("two hours, twelve minutes") << 2 << 12 << "2 hours" << "12 - sch12Minute";
        QTest::newRow("a whole day, an hour") << 24 << 60 << "24 hours" << "60 - sch60Minute";
    }
    void theBoxesShowTheirListItems()
    {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, dayLength);
        QFETCH(QString, increment);
        ScheduleBoardPanels panels;
        panels.ShowScheduleParameters(hours, minutes);
        auto *length = child<QComboBox>(panels, QStringLiteral("cboDaylength_0"));
        auto *step = child<QComboBox>(panels, QStringLiteral("cboDaylength_1"));
        QCOMPARE(length->currentText(), dayLength);
        QCOMPARE(step->currentText(), increment);
        // The boxes can be edited, so currentText() alone could be loose text; findText() shows
        // that it is also one of the list's items.
        QVERIFY(length->findText(dayLength) >= 0);
        QVERIFY(step->findText(increment) >= 0);
        QCOMPARE(length->count(), 24);
        QCOMPARE(step->count(), 11);
    }

    // The last row types bare numbers in place of list items: "8" must be read as 8 hours just as
    // "9 hours" is read as 9.
    void savingTheParametersStoresThemAndTellsTheBoard_data()
    {
        QTest::addColumn<QString>("dayLength");
        QTest::addColumn<QString>("increment");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::newRow("9 hours, 5 minutes") << "9 hours" << "5 - sch05Minute" << 9 << 5;
        QTest::newRow("10 hours, 15 minutes") << "10 hours" << "15 - sch15Minute" << 10 << 15;
        QTest::newRow("typed over") << "8" << "30" << 8 << 30;
    }
    void savingTheParametersStoresThemAndTellsTheBoard()
    {
        QFETCH(QString, dayLength);
        QFETCH(QString, increment);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        ScheduleBoardPanels panels;
        QSignalSpy changed(&panels, &ScheduleBoardPanels::scheduleChanged);
        // The starting 12 hours occur in no data row, so a save that ignored the typed day length
        // would fail.
        panels.ShowScheduleParameters(12, 15);
        child<QComboBox>(panels, QStringLiteral("cboDaylength_0"))->setEditText(dayLength);
        child<QComboBox>(panels, QStringLiteral("cboDaylength_1"))->setEditText(increment);
        MessageScript script;
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule parameters updated successfully."), Notification, ui::Icon::Information);
        click(panels, "cmdParameter_0");
        QVERIFY(script.done());
        // Packs both columns into one number, 9 hours and 5 minutes giving 905. The increments
        // stay below 100, so the two parts cannot run into each other.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT DayLength * 100 + ScheduleIncrement FROM SCHEDULE..tbORApplication")).toInt(),
                 hours * 100 + minutes);
        QCOMPARE(dayParameters(m_db.conn())->dayLength, hours);
        QCOMPARE(dayParameters(m_db.conn())->increment, minutes);
        QCOMPARE(changed.count(), 1);
        // isHidden() reports whether the box itself was hidden; isVisible() would also be false if
        // only its parent were not on screen.
        QVERIFY(child<QGroupBox>(panels, QStringLiteral("pictParameter"))->isHidden());
        QCOMPARE(logs(), QStringList{QStringLiteral("UPDATE SCHEDULE PARAMETERS: DAY LENGTH: %1 INCREMENT: %2|1003").arg(hours).arg(minutes)});
    }

    void parametersThatAreNoNumbersAreRefused()
    {
        ScheduleBoardPanels panels;
        QSignalSpy changed(&panels, &ScheduleBoardPanels::scheduleChanged);
        panels.ShowScheduleParameters(12, 15);
        child<QComboBox>(panels, QStringLiteral("cboDaylength_0"))->setEditText(QStringLiteral("ten hours"));
        MessageScript script;
        // No validation is queued, so the text must be refused before the user is asked to sign.
        script.expectErrorBox();
        click(panels, "cmdParameter_0");
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORApplication")), 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!child<QGroupBox>(panels, QStringLiteral("pictParameter"))->isHidden());
    }

    void addingAndRenamingARoomFromTheList()
    {
        ScheduleBoardPanels panels;
        QSignalSpy changed(&panels, &ScheduleBoardPanels::scheduleChanged);
        panels.ShowRoomList();
        auto &grid = *child<controls::FlexGrid>(panels, QStringLiteral("mshflexORRoom"));
        QCOMPARE(grid.Rows(), 3); // the active rooms
        QCOMPARE(grid.TextMatrix(0, 2), QStringLiteral("Room Name"));
        auto *rename = child<QPushButton>(panels, QStringLiteral("cmdAction_1"));
        // Renaming needs a chosen room, so the button is off until a row is clicked, and off again
        // after each successful save.
        QVERIFY(!rename->isEnabled());

        MessageScript script;
        click(panels, "cmdAction_0");
        // Three spaces count as no name. The refusal comes before signing and leaves the box open
        // for another try.
        QTest::keyClicks(child<QLineEdit>(panels, QStringLiteral("txtAddRoom")), QStringLiteral("   "));
        script.expectMessage(QStringLiteral("Please provide room name."), Notification, ui::Icon::Information);
        click(panels, "cmdAddRoom_0");
        QVERIFY(!child<QGroupBox>(panels, QStringLiteral("pictAddRoom"))->isHidden());
        // The leading spaces must reach the table as typed: blanks matter for the empty check but
        // are not trimmed from the name.
        child<QLineEdit>(panels, QStringLiteral("txtAddRoom"))->setText(QStringLiteral("  Hybrid OR"));
        validation::expectValidation(script, User, Code);
        click(panels, "cmdAddRoom_0");
        QVERIFY(script.done());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RoomName FROM SCHEDULE..tbORRoom WHERE RoomID = 4")).toString(), QStringLiteral("  Hybrid OR"));
        QCOMPARE(grid.Rows(), 4);
        QVERIFY(child<QGroupBox>(panels, QStringLiteral("pictAddRoom"))->isHidden());
        QVERIFY(!rename->isEnabled());

        clickRow(grid, 3); // OR 2, after "  Hybrid OR" and "OR 1"
        QVERIFY(rename->isEnabled());
        click(panels, "cmdAction_1");
        QCOMPARE(child<QLineEdit>(panels, QStringLiteral("txtRoomName"))->text(), QStringLiteral("OR 2"));
        // The trailing space does not make the name a new one: "OR 1 " still clashes with "OR 1".
        // The clash shows only after the user has signed, so the retry below needs a second
        // validation.
        child<QLineEdit>(panels, QStringLiteral("txtRoomName"))->setText(QStringLiteral("OR 1 "));
        validation::expectValidation(script, User, Code);
        script.expectErrorBox(); // the name is another room's
        click(panels, "cmdRoom_0");
        child<QLineEdit>(panels, QStringLiteral("txtRoomName"))->setText(QStringLiteral("Cardio OR"));
        validation::expectValidation(script, User, Code);
        click(panels, "cmdRoom_0");
        QVERIFY(script.done());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RoomName FROM SCHEDULE..tbORRoom WHERE RoomID = 2")).toString(), QStringLiteral("Cardio OR"));
        QVERIFY(!rename->isEnabled());
        // Two signals and two log lines for four attempts: the blank name and the duplicate leave
        // neither. The three spaces after "ADD ROOM:" are the separator and the two that belong to
        // the name.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(logs(), (QStringList{"ADD ROOM:   Hybrid OR ROOM ID: 4 STATUS: 1|1003", "UPDATE ROOM: 2Room: Cardio OR|1003"}));
    }
};

SURGIVANT_TEST_MAIN(tst_ScheduleBoardPanels)
#include "tst_ScheduleBoardPanels.moc"
