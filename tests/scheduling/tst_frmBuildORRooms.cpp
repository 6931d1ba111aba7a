/*
 * Drives the room-building form through its own widgets and then checks both what the form shows
 * and what the tables hold. init() seeds four rooms, two procedures, one assignment and one user,
 * and the figures 4, 150 and 151 in the tests follow from that seed. Dialogs and message boxes are
 * queued on a MessageScript before the click that raises them, and done() then tells whether the
 * queue was used up. Faults are armed on the shared connection to make a chosen statement fail.
 * The last two tests leave the form out and call the room query from several connections at once.
 */
#include "ProcessState.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "GridMouse.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReportPreview.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "frmBuildORRooms.h"
#include "frmTransaction_UserValidation.h"
#include "frmPickList.h"
#include "frmReportMedicationsheet.h"
#include "room_queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSet>

using namespace scheduling;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// User and Code are the credentials that init() stores and the scripted validations enter; the id
// comes back as the second field of the expected log rows.
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");

// Stops the whole run through qFatal when no control of that type and name exists, so callers can
// use the result without a null test. The search goes down through nested containers, so controls
// inside group boxes are found too.
template<class W>
W *child(QWidget &form, const char *name)
{
    W *w = form.findChild<W *>(QString::fromLatin1(name));
    if (!w)
        qFatal("No control %s", name);
    return w;
}

// QAbstractButton::click() does nothing on a disabled button, so a button that is wrongly disabled
// shows up as script entries left over and not as an error here.
void click(QWidget &form, const char *name) { child<QPushButton>(form, name)->click(); }

// Clears the box first because keyClicks inserts at the cursor. Real key events are sent, so the
// box sees the same signals and input limits as with a user, and blanks in the text are typed as
// they stand.
void type(QWidget &form, const char *name, const QString &text)
{
    QLineEdit *box = child<QLineEdit>(form, name);
    box->clear();
    QTest::keyClicks(box, text);
}

// Starts at row 1 because row 0 holds the headings. A grid without data still counts two rows, so
// the tests check for emptiness with Rows() and not with this list.
QStringList column(controls::FlexGrid &grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.Rows(); ++row)
        cells << grid.TextMatrix(row, col);
    return cells;
}

QStringList items(QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

// setCurrentIndex() alone does not emit activated, which Qt keeps for a choice made by the user,
// so the signal is sent by hand to set off whatever the form does on a choice.
void chooseRoom(QComboBox &box, const QString &name)
{
    const int index = box.findText(name);
    // A failed check returns from this helper and not from the calling test, but it does keep an
    // index of -1 from being set and signalled.
    QVERIFY2(index >= 0, qPrintable(name));
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
}

// Must be called before the click that opens the pick list, since it just queues the answer. The
// code is captured by value because the handler runs later, when the dialog is up and this call
// has long returned.
void pickProcedure(MessageScript &script, const QString &code)
{
    script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
        QVERIFY(list.selectCode(code));
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

} // namespace

// The rooms screen as the operating room uses it: rooms added, renamed and taken out of use, procedures
// assigned, removed and printed, each change signed and logged together with it.
Q_DECLARE_METATYPE(db::FaultPoint)
Q_DECLARE_METATYPE(db::Fault)

class tst_frmBuildORRooms : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The status is a QVariant so that a NULL can be stored as well as a letter. Inside the class
    // this name hides scheduling::addRoom, which is why the workstation tests call that one with
    // its namespace.
    bool addRoom(qint64 id, const QString &name, const QVariant &status)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), id},
                                                                  {QStringLiteral("RoomName"), name},
                                                                  {QStringLiteral("SortOrder"), 0},
                                                                  {QStringLiteral("RevenueID"), QStringLiteral("OR")},
                                                                  {QStringLiteral("Status"), status}});
    }
    bool addProcedure(const QString &code, const QString &name)
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), {{QStringLiteral("OtherRevenueID"), code},
                                                                             {QStringLiteral("OtherRevenue"), name},
                                                                             {QStringLiteral("OtherSectionID"), QStringLiteral("OR")}});
    }
    // The room's name is stored in the assignment row beside its id, so a rename in the room table
    // leaves an old name here until the pair is written again.
    bool assign(qint64 roomId, const QString &roomName, const QString &code, const QString &name)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbProcedureRoom"), {{QStringLiteral("RoomID"), roomId},
                                                                          {QStringLiteral("RoomName"), roomName},
                                                                          {QStringLiteral("Code"), code},
                                                                          {QStringLiteral("ProcedureDesc"), name}});
    }
    // Returns the log in the order written, one string per row. The last field, Idnum, is empty in
    // the rows these tests expect, hence the closing bar in texts such as "...|1003|OR|".
    QStringList logs()
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Remarks, UserID, StationID, Idnum FROM STATION..tbStationLogs ORDER BY StationLogID"));
        while (rs.next())
            rows << rs.text(QStringLiteral("Remarks")) + u'|' + rs.text(QStringLiteral("UserID")) + u'|' + rs.text(QStringLiteral("StationID"))
                        + u'|' + rs.text(QStringLiteral("Idnum"));
        return rows;
    }
    // A NULL status reads as an empty part after the bar, because joining a NULL would make the
    // whole text NULL. A room that is not there gives an empty string, which is what the
    // unanswered-commit rows compare with.
    QString room(qint64 id)
    {
        return m_db.scalar(QStringLiteral("SELECT RoomName || '|' || COALESCE(Status, '') FROM SCHEDULE..tbORRoom WHERE RoomID = ?"), {id})
            .toString();
    }
    // Sorted by code and room, so the comparisons do not depend on the order in which pairs were
    // deleted and inserted again.
    QStringList assignments()
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT Code, RoomID, RoomName FROM SCHEDULE..tbProcedureRoom ORDER BY Code, RoomID"));
        while (rs.next())
            rows << rs.text(QStringLiteral("Code")) + u'@' + rs.text(QStringLiteral("RoomID")) + u'|' + rs.text(QStringLiteral("RoomName"));
        return rows;
    }

private Q_SLOTS:
    // Runs before each test and before each data row, so no test sees the rooms or logs of
    // another. The form has to be built after this, since the tests expect it to show the seeded
    // rows as soon as it exists.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        QVERIFY(addRoom(1, QStringLiteral("OR 1"), QStringLiteral("Y")));
        // No status at all: the form is expected to treat such a room as active, list it for
        // picking, and store "Y" once it is saved with the tick set.
        QVERIFY(addRoom(2, QStringLiteral("OR 2"), QVariant()));
        QVERIFY(addRoom(3, QStringLiteral("OR 3"), QStringLiteral("X")));
        // The gap in the ids tells "highest plus one" from "count plus one": the next id must be
        // 151, not 5.
        QVERIFY(addRoom(150, QStringLiteral("OR 150"), QStringLiteral("Y")));
        QVERIFY(addProcedure(QStringLiteral("OR001"), QStringLiteral("Appendectomy")));
        QVERIFY(addProcedure(QStringLiteral("OR002"), QStringLiteral("Cholecystectomy")));
        QVERIFY(assign(1, QStringLiteral("OR 1"), QStringLiteral("OR002"), QStringLiteral("Cholecystectomy")));
        core::sharedComponents().CodeSearch = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        core::sharedComponents().CodeSearch->setConnection(m_db.conn());
        // Session values are global; the print test looks for both of these texts on the page.
        core::session().HospitalInfo.Company = QStringLiteral("Mercy Valley General Hospital");
        core::session().HospitalInfo.Address1 = QStringLiteral("1200 Riverside Avenue, Northfield");
    }
    void cleanup()
    {
        // The shared component was given this test's connection in init(), so it is let go before
        // the database behind it closes.
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    void opensOnTheRoomsWithTheirIdsWholeAndTheActiveOnesToPick()
    {
        frmBuildORRooms form;
        auto &grid = *child<controls::FlexGrid>(form, "mshORRooms");
        // The ids come in number order and unshortened; sorted as text, 150 would stand before 2.
        QCOMPARE(column(grid, 0), (QStringList{"1", "2", "3", "150"}));
        QCOMPARE(column(grid, 2), (QStringList{"Active", "Active", "Inactive", "Active"}));
        QCOMPARE(child<QLineEdit>(form, "txtRoomID")->text(), QStringLiteral("151"));
        // The boxes are sorted by name, so "OR 150" comes before "OR 2" because '1' sorts before
        // '2'. OR 3 is missing because its status is "X".
        QCOMPARE(items(*child<QComboBox>(form, "cboRoom")), (QStringList{"OR 1", "OR 150", "OR 2"}));
        QCOMPARE(items(*child<QComboBox>(form, "cboRoomSearch")), (QStringList{"OR 1", "OR 150", "OR 2"}));
        // The edit frame stays disabled until a row is double-clicked, and Remove stays hidden
        // until a look-up finds an assigned procedure.
        QVERIFY(!child<QGroupBox>(form, "Frame1_1")->isEnabled());
        QVERIFY(child<QPushButton>(form, "cmdRemove")->isHidden());
        QVERIFY(!child<QCheckBox>(form, "chkActive")->isChecked());
    }

    void anEmptyRoomTableOffersIdOneAndNoRoomToAssign()
    {
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbProcedureRoom")));
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbORRoom")));
        frmBuildORRooms form;
        QCOMPARE(child<QLineEdit>(form, "txtRoomID")->text(), QStringLiteral("1"));
        // The heading row plus one blank row: a grid without rooms never goes below two.
        QCOMPARE(child<controls::FlexGrid>(form, "mshORRooms")->Rows(), 2);
        QCOMPARE(child<QComboBox>(form, "cboRoom")->count(), 0);
        MessageScript script;
        pickProcedure(script, QStringLiteral("OR001"));
        // No validation is scripted between the pick and this message, so the missing room has to
        // be refused before the user is asked to sign.
        script.expectMessage(QStringLiteral("Please select room to assign procedure."), Notification, ui::Icon::Information);
        click(form, "cmdSearch");
        click(form, "cmdSaveProc");
        QVERIFY(script.done());
    }

    // An empty refusal marks a row that must succeed; stored is then the name and status of room
    // 151. In the other rows stored is unused and the table must stay as seeded.
    void addingARoom_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        QTest::newRow("active") << "OR 5" << true << "" << "OR 5|Y";
        // Blanks around a name are stored as typed. They are ignored just for the tests on an
        // empty name and on a twin, as the rows below show.
        QTest::newRow("inactive, blanks kept") << "  Endoscopy " << false << "" << "  Endoscopy |X";
        QTest::newRow("blanks only") << "   " << true << "Please enter name of OR room." << "";
        // Without its blanks and in capitals, " or 2  " equals the seeded "OR 2", so it counts as
        // taken.
        QTest::newRow("a twin apart from case and blanks") << " or 2  " << true << "New room was not saved. Room name already exists." << "";
        QTest::newRow("an inactive twin") << "OR 3" << false << "New room was not saved. Room name already exists." << "";
    }
    void addingARoom()
    {
        QFETCH(QString, typed);
        QFETCH(bool, active);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        frmBuildORRooms form;
        type(form, "txtRoomName", typed);
        child<QCheckBox>(form, "chkActive")->setChecked(active);
        MessageScript script;
        // The order matters: a good name leads to the signing and then the success message, while
        // a refused name gives its message with no signing before it.
        if (refusal.isEmpty()) {
            validation::expectValidation(script, User, Code);
            script.expectMessage(QStringLiteral("Room successfully added."), Notification, ui::Icon::Information);
        } else {
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        }
        click(form, "cmdAdd");
        QVERIFY(script.done());
        if (refusal.isEmpty()) {
            QCOMPARE(room(151), stored);
            // The log writes the tick as 1 or 0 where the table has Y or X: "OR 5" with the tick
            // gives "ADD ROOM: OR 5 ROOM ID: 151 STATUS: 1|1003|OR|".
            QCOMPARE(logs(), QStringList{QStringLiteral("ADD ROOM: %1 ROOM ID: 151 STATUS: %2|1003|OR|").arg(typed, active ? "1" : "0")});
            QCOMPARE(child<QLineEdit>(form, "txtRoomID")->text(), QStringLiteral("152"));
            QCOMPARE(child<QLineEdit>(form, "txtRoomName")->text(), QString());
            QVERIFY(!child<QCheckBox>(form, "chkActive")->isChecked());
            // An inactive room is stored but must not appear among the rooms a procedure can be
            // assigned to, so finding it has to agree with the tick.
            QCOMPARE(child<QComboBox>(form, "cboRoom")->findText(typed) >= 0, active);
        } else {
            QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORRoom")), 4);
            QVERIFY(logs().isEmpty());
        }
    }

    // An add whose COMMIT goes unanswered is looked up by its drawn id: found, it is added as ever;
    // otherwise the error box says what became of it.
    void anAddWhoseCommitGoesUnansweredIsLookedUp_data()
    {
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("stored");
        const QString box = QStringLiteral("\r\n\r\nPlease notify your IT department.");
        // The fault comes after the engine has done the commit, so the room exists although the
        // answer was lost; the look-up finds 151 and the user gets the ordinary success message.
        QTest::newRow("made") << db::FaultPoint::AfterEngine << db::Fault::Once << "Room successfully added." << "OR 5|Y";
        // The commit never reaches the engine, and as the fault strikes once, the look-up that
        // follows is answered and finds no room.
        QTest::newRow("not made") << db::FaultPoint::BeforeEngine << db::Fault::Once
                                  << "The database stopped answering while the room was being added. Once it answered "
                                     "again, the room was found not added. Please add it again."
                                         + box
                                  << "";
        // From the COMMIT on nothing is answered, so the look-up fails as well and the message can
        // just name the id that was drawn, 151.
        QTest::newRow("cannot be asked") << db::FaultPoint::BeforeEngine << db::Fault::FromThenOn
                                         << "The database stopped answering while the room was being added, and it cannot "
                                            "be found out whether it was added as room 151. The list of rooms shows it once "
                                            "the database answers again."
                                                + box
                                         << "";
    }
    void anAddWhoseCommitGoesUnansweredIsLookedUp()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(QString, told);
        frmBuildORRooms form;
        type(form, "txtRoomName", QStringLiteral("OR 5"));
        child<QCheckBox>(form, "chkActive")->setChecked(true);
        MessageScript script;
        // Handed to the validation step and not armed up front, so that a COMMIT run before the
        // user signs cannot use up a fault that strikes once.
        validation::expectValidationThen(script, User, Code, [&] {
            m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
        });
        script.expectMessage(told, Notification, ui::Icon::Information);
        click(form, "cmdAdd");
        // Has to come before the room is read back, since a lasting fault would make that query
        // fail too.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        // QTEST compares with the data column of that name, so stored needs no QFETCH above.
        QTEST(room(151), "stored");
    }

    void aValidationGivenUpWritesNothingAndYesAsksAgain()
    {
        frmBuildORRooms form;
        type(form, "txtRoomName", QStringLiteral("OR 7"));
        MessageScript script;
        const QString question = QStringLiteral("Room was not added! \nAre you sure you want to add this room?");
        // The four entries trace the loop: validation cancelled, asked again and answered Yes,
        // validation refused for a wrong code, asked again and answered No. A No ends it with
        // nothing written and the typed name still in the box.
        validation::expectValidationCancelled(script);
        script.expectMessage(question, Confirmation, ui::Icon::Information, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        validation::expectRefusedValidation(script, User, QStringLiteral("wrong"));
        script.expectMessage(question, Confirmation, ui::Icon::Information, QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
        click(form, "cmdAdd");
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORRoom")), 4);
        QVERIFY(logs().isEmpty());
        QCOMPARE(child<QLineEdit>(form, "txtRoomName")->text(), QStringLiteral("OR 7"));
    }

    void aFailedNameTestRefusesTheAdd()
    {
        frmBuildORRooms form;
        type(form, "txtRoomName", QStringLiteral("OR 7"));
        // Armed after the form has loaded, so the count starts with the click and the first
        // statement is the test for a twin name. No validation is scripted, so the error has to
        // stop the add before the signing.
        m_db.conn().failStatement(1);
        MessageScript script;
        script.expectErrorBox();
        click(form, "cmdAdd");
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORRoom")), 4);
    }

    // The row numbers point into the grid as seeded: 1 is OR 1, 2 is OR 2 without a status, 3 is
    // the inactive OR 3. For a refused edit, stored repeats the seeded values, since nothing may
    // change.
    void editingARoom_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        // The twin test must leave out the room being edited, or no room could be saved under its
        // own name.
        QTest::newRow("own name kept, taken out of use") << 1 << "OR 1" << false << "" << "OR 1|X";
        QTest::newRow("renamed") << 1 << "Main OR" << true << "" << "Main OR|Y";
        QTest::newRow("missing status saved as active") << 2 << "OR 2" << true << "" << "OR 2|Y";
        QTest::newRow("inactive stays so") << 3 << "OR 3" << false << "" << "OR 3|X";
        // Differs from room 150's name in case alone, so it is refused as a twin.
        QTest::newRow("another room's name") << 1 << "or 150" << true << "Room details were not updated. Room name already exists." << "OR 1|Y";
        QTest::newRow("blanks only") << 1 << "  " << true << "Please enter name of OR room." << "OR 1|Y";
    }
    void editingARoom()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(bool, tick);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        frmBuildORRooms form;
        auto &grid = *child<controls::FlexGrid>(form, "mshORRooms");
        doubleClickRow(grid, row);
        QVERIFY(child<QGroupBox>(form, "Frame1_1")->isEnabled());
        const QString id = grid.TextMatrix(row, 0);
        QCOMPARE(child<QLineEdit>(form, "txtIDedit")->text(), id);
        // The tick is compared with the grid's own text, so the room without a status has to open
        // as active here too.
        QCOMPARE(child<QCheckBox>(form, "chkActiveEdit")->isChecked(), grid.TextMatrix(row, 2) == QLatin1String("Active"));
        type(form, "txtNameEdit", typed);
        child<QCheckBox>(form, "chkActiveEdit")->setChecked(tick);
        MessageScript script;
        if (refusal.isEmpty()) {
            validation::expectValidation(script, User, Code);
            script.expectMessage(QStringLiteral("Room successfully updated."), Notification, ui::Icon::Information);
        } else {
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        }
        click(form, "cmdSave");
        QVERIFY(script.done());
        QCOMPARE(room(id.toLongLong()), stored);
        // The frame closes after a saved edit and stays open after a refusal, so the user can
        // correct the name.
        QCOMPARE(child<QGroupBox>(form, "Frame1_1")->isEnabled(), !refusal.isEmpty());
        // The text is matched exactly, with no blank between the id and "Room:". Renaming room 1
        // gives "UPDATE ROOM: 1Room: Main OR STATUS: 1|1003|OR|".
        if (refusal.isEmpty())
            QCOMPARE(logs(), QStringList{QStringLiteral("UPDATE ROOM: %1Room: %2 STATUS: %3|1003|OR|").arg(id, typed, tick ? "1" : "0")});
    }

    void assigningAndRemovingAProcedure()
    {
        frmBuildORRooms form;
        auto &search = *child<QComboBox>(form, "cboRoomSearch");
        // The search box decides which room's procedures the grid lists. OR 150 has none yet, so
        // the grid shows its heading and one blank row.
        chooseRoom(search, QStringLiteral("OR 150"));
        QCOMPARE(child<controls::FlexGrid>(form, "mshProcedures")->Rows(), 2);

        MessageScript script;
        pickProcedure(script, QStringLiteral("OR002"));
        click(form, "cmdSearch");
        // Assigned to OR 1 already: the look-up shows it and offers Remove.
        QCOMPARE(child<QComboBox>(form, "cboRoom")->currentText(), QStringLiteral("OR 1"));
        QCOMPARE(form.AssignedRoomName(), QStringLiteral("OR 1"));
        QVERIFY(!child<QPushButton>(form, "cmdRemove")->isHidden());
        // Set without the activated signal, since the save goes by the room that is current in
        // this box.
        child<QComboBox>(form, "cboRoom")->setCurrentIndex(child<QComboBox>(form, "cboRoom")->findText(QStringLiteral("OR 150")));
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Procedure successfully assigned."), Notification, ui::Icon::Information);
        click(form, "cmdSaveProc");
        QVERIFY(script.done());
        // Assigning adds a pair and does not move the procedure: OR 1 keeps it while OR 150 gains
        // it.
        QCOMPARE(assignments(), (QStringList{"OR002@1|OR 1", "OR002@150|OR 150"}));
        // The grid still follows the search box, set to OR 150 above, and has to show the new pair
        // without a fresh choice.
        QCOMPARE(column(*child<controls::FlexGrid>(form, "mshProcedures"), 0), QStringList{"OR002"});
        QCOMPARE(child<QLineEdit>(form, "txtCode")->text(), QString());

        // The same pair again stands once.
        pickProcedure(script, QStringLiteral("OR002"));
        click(form, "cmdSearch");
        child<QComboBox>(form, "cboRoom")->setCurrentIndex(child<QComboBox>(form, "cboRoom")->findText(QStringLiteral("OR 150")));
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Procedure successfully assigned."), Notification, ui::Icon::Information);
        click(form, "cmdSaveProc");
        QCOMPARE(assignments(), (QStringList{"OR002@1|OR 1", "OR002@150|OR 150"}));

        pickProcedure(script, QStringLiteral("OR002"));
        click(form, "cmdSearch");
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Procedure successfully removed."), Notification, ui::Icon::Information);
        click(form, "cmdRemove");
        QVERIFY(script.done());
        // Removing takes the code out of both rooms at once, although the log names just the room
        // the look-up had shown, OR 1. The repeated assignment above left one pair but two log
        // rows.
        QVERIFY(assignments().isEmpty());
        QCOMPARE(child<controls::FlexGrid>(form, "mshProcedures")->Rows(), 2);
        QCOMPARE(logs(), (QStringList{"ADD PROCEDURE: Cholecystectomy CODE: OR002 ROOM: OR 150 ROOM ID: 150|1003|OR|",
                                      "ADD PROCEDURE: Cholecystectomy CODE: OR002 ROOM: OR 150 ROOM ID: 150|1003|OR|",
                                      "DELETE PROCEDURE: OR002Assigned Room: OR 1|1003|OR|"}));
    }

    void aRenamedRoomKeepsItsProcedures()
    {
        // Changes the room table alone, so the assignment row still says "OR 1". The look-up has
        // to find the room by its id to show "Main OR", and saving the pair again then brings the
        // stored name up to date.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORRoom SET RoomName = 'Main OR' WHERE RoomID = 1")));
        frmBuildORRooms form;
        MessageScript script;
        pickProcedure(script, QStringLiteral("OR002"));
        click(form, "cmdSearch");
        QCOMPARE(child<QComboBox>(form, "cboRoom")->currentText(), QStringLiteral("Main OR"));
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Procedure successfully assigned."), Notification, ui::Icon::Information);
        click(form, "cmdSaveProc");
        QVERIFY(script.done());
        QCOMPARE(assignments(), QStringList{"OR002@1|Main OR"});
    }

    void aFailureAnywhereInAnAssignmentLeavesItAsItWas_data()
    {
        QTest::addColumn<int>("statement");
        // Once the user has signed: begin, delete the pair, insert it, the log's savepoint, its row, its
        // release, commit.
        for (int k = 1; k <= 7; ++k)
            QTest::addRow("statement %d", k) << k;
    }
    void aFailureAnywhereInAnAssignmentLeavesItAsItWas()
    {
        QFETCH(int, statement);
        frmBuildORRooms form;
        MessageScript script;
        pickProcedure(script, QStringLiteral("OR002"));
        click(form, "cmdSearch");
        child<QComboBox>(form, "cboRoom")->setCurrentIndex(child<QComboBox>(form, "cboRoom")->findText(QStringLiteral("OR 150")));
        // Stands in for a signing without running the dialog's own statements, which would
        // otherwise be counted. The user id is set after reject(), so nothing done on closing can
        // undo it.
        script.expectDialog<core::frmTransaction_UserValidation>([&](core::frmTransaction_UserValidation &dialog) {
            dialog.reject();
            core::session().ValidatedUserID = User; // signed; the statements from here on are the assignment's
            // Counted from this point, 1 is the begin, 3 the insert of the pair and 7 the commit,
            // so each data row breaks the assignment at a different step.
            m_db.conn().failStatement(statement);
        });
        script.expectErrorBox();
        click(form, "cmdSaveProc");
        m_db.conn().clearFault();
        QVERIFY(script.done());
        // Whatever step failed, the pair for OR 150, the deletion before it and the log row must
        // all be gone, while the code stays in its box so the user can try again.
        QCOMPARE(assignments(), QStringList{"OR002@1|OR 1"});
        QVERIFY(logs().isEmpty());
        QCOMPARE(child<QLineEdit>(form, "txtCode")->text(), QStringLiteral("OR002"));
    }

    void printingShowsTheProceduresPerRoom()
    {
        frmBuildORRooms form;
        MessageScript script;
        QStringList texts;
        // The handler runs while the viewer is open and gathers the page texts into the outer
        // list. It has to end with reject(), because the click on Print returns once the viewer
        // has closed.
        script.expectDialog<reports::frmReportMedicationsheet>([&texts](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Procedures per OR Room"));
            for (const auto &page : viewer.CRViewer1->document()->pages)
                for (const auto &item : page.items)
                    if (item.kind == reports::PageDocument::Item::Kind::Text)
                        texts << item.text;
            viewer.reject();
        });
        click(form, "cmdPrint");
        QVERIFY(script.done());
        // OR 3 is expected on the report although it is inactive and has no procedures; the two
        // totals count the one seeded assignment.
        for (const char *expected : {"Mercy Valley General Hospital", "1200 Riverside Avenue, Northfield", "PROCEDURES PER OR ROOM", "OR 1",
                                     "OR002", "Cholecystectomy", "Procedures assigned: 1", "OR 3", "Inactive",
                                     "Total procedure assignments: 1"})
            QVERIFY2(texts.contains(QLatin1String(expected)), expected);
        // The room has to be printed ahead of the procedure listed under it.
        QVERIFY(texts.indexOf(QStringLiteral("OR 1")) < texts.indexOf(QStringLiteral("OR002")));
    }

    void workstationsAddingRoomsAtOnceGetTheirOwnIds()
    {
        QMutex mutex;
        QList<qint64> ids;
        const QStringList errors = runWorkstations(m_db, 8, [&](db::Connection &c, int workstation) {
            for (int i = 0; i < 5; ++i) {
                // The add runs before the lock is taken, so the eight connections really compete
                // for ids; the mutex guards nothing but the shared list.
                const QString id = scheduling::addRoom(c, QStringLiteral("Room %1-%2").arg(workstation).arg(i), true, User);
                QMutexLocker lock(&mutex);
                ids << id.toLongLong();
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const QSet<qint64> distinct(ids.cbegin(), ids.cend());
        // 8 workstations times 5 rooms make 40. Two adds drawing the same id would make the set
        // smaller, and the lowest must be 151, one above the seeded 150.
        QCOMPARE(distinct.size(), 40);
        QCOMPARE(*std::min_element(ids.cbegin(), ids.cend()), qint64(151));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 40);
    }

    void twinNamesAddedAtOnceLeaveOneRoom()
    {
        QAtomicInt added;
        const QStringList errors = runWorkstations(m_db, 4, [&](db::Connection &c, int workstation) {
            // Odd workstations use one spelling and even ones the other, which count as the same
            // name. An add that is refused throws, so the counter below is reached by the winner
            // alone.
            scheduling::addRoom(c, workstation % 2 ? QStringLiteral("Hybrid OR") : QStringLiteral(" hybrid or"), true, User);
            added.fetchAndAddRelaxed(1);
        });
        QCOMPARE(added.loadRelaxed(), 1);
        QCOMPARE(errors.size(), 3);
        // The four seeded rooms plus the winner's. The single log row shows that the three refused
        // adds left nothing behind.
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORRoom")), 5);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 1);
    }
};

SURGIVANT_TEST_MAIN(tst_frmBuildORRooms)
#include "tst_frmBuildORRooms.moc"
