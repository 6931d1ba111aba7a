/*
 * Drives the discharge order window through its real buttons and checks which boxes appear, in
 * which order, and what the notice table holds afterwards. Each data row lists the boxes as short
 * texts made by box(); expect() turns them into expectations of a MessageScript, which have to be
 * in place before the button is clicked. The window is opened by the station's side button, and
 * the handler given to expectWindow does the typing and clicking while it is open. The settings
 * must be stored before that, and cleanup lets go of whatever uses the connection before the
 * database is closed.
 */
#include "../discharge/ChartStation.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "ICDCodeSearch.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "frmCustomMessage.h"
#include "frmHBPSCaseRate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using case_rate::frmHBPSCaseRate;

namespace {

const QString User = ChartStation::User;
const QString Code = ChartStation::Code;
// The server's time for every test; the rows written with dates, such as the request at 09:00 and
// the orders of the day before, lie earlier than this.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");

// One box or dialog the user meets, as "kind|answer|text": kind "info", "question", "critical" (a box
// titled Notification or Warning as the text says), "custom" (the screen's own box), "sign" (the
// validation signed), "cancel" (the validation left with Esc).
QString box(const char *kind, const QString &text, const char *answer = "Ok")
{
    // Without an answer the step gets Ok: box("sign", {}) makes "sign|Ok|" with an empty text at
    // the end.
    return QLatin1String(kind) + u'|' + QLatin1String(answer) + u'|' + text;
}

// Asked again in full after each failed validation the user wants to repeat, so a row with two
// attempts lists it twice.
const QString SendQuestion = QStringLiteral("Are you sure you want to send final discharge order to the Billing department?");
const QString SendAgain = QStringLiteral("You have entered invalid user information. Selected transaction(s) will not be saved. \r\n"
                                         "Are you sure you want to Send Final Discharge Order to the Billing department?");
const QString SaveAgain = QStringLiteral("You have entered invalid user information.\r\nAre you sure you want to save discharge order information?");
const QString Pending = QStringLiteral("You can't send discharge order at this time. There are still pending requests.\r\n"
                                       "Please cancel pending requests first or notify concerned cost centers to process requests for this patient.");
const QString Instructions = QStringLiteral("Please complete discharge instructions for the patient before sending discharge order.");
const QString Saved = QStringLiteral("Discharge order information successfully updated. \r\n\r\n"
                                     "Please click 'Send Final Discharge Order to Billing' when ready.");
const QString RevokeQuestion = QStringLiteral("Revoking discharge order will also delete entered final diagnosis and professional fees. "
                                              "\r\n\r\nAre you sure you want to revoke the discharge order?");

} // namespace

// The order's Close, Save, Send and Revoke as the ward meets them: each refusal and question in its
// order, and what the database holds afterwards.
class tst_CaseRateOrderActions : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ChartStation m_station;

    // Replaces all setup rows by the two every test needs and those named in the argument, each
    // with the value 1. False means a statement failed, and the session then still holds the old
    // parameters.
    bool settings(const QStringList &on)
    {
        if (!m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")))
            return false;
        for (const QString &field : QStringList{QStringLiteral("CaseRateMode"), QStringLiteral("ShowSaveButton")} + on)
            if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), QStringLiteral("1")}}))
                return false;
        // The session works from the parameters it has loaded, so the new rows take effect only
        // with this call.
        core::session().SystemSettings.LoadParameters();
        return true;
    }
    // Adds one step to the script. The steps must be passed in the order the boxes appear; for
    // signing and cancelling the answer part is ignored.
    void expect(MessageScript &script, const QString &step)
    {
        const QString kind = step.section(u'|', 0, 0);
        const QString answer = step.section(u'|', 1, 1);
        // Everything from the third part on, so a bar inside the message would stay in the text.
        const QString text = step.section(u'|', 2);
        const QMessageBox::StandardButton button =
            answer == u"Yes" ? QMessageBox::Yes : answer == u"No" ? QMessageBox::No : QMessageBox::Ok;
        if (kind == u"sign")
            validation::expectValidation(script, User, Code, text);
        else if (kind == u"cancel")
            validation::expectValidationCancelled(script);
        else if (kind == u"custom")
            script.expectDialog<case_rate::frmCustomMessage>([text](case_rate::frmCustomMessage &d) {
                // The box shows each line break as one.
                QCOMPARE(d.message(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                // Closes the box; until then the click that opened it does not return.
                d.accept();
            });
        else if (kind == u"critical")
            script.expectMessage(text, text.contains(QLatin1String("only doctors")) ? Notification : QStringLiteral("Warning"),
                                 ui::Icon::Critical);
        else if (kind == u"question")
            script.expectMessage(text, text.startsWith(QLatin1String("Are you sure you want to leave")) ? QStringLiteral("Confirmation")
                                                                                                     : Notification,
                                 ui::Icon::Question, button);
        else
            script.expectMessage(text, Notification, ui::Icon::Information, button);
    }
    // The notice of A1 as status, user, final diagnosis, fees and procedures joined by bars, or
    // "none" when there is no notice. The expected texts in the data rows follow this column
    // order.
    QString stored()
    {
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT RECORDSTATUS, USERID, FinalDiagnosis, MedicalFees, Procedures "
                                                            "FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = 'A1'"));
        return rs.next() ? QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)}.join(u'|') : QStringLiteral("none");
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // The clock is fixed before the station opens, so whatever the station reads from the
        // server already sees it.
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_station.open(m_db, QStringLiteral("|6")));
        // The session outlives a single test, and the test of the stored operations sets a client
        // code; left in place it would change the rows that follow.
        core::session().HospitalInfo.ClientCode.clear();
        // The name appears as "CRUZ, ANA" in the refusal for computed benefits, so the two must be
        // changed together.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H1', 'Cruz', 'Ana', 'F')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('A1', 'H1', '2026-12-01 08:00:00')")));
    }
    void cleanup()
    {
        // The shared search holds a pointer to this database's connection, so it goes first, then
        // the station, and the database last.
        core::sharedComponents().IcdSearch.reset();
        m_station.close();
        m_db.close();
    }

    // The rows cover the actions in the order Close, Send, Save, Revoke. Expected texts with user
    // 1002 mean the stored order was left as it was or was only revoked; user 1001 stands for an
    // order signed in the test.
    void eachActionAsksAndRefusesInItsOrder_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("status");   // the saved order's; empty: a new order
        QTest::addColumn<QStringList>("rows"); // written once the order is open, as another workstation would
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("stored");
        // The same three texts serve new orders, typed into the window, and saved ones, written by
        // the INSERT in the test body.
        const QString typed = QStringLiteral("APPENDICITIS|DR. REYES 5000|NONE");
        QTest::newRow("close, No stays") << QStringList{} << "" << QStringList{} << "Command1_2"
                                         << QStringList{box("question", QStringLiteral("Are you sure you want to leave this form?"), "No")}
                                         << "none";
        // The request is written after the window has opened, so the refusal proves that Send
        // looks for pending requests at the click and not just at the opening.
        QTest::newRow("send, a request came in") << QStringList{} << "" << QStringList{QStringLiteral(
                                                        "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, RequestDate) "
                                                        "VALUES ('A1', 'X1', 'LB', '2026-12-27 09:00:00')")}
                                                 << "Command1_1" << QStringList{box("info", Pending)} << "none";
        const QString instructionsRule = QStringLiteral("INSERT INTO STATION..tbNursing_Settings (RequireDcrInstructionsBeforeClearance) VALUES (1)");
        QTest::newRow("send, no instructions") << QStringList{} << "" << QStringList{instructionsRule} << "Command1_1"
                                               << QStringList{box("info", Instructions)} << "none";
        // Instructions alone are not enough: with the medications Null the order is refused just
        // as if nothing had been entered.
        QTest::newRow("send, instructions without medications")
            << QStringList{} << "" << QStringList{instructionsRule, QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, "
                                                                                   "Instructions, Medications) VALUES ('A1', 'REST', NULL)")}
            << "Command1_1" << QStringList{box("info", Instructions)} << "none";
        QTest::newRow("send, no final diagnosis")
            << QStringList{QStringLiteral("RequireFinalDiagnosis")} << "" << QStringList{} << "Command1_1"
            << QStringList{box("custom", QStringLiteral("Patient's final diagnosis must be entered before sending discharge order."))} << "none";
        // Both the diagnosis and the fees are cleared and both are required, yet Send gets as far
        // as its question. The answer No ends it there, so nothing is stored.
        QTest::newRow("send, the diagnosis waived for the clinic")
            << QStringList{QStringLiteral("RequireFinalDiagnosis"), QStringLiteral("DontRequireICDOnECU"), QStringLiteral("RequireProfessionalFees")}
            << "" << QStringList{QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('RequirementWaiverCode', '2')")}
            << "Command1_1" << QStringList{box("question", SendQuestion, "No")} << "none";
        QTest::newRow("send, no fees") << QStringList{QStringLiteral("RequireProfessionalFees")} << "" << QStringList{} << "Command1_1"
                                       << QStringList{box("custom", QStringLiteral("Professional fees must be entered before sending discharge order."))}
                                       << "none";
        // A failed validation leads back to the question and not straight to the signature. After
        // the second failure the answer No gives up, and the notice keeps its status S and user
        // 1002.
        QTest::newRow("send, validation failed twice") << QStringList{} << "S" << QStringList{} << "Command1_1"
                                                       << QStringList{box("question", SendQuestion, "Yes"), box("cancel", {}),
                                                                      box("info", SendAgain, "Yes"), box("question", SendQuestion, "Yes"),
                                                                      box("cancel", {}), box("info", SendAgain, "No")}
                                                       << "S|1002|" + typed;
        // Signing turns the preliminary order into a final one and replaces user 1002 by the one
        // who signed; the diagnosis, fees and procedures stay.
        QTest::newRow("send") << QStringList{} << "S" << QStringList{} << "Command1_1"
                              << QStringList{box("question", SendQuestion, "Yes"), box("sign", {})} << "F|1001|" + typed;
        // A save names the procedures of the final diagnoses, of which there are none here.
        QTest::newRow("save") << QStringList{} << "" << QStringList{} << "Command1_0"
                              << QStringList{box("cancel", {}), box("info", SaveAgain, "Yes"), box("sign", {}), box("custom", Saved)}
                              << "S|1001|APPENDICITIS|DR. REYES 5000|";
        // The order has status R, just as in the next row, but the message about the benefits
        // comes instead: that check has to run before the one on the status. Neither refusal gets
        // as far as asking for a signature.
        QTest::newRow("save, benefits computed")
            << QStringList{} << "R" << QStringList{QStringLiteral("INSERT INTO MEDICARE..TBMEDACTUAL (IDNUM) VALUES ('A1')")} << "Command1_0"
            << QStringList{box("critical", QStringLiteral("Sorry, transaction will not proceed. PhilHealth benefits of CRUZ, ANA was already "
                                                          "computed. Please contact the Billing department."))}
            << "R|1002|" + typed;
        QTest::newRow("save, processed") << QStringList{} << "R" << QStringList{} << "Command1_0"
                                         << QStringList{box("critical", QStringLiteral("Sorry, transaction will not proceed. Discharge notice was "
                                                                                       "already processed. Please contact the Billing department."))}
                                         << "R|1002|" + typed;
        QTest::newRow("revoke, No") << QStringList{} << "F" << QStringList{} << "cmdRevoke"
                                    << QStringList{box("question", RevokeQuestion, "No")} << "F|1002|" + typed;
        // Unlike Send, a revoke repeated after a failed validation goes straight to the signature
        // without the first question. Of the five columns compared just the status changes, from F
        // to R, and user 1002 stays although another one signed.
        QTest::newRow("revoke") << QStringList{} << "F" << QStringList{} << "cmdRevoke"
                                << QStringList{box("question", RevokeQuestion, "Yes"), box("cancel", {}),
                                               box("info", QStringLiteral("You have entered invalid user information. \r\nAre you sure you want "
                                                                          "to revoke the discharge order?"),
                                                   "Yes"),
                                               box("sign", QStringLiteral("WRONG PATIENT")),
                                               box("info", QStringLiteral("Discharge order was successfully revoked."))}
                                << "R|1002|" + typed;
    }
    // Stores the settings and any earlier order, opens the window, makes the late changes, scripts
    // the boxes and clicks. Afterwards it compares the notice, and whether the window closed by
    // itself.
    void eachActionAsksAndRefusesInItsOrder()
    {
        QFETCH(QStringList, switches);
        QFETCH(QString, status);
        QFETCH(QStringList, rows);
        QFETCH(QString, button);
        QFETCH(QStringList, steps);
        QFETCH(QString, stored);
        QVERIFY(settings(switches));
        // An empty status stands for a new order, for which no notice may exist yet. Otherwise the
        // notice carries the texts the data rows expect back.
        if (!status.isEmpty())
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, USERID, OrderedDate, BillUpTo, "
                                             "Procedures, FinalDiagnosis, MedicalFees, NOTICEDATE) VALUES ('A1', ?, '1002', '2026-12-26 09:00:00', "
                                             "'2026-12-27 00:00:00', 'NONE', 'APPENDICITIS', 'DR. REYES 5000', '2026-12-26 10:00:00')"),
                              {status}));
        MessageScript script;
        bool closed = false;
        // Only registers the handler; it runs later, when the side button below opens the window.
        QVERIFY(m_station.expectWindow<frmHBPSCaseRate>(script, [&](frmHBPSCaseRate &f) {
            for (const QString &sql : rows)
                QVERIFY(m_db.exec(sql));
            // Some of these rows change the setup table, such as the waiver code, and the open
            // window would otherwise go on with the parameters loaded earlier.
            core::session().SystemSettings.LoadParameters();
            if (status.isEmpty()) {
                f.findChild<QPlainTextEdit *>(QStringLiteral("txtMedDiagnosis"))->setPlainText(QStringLiteral("APPENDICITIS"));
                f.findChild<QPlainTextEdit *>(QStringLiteral("txtMedicalFees"))->setPlainText(QStringLiteral("DR. REYES 5000"));
            }
            // These rows need an empty field, and the choice hangs on the row's name: renaming a
            // row means changing it here too, or its field stays filled and Send does not refuse.
            const QLatin1String tag(QTest::currentDataTag());
            if (tag == QLatin1String("send, no final diagnosis") || tag == QLatin1String("send, the diagnosis waived for the clinic"))
                f.findChild<QPlainTextEdit *>(QStringLiteral("txtMedDiagnosis"))->clear();
            if (tag == QLatin1String("send, no fees") || tag == QLatin1String("send, the diagnosis waived for the clinic"))
                f.findChild<QPlainTextEdit *>(QStringLiteral("txtMedicalFees"))->clear();
            // The whole script is laid down before the click, because the click returns only after
            // the last box has been answered.
            for (const QString &step : steps)
                expect(script, step);
            f.findChild<QPushButton *>(button)->click();
            // Read right after the click, before the test closes the window itself, or every row
            // would count as closed.
            closed = !f.isVisible();
            if (!closed) {
                // A refused or declined action leaves the window open, so it is left through its
                // own Close button, with Yes to the question, and each row ends with no window
                // behind it.
                script.expectMessage(QStringLiteral("Are you sure you want to leave this form?"), QStringLiteral("Confirmation"),
                                     ui::Icon::Question, QMessageBox::Yes);
                f.findChild<QPushButton *>(QStringLiteral("Command1_2"))->click();
            }
        }));
        m_station.clickSide(6);
        QVERIFY(script.done());
        // The fetched value has the same name as the method and hides it, hence this->.
        QCOMPARE(this->stored(), stored);
        // Derived from the expected notice: a send ends at F from another status, a save makes an
        // S where there was no order, and a revoke turns F into R. "S" before and after, as with
        // the failed validation, is no write.
        const bool written = (stored.startsWith(u'F') && status != u"F") || (stored.startsWith(u'S') && status.isEmpty())
                             || (stored.startsWith(u'R') && status == u"F");
        // The window closes by itself exactly when the action went through; after a refusal it
        // must stay for the user to correct the order.
        QCOMPARE(closed, written);
    }

    // The operations the order stores: a save names the final diagnoses' procedures, for ZOVA the
    // operation typed (nothing without one), whatever the fee grids; a send without the fee grids sends
    // the operation typed, "NONE" without one.
    void theOrderStoresItsOperations_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("withOperation");
        QTest::addColumn<QString>("procedures");
        // The stored text is the diagnosis's description in capitals with the procedure code in
        // brackets, not the procedure's own description, which is stored as Laparoscopic
        // cholecystectomy.
        QTest::newRow("save, a procedure coded beside the diagnosis") << "" << "Command1_0" << false << "ABDOMINAL PAIN(47562)";
        QTest::newRow("send, the same") << "" << "Command1_1" << false << "NONE";
        QTest::newRow("ZOVA save, no operation") << "ZOVA" << "Command1_0" << false << "";
        // Typed in small letters below and stored in capitals; the code in the grid plays no part
        // for this client.
        QTest::newRow("ZOVA save, an operation") << "ZOVA" << "Command1_0" << true << "CHOLECYSTECTOMY";
        QTest::newRow("ZOVA send, no operation") << "ZOVA" << "Command1_1" << false << "NONE";
    }
    void theOrderStoresItsOperations()
    {
        QFETCH(QString, client);
        QFETCH(QString, button);
        QFETCH(bool, withOperation);
        QFETCH(QString, procedures);
        QVERIFY(settings({QStringLiteral("UseICDGrid"), QStringLiteral("HBPSSearchRVS"), QStringLiteral("HideCaseRateOptions")}));
        // Set before the window opens, so the window is built for this client from the start.
        core::session().HospitalInfo.ClientCode = client;
        // The search gets its connection first and is then handed over to the shared components,
        // which own it until cleanup resets it.
        auto search = std::make_unique<components::ICDCodeSearch>();
        search->setActiveConnection(&m_db.conn());
        core::sharedComponents().IcdSearch = std::move(search);
        // Both codes typed into the grid need a row to be found in: the diagnosis in the
        // hospital's catalogue and the procedure in the RVS table.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES ('R10.4', 'Abdominal pain')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES "
                                         "('47562', 'Laparoscopic cholecystectomy', 20)")));
        MessageScript script;
        QVERIFY(m_station.expectWindow<frmHBPSCaseRate>(script, [&](frmHBPSCaseRate &f) {
            auto &g = *f.findChild<controls::FlexGrid *>(QStringLiteral("mshflxICD"));
            // The diagnosis goes in first and the procedure beside it in the same row, since the
            // stored text joins the two.
            for (const auto &[col, code] : {std::pair{1, QStringLiteral("R10.4")}, {2, QStringLiteral("47562")}}) {
                // A mouse click goes to a place in the viewport, so a column scrolled out of view
                // has to be brought in before its rectangle is used.
                g.scrollTo(g.model()->index(0, col));
                QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, col)).center());
                QTest::keyClicks(g.editor(), code);
                // Return commits the code; the next pass then clicks another cell and takes the
                // editor anew.
                QTest::keyClick(g.editor(), Qt::Key_Return);
            }
            // TextMatrix counts the heading as row 0, so its row 1 is row 0 of the model. Checking
            // here separates a code that never reached the grid from an order stored wrongly.
            QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("47562"));
            if (withOperation) {
                // The choice for an operation is made before the text is typed, as a user would do
                // it.
                f.findChild<QRadioButton *>(QStringLiteral("optWithOperation_0"))->click();
                QTest::keyClicks(f.findChild<QPlainTextEdit *>(QStringLiteral("txtOperation")), QStringLiteral("cholecystectomy"));
            }
            // Send asks first and then wants the signature; Save goes straight to the signature
            // and reports its success afterwards.
            if (button == u"Command1_1")
                expect(script, box("question", SendQuestion, "Yes"));
            expect(script, box("sign", {}));
            if (button == u"Command1_0")
                expect(script, box("custom", Saved));
            f.findChild<QPushButton *>(button)->click();
            // Both actions succeed in every row, so the window must have closed by itself, and no
            // closing step follows as in the other test.
            QVERIFY(!f.isVisible());
        }));
        m_station.clickSide(6);
        QVERIFY(script.done());
        // Part 4, counted from 0, is the procedures, the last column that stored() reads.
        QCOMPARE(stored().section(u'|', 4), procedures);
    }
};

// The moc code included below needs the full class declaration, so it stays at the end of the
// file.
SURGIVANT_TEST_MAIN(tst_CaseRateOrderActions)
#include "tst_CaseRateOrderActions.moc"
