/*
 * Drives the clinical assessment screen through its buttons and grid, then checks the stored rows,
 * the AssessNum counter, the list and the printed slips. The setup seeds users, station and item
 * names, fixes the server time and creates the main window; each test then opens the screen for
 * one admission and runs its steps while it is open. Dialogs and messages are queued in a script
 * before the click that raises them, in the order they are to appear. Database checks after the
 * steps see what the screen left behind.
 */
#include "AssessmentsScreens.h"
#include "CashAssessmentFixture.h"
#include "ClinicalScreenFixture.h"
#include "ComponentFactory.h"
#include "EntryLines.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "PageDocument.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmCdfViewing.h"
#include "frmClinicalAssessmentRemarks.h"
#include "frmReportMedicationsheet.h"
#include "frmRequestingDoctor.h"

#include <QLabel>
#include <QMainWindow>
#include <QTextEdit>

using charges::ChargeLine;

namespace {

// Captions of the message boxes: the tests expect the first over plain notices and refusals, the
// second over questions answered with Yes or No.
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// The titles of the list's shown columns, those of the station's assessment status.
const QStringList ListTitles{"AssessmentID", "ItemID", "RevenueID", "Quantity", "Amount", "AssessNum",
                             "Doctor", "Description", "TransDate", "UserID", "Status", "Remarks"};
// Asked after a cancelled validation. Yes brings the validation up again, while No gives up the
// save and leaves the entered lines in the grid.
const QString InvalidUser = QStringLiteral("You have entered invalid user information. Entered charges were not saved! ")
                            + QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to save these charges?");

// A clinical line with its specimen (column 15) and remarks (column 16).
ChargeLine clinicalLine(const QString &dept, const QString &item, const QString &amount, const QString &specimen = {},
                        const QString &remarks = {})
{
    // The amount is passed twice because the quantity is 1, so the price of one and the line's
    // total are equal.
    ChargeLine l = assessmentLine(dept, item, QStringLiteral("1"), amount, amount);
    l.PackageID = specimen;
    l.MarkUp = remarks;
    return l;
}

} // namespace

// The clinical assessment screen as the chart opens it: its load, save, slip, list, reprint and revoke.
class tst_frmAssessmentClinical : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Parent window for the screen; it is created in init and destroyed in cleanup while the
    // database is still open.
    std::unique_ptr<QMainWindow> m_main;
    ClinicalScreenDriver d;

    // Opens the screen for admission 2612001 in room 301 and runs the steps while d.screen is
    // there to be used. A failing QVERIFY or QCOMPARE inside the steps returns from that lambda
    // alone, not from the test method, so code after this call can still run.
    bool drive(const std::function<void()> &steps)
    {
        return d.drive(m_main.get(),
                       ClinicalScreenDriver::admission(QStringLiteral("2612001"), QStringLiteral("301"),
                                                       {QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("OX")}),
                       steps);
    }
    controls::FlexGrid *list() const { return d.screen->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList")); }
    // The index is appended to "Command1", so command(0) is the button Command10. In these tests 0
    // saves, 2 exits, 3 shows the list and 4 deletes a line.
    QPushButton *command(int index) const { return d.button(QStringLiteral("Command1%1").arg(index)); }
    // Both act on the chosen line of the list: 0 reprints its assessment and 1 revokes it.
    QPushButton *option(int index) const { return d.button(QStringLiteral("cmdOption%1").arg(index)); }
    // The number the next assessment will get. It starts at 800, so the first save is stored as
    // OR800 and leaves 801 here.
    qint64 assessNum() { return m_db.scalar(QStringLiteral("SELECT AssessNum FROM STATION..tbORChargeSlip")).toLongLong(); }
    // Counts stored lines, not assessments: a save of two complete lines adds 2.
    int written() { return m_db.count(QStringLiteral("BILLING..tbCashAssessment")); }
    // The admission's clinical lines: a pending assessment of two lines with remarks, a revoked line,
    // a processed one, one entered by a user of another station and another admission's.
    bool addListedLines()
    {
        return m_db.exec(QStringLiteral(
            "INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, Refnum, Quantity, "
            "Amount, UserID, Description, ORNumber, RevokeDate, Remarks, Specimen) VALUES "
            "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'LB', 'LB001', 'OR700', 1, 350, 'RN100', 'Lipid profile', NULL, NULL, 'fasting', 'SER'), "
            "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-20 09:05:00', 'XR', 'XR001', 'OR700', 1, 400, 'RN100', 'Chest PA', NULL, NULL, '', ''), "
            "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-21 10:00:00', 'LB', 'UA', 'OR701', 1, 80, 'RN100', 'Urinalysis', NULL, '2026-12-22 08:00:00', '', ''), "
            "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-19 15:30:00', 'XR', 'XR002', 'OR699', 1, 900, 'RN100', 'Skull', 'OR-558812', NULL, 'portable', ''), "
            "('2612001', 'H2612001', 'DELA CRUZ, JUAN', '2026-12-19 15:30:00', 'LB', 'CBC', 'OR698', 1, 350, 'WD1', 'Complete blood count', NULL, NULL, '', ''), "
            "('2612099', 'H2612099', 'SANTOS, ANA', '2026-12-20 09:05:00', 'LB', 'CBC', 'OR702', 1, 350, 'RN100', 'Complete blood count', NULL, NULL, '', '')"));
    }
    // Finds a line by assessment number (column 6) and item (column 2). Both are needed because
    // OR700 has two lines. The search starts at 1, since row 0 holds the titles, and gives -1 when
    // the line is not listed.
    int listRow(const QString &number, const QString &item) const
    {
        for (int row = 1; row < list()->Rows(); ++row)
            if (list()->TextMatrix(row, 6) == number && list()->TextMatrix(row, 2) == item)
                return row;
        return -1;
    }
    // A column counts as shown when its width is above zero. Column 0 is left out, so a list of 13
    // columns gives the 12 titles of ListTitles.
    QStringList shownTitles() const
    {
        QStringList shown;
        for (int col = 1; col < list()->Cols(); ++col)
            if (list()->ColWidth(col) > 0)
                shown << list()->TextMatrix(0, col);
        return shown;
    }
    void chooseRow(int row)
    {
        // The row is set before the click handler is called, because a direct call brings no mouse
        // event that would move the current row to the line wanted.
        list()->setRow(row);
        d.screen->mshflexList_Click();
    }
    // The slip's viewer comes next, under the caption; `dump` takes what it shows.
    void expectSlipViewer(MessageScript &script, const QString &caption, QString &dump)
    {
        // The lambda runs later, when the viewer opens, so it keeps its own copy of the caption
        // but writes to the caller's string by reference. That string must therefore live until
        // the click that prints has returned. Closing the viewer lets the screen go on with what
        // follows the slip.
        script.expectDialog<reports::frmReportMedicationsheet>([this, caption, &dump](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), caption);
            QVERIFY(reports::CurrentReport());
            dump = reports::CurrentReport()->pages(m_db.conn())->dump();
            viewer.close();
        });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        // Any users already in the table are removed, so that the three added next are the only
        // ones a validation can find.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        // RN100 holds right 22, which a revocation asks for. RN200 is added without it, to be
        // refused.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|22|")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("secret")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("WD1"), QStringLiteral("secret")));
        // WD1 is left out on purpose: its line OR698 belongs to the same admission but must stay
        // out of this station's list.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PASSWORD..tbpasswordmain SET Station = 'OR' WHERE EmployeeID IN ('RN100', 'RN200')")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // Under a client name other than ZOVA the CDF button is expected to be hidden; the CDF
        // test changes the name before it opens the screen.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, IsPrintChargeSlip) "
                                         "VALUES ('H', 'H', 1, 1)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('XR', 'X-Ray')")));
        // This name and the X-ray one below are the descriptions expected in the stored rows for
        // LB001 and XR001.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam) VALUES ('LB001', 'Lipid profile')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam) VALUES ('XR001', 'Chest PA')")));
        // The slips are compared with stored reference dumps, so the server's time must not differ
        // from run to run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        assessments::registerAssessmentsScreens();
        m_main = std::make_unique<QMainWindow>();
        m_main->resize(1366, 768);
        m_main->show();
        // The reports get a pointer to the test's connection, which is why cleanup resets the
        // report engine before it closes the database.
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("12 Rizal Avenue, Pasig"), nullptr});
    }
    void cleanup()
    {
        // The order matters: the window, the code search and the report engine have all worked
        // with the connection, so they are let go before the database closes.
        m_main.reset();
        core::sharedComponents().CodeSearch.reset();
        reports::resetEngine();
        m_db.close();
    }

    // Opened from the chart: the caption kept, the header as handed, one numbered line of 17 columns
    // with the amounts shown, CDF hidden, the list empty.
    void opensOnOneLineUnderItsCaption()
    {
        QVERIFY(drive([&] {
            QCOMPARE(d.screen->windowTitle(), QStringLiteral("Assessment Entry For Clinical Department"));
            QCOMPARE(d.screen->findChild<QLineEdit *>(QStringLiteral("txtPatient"))->text(), QStringLiteral("DELA CRUZ, JUAN"));
            QCOMPARE(d.screen->findChild<QLabel *>(QStringLiteral("lblDeptCode"))->text(), QStringLiteral("OR"));
            // Row 0 holds the titles, so two rows mean one entry line.
            QCOMPARE(d.grid().Rows(), 2);
            QCOMPARE(d.grid().Cols(), 17);
            // The number of a freshly opened line has a leading blank; after a delete the same
            // cell reads "1" without it.
            QCOMPARE(d.cell(1, 0), QStringLiteral(" 1"));
            QCOMPARE(d.screen->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(),
                     QStringLiteral("Type the Department Code.(See Department Codes for the list)"));
            QVERIFY(d.grid().ColWidth(5) > 0);
            // Column 16 holds the remarks. It has no width, so the text travels with the line
            // without being seen in the grid.
            QCOMPARE(d.grid().ColWidth(16), 0);
            QVERIFY(!d.button(QStringLiteral("cmdCDF"))->isVisible());
            // Reprint and revoke need a chosen line, and none is chosen yet.
            QVERIFY(!option(0)->isEnabled());
            QVERIFY(!option(1)->isEnabled());
            // With nothing to list, this button brings up the message box in place of rows and
            // leaves the list disabled.
            command(3)->click();
            QVERIFY(d.screen->findChild<QLineEdit *>(QStringLiteral("txtMessage"))->isVisible());
            QVERIFY(!list()->isEnabled());
            // The titles of the shown columns stand over the empty list as over a filled one.
            QCOMPARE(shownTitles(), ListTitles);
        }));
    }

    // The list: the station's lines of the admission in thirteen columns, line 1 chosen.
    void theListShowsTheStationsLines()
    {
        QVERIFY(addListedLines());
        QVERIFY(drive([&] {
            command(3)->click();
            QVERIFY(list()->isEnabled());
            QCOMPARE(list()->Cols(), 13);
            // Four lines and the title row. Of the six lines added, OR698 is left out for its
            // user's station and OR702 for its admission; the revoked OR701 and the processed
            // OR699 are still listed.
            QCOMPARE(list()->Rows(), 5);
            QCOMPARE(list()->Row(), 1);
            QVERIFY(!d.screen->findChild<QLineEdit *>(QStringLiteral("txtMessage"))->isVisible());
            QCOMPARE(shownTitles(), ListTitles);
            const int row = listRow(QStringLiteral("OR700"), QStringLiteral("LB001"));
            QVERIFY(row > 0);
            QCOMPARE(list()->TextMatrix(row, 3), QStringLiteral("LB"));
            QCOMPARE(list()->TextMatrix(row, 12), QStringLiteral("fasting"));
            QCOMPARE(listRow(QStringLiteral("OR698"), QStringLiteral("CBC")), -1);
            chooseRow(row);
            QVERIFY(option(0)->isEnabled());
            QVERIFY(option(1)->isEnabled());
        }));
    }

    // The rows are the lines put into the grid before saving. An empty list leaves the grid as the
    // screen opened it, with its one blank line.
    void theChecksRefuseBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QList<ChargeLine>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        ChargeLine noQuantity = clinicalLine(QStringLiteral("LB"), QStringLiteral("LB001"), QStringLiteral("350"));
        noQuantity.Quantity.clear();
        // Holds a department code and nothing else. It is used twice, so the grid has more than
        // one line and the refusal differs from the one for a single blank line.
        ChargeLine noDescription;
        noDescription.DeptCode = QStringLiteral("LB");
        QTest::newRow("one empty line") << QList<ChargeLine>{} << "Can't save a blank charge! Please enter charges." << int(ui::Icon::Warning);
        QTest::newRow("no quantity") << QList<ChargeLine>{noQuantity} << "Please enter quantity to request for Item LB001."
                                     << int(ui::Icon::Information);
        QTest::newRow("no description") << QList<ChargeLine>{noDescription, noDescription}
                                        << "Can't save a blank data! Please enter charges first." << int(ui::Icon::Warning);
    }
    void theChecksRefuseBeforeAnythingIsWritten()
    {
        QFETCH(QList<ChargeLine>, rows);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // A requesting doctor is required here, yet the script expects no doctor dialog: the
        // checks on the lines must refuse the save before the doctor is asked for.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                            {{QStringLiteral("Field"), QStringLiteral("ClinAssessRequireDx")}, {QStringLiteral("value"), QStringLiteral("1")}}));
        QVERIFY(drive([&] {
            if (!rows.isEmpty()) {
                // One row more than the lines, for the titles in row 0; line i of the data
                // therefore goes to grid row i + 1.
                d.grid().setRows(int(rows.size()) + 1);
                for (int i = 0; i < rows.size(); ++i)
                    d.entry().setLine(i + 1, rows.at(i));
            }
            MessageScript script;
            script.expectMessage(message, Notification, ui::Icon(icon));
            command(0)->click();
            QVERIFY(script.done());
        }));
        // A refused save must not use up a number either, so both the rows and the counter are
        // checked.
        QCOMPARE(written(), 0);
        QCOMPARE(assessNum(), 800);
    }

    // The doctor first when the hospital requires one, then the user; one number for the complete
    // lines, each with its remarks and specimen; the incomplete line dropped; the slip with the lines'
    // remarks; the screen reset and its list reloaded; the reprint's slip from the list.
    void aSaveWritesTheRemarksAndPrintsTheSlip()
    {
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                            {{QStringLiteral("Field"), QStringLiteral("ClinAssessRequireDx")}, {QStringLiteral("value"), QStringLiteral("1")}}));
        QVERIFY(drive([&] {
            // Has an item but no amount, so it must be dropped while the two lines before it are
            // saved.
            ChargeLine incomplete = clinicalLine(QStringLiteral("XR"), QStringLiteral("XR009"), QString());
            fillEntryLines(d.entry(), {clinicalLine(QStringLiteral("LB"), QStringLiteral("LB001"), QStringLiteral("350"), QStringLiteral("SER"),
                                                    QStringLiteral("fasting since 10")),
                                       clinicalLine(QStringLiteral("XR"), QStringLiteral("XR001"), QStringLiteral("400")), incomplete});
            MessageScript script;
            // Takes the place of a user's choice: the doctor is put into the session, from where
            // the save takes it into both stored lines. The session's code must be empty again
            // afterwards.
            script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &form) {
                core::session().RequestingDoctorCode = QStringLiteral("D100");
                core::session().RequestingDoctorName = QStringLiteral("Dela Cruz, Jose");
                form.done(QDialog::Accepted);
            });
            // The first validation is cancelled and the question answered Yes, so validation comes
            // a second time. The doctor is expected once, which shows that going back does not ask
            // for one again.
            validation::expectValidationCancelled(script);
            script.expectMessage(InvalidUser, Confirmation, ui::Icon::Information, QMessageBox::Yes);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            QString slip;
            expectSlipViewer(script, QStringLiteral("Print Assessment Slip"), slip);
            command(0)->click();
            QVERIFY(script.done());
            QVERIFY(matchesReference(slip, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("clinical_assessment_slip")));
            QCOMPARE(assessNum(), 801);
            // Both lines share OR800, though the counter moved by one only. The XR line was
            // entered without remarks or specimen, so its row ends in two empty fields.
            QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT Refnum, RevenueID, ItemID, Description, Amount, RequestDocID, RequestDocName, "
                                                   "UserID, Remarks, Specimen FROM BILLING..tbCashAssessment ORDER BY AssessmentID")),
                     QStringLiteral("OR800|LB|LB001|Lipid profile|350|D100|Dela Cruz, Jose|RN100|fasting since 10|SER\n"
                                    "OR800|XR|XR001|Chest PA|400|D100|Dela Cruz, Jose|RN100||"));
            // The grid is back to its titles and one blank line, ready for the next assessment.
            QCOMPARE(d.grid().Rows(), 2);
            QVERIFY(!d.entry().HasLineEntries(1));
            QVERIFY(core::session().RequestingDoctorCode.isEmpty());
            // The list button was never pressed here: the save itself loaded the two new lines,
            // which with the titles make three rows.
            QCOMPARE(list()->Rows(), 3);

            // The reprint of the assessment's XR line carries both lines' remarks.
            chooseRow(listRow(QStringLiteral("OR800"), QStringLiteral("XR001")));
            MessageScript reprint;
            // A reprint asks for the user as well, before its slip is shown.
            validation::expectValidation(reprint, QStringLiteral("RN100"), QStringLiteral("secret"));
            QString again;
            expectSlipViewer(reprint, QStringLiteral("Reprint Assessment Slip"), again);
            option(0)->click();
            QVERIFY(reprint.done());
            QVERIFY(matchesReference(again, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("clinical_assessment_slip_reprint")));
        }));
    }

    // Validation cancelled, then No: nothing written, no number, the grid as it was.
    void aCancelledValidationWritesNothing()
    {
        QVERIFY(drive([&] {
            // The setting that requires a doctor is not made in this test, so validation is the
            // first dialog after the click.
            fillEntryLines(d.entry(), {clinicalLine(QStringLiteral("LB"), QStringLiteral("LB001"), QStringLiteral("350"))});
            MessageScript script;
            validation::expectValidationCancelled(script);
            script.expectMessage(InvalidUser, Confirmation, ui::Icon::Information, QMessageBox::No);
            command(0)->click();
            QVERIFY(script.done());
            QCOMPARE(d.cell(1, 2), QStringLiteral("LB001"));
        }));
        QCOMPARE(written(), 0);
        QCOMPARE(assessNum(), 800);
    }

    // Remarks typed on two lines in the line's own dialog are written and printed with two blanks where
    // the line broke, as the lines already in the database hold them.
    void typedRemarksKeepALineBreakAsTwoBlanks()
    {
        // Every rate column gets 350, so the amount is the same whichever of them the item entry
        // picks.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET RateA = 350, RateB = 350, RateC = 350, RateD = 350, "
                                         "RateE = 350, RateF = 350, RateG = 350, RateH = 350, RateI = 350")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('301', 'B')")));
        // The item entry's look-ups, as the main window starts them.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_db.conn());
        search->setSearchMode(false);
        QVERIFY(drive([&] {
            MessageScript script;
            // Expected before any typing, because this dialog opens while the item code is being
            // entered, not at the save.
            script.expectDialog<assessments::frmClinicalAssessmentRemarks>([](assessments::frmClinicalAssessmentRemarks &remarks) {
                QTextEdit *box = remarks.findChild<QTextEdit *>(QStringLiteral("txtRemarks"));
                QTest::keyClicks(box, QStringLiteral("fasting"));
                QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClicks(box, QStringLiteral("since 10"));
                remarks.findChild<QPushButton *>(QStringLiteral("cmdOption"))->click();
            });
            // The department goes in first and the item second, following the order of the entry
            // cells.
            d.type(QStringLiteral("LB"));
            d.type(QStringLiteral("LB001"));
            QVERIFY(script.done());
            // The Return key between the two typed parts has become two blanks: "fasting", two
            // blanks, "since 10". The cell already holds this form, before anything is saved.
            QCOMPARE(d.cell(1, 16), QStringLiteral("fasting  since 10"));
            // The script is used again: its first dialog is done, so what is added now applies to
            // the save.
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            QString slip;
            expectSlipViewer(script, QStringLiteral("Print Assessment Slip"), slip);
            command(0)->click();
            QVERIFY(script.done());
            QVERIFY2(slip.contains(QStringLiteral("\"FOR LB: fasting  since 10\"")), qPrintable(slip));
        }));
        QCOMPARE(::rowsOf(m_db, QStringLiteral("SELECT ItemID, Remarks FROM BILLING..tbCashAssessment")),
                 QStringLiteral("LB001|fasting  since 10"));
    }

    // The slip comes first: while its viewer is open the list stands as before the save; the new line
    // is listed once it is closed.
    void theSlipPrintsBeforeTheListIsReadAgain()
    {
        QVERIFY(addListedLines());
        QVERIFY(drive([&] {
            command(3)->click();
            QCOMPARE(list()->Rows(), 5);
            fillEntryLines(d.entry(), {clinicalLine(QStringLiteral("XR"), QStringLiteral("XR001"), QStringLiteral("400"))});
            MessageScript script;
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            // Starts at -1, a count no list can have, so a viewer that never opened cannot pass
            // for a list of five rows.
            int listedWhilePrinting = -1;
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                QCOMPARE(viewer.windowTitle(), QStringLiteral("Print Assessment Slip"));
                listedWhilePrinting = list()->Rows();
                viewer.close();
            });
            command(0)->click();
            QVERIFY(script.done());
            QCOMPARE(listedWhilePrinting, 5);
            // The new line of OR800 joins the title row and the four lines listed before.
            QCOMPARE(list()->Rows(), 6);
            QVERIFY(listRow(QStringLiteral("OR800"), QStringLiteral("XR001")) > 0);
        }));
    }

    // The refusals of a reprint and a revocation by the line's status, and what a revocation needs.
    void aLineIsRevokedOnlyWhilePending_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("revokedBy");
        QTest::newRow("processed") << "OR699" << "XR002" << "processed" << "";
        QTest::newRow("revoked") << "OR701" << "UA" << "revoked" << "";
        QTest::newRow("reprint of a revoked line") << "OR701" << "UA" << "reprint" << "";
        QTest::newRow("declined") << "OR700" << "LB001" << "declined" << "";
        QTest::newRow("without right 22") << "OR700" << "LB001" << "no right" << "";
        QTest::newRow("revoked by the user") << "OR700" << "LB001" << "revoke" << "RN100|WRONG PATIENT";
    }
    void aLineIsRevokedOnlyWhilePending()
    {
        QFETCH(QString, number);
        QFETCH(QString, item);
        QFETCH(QString, how);
        QVERIFY(addListedLines());
        QVERIFY(drive([&] {
            command(3)->click();
            const int row = listRow(number, item);
            QVERIFY(row > 0);
            chooseRow(row);
            const QString question = QStringLiteral("Are you sure you want to revoke ") + list()->TextMatrix(row, 5) + QStringLiteral("?");
            MessageScript script;
            // The first three cases are refused at once by the line's status, without a question
            // or a validation. The rest are pending lines and begin with the question.
            if (how == u"processed")
                script.expectMessage(QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
                                     Notification, ui::Icon::Warning);
            else if (how == u"revoked")
                script.expectMessage(QStringLiteral("Can't revoke this asssessment! It is already been REVOKED."), Notification,
                                     ui::Icon::Warning);
            else if (how == u"reprint")
                script.expectMessage(QStringLiteral("Can't reprint this asssessment! It is already been REVOKED."), Notification,
                                     ui::Icon::Warning);
            else
                script.expectMessage(question, Confirmation, ui::Icon::Information,
                                     how == u"declined" ? QMessageBox::No : QMessageBox::Yes);
            // The right is checked after the user is known, so RN200 passes validation with a
            // reason entered and is refused afterwards. A declined question gets here with nothing
            // more to expect.
            if (how == u"no right") {
                validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("WRONG PATIENT"));
                script.expectMessage(QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)."), Notification,
                                     ui::Icon::Information);
            } else if (how == u"revoke") {
                validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("WRONG PATIENT"));
            }
            (how == u"reprint" ? option(0) : option(1))->click();
            QVERIFY(script.done());
        }));
        // OR701 was added as already revoked, so it is left out to show just what this test
        // changed. A single row for OR700 also proves that its other line, XR001, stayed as it
        // was.
        QTEST(::rowsOf(m_db, QStringLiteral("SELECT RevokedBy, RevokeRemarks FROM BILLING..tbCashAssessment "
                                            "WHERE RevokeDate IS NOT NULL AND Refnum <> 'OR701'")),
              "revokedBy");
    }

    // For ZOVA the screen shows the CDF of its own admission, whichever patient the list moved on to,
    // and its window shows that admission's figures.
    void theCdfIsTheScreensOwnAdmissions()
    {
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'ZOVA'")));
        // The two patients get different amounts, so showing 1500 and not 900 tells whose figures
        // were read.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (hospnum, Amount) VALUES ('H2612001', 1500), "
                                         "('H2612099', 900)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('2612001', 'LB', 350)")));
        // The session is moved to the other patient before the screen opens, while the screen
        // itself is still handed admission 2612001.
        core::session().CurrentPatient.IdNum = QStringLiteral("2612099");
        core::session().CurrentPatient.HospNum = QStringLiteral("H2612099");
        QVERIFY(drive([&] {
            QPushButton *cdf = d.button(QStringLiteral("cmdCDF"));
            QVERIFY(cdf->isVisible());
            QVERIFY(cdf->isEnabled());
            MessageScript script;
            script.expectDialog<assessments::frmCdfViewing>([](assessments::frmCdfViewing &w) {
                // The expected text is built with the same formatting function and the system's
                // locale, so the check holds whatever separators the machine uses.
                QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("txtTotalCDF"))->text(),
                         assessments::cdfFigureText(1500, QLocale::system()));
                QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("txtHospBill"))->text(),
                         assessments::cdfFigureText(350, QLocale::system()));
                w.close();
            });
            cdf->click();
            QVERIFY(script.done());
        }));
    }

    // Delete on the only line clears it and keeps its number; Exit asks first.
    void deleteAndExit()
    {
        QVERIFY(drive([&] {
            MessageScript script;
            // The line is still blank, so the delete is refused without asking for confirmation.
            script.expectMessage(QStringLiteral("Row can not be deleted because there are no entries yet."), Notification,
                                 ui::Icon::Information);
            command(4)->click();
            QVERIFY(script.done());
            fillEntryLines(d.entry(), {clinicalLine(QStringLiteral("LB"), QStringLiteral("LB001"), QStringLiteral("350"))});
            d.grid().setRows(2);
            d.goTo(1, 1);
            script.expectMessage(QStringLiteral("Are you sure to delete this item?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            command(4)->click();
            QVERIFY(script.done());
            QCOMPARE(d.cell(1, 0), QStringLiteral("1"));
            QVERIFY(!d.entry().HasLineEntries(1));
            // Answering No must leave the screen open, which the last check confirms.
            script.expectMessage(QStringLiteral("Are you sure to leave Clinical Assessment?"), Confirmation, ui::Icon::Question,
                                 QMessageBox::No);
            command(2)->click();
            QVERIFY(script.done());
            QVERIFY(d.screen->isVisible());
        }));
    }
};

SURGIVANT_TEST_MAIN(tst_frmAssessmentClinical)
#include "tst_frmAssessmentClinical.moc"
