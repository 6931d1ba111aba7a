/*
 * Drives the list of discharge notices and the clearing of one of them through the screen
 * registry, against a session database that init() fills afresh for each test. A test first queues
 * in a MessageScript the dialogs and boxes it will meet, then opens the screen; the queued
 * callbacks work the window while it is open and must close it. The list hands its pick to the
 * clearing through core::session(), where DischargeNoticeValid tells whether DischargeNoticeIdNum
 * counts. What the clearing wrote is read back from the clearance table, which starts with one
 * row, for A2.
 */
#include "AllScreens.h"
#include "Connection.h"
#include "ErrorOf.h"
#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmClearPatient.h"
#include "frmDischargeNotice.h"
#include "notice_queries.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using discharge::frmClearPatient;
using discharge::frmDischargeNotice;

namespace {

// init() pins the server's clock to this moment, so that what the screens take from it does not
// depend on the day the tests run.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString User = QStringLiteral("1001");

// Gives null when the form has no such widget of that type, and the helpers below use the result
// at once. The name must therefore match the widget's object name exactly.
template<class W>
W *child(const QWidget &form, const QString &name)
{
    return form.findChild<W *>(name);
}
QPushButton *button(const QWidget &form, const char *name) { return child<QPushButton>(form, QLatin1String(name)); }
QString text(const QWidget &form, const char *name) { return child<QLineEdit>(form, QLatin1String(name))->text(); }
QPlainTextEdit *remarks(const QWidget &form) { return child<QPlainTextEdit>(form, QStringLiteral("txtClearRemarks")); }

} // namespace

class tst_frmDischargeNotice : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The main window's way: the list, then the clearing of the notice picked there.
    void openNotices()
    {
        // The flag is read after open() has returned, when the list has closed and settled it.
        // Read earlier, it would still hold the state from before the pick.
        core::Session &s = core::session();
        if (core::screens().open(QStringLiteral("frmDischargeNotice")) && s.DischargeNoticeValid)
            core::screens().open(QStringLiteral("frmClearPatient"), nullptr, {{QStringLiteral("IdNum"), s.DischargeNoticeIdNum}});
    }
    void openClearing(const QString &idNum)
    {
        // Goes past the list, so a test can ask for an admission the list does not offer, such as
        // A9, or for one already cleared.
        core::screens().open(QStringLiteral("frmClearPatient"), nullptr, {{QStringLiteral("IdNum"), idNum}});
    }
    QStringList clearances()
    {
        // One "IDNum|ClearedBy|ClearRemarks" text per row. The order by IDNum keeps the comparison
        // stable; the seeded row alone reads "A2|1002|DONE".
        QStringList out;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT IDNum, ClearedBy, ClearRemarks FROM STATION..tbNurseDepartmentClearance ORDER BY IDNum"));
        while (rs.next())
            out.append(QStringList{rs.text(0), rs.text(1), rs.text(2)}.join(u'|'));
        return out;
    }
    static QStringList rows(const QTreeWidget &list)
    {
        // QIcon has no comparison of its own, so the pictures are compared as 16 by 16 images. A
        // row whose picture differs from "clear", or that has none, is reported as "open".
        const QIcon clear = discharge::clearingPictures().value(QStringLiteral("clear"));
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list.topLevelItem(i);
            const bool cleared = item->icon(0).pixmap(16, 16).toImage() == clear.pixmap(16, 16).toImage();
            out.append(QStringList{item->text(0), item->text(1), item->text(2), item->text(3), cleared ? "clear" : "open"}.join(u'|'));
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        app::registerAllScreens();
        m_db.conn().setFixedServerTime(Now);
        core::Session &s = core::session();
        // The code and the name together make the clearer shown for a patient not yet cleared:
        // "(1001) CRUZ, ANA".
        s.CurrentUser.EmployeeCode = User;
        s.CurrentUser.EmployeeName = QStringLiteral("CRUZ, ANA");
        // No right opens the clearing; the user signed in is one of the operating room's.
        QVERIFY(validation::addUser(m_db, User, QStringLiteral("demo"), QStringLiteral("|1|")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES "
                                         "('H1', 'Cruz', 'Ana', 'Reyes', 'F'), ('H2', 'Diaz', 'Ben', 'Lim', 'M')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'Reyes', 'Jose')")));
        // A1 has an attending doctor, whom the clearing shows as "Reyes, Jose"; A2 has none, and
        // its clearing must open all the same.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AttendingDoctorID1) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00', '201', 'D1'), ('A2', 'H2', '2026-12-02 08:00:00', '302', NULL)")));
        // A2's notice is a day older than A1's, and the list shows it first: row 0 is A2 and row 1
        // is A1. Tests pick by these row numbers, so a change of the dates here can move them.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID, "
                                         "OrderedDate, Remarks) VALUES ('A1', 'H1', 'F', '2026-12-26 10:00:00', 'RN1', "
                                         "'2026-12-26 09:00:00', 'HOME'), ('A2', 'H2', 'F', '2026-12-25 10:00:00', 'RN2', NULL, NULL)")));
        // A2 is the cleared patient and A1 the open one. Comparisons of clearances() count on this
        // row being there before the test acts.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy, "
                                         "ClearRemarks) VALUES ('A2', 'OR', '2026-12-26 11:00:00', '1002', 'DONE')")));
    }
    void cleanup() { m_db.close(); }

    // The list shows each notice with its clearing picture; Select without a row does nothing, Close
    // leaves nothing picked and "Clear Patient" does not open.
    void theListShowsTheNoticesAndCloseOpensNothing()
    {
        // Filled inside the callback, while the form exists, and compared after the window has
        // closed.
        QStringList listed;
        MessageScript script;
        script.expectDialog<frmDischargeNotice>([&](frmDischargeNotice &f) {
            auto *list = child<QTreeWidget>(f, QStringLiteral("lvwRequest"));
            listed = rows(*list);
            QCOMPARE(list->headerItem()->text(4), QStringLiteral("Notice Time"));
            // Row 1 is A1, whose notice is stamped 26 December at 10:00. The expected text goes
            // through generalDateText() too, so the test does not fix the date format itself.
            QCOMPARE(list->topLevelItem(1)->text(4), discharge::generalDateText(QDateTime(QDate(2026, 12, 26), QTime(10, 0))));
            button(f, "cmdSelect")->click();
            QVERIFY(f.isVisible());
            // The callback has to end the dialog, or openNotices() would not come back.
            button(f, "cmdClose")->click();
        });
        openNotices();
        QVERIFY(script.done());
        QCOMPARE(listed, (QStringList{QStringLiteral("Diaz, Ben Lim|302|A2|RN2|clear"), QStringLiteral("Cruz, Ana Reyes|201|A1|RN1|open")}));
        QVERIFY(!core::session().DischargeNoticeValid);
    }

    // A failing read shows the common error box over an empty list, from which nothing can be picked.
    void aFailingReadLeavesAnEmptyList()
    {
        MessageScript script;
        script.expectDialog<frmDischargeNotice>([](frmDischargeNotice &f) {
            QCOMPARE(child<QTreeWidget>(f, QStringLiteral("lvwRequest"))->topLevelItemCount(), 0);
            // The read failed, yet no wait cursor may be left over the application.
            QVERIFY(!QApplication::overrideCursor());
            button(f, "cmdSelect")->click();
            QVERIFY(f.isVisible());
            button(f, "cmdClose")->click();
        });
        script.expectErrorBox();
        // Armed after the seeding and right before the opening, so that the statement to fail is
        // the first one the list sends and not one of init()'s.
        m_db.conn().failStatement(1);
        openNotices();
        QVERIFY(script.done());
        QVERIFY(!core::session().DischargeNoticeValid);
    }

    // Picked and not yet cleared: "For clearing", the signed-in user as clearer; saved with remarks
    // whose apostrophes become backticks (and cannot be typed), the patient is cleared once, the window
    // tells so and closes.
    void aPickedNoticeIsCleared()
    {
        MessageScript script;
        script.expectDialog<frmDischargeNotice>([](frmDischargeNotice &f) {
            auto *list = child<QTreeWidget>(f, QStringLiteral("lvwRequest"));
            // Row 1 is A1, the notice without a clearance; row 0 would open the read-only view of
            // A2.
            list->setCurrentItem(list->topLevelItem(1));
            button(f, "cmdSelect")->click();
        });
        script.expectDialog<frmClearPatient>([](frmClearPatient &f) {
            QCOMPARE(text(f, "txtSname"), QStringLiteral("Cruz"));
            QCOMPARE(text(f, "txtAdmNo"), QStringLiteral("A1"));
            QCOMPARE(text(f, "txtDoctor"), QStringLiteral("Reyes, Jose"));
            QCOMPARE(text(f, "txtDischargeNurse"), QStringLiteral("RN1"));
            QCOMPARE(text(f, "txtClearDate"), QStringLiteral("For clearing"));
            QCOMPARE(text(f, "txtClearedBy"), QStringLiteral("(1001) CRUZ, ANA"));
            QCOMPARE(button(f, "cmdIgnore")->text(), QStringLiteral("&Ignore"));
            // The two ways in are treated differently. Typed, "it's " loses its apostrophe at the
            // key and becomes "its "; inserted as a paste would be, "Dr's note" keeps it until the
            // save turns it into a backtick. Together they are stored as "its Dr`s note".
            QTest::keyClicks(remarks(f), QStringLiteral("it's "));
            remarks(f)->insertPlainText(QStringLiteral("Dr's note"));
            QVERIFY(button(f, "cmdSave")->isEnabled());
            button(f, "cmdSave")->click();
        });
        script.expectMessage(QStringLiteral("Patient has been cleared for discharge."), QStringLiteral("Surgivant"), ui::Icon::Information);
        openNotices();
        QVERIFY(script.done());
        // A1 appears once, under the signed-in user, and the older clearance of A2 is untouched.
        QCOMPARE(clearances(), (QStringList{QStringLiteral("A1|1001|its Dr`s note"), QStringLiteral("A2|1002|DONE")}));
    }

    // Already cleared: the clearing shows read-only, "&Save" disabled, the second button "&Close".
    void aClearedNoticeIsShownOnly()
    {
        MessageScript script;
        script.expectDialog<frmClearPatient>([](frmClearPatient &f) {
            // The stored code stands alone here, without the "(code) name" form that an open
            // clearing shows for the signed-in user.
            QCOMPARE(text(f, "txtClearedBy"), QStringLiteral("1002"));
            QCOMPARE(text(f, "txtClearDate"), discharge::generalDateText(QDateTime(QDate(2026, 12, 26), QTime(11, 0))));
            QCOMPARE(remarks(f)->toPlainText(), QStringLiteral("DONE"));
            QVERIFY(remarks(f)->isReadOnly());
            QVERIFY(!button(f, "cmdSave")->isEnabled());
            QCOMPARE(button(f, "cmdIgnore")->text(), QStringLiteral("&Close"));
            button(f, "cmdIgnore")->click();
        });
        openClearing(QStringLiteral("A2"));
        QVERIFY(script.done());
    }

    // Below the window the clearing is never written in the name of a user the validation would not
    // accept; nothing is cleared.
    void theClearingIsNotWrittenInTheNameOfNobody()
    {
        // Two users the validation does not know: a code with no user behind it, and no code at
        // all. Both must fail with the same text and the same error kind.
        for (const QString &user : {QStringLiteral("NOBODY"), QString()}) {
            const db::DbError e = errorOf([&] {
                discharge::clearPatientForDischarge(m_db.conn(), QStringLiteral("A1"), user, QStringLiteral("OK"));
            });
            QCOMPARE(e.message(), QStringLiteral("Unauthorized User for this department(OR-Operating Room)"));
            QCOMPARE(e.kind(), db::ErrorKind::Permission);
        }
        QCOMPARE(clearances(), QStringList{QStringLiteral("A2|1002|DONE")});
        // The same call with a known user goes through and takes the table from one row to two,
        // which shows that the user, and not the notice, was the reason for the refusals.
        discharge::clearPatientForDischarge(m_db.conn(), QStringLiteral("A1"), User, QStringLiteral("OK"));
        QCOMPARE(clearances().size(), 2);
    }

    // A notice not found leaves every box empty and nothing to save; a failing clearing shows the common
    // error box, keeps the window and clears nothing.
    void aMissingNoticeOrAFailingSaveClearsNothing()
    {
        MessageScript script;
        script.expectDialog<frmClearPatient>([](frmClearPatient &f) {
            QVERIFY(text(f, "txtAdmNo").isEmpty() && text(f, "txtClearedBy").isEmpty());
            QVERIFY(!button(f, "cmdSave")->isEnabled());
            button(f, "cmdIgnore")->click();
        });
        // Dialogs are met in the order they are queued, so the first callback belongs to A9 and
        // this one to A1, matching the two openings below.
        script.expectDialog<frmClearPatient>([this](frmClearPatient &f) {
            // Armed once the window has loaded, so the count covers the save's own statements. The
            // second one fails, and the table must still hold nothing for A1.
            m_db.conn().failStatement(2);
            button(f, "cmdSave")->click();
            QVERIFY(f.isVisible());
            button(f, "cmdIgnore")->click();
        });
        script.expectErrorBox();
        openClearing(QStringLiteral("A9"));
        openClearing(QStringLiteral("A1"));
        QVERIFY(script.done());
        QCOMPARE(clearances(), QStringList{QStringLiteral("A2|1002|DONE")});
    }
};

SURGIVANT_TEST_MAIN(tst_frmDischargeNotice)
#include "tst_frmDischargeNotice.moc"
