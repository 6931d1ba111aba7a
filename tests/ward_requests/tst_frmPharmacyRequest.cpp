/*
 * Runs the ward request menu against a session database that init() seeds before each test row,
 * partly opened straight through the screen registry and partly from the patient chart's side
 * buttons. A test queues the dialogs and messages it expects on a MessageScript, triggers the
 * opening, and does its presses and checks inside the handler that receives the open menu.
 * Anything a press will bring up must therefore be queued before that press, and each handler ends
 * by closing the menu. Screens outside a test's interest are replaced by a ScopedScreen that
 * records the properties handed over. The closing script.done() check shows whether the queued
 * steps took place.
 */
#include "ChartScreens.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "ScopedScreen.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "WardRequestContext.h"
#include "WardRequestsScreens.h"
#include "frmFinal.h"
#include "frmCSREntry.h"
#include "frmPHEntry.h"
#include "frmPharmacyRequest.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <algorithm>
#include <memory>

using ward_requests::frmPharmacyRequest;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString User = QStringLiteral("1001");

// Text and icon of one expected message box. The title is not kept here because the boxes compared
// in these tests share the Notification title.
struct Box
{
    QString text;
    ui::Icon icon;
};

// The keys "closed", "PH", "CS", "notice" and "cash" are also the words used in the state column
// of the pharmacy checks, so a data row can name its expected refusal by the state that causes it.
// Lookups go through value(), which gives an empty Box for an unknown key, so a new state word
// that refuses needs an entry here under the same spelling.
const QHash<QString, Box> &boxes()
{
    static const QHash<QString, Box> b = {
        {"closed",
         {"The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify the "
          "Billing staff immediately for further instructions.",
          ui::Icon::Warning}},
        {"PH",
         {"Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the Billing staff "
          "immediately for further instructions.",
          ui::Icon::Information}},
        {"CS",
         {"Patient is already cleared by (Central Supply Department). If you have requests to make, please notify the "
          "Billing staff immediately for further instructions.",
          ui::Icon::Information}},
        {"notice",
         {"Final discharge order was already sent for CRUZ, ANA.\r\n\r\nYou have to revoke the discharge order to send "
          "additional requests.",
          ui::Icon::Critical}},
        {"cash",
         {"The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the Billing Officer. "
          "Please advise the patient/watcher to see the Billing staff immediately for further instructions.",
          ui::Icon::Warning}},
        {"n/a", {core::ScreenRegistry::notAvailableText(), ui::Icon::Information}},
    };
    return b;
}

} // namespace

class tst_frmPharmacyRequest : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Owns the main window, and through it the chart, which chart() finds among its children. It
    // is rebuilt in init() and dropped in cleanup(), so no chart carries over from one data row to
    // the next.
    std::unique_ptr<QMainWindow> m_main;

    // Looks the chart up again at each call instead of keeping a pointer; the result is null until
    // openChart() has succeeded. header() and click() use it without a check, so a test has to
    // verify openChart() first.
    chart::frmFinal *chart() const { return m_main->findChild<chart::frmFinal *>(); }
    QString header(const char *name) const { return chart()->findChild<QLineEdit *>(QString::fromLatin1(name))->text(); }
    // Opens the chart and waits, with the event loop running, until it reports itself ready. The
    // result is false when no chart was created, when it is not ready within the default wait of
    // qWaitFor, or when the script is not done.
    bool openChart(const QString &idNum, const QString &hospNum)
    {
        // This script has no expectations and ends with the function, so the test's own
        // MessageScript is created only after the chart is open.
        MessageScript quiet;
        core::screens().open(QStringLiteral("frmFinal"), m_main.get(),
                             {{QStringLiteral("txtPno"), hospNum}, {QStringLiteral("txtId"), idNum}, {QStringLiteral("PatientType"), 1}});
        return chart() && QTest::qWaitFor([this] { return chart()->isReady(); }) && quiet.done();
    }
    void click(int index) const
    {
        auto *button = chart()->findChild<QPushButton *>(QStringLiteral("cmdNextPatient%1").arg(index));
        // A disabled QPushButton ignores click(), so the side button is enabled first and the test
        // does not depend on what the chart allows at that moment.
        button->setEnabled(true);
        button->click();
    }
    // Sets both switches the menu layout depends on, and turns on the refusal of requests after a
    // final notice. These are UPDATEs, so they need the single rows that init() inserts. Only the
    // database changes: a test that wants the values in the loaded settings calls
    // core::LoadHospitalSettings() afterwards.
    bool settings(bool print, bool returns)
    {
        return m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET PrintPHCSRequest = ?, NoRequestingAfterFinalNotice = 1"),
                         {print ? 1 : 0})
               && m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowPostReturnMedicinesInOR = ?"),
                            {returns ? 1 : 0});
    }
    // The menu's shown buttons from top to bottom, each with "-" when disabled.
    static QStringList shownButtons(frmPharmacyRequest &menu)
    {
        // Hidden buttons stay children of the menu, so they are filtered by isVisible().
        // findChildren() gives no screen order, hence the sort by y(), which compares properly as
        // long as the buttons share a parent.
        QList<QPushButton *> shown;
        for (QPushButton *b : menu.findChildren<QPushButton *>())
            if (b->isVisible())
                shown << b;
        std::sort(shown.begin(), shown.end(), [](QPushButton *a, QPushButton *b) { return a->y() < b->y(); });
        QStringList out;
        for (QPushButton *b : shown)
            out << b->text() + (b->isEnabled() ? QString() : QStringLiteral("-"));
        return out;
    }
    // The index belongs to the object name and not to the position on screen: 1 is Request Entry,
    // 2 is Close although it is shown last, 3 is the returns button and 4 the reprint button. As
    // click() does nothing on a disabled button, a press here acts as the user's would.
    static void pressButton(frmPharmacyRequest &menu, int index)
    {
        menu.findChild<QPushButton *>(QStringLiteral("cmdRequest%1").arg(index))->click();
    }
    void expect(MessageScript &script, const QString &key)
    {
        const Box b = boxes().value(key);
        script.expectMessage(b.text, Notification, b.icon);
    }
    // The menu opened as the chart opens it, its request entries handed by the test.
    void openMenu(const QString &revenue, std::function<void(frmPharmacyRequest &)> fill, core::ScreenAction pharmacy = {},
                  core::ScreenAction supplies = {})
    {
        // The dialog is queued before open(), since the handler has to be in place when the menu
        // appears. The handler must close the menu, which the tests do by pressing button 2.
        MessageScript script;
        script.expectDialog<frmPharmacyRequest>(std::move(fill));
        // The two actions travel as properties next to the revenue and the admission. A test that
        // leaves them out hands over empty actions and therefore must not press Request Entry.
        core::screens().open(QStringLiteral("frmPharmacyRequest"), m_main.get(),
                             {{QStringLiteral("SetRevenue"), revenue},
                              {QStringLiteral("txtId"), QStringLiteral("A1")},
                              {QStringLiteral("Open_PharmacyEntry"), core::screenAction(std::move(pharmacy))},
                              {QStringLiteral("CSR"), core::screenAction(std::move(supplies))}});
        QVERIFY(script.done());
    }

private Q_SLOTS:
    // Seeds one in-patient admission, A1 of patient H1, and one out-patient visit, V1B of patient
    // H2. The database has to be open before the users and rows are added and before the code
    // search receives its connection.
    void init()
    {
        QVERIFY(m_db.open());
        chart::registerChartScreens();
        ward_requests::registerWardRequestScreens();
        core::Session &s = core::session();
        s.CurrentUser.EmployeeCode = User;
        QVERIFY(validation::addUser(m_db, User, QStringLiteral("demo"), QStringLiteral("|1|3|6")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        auto search = std::make_unique<components::clsCodeSearch>();
        search->setConnection(m_db.conn());
        core::sharedComponents().CodeSearch = std::move(search);
        // This row and the nursing settings row below give settings() something to update; without
        // them its UPDATE statements would change nothing and the menu tests would run on missing
        // settings.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', 'H', 1)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (PrintPHCSRequest) VALUES (0)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES "
                                         "('H1', 'Cruz', 'Ana', 'F'), ('H2', 'Diaz', 'Ben', 'M')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum) VALUES ('A1')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis) VALUES "
                                         "('A1', 'ACUTE APPENDICITIS')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RateType) VALUES "
                                         "('V1B', 'H2', '2026-12-02 09:30:00', 'H')")));
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea(m_main.get()));
        m_main->show();
    }
    void cleanup()
    {
        // The window goes first, so that the chart and its children are destroyed while the
        // database is still open.
        m_main.reset();
        m_db.close();
    }

    // A "-" after a button text means shown but disabled. The print setting adds the reprint
    // button, while the returns setting only enables a button that is there anyway. An empty
    // revenue gets the supplies wording, the same as "CS".
    void theMenuFollowsRevenueAndSettings_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("buttons");
        using L = QStringList;
        QTest::newRow("PH") << "PH" << false << false << "Pharmacy Menu"
                            << L{"Request Entry", "Post Returned Medicines-", "Close"};
        QTest::newRow("PH, print, returns") << "PH" << true << true << "Pharmacy Menu"
                                            << L{"Request Entry", "Post Returned Medicines", "Reprint Request Forms", "Close"};
        QTest::newRow("CS, print") << "CS" << true << false << "Supplies Menu"
                                   << L{"Request Entry", "Post Returned Supplies-", "Reprint Request Forms", "Close"};
        QTest::newRow("empty revenue, returns") << "" << false << true << "Supplies Menu"
                                                << L{"Request Entry", "Post Returned Supplies", "Close"};
    }
    void theMenuFollowsRevenueAndSettings()
    {
        QFETCH(QString, revenue);
        QFETCH(bool, print);
        QFETCH(bool, returns);
        QVERIFY(settings(print, returns));
        // settings() has only written to the database, so the values are loaded before the menu is
        // opened.
        core::LoadHospitalSettings();
        openMenu(revenue, [&](frmPharmacyRequest &menu) {
            QTEST(menu.findChild<QLabel *>(QStringLiteral("lblPharmacy"))->text(), "heading");
            QTEST(shownButtons(menu), "buttons");
            QVERIFY(menu.windowTitle().isEmpty());
            // With no close button in the title bar and Esc ignored, as checked below, the menu is
            // left through its own Close button.
            QVERIFY(!(menu.windowFlags() & Qt::WindowCloseButtonHint));
            // findChild() also finds hidden buttons, so this checks that the reprint button is
            // disabled, and not just out of sight, when printing is off.
            auto *reprint = menu.findChild<QPushButton *>(QStringLiteral("cmdRequest4"));
            QCOMPARE(reprint->isEnabled(), print);
            QVERIFY(!menu.findChild<QPushButton *>(QStringLiteral("cmdRequest0"))->isEnabled());
            QTest::keyClick(&menu, Qt::Key_Escape);
            QVERIFY(menu.isVisible());
            pressButton(menu, 2);
        });
    }

    // The layout follows the setting at each opening, the returns button at each activation; the
    // returns and reprint screens get the chart's admission and the revenue.
    void settingsChangedBetweenOpeningsAndActivations()
    {
        QVERIFY(settings(false, false));
        core::LoadHospitalSettings();
        core::ScreenProperties returned;
        core::ScreenProperties reprinted;
        ScopedScreen returns(QStringLiteral("frmReturn"), [&](QWidget *, const core::ScreenProperties &p) {
            returned = p;
            QVERIFY(settings(true, true));
        });
        ScopedScreen reprint(QStringLiteral("frmRequestReprint"),
                             [&](QWidget *, const core::ScreenProperties &p) { reprinted = p; });
        openMenu(QStringLiteral("CS"), [&](frmPharmacyRequest &menu) {
            // The handler is called directly because the returns button is still disabled at this
            // point and click() on it would do nothing.
            menu.cmdRequest_Click(3);
            // The returns button has lost its "-", but no reprint button has appeared, although
            // both settings are now on in the database.
            QCOMPARE(shownButtons(menu), (QStringList{"Request Entry", "Post Returned Supplies", "Close"}));
            pressButton(menu, 2);
        });
        // The supplies revenue must arrive as the CSR mode, and the txtId value handed to the menu
        // as PatientID.
        QCOMPARE(returned.value(QStringLiteral("isCSRMode")).toBool(), true);
        QCOMPARE(returned.value(QStringLiteral("PatientID")).toString(), QStringLiteral("A1"));
        QCOMPARE(returned.value(QStringLiteral("ReturnOrAdjustment")).toInt(), 1);
        openMenu(QStringLiteral("PH"), [&](frmPharmacyRequest &menu) {
            QCOMPARE(shownButtons(menu),
                     (QStringList{"Request Entry", "Post Returned Medicines", "Reprint Request Forms", "Close"}));
            pressButton(menu, 4);
            pressButton(menu, 2);
        });
        QCOMPARE(reprinted.value(QStringLiteral("RevenueID")).toString(), QStringLiteral("PH"));
    }

    void requestEntryRunsTheHandedEntryOfItsRevenue()
    {
        QStringList ran;
        // Both actions are handed over in both rounds. Comparing the whole list therefore proves
        // that the matching action ran once and that the other did not run.
        for (const QString revenue : {"PH", "CS"})
            openMenu(
                revenue, [](frmPharmacyRequest &menu) {
                    pressButton(menu, 1);
                    // The menu stays open after the entry action, so it still has to be closed.
                    pressButton(menu, 2);
                },
                [&ran] { ran << "pharmacy"; }, [&ran] { ran << "supplies"; });
        QCOMPARE(ran, (QStringList{"pharmacy", "supplies"}));
    }

    // The chart's pharmacy checks run again at Request Entry: the state changes while the menu is open
    // (another workstation), and only the first refusal is shown.
    void pharmacyChecksStopAtTheFirstRefusal_data()
    {
        // The state column lists what is set while the menu is open; the shown column is either a
        // key of boxes() or frmPHEntry when nothing refuses. The rows drop one cause at a time to
        // fix the order closed, cleared, final notice, cash basis: "PH,notice,cash" must show PH,
        // and "notice,cash" shows cash once the final notice setting is off. The last two rows
        // must pass: a central supply clearance does not block pharmacy, nor does cash basis block
        // the out-patient.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("finalNoticeSetting");
        QTest::addColumn<QString>("shown");
        QTest::newRow("closed before cleared") << "A1" << "closed,PH,notice,cash" << true << "closed";
        QTest::newRow("cleared before notice") << "A1" << "PH,notice,cash" << true << "PH";
        QTest::newRow("final notice") << "A1" << "notice,cash" << true << "notice";
        QTest::newRow("final notice, setting off") << "A1" << "notice,cash" << false << "cash";
        QTest::newRow("cash-basis in-patient") << "A1" << "cash" << true << "cash";
        QTest::newRow("cleared by central supply only") << "A1" << "CS" << true << "frmPHEntry";
        QTest::newRow("out-patient on cash basis") << "V1B" << "cash" << true << "frmPHEntry";
    }
    void pharmacyChecksStopAtTheFirstRefusal()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, state);
        QFETCH(bool, finalNoticeSetting);
        QFETCH(QString, shown);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET NoRequestingAfterFinalNotice = ?"),
                          {finalNoticeSetting ? 1 : 0}));
        // The setting is loaded before the chart opens, so that chart and menu work with the value
        // of this data row.
        core::LoadHospitalSettings();
        QVERIFY(openChart(idNum, idNum == u"A1" ? QStringLiteral("H1") : QStringLiteral("H2")));
        // The patient's name is read from the chart header, because the final notice message has
        // to show the name of whichever patient is open.
        const QString patient = header("txtPatient");
        MessageScript script;
        // The states are written only once the menu is open. Had they been there before click(1),
        // the chart could have refused at its side button and the check at Request Entry would not
        // be reached.
        script.expectDialog<frmPharmacyRequest>([&](frmPharmacyRequest &menu) {
            for (const QString &s : state.split(u',')) {
                if (s == u"closed")
                    QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-05 10:00:00'")));
                else if (s == u"PH" || s == u"CS")
                    QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                                        {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("DepartmentCode"), s},
                                         {QStringLiteral("ClearDate"), QStringLiteral("2026-12-05 10:00:00")}}));
                else if (s == u"notice")
                    QVERIFY(m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                        {{QStringLiteral("IDNUM"), idNum}, {QStringLiteral("RECORDSTATUS"), QStringLiteral("F")}}));
                else if (s == u"cash")
                    QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0")));
            }
            // The expected outcome is queued from inside the running menu handler, just before the
            // press that causes it. Only one step is queued, so a second refusal after the first
            // would not match the script.
            if (shown == u"frmPHEntry") {
                script.expectDialog<ward_requests::frmPHEntry>([](ward_requests::frmPHEntry &entry) {
                    entry.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
                });
            } else {
                // Works on a copy of the Box, so replacing the sample name leaves the shared table
                // unchanged for the next data row.
                Box b = boxes().value(shown);
                b.text.replace(QStringLiteral("CRUZ, ANA"), patient);
                script.expectMessage(b.text, Notification, b.icon);
            }
            pressButton(menu, 1);
            pressButton(menu, 2);
        });
        // Opens the menu from the chart, so Request Entry runs the pharmacy action the chart
        // itself hands over, not one supplied by the test.
        click(1);
        QVERIFY(script.done());
    }

    // Presses Request Entry twice in the same open menu. The first press opens the entry for A1;
    // then a CS clearance is stored and the second press must be refused, which shows that the
    // check is made at each press and not once per menu.
    void suppliesRunTheChartsCentralSupplyRequest()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        MessageScript script;
        script.expectDialog<frmPharmacyRequest>([&](frmPharmacyRequest &menu) {
            script.expectDialog<ward_requests::frmCSREntry>([](ward_requests::frmCSREntry &entry) {
                QCOMPARE(entry.context().idNum(), QStringLiteral("A1"));
                entry.cmdMedOption_Click(1);
            });
            pressButton(menu, 1);
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                                {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("DepartmentCode"), QStringLiteral("CS")},
                                 {QStringLiteral("ClearDate"), QStringLiteral("2026-12-05 10:00:00")}}));
            expect(script, QStringLiteral("CS"));
            pressButton(menu, 1);
            pressButton(menu, 2);
        });
        click(2);
        QVERIFY(script.done());
    }

    // Esc leaves the pharmacy and the central-supply request entry open with what was typed, in the
    // editor, on the grid or on the screen: Close and the save are the ways out.
    void escKeepsTheRequestEntryOpen_data()
    {
        // The side value is also the number of the chart's side button, so the test can pass it
        // straight to click().
        QTest::addColumn<int>("side");
        QTest::newRow("pharmacy") << 1;
        QTest::newRow("central supply") << 2;
    }
    void escKeepsTheRequestEntryOpen()
    {
        QFETCH(int, side);
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        MessageScript script;
        // Takes a plain QDialog so that one handler serves both entry screens. It finds the
        // controls by name, which means both screens must keep txtEntry, mshflexEntry and
        // cmdMedOption1.
        const auto pressEsc = [](QDialog &entry) {
            QLineEdit *editor = entry.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            QTest::keyClicks(editor, QStringLiteral("ABC"));
            QTest::keyClick(editor, Qt::Key_Escape);
            QTest::keyClick(entry.findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry")), Qt::Key_Escape);
            QTest::keyClick(&entry, Qt::Key_Escape);
            QVERIFY(entry.isVisible());
            QCOMPARE(editor->text(), QStringLiteral("ABC"));
            // Closing through the button both checks the regular way out and ends the dialog, so
            // that the menu handler can go on to press Close.
            entry.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
            QVERIFY(!entry.isVisible());
        };
        script.expectDialog<frmPharmacyRequest>([&](frmPharmacyRequest &menu) {
            if (side == 1)
                script.expectDialog<ward_requests::frmPHEntry>(pressEsc);
            else
                script.expectDialog<ward_requests::frmCSREntry>(pressEsc);
            pressButton(menu, 1);
            pressButton(menu, 2);
        });
        click(side);
        QVERIFY(script.done());
    }

    // Side buttons 1, 2 and 10 and the keys F6 and F7 hand the header as the chart shows it, whatever
    // patient the list moved on to.
    void theChartHandsItsHeaderByValue_data()
    {
        // A value starting with F is sent as a key, anything else is read as a side button number.
        // The form is the screen to be replaced: buttons 1 and 2 lead to the menu, while F6 and F7
        // go straight to the entries.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("form");
        QTest::newRow("button 1") << "1" << "frmPharmacyRequest";
        QTest::newRow("button 2") << "2" << "frmPharmacyRequest";
        QTest::newRow("button 10") << "10" << "frmNotificationforHemodialysis";
        QTest::newRow("F6") << "F6" << "frmPHEntry";
        QTest::newRow("F7") << "F7" << "frmCSREntry";
    }
    void theChartHandsItsHeaderByValue()
    {
        QFETCH(QString, how);
        QFETCH(QString, form);
        core::ScreenProperties handed;
        // Takes the place of the target screen and keeps a copy of the properties, so the
        // comparison can be made after the trigger has returned. It has to exist before the click
        // or key press.
        ScopedScreen standIn(form, [&](QWidget *, const core::ScreenProperties &p) { handed = p; });
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        // The session's current patient is switched after the chart is open. If the chart read the
        // session instead of its own header, V1B and "O" would turn up in the checks below.
        core::session().CurrentPatient.IdNum = QStringLiteral("V1B");
        core::session().CurrentPatient.InOut = QStringLiteral("O");
        if (how.startsWith(u'F'))
            QTest::keyClick(chart()->findChild<QLineEdit *>(QStringLiteral("txtId")), how == u"F6" ? Qt::Key_F6 : Qt::Key_F7);
        else
            click(how.toInt());
        // These three entries are the menu's own and not part of the header. For the other forms
        // remove() finds nothing and changes nothing.
        handed.remove(QStringLiteral("SetRevenue"));
        handed.remove(QStringLiteral("Open_PharmacyEntry"));
        handed.remove(QStringLiteral("CSR"));
        const ward_requests::WardRequestContext context = ward_requests::WardRequestContext::fromProperties(handed);
        // Each header box is compared with the chart's field of the same name, except the
        // admission diagnosis, which is checked below against the text stored by init().
        for (const char *box : ward_requests::WardRequestContext::headerNames())
            if (qstrcmp(box, "txtADMDiagnosis") != 0)
                QCOMPARE(context.headerText(box), header(box));
        QCOMPARE(context.idNum(), QStringLiteral("A1"));
        QVERIFY(!context.patientName().isEmpty());
        QCOMPARE(context.headerText("txtADMDiagnosis"), QStringLiteral("ACUTE APPENDICITIS"));
        QCOMPARE(context.InOut, QStringLiteral("I"));
        QCOMPARE(context.PatientType, 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code is included at the end,
// after the class definition.
SURGIVANT_TEST_MAIN(tst_frmPharmacyRequest)
#include "tst_frmPharmacyRequest.moc"
