/*
 * Drives the operative record screen through its own widgets and checks what it shows and what it
 * writes to the database. A typical test opens the form with load(), fills it with setFields(),
 * queues the dialogs it expects in a MessageScript, then clicks or presses Enter and asks
 * script.done() whether the dialogs came. Dialogs are queued before the action, since they open
 * and close inside it. The tests share the database m_db, the global session and the shared
 * components; init() builds these for every test and every data row, and cleanup() takes them
 * down. Stored values are read back through column(), which follows the session's current
 * operating number.
 */
#include "ChartFixture.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "clsPatientSearch.h"
#include "frmChart.h"
#include "frmPHICRVS.h"
#include "frmPickList.h"
#include "frmStaff.h"
#include "RecordCodes.h"
#include "operative_record_queries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimeEdit>

using namespace operative_record;

namespace {

// The server clock is fixed to this moment, so the times a new form opens with can be compared
// exactly: theAnesthesiaPickersAreLinked expects 09:30:15 in dtpTimeIn, a field it never sets.
const QDateTime ServerNow(QDate(2026, 12, 20), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");
const QString Saved = QStringLiteral("Details of operation saved.");
// Asked when the transaction user's validation is cancelled. Yes leads back to the validation and
// No gives the save up. The text is compared as it stands, with its double space and its line
// break.
const QString GiveUpQuestion = QStringLiteral("Entered operating procedure details  will not be saved! \r\n"
                                              "Are you sure you want to save this operating procedure details?");

// Sets a field by its name: a text, a date "yyyy-MM-dd" or a time "HH:mm:ss".
void setField(QWidget &form, const QString &name, const QString &value)
{
    // A name that isn't found gives a null pointer; every cast below then gives null too, and the
    // call ends in the warning instead of a crash. The test goes on, so a misspelt field shows up
    // in the log and in a later check.
    QWidget *w = form.findChild<QWidget *>(name);
    // Setting a text this way sends no key events, so nothing that reacts to typing runs. Tests
    // about typing use pressKey() or QTest::keyClicks instead.
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(value);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->setPlainText(value);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(value);
    else if (auto *date = qobject_cast<QDateEdit *>(w))
        date->setDate(QDate::fromString(value, Qt::ISODate));
    else if (auto *time = qobject_cast<QTimeEdit *>(w))
        time->setTime(QTime::fromString(value, QStringLiteral("HH:mm:ss")));
    else
        qWarning("no field named %s", qPrintable(name));
}

// Applies "name=value" entries in list order, so a later entry for the same field replaces an
// earlier one. That is how ValidEntries + changes works: "txtSurgeon0=D1" followed by
// "txtSurgeon0=D9" leaves D9.
void setFields(QWidget &form, const QStringList &changes)
{
    for (const QString &change : changes) {
        // The split is at the first equals sign, and the value is not trimmed. "txtSurgeon0="
        // empties the field, while "txtPhicCode= " leaves one blank in it, which the checks may
        // treat differently.
        const qsizetype eq = change.indexOf(u'=');
        setField(form, change.left(eq), change.mid(eq + 1));
    }
}

// Entries that pass every check: a team that exists, a room, and one moment after the other.
const QStringList ValidEntries = {
    "txtPhicCode=44950", "txtSurgeon0=D1", "txtAnesthesiologist=D2", "txtAnesthesia=General anesthesia",
    "txtCNurse0=1001", "txtSNurse0=1002", "cboORRoom=OR 1", "txtEntry0=Patient's appendix",
    "dtpTimeIn=08:00:00", "dtpAnesTime=08:10:00", "dtpCuttingTime=08:20:00", "dtpClosingTime=09:00:00",
    "dtpAnesDone=09:10:00", "dtpTimeOut=09:30:00",
};

// Sends one key press straight to the named widget, which needs no focus for it. The typed text is
// passed apart from the key, because a handler may read either of them. No key release follows.
void pressKey(QWidget &form, const QString &field, Qt::Key key, const QString &typed = {})
{
    QWidget *w = child<QWidget>(form, field);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    // sendEvent returns after the press was handled, so the event can live on the stack, and a
    // dialog opened by the key has closed again by the next line.
    QApplication::sendEvent(w, &press);
}

// Enter on a team or code field is what starts its lookup. The carriage return goes along as the
// typed text, as it does with a real Return key.
void pressEnter(QWidget &form, const QString &field)
{
    pressKey(form, field, Qt::Key_Return, QStringLiteral("\r"));
}

// Queues a pick list that is answered by choosing the given code. The lambda runs later, when the
// dialog opens, so it holds its own copy of the code.
void pick(MessageScript &script, const QString &code)
{
    script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
        // The search text is emptied first so that the wanted code is not filtered out. In
        // aDoctorIsChosenOnEnter the field holds "NAV" when the list opens.
        list.setSearchText(QString());
        // On failure this leaves the lambda alone, not the test function, and the OK button is not
        // clicked.
        QVERIFY(list.selectCode(code));
        list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
}

// Queues a pick list that is closed without a choice; the tests use it to show that the field then
// keeps its value.
void cancelPick(MessageScript &script)
{
    script.expectDialog<components::frmPickList>([](components::frmPickList &list) { list.reject(); });
}

} // namespace

// The operative record screen's team and code entry and its save: the checks in their order, the
// transaction user and right, and the record written as one unit.
class tst_frmChartSave : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Switches on one station setting by storing a row with the value 1. The tests store their
    // settings before they open the form that has to obey them. The result tells whether the
    // insert worked, so it belongs in a QVERIFY.
    bool setting(const QString &key)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), key}, {QStringLiteral("value"), QStringLiteral("1")}});
    }

    // Opens the screen on an operating number; "0" stands for a new record. The pointer may be
    // null, so callers check it before use.
    static std::unique_ptr<frmChart> load(const QString &operatingNum = QStringLiteral("0")) { return loadChart(operatingNum); }

    // Clicks the save button and returns when the whole save is over, with its checks, the
    // validation and the closing message. Everything the save will ask must therefore be in the
    // script beforehand.
    static void save(frmChart &form) { form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click(); }

    // Counts all rows of the table, not just the current record, so 0 proves that nothing was
    // written and 1 that a second save made no second row.
    int records() { return m_db.count(QStringLiteral("STATION..tbORMasterFile")); }

    // Reads one column of the record that the session's CurrentOperatingNum points to. A test can
    // use it after a save or after savedRecord(), because a successful save leaves the new number
    // there.
    QVariant column(const QString &name)
    {
        // A column name can't be a bound parameter, so it is put into the SQL text; callers pass
        // literals or names from the signing role table. The operating number is bound.
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(name),
                           {core::session().CurrentOperatingNum.toLongLong()});
    }

    // A new record saved through the screen by RN100; gives its operating number.
    qint64 savedRecord(const QStringList &changes = {})
    {
        // This form is destroyed when the function returns, so a caller that wants the record on
        // screen has to load it by the returned number.
        auto form = load();
        if (!form)
            return 0;
        setFields(*form, ValidEntries + changes);
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        save(*form);
        // Gives 0 if an expected dialog did not come, the same value as for a form that didn't
        // load. Callers check for n > 0 and need not tell the two apart.
        return script.done() ? core::session().CurrentOperatingNum.toLongLong() : 0;
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so each starts from a fresh fixture and
    // no record of an earlier row is counted.
    void init()
    {
        QVERIFY(m_db.open());
        // Has to come before a form is opened, because new records take their starting times from
        // the server clock.
        m_db.conn().setFixedServerTime(ServerNow);
        QVERIFY(storeChartFixture(m_db));
        // An item of section EA. It is the anesthesia type that the pick list offers, and it also
        // serves as a code that exists but is no procedure: the "unknown procedure" row enters
        // EA001 as the operation and is refused.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                            {{QStringLiteral("OtherRevenueID"), QStringLiteral("EA001")},
                             {QStringLiteral("OtherRevenue"), QStringLiteral("General anesthesia")},
                             {QStringLiteral("OtherSectionID"), QStringLiteral("EA")}}));
        // Both users can log in at the validation, but their rights differ. RN100's let a save
        // through and RN200's do not, which theTransactionUserNeedsTheRightToSave depends on.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|36")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("other"), QStringLiteral("|3|25")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // The signed-in user and the user who validates a save are separate things. Here the
        // session holds RN100, while each test names the validating user in its script.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        // The staff picker shows this name as its heading; closingTheStaffPickerEmptiesTheNurse
        // compares it.
        core::session().HospitalInfo.Company = QStringLiteral("Northfield General");
        // The shared components are global, so they are made anew for each test and tied to this
        // test's connection. Without that, state such as the code search mode would carry over
        // from one test to the next.
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
        auto codes = std::make_unique<components::clsCodeSearch>();
        codes->setConnection(m_db.conn());
        core::sharedComponents().CodeSearch = std::move(codes);
        core::sharedComponents().KeyPressFilter = std::make_unique<components::KeyPress>();
    }
    void cleanup()
    {
        // The components that work on the connection are released before the database is closed,
        // so none of them outlives it.
        core::sharedComponents().PatientSearch.reset();
        core::sharedComponents().CodeSearch.reset();
        core::sharedComponents().KeyPressFilter.reset();
        m_db.close();
    }

    // Each row breaks the valid entries in one way and names the message that must come. Where a
    // row breaks two things, the message shows which check runs first.
    void eachCheckRefusesWithItsMessage_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("critical");
        // The SSTab2 page the refusal must bring to the front.
        QTest::addColumn<int>("page");
        // The SSTab1 page that must be in front as well; -1 means that the row doesn't check it.
        QTest::addColumn<int>("narrativePage");
        const QString procedure = QStringLiteral("Please provide operation procedure.");
        const QString rvs = QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS.");
        const QString circulating = QStringLiteral("Please provide circulating nurses.");
        // This row and the next leave both the procedure and the code empty. With the setting on,
        // the procedure is asked for first, on page 0; without it, the code is asked for first, on
        // page 1. Reordering the checks breaks one of the two.
        QTest::newRow("no procedure before no code, unposted") << QStringList{"ClinicalOperationWithNoPostCharge"}
                                                               << QStringList{"txtOPerformed=", "txtPhicCode="} << procedure << true << 0 << -1;
        // The code here is a single blank, and still counts as missing.
        QTest::newRow("no code before no procedure") << QStringList{} << QStringList{"txtOPerformed=", "txtPhicCode= "} << rvs << true << 1 << -1;
        QTest::newRow("no surgeon") << QStringList{} << QStringList{"txtSurgeon0="} << QStringLiteral("Please provide the surgeons.") << true << 0 << -1;
        // An unknown code gives the same message as an empty field. It is refused here because no
        // assistant is entered; entriesThatPassTheChecks has the same D9 pass with a valid D2 in
        // txtSurgeon1.
        QTest::newRow("unknown surgeon") << QStringList{} << QStringList{"txtSurgeon0=D9"} << QStringLiteral("Please provide the surgeons.") << true << 0 << -1;
        QTest::newRow("unknown anesthesiologist") << QStringList{} << QStringList{"txtAnesthesiologist=D9"}
                                                  << QStringLiteral("Please provide the anesthesiologists.") << true << 0 << -1;
        QTest::newRow("no anesthesia type") << QStringList{} << QStringList{"txtAnesthesia=  "} << QStringLiteral("Please provide anesthesia type.") << true << 0 << -1;
        // EA001 is in the item table, but in section EA, so the check has to look at more than
        // whether the code exists.
        QTest::newRow("unknown procedure") << QStringList{} << QStringList{"txtOPerformed=EA001"} << procedure << true << 0 << -1;
        QTest::newRow("no circulating nurse") << QStringList{} << QStringList{"txtCNurse0= "} << circulating << true << 0 << -1;
        QTest::newRow("unknown circulating nurse") << QStringList{} << QStringList{"txtCNurse0=9999"} << circulating << true << 0 << -1;
        QTest::newRow("no scrub nurse") << QStringList{} << QStringList{"txtSNurse0="} << QStringLiteral("Please provide scrub nurses.") << true << 0 << -1;
        // txtSNurse0 still holds the valid 1002 here. One good scrub nurse is not enough when
        // another field names an unknown one.
        QTest::newRow("unknown scrub nurse") << QStringList{} << QStringList{"txtSNurse1=9999"} << QStringLiteral("Please provide scrub nurses.") << true << 0 << -1;
        QTest::newRow("room of blanks") << QStringList{} << QStringList{"cboORRoom=   "} << QStringLiteral("Please provide OR room.") << true << 0 << -1;
        // The field is left untouched and is therefore empty. Blanks would pass, as the
        // "prophylaxis of blanks" row further down shows, so this check does not trim.
        QTest::newRow("no prophylaxis") << QStringList{"ORRequireAntibioticGiven"} << QStringList{}
                                        << QStringLiteral("Please provide Antibiotic Prophylaxis Given.") << true << 0 << -1;
        // Time in and anesthesia are both 08:00:00, and equal times are refused. The limit is
        // exact: 08:00:01 passes in entriesThatPassTheChecks.
        QTest::newRow("anesthesia at patient in") << QStringList{} << QStringList{"dtpAnesTime=08:00:00"}
                                                  << QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In.") << false << 0 << -1;
        // 08:05 is after the time in at 08:00 but before the anesthesia at 08:10, so just the
        // cutting check can object.
        QTest::newRow("cutting before anesthesia") << QStringList{} << QStringList{"dtpCuttingTime=08:05:00"}
                                                   << QStringLiteral("Cutting time must not be the same or earlier than Anesthesia Time.") << false << 0 << -1;
        QTest::newRow("closing at cutting") << QStringList{} << QStringList{"dtpClosingTime=08:20:00"}
                                            << QStringLiteral("Closing time must not be the same or earlier than Cutting Time.") << false << 0 << -1;
        // The anesthesia done time is checked when its setting is on. Here it equals the closing
        // time of 09:00.
        QTest::newRow("anesthesia done at closing") << QStringList{"ORShowAnesthesiaDone"} << QStringList{"dtpAnesDone=09:00:00"}
                                                    << QStringLiteral("Anesthesia Done Time must not be the same or earlier than Closing Time.") << false << 0 << -1;
        // 09:05 is later than the closing at 09:00 but earlier than the anesthesia done at 09:10.
        // With the setting on, the time out is measured against the anesthesia done time.
        QTest::newRow("out before anesthesia done") << QStringList{"ORShowAnesthesiaDone"} << QStringList{"dtpTimeOut=09:05:00"}
                                                    << QStringLiteral("Patient Time Out must not be the same or earlier than Anesthesia Done Time.") << false << 0 << -1;
        // With the setting off, the time out is measured against the closing time instead, and
        // 09:00 against 09:00 is refused as equal.
        QTest::newRow("out at closing") << QStringList{} << QStringList{"dtpTimeOut=09:00:00"}
                                        << QStringLiteral("Patient Time Out must not be the same or earlier than Closing Time.") << false << 0 << -1;
        // The out time stays as the form opened it, and moving the in time to one second after
        // midnight is enough for a refusal. The untouched section passes in
        // entriesThatPassTheChecks.
        QTest::newRow("specimen in after out") << QStringList{"ORShowSpecimen"} << QStringList{"dtpSpecimenIn=00:00:01"}
                                               << QStringLiteral("Specimen out time must not be earlier than Specimen in Time.") << false << 1 << 10;
        // Both specimen dates move to the 21st, so in and out still agree with each other; what
        // remains wrong is that the specimen date lies a day after the record's own date, the
        // 20th.
        QTest::newRow("specimen in after date in") << QStringList{"ORShowSpecimen"}
                                                   << QStringList{"dateSpecimenIn=2026-12-21", "dateSpecimenOut=2026-12-21"}
                                                   << QStringLiteral("Specimen In Date must not be later than Date In.") << false << 1 << 10;
        QTest::newRow("no pre-operative diagnosis") << QStringList{"ORRequireOperativeDiagnosis"} << QStringList{"txtEntry0="}
                                                    << QStringLiteral("Please provide Prep-Operative Diagnosis.") << true << 1 << 0;
        // The valid entries fill txtEntry0 but not txtEntry1, so no change is needed for the
        // second diagnosis to be missing.
        QTest::newRow("no post-operative diagnosis") << QStringList{"ORRequireOperativeDiagnosis"} << QStringList{}
                                                     << QStringLiteral("Please provide Post-Operative Diagnosis.") << true << 1 << 0;
        QTest::newRow("no category") << QStringList{"ORRequireChartCategory"} << QStringList{}
                                     << QStringLiteral("Please select category of procedure.") << false << 0 << -1;
    }
    void eachCheckRefusesWithItsMessage()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(bool, critical);
        QFETCH(int, page);
        QFETCH(int, narrativePage);
        // Settings go in before the form is loaded, since they decide which fields it shows and
        // checks.
        for (const QString &key : settings)
            QVERIFY(setting(key));
        auto form = load();
        QVERIFY(form);
        setFields(*form, ValidEntries + changes);
        // Starts on the other page, so the final comparison proves that the refusal switched
        // pages. Had the form started on the expected page, a check that never switches would pass
        // too.
        form->findChild<QTabWidget *>(QStringLiteral("SSTab2"))->setCurrentIndex(page == 0 ? 1 : 0);
        MessageScript script;
        // The one dialog in the script. No validation is queued, because a refused save must stop
        // before it asks for the transaction user.
        script.expectMessage(message, Notification, critical ? ui::Icon::Critical : ui::Icon::Information);
        save(*form);
        QVERIFY(script.done());
        QCOMPARE(form->findChild<QTabWidget *>(QStringLiteral("SSTab2"))->currentIndex(), page);
        if (narrativePage >= 0)
            QCOMPARE(form->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->currentIndex(), narrativePage);
        // A refusal leaves neither a row nor an operating number behind, so the next attempt is
        // still the save of a new record.
        QCOMPARE(records(), 0);
        QCOMPARE(core::session().CurrentOperatingNum, QStringLiteral("0"));
    }

    // Entries the checks let through reach the transaction user; giving up there writes nothing.
    void entriesThatPassTheChecks_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("changes");
        // The first surgeon is unknown, yet the valid D2 as assistant satisfies the surgeon check.
        QTest::newRow("a valid first assistant") << QStringList{} << QStringList{"txtSurgeon0=D9", "txtSurgeon1=D2"};
        // A name in the free text field for other circulating nurses replaces the coded nurse.
        QTest::newRow("circulating nurses as others") << QStringList{} << QStringList{"txtCNurse0=", "txtCOthers=Nurse Uy"};
        // The unknown D9 shows that the setting switches off the check of the code as well, not
        // just the demand for an entry.
        QTest::newRow("no anesthesiologist needed") << QStringList{"ORDontRequireAnes"} << QStringList{"txtAnesthesiologist=D9"};
        QTest::newRow("no code needed") << QStringList{"ORDontRequirePHICCode"} << QStringList{"txtPhicCode="};
        QTest::newRow("prophylaxis of blanks") << QStringList{"ORRequireAntibioticGiven"} << QStringList{"txtProphylaxis=  "};
        QTest::newRow("anesthesia a second after in") << QStringList{} << QStringList{"dtpAnesTime=08:00:01"};
        // Anesthesia at 23:50 on the 20th, cutting at 00:10 on the 21st. By the clock alone 00:10
        // is before 23:50 and would be refused, so the comparison must join date and time. Closing
        // and time out follow at 01:00 and 02:00 on the 21st.
        QTest::newRow("cutting after midnight")
            << QStringList{} << QStringList{"dtpAnesTime=23:50:00", "dtpCutDate=2026-12-21", "dtpCuttingTime=00:10:00",
                                            "dtpCloseDate=2026-12-21", "dtpClosingTime=01:00:00", "dtpOut=2026-12-21",
                                            "dtpTimeOut=02:00:00"};
        QTest::newRow("untouched specimen section") << QStringList{"ORShowSpecimen"} << QStringList{};
        // One blank in each diagnosis is accepted, unlike the blank codes, room and anesthesia
        // type that the other table has refused.
        QTest::newRow("diagnoses of blanks") << QStringList{"ORRequireOperativeDiagnosis"} << QStringList{"txtEntry0= ", "txtEntry1= "};
        // Midnight lies before every other time of the record, but the setting is off, so the
        // value is not compared.
        QTest::newRow("anesthesia done not checked while hidden") << QStringList{} << QStringList{"dtpAnesDone=00:00:00"};
    }
    void entriesThatPassTheChecks()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, changes);
        for (const QString &key : settings)
            QVERIFY(setting(key));
        auto form = load();
        QVERIFY(form);
        setFields(*form, ValidEntries + changes);
        MessageScript script;
        // Reaching the validation is the proof that all checks passed. Cancelling it and answering
        // No then ends the save without a row.
        validation::expectValidationCancelled(script);
        script.expectMessage(GiveUpQuestion, Notification, ui::Icon::Information, QMessageBox::No,
                             QMessageBox::Yes | QMessageBox::No);
        save(*form);
        QVERIFY(script.done());
        QCOMPARE(records(), 0);
        // The code search is shared by the whole program. After the checks its search mode must be
        // on again, or lookups that come later would behave differently.
        QVERIFY(core::sharedComponents().CodeSearch->SearchMode());
    }

    // Answering Yes must open the validation again within the same save: the script queues a
    // cancelled one, the question, then a completed one, and a single click has to run through
    // them all.
    void cancellingTheValidationAsksAndShowsItAgain()
    {
        auto form = load();
        QVERIFY(form);
        setFields(*form, ValidEntries);
        MessageScript script;
        validation::expectValidationCancelled(script);
        script.expectMessage(GiveUpQuestion, Notification, ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        save(*form);
        QVERIFY(script.done());
        QCOMPARE(records(), 1);
    }

    void theTransactionUserNeedsTheRightToSave()
    {
        // The signed-in RN100 holds the right; the user who validates does not.
        auto form = load();
        QVERIFY(form);
        setFields(*form, ValidEntries);
        MessageScript script;
        // The password is the right one for RN200, so the refusal comes from the missing right and
        // not from a failed login.
        validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("other"));
        script.expectMessage(QStringLiteral("Sorry, you don't have access to save clinical operation."), Notification,
                             ui::Icon::Information);
        save(*form);
        QVERIFY(script.done());
        QCOMPARE(records(), 0);
    }

    // The first save creates the record and the second must update it. The same form is saved
    // twice without reloading, so it has to take over the operating number it got the first time.
    void aNewRecordSavedTwiceIsOneRecordWithItsValues()
    {
        // These settings are stored first because the fields filled below depend on them.
        for (const char *key : {"ORShowCompleteInc", "EnableLateralCheckBox", "ORShowAnesthesiaDone", "EnableORPrcAsstNurse"})
            QVERIFY(setting(QLatin1String(key)));
        auto form = load();
        QVERIFY(form);
        setFields(*form, ValidEntries + QStringList{"txtANurse0=1003", "txtProphylaxis=Cefazolin"});
        // The list is set by its shown text, while the record keeps a code: "Major" is read back
        // as "3" below.
        form->findChild<QComboBox *>(QStringLiteral("cboCategory"))->setCurrentText(QStringLiteral("Major"));
        child<QRadioButton>(*form, "cmbPreOpLatLeft")->setChecked(true);
        child<QRadioButton>(*form, "optInstruments1")->setChecked(true);
        for (int round = 0; round < 2; ++round) {
            // A new script for each round, so that each save must bring its own validation and
            // message.
            MessageScript script;
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            // Changed in the second round only. Finding this text in the single row proves that
            // the second save reached the database.
            if (round == 1)
                setField(*form, QStringLiteral("txtRemarks"), QStringLiteral("second save"));
            save(*form);
            QVERIFY(script.done());
        }
        QCOMPARE(records(), 1);
        // Checked before the column comparisons, since column() finds the row by this number.
        QVERIFY(core::session().CurrentOperatingNum != QLatin1String("0"));
        QCOMPARE(column("Remarks").toString(), QStringLiteral("second save"));
        QCOMPARE(column("UserID").toString(), QStringLiteral("RN100"));
        QCOMPARE(column("RefNum").toString(), QStringLiteral("REF1"));
        QCOMPARE(recordDate(column("OperationDate")), QDate(2026, 12, 20));
        QCOMPARE(recordTime(column("PatientIn")), QTime(8, 0));
        // The value set in dtpAnesDone, 09:10.
        QCOMPARE(recordTime(column("AnesthesiaEndTime")), QTime(9, 10));
        QCOMPARE(recordDate(column("OperationDateEnd")), QDate(2026, 12, 20));
        // The entry was set with an apostrophe and no key was pressed, so the replacement by a
        // backquote doesn't depend on typing.
        QCOMPARE(column("prod").toString(), QStringLiteral("Patient`s appendix"));
        QCOMPARE(column("Category").toString(), QStringLiteral("3"));
        // toString() gives an empty string for a null value too, so this accepts either; the same
        // goes for the other comparisons with an empty QString.
        QCOMPARE(column("SC").toString(), QString());
        QCOMPARE(column("Instrument").toString(), QStringLiteral("N"));
        QCOMPARE(column("PostOPTO").toString(), QStringLiteral("5"));
        QCOMPARE(column("preopdxlat").toString(), QStringLiteral("L"));
        QCOMPARE(column("postopdxlat").toString(), QString());
        QCOMPARE(column("AsstNurseID1").toString(), QStringLiteral("1003"));
        QCOMPARE(column("Prophylaxis").toString(), QStringLiteral("Cefazolin"));
        QCOMPARE(column("RVSPoints").toString(), QString());
    }

    // Shows that the save is one transaction. A save is measured, the row is reset to known
    // values, and the same save is repeated with a late statement made to fail. Had any earlier
    // statement been kept, the row would show it.
    void aFailedSaveLeavesTheRecordAsItWasAndSaysSoOnce()
    {
        const qint64 n = savedRecord();
        QVERIFY(n > 0);
        auto form = load(QString::number(n));
        QVERIFY(form);
        setFields(*form, ValidEntries + QStringList{"txtRemarks=changed", "cboORRoom=OR 2"});
        // Measure one save, then fail its last statement before the commit.
        MessageScript measured;
        validation::expectValidation(measured, QStringLiteral("RN100"), QStringLiteral("secret"));
        measured.expectMessage(Saved, Notification, ui::Icon::Information);
        // Taken after the form was loaded, so that the statements of loading are not counted as
        // part of the save.
        const int before = m_db.conn().statementCount();
        save(*form);
        QVERIFY(measured.done());
        const int statements = m_db.conn().statementCount() - before;
        // The measured save has already stored "changed" and "OR 2". The row gets other values
        // here, otherwise a failed save that wrongly kept its changes would look just like one
        // that undid them.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET Remarks = 'kept', ORNumber = 'OR 1'")));

        MessageScript script;
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        // A single error box is queued and no message of success, so the failure is to be reported
        // once and not by each layer it passes.
        script.expectErrorBox();
        // Armed right before the save so that no other statement uses up the count. The number
        // fits because the same form with the same entries is saved again.
        m_db.conn().failStatement(statements - 1);
        save(*form);
        QVERIFY(script.done());
        QCOMPARE(column("Remarks").toString(), QStringLiteral("kept"));
        QCOMPARE(column("ORNumber").toString(), QStringLiteral("OR 1"));
        // After the failure the session still points to the existing record, so another attempt
        // would update it.
        QCOMPARE(core::session().CurrentOperatingNum, QString::number(n));
    }

    void aDoctorIsChosenOnEnter()
    {
        auto form = load();
        QVERIFY(form);
        // A typed small letter arrives as a capital one, since the field changes what is typed.
        pressKey(*form, QStringLiteral("txtAnesth0"), Qt::Key_A, QStringLiteral("a"));
        QCOMPARE(textOf(*form, "txtAnesth0"), QStringLiteral("A"));
        setField(*form, QStringLiteral("txtAnesth0"), QStringLiteral("NAV"));
        MessageScript script;
        // Two lists for two presses of Enter: the first choice fills in the code and the name
        // label, and closing the second list must leave D2 in place.
        pick(script, QStringLiteral("D2"));
        cancelPick(script);
        pressEnter(*form, QStringLiteral("txtAnesth0"));
        QCOMPARE(textOf(*form, "txtAnesth0"), QStringLiteral("D2"));
        QCOMPARE(textOf(*form, "lblInfo10"), QStringLiteral("Navarro, Elisa"));
        pressEnter(*form, QStringLiteral("txtAnesth0"));
        QVERIFY(script.done());
        QCOMPARE(textOf(*form, "txtAnesth0"), QStringLiteral("D2"));
    }

    void theAnesthesiaTypeIsPickedWhateverModeAChecksLeft()
    {
        auto form = load();
        QVERIFY(form);
        // Puts the shared code search into the mode a check could have left it in. The lookup has
        // to set the mode it needs by itself instead of relying on the last user of the component.
        core::sharedComponents().CodeSearch->setSearchMode(false);
        MessageScript script;
        pick(script, QStringLiteral("EA001"));
        pressEnter(*form, QStringLiteral("txtAnesthesia"));
        QVERIFY(script.done());
        QCOMPARE(textOf(*form, "txtAnesthesia"), QStringLiteral("General anesthesia"));
    }

    // The setting ClinicalOperationWithNoPostCharge is not stored here. In that state Enter on the
    // procedure opens no list, and the empty field stays empty.
    void theProcedureIsTypedAsItIsWhileChargesPostIt()
    {
        auto form = load();
        QVERIFY(form);
        setField(*form, QStringLiteral("txtOPerformed"), QString());
        MessageScript script;
        pressEnter(*form, QStringLiteral("txtOPerformed"));
        QVERIFY(script.done());
        QCOMPARE(textOf(*form, "txtOPerformed"), QString());
    }

    // The staff picker differs from the pick list of doctors: closing it without a choice empties
    // the nurse's code and name, while a cancelled pick list keeps the doctor.
    void closingTheStaffPickerEmptiesTheNurse()
    {
        auto form = load();
        QVERIFY(form);
        setFields(*form, {"txtSNurse1=1002"});
        // The name is put in by hand, because setting the code doesn't look it up; without a text
        // here the final check of the label would prove nothing.
        child<QLabel>(*form, "lblInfo4")->setText(QStringLiteral("Reyes, Jose B"));
        MessageScript script;
        script.expectDialog<core::frmStaff>([](core::frmStaff &picker) {
            QCOMPARE(picker.headingLabel()->text(), QStringLiteral("Northfield General"));
            picker.reject();
        });
        pressEnter(*form, QStringLiteral("txtSNurse1"));
        QVERIFY(script.done());
        QCOMPARE(textOf(*form, "txtSNurse1"), QString());
        QCOMPARE(textOf(*form, "lblInfo4"), QString());
    }

    void changingASignerWithdrawsTheSignatureWithTheSave()
    {
        QVERIFY(setting(QStringLiteral("ORShowSignature")));
        const qint64 n = savedRecord();
        QVERIFY(n > 0);
        // Both signatures are stored before the form is loaded, so it opens with signed buttons.
        // In aSurgeonSignedElsewhereLosesTheSignatureToTheNewSurgeonsSave the order is the other
        // way round.
        QVERIFY(storeSignature(m_db, n, SigningRole::Surgeon, QStringLiteral("D1")));
        QVERIFY(storeSignature(m_db, n, SigningRole::CirculatingNurse, QStringLiteral("1001")));
        auto form = load(QString::number(n));
        QVERIFY(form);
        QPushButton *surgeon = child<QPushButton>(*form, "cmdSignature0");
        QPushButton *circulating = child<QPushButton>(*form, "cmdSignature6");
        QVERIFY(!surgeon->isHidden() && isSignedButton(*surgeon));

        MessageScript script;
        const QString question = QStringLiteral("Do you want to change the Surgeon?");
        // Three presses of Enter on the surgeon. The first is answered No and opens no list. The
        // second is answered Yes, but the list is cancelled, so the signature stays and the third
        // press asks again. This time D3 is picked and the signature is withdrawn.
        script.expectMessage(question, QStringLiteral("Clarification"), ui::Icon::Question, QMessageBox::No);
        script.expectMessage(question, QStringLiteral("Clarification"), ui::Icon::Question, QMessageBox::Yes);
        cancelPick(script);
        script.expectMessage(question, QStringLiteral("Clarification"), ui::Icon::Question, QMessageBox::Yes);
        pick(script, QStringLiteral("D3"));
        // For the nurse, answering Yes is enough: the picker is closed without a choice and the
        // signature is withdrawn all the same.
        script.expectMessage(QStringLiteral("Do you want to edit Circulating Nurse?"), QStringLiteral("Clarification"),
                             ui::Icon::Information, QMessageBox::Yes);
        script.expectDialog<core::frmStaff>([](core::frmStaff &picker) { picker.reject(); });
        for (int i = 0; i < 3; ++i)
            pressEnter(*form, QStringLiteral("txtSurgeon0"));
        // The empty second nurse field is used. The signature belongs to the role, not to one
        // field, and nurse 1001 stays in txtCNurse0, so the save below still has its circulating
        // nurse.
        pressEnter(*form, QStringLiteral("txtCNurse1"));
        QVERIFY(script.done());
        QCOMPARE(textOf(*form, "txtSurgeon0"), QStringLiteral("D3"));
        QCOMPARE(textOf(*form, "lblInfo0"), QStringLiteral("Ramos, Antonio"));
        QVERIFY(!isSignedButton(*surgeon));
        QVERIFY(!isSignedButton(*circulating));
        // Nothing leaves the screen before the save.
        QCOMPARE(column("SurgeonSignID").toString(), QStringLiteral("D1"));
        // The log is written with the save as well; a screen closed without saving would leave no
        // entry for a withdrawal that didn't happen.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);

        MessageScript saving;
        validation::expectValidation(saving, QStringLiteral("RN100"), QStringLiteral("secret"));
        saving.expectMessage(Saved, Notification, ui::Icon::Information);
        save(*form);
        QVERIFY(saving.done());
        // The signer and the date go together, so no date remains without a signer.
        QVERIFY(column("SurgeonSignID").isNull());
        QVERIFY(column("SurgeonDateSign").isNull());
        QVERIFY(column("CNurseSignID").isNull());
        QCOMPARE(column("SurgeonID1").toString(), QStringLiteral("D3"));
        // One entry for each withdrawn role, under the user who validated the save. The cancelled
        // and refused attempts at the surgeon must not add any.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2612001' AND UserID = 'RN100' "
                                            "AND Remarks IN ('Edit Surgeon Signatory', 'Edit Circulating Nurse Signatory')"))
                     .toInt(),
                 2);
    }

    void anRvsCodeIsLookedUpOnEnter()
    {
        auto form = load();
        QVERIFY(form);
        // The text is set without its last digit so that the next key press completes 44950. A
        // line edit leaves its cursor at the end after setText, hence the 0 is appended.
        setField(*form, QStringLiteral("txtPhicCode"), QStringLiteral("4495"));
        // Points left over from an earlier code. Typing in the code field must clear them at once,
        // so that they never stand beside a code they don't belong to.
        child<QLabel>(*form, "lblInfo15")->setText(QStringLiteral("90"));
        pressKey(*form, QStringLiteral("txtPhicCode"), Qt::Key_0, QStringLiteral("0"));
        QCOMPARE(textOf(*form, "txtPhicCode"), QStringLiteral("44950"));
        QCOMPARE(textOf(*form, "lblInfo15"), QString());
        // The script is empty at this point: a code that is found fills in description and points
        // without a dialog.
        MessageScript script;
        pressEnter(*form, QStringLiteral("txtPhicCode"));
        QCOMPARE(textOf(*form, "txtRVSDescription"), QStringLiteral("APPENDECTOMY"));
        QCOMPARE(textOf(*form, "lblInfo15"), QStringLiteral("90"));
        // A code that neither table holds opens the code dialog on it.
        setField(*form, QStringLiteral("txtPhicCode"), QStringLiteral("ZZ9"));
        // The message comes first and the code dialog after it. Closing that dialog without a
        // choice empties the code and the description of the earlier match.
        script.expectMessage(QStringLiteral("Sorry, no match for code or description was found."), Notification,
                             ui::Icon::Information);
        script.expectDialog<frmPHICRVS>([](frmPHICRVS &codes) { codes.reject(); });
        pressEnter(*form, QStringLiteral("txtPhicCode"));
        QVERIFY(script.done());
        QCOMPARE(textOf(*form, "txtPhicCode"), QString());
        QCOMPARE(textOf(*form, "txtRVSDescription"), QString());
    }

    // The warning depends on a length of 2000 characters, counted without the blanks around the
    // text.
    void theTechniqueWarningCountsTheTrimmedText()
    {
        QVERIFY(setting(QStringLiteral("ORShowOrtechWarning")));
        auto form = load();
        QVERIFY(form);
        // 1999 letters with two blanks on either side make 2003 characters. Counting them all
        // would give the warning, while the trimmed 1999 stays just under the limit.
        setField(*form, QStringLiteral("txtEntry7"), QStringLiteral("  ") + QString(1999, u'x') + QStringLiteral("  "));
        QCOMPARE(textOf(*form, "lblWarningORTech"), QString());
        setField(*form, QStringLiteral("txtEntry7"), QString(2000, u'x'));
        QVERIFY(textOf(*form, "lblWarningORTech").startsWith(QStringLiteral("WARNING: Daily course in the ward limit of 2000")));
    }

    // Every role's signature goes with the save that changes its person, logged under the role's remark.
    // The screen opened with the surgeon unsigned; the surgeon signs at another workstation; this screen
    // then picks another surgeon without a question (its button is red) and saves: the signature goes
    // with the old surgeon, logged under the user who saved.
    void aSurgeonSignedElsewhereLosesTheSignatureToTheNewSurgeonsSave()
    {
        QVERIFY(setting(QStringLiteral("ORShowSignature")));
        const qint64 n = savedRecord();
        QVERIFY(n > 0);
        auto form = load(QString::number(n));
        QVERIFY(form);
        QVERIFY(!isSignedButton(*child<QPushButton>(*form, "cmdSignature0")));
        // Stored behind the open form's back, so its button still shows the role as unsigned.
        QVERIFY(storeSignature(m_db, n, SigningRole::Surgeon, QStringLiteral("DR1")));

        MessageScript script;
        // No question is queued before the list, because the screen knows of no signature. The
        // save itself must therefore look at the stored record and not at the button.
        pick(script, QStringLiteral("D3"));
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        pressEnter(*form, QStringLiteral("txtSurgeon0"));
        save(*form);
        QVERIFY(script.done());
        QCOMPARE(column("SurgeonID1").toString(), QStringLiteral("D3"));
        QVERIFY(column("SurgeonSignID").isNull());
        QVERIFY(column("SurgeonDateSign").isNull());
        // Remark and user are joined into one text, so a single comparison covers both.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Remarks || '|' || UserID FROM STATION..tbStationLogs")).toString(),
                 QStringLiteral("Edit Surgeon Signatory|RN100"));
    }

    // Doctors' roles ask with the question icon and offer a pick list; nurses' roles ask with the
    // information icon and open the staff picker. The fields vary on purpose, as with txtCNurse1
    // and txtSNurse2, which are not the first of their group.
    void eachRoleWithdrawsItsSignatureWithTheSave_data()
    {
        // Roles and icons travel as plain numbers, which QFETCH can handle without the enums being
        // registered; the test turns them back.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("doctor"); // empty: a nurse, whose staff picker closes without a choice
        QTest::addColumn<QString>("remark");
        const int question = int(ui::Icon::Question);
        const int information = int(ui::Icon::Information);
        QTest::newRow("surgeon") << int(SigningRole::Surgeon) << "txtSurgeon0" << "Do you want to change the Surgeon?" << question
                                 << "D3" << "Edit Surgeon Signatory";
        // The surgical assistant has a question of its own but is logged under the surgeon's
        // remark.
        QTest::newRow("surgical assistant") << int(SigningRole::SurgicalAssistant) << "txtSurgeon2"
                                            << "Do you want to change the Surgical Assistant?" << question << "D3"
                                            << "Edit Surgeon Signatory";
        QTest::newRow("anesthesiologist") << int(SigningRole::Anesthesiologist) << "txtAnesthesiologist"
                                          << "Do you want to change the Anesthesiologist?" << question << "D3"
                                          << "Edit Anesthesiologist Signatory";
        QTest::newRow("circulating nurse") << int(SigningRole::CirculatingNurse) << "txtCNurse1"
                                           << "Do you want to edit Circulating Nurse?" << information << ""
                                           << "Edit Circulating Nurse Signatory";
        QTest::newRow("scrub nurse") << int(SigningRole::ScrubNurse) << "txtSNurse2" << "Do you want to edit Scrub Nurse?"
                                     << information << "" << "Edit Scrub Nurse Signatory";
    }
    void eachRoleWithdrawsItsSignatureWithTheSave()
    {
        QFETCH(int, role);
        QFETCH(QString, field);
        QFETCH(QString, question);
        QFETCH(int, icon);
        QFETCH(QString, doctor);
        QFETCH(QString, remark);
        QVERIFY(setting(QStringLiteral("ORShowSignature")));
        const qint64 n = savedRecord();
        QVERIFY(n > 0);
        // The role's button number and column names come from the shared signing role table, so
        // the test body needs no case for each role.
        const SigningRoleColumns &columns = signingRole(SigningRole(role));
        QVERIFY(storeSignature(m_db, n, SigningRole(role), QStringLiteral("RN100")));
        auto form = load(QString::number(n));
        QVERIFY(form);

        MessageScript script;
        script.expectMessage(question, QStringLiteral("Clarification"), ui::Icon(icon), QMessageBox::Yes);
        if (doctor.isEmpty())
            script.expectDialog<core::frmStaff>([](core::frmStaff &picker) { picker.reject(); });
        else
            pick(script, doctor);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        pressEnter(*form, field);
        // The button changes as soon as the person is changed, before the save; the stored columns
        // are checked after it.
        QVERIFY(!isSignedButton(*child<QPushButton>(*form, QStringLiteral("cmdSignature%1").arg(columns.button))));
        save(*form);
        QVERIFY(script.done());
        QVERIFY(column(columns.signId.name()).isNull());
        QVERIFY(column(columns.signDate.name()).isNull());
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE UserID = 'RN100'")).toString(), remark);
    }

    // The save shows the buttons of a saved record; the surgical assistant's only with a first assistant.
    void savingShowsTheSignatureButtonsOfTheTeam_data()
    {
        QTest::addColumn<QString>("firstAssistant");
        QTest::addColumn<bool>("assistantShown");
        QTest::newRow("without a first assistant") << QString() << false;
        QTest::newRow("with a first assistant") << QStringLiteral("Navarro, Elisa") << true;
    }
    // A new record can't be signed, so its buttons are hidden until the first save has created the
    // row.
    void savingShowsTheSignatureButtonsOfTheTeam()
    {
        QFETCH(QString, firstAssistant);
        QFETCH(bool, assistantShown);
        QVERIFY(setting(QStringLiteral("ORShowSignature")));
        auto form = load();
        QVERIFY(form);
        setFields(*form, ValidEntries);
        // The name label decides, not the code field: txtSurgeon1 stays empty in both rows, and
        // the assistant's button still appears when the label holds a name.
        child<QLabel>(*form, "lblInfo1")->setText(firstAssistant);
        for (const SigningRoleColumns &role : signingRoles)
            QVERIFY(child<QPushButton>(*form, QStringLiteral("cmdSignature%1").arg(role.button))->isHidden());
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        save(*form);
        QVERIFY(script.done());
        for (const SigningRoleColumns &role : signingRoles) {
            QPushButton *button = child<QPushButton>(*form, QStringLiteral("cmdSignature%1").arg(role.button));
            // For any role but the assistant the right side is true whatever the row says; for the
            // assistant it is the row's own value. isHidden() is used because it doesn't depend on
            // the form or the tab page being on screen.
            QCOMPARE(!button->isHidden(), role.role != SigningRole::SurgicalAssistant || assistantShown);
            QVERIFY(!isSignedButton(*button));
        }
    }

    void closingAsksFirst()
    {
        auto form = load();
        QVERIFY(form);
        // Counts how often the dialog is really rejected, which tells an answer of No from one of
        // Yes.
        QSignalSpy closed(form.get(), &QDialog::rejected);
        MessageScript script;
        const QString question = QStringLiteral("Are you sure to close this window?");
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::No);
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
        QPushButton *close = child<QPushButton>(*form, "cmdOption1");
        close->click();
        QCOMPARE(closed.count(), 0);
        close->click();
        QVERIFY(script.done());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(records(), 0);
    }

    // The anaesthesia's end times follow each other; the anaesthesia time follows the record's start only.
    void theAnesthesiaPickersAreLinked()
    {
        auto form = load();
        QVERIFY(form);
        // Set one way and then the other, each time with a new value, so both directions of the
        // link are proved.
        setFields(*form, {"dtpTimeEnd=10:15:00"});
        QCOMPARE(textOf(*form, "dtpAnesDone"), QStringLiteral("10:15:00"));
        setFields(*form, {"dtpAnesDone=10:40:00"});
        QCOMPARE(textOf(*form, "dtpTimeEnd"), QStringLiteral("10:40:00"));
        setFields(*form, {"dtpTimeStart=07:45:00"});
        QCOMPARE(textOf(*form, "dtpAnesTime"), QStringLiteral("07:45:00"));
        // The link from the start time runs one way. Moving the anesthesia time to 08:05 must
        // leave the start at 07:45, and the patient's time in still shows the server's time.
        setFields(*form, {"dtpAnesTime=08:05:00"});
        QCOMPARE(textOf(*form, "dtpTimeStart"), QStringLiteral("07:45:00"));
        QCOMPARE(textOf(*form, "dtpTimeIn"), QStringLiteral("09:30:15"));
    }

    void anApostropheTypedAnywhereIsStoredAsABackquote()
    {
        auto form = load();
        QVERIFY(form);
        setFields(*form, ValidEntries);
        // Both fields are emptied first, so that what is read back is just what was typed.
        setFields(*form, {"txtEntry0=", "txtSOthers="});
        // Real key clicks, unlike the texts set elsewhere: the replacement has to show on screen
        // while typing, in single-line and multi-line fields alike.
        QTest::keyClicks(child<QPlainTextEdit>(*form, "txtRemarks"), QStringLiteral("Patient's own"));
        QTest::keyClicks(child<QPlainTextEdit>(*form, "txtEntry0"), QStringLiteral("'"));
        QTest::keyClicks(child<QLineEdit>(*form, "txtSOthers"), QStringLiteral("O'Brien"));
        QCOMPARE(textOf(*form, "txtRemarks"), QStringLiteral("Patient`s own"));
        QCOMPARE(textOf(*form, "txtSOthers"), QStringLiteral("O`Brien"));
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        script.expectMessage(Saved, Notification, ui::Icon::Information);
        save(*form);
        QVERIFY(script.done());
        QCOMPARE(column(QStringLiteral("Remarks")).toString(), QStringLiteral("Patient`s own"));
        // The lone apostrophe typed into txtEntry0 is stored as a lone backquote, so it is neither
        // dropped nor doubled on its way through the SQL.
        QCOMPARE(column(QStringLiteral("prod")).toString(), QStringLiteral("`"));
    }

    // This lookup starts from a button instead of Enter. As with the other doctor fields,
    // cancelling the second list keeps the first choice.
    void theArodDoctorIsPickedFromAllDoctors()
    {
        auto form = load();
        QVERIFY(form);
        MessageScript script;
        pick(script, QStringLiteral("D3"));
        cancelPick(script);
        QPushButton *lookup = child<QPushButton>(*form, "cmdAROD");
        lookup->click();
        QCOMPARE(textOf(*form, "txtAROD"), QStringLiteral("D3"));
        // The label carries a blank before the name, unlike the labels of the other doctor fields.
        QCOMPARE(textOf(*form, "lblInfo8"), QStringLiteral(" Ramos, Antonio"));
        lookup->click();
        QVERIFY(script.done());
        QCOMPARE(textOf(*form, "txtAROD"), QStringLiteral("D3"));
    }

    // Both conditions have to hold: the item has a fixed rate and belongs to the section asked
    // for. OR001 counts under OR and not under EA, and EA001 fails although its section fits,
    // because init() gives it no fixed rate.
    void aFixedRateItemIsClinicalOperationData()
    {
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET FixRate = 'Y' WHERE OtherRevenueID = 'OR001'")));
        auto form = load();
        QVERIFY(form);
        QVERIFY(form->WithClinicalOperationData(QStringLiteral("OR"), QStringLiteral("OR001")));
        QVERIFY(!form->WithClinicalOperationData(QStringLiteral("EA"), QStringLiteral("OR001")));
        QVERIFY(!form->WithClinicalOperationData(QStringLiteral("EA"), QStringLiteral("EA001")));
    }
};

// The test class is declared in a source file, so the code that moc generates for its slots has to
// be included after it, at the very end.
SURGIVANT_TEST_MAIN(tst_frmChartSave)
#include "tst_frmChartSave.moc"
