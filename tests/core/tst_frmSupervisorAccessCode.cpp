/*
 * Checks the supervisor approval dialog: a user ID and access code are typed, and the approval is
 * granted if that user exists, the code fits and the user holds right 29. Success fills the
 * Supervisor fields of session(); refusals and cancelling leave them empty. The Validated fields
 * and the remarks belong to the transaction user and must survive, so init() fills them first.
 * Scripted handlers do the typing while showSupervisor() blocks, and the session is compared after
 * it returns.
 */
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmSupervisorAccessCode.h"

#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace {

// Shown for an unknown user, a wrong access code and a failed read. A user who passes those checks
// but lacks the right gets the other text.
const QString Refusal = QStringLiteral("Unauthorized User for this department(OR-Operating Room)");
const QString NoSupervisoryRight = QStringLiteral("Sorry, you don't have supervisory rights.");

// Each call uses a new form that is gone on return, so the outcome can be read only from the
// result and session().
int showSupervisor()
{
    frmSupervisorAccessCode form;
    return ui::execModal(form);
}

} // namespace

class tst_frmSupervisorAccessCode : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        // The rights are a list with a bar before each number. SUP1 holds 22 and 29, RN1 just 22,
        // and HEAD just 29.
        QVERIFY(validation::addUser(m_db, QStringLiteral("SUP1"), QStringLiteral("boss"), QStringLiteral("|22|29"),
                                    QStringLiteral("29"), QStringLiteral("Santos"), QStringLiteral("Maria"),
                                    QStringLiteral("Clara")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN1"), QStringLiteral("nurse"), QStringLiteral("|22")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("HEAD"), QStringLiteral("head"), QStringLiteral("|29")));
        // What the transaction user's validation left before the approval.
        session().CurrentUser.EmployeeCode = QStringLiteral("RN1");
        session().ValidatedUserID = QStringLiteral("RN1");
        session().ValidatedUserName = QStringLiteral("Cruz, Ana Reyes");
        session().ValidationRemarks = QStringLiteral("DUPLICATE CHARGE");
        // A leftover approval. The refusal and cancel tests would still find EARLIER here if the
        // dialog did not clear it.
        session().SupervisorID = QStringLiteral("EARLIER");
    }
    void cleanup() { m_db.close(); }

    // RN1 is signed in and lacks right 29, so the approval has to rest on the typed user. The
    // blanks around SUP1 are trimmed before the ID is stored.
    void supervisorApprovesWhoeverIsSignedIn()
    {
        MessageScript script;
        validation::expectSupervisor(script, QStringLiteral(" SUP1 "), QStringLiteral("boss"));
        QCOMPARE(showSupervisor(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().SupervisorID, QStringLiteral("SUP1"));
        QCOMPARE(session().SupervisorName, QStringLiteral("Santos, Maria Clara"));
        // The trailing blank is part of the stored value, so an exact compare needs it.
        QCOMPARE(session().SupervisorRemarks, QStringLiteral("Allowed "));
        // The record written next still carries the transaction user and the reason.
        QCOMPARE(session().ValidatedUserID, QStringLiteral("RN1"));
        QCOMPARE(session().ValidatedUserName, QStringLiteral("Cruz, Ana Reyes"));
        QCOMPARE(session().ValidationRemarks, QStringLiteral("DUPLICATE CHARGE"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("message");
        // The reverse of the approval case: HEAD is signed in and holds right 29, but the typed
        // RN1 does not, so the approval is refused.
        QTest::newRow("valid user without right 29, signed-in user holds it")
            << "RN1" << "nurse" << "HEAD" << NoSupervisoryRight;
        // Access codes are compared with case: the stored one is boss, so Boss fails.
        QTest::newRow("wrong access code") << "SUP1" << "Boss" << "RN1" << Refusal;
        QTest::newRow("unknown user") << "NOBODY" << "boss" << "RN1" << Refusal;
    }
    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(QString, signedIn);
        QFETCH(QString, message);
        session().CurrentUser.EmployeeCode = signedIn;
        MessageScript script;
        validation::expectSupervisor(script, user, code);
        script.expectMessage(message, QStringLiteral("Notification"), ui::Icon::Information);
        QCOMPARE(showSupervisor(), int(QDialog::Rejected));
        QVERIFY(script.done());
        // Empty rather than EARLIER: a refusal also removes the approval that was there before,
        // while the transaction's own remarks stay.
        QCOMPARE(session().SupervisorID, QString());
        QCOMPARE(session().SupervisorName, QString());
        QCOMPARE(session().SupervisorRemarks, QString());
        QCOMPARE(session().ValidationRemarks, QStringLiteral("DUPLICATE CHARGE"));
    }

    void escOrCloseLeavesNoApproval_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Close") << false;
    }
    void escOrCloseLeavesNoApproval()
    {
        QFETCH(bool, byEsc);
        MessageScript script;
        // Valid credentials are typed in both cases, so the missing approval comes from the way of
        // leaving and not from a failed check.
        script.expectDialog<frmSupervisorAccessCode>([byEsc](frmSupervisorAccessCode &form) {
            auto *code = form.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
            QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("SUP1"));
            QTest::keyClicks(code, QStringLiteral("boss"));
            if (byEsc)
                QTest::keyClick(code, Qt::Key_Escape);
            else
                form.findChild<QPushButton *>(QStringLiteral("cmdOption_1"))->click();
        });
        QCOMPARE(showSupervisor(), int(QDialog::Rejected));
        QVERIFY(script.done());
        QCOMPARE(session().SupervisorID, QString());
        QCOMPARE(session().SupervisorRemarks, QString());
    }

    void okButtonApprovesAsEnterDoes()
    {
        MessageScript script;
        script.expectDialog<frmSupervisorAccessCode>([](frmSupervisorAccessCode &form) {
            // The quote is dropped from the user ID while typing, so SU'P1 is checked and stored
            // as SUP1.
            QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("SU'P1"));
            QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("boss"));
            form.findChild<QPushButton *>(QStringLiteral("cmdOption_0"))->click();
        });
        QCOMPARE(showSupervisor(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().SupervisorID, QStringLiteral("SUP1"));
    }

    // SUP1 would be approved with the rights table in place. Without it the read fails, and a
    // failed read counts as a refusal: first the error box, then the general refusal text, in the
    // order the script lists them.
    void databaseFailureShowsTheErrorThenRefuses()
    {
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseUserRights"));
        MessageScript script;
        validation::expectSupervisor(script, QStringLiteral("SUP1"), QStringLiteral("boss"));
        script.expectErrorBox();
        script.expectMessage(Refusal, QStringLiteral("Notification"), ui::Icon::Information);
        QCOMPARE(showSupervisor(), int(QDialog::Rejected));
        QVERIFY(script.done());
        QCOMPARE(session().SupervisorID, QString());
    }
};

SURGIVANT_TEST_MAIN(tst_frmSupervisorAccessCode)
#include "tst_frmSupervisorAccessCode.moc"
