/*
 * Drives the memorandum form's command buttons against a freshly filled database and judges each
 * by what the form shows, what the master record holds and what reached the station log. init()
 * stores one memorandum nobody has signed and keeps its number in m_record, which column() and
 * signedBy() use to address it. Each test opens the form through openFromIndex() and works on it
 * inside the callback, queuing the expected dialogs in a MessageScript before the click that
 * raises them. What was stored and logged is compared after the callback has returned.
 */
#include "Connection.h"
#include "MemoFixture.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "SessionDatabase.h"
#include "SignerFixture.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "clsPatientSearch.h"
#include "frmReportMedicationsheet.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

using namespace operative_record;
using surgical_memo::frmSurgicalMemo;

namespace {

// init() pins the server clock to this instant, so the time stored with a sign-off can be compared
// exactly, seconds included.
const QDateTime ServerNow(QDate(2026, 12, 20), QTime(9, 30, 15));
// Title of the message boxes here, apart from the reset's question, which is titled Confirmation.
const QString Notification = QStringLiteral("Notification");


// The fixture's memorandum with this test's team and no signature yet.
QList<std::pair<QString, QVariant>> unsignedMemorandum()
{
    QList<std::pair<QString, QVariant>> columns;
    const QHash<QString, QVariant> team{{QStringLiteral("AnestheID"), QStringLiteral("D3")},
                                        {QStringLiteral("CnurseID1"), QStringLiteral("RN100")},
                                        {QStringLiteral("SnurseID1"), QStringLiteral("RN300")}};
    for (auto [column, value] : memorandumColumns()) {
        // Signature columns are left out of the insert rather than filled with an empty text,
        // because the refused sign-offs later expect the column to read back as null.
        if (column.endsWith(QLatin1String("SignID")))
            continue;
        // The second argument of value() is the fallback: CnurseID1 becomes RN100, while a column
        // that is not in `team` passes through with the fixture's value.
        columns.append({column, team.value(column, value)});
    }
    return columns;
}

// The number in the widget's name comes from the role table, not from the role's place in the
// enumeration, so a role whose button is 6 is found as cmdSignature6.
QPushButton *signature(QWidget &form, SigningRole role)
{
    return child<QPushButton>(form, QStringLiteral("cmdSignature%1").arg(signingRole(role).button));
}

void clickSignature(QWidget &form, SigningRole role)
{
    signature(form, role)->click();
}

} // namespace

// Lets QVariant carry the enumeration, which is how addColumn() and QFETCH hand the role to a
// test. The macro belongs at global scope, hence its place between the namespace and the class.
Q_DECLARE_METATYPE(operative_record::SigningRole)

// The memorandum's command column as a user meets it: each role's sign-off in the signer's own name,
// printing once the required roles signed, the anaesthesia record, and the reset.
class tst_SurgicalMemoActions : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Set anew by init() for each test; a number of 0 or less there stops the test before the form
    // is opened.
    qint64 m_record = 0;

    // Reads the database directly, so what the form displays has no part in the answer. The column
    // name is pasted in because a name cannot be a bound parameter; the callers take it from the
    // role table.
    QVariant column(const QString &name)
    {
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(name), {m_record});
    }

    // Each log row becomes one text with its fields joined by a bar, so a test can compare the
    // whole log at once. A comparison with a list of one therefore also proves that no second row
    // was written. The sort by remark keeps the order of the rows steady.
    QStringList logs()
    {
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs ORDER BY Remarks"));
        while (rs.next())
            rows << QStringList{rs.text(QStringLiteral("Idnum")), rs.text(QStringLiteral("Remarks")),
                                rs.text(QStringLiteral("UserID")), rs.text(QStringLiteral("StationID"))}
                        .join(u'|');
        return rows;
    }

    // Signs in the database, past the form's validation and messages. Callers do it before they
    // open the form, since the buttons show the state found on opening.
    bool signedBy(SigningRole role)
    {
        return storeSignature(m_db, m_record, role, QLatin1String(signer(role).user));
    }

    // The print of the memorandum as the viewer shows it; empty when no viewer came up.
    QString printed(frmSurgicalMemo &form)
    {
        // The viewer's handler runs while the click further down is still being handled: it takes
        // the dump, then rejects the viewer so that the click can return.
        MessageScript script;
        QString dump;
        script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
            QVERIFY(viewer.windowTitle().isEmpty());
            // The pages are built from the report the engine holds as current, not read off the
            // viewer's widgets.
            dump = reports::CurrentReport()->pages(m_db.conn())->dump();
            viewer.reject();
        });
        child<QPushButton>(form, "cmdOption2")->click();
        return script.done() ? dump : QString();
    }

private Q_SLOTS:
    // Runs before every test and every data row, so a row that deletes a setting, a signature
    // image or the record itself leaves nothing changed for the next one.
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(ServerNow);
        QVERIFY(storeChartFixture(m_db));
        QVERIFY(setting(m_db, QStringLiteral("EnableSurgicalMemoForm")));
        // Sign-offs are in use by default here; tests that need them off delete this setting's row
        // again.
        QVERIFY(setting(m_db, QStringLiteral("ORShowSignature")));
        QVERIFY(billAppendectomy(m_db));
        QVERIFY(storeSigners(m_db));
        m_record = storeMemorandum(m_db, unsignedMemorandum());
        QVERIFY(m_record > 0);
        // The print's log row carries this user. The refused resets sign in RN100 instead.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN200");
        // The report engine is handed a pointer to this connection and not a copy, so its context
        // must not outlive the open database.
        reports::setContext({&m_db.conn(), QStringLiteral("Northfield General"), QStringLiteral("8 Harbor Road, Northfield"), nullptr});
        QVERIFY(installMemoComponents(m_db));
    }
    void cleanup()
    {
        // The engine goes first and the database last, because the engine's context points at the
        // connection that m_db.close() ends.
        reports::resetEngine();
        removeMemoComponents();
        m_db.close();
    }

    // Takes its rows from the Signers table and names them after the signatory, so a role added
    // there is tested without a change here.
    void eachRoleSignsForItsPerson_data()
    {
        QTest::addColumn<SigningRole>("role");
        for (const Signer &s : Signers)
            QTest::newRow(signingRole(s.role).signatoryName) << s.role;
    }
    void eachRoleSignsForItsPerson()
    {
        QFETCH(SigningRole, role);
        const SigningRoleColumns &r = signingRole(role);
        // A QVERIFY that fails inside the callback returns from the callback alone. Qt Test
        // records the failure, but the statements after openFromIndex() may still run.
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            QVERIFY(!isSignedButton(*signature(form, role)));
            MessageScript script;
            // Expectations are queued in the order the dialogs appear: first the signer's user and
            // code, then the success message. done() is false when one of them did not come up.
            validation::expectValidation(script, QLatin1String(signer(role).user), QLatin1String(signer(role).code));
            script.expectMessage(QStringLiteral("Successfully Saved!"), Notification, ui::Icon::Information);
            clickSignature(form, role);
            QVERIFY(script.done());
            QVERIFY(isSignedButton(*signature(form, role)));
        }));
        // Read after the form has closed, so it is the stored row that must name the signer and
        // bear the pinned time.
        QCOMPARE(column(r.signId.name()).toString(), QLatin1String(signer(role).user));
        QCOMPARE(db::value::dateTime(column(r.signDate.name())), ServerNow);
        // Signing leaves no station-log row.
        QVERIFY(logs().isEmpty());
    }

    // A refused sign-off writes nothing and leaves the button light red.
    void refusedSignOffsChangeNothing_data()
    {
        QTest::addColumn<SigningRole>("role");
        QTest::addColumn<QString>("user"); // empty: the validation is cancelled
        QTest::addColumn<QString>("code");
        // What is altered beforehand: empty for nothing, nosignature to delete the user's stored
        // image, txtRemarks to type into the field of that name.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Selects the icon: critical where a validated user is turned away, information where the
        // validation was cancelled or did not take place.
        QTest::addColumn<bool>("critical");
        using R = SigningRole;
        QTest::newRow("validation cancelled") << R::Surgeon << QString() << QString() << QString() << "Saving Failed!" << false;
        QTest::newRow("another doctor for the surgeon") << R::Surgeon << "DR2" << "two" << QString()
            << "Sorry, you are not a valid signatory for surgeon." << true;
        QTest::newRow("another nurse for the circulating nurse") << R::CirculatingNurse << "RN300" << "scrub" << QString()
            << "Sorry, you are not a valid signatory for Circulating nurse." << true;
        QTest::newRow("no signature on file") << R::Anesthesiologist << "DR3" << "three" << "nosignature"
            << "No electronic signature. Please contact IT department." << true;
        // The user is empty here too, but this row scripts no validation at all: the unsaved text
        // is refused before anybody is asked to identify themselves.
        QTest::newRow("an unsaved change") << R::ScrubNurse << QString() << QString() << "txtRemarks"
            << "Please save the changes to this operation before signing." << false;
    }
    void refusedSignOffsChangeNothing()
    {
        QFETCH(SigningRole, role);
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(bool, critical);
        // The row's user is also the key of the image, so just this person's signature disappears,
        // and it does so before the form opens.
        if (change == QLatin1String("nosignature"))
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbDBImage WHERE IDKey = ?"), {user}));
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            if (change == QLatin1String("txtRemarks"))
                child<QPlainTextEdit>(form, change)->setPlainText(QStringLiteral("not saved yet"));
            MessageScript script;
            if (change != QLatin1String("txtRemarks")) {
                if (user.isEmpty())
                    validation::expectValidationCancelled(script);
                else
                    validation::expectValidation(script, user, code);
            }
            script.expectMessage(message, Notification, critical ? ui::Icon::Critical : ui::Icon::Information);
            clickSignature(form, role);
            QVERIFY(script.done());
            QVERIFY(!isSignedButton(*signature(form, role)));
        }));
        // The column started as null because unsignedMemorandum() leaves it out, so even an empty
        // text written by the refused sign-off would fail this check.
        QVERIFY(column(signingRole(role).signId.name()).isNull());
        QVERIFY(logs().isEmpty());
    }

    // The signature buttons read their state from the record as it stands; the print's gates read the
    // buttons, in their order, and the assistant's is not one of them.
    void printingNeedsTheRequiredSignOffs_data()
    {
        // The rows come from the shared fixture, which has to declare showSignature, stored,
        // signedRoles and message with the types fetched in the test below.
        printGateRows();
    }
    void printingNeedsTheRequiredSignOffs()
    {
        QFETCH(bool, showSignature);
        QFETCH(bool, stored);
        QFETCH(QList<SigningRole>, signedRoles);
        QFETCH(QString, message);
        // A missing row counts as switched off, so deleting it undoes the setting() call of
        // init().
        if (!showSignature)
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ORShowSignature'")));
        for (SigningRole role : signedRoles)
            QVERIFY(signedBy(role));
        // An empty reference opens the form on no stored record, although init() has put one in
        // the table.
        QVERIFY(openFromIndex(stored ? QStringLiteral("REF1") : QString(), [&](frmSurgicalMemo &form) {
            MessageScript script;
            // Each row expects one message and no viewer, so every case here is a refusal, and the
            // log has to stay empty afterwards.
            script.expectMessage(message, Notification, ui::Icon::Information);
            child<QPushButton>(form, "cmdOption2")->click();
            QVERIFY(script.done());
        }));
        QVERIFY(logs().isEmpty());
    }

    // Signed by the four roles printing needs, the assistant not: the memorandum prints with each role's
    // signer and time, and the print is logged under the signed-in user.
    void theMemorandumPrintsWithItsSignOffs()
    {
        for (SigningRole role : {SigningRole::Surgeon, SigningRole::Anesthesiologist, SigningRole::CirculatingNurse,
                                 SigningRole::ScrubNurse})
            QVERIFY(signedBy(role));
        QString dump;
        // The form exists just for the length of the callback, so the dump is carried out through
        // the captured variable and compared afterwards.
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) { dump = printed(form); }));
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("surgical_memorandum_signed")));
        // Exactly one row: signing through signedBy() adds none, and RN200 is the user init()
        // signed in, not one of the signers.
        QCOMPARE(logs(), QStringList{QStringLiteral("2612001|PRINT SURGICAL MEMORANDUM|RN200|OR")});
    }

    // Without sign-offs in use nothing gates the print; a memorandum without a caesarean section prints
    // none, and each role shows as not signed.
    void anUnsignedMemorandumPrintsWhenSignOffsAreOff()
    {
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ORShowSignature'")));
        // Needs no WHERE clause, since the memorandum from init() is the table's single row.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET Babyout = NULL, Gravida = NULL")));
        QString dump;
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) { dump = printed(form); }));
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("surgical_memorandum_unsigned")));
        // Stated apart from the reference text, so the section's absence is still checked when the
        // reference is renewed.
        QVERIFY(!dump.contains(QLatin1String("CESARIAN SECTION")));
        QCOMPARE(logs(), QStringList{QStringLiteral("2612001|PRINT SURGICAL MEMORANDUM|RN200|OR")});
    }

    void theAnesthesiaRecordNeedsAStoredRecord()
    {
        // Not part of init(); the two tests that deal with the anaesthesia record switch it on
        // themselves.
        QVERIFY(setting(m_db, QStringLiteral("ORShowCompleteInc")));
        QVERIFY(openFromIndex(QString(), [&](frmSurgicalMemo &form) {
            MessageScript script;
            script.expectMessage(QStringLiteral("Sorry, no anesthesia record to print."), Notification, ui::Icon::Information);
            child<QPushButton>(form, "cmdOption3")->click();
            QVERIFY(script.done());
        }));
        QVERIFY(logs().isEmpty());
    }

    // The reset asks, takes a validated user with the right to reset (not the signed-in one's) and a
    // record that still stands.
    void resetIsAskedValidatedAndNeedsItsRight_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("user"); // empty: the validation is cancelled
        QTest::addColumn<QString>("code");
        // True deletes the record while the form is already open on it.
        QTest::addColumn<bool>("gone");
        // Empty: nothing follows. A cancelled validation ends the reset silently, whereas a
        // cancelled sign-off answers with Saving Failed!
        QTest::addColumn<QString>("message");
        QTest::newRow("not confirmed") << QMessageBox::No << QString() << QString() << false << QString();
        QTest::newRow("validation cancelled") << QMessageBox::Yes << QString() << QString() << false << QString();
        QTest::newRow("without right 37") << QMessageBox::Yes << "RN200" << "other" << false
                                          << "Sorry, you don't have access to reset clinical operations.";
        // RN100 does hold the right, as the successful reset below shows, so this refusal comes
        // from the missing record alone.
        QTest::newRow("reset meanwhile elsewhere") << QMessageBox::Yes << "RN100" << "secret" << true
                                                   << "Sorry, no clinical operation record.";
    }
    void resetIsAskedValidatedAndNeedsItsRight()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(bool, gone);
        QFETCH(QString, message);
        // The signed-in user may reset; the validated one decides.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            // Comes after the form has loaded the record, as if another station had reset it in
            // the meantime.
            if (gone)
                QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMasterFile")));
            MessageScript script;
            script.expectMessage(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                                 QStringLiteral("Confirmation"), ui::Icon::Warning, answer);
            if (answer == QMessageBox::Yes) {
                // The last argument is the reason, which the validation takes for a reset;
                // sign-offs call the same helper without one.
                if (user.isEmpty())
                    validation::expectValidationCancelled(script);
                else
                    validation::expectValidation(script, user, code, QStringLiteral("Wrong procedure"));
            }
            if (!message.isEmpty())
                script.expectMessage(message, Notification, ui::Icon::Information);
            child<QPushButton>(form, "cmdReset")->click();
            QVERIFY(script.done());
        }));
        // In the `gone` row the 0 comes from the test's own deletion; in the other rows the
        // refused reset must leave the one record standing.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), gone ? 0 : 1);
        QVERIFY(logs().isEmpty());
    }

    void resetDeletesTheMemorandumLogsTheReasonAndCloses()
    {
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            MessageScript script;
            script.expectMessage(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                                 QStringLiteral("Confirmation"), ui::Icon::Warning, QMessageBox::Yes);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                         QStringLiteral("Entered for the wrong admission"));
            script.expectMessage(QStringLiteral("Information successfully reset."), Notification, ui::Icon::Information);
            child<QPushButton>(form, "cmdReset")->click();
            QVERIFY(script.done());
            // The form has closed itself by the time click() returns, before the callback ends.
            QVERIFY(!form.isVisible());
        }));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
        // The log names RN100, who validated the reset, although RN200 is signed in, and the typed
        // reason follows the fixed prefix in the remark.
        QCOMPARE(logs(), QStringList{QStringLiteral("2612001|RESET OR CHART: Entered for the wrong admission|RN100|OR")});
    }

    // The anaesthesia record's start follows into the anaesthesia time; its end and the anaesthesia-done
    // time stay equal whichever changes.
    void theAnesthesiaRecordsTimesFollowTheOperations()
    {
        QVERIFY(setting(m_db, QStringLiteral("ORShowCompleteInc")));
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            child<QTimeEdit>(form, "dtpTimeStart")->setTime(QTime(8, 11));
            QCOMPARE(child<QTimeEdit>(form, "dtpAnesTime")->time(), QTime(8, 11));
            // The pair is tried in both directions: 10:12 travels from dtpAnesDone to dtpTimeEnd,
            // then 10:14 travels back. The second time has to differ, because a time edit signals
            // nothing when it is set to the value it already holds.
            child<QTimeEdit>(form, "dtpAnesDone")->setTime(QTime(10, 12));
            QCOMPARE(child<QTimeEdit>(form, "dtpTimeEnd")->time(), QTime(10, 12));
            child<QTimeEdit>(form, "dtpTimeEnd")->setTime(QTime(10, 14));
            QCOMPARE(child<QTimeEdit>(form, "dtpAnesDone")->time(), QTime(10, 14));
        }));
    }
};

SURGIVANT_TEST_MAIN(tst_SurgicalMemoActions)
#include "tst_SurgicalMemoActions.moc"
