/*
 * Runs the chart dialog's buttons against a test database and judges the outcome by the stored
 * row, the station log and the boxes that appear. init() stores one operation, whose id in
 * m_record ties the dialog, the direct database calls and the checks together. A dialog test loads
 * the form and queues the expected boxes in a MessageScript in the order they should come. It then
 * clicks, and asks done() whether the script was used up. The queue has to be filled before
 * click(), because click() returns only after the button's handler has run. Two tests skip the
 * dialog and call writeSignOff() directly, to fail single statements and to race two connections.
 */
#include "ChartFixture.h"
#include "Connection.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "RecordSignOff.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SignerFixture.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "TestMain.h"
#include "Transaction.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "clsPatientSearch.h"
#include "frmChart.h"
#include "frmReportMedicationsheet.h"
#include "modEncryption.h"
#include "operative_record_queries.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

using namespace operative_record;

namespace {

// init() fixes the server clock to this moment, so a stored sign date can be compared for
// equality. It lies a day after the operation dates in storeRecord(), so a sign date copied from
// the record would not match.
const QDateTime ServerNow(QDate(2026, 12, 20), QTime(9, 30, 15));
// The caption of the outcome boxes; the question before a reset is captioned "Confirmation"
// instead.
const QString Notification = QStringLiteral("Notification");
const QString Unsaved = QStringLiteral("Please save the changes to this operation before signing.");


} // namespace

// The data tables carry roles through QVariant, which needs the enum known to Qt's meta-type
// system. The macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(operative_record::SigningRole)

// The operative record's command row: the sign-off of each role with its identity check, printing of the
// operative and anaesthesia records, and the reset.
class tst_frmChartSignOff : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // The OperatingNum of the row from storeRecord(). Zero means no stored record: init() stops on
    // it, and load(0) opens the dialog for a new operation.
    qint64 m_record = 0;

    bool setting(const QString &key, const QString &value = QStringLiteral("1"))
    {
        // This adds a row and does not replace one, so a test that needs a setting switched off
        // deletes the row.
        return m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), key}, {QStringLiteral("value"), value}});
    }

    // The stored appendectomy of the fixture's admission with its whole team.
    qint64 storeRecord()
    {
        // No sign-off column is named, so each role starts unsigned. Doctors are stored by their
        // doctor id but sign with a user code: D1 in SurgeonID1 signs as DR1. The nurse RN100 has
        // the same code in both places. The Remarks text is typed again, backquote included, in
        // anUnsavedRecordIsSavedBeforeItIsSigned(), so the two must change together. Other values
        // can reach the printed pages that are compared with reference dumps.
        const bool ok = m_db.exec(QStringLiteral(
            "INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, ProcedureID, PHICCode, RVSPoints, Category, "
            "ORNumber, SurgeonID1, SurgeonID2, SurgeonID3, AnestheID, Anesth1, Anesthesia, CnurseID1, CnurseID2, SnurseID1, "
            "OperationDate, PatientIn, AnesthesiaDate, AnesthesiaTime, CuttingDate, OperationTime1, ClosingDate, "
            "OperationTime2, AnesDoneDate, AnesthesiaEndTime, OperationDateEnd, PatientOut, SC, Prophylaxis, Remarks, "
            "prod, psod, procnd, psoc, meds, drains, PF, ot, Opfindings, SpecificDesc, OperationProposed, FoodIntake, "
            "ManualORNo, TotalFluids, BloodLoss, BloodProducts, PreOPBP, PreOPTemp, PreOPPR, PreOPRR, PostOPRR, PostOPPR, "
            "PostOPO2Sat, PostOPBP, PostOPStatus, PostOPTO, SystemReview, Premedication, Inductions, Maintenance) "
            "VALUES ('2612001', '100001', 'REF1', 'RN100', 'OR001', '44950', '90', '3', 'OR 1', 'D1', 'D2', NULL, 'D3', "
            "'D2', 'General anesthesia', 'RN100', 'RN300', 'RN300', '2026-12-19', '08:00:00', '2026-12-19', '08:10:00', "
            "'2026-12-19', '08:20:00', '2026-12-19', '09:00:00', '2026-12-19', '09:10:00', '2026-12-19', '09:30:00', 'Y', "
            "'Cefazolin 1 g IV', 'Relatives` consent on file', 'Acute appendicitis', 'Suppurative appendicitis', 'Fair', "
            "'Stable', 'D5LR 1 L', 'None', 'Inflamed appendix', 'McBurney incision, appendix ligated and removed', "
            "'Non-perforated appendix', 'Open appendectomy', 'Appendectomy', 'NPO since midnight', 'OR-1', '1 L', "
            "'50 mL', 'None', '120/80', '36.8', '80', '18', '16', '78', '98', '110/70', 'Awake', '0', 'Unremarkable', "
            "'Midazolam 2 mg IV', 'Propofol 150 mg IV', 'Sevoflurane 2%')"));
        // The identity is read straight after the insert on the same connection, before another
        // insert could replace it. A failed insert gives 0, which init() turns into a test
        // failure.
        return ok ? m_db.conn().lastIdentity() : 0;
    }

    static std::unique_ptr<frmChart> load(qint64 operatingNum) { return loadChart(QString::number(operatingNum)); }

    // The reset is confirmed and validated by `user` with `reason`.
    static void expectConfirmedReset(MessageScript &script, const QString &user, const QString &code, const QString &reason)
    {
        // The question is queued before the validation because Yes is what leads to it; after No
        // the dialog asks for no user at all.
        script.expectMessage(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                             QStringLiteral("Confirmation"), ui::Icon::Warning, QMessageBox::Yes);
        validation::expectValidation(script, user, code, reason);
    }

    static QPushButton *signature(frmChart &form, SigningRole role)
    {
        // The button's name is built from the role's entry in the column table, not from the
        // enum's value, so the order of the enum does not matter here.
        return child<QPushButton>(form, QStringLiteral("cmdSignature%1").arg(signingRole(role).button));
    }

    QVariant column(const QString &name)
    {
        // A column name cannot be a bound parameter, so it is pasted into the statement; pass only
        // names written in code. The value comes from the database, not from the form, so it shows
        // what was really stored.
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(name), {m_record});
    }

    QStringList logs()
    {
        // Each row becomes one string such as "2612001|PRINT CLINICAL OPERATION|RN200|OR". The
        // whole table is read, so comparing with a one-element list also proves that nothing else
        // was logged.
        QStringList rows;
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs ORDER BY Remarks"));
        while (rs.next())
            rows << QStringList{rs.text(QStringLiteral("Idnum")), rs.text(QStringLiteral("Remarks")),
                                rs.text(QStringLiteral("UserID")), rs.text(QStringLiteral("StationID"))}
                        .join(u'|');
        return rows;
    }

    // writeSignOff() takes the access code already enciphered, while the scripted validation is
    // given it as typed. The connection is used here, so call this before statements are counted
    // or made to fail.
    QString enciphered(const char *typed) { return components::EncipherAccessCode(m_db.conn(), QLatin1String(typed)); }

    bool signedBy(SigningRole role, const QString &user)
    {
        // Puts a signature straight into the record without the dialog or its identity check, as a
        // starting point for the printing tests.
        return storeSignature(m_db, m_record, role, user);
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before each test function and again before each data row, so a
        // signature or a reset from one row is not carried into the next.
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(ServerNow);
        QVERIFY(storeChartFixture(m_db));
        // Switches the signatures on before a form is loaded. The print gate test deletes this row
        // again for its cases without signatures.
        QVERIFY(setting(QStringLiteral("ORShowSignature")));
        QVERIFY(storeSigners(m_db));
        m_record = storeRecord();
        QVERIFY(m_record > 0);
        // The signed-in user is deliberately not RN100, who validates the resets. The log then
        // tells the two apart: a print is logged under RN200, a reset under RN100.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN200");
        core::session().HospitalInfo.Company = QStringLiteral("Northfield General");
        // The report context keeps a pointer to this connection, so it must not outlive the open
        // database; cleanup() resets the engine for that reason.
        reports::setContext({&m_db.conn(), QStringLiteral("Northfield General"), QStringLiteral("8 Harbor Road, Northfield"), nullptr});
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
    }
    void cleanup()
    {
        // The report engine and the patient search were both given the connection in init(), so
        // they are let go before the database closes.
        reports::resetEngine();
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    // The role's person signs at the server's time; a sign-off writes no station-log row.
    void eachRoleSignsForItsPerson_data()
    {
        QTest::addColumn<SigningRole>("role");
        QTest::newRow("surgeon") << SigningRole::Surgeon;
        QTest::newRow("surgical assistant") << SigningRole::SurgicalAssistant;
        QTest::newRow("anesthesiologist") << SigningRole::Anesthesiologist;
        QTest::newRow("circulating nurse") << SigningRole::CirculatingNurse;
        QTest::newRow("scrub nurse") << SigningRole::ScrubNurse;
    }
    void eachRoleSignsForItsPerson()
    {
        QFETCH(SigningRole, role);
        auto form = load(m_record);
        QVERIFY(form);
        QPushButton *button = signature(*form, role);
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // for a button whose window has not been shown.
        QVERIFY(!button->isHidden() && !isSignedButton(*button));

        MessageScript script;
        validation::expectValidation(script, QLatin1String(signer(role).user), QLatin1String(signer(role).code));
        script.expectMessage(QStringLiteral("Successfully Saved!"), Notification, ui::Icon::Information);
        button->click();
        QVERIFY(script.done());

        QVERIFY(isSignedButton(*button));
        const SigningRoleColumns &columns = signingRole(role);
        QCOMPARE(column(columns.signId.name()).toString(), QLatin1String(signer(role).user));
        QCOMPARE(db::value::dateTime(column(columns.signDate.name())), ServerNow);
        QVERIFY(logs().isEmpty());
        // The other roles must stay NULL, which catches a sign-off written to the wrong role's
        // column.
        for (const SigningRoleColumns &other : signingRoles)
            if (other.role != role)
                QVERIFY(column(other.signId.name()).isNull());
    }

    // Every refusal leaves the role unsigned, on the screen and in the record, and logs nothing.
    void refusedSignOffsChangeNothing_data()
    {
        QTest::addColumn<SigningRole>("role");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("withoutImage");
        QTest::addColumn<QString>("message");
        // The icon travels as an int and is cast back where it is used, so ui::Icon needs no
        // meta-type declaration of its own.
        QTest::addColumn<int>("icon");
        const int error = int(ui::Icon::Critical);
        QTest::newRow("another doctor for the surgeon")
            << SigningRole::Surgeon << "DR2" << "two" << false << "Sorry, you are not a valid signatory for surgeon." << error;
        QTest::newRow("a nurse for the surgical assistant")
            << SigningRole::SurgicalAssistant << "RN100" << "secret" << false
            << "Sorry, you are not a valid signatory for Surgical Assistant." << error;
        QTest::newRow("the surgeon for the anesthesiologist")
            << SigningRole::Anesthesiologist << "DR1" << "one" << false
            << "Sorry, you are not a valid signatory for Anesthesiologist." << error;
        // RN100 with this same code does sign as circulating nurse in another test. Only the
        // letter case of the user differs here, so the row demands an exact match of the user
        // code.
        QTest::newRow("the nurse's code in another case")
            << SigningRole::CirculatingNurse << "rn100" << "secret" << false
            << "Sorry, you are not a valid signatory for Circulating nurse." << error;
        QTest::newRow("another nurse for the scrub nurse")
            << SigningRole::ScrubNurse << "RN200" << "other" << false << "Sorry, you are not a valid signatory for Scrub Nurse."
            << error;
        // DR1 is the right surgeon with the right code, so the deleted image row is the only
        // possible cause of this refusal.
        QTest::newRow("no signature on file")
            << SigningRole::Surgeon << "DR1" << "one" << true << "No electronic signature. Please contact IT department." << error;
    }
    void refusedSignOffsChangeNothing()
    {
        QFETCH(SigningRole, role);
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(bool, withoutImage);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // Removes the image of the validating user only, before the form is loaded, so the rest of
        // the sign-off's conditions still hold.
        if (withoutImage)
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbDBImage WHERE IDKey = ?"), {user}));
        auto form = load(m_record);
        QVERIFY(form);

        MessageScript script;
        validation::expectValidation(script, user, code);
        script.expectMessage(message, Notification, ui::Icon(icon));
        signature(*form, role)->click();
        QVERIFY(script.done());

        QVERIFY(!isSignedButton(*signature(*form, role)));
        QVERIFY(column(signingRole(role).signId.name()).isNull());
        QVERIFY(column(signingRole(role).signDate.name()).isNull());
        QVERIFY(logs().isEmpty());
    }

    void cancellingTheValidationSaysSavingFailed()
    {
        auto form = load(m_record);
        QVERIFY(form);
        MessageScript script;
        // Cancelling is reported with an information box, unlike the refusals above, which show
        // the critical icon.
        validation::expectValidationCancelled(script);
        script.expectMessage(QStringLiteral("Saving Failed!"), Notification, ui::Icon::Information);
        signature(*form, SigningRole::Surgeon)->click();
        QVERIFY(script.done());
        QVERIFY(column(QStringLiteral("SurgeonSignID")).isNull());
    }

    // What the screen shows unsaved is not what a sign-off would sign: it asks for the save first, and
    // once saved the same sign-off goes through.
    void anUnsavedRecordIsSavedBeforeItIsSigned()
    {
        auto form = load(m_record);
        QVERIFY(form);
        child<QPlainTextEdit>(*form, "txtRemarks")->setPlainText(QStringLiteral("Changed after the save"));
        // No validation is queued, so the refusal has to come before the user is asked for a code.
        MessageScript refused;
        refused.expectMessage(Unsaved, Notification, ui::Icon::Information);
        signature(*form, SigningRole::CirculatingNurse)->click();
        QVERIFY(refused.done());
        QVERIFY(column(QStringLiteral("CNurseSignID")).isNull());

        // Put back as stored, the screen holds the record again.
        child<QPlainTextEdit>(*form, "txtRemarks")->setPlainText(QStringLiteral("Relatives` consent on file"));
        // Nothing was saved in between: the same form signs as soon as its text equals the stored
        // text. The unsaved state therefore has to come from comparing contents, not from a flag
        // set by the first edit.
        MessageScript signing;
        validation::expectValidation(signing, QStringLiteral("RN100"), QStringLiteral("secret"));
        signing.expectMessage(QStringLiteral("Successfully Saved!"), Notification, ui::Icon::Information);
        signature(*form, SigningRole::CirculatingNurse)->click();
        QVERIFY(signing.done());
        QCOMPARE(column(QStringLiteral("CNurseSignID")).toString(), QStringLiteral("RN100"));
    }

    // Another workstation changed the record since the screen opened: the sign-off checks the stored
    // row, and a screen that shows another person, or a record that is gone, signs nothing.
    void aRecordChangedAtAnotherWorkstationIsNotSigned_data()
    {
        // Holds a statement with a single placeholder, which the test binds to m_record.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // The form still shows D1 while the row now holds D3. DR1 is right for the screen but not
        // for the record, so a comparison with the screen alone would let this signature through.
        QTest::newRow("another surgeon saved")
            << "UPDATE STATION..tbORMasterFile SET SurgeonID1 = 'D3' WHERE OperatingNum = ?"
            << "This operation was changed at another workstation. Please close it and open it again before signing.";
        QTest::newRow("the record reset") << "DELETE FROM STATION..tbORMasterFile WHERE OperatingNum = ?"
                                          << "Sorry, no clinical operation record.";
    }
    void aRecordChangedAtAnotherWorkstationIsNotSigned()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        auto form = load(m_record);
        QVERIFY(form);
        // The change comes after the load, which makes the screen out of date. The validation is
        // still expected first, so the stored row is compared only once the user has been
        // identified.
        QVERIFY(m_db.exec(change, {m_record}));
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("DR1"), QStringLiteral("one"));
        script.expectMessage(message, Notification, ui::Icon::Information);
        signature(*form, SigningRole::Surgeon)->click();
        QVERIFY(script.done());
        // Counts signed rows instead of reading the column, because in the second case the record
        // no longer exists. Zero is the right answer in both.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE SurgeonSignID IS NOT NULL")).toInt(), 0);
        QVERIFY(!isSignedButton(*signature(*form, SigningRole::Surgeon)));
        QVERIFY(logs().isEmpty());
    }

    // Whichever statement of a sign-off fails, the record is signed or not at all.
    void aSignOffIsWrittenWhollyOrNotAtAll()
    {
        // The last field is the person the screen shows for the role; writeSignOff() compares it
        // with the stored row and reports ChangedElsewhere when they differ.
        const SignOff signOff{m_record, SigningRole::Surgeon, QStringLiteral("DR1"), enciphered("one"), QStringLiteral("D1")};
        // An undisturbed run measures how many statements a sign-off takes, so the loop below
        // follows writeSignOff() when statements are added to it.
        const int before = m_db.conn().statementCount();
        QCOMPARE(writeSignOff(m_db.conn(), signOff), SignOffResult::Signed);
        const int statements = m_db.conn().statementCount() - before;
        // Guards against a count too low for the loop to mean anything; with a count of zero it
        // would pass without testing a single failure.
        QVERIFY(statements >= 4);
        for (int k = 1; k <= statements; ++k) {
            // The measuring run, or an earlier round that succeeded, may have left the record
            // signed. Clearing comes before the fault is armed, otherwise this statement would use
            // up the count. It must report one row even when the round before left no signature.
            QVERIFY(clearSignature(m_db.conn(), m_record, SigningRole::Surgeon) == 1);
            m_db.conn().failStatement(k);
            bool failed = false;
            try {
                writeSignOff(m_db.conn(), signOff);
            } catch (const db::DbError &) {
                failed = true;
            }
            // The fault is lifted before the record is read back, so that this query cannot be the
            // one that fails.
            m_db.conn().clearFault();
            const bool isSigned = !column(QStringLiteral("SurgeonSignID")).isNull();
            // Exactly one of the two must hold. An exception with no signature passes, and so does
            // a normal return with one. An exception after the signature was kept fails, and so
            // does a normal return that left the record unsigned.
            QVERIFY2(failed != isSigned, qPrintable(QStringLiteral("statement %1").arg(k)));
        }
    }

    void aFailedSignOffShowsTheErrorAndStaysUnsigned()
    {
        auto form = load(m_record);
        QVERIFY(form);
        // The fault is armed from the validation's callback, so loading the form and validating
        // the user still work. FromThenOn keeps later statements failing too, so a repeated
        // attempt cannot succeed.
        MessageScript script;
        // The sign-off's first statement fails: nothing is read, nothing written.
        validation::expectValidationThen(script, QStringLiteral("DR1"), QStringLiteral("one"),
                                         [this] { m_db.conn().failStatement(1, db::Fault::FromThenOn); });
        script.expectErrorBox();
        signature(*form, SigningRole::Surgeon)->click();
        // Must come before the checks, which query the same database.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QVERIFY(!isSignedButton(*signature(*form, SigningRole::Surgeon)));
        QVERIFY(column(QStringLiteral("SurgeonSignID")).isNull());
        QVERIFY(logs().isEmpty());
    }

    // One workstation signs the surgeon while another saves a new surgeon, which withdraws the signature:
    // in either order the record never ends up with the new surgeon signed by the old one.
    void aSignOffAndAChangeOfTheSignerAtOnceStayConsistent()
    {
        // Computed once on the main connection, before the two workstations start.
        const QString code = enciphered("one");
        // Which workstation gets there first is not fixed, so several rounds give both orders a
        // chance to occur.
        for (int round = 0; round < 8; ++round) {
            // Puts D1 back and clears the signature, because the previous round ended with D3.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET SurgeonID1 = 'D1', SurgeonSignID = NULL, "
                                             "SurgeonDateSign = NULL WHERE OperatingNum = ?"),
                              {m_record}));
            // Only workstation 0 appends, and the list is read after runWorkstations() has
            // returned, so it needs no lock.
            QList<SignOffResult> results;
            const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
                if (workstation == 0) {
                    // Called without retryOnConflict(), so writeSignOff() has to deal with a
                    // conflict itself. If one escaped as an exception, nothing would be appended
                    // and the size check below would fail.
                    results << writeSignOff(c, {m_record, SigningRole::Surgeon, QStringLiteral("DR1"), code, QStringLiteral("D1")});
                    return;
                }
                // The block may run more than once, so the transaction is created inside it and
                // each attempt starts anew. The new surgeon and the cleared signature share one
                // commit; as separate commits they would leave a moment with D3 stored beside the
                // signature of DR1.
                db::retryOnConflict(c, [&] {
                    db::Transaction tx(c);
                    updateRecordColumn(c, m_record, {"SurgeonID1"}, QStringLiteral("D3"));
                    clearSignature(c, m_record, SigningRole::Surgeon);
                    tx.commit();
                });
            });
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
            // Both orders end the same way. If the sign-off is first, it returns Signed and the
            // change then clears it. If the change is first, the stored D3 differs from the
            // expected D1 and the sign-off returns ChangedElsewhere.
            QCOMPARE(column(QStringLiteral("SurgeonID1")).toString(), QStringLiteral("D3"));
            QVERIFY2(column(QStringLiteral("SurgeonSignID")).isNull(), qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(results.size(), 1);
            QVERIFY(results.first() == SignOffResult::Signed || results.first() == SignOffResult::ChangedElsewhere);
        }
    }

    void printingNeedsTheRequiredSignOffs_data()
    {
        // The shared rows must supply the four columns fetched in the test, with the same names
        // and types.
        printGateRows();
    }
    void printingNeedsTheRequiredSignOffs()
    {
        QFETCH(bool, showSignature);
        QFETCH(bool, stored);
        QFETCH(QList<SigningRole>, signedRoles);
        QFETCH(QString, message);
        if (!showSignature)
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ORShowSignature'")));
        for (SigningRole role : signedRoles)
            QVERIFY(signedBy(role, QLatin1String(signer(role).user)));
        // Signatures and settings are in place before the form is loaded; a row with stored set to
        // false opens a new operation instead.
        auto form = load(stored ? m_record : 0);
        QVERIFY(form);
        MessageScript script;
        // Every row expects a message and no viewer, so each of these cases is a refusal.
        script.expectMessage(message, Notification, ui::Icon::Information);
        child<QPushButton>(*form, "cmdOption2")->click();
        QVERIFY(script.done());
        QVERIFY(logs().isEmpty());
    }

    // Signed by all four that printing needs, the surgical assistant not: the record prints with each
    // sign-off, and the print is logged under the signed-in user once the viewer closes.
    void theOperativeRecordPrintsWithItsSignOffs()
    {
        for (SigningRole role : {SigningRole::Surgeon, SigningRole::Anesthesiologist, SigningRole::CirculatingNurse,
                                 SigningRole::ScrubNurse})
            QVERIFY(signedBy(role, QLatin1String(signer(role).user)));
        auto form = load(m_record);
        QVERIFY(form);
        MessageScript script;
        QString dump;
        // The callback runs while click() is still on the stack, so it may write to the local
        // dump. The log is still empty at this point, and reject() closes the viewer so that the
        // click can finish and write its row.
        script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
            QVERIFY(viewer.windowTitle().isEmpty());
            QVERIFY(logs().isEmpty());
            dump = reports::CurrentReport()->pages(m_db.conn())->dump();
            viewer.reject();
        });
        child<QPushButton>(*form, "cmdOption2")->click();
        QVERIFY(script.done());
        // The pages are compared as a text dump with the stored reference of that name, so a
        // change in layout or fixture data shows up here.
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("operation_procedure")));
        QCOMPARE(logs(), QStringList{QStringLiteral("2612001|PRINT CLINICAL OPERATION|RN200|OR")});
    }

    void theAnesthesiaRecordPrintsWithoutSignOffsOrLog()
    {
        // Only one of the four signatures that the operative record's print needs is stored, so a
        // successful print shows that this button does not apply that rule.
        QVERIFY(signedBy(SigningRole::Anesthesiologist, QStringLiteral("DR3")));
        auto newRecord = load(0);
        QVERIFY(newRecord);
        MessageScript refused;
        refused.expectMessage(QStringLiteral("Sorry, no anesthesia record to print."), Notification, ui::Icon::Information);
        child<QPushButton>(*newRecord, "cmdOption3")->click();
        QVERIFY(refused.done());

        auto form = load(m_record);
        QVERIFY(form);
        MessageScript script;
        QString dump;
        script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
            dump = reports::CurrentReport()->pages(m_db.conn())->dump();
            viewer.reject();
        });
        child<QPushButton>(*form, "cmdOption3")->click();
        QVERIFY(script.done());
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("anesthesia_record")));
        // Unlike the operative record, this print leaves no log row even after the viewer has
        // closed.
        QVERIFY(logs().isEmpty());
    }

    void resetIsAskedValidatedAndNeedsItsRight_data()
    {
        // The answer decides how far a row gets: No ends at the question, Yes with an empty user
        // reaches the validation and cancels it, and Yes with a user reaches the check of the
        // right.
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("user"); // empty: the validation is cancelled
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not confirmed") << QMessageBox::No << QString() << QString() << QString();
        QTest::newRow("validation cancelled") << QMessageBox::Yes << QString() << QString() << QString();
        // RN200 passes the validation and is refused afterwards, while RN100 may reset in the
        // tests below.
        QTest::newRow("without right 37") << QMessageBox::Yes << "RN200" << "other"
                                          << "Sorry, you don't have access to reset clinical operations.";
    }
    void resetIsAskedValidatedAndNeedsItsRight()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        auto form = load(m_record);
        QVERIFY(form);
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                             QStringLiteral("Confirmation"), ui::Icon::Warning, answer);
        if (answer == QMessageBox::Yes) {
            if (user.isEmpty())
                validation::expectValidationCancelled(script);
            else
                validation::expectValidation(script, user, code, QStringLiteral("Wrong procedure"));
        }
        // A row with an empty refusal expects silence: cancelling the validation of a reset shows
        // no box, whereas cancelling that of a sign-off reports a failed save.
        if (!refusal.isEmpty())
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        child<QPushButton>(*form, "cmdReset")->click();
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 1);
        QVERIFY(logs().isEmpty());
    }

    void resetDeletesTheRecordAndLogsTheReason()
    {
        auto form = load(m_record);
        QVERIFY(form);
        MessageScript script;
        expectConfirmedReset(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("Entered for the wrong admission"));
        script.expectMessage(QStringLiteral("Information successfully reset."), Notification, ui::Icon::Information);
        child<QPushButton>(*form, "cmdReset")->click();
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
        // The row names RN100, who validated the reset, and not the signed-in RN200. The typed
        // reason follows the fixed prefix.
        QCOMPARE(logs(), QStringList{QStringLiteral("2612001|RESET OR CHART: Entered for the wrong admission|RN100|OR")});
        // A dialog's result starts as Rejected, so this proves that the form accepted itself after
        // the reset.
        QCOMPARE(form->result(), int(QDialog::Accepted));
    }

    // Reset at another workstation meanwhile: nothing is left to reset, and the screen says so.
    void aRecordAlreadyResetIsNotReportedAsReset()
    {
        auto form = load(m_record);
        QVERIFY(form);
        // Deleted behind the open form, so the reset meets a missing row only when it runs its own
        // delete or lookup.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {m_record}));
        MessageScript script;
        expectConfirmedReset(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("Duplicate"));
        script.expectMessage(QStringLiteral("Sorry, no clinical operation record."), Notification, ui::Icon::Information);
        child<QPushButton>(*form, "cmdReset")->click();
        QVERIFY(script.done());
        QVERIFY(logs().isEmpty());
    }

    void aFailedResetKeepsTheRecord()
    {
        auto form = load(m_record);
        QVERIFY(form);
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                             QStringLiteral("Confirmation"), ui::Icon::Warning, QMessageBox::Yes);
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [this] {
            // The right's check is read first; the delete after it fails.
            m_db.conn().failStatement(3, db::Fault::FromThenOn);
        });
        script.expectErrorBox();
        child<QPushButton>(*form, "cmdReset")->click();
        // Lifted before the record and the log are counted through the same database.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 1);
        QVERIFY(logs().isEmpty());
    }
};

// The class is declared in a source file with Q_OBJECT, so moc's generated code has to be included
// below it, where the full class is known.
SURGIVANT_TEST_MAIN(tst_frmChartSignOff)
#include "tst_frmChartSignOff.moc"
