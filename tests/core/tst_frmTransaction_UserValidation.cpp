/*
 * Runs the user validation dialog and the remarks picker it opens by sending keys and clicks, then
 * checks the dialog result and what is left in the session. A test queues its handlers in a
 * MessageScript before it opens the dialog, because the modal call returns only after a handler
 * has typed into the form and closed it. The form is gone by then, so the results are read from
 * the session: the validated user, the reason and the mode. The last test calls the rule for
 * joining picked remarks directly, with no form at all.
 */
#include "FlexGrid.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmCMRemarks.h"
#include "frmTransaction_UserValidation.h"
#include "user_validation.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

using namespace core;

namespace {

// Queued by hand only in the test where the check itself cannot run; the ordinary refusals go
// through validation::expectRefusedValidation.
const QString Refusal = QStringLiteral("Unauthorized User for this department(OR-Operating Room)");
// Expected with the Critical icon, while the refusal above comes with Information.
const QString ReasonMissing = QStringLiteral("Please enter reason of cancellation.");

// Looks a widget up by type and object name, so a widget of the right name but another type also
// counts as missing. qFatal ends the whole run, which is why callers use the result without a null
// check. The default type serves the user ID and access code boxes.
template<class W = QLineEdit>
W *field(QWidget &form, const char *name)
{
    W *w = form.findChild<W *>(QString::fromLatin1(name));
    if (!w)
        qFatal("No field %s", name);
    return w;
}

// Returns the dialog's result code. The form is a local that is destroyed on return, so callers
// can inspect it only inside a queued handler. The mode is put in the session before the form is
// constructed and has to be set again for each showing, since a cancelled dialog leaves it at 0.
int showValidation(int postOrCancel = 0)
{
    session().PostOrCancel = postOrCancel;
    frmTransaction_UserValidation form;
    return ui::execModal(form);
}

} // namespace

// Qt Test calls init() and cleanup() around every data row as well as every plain test, so no row
// sees the users, remarks or session values of another.
class tst_frmTransaction_UserValidation : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    bool addRemark(int type, const QString &code, const QString &text, const QString &status = QStringLiteral("A"))
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseCMRemarks"),
                           {{QStringLiteral("RemarksType"), type}, {QStringLiteral("Code"), code},
                            {QStringLiteral("Remarks"), text}, {QStringLiteral("Status"), status}});
    }

private Q_SLOTS:
    // Resets the process state first, so that the session value set at the end survives into the
    // test.
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        // RN100 is the user the form accepts. WARD1 also gets a valid access code but belongs to
        // another department, so a refusal of WARD1 can come only from the department check.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("Secret7"), QStringLiteral("|22")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("WARD1"), QStringLiteral("ward"), {}, QStringLiteral("15")));
        // Planted so that a reason left alone can be told from one that was cleared or replaced:
        // it has to survive posting mode and mode 2, and has to be gone after a cancellation in
        // mode 1.
        session().ValidationRemarks = QStringLiteral("left by an earlier cancellation");
    }
    void cleanup() { m_db.close(); }

    void validUserLeavesTheThreeValues()
    {
        // The handler is queued before showValidation() runs, because that call blocks until the
        // handler has closed the dialog.
        MessageScript script;
        script.expectDialog<frmTransaction_UserValidation>([](frmTransaction_UserValidation &form) {
            // Focus is checked below, and it is dependable only once the window is active. A
            // failed check inside the handler returns from the lambda, not from the test.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QVERIFY(!field<QGroupBox>(form, "fraReason")->isVisible());
            // The blanks around the code are deliberate: the session must end up with "RN100"
            // without them.
            QTest::keyClicks(field(form, "txtUserID"), QStringLiteral(" RN100 "));
            // Return in the user ID box moves on to the access code and submits nothing; the
            // second Return, in the access code box, submits.
            QTest::keyClick(field(form, "txtUserID"), Qt::Key_Return);
            QCOMPARE(form.focusWidget(), field(form, "txtAccessCode"));
            QTest::keyClicks(form.focusWidget(), QStringLiteral("Secret7"));
            QTest::keyClick(form.focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(showValidation(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().ValidatedUserID, QStringLiteral("RN100"));
        QCOMPARE(session().ValidatedUserName, QStringLiteral("Cruz, Ana Reyes"));
        // Posting mode neither needs nor touches the reason.
        QCOMPARE(session().ValidationRemarks, QStringLiteral("left by an earlier cancellation"));
        QCOMPARE(session().PostOrCancel, 0);
    }

    void refusedCodes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        // Differs from the real code "Secret7" in the case of one letter, so access codes are
        // compared with case.
        QTest::newRow("wrong access code") << "RN100" << "secret7";
        QTest::newRow("unknown user") << "RN999" << "Secret7";
        // Both values match the user that init() added, which leaves the department as the reason
        // for the refusal.
        QTest::newRow("user of another department") << "WARD1" << "ward";
        QTest::newRow("both empty") << "" << "";
    }
    void refusedCodes()
    {
        QFETCH(QString, user);
        QFETCH(QString, code);
        MessageScript script;
        // Queued in the order of the two showings below: first an accepted user, then the refused
        // one.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("Secret7"));
        validation::expectRefusedValidation(script, user, code);
        // This accepted run fills the user ID and name. Without it the empty strings checked at
        // the end would prove nothing, as a fresh session could hold them too.
        showValidation();
        // A refused second attempt leaves nothing of the first user behind.
        QCOMPARE(showValidation(), int(QDialog::Rejected));
        QVERIFY(script.done());
        QCOMPARE(session().ValidatedUserID, QString());
        QCOMPARE(session().ValidatedUserName, QString());
    }

    // Plays the loop of a caller that shows the dialog until there is a user, for at most three
    // showings.
    void wrongCodeIsRefusedAndTheCallerAsksAgain()
    {
        MessageScript script;
        validation::expectRefusedValidation(script, QStringLiteral("RN100"), QStringLiteral("wrong"));
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("Secret7"));
        int attempts = 0;
        // The counter counts refusals, not showings. The first pass is refused, the ID is empty
        // and attempts becomes 1, which is below 3; the second pass sets the ID, so the && stops
        // before the increment and attempts stays 1.
        do
            showValidation(1);
        while (session().ValidatedUserID.isEmpty() && ++attempts < 3);
        QVERIFY(script.done());
        QCOMPARE(attempts, 1);
        QCOMPARE(session().ValidatedUserID, QStringLiteral("RN100"));
    }

    void escLeavesNoUser_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in the user code") << "txtUserID";
        QTest::newRow("in the access code") << "txtAccessCode";
        QTest::newRow("in the reason") << "txtRemarks";
    }
    void escLeavesNoUser()
    {
        QFETCH(QString, focus);
        MessageScript script;
        script.expectDialog<frmTransaction_UserValidation>([focus](frmTransaction_UserValidation &form) {
            // Valid credentials are typed first, so it is Escape alone that keeps the user from
            // being validated.
            QTest::keyClicks(field(form, "txtUserID"), QStringLiteral("RN100"));
            QTest::keyClicks(field(form, "txtAccessCode"), QStringLiteral("Secret7"));
            // Looked up as a plain QWidget because the rows name both line edits and the
            // multi-line reason box.
            QTest::keyClick(form.findChild<QWidget *>(focus), Qt::Key_Escape);
        });
        QCOMPARE(showValidation(1), int(QDialog::Rejected));
        QVERIFY(script.done());
        QCOMPARE(session().ValidatedUserID, QString());
        // The dialog was opened in mode 1, so 0 shows that cancelling resets the mode.
        QCOMPARE(session().PostOrCancel, 0);
    }

    void cancellationStoresTheReason_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("typed"); // "\n" is Enter in the reason box
        QTest::addColumn<QString>("stored");
        // One Enter between A and B is stored as two blanks, giving "A  B" and not "A B".
        QTest::newRow("a line break is two blanks") << 1 << true << "A\nB" << "A  B";
        // Blanks and breaks go at both ends, while the single blank inside "WRONG ENTRY" stays.
        QTest::newRow("blanks and line breaks trimmed") << 1 << false << "  \n WRONG ENTRY \n" << "WRONG ENTRY";
        QTest::newRow("not required, none given") << 1 << false << "" << "";
        // The reason typed here is dropped and the text planted by init() is still there
        // afterwards.
        QTest::newRow("mode 2 shows the reason, stores none") << 2 << true << "WRONG" << "left by an earlier cancellation";
    }
    void cancellationStoresTheReason()
    {
        QFETCH(int, mode);
        QFETCH(bool, required);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // In effect this flag makes the reason mandatory. It does not decide whether the box is
        // shown: the rows with false also expect it to be visible, and one of them is accepted
        // with no reason.
        session().HospitalInfo.IsAllowEntryOfReasonForCancellation = required;
        MessageScript script;
        script.expectDialog<frmTransaction_UserValidation>([typed](frmTransaction_UserValidation &form) {
            QVERIFY(field<QGroupBox>(form, "fraReason")->isVisible());
            QTest::keyClicks(field(form, "txtUserID"), QStringLiteral("RN100"));
            QTest::keyClicks(field(form, "txtAccessCode"), QStringLiteral("Secret7"));
            auto *remarks = field<QPlainTextEdit>(form, "txtRemarks");
            // Splitting keeps empty pieces, so "A\nB" becomes A, Enter, B, and a trailing "\n"
            // still sends its Enter. An empty text gives one empty piece, which types nothing.
            const QStringList lines = typed.split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(remarks, Qt::Key_Return);
                QTest::keyClicks(remarks, lines.at(i));
            }
            // Submitted from the access code box, because Return in the reason box only adds a
            // line break.
            QTest::keyClick(field(form, "txtAccessCode"), Qt::Key_Return);
        });
        QCOMPARE(showValidation(mode), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().ValidatedUserID, QStringLiteral("RN100"));
        QCOMPARE(session().ValidationRemarks, stored);
    }

    void requiredReasonIsAskedForUntilGiven()
    {
        session().HospitalInfo.IsAllowEntryOfReasonForCancellation = true;
        MessageScript script;
        // The script is captured by reference so that the handler can queue the message while the
        // dialog is open; it outlives the modal call.
        script.expectDialog<frmTransaction_UserValidation>([&script](frmTransaction_UserValidation &form) {
            QTest::keyClicks(field(form, "txtUserID"), QStringLiteral("RN100"));
            QTest::keyClicks(field(form, "txtAccessCode"), QStringLiteral("Secret7"));
            auto *remarks = field<QPlainTextEdit>(form, "txtRemarks");
            // Two blanks and a line break count as no reason, so the first submit must be turned
            // down.
            QTest::keyClicks(remarks, QStringLiteral("  "));
            QTest::keyClick(remarks, Qt::Key_Return);
            // Queued right before the key press that brings the message up, since that press
            // returns only after the message has been answered.
            script.expectMessage(ReasonMissing, QStringLiteral("Notification"), ui::Icon::Critical);
            QTest::keyClick(field(form, "txtAccessCode"), Qt::Key_Return);
            QVERIFY(form.isVisible());
            // The text planted by init() is already gone at this point, so a turned-down submit
            // does not leave an old reason behind.
            QCOMPARE(session().ValidationRemarks, QString());
            // The access code stays in its box, so the second submit needs nothing but the reason.
            QCOMPARE(field(form, "txtAccessCode")->text(), QStringLiteral("Secret7"));
            // Typed after the blanks and the line break already in the box; trimming reduces the
            // whole to "DUPLICATE".
            QTest::keyClicks(remarks, QStringLiteral("DUPLICATE"));
            QTest::keyClick(field(form, "txtAccessCode"), Qt::Key_Return);
        });
        QCOMPARE(showValidation(1), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().ValidationRemarks, QStringLiteral("DUPLICATE"));
    }

    void escAfterTheReasonMessageLeavesNoUser()
    {
        session().HospitalInfo.IsAllowEntryOfReasonForCancellation = true;
        MessageScript script;
        // Credentials are right and only the reason is missing when the first submit stops. Escape
        // at that stage must still end with no validated user, although the user and code were
        // good.
        script.expectDialog<frmTransaction_UserValidation>([&script](frmTransaction_UserValidation &form) {
            QTest::keyClicks(field(form, "txtUserID"), QStringLiteral("RN100"));
            QTest::keyClicks(field(form, "txtAccessCode"), QStringLiteral("Secret7"));
            script.expectMessage(ReasonMissing, QStringLiteral("Notification"), ui::Icon::Critical);
            QTest::keyClick(field(form, "txtAccessCode"), Qt::Key_Return);
            QTest::keyClick(field<QPlainTextEdit>(form, "txtRemarks"), Qt::Key_Escape);
        });
        QCOMPARE(showValidation(1), int(QDialog::Rejected));
        QVERIFY(script.done());
        QCOMPARE(session().ValidatedUserID, QString());
    }

    void tabLeadsThroughTheReasonBeforeOK_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("a revocation types its reason before OK")
            << 1 << QStringList{"txtUserID", "txtAccessCode", "txtRemarks", "cmdOK"};
        QTest::newRow("posting skips the hidden reason") << 0 << QStringList{"txtUserID", "txtAccessCode", "cmdOK"};
    }
    void tabLeadsThroughTheReasonBeforeOK()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, order);
        // Set for both rows: in posting mode the dialog is accepted without a reason even though
        // one is required for cancellations.
        session().HospitalInfo.IsAllowEntryOfReasonForCancellation = true;
        MessageScript script;
        script.expectDialog<frmTransaction_UserValidation>([order](frmTransaction_UserValidation &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // The whole window, frame included, has to fit into the usable area of the screen.
            QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
            // Keyed by object name, so the loop can type the right text wherever the focus is;
            // cmdOK needs no entry because the loop ends there first.
            const QMap<QString, QString> typed{{"txtUserID", "RN100"},
                                               {"txtAccessCode", "Secret7"},
                                               {"txtRemarks", "WRONG PATIENT"}};
            // Checks the focus, types, then presses Tab. For posting this runs txtUserID,
            // txtAccessCode, cmdOK, so the second Tab has to pass over the hidden reason box.
            for (const QString &name : order) {
                QCOMPARE(form.focusWidget()->objectName(), name);
                // Stops with the focus still on the button, so that the Space below presses it.
                if (name == QLatin1String("cmdOK"))
                    break;
                QTest::keyClicks(form.focusWidget(), typed.value(name));
                QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            }
            // Typing and tabbing alone must not have submitted the form.
            QVERIFY(form.isVisible());
            QTest::keyClick(form.focusWidget(), Qt::Key_Space);
        });
        QCOMPARE(showValidation(mode), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().ValidatedUserID, QStringLiteral("RN100"));
        if (mode == 1)
            QCOMPARE(session().ValidationRemarks, QStringLiteral("WRONG PATIENT"));
    }

    void pickedRemarksJoinTheReason()
    {
        QVERIFY(addRemark(7, QStringLiteral("01"), QStringLiteral("WRONG ENTRY")));
        QVERIFY(addRemark(7, QStringLiteral("02"), QStringLiteral("DUPLICATE CHARGE")));
        // This inactive remark and the type 3 one after it must both be missing from the list. The
        // latter repeats code 01, so the type has to tell the two apart.
        QVERIFY(addRemark(7, QStringLiteral("03"), QStringLiteral("RETIRED"), QStringLiteral("I")));
        QVERIFY(addRemark(3, QStringLiteral("01"), QStringLiteral("RETURNED TO PHARMACY")));
        // Picks the grid row with Enter (or by double-click), and checks what the list offers.
        auto pick = [](int row, bool byEnter) {
            // Row and key choice are captured by value, because the handler runs after pick() has
            // returned.
            return [row, byEnter](frmCMRemarks &picker) {
                auto *grid = picker.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexCMRemarks"));
                QVERIFY(grid->isEnabled());
                // The heading counts as a row: 1 plus the two active remarks of type 7 makes 3,
                // and row 1 is the first remark.
                QCOMPARE(grid->Rows(), 3);
                QCOMPARE(grid->ColWidth(0), 0);
                QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("01"));
                grid->setRow(row);
                if (byEnter) {
                    QTest::keyClick(grid, Qt::Key_Return);
                } else {
                    // The heading row is the view's header, so data row n is the model's row n - 1.
                    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
                    // A double-click comes after the press of its first click.
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                }
            };
        };
        MessageScript script;
        // The picker opens from inside this handler, so each picker handler is queued just before
        // the click that shows it.
        script.expectDialog<frmTransaction_UserValidation>([&script, pick](frmTransaction_UserValidation &form) {
            auto *remarks = field<QPlainTextEdit>(form, "txtRemarks");
            auto *search = field<QToolButton>(form, "Command1");
            QCOMPARE(search->toolTip(), QStringLiteral("Search CM Remarks"));
            script.expectDialog<frmCMRemarks>(pick(2, true));
            search->click();
            QCOMPARE(remarks->toPlainText(), QStringLiteral("DUPLICATE CHARGE"));
            // The same remark again, this time by double-click: the text is already in the box and
            // must not be added twice.
            script.expectDialog<frmCMRemarks>(pick(2, false));
            search->click();
            QCOMPARE(remarks->toPlainText(), QStringLiteral("DUPLICATE CHARGE"));
            // A different remark is added after a comma and a blank, in the order of picking and
            // not of the codes.
            script.expectDialog<frmCMRemarks>(pick(1, true));
            search->click();
            QCOMPARE(remarks->toPlainText(), QStringLiteral("DUPLICATE CHARGE, WRONG ENTRY"));
            QTest::keyClicks(field(form, "txtUserID"), QStringLiteral("RN100"));
            QTest::keyClicks(field(form, "txtAccessCode"), QStringLiteral("Secret7"));
            QTest::keyClick(field(form, "txtAccessCode"), Qt::Key_Return);
        });
        QCOMPARE(showValidation(1), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().ValidationRemarks, QStringLiteral("DUPLICATE CHARGE, WRONG ENTRY"));
    }

    void pickerClosedWithoutAChoiceGivesNothing()
    {
        QVERIFY(addRemark(7, QStringLiteral("01"), QStringLiteral("WRONG ENTRY")));
        // The remark has to be inserted before this line, as the picker loads its list when it is
        // constructed.
        frmCMRemarks picker;
        auto *grid = picker.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexCMRemarks"));
        grid->setRow(1);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(picker.SelectedRemarks(), QStringLiteral("WRONG ENTRY"));
        // The same picker shown again and closed by its close image forgets the earlier choice.
        MessageScript script;
        // Escape must leave the picker open, so the handler checks that it is still visible and
        // then closes it with the button.
        script.expectDialog<frmCMRemarks>([](frmCMRemarks &shown) {
            QTest::keyClick(&shown, Qt::Key_Escape);
            QVERIFY(shown.isVisible());
            shown.findChild<QToolButton *>(QStringLiteral("imgLegend"))->click();
        });
        ui::execModal(picker);
        QVERIFY(script.done());
        QCOMPARE(picker.SelectedRemarks(), QString());
    }

    void emptyOrFailingRemarksListCannotBeUsed_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no remarks") << false;
        QTest::newRow("database failure") << true;
    }
    void emptyOrFailingRemarksListCannotBeUsed()
    {
        QFETCH(bool, fails);
        MessageScript script;
        // Dropping the table makes the load in the picker's constructor fail, so the error box is
        // queued before the picker exists.
        if (fails) {
            m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseCMRemarks"));
            script.expectErrorBox();
        }
        frmCMRemarks picker;
        QVERIFY(script.done());
        auto *grid = picker.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexCMRemarks"));
        QVERIFY(!grid->isEnabled());
        // Even with nothing loaded the grid keeps one row below the heading. The row count
        // therefore cannot tell an empty list from a list of one; the disabled state can.
        QCOMPARE(grid->Rows(), 2);
    }

    void apostropheCannotBeTyped()
    {
        // The mode is set before the form is built, as in showValidation(), but the form is not
        // shown: the keys go straight to its boxes.
        session().PostOrCancel = 1;
        frmTransaction_UserValidation form;
        QTest::keyClicks(field(form, "txtUserID"), QStringLiteral("O'NEIL"));
        QTest::keyClicks(field(form, "txtAccessCode"), QStringLiteral("a'b"));
        QTest::keyClicks(field<QPlainTextEdit>(form, "txtRemarks"), QStringLiteral("DR.'S ORDER"));
        // The apostrophe alone is dropped and the letters after it still arrive, so "O'NEIL" gives
        // "ONEIL".
        QCOMPARE(field(form, "txtUserID")->text(), QStringLiteral("ONEIL"));
        QCOMPARE(field(form, "txtAccessCode")->text(), QStringLiteral("ab"));
        QCOMPARE(field<QPlainTextEdit>(form, "txtRemarks")->toPlainText(), QStringLiteral("DR.S ORDER"));
        form.reject();
    }

    void checkThatCannotRunShowsTheErrorThenRefuses()
    {
        // Removes the configuration that holds the access-code key, so even right credentials
        // cannot be checked.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbSystemConfiguration")));
        MessageScript script;
        // Serves here to enter good credentials. Submitting them brings up the two messages queued
        // next, in this order: the cause first, then the same refusal a wrong code gets.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("Secret7"));
        script.expectMessage(QStringLiteral("The access-code key (AccessCodeKey) is not configured.\r\n\r\nPlease notify "
                                            "your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        script.expectMessage(Refusal, QStringLiteral("Notification"), ui::Icon::Information);
        QCOMPARE(showValidation(), int(QDialog::Rejected));
        QVERIFY(script.done());
        QCOMPARE(session().ValidatedUserID, QString());
    }

    void pickedRemarkRule_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("result");
        QTest::newRow("into an empty box") << "" << "WRONG ENTRY" << "WRONG ENTRY";
        // A box of blanks counts as empty, so no comma is added, yet the blanks stay. They
        // disappear later, when the reason is trimmed for storing.
        QTest::newRow("into a blank box, directly") << "  " << "WRONG ENTRY" << "  WRONG ENTRY";
        QTest::newRow("after typed text") << "PATIENT REFUSED" << "WRONG ENTRY" << "PATIENT REFUSED, WRONG ENTRY";
        // The remark is looked for anywhere in the text, not as a separate entry between commas.
        QTest::newRow("already typed") << "A WRONG ENTRY HERE" << " WRONG ENTRY " << "A WRONG ENTRY HERE";
        // The search for an existing remark respects case, so the lower-case text does not stop
        // the remark from being added.
        QTest::newRow("case counts") << "wrong entry" << "WRONG ENTRY" << "wrong entry, WRONG ENTRY";
        QTest::newRow("nothing picked") << "TYPED" << "" << "TYPED";
    }
    void pickedRemarkRule()
    {
        QFETCH(QString, box);
        QFETCH(QString, remark);
        QFETCH(QString, result);
        QCOMPARE(withPickedRemark(box, remark), result);
    }
};

SURGIVANT_TEST_MAIN(tst_frmTransaction_UserValidation)
#include "tst_frmTransaction_UserValidation.moc"
