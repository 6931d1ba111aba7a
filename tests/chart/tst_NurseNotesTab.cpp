/*
 * Drives the nurse notes tab through its widgets, as a nurse would, and checks the grid, the
 * stored rows and the printed pages. init() sets up one admission, A1, two users who can sign and
 * a fixed server time, then hands the admission to the tab; a test adds its notes or shifts and
 * calls selectTab(), which makes the tab read them. Dialogs open during a button's click, so a
 * MessageScript with the expected messages, validations and answers is prepared before the click,
 * and done() afterwards shows that all of them came.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "NurseNotesTab.h"
#include "ReferenceDump.h"
#include "ReportViewers.h"
#include "Report.h"
#include "ReportEngine.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmTransaction_UserValidation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <memory>

using chart::NurseNotesTab;

namespace {

// The title expected on the message boxes of the tab.
const QString notification = QStringLiteral("Notification");

// Keeps order and duplicates, so a comparison also notices a shift listed twice or in the wrong
// place.
QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

} // namespace

class tst_NurseNotesTab : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    std::unique_ptr<NurseNotesTab> m_tab;

    // Widgets are found by object name, which makes those names part of what the tests rely on:
    // after a renaming findChild() returns null and the helpers below pass it on unchecked.
    template<class T = QWidget>
    T *child(const QString &name) const { return m_tab->findChild<T *>(name); }
    // Of the numbered buttons, cmdSaveNotes0 saves a new note, cmdSaveNotes1 asks to edit the
    // selected one and cmdSaveNotes2 stores that edit.
    QPushButton *button(const char *name) const { return child<QPushButton>(QString::fromLatin1(name)); }
    controls::FlexGrid *grid() const { return child<controls::FlexGrid>(QStringLiteral("mshflexPrevNotes")); }
    // Index 0 is the shift of the note being entered, index 1 that of the earlier note shown for
    // editing.
    QComboBox *shift(int i) const { return child<QComboBox>(QStringLiteral("cboShift%1").arg(i)); }
    // Index 0 holds the date and index 1 the time of a new note. QDateEdit and QTimeEdit both
    // derive from QDateTimeEdit, so one lookup serves for either.
    QDateTimeEdit *dtp(int i) const { return child<QDateTimeEdit>(QStringLiteral("dtpNotes%1").arg(i)); }
    QPlainTextEdit *prevNotes() const { return child<QPlainTextEdit>(QStringLiteral("txtPrevNotes")); }

    // Puts a note straight into the table, past the tab. It belongs to admission A1, the one
    // init() loads; the tab shows it only after selectTab().
    bool addNote(const QString &when, const QString &text, const QString &user)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseNotes"),
                           {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("Transdate"), when},
                            {QStringLiteral("Dayshift"), QStringLiteral("6AM-2PM")}, {QStringLiteral("Notes"), text},
                            {QStringLiteral("UserID"), user}, {QStringLiteral("StationID"), QStringLiteral("OR")}});
    }
    // Status "1" is a shift in use, "0" one that is no longer offered.
    bool addShift(const QString &name, const QString &status)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseShifts"),
                           {{QStringLiteral("Shift"), name}, {QStringLiteral("Status"), status}});
    }
    // The flags are empty: choosing the page is enough to make the tab read its shifts and notes.
    void selectTab()
    {
        core::ChartReloadFlags flags;
        m_tab->pageChosen(flags);
    }
    void clickRow(int row)
    {
        // Grid rows count from the headings, model rows from the first note, hence row - 1:
        // clickRow(1) hits model row 0. visualRect() answers in coordinates of the viewport, so
        // the click goes there and not to the grid itself.
        const QRect cell = grid()->visualRect(grid()->model()->index(row - 1, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void expectSigned(MessageScript &script, const QString &user)
    {
        // Relies on the codes given out in init(): user 1002 signs with "code1002". A new user
        // needs a code of the same form.
        validation::expectValidation(script, user, QStringLiteral("code") + user);
    }
    QString notesOf(qint64 transNum)
    {
        return m_db.scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"), {transNum}).toString();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // The clock is fixed before the tab exists, because the proposed shift and the latest date
        // of a new note both come from the server's time.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 5), QTime(10, 30)));
        QVERIFY(validation::addUser(m_db, QStringLiteral("1001"), QStringLiteral("code1001")));
        // The name parts matter: the tests expect this user as "Santos, Ben Cruz" in the grid and
        // in the refusal message.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1002"), QStringLiteral("code1002"), {}, QStringLiteral("29"),
                                    QStringLiteral("Santos"), QStringLiteral("Ben"), QStringLiteral("Cruz")));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("LastName"), QStringLiteral("Cruz")},
                             {QStringLiteral("FirstName"), QStringLiteral("Ana")}, {QStringLiteral("MiddleName"), QStringLiteral("Lopez")}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")}, {QStringLiteral("RoomID"), QStringLiteral("301")}}));
        // The session and the report context are global and outlive a single test, so they are
        // filled again here; the context also points to this test's connection.
        core::session().CurrentUser.EmployeeName = QStringLiteral("REYES, MARIA");
        core::session().HospitalInfo.Address1 = QStringLiteral("12 Rizal Avenue, Pasig");
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("12 Rizal Avenue, Pasig"), nullptr});
        m_tab = std::make_unique<NurseNotesTab>();
        // Shown because clickRow() needs a laid-out grid with real cell positions.
        m_tab->show();
        core::ChartContext context;
        context.IdNum = QStringLiteral("A1");
        // The admission date becomes the earliest date a new note can have.
        context.DateAdmitted = QStringLiteral("12/01/2026 08:00:00 AM");
        // The meter ends with init(), so the tab may use it during patientLoaded() but not later.
        QProgressBar meter;
        m_tab->patientLoaded(context, meter);
    }
    void cleanup()
    {
        // Viewers go first and the database last, so that nothing that may still read through the
        // connection outlives it.
        closeReportViewers();
        m_tab.reset();
        m_db.close();
    }

    // Without shifts of the station's own, the server's hour proposes the entry shift.
    void theHourProposesTheShift_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shift");
        // Whole hours decide, and the hour in which a shift ends still belongs to it: 14:59 gives
        // 6AM-2PM and 22:30 gives 2PM-10PM. In the morning the change comes exactly at 6, with
        // 05:59 still in the night shift.
        QTest::newRow("14:59") << QTime(14, 59) << "6AM-2PM";
        QTest::newRow("22:30") << QTime(22, 30) << "2PM-10PM";
        QTest::newRow("23:30") << QTime(23, 30) << "10PM-6AM";
        QTest::newRow("05:59") << QTime(5, 59) << "10PM-6AM";
        QTest::newRow("06:00") << QTime(6, 0) << "6AM-2PM";
    }
    void theHourProposesTheShift()
    {
        QFETCH(QTime, time);
        QFETCH(QString, shift);
        // Replaces the time set by init(). It has to come before selectTab(), which makes the
        // proposal.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 5), time));
        selectTab();
        QVERIFY(!m_tab->ShiftsFromTable());
        // The fetched column is also called shift and hides the method, hence this->.
        QCOMPARE(this->shift(0)->currentText(), shift);
    }

    // The station's shifts in use fill both lists, and the first is proposed whatever the hour.
    void theStationsShiftsFillBothLists()
    {
        QVERIFY(addShift(QStringLiteral("7AM-7PM"), QStringLiteral("1")));
        QVERIFY(addShift(QStringLiteral("OLD"), QStringLiteral("0")));
        QVERIFY(addShift(QStringLiteral("7PM-7AM"), QStringLiteral("1")));
        // By the hour 23:30 would propose the night shift; finding the first shift of the table
        // shows that the clock is not asked.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 5), QTime(23, 30)));
        selectTab();
        QVERIFY(m_tab->ShiftsFromTable());
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(items(shift(i)), (QStringList{"7AM-7PM", "7PM-7AM"}));
            QCOMPARE(shift(i)->currentText(), QStringLiteral("7AM-7PM"));
        }
    }

    // Client XZ adds its own shifts behind the others, once however often the tab is chosen.
    void clientXZAddsItsShiftsOnce()
    {
        core::session().HospitalInfo.ClientCode = QStringLiteral("XZ");
        selectTab();
        // Choosing the page again fills the lists a second time, and would double the client's
        // shifts if they were simply appended.
        selectTab();
        for (int i = 0; i < 2; ++i)
            QCOMPARE(items(shift(i)), (QStringList{"6AM-2PM", "2PM-10PM", "10PM-6AM", "7AM-3PM", "3PM-11PM", "11PM-7AM"}));
    }

    // A note is stored with the chosen date, time and shift, its apostrophes as backticks, and its author;
    // a new note's date lies between the admission and today.
    void saveStoresTheNoteOfTheTransactionUser()
    {
        selectTab();
        // The limits are the admission date and the fixed server date, both included.
        QCOMPARE(dtp(0)->minimumDate(), QDate(2026, 12, 1));
        QCOMPARE(dtp(0)->maximumDate(), QDate(2026, 12, 5));
        dtp(0)->setDate(QDate(2026, 12, 4));
        dtp(1)->setTime(QTime(21, 15));
        // At 10:30 the proposal is 6AM-2PM, so another shift is picked to show that the choice is
        // stored and not the proposal.
        shift(0)->setCurrentText(QStringLiteral("2PM-10PM"));
        child<QPlainTextEdit>(QStringLiteral("txtNotesEntry"))->setPlainText(QStringLiteral("Patient's wound is dry."));
        MessageScript script;
        // The first validation is cancelled, the question that follows is answered with Yes, and
        // the validation then comes once more and is signed. The script has to list the three in
        // this order.
        validation::expectValidationCancelled(script);
        script.expectMessage(QStringLiteral("Unable to continue this transaction! \nAre you sure you want to save Nurses Notes?"),
                             notification, ui::Icon::Information, QMessageBox::Yes);
        expectSigned(script, QStringLiteral("1002"));
        button("cmdSaveNotes0")->click();
        QVERIFY(script.done());

        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT IdNum, Transdate, Dayshift, Notes, UserID, StationID "
                                                            "FROM STATION..tbNurseNotes"));
        // Together with the second next() below, this proves that the cancelled attempt left no
        // row of its own: exactly one note is stored.
        QVERIFY(rs.next());
        QCOMPARE(rs.dateTime(QStringLiteral("Transdate")), QDateTime(QDate(2026, 12, 4), QTime(21, 15)));
        QCOMPARE(rs.text(QStringLiteral("Dayshift")), QStringLiteral("2PM-10PM"));
        QCOMPARE(rs.text(QStringLiteral("Notes")), QStringLiteral("Patient`s wound is dry."));
        QCOMPARE(rs.text(QStringLiteral("UserID")), QStringLiteral("1002"));
        QCOMPARE(rs.text(QStringLiteral("StationID")), QStringLiteral("OR"));
        QVERIFY(!rs.next());
        // The grid has been read again after the save. It shows the time in 12-hour form, 21:15 as
        // 09:15 PM, and the author's full name next to the user id.
        const QStringList row = {grid()->TextMatrix(1, 1), grid()->TextMatrix(1, 2), grid()->TextMatrix(1, 3),
                                 grid()->TextMatrix(1, 4)};
        QCOMPARE(row, (QStringList{"12/04/2026 09:15 PM", "2PM-10PM", "Santos, Ben Cruz", "1002"}));
        QVERIFY(child<QPlainTextEdit>(QStringLiteral("txtNotesEntry"))->toPlainText().isEmpty());
        // After a save the entry is ready for the next note: the text is empty and the date has
        // gone back from December 4 to the server's today.
        QCOMPARE(dtp(0)->date(), QDate(2026, 12, 5));
    }

    void anEmptyNoteIsNotSaved()
    {
        selectTab();
        MessageScript script;
        // The message is all the script expects: an empty note is turned away before anyone is
        // asked to sign, and Save is then disabled.
        script.expectMessage(QStringLiteral("No data to save."), notification, ui::Icon::Information);
        button("cmdSaveNotes0")->click();
        QVERIFY(script.done());
        QVERIFY(!button("cmdSaveNotes0")->isEnabled());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseNotes")), 0);
    }

    // Another user's Edit names the author and leaves the note locked; the author's Edit opens it, and
    // Update tests that author again even after someone else validated in between.
    void onlyTheAuthorEditsANote()
    {
        QVERIFY(addNote(QStringLiteral("2026-12-04 09:00:00"), QStringLiteral("First note"), QStringLiteral("1002")));
        selectTab();
        // The click shows the note's text and enables Edit and Print; the text stays locked until
        // its author has signed.
        clickRow(1);
        QCOMPARE(prevNotes()->toPlainText(), QStringLiteral("First note"));
        QVERIFY(button("cmdSaveNotes1")->isEnabled());
        QVERIFY(button("cmdNotesPrint")->isEnabled());

        MessageScript refused;
        expectSigned(refused, QStringLiteral("1001"));
        refused.expectMessage(QStringLiteral("You are not allowed to edit this notes entered by: Santos, Ben Cruz"), notification,
                              ui::Icon::Critical);
        button("cmdSaveNotes1")->click();
        QVERIFY(refused.done());
        QVERIFY(prevNotes()->isReadOnly());
        // A refusal switches off Edit as well as Update, so the row has to be clicked again before
        // another user can try.
        QVERIFY(!button("cmdSaveNotes1")->isEnabled() && !button("cmdSaveNotes2")->isEnabled());

        clickRow(1);
        MessageScript author;
        expectSigned(author, QStringLiteral("1002"));
        button("cmdSaveNotes1")->click();
        QVERIFY(author.done());
        QVERIFY(!prevNotes()->isReadOnly() && button("cmdSaveNotes2")->isEnabled());

        core::session().ValidatedUserID = QStringLiteral("1001"); // a validation on another screen meanwhile
        prevNotes()->setPlainText(QStringLiteral("First note, the nurse's correction"));
        shift(1)->setCurrentText(QStringLiteral("2PM-10PM"));
        MessageScript update;
        // The script holds no validation, since Update does not ask for the code again. The tab
        // has to remember who opened the note: going by the session's ValidatedUserID, now 1001,
        // would refuse the author.
        update.expectMessage(QStringLiteral("Nurses notes successfully updated."), notification, ui::Icon::Information);
        button("cmdSaveNotes2")->click();
        QVERIFY(update.done());
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Notes, Dayshift, UserID FROM STATION..tbNurseNotes"));
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("Notes")), QStringLiteral("First note, the nurse`s correction"));
        QCOMPARE(rs.text(QStringLiteral("Dayshift")), QStringLiteral("2PM-10PM"));
        // The edit changes text and shift, the author stays; the note is then locked again.
        QCOMPARE(rs.text(QStringLiteral("UserID")), QStringLiteral("1002"));
        QVERIFY(prevNotes()->isReadOnly());
    }

    // Delete without a click takes the first note and logs its stored text, not the empty page.
    void deleteLogsTheTextOfTheNoteDeleted()
    {
        QVERIFY(addNote(QStringLiteral("2026-12-04 09:00:00"), QStringLiteral("First note"), QStringLiteral("1002")));
        QVERIFY(addNote(QStringLiteral("2026-12-04 15:00:00"), QStringLiteral("Second note"), QStringLiteral("1001")));
        selectTab();
        // Nothing has been clicked, so the page is empty while the grid already holds both notes.
        // A log entry made from the page would have no text.
        QVERIFY(prevNotes()->toPlainText().isEmpty());
        MessageScript script;
        // User 1001 deletes a note written by 1002: unlike an edit, a deletion is not tied to the
        // author. The log names the user who deleted.
        expectSigned(script, QStringLiteral("1001"));
        button("cmdDeleteNote")->click();
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseNotes")), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes")).toString(), QStringLiteral("Second note"));
        db::ResultSet log = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
        QVERIFY(log.next());
        QCOMPARE(log.text(QStringLiteral("Remarks")), QStringLiteral("DELETED NURSE NOTES: First note"));
        QCOMPARE(log.text(QStringLiteral("Idnum")), QStringLiteral("A1"));
        QCOMPARE(log.text(QStringLiteral("UserID")), QStringLiteral("1001"));
        // The headings and the one note that is left.
        QCOMPARE(grid()->Rows(), 2);
    }

    // A note deleted at another workstation after the page was read is not logged as deleted again:
    // the user is told it is gone.
    void aNoteDeletedElsewhereIsNotLoggedTwice()
    {
        QVERIFY(addNote(QStringLiteral("2026-12-04 09:00:00"), QStringLiteral("First note"), QStringLiteral("1002")));
        selectTab();
        // Deletes the row past the tab, whose grid still lists it. The tab can notice this only
        // when its own deletion finds no row, after the user has signed.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseNotes")));
        MessageScript script;
        expectSigned(script, QStringLiteral("1001"));
        script.expectMessage(QStringLiteral("This nurse note is no longer on file: it was deleted at another workstation."),
                             notification, ui::Icon::Information);
        button("cmdDeleteNote")->click();
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
    }

    void withoutNotesTheGridIsDisabledAndNothingIsDeleted()
    {
        selectTab();
        QVERIFY(!grid()->isEnabled());
        MessageScript script;
        // No validation is expected: with nothing to delete the tab stops before asking for a
        // code.
        script.expectMessage(QStringLiteral("Sorry, no data to delete."), notification, ui::Icon::Information);
        button("cmdDeleteNote")->click();
        QVERIFY(script.done());
    }

    // The printed notes, one selected and all of them, compared with their references.
    void printShowsTheNotes_data()
    {
        QTest::addColumn<bool>("all");
        // The row names are also the names of the reference dumps, through currentDataTag(), so
        // renaming a row means renaming its reference.
        QTest::newRow("nurses_notes") << false;
        QTest::newRow("nurses_notes_all") << true;
    }
    void printShowsTheNotes()
    {
        QFETCH(bool, all);
        QVERIFY(addNote(QStringLiteral("2026-12-04 09:00:00"), QStringLiteral("Received from the ward, awake."), QStringLiteral("1002")));
        QVERIFY(addNote(QStringLiteral("2026-12-04 15:00:00"), QStringLiteral("Back from the recovery room; vital signs stable."),
                        QStringLiteral("1001")));
        selectTab();
        // Printing a single note needs a selected row, here the second note. The click is made for
        // the full print as well, which must list both notes in spite of the selection.
        clickRow(2);
        button(all ? "cmdPrintAll" : "cmdNotesPrint")->click();
        reports::frmReportViewer *viewer = lastReportViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Nurses Notes"));
        // The pages are compared as a text dump of the current report, so the viewer's window
        // plays no part beyond its title.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(),
                                 QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QString::fromLatin1(QTest::currentDataTag())));
    }
};

SURGIVANT_TEST_MAIN(tst_NurseNotesTab)
#include "tst_NurseNotesTab.moc"
