#include "ChartContents.h"
#include "ChartScreens.h"
#include "Connection.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ScopedScreen.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "Transaction.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "frmCheckData.h"
#include "frmFinal.h"
#include "frmHtWt.h"
#include "frmMessage.h"
#include "frmPickList.h"
#include "frmPostDiet.h"
#include "frmPrecautions.h"
#include "ward_queries.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

using chart::frmFinal;

namespace {

const QString Notification = QStringLiteral("Notification");
// The one ward user of these tests: init() registers this pair and also makes the user the
// session's current one, the signatures use it, and it is expected in the log rows.
const QString User = QStringLiteral("1001");
const QString Code = QStringLiteral("demo");

// boxes() fills this by position, so the order of text, title and icon matters. The answer is not
// part of it; expect() takes that separately.
struct Box
{
    QString text;
    QString title;
    ui::Icon icon;
};

// The refusals, as the ward staff know them.
const QHash<QString, Box> &boxes()
{
    // Built at the first call, because one text is asked from the screen registry. The keys are
    // what the test tables name: R with a button's number for a missing right, C for a cleared
    // department, K for a cash-basis stop, N for an account that is not on cash basis. No key may
    // begin with "frm", as buttonsRefuseOrOpen() takes such an entry for a screen. Titles differ
    // between boxes that look alike: those of the laboratory say "Message".
    static const QHash<QString, Box> b = {
        {"R1", {"Sorry, you don't have access right to request medicines.", Notification, ui::Icon::Information}},
        {"R2", {"Sorry, you don't have access right to Request Central Supplies.", Notification, ui::Icon::Information}},
        {"R3", {"Sorry, you don't have access right to Post New Diet.", Notification, ui::Icon::Information}},
        {"R4", {"Sorry, you don't have access right to Discharge and Transfer Room of Patient.", Notification, ui::Icon::Information}},
        {"R5", {"Sorry, you don't have access right to Post Charges.", Notification, ui::Icon::Information}},
        {"R6", {"Sorry, you don't have access right to Send Clearance/Discharge Order.", Notification, ui::Icon::Information}},
        {"R7", {"Sorry you don't have access right for Assessment Entry.", Notification, ui::Icon::Information}},
        {"closed",
         {"The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify the "
          "Billing staff immediately for further instructions.",
          Notification, ui::Icon::Warning}},
        {"C-PH",
         {"Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the Billing staff "
          "immediately for further instructions.",
          Notification, ui::Icon::Information}},
        {"C-OR",
         {"Patient is already cleared by (OR Department). If you have charges to make, please notify the Billing staff "
          "immediately for further instructions.",
          Notification, ui::Icon::Information}},
        {"C-LB",
         {"Patient is already cleared by (Laboratory Department). If you have requests to make, notify the Billing staff "
          "immediately for further instructions.",
          "Message", ui::Icon::Information}},
        {"F",
         {"Final discharge order was already sent for {patient}.\r\n\r\nYou have to revoke the discharge order to send "
          "additional requests.",
          Notification, ui::Icon::Critical}},
        {"K-OR",
         {"The patient's account has been placed under cash basis for ( OR Charges ) by the Billing Officer. Please "
          "advise the patient/watcher to see the Billing staff immediately for further instructions.",
          Notification, ui::Icon::Warning}},
        {"K-LB",
         {"The patient's account has been placed under cash basis for ( Laboratory Charges ) by the Billing Officer. "
          "Please refer to Billing Department for further instructions.",
          "Message", ui::Icon::Warning}},
        {"N-OR",
         {"The patient's account has not been placed under cash basis \r\n for ( OR Charges ). Please use Post Charges "
          "to enter charges.",
          Notification, ui::Icon::Warning}},
        {"N-OPD",
         {"The patient's OPD registration was tagged as OPD Charge. \r\n Please use Post Charges to enter charges.",
          Notification, ui::Icon::Warning}},
        {"P", {"You can`t send discharge order at this time.There are still pending requests.", Notification, ui::Icon::Information}},
        {"M", {"Records indicate that this Patient is under patients medicine.", Notification, ui::Icon::Information}},
        {"n/a", {core::ScreenRegistry::notAvailableText(), Notification, ui::Icon::Information}},
    };
    return b;
}

// A request-status page that holds pending requests, as the orders subsystem will fill it.
class PendingRequestsPage : public core::ChartPage
{
public:
    using core::ChartPage::ChartPage;
    // Static because the chart creates the page through a factory and the test holds no pointer to
    // it. The count outlives a page, so a test sets it to zero before it uses it.
    static inline int reloads = 0;
    void reloadRequests() override { ++reloads; }
    bool hasPendingRequests() const override { return true; }
};

} // namespace

class tst_WardButtons : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    std::unique_ptr<QMainWindow> m_main;

    // Looks the chart up afresh each time, so it is null until openChart() has run; header() and
    // click() use it without a check and need an open chart.
    frmFinal *chart() const { return m_main->findChild<frmFinal *>(); }
    QString header(const char *name) const { return chart()->findChild<QLineEdit *>(QString::fromLatin1(name))->text(); }
    // Which buttons are shown and enabled is the chart shell's business, tested with it.
    void click(int index) const
    {
        auto *button = chart()->findChild<QPushButton *>(QStringLiteral("cmdNextPatient%1").arg(index));
        // click() does nothing on a disabled button, and a test would then pass or fail for the
        // wrong reason.
        button->setEnabled(true);
        button->click();
    }
    // The hospital number identifies the patient and the other number the stay. The chart finishes
    // loading after open() returns, so the wait keeps the event loop running until it reports
    // ready. False means that no chart came up or it was not ready in time.
    bool openChart(const QString &idNum, const QString &hospNum)
    {
        core::screens().open(QStringLiteral("frmFinal"), m_main.get(),
                             {{QStringLiteral("txtPno"), hospNum}, {QStringLiteral("txtId"), idNum}});
        return chart() && QTest::qWaitFor([this] { return chart()->isReady(); });
    }
    bool rights(const QString &rights)
    {
        // Changes the row that init() made for the user. The text is a list with a bar before each
        // number: "|4" grants right 4 alone, and an empty text grants none.
        return m_db.exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
                         {rights, User});
    }
    bool set(const QString &table, const QString &column, const QVariant &value, const QString &id = QStringLiteral("A1"))
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the value and the number are bound. It suits just the tables that have an IDNum
        // column.
        return m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDNum = ?").arg(table, column), {value, id});
    }
    // Turns each row into one text with bars between the cells, such as "165|60.2", so whole
    // results can be compared as string lists and a difference is readable in the output.
    QStringList rows(const QString &sql, const db::Params &params = {})
    {
        QStringList out;
        db::ResultSet rs = m_db.conn().query(sql, params);
        while (rs.next()) {
            QStringList cells;
            for (int i = 0; i < rs.columnCount(); ++i)
                cells.append(rs.text(i));
            out.append(cells.join(u'|'));
        }
        return out;
    }
    // Ordered by the log's own number, so the entries come in a fixed order.
    QStringList logs() { return rows(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs ORDER BY StationLogID")); }
    // What a diet or height-and-weight save may leave behind.
    QStringList footprint()
    {
        // Puts the diet, measurement, precaution, order and log rows one after the other into a
        // single list; two equal lists mean that none of these columns changed. If a save starts
        // writing another table or column, it has to be added here, or its leftovers would go
        // unnoticed.
        return rows(QStringLiteral("SELECT DietID, DietRemarks FROM PATIENT_DATA..tbPatient2 ORDER BY IDNum"))
               + rows(QStringLiteral("SELECT IDNum, Height, Weight FROM PATIENT_DATA..tbPatientHistory ORDER BY IDNum"))
               + rows(QStringLiteral("SELECT IDNum, Height, Weight FROM PATIENT_DATA..tbOutpatientHistory ORDER BY IDNum"))
               + rows(QStringLiteral("SELECT IDNum, Precautions FROM PATIENT_DATA..tbOutpatientHistory ORDER BY IDNum"))
               + rows(QStringLiteral("SELECT IDNum, DietID FROM STATION..tbNurseDietOrder")) + logs();
    }
    void expect(MessageScript &script, const QString &key, QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        // An unknown key gives an empty box, so a typing error in a test table turns up as an
        // expected message without text. The patient's name is read from the open chart for any
        // key, even one without the placeholder, so openChart() has to come first.
        Box b = boxes().value(key);
        b.text.replace(QStringLiteral("{patient}"), header("txtPatient"));
        script.expectMessage(b.text, b.title, b.icon, answer);
    }
    // The diet pick list comes next and the diet with this code is picked.
    static void expectDietPicked(MessageScript &script, const QString &code)
    {
        // The code is captured by value because the callback runs after this function has
        // returned. selectCode() must find the diet before Return accepts the list.
        script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
            QVERIFY(list.selectCode(code));
            QTest::keyClick(list.findChild<QWidget *>(QStringLiteral("lvwList")), Qt::Key_Return);
        });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        chart::registerChartScreens();
        core::Session &s = core::session();
        s.CurrentUser.EmployeeCode = User;
        s.CurrentUser.EmployeeName = QStringLiteral("CRUZ, ANA");
        // The rights are those of `all` in buttonsRefuseOrOpen_data(), so tests that do not set
        // rights themselves are not stopped by a missing one.
        QVERIFY(validation::addUser(m_db, User, Code, QStringLiteral("|1|3|4|5|6|9")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // The shared search component outlives a single test while the database is opened anew for
        // each, so it is made again with the current connection.
        auto search = std::make_unique<components::clsCodeSearch>();
        search->setConnection(m_db.conn());
        core::sharedComponents().CodeSearch = std::move(search);
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea(m_main.get()));
        m_main->show();

        // The remark on the regular diet is there to be followed: picking RG must bring "NO PORK"
        // into the order, as the diet tests check. The soft diet has none.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remarks) VALUES "
                                         "('SD', 'Soft Diet', NULL), ('RG', 'Regular Diet', 'NO PORK')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES "
                                         "('OR', 'Operating Room'), ('OS', 'OR Supplies')")));
        // The sort order puts OS before OR, the reverse of the order in which the revenue codes
        // were added, so the department test can tell whether it is respected.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) "
                                         "VALUES ('OR', 'C', 'OS', 1), ('OR', 'C', 'OR', 2)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES "
                                         "('H1', 'Cruz', 'Ana', 'F'), ('H2', 'Diaz', 'Ben', 'M')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, DietRemarks) VALUES "
                                         "('A1', 'SD', 'LOW SALT')")));
        // A1 has a history row with both measures and V1B has none. A save for A1 thus updates,
        // while one for V1B has to create the row first.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Height, Weight) VALUES "
                                         "('A1', 160, 55.5)")));
        // Rate type H is the one that makes button 7 refuse this visit; a test changes it to A to
        // open the way.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RateType) VALUES "
                                         "('V1B', 'H2', '2026-12-02 09:30:00', 'H')")));
    }
    void cleanup()
    {
        // The window and the chart in it go before the connection they work on.
        m_main.reset();
        m_db.close();
    }

    // Each button's right, its refusals in their order, and the screen it opens (here the registry's
    // box, as none of the later screens is in this version).
    void buttonsRefuseOrOpen_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("shown");
        // Holds every right the buttons ask for, so rows that use it reach the checks behind the
        // rights.
        const QString all = QStringLiteral("|1|3|4|5|6|9");
        using L = QStringList;
        // `shown` lists what one click may bring up, boxes and screens alike, and nothing else may
        // appear. A row with a single box therefore also says that no screen opens, and a row with
        // a single screen that no box comes up.
        QTest::newRow("1 without right 1") << 1 << "|3|6" << "" << "" << L{"R1"};
        QTest::newRow("1 closed account") << 1 << all << "closed" << "" << L{"closed"};
        QTest::newRow("1 cleared by pharmacy") << 1 << all << "clearedPH" << "" << L{"C-PH"};
        QTest::newRow("1 final notice") << 1 << all << "notice" << "" << L{"F"};
        // The discharge notice is on file here too, but it blocks requests only while the setting
        // is on, so the request screen opens.
        QTest::newRow("1 notice while the setting is off") << 1 << all << "noticeOnly" << "" << L{"frmPharmacyRequest"};
        // This box merely informs: the screen still opens after it, unlike the refusals above.
        QTest::newRow("1 patient's medicine still opens") << 1 << all << "medicine" << "" << L{"M", "frmPharmacyRequest"};
        QTest::newRow("2 without right 1") << 2 << "|6" << "" << "" << L{"R2"};
        // The closed account is set on purpose: it stops button 1 but not this one.
        QTest::newRow("2 opens the supply menu") << 2 << all << "closed" << "" << L{"frmPharmacyRequest"};
        QTest::newRow("3 without right 6") << 3 << "|1" << "" << "" << L{"R3"};
        QTest::newRow("4 without rights 4 and 5") << 4 << "|1|6" << "" << "" << L{"R4"};
        // Either of the two rights is enough, and the refusal comes only when both are missing.
        QTest::newRow("4 with right 4 only") << 4 << "|4" << "" << "" << L{"frmDischargeMenu"};
        QTest::newRow("4 with right 5 only") << 4 << "|5" << "" << "" << L{"frmDischargeMenu"};
        QTest::newRow("5 without right 3") << 5 << "|1" << "" << "" << L{"R5"};
        // Both reasons hold at once and just the first may be told, which fixes the order of the
        // two checks.
        QTest::newRow("5 cleared before closed") << 5 << all << "clearedOR,closed" << "" << L{"C-OR"};
        QTest::newRow("5 closed account") << 5 << all << "closed" << "" << L{"closed"};
        QTest::newRow("5 OR cash basis") << 5 << all << "orCash" << "" << L{"K-OR"};
        // For this client the cash-basis box is a warning and the charges still open; for the
        // others it ends the click.
        QTest::newRow("5 OR cash basis, client WYR") << 5 << all << "orCash" << "WYR" << L{"K-OR", "frmCharge"};
        QTest::newRow("5 opens post charges") << 5 << all << "" << "" << L{"frmCharge"};
        QTest::newRow("6 without right 6") << 6 << "|1" << "" << "" << L{"R6"};
        QTest::newRow("6 opens the discharge order") << 6 << all << "" << "" << L{"frmHBPS"};
        QTest::newRow("7 without right 9") << 7 << "|1" << "" << "" << L{"R7"};
        // Buttons 5 and 7 are opposites: the account state that stops the charges is the one the
        // cash assessment needs. Without it, button 7 points back to Post Charges.
        QTest::newRow("7 in-patient not on cash basis") << 7 << all << "" << "" << L{"N-OR"};
        QTest::newRow("7 in-patient on cash basis") << 7 << all << "orCash" << "" << L{"frmCashAssessment"};
        QTest::newRow("7 waived for all") << 7 << all << "cashForAll" << "" << L{"frmCashAssessment"};
        QTest::newRow("8 no right needed") << 8 << "" << "" << "" << L{"frmReprintLabFormZOVA Cruz, Ana F"};
        QTest::newRow("9 no right needed") << 9 << "" << "" << "" << L{"frmAssessmentClinical"};
        QTest::newRow("10 no right needed") << 10 << "" << "" << "" << L{"frmNotificationforHemodialysis"};
        QTest::newRow("11 cleared by laboratory") << 11 << "" << "clearedLB" << "" << L{"C-LB"};
        QTest::newRow("11 laboratory cash basis") << 11 << "" << "labCash" << "" << L{"K-LB"};
        QTest::newRow("11 opens the request") << 11 << "" << "" << "" << L{"n/a"};
    }
    void buttonsRefuseOrOpen()
    {
        QFETCH(int, button);
        QFETCH(QString, rights);
        QFETCH(QString, state);
        QFETCH(QString, client);
        QFETCH(QStringList, shown);
        // The fetched local hides the member function of the same name, hence this->rights().
        QVERIFY(this->rights(rights));
        core::session().HospitalInfo.ClientCode = client;
        // A state may hold several conditions parted by commas, as in "clearedOR,closed"; an empty
        // one leaves the account as seeded. They are written before the chart opens.
        for (const QString &s : state.split(u',', Qt::SkipEmptyParts)) {
            if (s == u"closed")
                QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-05 10:00:00'")));
            else if (s.startsWith(u"cleared"))
                QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                                    {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("DepartmentCode"), s.mid(7)},
                                     {QStringLiteral("ClearDate"), QStringLiteral("2026-12-05 10:00:00")}}));
            else if (s.startsWith(u"notice")) {
                QVERIFY(m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                    {{QStringLiteral("IDNUM"), QStringLiteral("A1")}, {QStringLiteral("RECORDSTATUS"), QStringLiteral("F")}}));
                // Both "notice" and "noticeOnly" come through here and store the notice. Just the
                // exact word "notice" turns the setting on; the other row sets it off explicitly
                // instead of relying on what the session held.
                core::session().NursingSettings.NoRequestingAfterFinalNotice = s == u"notice";
            } else if (s == u"medicine")
                QVERIFY(set(QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("PatientsMed"), 1));
            else if (s == u"orCash")
                QVERIFY(set(QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("OkeyOR"), 0));
            else if (s == u"labCash")
                QVERIFY(set(QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("OkeyLab"), 0));
            else if (s == u"cashForAll") {
                QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), QStringLiteral("OREnableCashAssessmentForAll")},
                                                                             {QStringLiteral("value"), QStringLiteral("1")}}));
                // The row was inserted past the program, so the settings have to be loaded again
                // before they can show it.
                core::session().SystemSettings.LoadParameters();
            }
        }
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        // The list has moved on to another patient: the buttons still work on the chart's.
        core::session().CurrentPatient.IdNum = QStringLiteral("V1B");
        // The out-patient visit V1B is chosen because it differs in kind too. A button that looked
        // at the list's patient instead of the chart's would take the out-patient path and show
        // another box.
        core::session().CurrentPatient.InOut = QStringLiteral("O");
        // Post Charges and the discharge order are screens of modules above the chart: stand-ins tell
        // that they were opened.
        QStringList opened;
        ScopedScreen charges(QStringLiteral("frmCharge"), [&opened](QWidget *, const core::ScreenProperties &) { opened << "frmCharge"; });
        ScopedScreen order(QStringLiteral("frmHBPS"), [&opened](QWidget *, const core::ScreenProperties &) { opened << "frmHBPS"; });
        ScopedScreen transfer(QStringLiteral("frmDischargeMenu"),
                              [&opened](QWidget *, const core::ScreenProperties &) { opened << "frmDischargeMenu"; });
        ScopedScreen menu(QStringLiteral("frmPharmacyRequest"),
                          [&opened](QWidget *, const core::ScreenProperties &) { opened << "frmPharmacyRequest"; });
        ScopedScreen cash(QStringLiteral("frmCashAssessment"),
                          [&opened](QWidget *, const core::ScreenProperties &) { opened << "frmCashAssessment"; });
        // The reprint takes the chart's header with it.
        ScopedScreen reprint(QStringLiteral("frmReprintLabFormZOVA"), [&opened](QWidget *, const core::ScreenProperties &p) {
            // Adds the name and sex that were handed over, so the comparison with the table's text
            // covers them along with the opening itself.
            opened << QStringLiteral("frmReprintLabFormZOVA ") + p.value(QStringLiteral("PName")).toString() + u' '
                          + p.value(QStringLiteral("Sex")).toString();
        });
        ScopedScreen clinical(QStringLiteral("frmAssessmentClinical"),
                              [&opened](QWidget *, const core::ScreenProperties &) { opened << "frmAssessmentClinical"; });
        ScopedScreen hemodialysis(QStringLiteral("frmNotificationforHemodialysis"),
                                  [&opened](QWidget *, const core::ScreenProperties &) { opened << "frmNotificationforHemodialysis"; });
        MessageScript script;
        QStringList screens;
        // Sorts the row's entries: names starting with "frm" are screens to be opened, the others
        // are keys of boxes() to be queued. This has to be done after openChart(), as expect()
        // reads the chart's header.
        for (const QString &key : shown)
            if (key.startsWith(u"frm"))
                screens << key;
            else
                expect(script, key);
        click(button);
        QVERIFY(script.done());
        // Compared as whole lists, so a screen opened twice or one too many fails as well as a
        // missing one.
        QCOMPARE(opened, screens);
    }

    void outPatientCashAssessmentNeedsASelfPayingVisit()
    {
        int opened = 0;
        ScopedScreen cash(QStringLiteral("frmCashAssessment"), [&opened](QWidget *, const core::ScreenProperties &) { ++opened; });
        QVERIFY(openChart(QStringLiteral("V1B"), QStringLiteral("H2")));
        MessageScript script;
        expect(script, QStringLiteral("N-OPD"));
        click(7);
        QCOMPARE(opened, 0);
        // The chart stays open while the rate type changes in the table. The second click must
        // therefore go by the current row and not by what was loaded with the chart.
        QVERIFY(set(QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("RateType"), QStringLiteral("A"), QStringLiteral("V1B")));
        click(7);
        QVERIFY(script.done());
        QCOMPARE(opened, 1);
    }

    void postChargesHandsOverTheAdmissionDepartmentsAndHeader()
    {
        core::ScreenProperties handed;
        ScopedScreen charge(QStringLiteral("frmCharge"), [&](QWidget *, const core::ScreenProperties &p) { handed = p; });
        // Added before the chart opens, so that its load finds a membership to put into the
        // session; the check right after makes sure that it did.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) "
                                         "VALUES ('A1', 'MEMBER', 'REGULAR')")));
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        QCOMPARE(core::session().CurrentPatient.Membership, QStringLiteral("MEMBER"));
        // The chart's load set these for its patient; the list then moves on to another one.
        const core::PatientContext loaded = core::session().CurrentPatient;
        core::session().CurrentPatient.Membership = QStringLiteral("LISTED");
        core::session().CurrentPatient.AccountHolder = QStringLiteral("LISTED");
        core::session().CurrentPatient.ADMType = QStringLiteral("LISTED");
        // With four values replaced, the session no longer matches the chart. What is handed over
        // must be the values the chart loaded, or charges would be posted under another patient's
        // terms.
        core::session().CurrentPatient.RoomClassID = QStringLiteral("Z");
        click(5);
        QCOMPARE(handed.value(QStringLiteral("Membership")).toString(), loaded.Membership);
        QCOMPARE(handed.value(QStringLiteral("AccountHolder")).toString(), loaded.AccountHolder);
        QCOMPARE(handed.value(QStringLiteral("ADMType")).toString(), loaded.ADMType);
        QCOMPARE(handed.value(QStringLiteral("RoomClassID")).toString(), loaded.RoomClassID);
        QCOMPARE(handed.value(QStringLiteral("IdNum")).toString(), QStringLiteral("A1"));
        QCOMPARE(handed.value(QStringLiteral("Caption")).toString(), QStringLiteral("POST CHARGES"));
        QCOMPARE(handed.value(QStringLiteral("lblDeptCode")).toString(), QStringLiteral("OR"));
        QCOMPARE(handed.value(QStringLiteral("txtPno")).toString(), header("txtPno"));
        QCOMPARE(handed.value(QStringLiteral("txtAdiet")).toString(), QStringLiteral("Soft Diet"));
        const QVariantList departments = handed.value(QStringLiteral("lvwDepartments")).toList();
        // The departments arrive as a list of code and name pairs, in the sort order of the
        // charging codes and not alphabetically.
        QCOMPARE(departments.size(), 2);
        QCOMPARE(departments.at(0).toStringList(), (QStringList{"OS", "OR Supplies"}));
    }

    void dischargeOrderWaitsForPendingRequestsAndStillRefreshes()
    {
        PendingRequestsPage::reloads = 0;
        // Added before openChart(), so that the chart opened next can take this page as its
        // request page. The page gets its parent from the chart, which then owns it.
        core::chartContents().add(core::ChartContentRegistry::requestStatus(),
                                  [](QWidget *parent) { return new PendingRequestsPage(parent); });
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        MessageScript script;
        expect(script, QStringLiteral("P"));
        click(6);
        QVERIFY(script.done());
        // The refused order must still reload the requests, and just once: the page has pending
        // ones, and the user needs to see how they stand now.
        QCOMPARE(PendingRequestsPage::reloads, 1);
    }

    void heightAndWeightSavedWithTheirLogRow()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        // Kept before the click, because the header shows the new values afterwards while the log
        // must name the old ones. Reading them here also spares the test from assuming how the
        // header writes 55.5.
        const QString oldHeight = header("txtHt");
        const QString oldWeight = header("txtWt");
        MessageScript script;
        script.expectDialog<chart::frmHtWt>([](chart::frmHtWt &form) {
            // The field names mislead: txtHeight1 takes the height and txtHeight0 the weight.
            form.findChild<QLineEdit *>(QStringLiteral("txtHeight1"))->setText(QStringLiteral("165"));
            form.findChild<QLineEdit *>(QStringLiteral("txtHeight0"))->setText(QStringLiteral("60.2"));
            form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
        });
        // Queued in the order they appear: the form, the signature its save asks for, then the
        // notice of success.
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Height and Weight was succesfully updated."), Notification, ui::Icon::Information);
        click(0);
        QVERIFY(script.done());
        QCOMPARE(rows(QStringLiteral("SELECT Height, Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = 'A1'")),
                 QStringList{"165|60.2"});
        // The log row holds old and new values of both measures together with the user and the
        // station, so a change can be traced from the log alone.
        QCOMPARE(logs(), QStringList{QStringLiteral("A1|OLDH:%1 OLDW:%2 NEWH:165 NEWW:60.2|1001|OR").arg(oldHeight, oldWeight)});
        QCOMPARE(header("txtHt"), QStringLiteral("165"));
        QCOMPARE(header("txtWt"), QStringLiteral("60.2"));
    }

    void heightAndWeightRefuseWhatIsNotAMeasure_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<bool>("heightAtFault");
        // `heightAtFault` says which of the two measures the message has to name; in each row the
        // other one is acceptable.
        QTest::newRow("empty weight") << "160" << "" << false;
        QTest::newRow("empty height") << "" << "55" << true;
        QTest::newRow("a slash") << "160" << "1/2" << false;
        QTest::newRow("two full stops") << "16.0.1" << "55" << true;
        QTest::newRow("zero") << "160" << "0" << false;
        QTest::newRow("too tall") << "1600" << "55" << true;
    }
    void heightAndWeightRefuseWhatIsNotAMeasure()
    {
        QFETCH(QString, height);
        QFETCH(QString, weight);
        QFETCH(bool, heightAtFault);
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        const QStringList before = footprint();
        // The expected text comes from the form's own function, which by itself would prove
        // little. The next check therefore makes sure that it names the height exactly when the
        // height is at fault.
        const QString message = chart::frmHtWt::invalidEntryMessage(height, weight);
        QCOMPARE(message.contains(u"height"), heightAtFault);
        MessageScript script;
        script.expectDialog<chart::frmHtWt>([&](chart::frmHtWt &form) {
            form.findChild<QLineEdit *>(QStringLiteral("txtHeight1"))->setText(height);
            form.findChild<QLineEdit *>(QStringLiteral("txtHeight0"))->setText(weight);
            // The first button tries to save and must bring the message up over the open form; the
            // second then closes the form without saving. The message is queued after the dialog
            // because it appears while the dialog's callback is running.
            form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
            form.findChild<QPushButton *>(QStringLiteral("cmdOption1"))->click();
        });
        script.expectMessage(message, Notification, ui::Icon::Information);
        click(0);
        QVERIFY(script.done());
        QCOMPARE(footprint(), before);
    }

    // Only digits, the full stop and the slash are typed, Enter does nothing; Ctrl+A still selects
    // (typing then replaces) and Tab still moves on, as the keyboard sends them.
    void heightAndWeightKeysAreDigitsFullStopAndSlash()
    {
        // The form is used alone, without a chart: just its key handling is tested and nothing is
        // saved.
        chart::frmHtWt form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("txtHeight1"));
        box->setFocus();
        // The a and the apostrophe are dropped and the rest stays, which gives "165./2". The key
        // filter works character by character and does not judge the whole, so such a text can be
        // typed; a slash is refused later, at the save.
        QTest::keyClicks(box, QStringLiteral("1a6'5./2"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("165./2"));
        // Enter must not move the focus, nor may it close the form or save.
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("170"));
        QCOMPARE(box->text(), QStringLiteral("170"));
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != box);
        QCOMPARE(box->text(), QStringLiteral("170"));
    }

    // Whichever statement of a save fails, the save leaves nothing of itself; then it goes through.
    void savesLeaveNothingHalfDone_data()
    {
        QTest::addColumn<QString>("save");
        QTest::newRow("diet") << "diet";
        QTest::newRow("height and weight") << "htwt";
        QTest::newRow("height and weight, new history row") << "htwt-visit";
        QTest::newRow("precautions") << "precautions";
    }
    void savesLeaveNothingHalfDone()
    {
        QFETCH(QString, save);
        db::Connection &c = m_db.conn();
        // The save under test without its form, so the statements counted below are those of the
        // save alone. The apostrophe in the diet remark is there on purpose, as the stored text
        // and the log treat it differently.
        const auto run = [&] {
            if (save == u"diet")
                chart::saveDiet(c, {QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("RG"), QStringLiteral("PATIENT'S OWN"),
                                    QStringLiteral("Y"), User, QStringLiteral("CRUZ, ANA"), QStringLiteral("OR"),
                                    QDateTime(QDate(2026, 12, 6), QTime(14, 5)), QStringLiteral("Soft Diet"), QStringLiteral("LOW SALT")});
            else if (save == u"precautions")
                chart::savePrecautions(c, QStringLiteral("V1B"), QStringLiteral("FALL RISK"), User);
            else
                chart::saveHeightWeight(c, {save == u"htwt" ? QStringLiteral("A1") : QStringLiteral("V1B"),
                                            QStringLiteral("170"), QStringLiteral("70"), QStringLiteral("160"),
                                            QStringLiteral("55.5"), User, QStringLiteral("OR")});
        };
        const QStringList before = footprint();
        int statements = 0;
        {
            // A trial run inside an outer transaction that is rolled back: it tells how many
            // statements the save takes without leaving anything. The loop below thus follows the
            // code when a statement is added.
            db::Transaction probe(c);
            const int start = c.statementCount();
            run();
            statements = c.statementCount() - start;
            probe.rollback();
        }
        // A save of a single statement could not be left half done, and the loop would prove
        // nothing about undoing.
        QVERIFY(statements >= 2);
        QCOMPARE(footprint(), before);
        // With three statements the save is run three times, failing at the first, the second and
        // the third. Each attempt must throw and leave the footprint as it was; the failure at the
        // last one matters most, as by then there is the most to undo.
        for (int k = 1; k <= statements; ++k) {
            c.failStatement(k);
            QVERIFY_THROWS_EXCEPTION(db::DbError, run());
            // Cleared before footprint(), which runs statements of its own.
            c.clearFault();
            QCOMPARE(footprint(), before);
        }
        run();
        const QStringList after = footprint();
        // Exactly one entry: the final save wrote its log row, and none of the failed attempts
        // left one.
        QCOMPARE(logs().size(), 1);
        if (save == u"diet") {
            // In the stored remark the apostrophe has become a backquote, on the admission as well
            // as in the order. The log below keeps the apostrophe, so the two texts cannot be
            // compared directly.
            QVERIFY(after.contains(QStringLiteral("RG|PATIENT`S OWN")));
            QCOMPARE(rows(QStringLiteral("SELECT IDNum, HospNum, DietID, Remarks, OrderedBy, ExtraMeal FROM STATION..tbNurseDietOrder")),
                     QStringList{"A1|H1|RG|PATIENT`S OWN|CRUZ, ANA|Y"});
            QCOMPARE(logs(), QStringList{"A1|OLDDIET:Soft Diet OLDREMARKS:LOW SALT NEWDIET:RG Regular Diet "
                                         "NEWREMARKS:PATIENT'S OWN|1001|OR"});
        } else if (save == u"precautions") {
            QCOMPARE(rows(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..tbOutpatientHistory WHERE IDNum = 'V1B'")),
                     QStringList{"FALL RISK"});
        } else {
            // The bars separate the number, height and weight as footprint() lists them.
            QVERIFY(after.contains(save == u"htwt" ? QStringLiteral("A1|170|70") : QStringLiteral("V1B|170|70")));
        }
    }

    void twoWorkstationsSaveTheSameNewHistoryRow()
    {
        // Both find no history row for V1B and both want to create it, with heights of 150 and
        // 151. There is no retry around the call, so the save has to cope with the collision
        // itself, or an error would be reported.
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int i) {
            chart::saveHeightWeight(c, {QStringLiteral("V1B"), QString::number(150 + i), QStringLiteral("60"), {}, {},
                                        User, QStringLiteral("OR")});
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // One row and two log entries: the later save has to update the row the other one made.
        // Which height stays depends on who came last, so it is not checked.
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbOutpatientHistory")), 1);
        QCOMPARE(logs().size(), 2);
    }

    void dietPickedAndPostedAndTheHeaderFollows()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        MessageScript script;
        script.expectDialog<chart::frmPostDiet>([&](chart::frmPostDiet &form) {
            // The form opens with the current diet, shown by name and by code.
            QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("txtOldDiet"))->text(), QStringLiteral("Soft Diet"));
            QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("txtDietCode"))->text(), QStringLiteral("SD"));
            form.findChild<QPushButton *>(QStringLiteral("cmdSearchDiet"))->click();
            // The half-checked state counts as an extra meal too: the order is expected to hold Y.
            form.findChild<QCheckBox *>(QStringLiteral("chkExtraMeal"))->setCheckState(Qt::PartiallyChecked);
            form.findChild<QPushButton *>(QStringLiteral("Command10"))->click();
        });
        // The pick list opens from within the form's callback, so in the queue it follows the form
        // and comes before the signature.
        expectDietPicked(script, QStringLiteral("RG"));
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Successfully updated patient's diet."), Notification, ui::Icon::Information);
        click(3);
        QVERIFY(script.done());
        // The chart was not opened again, so the new diet must have been passed on to its header.
        QCOMPARE(header("txtAdiet"), QStringLiteral("Regular Diet"));
        QCOMPARE(rows(QStringLiteral("SELECT DietID, Remarks, ExtraMeal FROM STATION..tbNurseDietOrder")), QStringList{"RG|NO PORK|Y"});
    }

    // Save without a diet code opens the diet pick list and saves nothing: not when the list is
    // cancelled, nor when a diet is picked from it; the next Save posts the picked diet.
    void saveWithoutADietCodeOpensThePickList()
    {
        QVERIFY(openChart(QStringLiteral("A1"), QStringLiteral("H1")));
        const QStringList before = footprint();
        MessageScript script;
        script.expectDialog<chart::frmPostDiet>([&](chart::frmPostDiet &form) {
            auto *name = form.findChild<QLineEdit *>(QStringLiteral("txtNewDiet"));
            auto *save = form.findChild<QPushButton *>(QStringLiteral("Command10"));
            QTest::keyClicks(name, QStringLiteral("liquid"));
            // Typing is turned into capitals, and it also empties the code: a name typed by hand
            // no longer belongs to the code that was there.
            QCOMPARE(name->text(), QStringLiteral("LIQUID"));
            QVERIFY(form.findChild<QLineEdit *>(QStringLiteral("txtDietCode"))->text().isEmpty());
            // Each expectation is queued right before the click that needs it, from within the
            // form's own callback. This ties each pick list to one Save and leaves room for the
            // checks between them.
            script.expectDialog<components::frmPickList>([](components::frmPickList &list) {
                list.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            });
            save->click();
            QCOMPARE(name->text(), QStringLiteral("LIQUID"));
            // Compared while the form is still open, so a row saved by this click could not hide
            // behind the final save.
            QCOMPARE(footprint(), before);
            expectDietPicked(script, QStringLiteral("RG"));
            // Picking a diet fills in the code and the form waits; the user gets to see the choice
            // before the third click posts it.
            save->click();
            QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("txtDietCode"))->text(), QStringLiteral("RG"));
            QCOMPARE(footprint(), before);
            validation::expectValidation(script, User, Code);
            script.expectMessage(QStringLiteral("Successfully updated patient's diet."), Notification, ui::Icon::Information);
            save->click();
        });
        click(3);
        QVERIFY(script.done());
        QCOMPARE(header("txtAdiet"), QStringLiteral("Regular Diet"));
        QCOMPARE(rows(QStringLiteral("SELECT DietID, Remarks FROM STATION..tbNurseDietOrder")), QStringList{"RG|NO PORK"});
    }

    void precautionsOfAVisitGoToItsHistoryAndTheLog()
    {
        MessageScript script;
        script.expectDialog<chart::frmPrecautions>([](chart::frmPrecautions &form) {
            auto *edit = form.findChild<QPushButton *>(QStringLiteral("cmdBtn1"));
            auto *text = form.findChild<QPlainTextEdit *>(QStringLiteral("txtPrecautions"));
            // The text is locked until the button is pressed; the same button then reads "Save",
            // so its second press means something else than its first.
            QVERIFY(text->isReadOnly());
            edit->click();
            QCOMPARE(edit->text(), QStringLiteral("Save"));
            text->setPlainText(QStringLiteral("FALL RISK\nPATIENT'S LEFT ARM"));
            edit->click(); // No at the question
            // After No the form must stay in editing, with the button still reading "Save";
            // otherwise the next click would start an edit instead of saving.
            QCOMPARE(edit->text(), QStringLiteral("Save"));
            edit->click();
        });
        const QString question = QStringLiteral("You are about to save the changes made. Do you want to continue?");
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::No);
        // The same question twice: the No ends the first attempt before any signature, so just one
        // validation is queued.
        script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Successfully updated precautions for the patient."), Notification,
                             ui::Icon::Information);
        // The form is opened without a chart, with the visit's number as its only property.
        core::screens().open(QStringLiteral("frmPrecautions"), m_main.get(), {{QStringLiteral("IdNum"), QStringLiteral("V1B")}});
        QVERIFY(script.done());
        // V1B had no history row before, so the save has to create it. The line break and the
        // apostrophe are kept here and in the log, unlike the apostrophe of a diet remark.
        QCOMPARE(rows(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..tbOutpatientHistory WHERE IDNum = 'V1B'")),
                 QStringList{"FALL RISK\nPATIENT'S LEFT ARM"});
        QCOMPARE(logs(), QStringList{"V1B|UPDATE PRECAUTIONS: FALL RISK\nPATIENT'S LEFT ARM|1001|OR"});
    }

    void unsentOrdersMessageAnswersNoUnlessYesIsPressed_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("YES") << "cmdOption0" << true;
        QTest::newRow("NO") << "cmdOption1" << false;
        // Closing the window presses no button, so the answer must already be No by then.
        QTest::newRow("close box") << "" << false;
    }
    void unsentOrdersMessageAnswersNoUnlessYesIsPressed()
    {
        QFETCH(QString, answer);
        core::session().MessageConfirmed = true; // a "YES" of an earlier exit
        MessageScript script;
        script.expectDialog<chart::frmMessage>([&](chart::frmMessage &form) {
            // The flag is shared by the whole session, so the form has to take the old answer back
            // as it opens. If it waited for a button, closing the window would leave the earlier
            // YES in force.
            QVERIFY(!core::session().MessageConfirmed);
            if (answer.isEmpty())
                form.close();
            else
                form.findChild<QPushButton *>(answer)->click();
        });
        core::screens().open(QStringLiteral("frmMessage"), m_main.get());
        QVERIFY(script.done());
        QTEST(core::session().MessageConfirmed, "confirmed");
    }

    void missingInformationSavedOrRolledBack()
    {
        MessageScript script;
        chart::frmCheckData form;
        // The diet is given by name and without a code, so it has to be picked from the list
        // before the second attempt can store RG.
        form.setEntry({QStringLiteral("A1"), QStringLiteral("ACUTE APPENDICITIS"), QStringLiteral("PAIN"), QStringLiteral("Soft Diet"), {}});
        form.show();
        const QStringList before = footprint();
        // The fault hits the second statement, so the first has already run and must be undone. It
        // fires once, which lets the later attempt through without clearing it.
        m_db.conn().failStatement(2, db::Fault::Once);
        script.expectErrorBox();
        form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
        QCOMPARE(footprint(), before);
        // The form stays open after the error, so the entries are not lost and the save can be
        // tried again.
        QVERIFY(form.isVisible());
        expectDietPicked(script, QStringLiteral("RG"));
        // Enter in the emptied diet field opens the pick list, for which the answer has been
        // queued just before.
        form.findChild<QLineEdit *>(QStringLiteral("txtDiet0"))->clear();
        QTest::keyClick(form.findChild<QLineEdit *>(QStringLiteral("txtDiet0")), Qt::Key_Return);
        form.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
        QVERIFY(script.done());
        // The diagnosis and the complaint are in the history and the diet is in another table; the
        // join shows that one save wrote both.
        QCOMPARE(rows(QStringLiteral("SELECT h.AdmDiagnosis, h.ChiefComplaint, p.DietID FROM PATIENT_DATA..tbPatientHistory h "
                                     "JOIN PATIENT_DATA..tbPatient2 p ON p.IDNum = h.IDNum")),
                 QStringList{"ACUTE APPENDICITIS|PAIN|RG"});
    }
};

SURGIVANT_TEST_MAIN(tst_WardButtons)
#include "tst_WardButtons.moc"
