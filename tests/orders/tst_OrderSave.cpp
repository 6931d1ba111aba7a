/*
 * Presses Save on an order tab with lines in the basket and compares what is said, stored, kept
 * and printed. init prepares a database in which A1 can be sent, pick() fills the basket, and a
 * script lists the dialogs in the order they come: the requesting doctor, the user's validation,
 * then any message about the outcome. Refusals by a check come before the doctor is asked, so they
 * are scripted alone. Faults are set from inside the validation step, so that they hit the sending
 * and not the checks before it. Rows in tbNurseCommunicationFile show how many requests were
 * stored.
 */
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "SettingRows.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmReportViewer.h"
#include "frmRequestingDoctor.h"

#include <QApplication>
#include <QPushButton>

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// Asked after the transaction user's dialog has been cancelled; the test answers No.
const QString Unsaved = QStringLiteral("Entered request(s) were not saved! \r\nDo you want to save and send the request(s)?");

// Looks among the top-level windows first and then below the main window, so it finds the viewer
// wherever it was placed. Null means that no form was shown, and the failure tests rely on that.
reports::frmReportViewer *viewer(QWidget &main)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<reports::frmReportViewer *>(w))
            return v;
    return main.findChild<reports::frmReportViewer *>();
}

// Stands in for the choice of a doctor: the session gets code and name first, then the dialog
// closes as accepted. The other order would let the save go on without them.
void expectDoctor(MessageScript &script)
{
    script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &form) {
        core::session().RequestingDoctorCode = QStringLiteral("D1");
        core::session().RequestingDoctorName = QStringLiteral("Santos, Maria");
        form.done(QDialog::Accepted);
    });
}

} // namespace

// The order tab's "&Save" as a nurse uses it: the chart opened on the tab, exams picked into the basket,
// Save pressed, the requesting doctor and the transaction user signed.
class tst_OrderSave : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

    // Searches the page on each call, so it also gives the right button after a save has set the
    // tab up again.
    QPushButton *save() const { return m_tab.page()->findChild<QPushButton *>(QStringLiteral("cmdSave")); }
    // Counts the whole table, not one patient's rows. One basket line becomes one row, so two
    // picked lines that are sent add 2.
    int stored() { return m_tab.db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")).toInt(); }
    bool exec(const char *sql) { return m_tab.db.exec(QString::fromLatin1(sql)); }

    // Ticks the exams of the chart's lists, as the picks leave them in the basket.
    void pick(std::initializer_list<std::tuple<const char *, const char *, const char *, const char *>> exams)
    {
        // The order of the entries matters: they are appended one by one, and the first becomes
        // row 1 of the orders grid, which later steps address by number.
        for (const auto &[listName, code, stat, amount] : exams) {
            orders::CatalogueList &list = *m_tab.list(QString::fromLatin1(listName));
            // The item is found by its exam code, so the test does not depend on how the list is
            // sorted.
            const int row = int(codesOf(list).indexOf(QString::fromLatin1(code)));
            // A code missing from the list gives -1 and fails here, before pickedLine would be
            // called with it.
            QVERIFY(row >= 0);
            orders::OrderLine line = pickedLine(list, row);
            // Priority and amount are set as text by the test, so they need not match a catalogue
            // price and the sums stay known.
            line.Stat = QString::fromLatin1(stat);
            line.Amount = QString::fromLatin1(amount);
            // A specimen is given to laboratory lines only; the X-ray line keeps an empty one.
            line.Specimen = line.Dept == u"LB" ? QStringLiteral("BLD") : QString();
            line.AMPickUp = QStringLiteral("0");
            m_tab.page()->basket().AppendOrderLine(line);
        }
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        // The station and the user RN100 are what the validation dialog is checked against when a
        // test signs the save.
        QVERIFY(validation::addOperatingRoomStation(m_tab.db));
        QVERIFY(validation::addUser(m_tab.db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|1")));
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNurseUserRights"), {{"EmployeeID", "1001"}, {"EmployeeRights", "|1|2"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                             {{"Company", "Mercy Valley General Hospital"}, {"Address1", "1200 Riverside Avenue"},
                              {"PhoneNum", "(555) 014-2200"}, {"clientname", "ABC"}, {"IsLBDirectCharging", 1},
                              {"IsXRDirectCharging", 1}}));
        // With both settings on, a final notice and a missing diagnosis stop the save; the row
        // "final notice, off" turns the first one off again.
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNursing_Settings"),
                             {{"NoRequestingAfterFinalNotice", 1}, {"isRequireAdmittingDiagnosis", 1}}));
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbPatientHistory"), {{"IDNum", "A1"}, {"AdmDiagnosis", "Appendicitis"}}));
        // The room that A1 is moved to in the "room" check. Its RoomID and StationID return in
        // that row's message as "302  -3F".
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoRoom"),
                             {{"RoomID", "302"}, {"RoomClassID", "C"}, {"RoomRate", 4200}, {"StationID", "3F"}}));
        // Two sections, one for each laboratory exam below, so the printed form has lines of
        // different sections to show.
        QVERIFY(m_tab.addRow(QStringLiteral("LABORATORY..tbLabSection"), {{"LabSectionID", "CHM"}, {"SectionName", "Chemistry"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("LABORATORY..tbLabSection"), {{"LabSectionID", "HEM"}, {"SectionName", "Hematology"}}));
        for (const auto &[id, name, section] : {std::tuple{"L1", "Creatinine", "CHM"}, std::tuple{"L2", "Complete blood count", "HEM"}})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                                 {{"LabExamID", id}, {"LabExam", name}, {"LabSectionID", section}, {"Status", "A"}, {"Common", "Y"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoXrayExam"),
                             {{"XrayExamID", "X1"}, {"XrayExam", "Chest PA"}, {"Status", "A"}, {"Common", "Y"}}));
        QVERIFY(m_tab.addOutpatient(QStringLiteral("O1B"), QStringLiteral("H9"), QStringLiteral("Lim")));
        // A fixed server clock makes the printed form and the print group repeatable; 14:05:09
        // appears there as 02:05:09 PM.
        m_tab.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9)));
    }
    // Closes the tab first, then deletes viewers that stand as windows of their own, and releases
    // the report last, after the viewers that show it. A viewer left over would be found by
    // viewer() in the next test, and the ones that expect no form would fail.
    void cleanup()
    {
        m_tab.close();
        // topLevelWidgets() returns a list of its own, so deleting windows inside the loop does
        // not disturb it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                delete w;
        reports::ReleaseCurrentReport();
    }

    // Each check in its order: what it says, whether the dialogs come, what is sent and what stays in
    // the basket.
    void eachCheckDecidesTheSave_data()
    {
        // An empty message means that the save goes through the dialogs without a word. The last
        // two columns are separate because a patient moved to another room has nothing sent and
        // still loses the basket.
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("basketKept");
        const int critical = int(ui::Icon::Critical);
        const int info = int(ui::Icon::Information);
        QTest::newRow("closed account") << "closed"
                                        << QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have "
                                                          "transactions to make, please notify the Billing staff immediately "
                                                          "for further instructions.")
                                        << int(ui::Icon::Warning) << Notification << false << true;
        QTest::newRow("final notice") << "final notice"
                                      << QStringLiteral("Final discharge order was already sent for Cruz, Ana .\r\n\r\nYou have "
                                                        "to revoke the discharge order to send additional requests.")
                                      << critical << Notification << false << true;
        // The notice is entered here as well, since the test matches the beginning of the name;
        // only the setting differs from the row above.
        QTest::newRow("final notice, setting off") << "final notice, off" << QString() << 0 << QString() << true << false;
        QTest::newRow("no admitting diagnosis") << "diagnosis"
                                                << QStringLiteral("Please provide patient's admitting diagnosis first before "
                                                                  "sending any requests.")
                                                << critical << Notification << false << true;
        QTest::newRow("out-patient without a diagnosis") << "outpatient" << QString() << 0 << QString() << true << false;
        // The first row's department cell is blanked while the laboratory line stays in row 2, and
        // the save still reports that there is nothing to save.
        QTest::newRow("empty first row, a line below") << "empty first row" << QStringLiteral("No data to save.") << info
                                                       << Notification << false << true;
        // An exam without a price, or priced below zero, is sent neither as free nor as a credit.
        QTest::newRow("an exam without a price") << "no price"
                                                 << QStringLiteral("The line \"Chest pa\" has no amount. Please remove it from the "
                                                                   "orders list.")
                                                 << info << Notification << false << true;
        QTest::newRow("an exam priced below zero") << "negative price"
                                                   << QStringLiteral("The amount \"-5\" of the line \"Chest pa\" cannot be negative. "
                                                                     "Please remove it from the orders list.")
                                                   << info << Notification << false << true;
        // The amount is " 0" with a leading blank: a price of zero is accepted, unlike a missing
        // one.
        QTest::newRow("an exam of no charge") << "free" << QString() << 0 << QString() << true << false;
        // The picked lines cost 100 + 50 = 150. A credit line of 100 is exceeded and named in the
        // message; the next row sets it to exactly 150, which is still enough.
        QTest::newRow("credit exceeded") << "credit over"
                                         << QStringLiteral("Credit amount not enough. Remaining credit balance is 100.")
                                         << info << Notification << false << true;
        QTest::newRow("credit exactly used") << "credit equal" << QString() << 0 << QString() << true << false;
        // The one refusal here that empties the basket, and the one with a different window title.
        QTest::newRow("moved to another room") << "room" << QStringLiteral("Patient is transfered to room 302  -3F")
                                               << int(ui::Icon::NoIcon) << QStringLiteral("Surgivant") << false << false;
        // The message is the question that follows the cancelled dialog. Answered with No, it
        // sends nothing and leaves the basket as it was.
        QTest::newRow("validation cancelled, No") << "cancelled" << Unsaved << info << Confirmation << false << true;
    }
    void eachCheckDecidesTheSave()
    {
        QFETCH(QString, check);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(bool, sent);
        QFETCH(bool, basketKept);
        // Set before the chart is opened, together with the other settings.
        if (check == u"final notice, off")
            QVERIFY(exec("UPDATE STATION..tbNursing_Settings SET NoRequestingAfterFinalNotice = 0"));
        if (check.startsWith(u"credit")) {
            QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("CheckCredLim"), QStringLiteral("1")}}));
            // Only "credit over" gets 100; "credit equal" gets 150, the exact sum of the two
            // picked lines.
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET CreditLine = ? WHERE IDNum = 'A1'"),
                                  {check == u"credit over" ? 100 : 150}));
        }
        // For the out-patient the delete only removes the diagnosis of A1, as O1B never had one;
        // the row is to pass for being an out-patient.
        if (check == u"diagnosis" || check == u"outpatient")
            QVERIFY(exec("DELETE FROM PATIENT_DATA..tbPatientHistory"));
        const bool outpatient = check == u"outpatient";
        QVERIFY(m_tab.openChart(outpatient ? QStringLiteral("O1B") : QStringLiteral("A1"),
                                outpatient ? QStringLiteral("H9") : QStringLiteral("H1"), outpatient ? 1 : 0));
        // The X-ray comes first and so stands in row 1, which the price and empty-row checks
        // change below. The laboratory line stands in row 2 and stays untouched.
        pick({{"lstListXray", "X1", "N", "100"}, {"lstListLaboratory", "L1", "N", "50"}});
        // What billing and the other stations change while the chart stands open.
        if (check == u"closed")
            QVERIFY(exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-05 10:00:00' WHERE IDNum = 'A1'"));
        // Matches both "final notice" and "final notice, off", so the two rows differ in the
        // setting alone.
        if (check.startsWith(u"final notice"))
            QVERIFY(m_tab.addRow(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                 {{"IDNUM", "A1"}, {"HOSPNUM", "H1"}, {"RECORDSTATUS", "F"}, {"NOTICEDATE", "2026-12-05 10:00:00"}}));
        // Done after the opening, so the chart still holds the old room when Save compares it with
        // the database.
        if (check == u"room")
            QVERIFY(exec("UPDATE PATIENT_DATA..tbPatient SET RoomID = '302' WHERE IDNum = 'A1'"));
        if (check == u"empty first row")
            m_tab.grid("mshflexOrders")->setTextMatrix(1, orders::DeptColumn, QString());
        // Only these three checks change the amount. The cell is text, so a missing price is an
        // empty string and not zero.
        const QHash<QString, QString> xrayAmounts{{QStringLiteral("no price"), QString()},
                                                 {QStringLiteral("negative price"), QStringLiteral("-5")},
                                                 {QStringLiteral("free"), QStringLiteral(" 0")}};
        // Asks contains() first because value() gives an empty string for an unknown check too,
        // which would turn every other row into "no price".
        if (xrayAmounts.contains(check))
            m_tab.grid("mshflexOrders")->setTextMatrix(1, orders::AmountColumn, xrayAmounts.value(check));
        // Taken last before the click, so the difference afterwards is what this save stored.
        const int before = stored();

        MessageScript script;
        // The question of the cancelled row is held back here, because it comes after the doctor
        // and validation dialogs and is scripted behind them.
        if (!message.isEmpty() && check != u"cancelled")
            script.expectMessage(message, title, ui::Icon(icon));
        // A row that is refused by a check gets neither dialog; if one came up all the same, the
        // script would not have it.
        if (sent || check == u"cancelled") {
            expectDoctor(script);
            if (check == u"cancelled") {
                validation::expectValidationCancelled(script);
                script.expectMessage(message, title, ui::Icon(icon), QMessageBox::No);
            } else {
                validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            }
        }
        QTest::mouseClick(save(), Qt::LeftButton);
        QVERIFY(script.done());
        // Two lines were picked, so a sent save adds 2 and a refused one nothing.
        QCOMPARE(stored() - before, sent ? 2 : 0);
        // The grid counts its heading: two kept lines make 3 rows, while a cleared grid keeps the
        // heading and one blank row, which makes 2.
        QCOMPARE(m_tab.grid("mshflexOrders")->Rows(), basketKept ? 3 : 2);
        // With the first row's department blank, the basket counts as empty although the grid
        // still has its 3 rows, hence the exception.
        QCOMPARE(m_tab.page()->basket().isEmpty(), !basketKept || check == u"empty first row");
        // The ticks go with the basket: kept lines stay ticked, and a cleared basket unticks its
        // exams.
        QCOMPARE(m_tab.list(QStringLiteral("lstListXray"))->isTicked(0), basketKept);
        // Whatever the outcome, the button must be ready for another try.
        QVERIFY(save()->isEnabled());
    }

    // A save with laboratory lines shows their form from the user's buffer, then reloads the status lists
    // and sets the tab up again; the form prints each line's own priority and section.
    void aSaveShowsTheLaboratoryForm_data()
    {
        // The patient type is handed to openChart as the list the chart is opened from, and the
        // last column names the stored form to compare with.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<int>("patientType");
        QTest::addColumn<QString>("reference");
        QTest::newRow("in-patient, STAT and routine") << "A1" << "H1" << 0 << "lab_request_form_inpatient";
        QTest::newRow("out-patient") << "O1B" << "H9" << 1 << "lab_request_form_outpatient";
    }
    void aSaveShowsTheLaboratoryForm()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(int, patientType);
        QFETCH(QString, reference);
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ORShowReprintLab"), QStringLiteral("1")}}));
        // Gives A1 an account number that can be recognised in the laboratory buffer afterwards.
        QVERIFY(exec("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'ACC-A1' WHERE IDNum = 'A1'"));
        QVERIFY(m_tab.openChart(idNum, hospNum, patientType));
        // After the opening, the session's patient is switched to another one. A save that took
        // its data from the session instead of the chart would send or print for A2.
        core::session().CurrentPatient.IdNum = QStringLiteral("A2");
        core::session().CurrentPatient.AccountNumber = QStringLiteral("H2");
        // A reference of an earlier patient's save is not this form's.
        core::session().LastLabReferenceNum = QStringLiteral("LB99999999");
        // Two laboratory exams of different sections and priorities, and one X-ray, so the form
        // has to leave one of the three lines out.
        pick({{"lstListLaboratory", "L1", "N", "50"}, {"lstListLaboratory", "L2", "Y", "80"}, {"lstListXray", "X1", "N", "100"}});

        // Counted after the opening, which makes pickers of its own, so that the difference
        // belongs to the save.
        const int pickersBefore = TestPicker::made;
        MessageScript script;
        expectDoctor(script);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
        // Started just before the click and stopped right after it, so the log holds the save's
        // statements and neither the opening's nor the test's own queries.
        StatementLog log(m_tab.db.conn());
        QTest::mouseClick(save(), Qt::LeftButton);
        QVERIFY(script.done());
        log.stop();
        // The form takes the chart's admission and patient as the checks before the save read them.
        for (const QString &again : log.repeatedReads())
            QVERIFY2(!again.contains(QLatin1String("AdmDate")) && !again.contains(QLatin1String("BirthDate")), qPrintable(again));

        // Both laboratory lines and the X-ray are stored, each as a request of its own.
        QCOMPARE(stored(), 3);
        // The stale number has been replaced by the first one of this database.
        QCOMPARE(core::session().LastLabReferenceNum, QStringLiteral("LB00000001"));
        // The buffer carries the chart's admission's account, whatever patient the list holds now.
        if (idNum == u"A1")
            QCOMPARE(m_tab.db.scalar(QStringLiteral("SELECT MIN(AccountNum) || '/' || MAX(AccountNum) FROM LABORATORY..tbLabRequestForm")),
                     QVariant(QStringLiteral("ACC-A1/ACC-A1")));
        // One distinct print group shows that both laboratory lines were sent as one group. Its
        // value joins admission, user and server time, so for A1 the result begins with
        // "1/A1RN100" and ends with "02:05:09 PM".
        QCOMPARE(m_tab.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT PRINTGROUP) || '/' || MIN(PRINTGROUP) FROM "
                                                "STATION..tbNurseCommunicationFile WHERE RevenueID = 'LB'")),
                 QVariant(idNum + QStringLiteral("RN100") + QStringLiteral("12/27/2026 02:05:09 PM")).toString().prepend(u"1/"));
        reports::frmReportViewer *shown = viewer(*m_tab.main);
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("LABORATORY REQUEST FORM"));
        // The comparison covers the pages of the current report as a text dump, so a change in the
        // data set up by init can also change the result.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_tab.db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 reference));
        QVERIFY(m_tab.page()->basket().isEmpty());
        // Five department pickers were unloaded and the set-up made them again.
        QCOMPARE(TestPicker::made - pickersBefore, 5);
        // The request status lists were read again: the pending list holds the three.
        auto *tabs = m_tab.chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        // Brings the page with the pending requests to the front before its grid is read.
        tabs->setCurrentIndex(1);
        // Three requests and the heading row make 4.
        QCOMPARE(m_tab.grid("mshflexProcessed1")->Rows(), 4);
    }

    // The sending's COMMIT goes unanswered: the first request is looked up on a new session and the user
    // told what stands; the basket is set up again only when the lines are known sent.
    void anUnansweredCommitIsToldAsTheRequestsStand_data()
    {
        // The fault point says on which side of the engine the COMMIT is lost, and the fault
        // whether later statements fail too. The requests column is what the database holds, which
        // is not always what the user can be told.
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("requests");
        // The beginning shared by the three messages; each row adds what the look-up found.
        const QString unanswered = QStringLiteral("The database stopped answering while the requests were being sent.");
        // The COMMIT never reaches the engine, so nothing is stored, and the look-up can say so.
        QTest::newRow("lost before the commit")
            << db::FaultPoint::BeforeEngine << db::Fault::Once
            << unanswered + QStringLiteral(" Once it answered again, the requests were found not sent. Please send them again.")
            << int(ui::Icon::Warning) << 0;
        // The engine has committed both requests and only its answer is lost. The look-up finds
        // them, so this row counts as sent.
        QTest::newRow("lost after the commit") << db::FaultPoint::AfterEngine << db::Fault::Once
                                               << unanswered + QStringLiteral(" Once it answered again, the requests were found sent.")
                                               << int(ui::Icon::Information) << 2;
        // The look-up fails as well. Both requests are stored, but the user is told that it cannot
        // be known, so the basket has to stay.
        QTest::newRow("away after the commit")
            << db::FaultPoint::AfterEngine << db::Fault::FromThenOn
            << unanswered + QStringLiteral(" It cannot be found out whether they were sent. Before you send them again, look for "
                                           "them in the pending requests of the tab \"Nurses Activity Request\".")
            << int(ui::Icon::Critical) << 2;
    }
    void anUnansweredCommitIsToldAsTheRequestsStand()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(QString, told);
        QFETCH(int, icon);
        QFETCH(int, requests);
        QVERIFY(m_tab.openChart());
        pick({{"lstListLaboratory", "L1", "N", "50"}, {"lstListXray", "X1", "N", "100"}});
        MessageScript script;
        expectDoctor(script);
        db::Connection &c = m_tab.db.conn();
        // The fault is set during the validation, the last dialog before the sending, so it meets
        // the COMMIT of the sending and none that ran earlier.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&] {
            c.failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
        });
        // Scripted behind the two dialogs, as the outcome is told only after the user has signed.
        script.expectMessage(told, Notification, ui::Icon(icon));
        if (fault == db::Fault::FromThenOn) // the status lists cannot be read either
            script.expectErrorBox();
        QTest::mouseClick(save(), Qt::LeftButton);
        QVERIFY(script.done());
        // Has to come before stored(), whose own query would otherwise fail in the row where the
        // fault lasts.
        c.clearFault();
        QCOMPARE(stored(), requests);
        // True only when the user was told that the requests were found sent. In the last row 2
        // requests are stored and this is still false, so the lines stay and no form is shown.
        const bool sent = ui::Icon(icon) == ui::Icon::Information;
        QCOMPARE(m_tab.page()->basket().isEmpty(), sent);
        QCOMPARE(viewer(*m_tab.main) != nullptr, sent);
    }

    // A failed sending says so and keeps what was picked; nothing of it is stored.
    void aFailedSendKeepsTheBasket()
    {
        QVERIFY(m_tab.openChart());
        pick({{"lstListLaboratory", "L1", "N", "50"}, {"lstListXray", "X1", "N", "100"}});
        MessageScript script;
        expectDoctor(script);
        db::Connection &c = m_tab.db.conn();
        // The sixth statement of the sending fails: the first line's request is written by then.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&c, &script] {
            // Counts six statements from this moment, not from the start of the connection, so it
            // has to be set after the reads of the checks.
            c.failStatement(6);
            // The message names the statement by its number on the connection, which is known only
            // now: with 40 statements run so far, it would be 46. The expectation is therefore
            // added from inside the running script.
            script.expectMessage(QStringLiteral("Error While Saving Request  Injected fault at statement %1.").arg(c.statementCount() + 6),
                                 QStringLiteral("Surgivant"), ui::Icon::NoIcon);
        });
        QTest::mouseClick(save(), Qt::LeftButton);
        QVERIFY(script.done());
        // The first line's request had been written before the failure, so a count of 0 shows that
        // the whole sending was rolled back.
        QCOMPARE(stored(), 0);
        // The log book belongs to the same transaction and must be empty as well.
        QCOMPARE(m_tab.db.count(QStringLiteral("STATION..tbNurseLogBook")), 0);
        QCOMPARE(m_tab.page()->basket().lines().size(), 2);
        orders::CatalogueList &laboratory = *m_tab.list(QStringLiteral("lstListLaboratory"));
        // The tick has to stay with the kept line, or the list and the basket would no longer
        // agree when the nurse tries again.
        QVERIFY(laboratory.isTicked(int(codesOf(laboratory).indexOf(QStringLiteral("L1")))));
        QVERIFY(save()->isEnabled());
        // No laboratory form may come up for requests that were not stored.
        QVERIFY(viewer(*m_tab.main) == nullptr);
    }
};

// As in any test whose Q_OBJECT class is defined in the .cpp file, the moc output is included
// after the class it describes.
SURGIVANT_TEST_MAIN(tst_OrderSave)
#include "tst_OrderSave.moc"
