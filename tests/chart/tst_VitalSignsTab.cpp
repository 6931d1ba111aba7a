/*
 * Drives the vital-signs tab through its own fields, buttons and grid on a test database, and
 * checks what it stores, logs, shows and prints. init() prepares the database, a fixed server
 * clock, two users, the settings and a loaded admission A1 for a test, and cleanup() takes them
 * down again. A test that meets boxes or dialogs queues them in a MessageScript before it presses
 * anything, because they come up inside the click or key press itself. It then asks script.done()
 * whether the queue was used up, and reads the tables to see what the tab left there.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "ReportViewers.h"
#include "Report.h"
#include "ReportEngine.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "UserValidationScript.h"
#include "VitalSignsTab.h"
#include "Workstations.h"
#include "frmTransaction_UserValidation.h"
#include "vital_signs_queries.h"

#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

using chart::VitalSignsTab;

namespace {

// The titles also serve as data: enterChecksEachFieldByItsRange() takes a box with this title for
// a question and answers it with Yes or No.
const QString confirmation = QStringLiteral("Confirmation");
const QString notification = QStringLiteral("Notification");
const QString invalidEntry = QStringLiteral("Invalid entry.");
const QString unusual = QStringLiteral("Is this entry correct?");
// The order is shared by three users of this array: field() is called with a plain index as well
// as with the tab's own field constants, typeReading() fills by position, and the Tab test expects
// the focus to walk it from left to right. Moving one name would make a test type into one field
// and judge another.
const char *const fieldNames[] = {"txtBloodPressure0", "txtBloodPressure1", "txtTemperature",
                                  "txtRespiratoryrate", "txtPulserate", "txtO2Sat"};
// A day later than the readings addReading() stores by default, so a time taken at the save can be
// told from the time a reading already had. It appears as "12/05/2026 10:30 AM" in the grid and
// "12/05/2026 10:30:00 AM" in the log.
const QDateTime serverTime(QDate(2026, 12, 5), QTime(10, 30));

// The question before deleting the reading that addReading() stores.
QString deleteQuestion()
{
    // The text is compared as it stands, including the two spaces before "permanently". Its values
    // are those of addReading() with the pressure 120/80 and the default time; a test that stores
    // another pressure or time cannot use this question.
    return QStringLiteral("Are you sure to delete this patient's vital signs? Click Yes to  permanently delete this record."
                          "\n\nDetails of the vital signs you are about to delete: \n\nDate/Time Entered: 12/04/2026 08:00 AM\n"
                          "Blood Pressure: 120/80\nTemperature: 36.5\nRespiratory Rate: 18\nPulse Rate: 80\n"
                          "Oxygen Saturation: 98\nMonitoring Protocol: Every Hour\n");
}

} // namespace

class tst_VitalSignsTab : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Declared after m_db, so it is destroyed before it even if cleanup() did not run to its end.
    std::unique_ptr<VitalSignsTab> m_tab;

    // The constness is shallow: the helpers hand out widgets that the tests change. findChild()
    // gives null for a name the tab does not have, and the callers use the result without a check,
    // so a renamed widget shows up as a crash rather than as a failed comparison.
    QLineEdit *field(int f) const { return m_tab->findChild<QLineEdit *>(QString::fromLatin1(fieldNames[f])); }
    QPushButton *button(const char *name) const { return m_tab->findChild<QPushButton *>(QString::fromLatin1(name)); }
    controls::FlexGrid *grid() const { return m_tab->findChild<controls::FlexGrid *>(QStringLiteral("mshflexProcessed3")); }
    QComboBox *profile() const { return m_tab->findChild<QComboBox *>(QStringLiteral("cmbProfile")); }

    // setText() sends no key events, so the checks tied to Enter do not run; this is how the tests
    // get an unchecked reading to the save. A list shorter than six leaves the remaining fields as
    // they were.
    void typeReading(const QStringList &values)
    {
        for (int f = 0; f < values.size(); ++f)
            field(f)->setText(values.at(f));
    }
    // Writes the row straight into the table, past the tab: no signature, no log row and no marker
    // come with it. The grid does not know the row until Get_VitalSigns() reads the sheet again.
    // `user` becomes the author, which the delete tests compare with the signer. The protocol
    // "Every Hour" goes with item number 2.
    bool addReading(const QString &bp, const QString &user, const QString &when = QStringLiteral("2026-12-04 08:00:00"))
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseVitalSigns"),
                           {{QStringLiteral("IDNUM"), QStringLiteral("A1")}, {QStringLiteral("TRANSDATE"), when},
                            {QStringLiteral("BP"), bp}, {QStringLiteral("TEMPERATURE"), QStringLiteral("36.5")},
                            {QStringLiteral("PULSERATE"), QStringLiteral("80")}, {QStringLiteral("RESPRATE"), QStringLiteral("18")},
                            {QStringLiteral("O2Sat"), QStringLiteral("98")}, {QStringLiteral("NInitial"), user},
                            {QStringLiteral("Protocol"), QStringLiteral("Every Hour")}, {QStringLiteral("ProcItemID"), QStringLiteral("2")}});
    }
    int readings() { return m_db.count(QStringLiteral("STATION..tbNurseVitalSigns")); }
    // Gives the value from the newest reading, as the highest TransNum comes first; after two
    // saves it is the second one's. The column name is put into the SQL text itself, so pass a
    // plain column name. A NULL comes out as an empty text, which is what the comparisons with
    // QString() rely on.
    QString stored(const QString &column)
    {
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbNurseVitalSigns ORDER BY TransNum DESC").arg(column)).toString();
    }
    // The validation dialog signed by `user`; `thenFail` statements later fails once (0: none).
    void expectSigned(MessageScript &script, const QString &user, int thenFail = 0)
    {
        // The callback runs later, while the dialog is open, so it holds its own copies of user
        // and thenFail. The access code is built to match init(): user 1001 signs with "code1001".
        // The fault is armed after Return has closed the dialog, so the statements of the
        // validation itself are not counted.
        script.expectDialog<core::frmTransaction_UserValidation>([this, user, thenFail](core::frmTransaction_UserValidation &form) {
            form.findChild<QLineEdit *>(QStringLiteral("txtUserID"))->setText(user);
            auto *code = form.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
            code->setText(QStringLiteral("code") + user);
            QTest::keyClick(code, Qt::Key_Return);
            if (thenFail > 0)
                m_db.conn().failStatement(thenFail);
        });
    }
    // The focus is put into the field first, so a test that finds it elsewhere afterwards knows
    // that Enter moved it.
    void pressEnter(int f)
    {
        field(f)->setFocus();
        QTest::keyClick(field(f), Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // With the clock fixed, the stored time, the grid text and the log text can be compared
        // exactly instead of within a margin.
        m_db.conn().setFixedServerTime(serverTime);
        QVERIFY(validation::addUser(m_db, QStringLiteral("1001"), QStringLiteral("code1001")));
        // This user gets name parts as well, because the grid and the refusal to delete show a
        // reading's author by full name and not by number.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1002"), QStringLiteral("code1002"), {}, QStringLiteral("29"),
                                    QStringLiteral("Santos"), QStringLiteral("Ben"), QStringLiteral("Cruz")));
        // On for the tests in general; the one that needs it off sets it before it calls
        // Get_VitalSigns(), after which the buttons must be hidden.
        core::session().NursingSettings.AllowEditDeleteVitalSigns = true;
        // The report context keeps a pointer to this connection, so it is set again for each test
        // and must not be used once cleanup() has closed the database.
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("12 Rizal Avenue, Pasig"), nullptr});
        m_tab = std::make_unique<VitalSignsTab>();
        m_tab->show();
        // QApplication::focusWidget() is null while no window of the program is active. Without
        // this wait the focus checks would depend on how quickly the window system activates the
        // tab.
        QVERIFY(QTest::qWaitForWindowActive(m_tab.get()));
        core::ChartContext context;
        context.IdNum = QStringLiteral("A1");
        context.HospNum = QStringLiteral("H1");
        context.PatientName = QStringLiteral("CRUZ, ANA LOPEZ");
        context.DateAdmitted = QStringLiteral("12/01/2026 08:00:00 AM");
        context.Room = QStringLiteral("301");
        context.Sex = QStringLiteral("F");
        context.Age = QStringLiteral("46");
        // The bar lives only until init() returns, so the tab may use it during patientLoaded()
        // but must not keep hold of it.
        QProgressBar meter;
        m_tab->patientLoaded(context, meter);
        core::ChartReloadFlags flags;
        m_tab->pageChosen(flags);
    }
    void cleanup()
    {
        // Report viewers and the tab go before the database, as both work on its connection.
        closeReportViewers();
        m_tab.reset();
        m_db.close();
    }

    // Tab moves on from each field and Ctrl+A selects what it holds, so typing replaces it; letters
    // stay out. The keys come as a keyboard sends them (Ctrl+A as the control character).
    void tabMovesOnAndCtrlASelects_data()
    {
        QTest::addColumn<int>("f");
        QTest::addColumn<QString>("next");
        // Six fields give six rows. The last has no next field, so from f = 5 the focus is
        // expected on the profile list.
        for (int f = 0; f < 6; ++f)
            QTest::newRow(fieldNames[f]) << f << QString::fromLatin1(f < 5 ? fieldNames[f + 1] : "cmbProfile");
    }
    void tabMovesOnAndCtrlASelects()
    {
        QFETCH(int, f);
        QLineEdit *box = field(f);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("45"));
        // keyClick() would not send the control character as the event's text. With it, a filter
        // that judges keys by their text alone would swallow Ctrl+A, the old text would stay
        // unselected, and the next keys would be added to "45" instead of replacing it.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("45"));
        // With "45" selected, the 3 replaces it, the x is refused and the 6 is appended, which
        // leaves "36". A refused letter must not end the typing.
        QTest::keyClicks(box, QStringLiteral("3x6"));
        QCOMPARE(box->text(), QStringLiteral("36"));
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QTEST(QApplication::focusWidget()->objectName(), "next");
        QCOMPARE(box->text(), QStringLiteral("36"));
    }

    // Enter in a field asks about an unusual value or refuses an impossible one; the bounds pass.
    void enterChecksEachFieldByItsRange_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("systolic");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("yes");
        // A field's index, or -1 for the profile list, which follows the last field.
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("after");
        using F = VitalSignsTab;
        // The rows sit on a bound and just past it: 70 and 300 pass for the systolic pressure, 69
        // and 301 are asked about. Yes moves on to the next field; No keeps the value and leaves
        // the focus where the entry can be corrected. For a diastolic pressure that is the
        // systolic field, since the two are judged as a pair.
        QTest::newRow("systolic 70 passes") << int(F::Systolic) << "70" << "70" << "" << "" << false << int(F::Diastolic) << "70";
        QTest::newRow("systolic 300 passes") << int(F::Systolic) << "300" << "300" << "" << "" << false << int(F::Diastolic) << "300";
        QTest::newRow("systolic 69, No") << int(F::Systolic) << "69" << "69" << unusual << confirmation << false << int(F::Systolic) << "69";
        QTest::newRow("systolic 301, Yes") << int(F::Systolic) << "301" << "301" << unusual << confirmation << true << int(F::Diastolic) << "301";
        QTest::newRow("diastolic 50 passes") << int(F::Diastolic) << "120" << "50" << "" << "" << false << int(F::Temperature) << "50";
        QTest::newRow("diastolic 151, No") << int(F::Diastolic) << "160" << "151" << unusual << confirmation << false << int(F::Systolic) << "151";
        // Both numbers lie within their own ranges, 80 within 70 to 300 and 90 above 50, yet the
        // pair is impossible. It is therefore refused outright, with no Yes to let it through.
        QTest::newRow("diastolic above systolic") << int(F::Diastolic) << "80" << "90" << invalidEntry << "Warning" << false << int(F::Systolic) << "90";
        QTest::newRow("temperature 35 passes") << int(F::Temperature) << "" << "35" << "" << "" << false << int(F::RespiratoryRate) << "35";
        QTest::newRow("temperature 41 passes") << int(F::Temperature) << "" << "41" << "" << "" << false << int(F::RespiratoryRate) << "41";
        QTest::newRow("temperature 41.5, No") << int(F::Temperature) << "" << "41.5"
                                              << "Temperature value is unusual, is this entry correct?" << notification << false
                                              << int(F::Temperature) << "41.5";
        QTest::newRow("temperature 1..2") << int(F::Temperature) << "" << "1..2" << invalidEntry << "Warning" << false
                                           << int(F::Temperature) << "1..2";
        QTest::newRow("respiratory rate 100 passes") << int(F::RespiratoryRate) << "" << "100" << "" << "" << false << int(F::PulseRate) << "100";
        QTest::newRow("respiratory rate 101, Yes") << int(F::RespiratoryRate) << "" << "101"
                                                   << "Respiratory rate value is unusual,is this entry correct?" << confirmation
                                                   << true << int(F::PulseRate) << "101";
        QTest::newRow("pulse rate 50 passes") << int(F::PulseRate) << "" << "50" << "" << "" << false << int(F::O2Sat) << "50";
        QTest::newRow("pulse rate 110 passes") << int(F::PulseRate) << "" << "110" << "" << "" << false << int(F::O2Sat) << "110";
        QTest::newRow("pulse rate 49, No") << int(F::PulseRate) << "" << "49" << "Pulse rate  value is unusual, is this entry correct?"
                                           << confirmation << false << int(F::PulseRate) << "49";
        QTest::newRow("oxygen saturation 0 passes") << int(F::O2Sat) << "" << "0" << "" << "" << false << -1 << "0";
        QTest::newRow("oxygen saturation 100 passes") << int(F::O2Sat) << "" << "100" << "" << "" << false << -1 << "100";
        // The one refusal here that also empties the field; the other refused or doubted values
        // stay in place to be corrected.
        QTest::newRow("oxygen saturation 101 refused") << int(F::O2Sat) << "" << "101"
                                                       << "Please enter valid Oxygen Saturation Value Range 0 - 100."
                                                       << notification << false << int(F::O2Sat) << "";
    }
    void enterChecksEachFieldByItsRange()
    {
        // This local hides the member function field(), which is why the calls below are written
        // this->field().
        QFETCH(int, field);
        QFETCH(QString, systolic);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(bool, yes);
        QFETCH(int, focus);
        QFETCH(QString, after);
        MessageScript script;
        if (!message.isEmpty()) {
            // The title alone does not tell a question: the one about an unusual temperature is
            // titled "Notification". The question mark in its text catches that case. What is left
            // are refusals, which show the critical icon and offer OK.
            const bool question = title == confirmation || message.contains(u'?');
            script.expectMessage(message, title, question ? ui::Icon::Question : ui::Icon::Critical,
                                 question ? (yes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok);
        }
        // The systolic value goes in first because the diastolic check compares against it. In the
        // systolic rows the next line writes the same text over it, and in the rows from
        // temperature on it is empty.
        this->field(VitalSignsTab::Systolic)->setText(systolic);
        this->field(field)->setText(typed);
        pressEnter(field);
        QVERIFY(script.done());
        QCOMPARE(this->field(field)->text(), after);
        if (focus >= 0)
            QCOMPARE(QApplication::focusWidget(), this->field(focus));
        else
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(profile()));
    }

    // A reading typed without Enter meets the same checks at save; what they refuse is never stored.
    void saveRepeatsTheChecks_data()
    {
        QTest::addColumn<QStringList>("reading");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("focus");
        const int critical = int(ui::Icon::Critical);
        const int information = int(ui::Icon::Information);
        using F = VitalSignsTab;
        // The icon tells two kinds apart: critical for a value that cannot be right, information
        // for one outside its limits or missing. Each reading differs from an acceptable one in a
        // single respect, so the message can be traced to it.
        QTest::newRow("systolic below diastolic") << QStringList{"80", "90", "36.5", "18", "80", "98"} << invalidEntry
                                                  << "Warning" << critical << int(F::Systolic);
        QTest::newRow("oxygen saturation 120") << QStringList{"120", "80", "36.5", "18", "80", "120"}
                                               << "Please enter valid Oxygen Saturation Value Range 0 - 100." << notification
                                               << critical << int(F::O2Sat);
        QTest::newRow("temperature 1..2") << QStringList{"120", "80", "1..2", "18", "80", "98"} << invalidEntry << "Warning"
                                           << critical << int(F::Temperature);
        // setText() gets the slash past the key filter. The pressures are stored joined by a
        // slash, so letting this through would store "12//80".
        QTest::newRow("pressure typed whole") << QStringList{"12/", "80", "36.5", "18", "80", "98"} << invalidEntry
                                              << "Warning" << critical << int(F::Systolic);
        // At Enter, 301 is merely asked about and can be confirmed. Typed without Enter, the same
        // value is refused by the save, with no question.
        QTest::newRow("systolic above its maximum") << QStringList{"301", "80", "36.5", "18", "80", "98"}
                                                    << "Please verify the Systolic. It must be equal or lesser than 300."
                                                    << notification << information << int(F::Systolic);
        QTest::newRow("diastolic below its minimum") << QStringList{"120", "49", "36.5", "18", "80", "98"}
                                                     << "Please verify the Diastolic. It must be equal or greater than 50."
                                                     << notification << information << int(F::Diastolic);
        QTest::newRow("no diastolic") << QStringList{"120", "", "36.5", "18", "80", "98"} << "Please enter blood pressure."
                                      << notification << information << int(F::Temperature);
        QTest::newRow("no temperature") << QStringList{"120", "80", "", "18", "80", "98"} << "Please enter body temperature."
                                        << notification << information << int(F::Temperature);
        QTest::newRow("no respiratory rate") << QStringList{"120", "80", "36.5", "", "80", "98"} << "Please enter respiratory rate."
                                             << notification << information << int(F::RespiratoryRate);
    }
    void saveRepeatsTheChecks()
    {
        QFETCH(QStringList, reading);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, focus);
        field(VitalSignsTab::Temperature)->setFocus(); // where "Please enter blood pressure." leaves it
        typeReading(reading);
        MessageScript script;
        // No signature is queued behind the message, so the refusal has to come before the
        // validation dialog opens; a dialog at this point would be one the script does not expect.
        script.expectMessage(message, title, ui::Icon(icon));
        button("cmdSaveVitalSign")->click();
        QVERIFY(script.done());
        QCOMPARE(readings(), 0);
        QCOMPARE(QApplication::focusWidget(), field(focus));
    }

    // An unusual value is asked about at save unless it was confirmed at Enter; No stores nothing.
    void saveAsksOnlyWhatEnterDidNotConfirm()
    {
        // The pulse rate of 130 is above the 110 that passes without a question; the other five
        // values are ordinary, so just one question may come.
        typeReading({"120", "80", "36.5", "18", "130", "98"});
        MessageScript script;
        script.expectMessage(QStringLiteral("Pulse rate  value is unusual, is this entry correct?"), confirmation,
                             ui::Icon::Question, QMessageBox::No);
        button("cmdSaveVitalSign")->click();
        QVERIFY(script.done());
        QCOMPARE(readings(), 0);

        // The value is confirmed at Enter this time. The save is then given a signature and no
        // second question, so asking again would break the script. The question is queued before
        // pressEnter() and the signature before the save, in the order they appear.
        MessageScript confirmed;
        confirmed.expectMessage(QStringLiteral("Pulse rate  value is unusual, is this entry correct?"), confirmation,
                                ui::Icon::Question, QMessageBox::Yes);
        pressEnter(VitalSignsTab::PulseRate);
        expectSigned(confirmed, QStringLiteral("1001"));
        button("cmdSaveVitalSign")->click();
        QVERIFY(confirmed.done());
        QCOMPARE(stored(QStringLiteral("PULSERATE")), QStringLiteral("130"));
    }

    // A save stores the typed texts, the profile, the save's time and the transaction user, marks the
    // admission for the monitor and shows the reading in the grid.
    void saveStoresOneReadingOfTheTransactionUser()
    {
        typeReading({"120", "80", "36.5", "18", "80", "98"});
        profile()->setCurrentText(QStringLiteral("Every 2 hours"));
        MessageScript script;
        // The first signature is cancelled. The tab then asks whether to go on, and Yes must bring
        // the validation dialog back, where the second user signs. One click therefore leads
        // through three boxes, and still just one reading may be stored.
        validation::expectValidationCancelled(script);
        script.expectMessage(QStringLiteral("Unable to continue this transaction. \nAre you sure you want to SAVE VITAL SIGNS?"),
                             confirmation, ui::Icon::Question, QMessageBox::Yes);
        expectSigned(script, QStringLiteral("1002"));
        button("cmdSaveVitalSign")->click();
        QVERIFY(script.done());

        QCOMPARE(readings(), 1);
        db::ResultSet row = m_db.conn().query(QStringLiteral("SELECT IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, "
                                                             "O2Sat, NInitial, Protocol, ProcItemID FROM STATION..tbNurseVitalSigns"));
        QVERIFY(row.next());
        QCOMPARE(row.text(QStringLiteral("IDNUM")), QStringLiteral("A1"));
        QCOMPARE(row.dateTime(QStringLiteral("TRANSDATE")), serverTime);
        QCOMPARE(row.text(QStringLiteral("BP")), QStringLiteral("120/80"));
        QCOMPARE(row.text(QStringLiteral("NInitial")), QStringLiteral("1002"));
        QCOMPARE(row.text(QStringLiteral("Protocol")), QStringLiteral("Every 2 hours"));
        QCOMPARE(row.text(QStringLiteral("ProcItemID")), QStringLiteral("3"));
        // The monitor's marker is a separate table with its own copy of the pressure, so it is
        // checked apart from the reading.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT BP FROM STATION..tbNurseMonitorMarker WHERE IdNum = 'A1'")).toString(),
                 QStringLiteral("120/80"));

        QCOMPARE(grid()->Rows(), 3); // the reading and the trailing empty row
        // Columns 1, 2, 7 and 9 hold the time, the pressure, the author's name and the protocol.
        // Comparing them as one list shows all four in the output when one is wrong.
        const QStringList shown = {grid()->TextMatrix(1, 1), grid()->TextMatrix(1, 2), grid()->TextMatrix(1, 7),
                                   grid()->TextMatrix(1, 9)};
        QCOMPARE(shown, (QStringList{"12/05/2026 10:30 AM", "120/80", "Santos, Ben Cruz", "Every 2 hours"}));
        // Column 13 carries the reading's transaction number, by which Edit and Delete know the
        // row; a row shown without it could not be changed or removed.
        QVERIFY(!grid()->TextMatrix(1, 13).isEmpty());
        QVERIFY(grid()->TextMatrix(2, 1).isEmpty());
        for (int f = 0; f < 6; ++f)
            QVERIFY(field(f)->text().isEmpty());
    }

    // With the incomplete-reading setting, empty pressures skip the limits and store "/".
    void incompleteReadingStoresAnEmptyPressure()
    {
        // The setting lifts the demand for a complete reading: only the oxygen saturation is
        // typed, and the script expects no message about the rest. The two empty pressures are
        // joined as usual, which leaves the slash alone.
        core::session().HospitalInfo.VSAllowINC = true;
        typeReading({"", "", "", "", "", "97"});
        MessageScript script;
        expectSigned(script, QStringLiteral("1001"));
        button("cmdSaveVitalSign")->click();
        QVERIFY(script.done());
        QCOMPARE(stored(QStringLiteral("BP")), QStringLiteral("/"));
    }

    // A profile no longer chosen stores neither a protocol nor an item number.
    void anUnrecognisedProfileStoresNoProtocol()
    {
        MessageScript script;
        typeReading({"120", "80", "36.5", "18", "80", "98"});
        profile()->setCurrentText(QStringLiteral("Every Hour"));
        expectSigned(script, QStringLiteral("1001"));
        button("cmdSaveVitalSign")->click();
        // Index -1 means nothing is chosen in the list. The first save had "Every Hour"; the
        // second must not take that over into its row, though the tab's MonitoringProtocol() goes
        // on reporting it.
        profile()->setCurrentIndex(-1);
        typeReading({"118", "76", "36.6", "16", "72", "99"});
        expectSigned(script, QStringLiteral("1001"));
        button("cmdSaveVitalSign")->click();
        QVERIFY(script.done());
        QCOMPARE(readings(), 2);
        // stored() looks at the second reading here, as its TransNum is the higher one.
        QCOMPARE(stored(QStringLiteral("Protocol")), QString());
        QCOMPARE(stored(QStringLiteral("ProcItemID")), QString());
        QCOMPARE(m_tab->MonitoringProtocol(), QStringLiteral("Every Hour"));
    }

    // Edit fills the fields from the row; its save overwrites the reading with the save's time and user
    // and logs the new values.
    void editOverwritesTheReadingAndLogsIt()
    {
        // The reading belongs to 1002 and the edit is signed by 1001, so the user compared below
        // can only have come from the edit.
        QVERIFY(addReading(QStringLiteral("120/80"), QStringLiteral("1002")));
        m_tab->Get_VitalSigns();
        grid()->setRow(1);
        button("cmdEditVitalSigns")->click();
        // The stored "120/80" has to be split at the slash again to fill the two pressure fields.
        QCOMPARE(field(0)->text(), QStringLiteral("120"));
        QCOMPARE(field(1)->text(), QStringLiteral("80"));
        QVERIFY(!button("cmdCancelEditVitalSigns")->isHidden());
        QVERIFY(button("cmdEditVitalSigns")->isHidden() && button("cmdDeleteVitalSign")->isHidden());
        // The profile is chosen again before the save because its protocol and item number are
        // part of what is stored and logged, here "Every Hour" and 2.
        profile()->setCurrentText(QStringLiteral("Every Hour"));
        MessageScript script;
        expectSigned(script, QStringLiteral("1001"));
        button("cmdSaveVitalSign")->click();
        QVERIFY(script.done());
        QCOMPARE(readings(), 1);
        QCOMPARE(stored(QStringLiteral("BP")), QStringLiteral("120/80"));
        QCOMPARE(stored(QStringLiteral("NInitial")), QStringLiteral("1001"));
        const QString transNum = stored(QStringLiteral("TransNum"));
        // The log lists the pulse rate before the respiratory rate, 80 and then 18, which is the
        // reverse of the order on the screen. The transaction number comes first, so the entry can
        // be matched with its reading.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")).toString(),
                 QStringLiteral("UPDATE VITAL SIGNS: %1;12/05/2026 10:30:00 AM;120/80;36.5;80;18;98;Every Hour;2").arg(transNum));
        QVERIFY(button("cmdCancelEditVitalSigns")->isHidden());
        // An empty number means that no edit is open. If it stayed set, the next save would be
        // taken for a change of this reading instead of a new one.
        QVERIFY(m_tab->EditingTransNum().isEmpty());
    }

    // Edit and Delete act only on a row that carries its transaction number.
    void editAndDeleteIgnoreRowsWithoutANumber_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("row");
        // With one reading stored, row 1 is the reading and row 2 the empty one after it. In the
        // second case row 1 does show a reading, and it is the setting that must stop the buttons.
        QTest::newRow("trailing empty row") << true << 2;
        QTest::newRow("edit and delete not allowed") << false << 1;
    }
    void editAndDeleteIgnoreRowsWithoutANumber()
    {
        QFETCH(bool, allowed);
        QFETCH(int, row);
        core::session().NursingSettings.AllowEditDeleteVitalSigns = allowed;
        QVERIFY(addReading(QStringLiteral("120/80"), QStringLiteral("1001")));
        m_tab->Get_VitalSigns();
        QCOMPARE(button("cmdEditVitalSigns")->isHidden(), !allowed);
        grid()->setRow(row);
        MessageScript script; // nothing may show
        // click() works on a hidden button as long as it is enabled. So hiding the buttons is not
        // enough for this test: their handlers have to refuse by themselves.
        button("cmdEditVitalSigns")->click();
        button("cmdDeleteVitalSign")->click();
        QVERIFY(script.done());
        QVERIFY(m_tab->EditingTransNum().isEmpty());
        QCOMPARE(readings(), 1);
    }

    // With deletes kept to their author, another user is told whose reading it is; the author deletes it
    // and the log names the reading.
    void deleteKeepsToTheAuthorWhenSet_data()
    {
        QTest::addColumn<bool>("byAuthor");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("deleted");
        // The reading's author is 1002 in each row, and `user` is the one who signs the delete.
        QTest::newRow("author only, the author") << true << "1002" << true;
        QTest::newRow("author only, another user") << true << "1001" << false;
        QTest::newRow("anyone, another user") << false << "1001" << true;
    }
    void deleteKeepsToTheAuthorWhenSet()
    {
        QFETCH(bool, byAuthor);
        QFETCH(QString, user);
        QFETCH(bool, deleted);
        core::session().NursingSettings.EditVSByAuthor = byAuthor;
        QVERIFY(addReading(QStringLiteral("120/80"), QStringLiteral("1002")));
        m_tab->Get_VitalSigns();
        grid()->setRow(1);
        // Read before the click, since a delete that goes through takes the row out of the grid
        // and its number is needed for the log text.
        const QString transNum = grid()->TextMatrix(1, 13);
        MessageScript script;
        script.expectMessage(deleteQuestion(),
                             confirmation, ui::Icon::Question, QMessageBox::Yes);
        // The signature comes after the question and before any refusal: who asks for the delete
        // is not known until someone has signed.
        expectSigned(script, user);
        if (!deleted)
            script.expectMessage(QStringLiteral("Sorry, only Mr./Ms. Santos, Ben Cruz may delete this patient's vital signs."),
                                 notification, ui::Icon::Information);
        button("cmdDeleteVitalSign")->click();
        QVERIFY(script.done());
        QCOMPARE(readings(), deleted ? 0 : 1);
        // When the delete is refused no log row exists, so the query has nothing to give and the
        // text is empty.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs")).toString(),
                 deleted ? QStringLiteral("DELETE VITAL SIGNS: ") + transNum : QString());
    }

    // A reading deleted at another workstation after the sheet was read is not logged as deleted again.
    void aReadingDeletedElsewhereIsNotLoggedTwice()
    {
        core::session().NursingSettings.EditVSByAuthor = false;
        QVERIFY(addReading(QStringLiteral("120/80"), QStringLiteral("1002")));
        m_tab->Get_VitalSigns();
        grid()->setRow(1);
        // Removes the row behind the tab's back. The grid still shows it, so the question still
        // lists its values and the tab finds out only when it tries to delete.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseVitalSigns")));
        MessageScript script;
        script.expectMessage(deleteQuestion(), confirmation, ui::Icon::Question, QMessageBox::Yes);
        expectSigned(script, QStringLiteral("1001"));
        script.expectMessage(QStringLiteral("This vital-signs reading is no longer on file: it was deleted at another workstation."),
                             notification, ui::Icon::Information);
        button("cmdDeleteVitalSign")->click();
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
    }

    // A log row that cannot be written undoes the change it records: the reading stays as it was.
    void aFailingLogWriteLeavesTheReading_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("logStatement"); // counted from the validation's close
        // The counts depend on the exact statements run after the dialog closes. An added
        // statement before the log write moves the fault to an earlier one, and the test would
        // then no longer exercise the log; the number has to be raised with it.
        QTest::newRow("delete") << false << 3;  // begin, delete, log
        QTest::newRow("edit") << true << 4;     // server time, begin, update, log
    }
    void aFailingLogWriteLeavesTheReading()
    {
        QFETCH(bool, edit);
        QFETCH(int, logStatement);
        QVERIFY(addReading(QStringLiteral("120/80"), QStringLiteral("1002")));
        m_tab->Get_VitalSigns();
        grid()->setRow(1);
        MessageScript script;
        if (edit) {
            button("cmdEditVitalSigns")->click();
            // Makes the edit differ from what is stored, so that "120/80" afterwards proves that
            // the update was undone.
            field(0)->setText(QStringLiteral("150"));
        } else {
            script.expectMessage(deleteQuestion(), confirmation, ui::Icon::Question, QMessageBox::Yes);
        }
        expectSigned(script, QStringLiteral("1001"), logStatement);
        script.expectErrorBox();
        if (edit)
            button("cmdSaveVitalSign")->click();
        else
            button("cmdDeleteVitalSign")->click();
        // Takes away a fault that did not fire, so that it cannot hit the queries of the checks
        // below.
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QCOMPARE(readings(), 1);
        QCOMPARE(stored(QStringLiteral("BP")), QStringLiteral("120/80"));
        QCOMPARE(stored(QStringLiteral("NInitial")), QStringLiteral("1002"));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
        if (edit)
            QCOMPARE(field(0)->text(), QStringLiteral("150")); // kept for another try
    }

    // Two workstations saving readings of one admission at once both store theirs; the marker holds one.
    void twoWorkstationsSaveTheirReadings()
    {
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int ws) {
            // The workers are numbered 0 and 1, giving 110/70 at 9:00 by 1001 and 111/70 at 9:01
            // by 1002. The struct takes the pulse rate before the respiratory rate, unlike the
            // fields on the screen.
            chart::VitalSignReading r{QString::number(110 + ws), QStringLiteral("70"), QStringLiteral("36.5"),
                                      QStringLiteral("80"), QStringLiteral("18"), QStringLiteral("98"),
                                      QStringLiteral("Every Hour"), QStringLiteral("2")};
            // A conflict ends the whole transaction, so it is opened inside the retried block: a
            // second attempt starts with a new one and does all its work again.
            db::retryOnConflict(c, [&] {
                db::Transaction tx(c);
                chart::addVitalSignReading(c, QStringLiteral("A1"), r, QDateTime(QDate(2026, 12, 5), QTime(9, ws)),
                                           QStringLiteral("100%1").arg(ws + 1));
                tx.commit();
            });
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(readings(), 2);
        // Two rows alone would not show that the numbers differ, and Edit and Delete find a
        // reading by its number.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TransNum) FROM STATION..tbNurseVitalSigns")).toInt(), 2);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseMonitorMarker")), 1);
    }

    // The printed sheet: the header's values and every reading, compared with its reference.
    void printShowsTheSheetOfTheAdmission()
    {
        // Two days and two authors, so the sheet has to cope with a change of each. The rows go
        // straight into the table and the test does not reload the grid before printing.
        QVERIFY(addReading(QStringLiteral("120/80"), QStringLiteral("1001"), QStringLiteral("2026-12-04 08:00:00")));
        QVERIFY(addReading(QStringLiteral("135/85"), QStringLiteral("1002"), QStringLiteral("2026-12-04 12:00:00")));
        QVERIFY(addReading(QStringLiteral("118/76"), QStringLiteral("1001"), QStringLiteral("2026-12-05 08:00:00")));
        button("cmdPrintVitalSigns")->click();
        reports::frmReportViewer *viewer = lastReportViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Vital Signs"));
        QVERIFY(reports::CurrentReport());
        // Compares a text dump of the report's pages with the stored reference "vital_signs". A
        // deliberate change to the sheet's layout or wording needs that reference renewed as well.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(),
                                 QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("vital_signs")));
    }
};

// The moc include after it is needed because the Q_OBJECT class is defined in a source file; it
// has to follow the class, whose full definition it uses.
SURGIVANT_TEST_MAIN(tst_VitalSignsTab)
#include "tst_VitalSignsTab.moc"
