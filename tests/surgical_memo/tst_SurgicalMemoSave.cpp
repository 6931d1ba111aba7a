/*
 * Fills in the operation memorandum screen, clicks its save button, and checks what the user is
 * told and what STATION..tbORMasterFile holds afterwards. Before a test row, init() builds a
 * database with a billed appendectomy and two users. The form tests then open the screen through
 * openFromIndex, enter "name=value" strings, queue the expected dialogs in a MessageScript and
 * click. The script has to be filled before the click, because the dialogs come up while the click
 * is being handled. The database is read back once the screen's callback has ended. The last test
 * leaves the screen out and calls writeRecordSave from many connections at once.
 */
#include "Connection.h"
#include "MemoFixture.h"
#include "OptionalPicker.h"
#include "RecordCodes.h"
#include "RecordSave.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "clsCodeSearch.h"
#include "clsPatientSearch.h"
#include "frmStaff.h"
#include "operative_record_queries.h"

#include <QApplication>
#include <optional>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTimeEdit>

using namespace operative_record;
using surgical_memo::frmSurgicalMemo;

namespace {

// init() fixes the connection's server time to this moment. Dates that no entry sets, such as
// OperationDate, are expected on the same day, 2026-12-20.
const QDateTime ServerNow(QDate(2026, 12, 20), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");
const QString Saved = QStringLiteral("Details of operation saved.");
// Comes up after the user cancels the validation dialog. Yes leads back to that dialog, and No
// ends the save with nothing stored.
const QString GiveUpQuestion = QStringLiteral("Entered operating procedure details  will not be saved! \r\n"
                                              "Are you sure you want to save this operating procedure details?");

// Sets a field by its name as a user leaves it: a text, a date "yyyy-MM-dd" or a time "HH:mm:ss"; an
// optional picker is entered.
void setField(QWidget &form, const QString &name, const QString &value)
{
    // An unknown name gives a null pointer, and qobject_cast turns null into null, so control
    // falls through to the warning at the end. The casts also accept subclasses, so the first
    // branch that fits decides how the value is entered.
    QWidget *w = form.findChild<QWidget *>(name);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(value);
        // setText() emits textChanged but not textEdited. The signal is emitted by hand so that
        // handlers meant for typing by a user run as well.
        Q_EMIT line->textEdited(value);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        // A plain text edit has no separate signal for typed text, so setting the text is enough
        // here.
        plain->setPlainText(value);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Puts the text in the edit line without choosing a list item, so a test can enter
        // something the list doesn't hold, such as the category "minor".
        combo->setEditText(value);
    } else if (auto *optional = qobject_cast<OptionalPicker *>(w)) {
        // One picker class serves dates and times, so its kind decides how the text is parsed.
        if (optional->kind() == OptionalPicker::Kind::Date)
            optional->enter(QDate::fromString(value, Qt::ISODate));
        else
            optional->enter(QTime::fromString(value, QStringLiteral("HH:mm:ss")));
    } else if (auto *date = qobject_cast<QDateEdit *>(w)) {
        // A text that is not an ISO date parses to an invalid QDate, which QDateEdit ignores,
        // leaving the field at its former value.
        date->setDate(QDate::fromString(value, Qt::ISODate));
    } else if (auto *time = qobject_cast<QTimeEdit *>(w)) {
        // The seconds are part of the format: "08:30" would not parse, and the editor would keep
        // its old time.
        time->setTime(QTime::fromString(value, QStringLiteral("HH:mm:ss")));
    } else {
        // The warning is the sign of a misspelt field name. The function returns nothing, so the
        // test runs on with that field unset.
        qWarning("no field named %s", qPrintable(name));
    }
}

// Applies the entries in list order, so a later one replaces an earlier one for the same field.
// The tests rely on this when they append to ValidEntries: "txtSurgeon0=D1" followed by
// "txtSurgeon0=D9" leaves D9.
void setFields(QWidget &form, const QStringList &changes)
{
    for (const QString &change : changes) {
        // Splits at the first equals sign, so a value may contain further ones. "txtCNurse0="
        // gives an empty value, which clears the field.
        const qsizetype eq = change.indexOf(u'=');
        setField(form, change.left(eq), change.mid(eq + 1));
    }
}

// Entries that pass every check: a team that exists, a room, and one moment after the other.
const QStringList ValidEntries = {
    "txtPhicCode=44950", "txtSurgeon0=D1", "txtAnesthesiologist=D2", "txtAnesthesia=General anesthesia",
    "txtCNurse0=1001", "txtSNurse0=1002", "cboORRoom=OR 1", "dtpTimeIn=08:00:00", "dtpAnesTime=08:10:00",
    "dtpCuttingTime=08:20:00", "dtpClosingTime=09:00:00", "dtpAnesDone=09:10:00", "dtpTimeOut=09:30:00",
};

// click() runs the connected slots before it returns, so the checks, the dialogs and the database
// work are over when this function ends.
void save(QWidget &form)
{
    child<QPushButton>(form, "cmdOption0")->click();
}

// The save validated by RN100, who may save.
void expectSaved(MessageScript &script)
{
    // The order matters: the user is validated first, and the confirmation follows once the record
    // is written.
    validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
    script.expectMessage(Saved, Notification, ui::Icon::Information);
}

} // namespace

// The memorandum's save as a user makes it from the operations index: the checks in their order, the
// transaction user and right, the record and every further column written as one unit.
class tst_SurgicalMemoSave : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    bool settings(const QStringList &keys)
    {
        // Stops at the first setting that can't be stored. An empty list gives true, so data rows
        // without settings pass the same QVERIFY.
        for (const QString &key : keys)
            if (!setting(m_db, key))
                return false;
        return true;
    }

    // Counts the whole table. A test starts with no memorandum unless it stores one itself, so 0
    // means nothing was written and 1 means no second record appeared.
    int records() { return m_db.count(QStringLiteral("STATION..tbORMasterFile")); }

    QVariant column(qint64 operatingNum, const QString &name)
    {
        // A column name can't be a bound parameter, so it is put into the statement text. The
        // names come from literals in the tests, while the operating number is bound.
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(name),
                           {operatingNum});
    }

    // The whole stored row as text, to tell that a failed save changed nothing.
    QString row(qint64 operatingNum)
    {
        // SELECT * brings every column into the comparison without a list of names to keep up to
        // date.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT * FROM STATION..tbORMasterFile WHERE OperatingNum = ?"),
                                             {operatingNum});
        // A deleted record yields a text that no stored row can produce, since a row's text has an
        // equals sign after each column name. A lost record therefore differs from the earlier
        // snapshot too.
        if (!rs.next())
            return QStringLiteral("<gone>");
        QStringList values;
        // Each value carries its column name, so two columns that swapped their values would also
        // make the texts differ.
        for (int i = 0; i < rs.columnCount(); ++i)
            values << rs.columnName(i) + u'=' + rs.text(rs.columnName(i));
        return values.join(u'\n');
    }

    // A new memorandum of the posted appendectomy saved through the screen; its operating number.
    qint64 savedMemorandum(const QStringList &changes = {})
    {
        qint64 saved = 0;
        const bool opened = openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries + changes);
            MessageScript script;
            expectSaved(script);
            save(form);
            if (script.done())
                saved = core::session().CurrentOperatingNum.toLongLong();
        });
        return opened ? saved : 0;
    }

    // The memorandum of REF1 opened from the index with changes entered; on a stored record the scrub
    // nurses are edited, which withdraws the scrub nurse's signature with the next save.
    bool openChanged(bool stored, const std::function<void(frmSurgicalMemo &)> &act)
    {
        return openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            // The changes are spread over the remarks, the obstetric data, the vital signs and the
            // specimen data, so a save that was written only in part would show in several places
            // of the row.
            setFields(form, ValidEntries + QStringList{"txtRemarks=changed", "txtGravida=3", "txtVSBP=130/90",
                                                         "dateSpecimenIn=2026-12-20", "dateSpecimenOut=2026-12-20"});
            if (stored) {
                MessageScript changed;
                // The question is answered with Yes and the staff picker is then left without a
                // choice. The edit alone is expected to withdraw the signature, which the check on
                // cmdSignature8 confirms.
                changed.expectMessage(QStringLiteral("Do you want to edit Scrub Nurse?"), QStringLiteral("Clarification"),
                                      ui::Icon::Information, QMessageBox::Yes);
                changed.expectDialog<core::frmStaff>([](core::frmStaff &picker) { picker.reject(); });
                // The key press goes straight to the field, so the test doesn't depend on which
                // window is active. sendEvent() returns after the event has been handled, so the
                // question and the picker are over by the next line.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                QApplication::sendEvent(child<QLineEdit>(form, "txtSNurse1"), &enter);
                // A failing QVERIFY in a lambda leaves just the lambda. Here act() would then be
                // skipped, and although the caller goes on, the test is already marked as failed.
                QVERIFY(changed.done());
                QVERIFY(!isSignedButton(*child<QPushButton>(form, "cmdSignature8")));
            }
            // Runs with the changes entered but not yet saved, so the callback decides when the
            // save happens and what goes wrong in it.
            act(form);
        });
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no row sees records or
    // settings of the one before.
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(ServerNow);
        QVERIFY(storeChartFixture(m_db));
        QVERIFY(setting(m_db, QStringLiteral("EnableSurgicalMemoForm")));
        QVERIFY(billAppendectomy(m_db));
        // ValidEntries names this item as the type of anesthesia. Its code EA001 also serves as an
        // item that exists but is not accepted as an operation procedure.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                            {{QStringLiteral("OtherRevenueID"), QStringLiteral("EA001")},
                             {QStringLiteral("OtherRevenue"), QStringLiteral("General anesthesia")},
                             {QStringLiteral("OtherSectionID"), QStringLiteral("EA")}}));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // Both users can pass the validation dialog, but their lists of rights differ in one
        // entry. RN100 is the one whose saves go through, and RN200 is the one refused after
        // validating.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|36")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("other"), QStringLiteral("|3|25")));
        // The signed-in user has the right to save. When RN200 validates and is refused, it is
        // therefore the transaction user who was judged, not the session's user.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        QVERIFY(installMemoComponents(m_db));
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(), so the components go while the
        // database is still open.
        removeMemoComponents();
        m_db.close();
    }

    // Each check in its order: its message and icon, the page and field it turns to, the code search's
    // mode after it, and nothing written.
    void eachCheckRefusesWithItsMessage_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("message");
        // Chooses the expected icon: true for Critical, false for Information.
        QTest::addColumn<bool>("critical");
        // The expected page of SSTab2 after the refusal. The test starts on another page, so the
        // turn itself is checked.
        QTest::addColumn<int>("page");
        // The expected page of SSTab1, or -1 where the refusal should leave that tab alone.
        QTest::addColumn<int>("narrativePage");
        // The object name of the field that should get the focus. An empty text means the focus is
        // not compared.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("searchMode");
        const QString procedure = QStringLiteral("Please provide operation procedure.");
        const QString circulating = QStringLiteral("Please provide circulating nurses.");
        const QString scrub = QStringLiteral("Please provide scrub nurses.");
        const QString specimenOut = QStringLiteral("Specimen out time must not be the same or earlier than Specimen in Time.");
        // Specimen in and out on the same day, with the time in at 08:30:00. The rows that use it
        // add the time out, so the time of day alone decides the result.
        const QStringList specimen{"dateSpecimenIn=2026-12-20", "dtpSpecimenIn=08:30:00", "dateSpecimenOut=2026-12-20"};
        // 1 to 6: the look-ups that switch the code search to silent checks leave it on again.
        QTest::newRow("1 unposted, no procedure before no code") << QStringList{"ClinicalOperationWithNoPostCharge"}
            << QStringList{"txtOPerformed=", "txtPhicCode="} << procedure << true << 0 << -1 << "" << true;
        // The procedure is empty here as well, yet the message is about the code. With posted
        // charges the code is checked first, and the procedure has its turn after the team, in row
        // 6.
        QTest::newRow("2 code of blanks") << QStringList{} << QStringList{"txtOPerformed=", "txtPhicCode= "}
            << QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS.") << true << 1 << -1 << "txtPhicCode" << true;
        // The field is filled, so this row covers a code that belongs to no doctor rather than a
        // missing entry.
        QTest::newRow("3 unknown surgeon") << QStringList{} << QStringList{"txtSurgeon0=D9"}
            << QStringLiteral("Please provide the surgeons.") << true << 0 << -1 << "" << true;
        QTest::newRow("4 unknown anesthesiologist") << QStringList{} << QStringList{"txtAnesthesiologist=D9"}
            << QStringLiteral("Please provide the anesthesiologists.") << true << 0 << -1 << "" << true;
        // Two blanks count as no entry.
        QTest::newRow("5 no anesthesia type") << QStringList{} << QStringList{"txtAnesthesia=  "}
            << QStringLiteral("Please provide anesthesia type.") << true << 0 << -1 << "" << true;
        // EA001 exists in the database, but as the anesthesia item in section EA. It gets the same
        // message as an empty procedure.
        QTest::newRow("6 unknown procedure") << QStringList{} << QStringList{"txtOPerformed=EA001"} << procedure << true << 0 << -1 << "" << true;
        // 7 to 21: the look-ups of the team have left the code search silent.
        QTest::newRow("7 no circulating nurse") << QStringList{} << QStringList{"txtCNurse0= "} << circulating << true << 0 << -1 << "txtCNurse0" << false;
        // The first circulating nurse is valid, so the focus is expected on the second field,
        // where the unknown number stands.
        QTest::newRow("7 circulating nurse not on the staff") << QStringList{} << QStringList{"txtCNurse1=9999"}
            << circulating << true << 0 << -1 << "txtCNurse1" << false;
        QTest::newRow("8 no scrub nurse") << QStringList{} << QStringList{"txtSNurse0="} << scrub << true << 0 << -1 << "txtSNurse0" << false;
        // An unknown number and an empty field get the same message and the same focus.
        QTest::newRow("8 scrub nurse not on the staff") << QStringList{} << QStringList{"txtSNurse0=9999"} << scrub << true << 0 << -1 << "txtSNurse0" << false;
        QTest::newRow("9 room of blanks") << QStringList{} << QStringList{"cboORRoom=   "} << QStringLiteral("Please provide OR room.")
            << true << 0 << -1 << "cboORRoom" << false;
        // ValidEntries leaves the prophylaxis empty, so switching the setting on is enough to
        // cause the refusal.
        QTest::newRow("10 no prophylaxis") << QStringList{"ORRequireAntibioticGiven"} << QStringList{}
            << QStringLiteral("Please provide Antibiotic Prophylaxis Given.") << true << 0 << -1 << "txtProphylaxis" << false;
        // Equal times are refused: patient in and anesthesia are both 08:00:00 here. Anesthesia
        // has to be strictly later.
        QTest::newRow("11 anesthesia at patient in") << QStringList{} << QStringList{"dtpAnesTime=08:00:00"}
            << QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In.") << false << 0 << -1 << "" << false;
        // 08:05 is after patient in at 08:00 but before anesthesia at 08:10, so no earlier
        // comparison can fail first.
        QTest::newRow("12 cutting before anesthesia") << QStringList{} << QStringList{"dtpCuttingTime=08:05:00"}
            << QStringLiteral("Cutting time must not be the same or earlier than Anesthesia Time.") << false << 0 << -1 << "" << false;
        // Closing and cutting are both 08:20:00, the nearest value that is still refused.
        QTest::newRow("13 closing at cutting") << QStringList{} << QStringList{"dtpClosingTime=08:20:00"}
            << QStringLiteral("Closing time must not be the same or earlier than Cutting Time.") << false << 0 << -1 << "" << false;
        // Anesthesia done equals closing at 09:00:00. The comparison needs the setting, since a
        // hidden time is not checked.
        QTest::newRow("14 anesthesia done at closing") << QStringList{"ORShowAnesthesiaDone"} << QStringList{"dtpAnesDone=09:00:00"}
            << QStringLiteral("Anesthesia Done Time must not be the same or earlier than Closing Time.") << false << 0 << -1 << "" << false;
        // 09:05 is later than closing at 09:00 but earlier than anesthesia done at 09:10, so the
        // refusal has to come from the comparison with anesthesia done.
        QTest::newRow("15 out before anesthesia done") << QStringList{"ORShowAnesthesiaDone"} << QStringList{"dtpTimeOut=09:05:00"}
            << QStringLiteral("Patient Time Out must not be the same or earlier than Anesthesia Done Time.") << false << 0 << -1 << "" << false;
        // Without the anesthesia done time on the screen, patient out is compared with closing,
        // and both are 09:00:00 here.
        QTest::newRow("16 out at closing") << QStringList{} << QStringList{"dtpTimeOut=09:00:00"}
            << QStringLiteral("Patient Time Out must not be the same or earlier than Closing Time.") << false << 0 << -1 << "" << false;
        // 17 cannot fail alone: a date in after the date out has already put the patient out before closing.
        QTest::newRow("18 specimen out at specimen in") << QStringList{"ORShowSpecimen"} << specimen + QStringList{"dtpSpecimenOut=08:30:00"}
            << specimenOut << false << 1 << 10 << "" << false;
        // One second too early, beside the row above with equal times. Its counterpart at 08:30:01
        // is among the entries that pass.
        QTest::newRow("18 specimen out before in") << QStringList{"ORShowSpecimen"} << specimen + QStringList{"dtpSpecimenOut=08:29:59"}
            << specimenOut << false << 1 << 10 << "" << false;
        // No specimen out date is entered, so the comparison of out with in doesn't get in the
        // way. The specimen's date in lies one day before the operation's date in.
        QTest::newRow("19 specimen in before date in") << QStringList{"ORShowSpecimen"} << QStringList{"dateSpecimenIn=2026-12-19"}
            << QStringLiteral("Specimen In Date must not be earlier than Date In.") << false << 1 << 10 << "" << false;
        // The post-operative text is filled in, so the pre-operative one is the only one of the
        // two missing.
        QTest::newRow("20 no pre-operative diagnosis") << QStringList{"ORRequireOperativeDiagnosis"} << QStringList{"txtEntry1=post"}
            << QStringLiteral("Please provide Prep-Operative Diagnosis.") << true << 1 << 0 << "txtEntry0" << false;
        QTest::newRow("21 no post-operative diagnosis") << QStringList{"ORRequireOperativeDiagnosis"} << QStringList{"txtEntry0=pre"}
            << QStringLiteral("Please provide Post-Operative Diagnosis.") << true << 1 << 0 << "txtEntry1" << false;
        // A category has to match the list exactly, including its case. By this check the code
        // search is expected to be on again, unlike in rows 7 to 21.
        QTest::newRow("22 category typed in lower case") << QStringList{"ORRequireChartCategory"} << QStringList{"cboCategory=minor"}
            << QStringLiteral("Please select category of procedure.") << false << 0 << -1 << "" << true;
    }
    void eachCheckRefusesWithItsMessage()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(bool, critical);
        QFETCH(int, page);
        QFETCH(int, narrativePage);
        QFETCH(QString, focus);
        QFETCH(bool, searchMode);
        // QFETCH has declared a local list with the same name as the member function, so the call
        // needs this-> to reach the function.
        QVERIFY(this->settings(settings));
        // Without posted charges the index lists the clinical operations: a new one is opened.
        const QString operation = settings.contains(QStringLiteral("ClinicalOperationWithNoPostCharge")) ? QString() : QStringLiteral("REF1");
        QVERIFY(openFromIndex(operation, [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries + changes);
            // Starts on a page other than the expected one. Had the refusal not turned the page,
            // the later comparison would fail.
            child<QTabWidget>(form, "SSTab2")->setCurrentIndex(page == 0 ? 1 : 0);
            // No row expects page 5 as a target, so finding 5 afterwards shows that the narrative
            // tab was left alone.
            child<QTabWidget>(form, "SSTab1")->setCurrentIndex(5);
            MessageScript script;
            script.expectMessage(message, Notification, critical ? ui::Icon::Critical : ui::Icon::Information);
            save(form);
            // done() tells whether the expected message really came up. Without it, a save that
            // said nothing would go unnoticed here.
            QVERIFY(script.done());
            QCOMPARE(child<QTabWidget>(form, "SSTab2")->currentIndex(), page);
            QCOMPARE(child<QTabWidget>(form, "SSTab1")->currentIndex(), narrativePage >= 0 ? narrativePage : 5);
            // focusWidget() gives the child that last asked for the focus, even when the window is
            // not the active one.
            if (!focus.isEmpty())
                QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), focus);
            QCOMPARE(core::sharedComponents().CodeSearch->SearchMode(), searchMode);
            // A new memorandum has the key "0" until it is stored, so an unchanged "0" means the
            // refusal gave it no number.
            QCOMPARE(core::session().CurrentOperatingNum, QStringLiteral("0"));
        }));
        QCOMPARE(records(), 0);
    }

    // What the checks let through reaches the transaction user: an entered specimen the right way round,
    // a specimen nobody entered, and the edges next to each refusal.
    void entriesThatPassTheChecks_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("changes");
        // The first circulating nurse is cleared and a name is given in the free text for others,
        // which is enough for the check.
        QTest::newRow("circulating nurses as others only") << QStringList{} << QStringList{"txtCNurse0=", "txtCOthers=Nurse Uy"};
        // Blanks pass here, although an empty prophylaxis is refused. The room differs: blanks are
        // refused there.
        QTest::newRow("prophylaxis of blanks") << QStringList{"ORRequireAntibioticGiven"} << QStringList{"txtProphylaxis=  "};
        // With the specimen page shown, pickers that nobody entered must not be compared as if
        // they held a date.
        QTest::newRow("untouched specimen") << QStringList{"ORShowSpecimen"} << QStringList{};
        // One second after specimen in is the smallest difference that passes.
        QTest::newRow("specimen out a second after in")
            << QStringList{"ORShowSpecimen"}
            << QStringList{"dateSpecimenIn=2026-12-20", "dtpSpecimenIn=08:30:00", "dateSpecimenOut=2026-12-20", "dtpSpecimenOut=08:30:01"};
        QTest::newRow("specimen in after date in") << QStringList{"ORShowSpecimen"} << QStringList{"dateSpecimenIn=2026-12-21"};
        // Both faults would be refused if the page were shown: the specimen's date in is before
        // the operation's, and out is before in.
        QTest::newRow("specimen checks off while hidden")
            << QStringList{} << QStringList{"dateSpecimenIn=2026-12-19", "dtpSpecimenIn=08:30:00", "dateSpecimenOut=2026-12-19",
                                            "dtpSpecimenOut=08:00:00"};
        // Midnight is earlier than every other time entered, so this row would be refused as soon
        // as anesthesia done were checked.
        QTest::newRow("anesthesia done not checked while hidden") << QStringList{} << QStringList{"dtpAnesDone=00:00:00"};
    }
    void entriesThatPassTheChecks()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, changes);
        QVERIFY(this->settings(settings));
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries + changes);
            MessageScript script;
            // The validation dialog comes after the checks, so its appearance is the proof that
            // the entries passed. Cancelling it and answering No keeps the table empty.
            validation::expectValidationCancelled(script);
            script.expectMessage(GiveUpQuestion, Notification, ui::Icon::Information, QMessageBox::No,
                                 QMessageBox::Yes | QMessageBox::No);
            save(form);
            QVERIFY(script.done());
            // After a save that got through the checks, the code search has to be on again even
            // though the user gave up.
            QVERIFY(core::sharedComponents().CodeSearch->SearchMode());
        }));
        QCOMPARE(records(), 0);
    }

    // Yes at the question shows the dialog again; a user without the right to save is refused although
    // the dialog accepted the user.
    void theTransactionUserIsAskedAgainAndNeedsTheRight()
    {
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries);
            MessageScript script;
            // The four steps run in one click: cancel, Yes to the question, a second validation
            // with RN200's correct password, and the refusal for the missing right.
            validation::expectValidationCancelled(script);
            script.expectMessage(GiveUpQuestion, Notification, ui::Icon::Information, QMessageBox::Yes);
            validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("other"));
            script.expectMessage(QStringLiteral("Sorry, you don't have access to save clinical operation."), Notification,
                                 ui::Icon::Information);
            save(form);
            QVERIFY(script.done());
        }));
        QCOMPARE(records(), 0);
    }

    // Every value of a new memorandum lands in its column: the save procedure's arguments and the updates
    // group by group, with the apostrophe rule, the coded options and the pickers nobody entered.
    void everyEntryIsStoredInItsColumn()
    {
        // Switches on the optional groups so that their columns take part in the save. A group
        // that is off leaves its columns untouched.
        QVERIFY(settings({"ORShowCompleteInc", "ORShowAnesthesiaDone", "EnableORPrcAsstNurse", "ORShowSpecimen"}));
        // Several values carry an apostrophe to show how it is stored: "Cefazolin's dose" is
        // expected back as "Cefazolin`s dose".
        const QStringList entries{
            "txtSurgeon1=D2", "txtSurgeon2=D3", "txtOtherSurgeons=Dr. Uy", "txtAnesth0=D3", "txtAnesth1=D1",
            "txtCNurse1=1003", "txtCOthers=Nurse Lim", "txtSNurse1=1003", "txtSOthers=Scrub Tan", "txtSNurse2=1001",
            "txtANurse0=1003", "txtANurse1=1002", "txtAOthers=Aide Go", "txtProphylaxis=Cefazolin's dose",
            "txtRemarks=Patient's consent", "cboCategory=Major", "dtpOut=2026-12-21", "dtpAnesDoneDate=2026-12-20",
            "txtEntry0=pre's", "txtEntry1=post's", "txtEntry2=fluids", "txtEntry3=counts", "txtEntry4=meds",
            "txtEntry5=vitals", "txtEntry6=caesarean", "txtEntry7=technique", "txtEntry8=findings", "txtEntry9=done's",
            "txtEntry10=appendix", "dateSpecimenIn=2026-12-20", "dtpSpecimenIn=08:40:00", "dateSpecimenOut=2026-12-20",
            "dtpSpecimenOut=08:55:00", "txtProposed=Appendectomy", "txtFoodIntake=NPO", "txtORNo=OR-7",
            "txtPreop4=16", "txtPreop5=78", "txtPreop6=98", "txtPreop7=110/70", "txtStatus=Awake",
            "txtSystemReview=review", "txtPremedication=premed", "txtMaintenance=maintenance", "txtInductions=propofol",
            "txtFluids=1 L", "txtBloodLoss=50 mL", "txtBloodProd=None", "txtPreop2=80", "txtSutures=Vicryl",
            "txtInstrumentInitial=40", "txtInstrumentFinal=40", "txtSponge4Initial=10", "txtSponge4Final=10",
            "txtSponge8Initial=5", "txtSponge8Final=5", "txtPeanutsInitial=6", "txtPeanutsFinal=6",
            "txtVisceralPackInitial=2", "txtVisceralPackFinal=2", "txtNeedlesInitial=8", "txtNeedlesFinal=8",
            "txtAnestheticAgent=Sevoflurane", "txtVSBP=120/80", "txtVSHR=84", "txtVSRR=18", "txtVSTemp=36.8",
            "txtVSO2Sat=99", "txtVSWT=68 kg", "dtpMenarche=1999-06-15", "txtGravida=G2's", "txtPara=1",
            "txtAbortion=0", "txtLiving=1", "txtFDIU=0", "txtStillBirth=0", "txtGender=F", "txtBirthWt=3.1 kg",
            "txtBodyLt=49 cm", "txtAPGARScore=8", "txtAnd=9",
        };
        qint64 n = 0;
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries + entries);
            // The two button groups show both letters: the second instrument option is stored as
            // "N" and the first sponge count option as "Y". The sutures are left unchosen and stay
            // empty.
            child<QRadioButton>(form, "optInstruments1")->setChecked(true);
            child<QRadioButton>(form, "optSpongeCount0")->setChecked(true);
            MessageScript script;
            expectSaved(script);
            save(form);
            QVERIFY(script.done());
            // A successful save puts the new operating number into the session. It is kept here so
            // that the columns can be read after the callback.
            n = core::session().CurrentOperatingNum.toLongLong();
        }));
        QVERIFY(n > 0);
        QCOMPARE(records(), 1);
        // Column names and field names often differ, so these pairs record where an entry ends up:
        // the third scrub nurse goes to Nurse3, txtEntry5 to drains, and the category "Major" is
        // stored as "3". PostOPTO is "5" although no transfer option was picked.
        const QList<std::pair<const char *, const char *>> texts{
            // The save procedure's arguments.
            {"HospNum", "100001"}, {"IdNum", "2612001"}, {"UserID", "RN100"}, {"SurgeonID1", "D1"}, {"SurgeonID2", "D2"},
            {"SurgeonID3", "D3"}, {"SnurseID1", "1002"}, {"SnurseID2", "1003"}, {"CnurseID1", "1001"}, {"CnurseID2", "1003"},
            {"AnestheID", "D2"}, {"Anesthesia", "General anesthesia"}, {"ProcedureID", "OR001"}, {"Category", "3"},
            {"SC", "Y"}, {"prod", "pre`s"}, {"psod", "post`s"}, {"procnd", "fluids"}, {"psoc", "counts"}, {"meds", "meds"},
            {"drains", "vitals"}, {"PF", "caesarean"}, {"ot", "technique"}, {"PatientType", "I"}, {"StationID", "OR"},
            {"RefNum", "REF1"}, {"Remarks", "Patient`s consent"}, {"PHICCode", "44950"}, {"ORNumber", "OR 1"},
            {"Opfindings", "findings"}, {"Anesth1", "D3"}, {"Anesth2", "D1"}, {"Nurse3", "1001"}, {"CNOthers", "Nurse Lim"},
            {"SNOthers", "Scrub Tan"}, {"RVSPoints", ""}, {"OtherSurgeons", "Dr. Uy"},
            // The updates, always and by group.
            {"Prophylaxis", "Cefazolin`s dose"}, {"SpecificDesc", "done`s"}, {"AsstNurseID1", "1003"}, {"AsstNurseID2", "1002"},
            {"ANOthers", "Aide Go"}, {"Instrument", "N"}, {"Sutures", ""}, {"OperationProposed", "Appendectomy"},
            {"FoodIntake", "NPO"}, {"ManualORNo", "OR-7"}, {"PostOPBP", "110/70"}, {"PostOPO2Sat", "98"}, {"PostOPPR", "78"},
            {"PostOPRR", "16"}, {"PostOPStatus", "Awake"}, {"PostOPTO", "5"}, {"SystemReview", "review"},
            {"Premedication", "premed"}, {"Maintenance", "maintenance"}, {"SpecimenText", "appendix"},
            {"TotalFluids", "1 L"}, {"BloodLoss", "50 mL"}, {"BloodProducts", "None"}, {"PreOPPR", "80"},
            {"SuturesText", "Vicryl"}, {"InstrumentsInitial", "40"}, {"InstrumentsFinal", "40"}, {"Sponge4", "10"},
            {"Sponge4Final", "10"}, {"Sponge8", "5"}, {"Sponge8Final", "5"}, {"Peanuts", "6"}, {"PeanutsFinal", "6"},
            {"VisceralPack", "2"}, {"VisceralPackFinal", "2"}, {"Needles", "8"}, {"NeedlesFinal", "8"},
            {"AnestheticAgent", "Sevoflurane"}, {"Inductions", "propofol"}, {"PreOPBP", "120/80"}, {"PreOPHR", "84"},
            {"PreOPRR", "18"}, {"PreOPTemp", "36.8"}, {"PreOPO2Sat", "99"}, {"PreOPWt", "68 kg"}, {"Gravida", "G2`s"},
            {"Para", "1"}, {"Abortion", "0"}, {"Living", "1"}, {"FDIU", "0"}, {"StillBirth", "0"}, {"Gender", "F"},
            {"BirthWeight", "3.1 kg"}, {"BodyLength", "49 cm"}, {"ApgarScore", "8"}, {"SMAnd", "9"},
            {"PresentationCBF", ""}, {"PresentationDS", ""},
        };
        // A null column also turns into an empty text, so an expected "" accepts either. The
        // failure text gives the column and the value found, since the loop shares one line of
        // code for all of them.
        for (const auto &[name, value] : texts)
            QVERIFY2(column(n, QLatin1String(name)).toString() == QLatin1String(value),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), column(n, QLatin1String(name)).toString())));
        // Just the time was entered for anesthesia, cutting and closing, and their dates are
        // expected on the operation's day. The 21st comes from dtpOut, which was set on its own.
        const QList<std::pair<const char *, QDate>> dates{
            {"OperationDate", QDate(2026, 12, 20)}, {"OperationDateEnd", QDate(2026, 12, 21)},
            {"AnesthesiaDate", QDate(2026, 12, 20)}, {"CuttingDate", QDate(2026, 12, 20)}, {"ClosingDate", QDate(2026, 12, 20)},
            {"AnesDoneDate", QDate(2026, 12, 20)}, {"SpecimenInDate", QDate(2026, 12, 20)},
            {"SpecimenOutDate", QDate(2026, 12, 20)}, {"Menarche", QDate(1999, 6, 15)},
        };
        for (const auto &[name, value] : dates)
            QVERIFY2(recordDate(column(n, QLatin1String(name))) == value, name);
        // OperationTime1 takes the cutting time and OperationTime2 the closing time. The
        // anesthesia done time goes to AnesthesiaEndTime.
        const QList<std::pair<const char *, QTime>> times{
            {"PatientIn", QTime(8, 0)}, {"AnesthesiaTime", QTime(8, 10)}, {"OperationTime1", QTime(8, 20)},
            {"OperationTime2", QTime(9, 0)}, {"AnesthesiaEndTime", QTime(9, 10)}, {"PatientOut", QTime(9, 30)},
            {"SpecimenInTime", QTime(8, 40)}, {"SpecimenOutTime", QTime(8, 55)},
        };
        for (const auto &[name, value] : times)
            QVERIFY2(recordTime(column(n, QLatin1String(name))) == value, name);
        // Moments nobody entered are none, not the clock's.
        for (const char *name : {"LMP", "Babyout", "PlacentaOut", "TimeOfInduction"})
            QVERIFY2(column(n, QLatin1String(name)).isNull(), name);
    }

    // The coded options: the first transfer option "0", the presentations by their letters.
    void theOptionsAreStoredAsTheirCodes()
    {
        QVERIFY(settings({"ORShowCompleteInc"}));
        qint64 n = 0;
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries);
            // One button from each of four groups is set. The instruments are left out on purpose
            // of comparison: that column has to stay empty.
            for (const char *option : {"optTO0", "optP12", "optP20", "optSutures0"})
                child<QRadioButton>(form, QLatin1String(option))->setChecked(true);
            MessageScript script;
            expectSaved(script);
            save(form);
            QVERIFY(script.done());
            n = core::session().CurrentOperatingNum.toLongLong();
        }));
        // The code "0" is a real choice and must stay distinct from "5", which is stored when no
        // transfer option is picked.
        QCOMPARE(column(n, QStringLiteral("PostOPTO")).toString(), QStringLiteral("0"));
        QCOMPARE(column(n, QStringLiteral("PresentationCBF")).toString(), QStringLiteral("F"));
        QCOMPARE(column(n, QStringLiteral("PresentationDS")).toString(), QStringLiteral("D"));
        QCOMPARE(column(n, QStringLiteral("Sutures")).toString(), QStringLiteral("Y"));
        QCOMPARE(column(n, QStringLiteral("Instrument")).toString(), QString());
    }

    // A group the settings or the layout leave out keeps what the record holds.
    void aGroupLeftOutKeepsItsStoredValues()
    {
        // The record is stored before the screen opens and no setting is switched on, so the
        // optional groups stay out of this save.
        const qint64 n = storeMemorandum(m_db);
        QVERIFY(n > 0);
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries + QStringList{"txtRemarks=resaved"});
            MessageScript script;
            expectSaved(script);
            save(form);
            QVERIFY(script.done());
        }));
        QCOMPARE(column(n, QStringLiteral("Remarks")).toString(), QStringLiteral("resaved"));
        // The stored 10:10:00 in AnesthesiaEndTime is the telling value: ValidEntries enters
        // 09:10:00 for anesthesia done, and that entry must not reach the column while its group
        // is off.
        const QList<std::pair<const char *, const char *>> kept{
            {"Instrument", "N"}, {"Sutures", "Y"}, {"OperationProposed", "proposed"}, {"PostOPTO", "1"},
            {"AsstNurseID1", "1001"}, {"ANOthers", "Assist Other"}, {"SpecimenText", "specimen"}, {"AnesthesiaEndTime", "10:10:00"},
        };
        for (const auto &[name, value] : kept)
            QVERIFY2(column(n, QLatin1String(name)).toString() == QLatin1String(value), name);
        QCOMPARE(recordDate(column(n, QStringLiteral("SpecimenInDate"))), QDate(2026, 12, 18));
        // The caesarean data are written whether or not its page is shown, the stored ones as read.
        QCOMPARE(column(n, QStringLiteral("Gravida")).toString(), QStringLiteral("2"));
        // The stored time has to survive being read into the screen and written back, since this
        // column is part of the save.
        QCOMPARE(recordTime(column(n, QStringLiteral("Babyout"))), QTime(10, 42));
    }

    // The pre-operative blood pressure, temperature and respiratory rate are one value in two boxes:
    // whichever was typed last is shown in both and stored.
    void aPreOperativeValueTypedInEitherBoxIsTheOneStored()
    {
        QVERIFY(settings({"ORShowCompleteInc"}));
        const qint64 n = storeMemorandum(m_db);
        QVERIFY(n > 0);
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries);
            // Brings the page with the pre-operative boxes to the front before keys are typed into
            // one of them.
            child<QTabWidget>(form, "SSTab2")->setCurrentIndex(3);
            // The keys are added to the stored "120/80", which makes "120/80/9". Typing shows that
            // the other box follows real key presses, not just a text set by code.
            QTest::keyClicks(child<QLineEdit>(form, "txtPreop0"), QStringLiteral("/9"));
            // The opposite direction: the entry is made in the vital signs box and has to appear
            // in txtPreop1.
            setField(form, QStringLiteral("txtVSTemp"), QStringLiteral("37.2"));
            QCOMPARE(textOf(form, "txtVSBP"), QStringLiteral("120/80/9"));
            QCOMPARE(textOf(form, "txtPreop1"), QStringLiteral("37.2"));
            setField(form, QStringLiteral("txtPreop3"), QStringLiteral("20"));
            QCOMPARE(textOf(form, "txtVSRR"), QStringLiteral("20"));
            MessageScript script;
            expectSaved(script);
            save(form);
            QVERIFY(script.done());
        }));
        QCOMPARE(column(n, QStringLiteral("PreOPBP")).toString(), QStringLiteral("120/80/9"));
        QCOMPARE(column(n, QStringLiteral("PreOPTemp")).toString(), QStringLiteral("37.2"));
        QCOMPARE(column(n, QStringLiteral("PreOPRR")).toString(), QStringLiteral("20"));
    }

    // A save writes the record's further columns in one statement, each column once, and reads the
    // transaction user's right once, for the screen's check and the save procedure's.
    void aSaveWritesItsColumnsAtOnceAndReadsTheRightOnce()
    {
        QVERIFY(settings({"ORShowCompleteInc"}));
        // Stays empty until the user has validated, so the statements for opening the screen and
        // for the validation are not in the log.
        std::optional<StatementLog> log;
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries);
            MessageScript script;
            validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&] { log.emplace(m_db.conn()); });
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            save(form);
            QVERIFY(script.done());
        }));
        // An empty log would mean that the callback didn't run, and the counts below would have
        // nothing to work on.
        QVERIFY(log);
        // Ends the recording before the test sends its own queries.
        log->stop();
        QCOMPARE(records(), 1);
        // One UPDATE has to carry all the further columns. A statement per column or per group
        // would raise this count.
        QCOMPARE(log->count(QStringLiteral("UPDATE"), QStringLiteral("tbORMasterFile")), 1);
        QCOMPARE(log->count(QStringLiteral("SELECT"), QStringLiteral("tbNurseUserRights")), 1);
    }

    // With sign-offs in use the first save shows the signature buttons; the assistant's only beside a
    // first assistant's name.
    void theFirstSaveShowsTheSignatureButtons_data()
    {
        QTest::addColumn<QString>("assistant");
        QTest::newRow("no first assistant") << QString();
        QTest::newRow("a first assistant") << QStringLiteral("Navarro, Elisa");
    }
    void theFirstSaveShowsTheSignatureButtons()
    {
        QFETCH(QString, assistant);
        QVERIFY(settings({"ORShowSignature"}));
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries);
            // The label is filled directly, so the test needs no look-up of an assistant.
            child<QLabel>(form, "lblInfo1")->setText(assistant);
            // isHidden() tells whether the button itself was hidden, whatever page is in front,
            // which isVisible() would not.
            for (int button : {0, 1, 3, 6, 8})
                QVERIFY(child<QPushButton>(form, QStringLiteral("cmdSignature%1").arg(button))->isHidden());
            MessageScript script;
            expectSaved(script);
            save(form);
            QVERIFY(script.done());
            for (int button : {0, 3, 6, 8})
                QVERIFY(!child<QPushButton>(form, QStringLiteral("cmdSignature%1").arg(button))->isHidden());
            // Button 1 is compared apart from the others: it stays hidden without an assistant's
            // name and is shown with one.
            QCOMPARE(child<QPushButton>(form, "cmdSignature1")->isHidden(), assistant.isEmpty());
        }));
    }

    // A new record saved twice is one record: its key comes from the first save.
    void aNewMemorandumSavedTwiceIsOneRecord()
    {
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries);
            // Both saves happen on the same open screen. The second has to use the number the
            // first one got, or it would create another record.
            for (const char *remark : {"first", "second"}) {
                setField(form, QStringLiteral("txtRemarks"), QLatin1String(remark));
                MessageScript script;
                expectSaved(script);
                save(form);
                QVERIFY(script.done());
            }
        }));
        QCOMPARE(records(), 1);
        QCOMPARE(column(core::session().CurrentOperatingNum.toLongLong(), QStringLiteral("Remarks")).toString(),
                 QStringLiteral("second"));
    }

    // A fault at any statement of the save, a single column's too, stores nothing of it: a new record is
    // not created, a stored one keeps every column and the signatures the screen withdrew; the key the
    // screen holds stays.
    void aFaultAtAnyStatementStoresNothing_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new record") << false;
        QTest::newRow("stored record") << true;
    }
    void aFaultAtAnyStatementStoresNothing()
    {
        QFETCH(bool, stored);
        // The settings make the save write more groups, so a fault has more stored values it could
        // damage.
        QVERIFY(settings({"ORShowSignature", "ORShowCompleteInc", "ORShowSpecimen"}));
        // The statements of one save after the transaction user validated, counted on a save that goes through.
        int statements = 0;
        if (stored)
            QVERIFY(storeMemorandum(m_db) > 0);
        // The first run goes through without a fault and only measures how many statements a save
        // needs.
        QVERIFY(openChanged(stored, [&](frmSurgicalMemo &form) {
            MessageScript script;
            int start = 0;
            // Counting starts once the user is validated. The faults below are set at the same
            // point, so statement 1 means the same one in both runs.
            validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                             [&] { start = m_db.conn().statementCount(); });
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            save(form);
            QVERIFY(script.done());
            statements = m_db.conn().statementCount() - start;
        }));
        // The record, its columns in one statement, its counts and the commit at least.
        QVERIFY2(statements >= 5, qPrintable(QString::number(statements)));
        // Removes what the counting run stored, so the second part begins with the same state and
        // the counts of 0 and 1 hold.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMasterFile")));
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbStationLogs")));

        // A new memorandum has the number 0, so its key is the text "0", just as the session holds
        // it before a first save.
        const qint64 n = stored ? storeMemorandum(m_db) : 0;
        const QString before = stored ? row(n) : QString();
        const QString key = QString::number(n);
        // One screen goes through all the failures, so a failed save must also leave the screen
        // able to try again with its entries intact.
        QVERIFY(openChanged(stored, [&](frmSurgicalMemo &form) {
            // Puts the fault at each statement in turn, the commit included. With five statements,
            // for example, five saves fail, and every attempt has to start from an unchanged
            // database.
            for (int k = 1; k <= statements; ++k) {
                MessageScript script;
                // The fault is set after the validation, so k counts the statements of the save
                // and not those that look up the user.
                validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                                 [&] { m_db.conn().failStatement(k); });
                script.expectErrorBox();
                save(form);
                QVERIFY2(script.done(), qPrintable(QStringLiteral("statement %1").arg(k)));
                QCOMPARE(core::session().CurrentOperatingNum, key);
                QCOMPARE(records(), stored ? 1 : 0);
                // The whole row is compared, so a single column or signature changed by the failed
                // save is enough to fail.
                if (stored)
                    QVERIFY2(row(n) == before, qPrintable(QStringLiteral("statement %1").arg(k)));
                // The station log belongs to the same unit as the record, so a failed save must
                // not leave an entry there.
                QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
            }
        }));
    }

    // A commit left unanswered is looked up before anything is said: a save found not made is said so and
    // leaves the key; one found made is saved.
    void anUnansweredCommitIsLookedUp_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("point");
        // Gives four rows: a new and a stored record, each with the connection lost before or
        // after the commit took effect.
        for (bool stored : {false, true}) {
            const char *record = stored ? "stored record" : "new record";
            QTest::addRow("%s, lost before the engine", record) << stored << int(db::FaultPoint::BeforeEngine);
            QTest::addRow("%s, lost after the engine", record) << stored << int(db::FaultPoint::AfterEngine);
        }
    }
    void anUnansweredCommitIsLookedUp()
    {
        QFETCH(bool, stored);
        QFETCH(int, point);
        // A fault after the engine means the commit was carried out and only its answer was lost,
        // so the data are there.
        const bool made = db::FaultPoint(point) == db::FaultPoint::AfterEngine;
        const qint64 n = stored ? storeMemorandum(m_db) : 0;
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            setFields(form, ValidEntries + QStringList{"txtRemarks=changed", "dateSpecimenIn=2026-12-20"});
            MessageScript script;
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            if (made)
                script.expectMessage(Saved, Notification, ui::Icon::Information);
            else
                script.expectErrorBox();
            // The fault is tied to the text of the statement, not to its position, so it meets the
            // commit however many statements come before it.
            m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, db::FaultPoint(point));
            save(form);
            QVERIFY(script.done());
            // The key stays at its old value in three of the four cases. A stored record keeps its
            // number either way, and a new one that was not made stays at "0". A new one that was
            // made has to have a number of its own.
            QCOMPARE(core::session().CurrentOperatingNum == QString::number(n), stored || !made);
        }));
        // The table is empty just when a new record's commit was not carried out. A stored record
        // counts as 1 with either outcome.
        QCOMPARE(records(), stored || made ? 1 : 0);
        if (stored)
            QCOMPARE(column(n, QStringLiteral("Remarks")).toString(), made ? QStringLiteral("changed") : QStringLiteral("Stable`s"));
    }

    // Twenty workstations save new memoranda of one admission at once: each its own record, with its own
    // columns, and no two with one number.
    void workstationsSavingAtOnceGetARecordEach()
    {
        const int count = 20;
        // The save runs on the connection handed to the workstation, and what goes wrong there
        // comes back as a list of texts.
        const QStringList errors = runWorkstations(m_db, count, [](db::Connection &c, int workstation) {
            const QString mark = QStringLiteral("WS%1").arg(workstation);
            RecordSave save;
            // The arguments are found by position, so the list gets its full length first and the
            // positions this test needs are filled in afterwards.
            save.arguments = QVariantList(SaveArgumentCount, QString());
            save.arguments[0] = QStringLiteral("100001");
            save.arguments[1] = QStringLiteral("2612001");
            save.arguments[2] = ServerNow;
            save.arguments[3] = QStringLiteral("RN100");
            save.arguments[29] = QStringLiteral("REF1");
            save.arguments[30] = 0;
            // This argument ends up in Remarks, which is read back below to tell which workstation
            // wrote a row.
            save.arguments[34] = mark;
            save.arguments[35] = QStringLiteral("44950");
            // The further columns carry the same mark, and the date is derived from it:
            // workstation 4 writes 5 January. Twenty workstations stay within the month.
            save.updates = {{{"SuturesText"}, mark}, {{"Gravida"}, mark}, {{"Menarche", ColumnKind::Date}, QDate(2000, 1, 1 + workstation)}};
            save.idNum = QStringLiteral("2612001");
            save.userId = QStringLiteral("RN100");
            save.station = QStringLiteral("OR");
            const qint64 n = writeRecordSave(c, save);
            // An exception carries the missing number out of the workstation's function, so that
            // it can be reported with the other errors.
            if (n <= 0)
                throw db::DbError(QStringLiteral("no number"), QStringLiteral("TEST"));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(records(), count);
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT OperatingNum, Remarks, SuturesText, Gravida, Menarche FROM STATION..tbORMasterFile"));
        QSet<qint64> numbers;
        QSet<QString> marks;
        // Remarks comes from the arguments and the other columns from the updates. If they agree
        // in a row, no workstation's updates landed in another's record.
        while (rs.next()) {
            numbers << rs.integer64(QStringLiteral("OperatingNum"));
            const QString mark = rs.text(QStringLiteral("Remarks"));
            marks << mark;
            QCOMPARE(rs.text(QStringLiteral("SuturesText")), mark);
            QCOMPARE(rs.text(QStringLiteral("Gravida")), mark);
            // Takes the number out of the mark again: "WS4" gives 4, so day 5 is expected.
            QCOMPARE(recordDate(rs.value(QStringLiteral("Menarche"))).day(), mark.mid(2).toInt() + 1);
        }
        // A set drops duplicates, so 20 entries mean that no two records share a number. The marks
        // show in the same way that no workstation's record is missing.
        QCOMPARE(numbers.size(), count);
        QCOMPARE(marks.size(), count);
    }
};

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included here, after the class.
SURGIVANT_TEST_MAIN(tst_SurgicalMemoSave)
#include "tst_SurgicalMemoSave.moc"
