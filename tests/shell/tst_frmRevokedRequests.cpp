/*
 * Runs the revoked-requests window, and the acknowledgement function behind it, against a database
 * opened before each test and closed after it. The tests insert rows with revoked() before they
 * construct the window, which reads them as it is built, and then compare grid cells or press the
 * acknowledge button. Expected message boxes and the validation dialog are given to a
 * MessageScript before the click, and script.done() then tells whether they came. The server clock
 * stands at Now, so expected dates are worked out from it. The last two tests leave the window out
 * and check the count that acknowledgeRevokedRequest() returns.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "frmRevokedRequests.h"
#include "frmTransaction_UserValidation.h"
#include "revoked_queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>

using shell::frmRevokedRequests;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString SelectFirst = QStringLiteral("Please select revoked request to acknowledge.");
const QString Previously = QStringLiteral("This revoked request was previously acknowledged.");
const QString Success = QStringLiteral("You have successfully acknowledged the revoked request.");
// The seconds are not zero, so a time that loses them on its way to the database or the grid fails
// its comparison. In the grid 15:45:10 reads 03:45:10 PM.
const QDateTime Now(QDate(2026, 12, 20), QTime(15, 45, 10));

} // namespace

class tst_frmRevokedRequests : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // A revoked request of the station; gives its number.
    qint64 revoked(const QString &station, const QString &item, const QDateTime &revokedAt, const QVariant &acknowledged = {},
                   const QString &status = QStringLiteral("R"))
    {
        // The request is dated one hour before its revocation, so the two dates can be told apart
        // in the grid. The acknowledging user is stored only together with a date; without one
        // both columns stay null, which is a request still waiting. A failed insert gives 0, which
        // QVERIFY in a caller takes as failure.
        if (!m_db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                         {{QStringLiteral("IdNum"), QStringLiteral("2612001")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                          {QStringLiteral("ItemID"), item}, {QStringLiteral("RevenueID"), item.left(2)},
                          {QStringLiteral("StationID"), station}, {QStringLiteral("RecordStatus"), status},
                          {QStringLiteral("RequestDate"), revokedAt.addSecs(-3600)}, {QStringLiteral("RevokeBy"), QStringLiteral("MEDTECH1")},
                          {QStringLiteral("RevokeDate"), revokedAt}, {QStringLiteral("RevokeRemarks"), QStringLiteral("Specimen hemolysed")},
                          {QStringLiteral("RevAcknow_Date"), acknowledged},
                          {QStringLiteral("RevAcknow_UserID"), acknowledged.isNull() ? QVariant() : QVariant(QStringLiteral("RN300"))}}))
            return 0;
        // The highest number belongs to the row just inserted, provided that numbers rise and
        // nothing else inserts in between. Call this helper from one thread only.
        return m_db.scalar(QStringLiteral("SELECT MAX(RequestNum) FROM STATION..tbNurseCommunicationFile")).toLongLong();
    }

    static QStringList row(const controls::FlexGrid *grid, int r)
    {
        // Reads hidden columns too, so positions in the result are the grid's own column numbers.
        // Row 0 gives the headings.
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            cells.append(grid->TextMatrix(r, c));
        return cells;
    }

private Q_SLOTS:
    void init()
    {
        // The tests compare exact row counts, so they rely on a database that holds no requests
        // from the test before.
        QVERIFY(m_db.open());
        // An acknowledgement stores the server's time. Holding the clock still lets a test compare
        // the stored date with Now for equality instead of allowing a margin.
        m_db.conn().setFixedServerTime(Now);
        core::session().StationCode = QStringLiteral("OR");
        // Each request from revoked() carries hospital number 100001 and so gets this patient's
        // name. Of the exams used here only LB001 is in the catalogue; XR009 is left out on
        // purpose for the case without a name.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("100001")}, {QStringLiteral("LastName"), QStringLiteral("Dela Cruz")},
                             {QStringLiteral("FirstName"), QStringLiteral("Juan")}, {QStringLiteral("MiddleName"), QStringLiteral("Santos")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                            {{QStringLiteral("LabExamID"), QStringLiteral("LB001")}, {QStringLiteral("LabExam"), QStringLiteral("Complete blood count")}}));
    }

    void cleanup() { m_db.close(); }

    void listsTheStationsRevokedRequestsUnderTheirHeadings()
    {
        // The older request goes in first, so the order expected below, newest first, cannot come
        // from the order of insertion.
        QVERIFY(revoked(QStringLiteral("OR"), QStringLiteral("LB001"), Now.addDays(-2), Now.addDays(-1)));
        QVERIFY(revoked(QStringLiteral("OR"), QStringLiteral("XR009"), Now.addDays(-1)));
        QVERIFY(revoked(QStringLiteral("2F"), QStringLiteral("LB001"), Now));                  // another station's
        QVERIFY(revoked(QStringLiteral("OR"), QStringLiteral("LB001"), Now, {}, QStringLiteral("X"))); // processed, not revoked
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                            {{QStringLiteral("Field"), QStringLiteral("NurseNotifyRevokedNote")}, {QStringLiteral("value"), QStringLiteral("1")},
                             {QStringLiteral("Description"), QStringLiteral("Call the department before you request again.")}}));
        // The note is read from the loaded settings, so its row has to be stored before this call,
        // and the window built after it.
        core::LoadHospitalSettings();
        frmRevokedRequests form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Revoked Requests Monitoring"));
        QCOMPARE(form.lblNote->text(), QStringLiteral("Call the department before you request again."));
        const controls::FlexGrid *grid = form.grdRevoked;
        QCOMPARE(grid->Cols(), 15);
        // One heading row and two of the four requests: the one of station 2F and the one with
        // status X stay out.
        QCOMPARE(grid->Rows(), 3);
        const QStringList headings = row(grid, 0);
        // The blanks at the end of some headings are part of the compared text.
        QCOMPARE(headings.mid(2, 10), (QStringList{"Last Name", "First Name", "Middle Name", "Exam Name (Code)", "Date/Time Revoked",
                                                   "Revoked By ", "Remarks     ", "Adm. No.  ", "Date/Time Acknowledged ",
                                                   "Acknowledged By  "}));
        // Newest revocation first; an exam no catalogue knows shows its code alone.
        const QStringList waiting = row(grid, 1);
        QCOMPARE(waiting.mid(2, 10), (QStringList{"Dela Cruz", "Juan", "Santos", " (XR009)", "12/19/2026 03:45:10 PM", "MEDTECH1",
                                                  "Specimen hemolysed", "2612001", "", ""}));
        QCOMPARE(waiting.at(13), QString());
        const QStringList acknowledged = row(grid, 2);
        QCOMPARE(acknowledged.at(5), QStringLiteral("Complete blood count (LB001)"));
        // Columns 10 to 13 hold the acknowledgement date, its user, the request date and the mark.
        // The revocation is at 12/18 03:45:10 PM, so the request date one hour earlier reads
        // 02:45:10 PM.
        QCOMPARE(acknowledged.mid(10, 4), (QStringList{"12/19/2026 03:45:10 PM", "RN300", "12/18/2026 02:45:10 PM", "A"}));
        // The colour has to cover the whole row, hidden columns included, and must not spill over
        // to the waiting request in row 1.
        for (int c = 0; c < grid->Cols(); ++c) {
            QCOMPARE(grid->CellBackColor(2, c), QColor(128, 255, 128));
            QVERIFY(grid->CellBackColor(1, c) != QColor(128, 255, 128));
        }
        for (int c : {0, 1, 13})
            QCOMPARE(grid->ColWidth(c), 0);
    }

    void anEmptyListKeepsItsEmptyRowAndTheNoteIsEmptyWithoutItsSetting()
    {
        frmRevokedRequests form;
        // The heading and one blank row. A click on the button with that blank row must ask for a
        // selection and not start a validation.
        QCOMPARE(form.grdRevoked->Rows(), 2);
        QVERIFY(form.lblNote->text().isEmpty());
        MessageScript script;
        script.expectMessage(SelectFirst, Notification, ui::Icon::Information);
        form.cmdAcknowledge->click();
        QVERIFY(script.done());
    }

    void anAcknowledgedRequestAsksForNoValidation()
    {
        QVERIFY(revoked(QStringLiteral("OR"), QStringLiteral("LB001"), Now.addDays(-1), Now.addSecs(-60)));
        frmRevokedRequests form;
        // The mark is already there when the window opens, so the script expects the message
        // alone, with no validation dialog before it.
        form.grdRevoked->setRow(1);
        MessageScript script;
        script.expectMessage(Previously, Notification, ui::Icon::Information);
        form.cmdAcknowledge->click();
        QVERIFY(script.done());
    }

    void theValidatedUserAcknowledgesAndTheRowTurnsGreen()
    {
        const qint64 request = revoked(QStringLiteral("OR"), QStringLiteral("LB001"), Now.addDays(-1));
        QVERIFY(request);
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("Other9")));
        core::LoadHospitalSettings();
        // The signed-in user is someone else; the validated one is stored.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        frmRevokedRequests form;
        form.grdRevoked->setRow(1);
        // The script lists the dialogs in the order they come: the user signs first, and the
        // success message follows the stored update.
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("Other9"));
        script.expectMessage(Success, Notification, ui::Icon::Information);
        form.cmdAcknowledge->click();
        QVERIFY(script.done());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RevAcknow_UserID FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                             {request})
                     .toString(),
                 QStringLiteral("RN200"));
        QCOMPARE(db::value::dateTime(m_db.scalar(
                     QStringLiteral("SELECT RevAcknow_Date FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"), {request})),
                 Now);
        // The window is not built again, so the click itself has to bring the mark and the colour
        // into the row.
        QCOMPARE(form.grdRevoked->TextMatrix(1, 13), QStringLiteral("A"));
        QCOMPARE(form.grdRevoked->CellBackColor(1, 2), QColor(128, 255, 128));
    }

    void acknowledgementThatChangesNothingIsNoSuccess_data()
    {
        // One flag is true in each row and picks the script below. The order of the branches there
        // does not matter as long as the flags exclude each other.
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<bool>("otherWorkstationFirst");
        QTest::newRow("validation cancelled") << true << false << false;
        QTest::newRow("update fails") << false << true << false;
        QTest::newRow("another workstation acknowledged it meanwhile") << false << false << true;
    }
    void acknowledgementThatChangesNothingIsNoSuccess()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, fault);
        QFETCH(bool, otherWorkstationFirst);
        const qint64 request = revoked(QStringLiteral("OR"), QStringLiteral("LB001"), Now.addDays(-1));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("Other9")));
        core::LoadHospitalSettings();
        frmRevokedRequests form;
        form.grdRevoked->setRow(1);
        // The window has read its rows already and still shows the request as waiting. The
        // validation therefore takes place, and only the update finds out that RN300 was first.
        // The statement needs no WHERE because the table holds just this one request.
        if (otherWorkstationFirst)
            QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RevAcknow_Date = ?, "
                                             "RevAcknow_UserID = 'RN300'"),
                              {Now.addSecs(-5)}));
        MessageScript script;
        if (cancel) {
            validation::expectValidationCancelled(script);
        } else if (fault) {
            // Signed as the validation helper does; the update after it fails.
            script.expectDialog<core::frmTransaction_UserValidation>([this](core::frmTransaction_UserValidation &d) {
                QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("RN200"));
                QLineEdit *code = d.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
                QTest::keyClicks(code, QStringLiteral("Other9"));
                QTest::keyClick(code, Qt::Key_Return);
                // The fault starts only after Return has signed the user. Set any earlier, it
                // would hit the statements of the validation and the update would not be reached.
                m_db.conn().failStatement(1, db::Fault::FromThenOn);
            });
            script.expectErrorBox();
        } else {
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("Other9"));
            script.expectMessage(Previously, Notification, ui::Icon::Information);
        }
        form.cmdAcknowledge->click();
        // The fault lasts from its first statement on, so the query below would fail as well if it
        // were not cleared first.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        const QString stored = m_db.scalar(QStringLiteral("SELECT COALESCE(RevAcknow_UserID, '') FROM STATION..tbNurseCommunicationFile "
                                                          "WHERE RequestNum = ?"),
                                           {request})
                                   .toString();
        // RN300 must survive, although RN200 has validated. In the other two cases COALESCE turns
        // the null user into an empty text, which compares equal to QString().
        QCOMPARE(stored, otherWorkstationFirst ? QStringLiteral("RN300") : QString());
    }

    void onlyOneOfTwoWorkstationsAcknowledgesARequest()
    {
        const qint64 request = revoked(QStringLiteral("OR"), QStringLiteral("LB001"), Now.addDays(-1));
        // Both workstations add to this sum from their own callback, so it has to be atomic.
        std::atomic<int> changed = 0;
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
            // Each workstation uses its own connection and user for the same request. The one that
            // comes first changes 1 row and the other 0, so the sum is 1; a sum of 2 would mean
            // that the second acknowledgement overwrote the first.
            changed += shell::acknowledgeRevokedRequest(c, QStringLiteral("OR"), request, QStringLiteral("RN%1").arg(200 + workstation));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(changed.load(), 1);
    }

    void anotherStationsRequestIsNotAcknowledged()
    {
        const qint64 request = revoked(QStringLiteral("2F"), QStringLiteral("LB001"), Now.addDays(-1));
        // The station is part of the condition, not just the request number: the request exists
        // and is waiting, yet a call for OR changes 0 rows.
        QCOMPARE(shell::acknowledgeRevokedRequest(m_db.conn(), QStringLiteral("OR"), request, QStringLiteral("RN200")), 0);
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its moc output included in the same
// file, after the class.
SURGIVANT_TEST_MAIN(tst_frmRevokedRequests)
#include "tst_frmRevokedRequests.moc"
