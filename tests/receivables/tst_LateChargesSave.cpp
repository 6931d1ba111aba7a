/*
 * Drives the receivable screen through its own buttons, grid cells and dialogs, then compares the
 * database rows, grid heights and printed slip with what a save, reprint or revocation should
 * leave. Qt runs init() before each test row, giving it a new database, main window and set of
 * users, and cleanup() after it. A test first stores its settings and posted lines, then opens the
 * screen for an admission or visit, and then fills the entry grid or picks listed lines. The
 * expected dialogs are queued on a MessageScript before the click that raises them, in the order
 * they should appear, and done() is checked once the click returns. Row counts of the grids
 * include the heading row.
 */
#include "ChargeEntryGrid.h"
#include "ChargeSlipFixture.h"
#include "EntryLines.h"
#include "GridMouse.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReceivableScreen.h"
#include "Report.h"
#include "ReportEngine.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmReportViewer.h"
#include "frmSupervisorAccessCode.h"

using charges::ChargeLine;
using receivables::frmSearchRecievable;

namespace {

const QString Notification = QStringLiteral("Notification");
// Compared with the screen's question as a whole, so the "\n\r" order and the spacing must stay as
// the screen writes them.
const QString Verify = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the Department Code "
                                      "and the Item Code of the Procedure/Item.\n\rDo you want to proceed in saving these charge(s)?");

// The description is built from the item code, so item CBC becomes "Item CBC", which the
// missing-quantity message then quotes. The location is given for the supply and medicine lines
// (CS, PH) and stays empty for the laboratory ones.
ChargeLine line(const QString &dept, const QString &item, const QString &quantity, const QString &amount,
                const QString &location = QString())
{
    ChargeLine l = chargeLine(dept, item, QStringLiteral("Item ") + item, quantity, amount);
    l.LocationID = location;
    return l;
}

} // namespace

// "&Save" of the receivable update, pressed after the lines were typed for the chosen patient: its
// checks, the transaction user, the lines posted under one slip with the account's late-charges mark
// cleared, then the reset, the slip and the list.
class tst_LateChargesSave : public QObject
{
    Q_OBJECT

    ReceivableScreen m_r;

    // Dereferences the open screen, so it may be used only after openFor() has succeeded; before
    // that screen() is null.
    charges::ChargeEntryGrid &entry() const { return m_r.screen()->entryGrid(); }
    controls::FlexGrid &grid() const { return m_r.grid("mshflexEntry"); }
    // The index is appended to "Command1", so command(0) finds the button "Command10", just as
    // openForPatient() reaches the patient search through command(3), "Command13".
    QPushButton *save() const { return m_r.command(0); }
    // A saved line lands in the log book or on the stock card depending on its department, so both
    // are added up: 0 means that neither was written. Lines a test inserts itself count too.
    int posted() { return m_r.db.count(QStringLiteral("STATION..tbNurseLogBook")) + m_r.db.count(QStringLiteral("INVENTORY..tbInvStockcard")); }
    // The next slip number to be drawn. The tests start at 100, and the save that draws it prints
    // C100O and leaves 101 here.
    qint64 counter() { return m_r.db.scalar(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip")).toLongLong(); }
    // Reads admission A1001 whichever patient is open. A NULL or a missing row would also come out
    // as 0, so init() sets the mark to 1 first.
    int lateCharges() { return m_r.db.scalar(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = 'A1001'")).toInt(); }
    // Null as long as no slip has been shown, which is how the tests tell that nothing was
    // printed.
    reports::frmReportViewer *viewer() const { return m_r.main->findChild<reports::frmReportViewer *>(); }

    bool openFor(const QString &idNum = QStringLiteral("A1001"))
    {
        // Picks the patient type from the number: one ending in B, such as V1007B, is searched as
        // a visit, the others as admissions.
        return openForPatient(m_r, idNum);
    }
    // Queues the two dialogs of an accepted save in their order, the question and then the
    // signing. RN100 signs while RN200 is the signed-in user, so RN100 on a posted line proves
    // that the transaction user was taken and not the session's.
    void expectSigning(MessageScript &script)
    {
        script.expectMessage(Verify, QStringLiteral("Important Message"), ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
    }

private Q_SLOTS:
    void init()
    {
        // Has to come first: it creates the database that the following statements fill and the
        // main window whose MDI area the report context needs.
        QVERIFY(m_r.open());
        QVERIFY(addChargingStation(m_r.db));
        // Removes any users the setup has brought along, so that signing depends on the users and
        // rights given next.
        QVERIFY(m_r.db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        // The rights are a list between bars. RN100 holds "22", which revoking asks for; RN200
        // lacks it and serves the refusal cases; S01 holds "29" and acts as the supervisor.
        QVERIFY(validation::addUser(m_r.db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|13|22|")));
        QVERIFY(validation::addUser(m_r.db, QStringLiteral("RN200"), QStringLiteral("other"), QStringLiteral("|13|")));
        QVERIFY(validation::addUser(m_r.db, QStringLiteral("S01"), QStringLiteral("boss"), QStringLiteral("|29|")));
        QVERIFY(validation::addOperatingRoomStation(m_r.db));
        // Signed in with the right "13" the menu opened the screen for.
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN200");
        // Every admission starts with the mark set, so a 0 after a save shows that the save
        // cleared it and a 1 shows that a refused or failed save left it alone.
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET LateCharges = 1")));
        // Pins the server clock later than the admissions of the fixture and the lines the tests
        // post, so that results don't depend on the day of the run.
        m_r.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(9, 15, 0)));
        // The context is given pointers to the connection and the MDI area, both of which belong
        // to m_r, so it must not be used after m_r is closed.
        reports::setContext({&m_r.db.conn(), QStringLiteral("General Hospital"), QStringLiteral("1 Main Street"),
                             m_r.main->findChild<QMdiArea *>()});
    }
    void cleanup()
    {
        // The report engine goes first, while the connection and the window it was given still
        // exist; m_r.close() then destroys both. Qt also calls this after a failed check, so one
        // failure leaves no report behind for the next test.
        reports::resetEngine();
        m_r.close();
    }

    // Each check refuses in its own words, nothing is posted or drawn and the lines stay.
    void eachCheckRefusesBeforeAnythingIsWritten_data()
    {
        // An empty setting means that none is stored. The icon travels as an int and is turned
        // back into ui::Icon when the message is queued.
        QTest::addColumn<QList<ChargeLine>>("lines");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        // The complete line that the faulty ones are copied from or placed beside, so that a case
        // differs from an acceptable save in the one point it is about.
        const ChargeLine lab = line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("300"));
        ChargeLine noQuantity = lab;
        noQuantity.Quantity.clear();
        ChargeLine noDescription = lab;
        noDescription.Description.clear();
        // Filled in completely, with an amount of "0" rather than an empty one; its case therefore
        // stores NotifyZeroAmount as well.
        ChargeLine zero = line(QStringLiteral("LB"), QStringLiteral("ESR"), QStringLiteral("1"), QStringLiteral("0"));
        ChargeLine noDosage = line(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("2"), QStringLiteral("700"),
                                   QStringLiteral("PHOR"));
        // Replaces the built "Item D001", because the dosage message names the line by its
        // description and not by its code.
        noDosage.Description = QStringLiteral("Cefazolin 1 g vial");
        const int info = int(ui::Icon::Information), warning = int(ui::Icon::Warning);
        QTest::newRow("no line") << QList<ChargeLine>() << "" << "Can't save blank data. Please enter charges first." << warning;
        // Both lines are for item CBC, yet the quantity message is expected and not the one about
        // duplicates.
        QTest::newRow("no quantity") << QList<ChargeLine>{lab, noQuantity} << ""
                                     << "Please enter quantity to request for Item CBC." << info;
        // The wording differs by one "a" from the message for an empty grid, so the two refusals
        // can be told apart.
        QTest::newRow("departments without descriptions") << QList<ChargeLine>{noDescription} << ""
                                                          << "Can't save a blank data. Please enter charges first." << warning;
        QTest::newRow("duplicates") << QList<ChargeLine>{lab, lab} << "" << "Please double-check list for duplicate items." << info;
        QTest::newRow("a zero amount") << QList<ChargeLine>{lab, zero} << "NotifyZeroAmount" << "Please check items with zero amount."
                                       << info;
        // The good laboratory line stands first, so the check has to go on to the second line to
        // find the missing dosage.
        QTest::newRow("a medicine without its dosage, named by its line")
            << QList<ChargeLine>{lab, noDosage} << ""
            << "DOSAGE ID for Cefazolin 1 g vial is empty. The system can't process the specified item." << int(ui::Icon::Critical);
    }
    void eachCheckRefusesBeforeAnythingIsWritten()
    {
        QFETCH(QList<ChargeLine>, lines);
        QFETCH(QString, setting);
        QFETCH(QString, text);
        QFETCH(int, icon);
        // Stored before the screen opens, so it is in place whether the screen reads its settings
        // on opening or on saving.
        if (!setting.isEmpty())
            QVERIFY(addSetting(m_r.db, setting));
        QVERIFY(openFor());
        // The lines are handed over as a braced list, which a QList can't be expanded into, hence
        // one branch for each size. An empty list leaves the grid as opened; a case with three
        // lines would need a branch of its own, or nothing would be filled in.
        if (lines.size() == 1)
            fillEntryLines(entry(), {lines.at(0)});
        else if (lines.size() == 2)
            fillEntryLines(entry(), {lines.at(0), lines.at(1)});
        // Taken after the filling, so the later comparison shows that the refusal neither removed
        // nor added a row.
        const int rows = grid().Rows();
        MessageScript script;
        // Queued before the click because the message box is modal: click() returns only after the
        // box has been answered.
        script.expectMessage(text, Notification, ui::Icon(icon));
        save()->click();
        QVERIFY(script.done());
        QCOMPARE(posted(), 0);
        // Still 100, so the refusal came before a slip number was used up.
        QCOMPARE(counter(), 100);
        QCOMPARE(grid().Rows(), rows);
        QCOMPARE(lateCharges(), 1);
    }

    // F3 on the first line leaves it blank above the blank row being typed: the two blank rows are
    // alike, so the save refuses until one of them is removed.
    void twoBlankRowsCountAsDuplicates()
    {
        QVERIFY(openFor());
        fillEntryLines(entry(), {line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("300")),
                                 line(QStringLiteral("LB"), QStringLiteral("ESR"), QStringLiteral("1"), QStringLiteral("200"))});
        // The model counts data rows from 0 while the grid counts its heading as row 0, so model
        // row 0 is the CBC line in grid row 1. The click brings the entry box there, and F3 is
        // then sent to that box.
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(grid().model()->index(0, 1)).center());
        QTest::keyClick(grid().editor(), Qt::Key_F3);
        // Heading, the emptied CBC line, ESR and the blank row being typed: four as before, so F3
        // cleared the line without taking out its row.
        QCOMPARE(grid().Rows(), 4);
        MessageScript script;
        script.expectMessage(QStringLiteral("Please double-check list for duplicate items."), Notification, ui::Icon::Information);
        save()->click();
        QVERIFY(script.done());
        // F3 again, on the last row where the entry box now stands, removes it.
        QTest::keyClick(grid().editor(), Qt::Key_F3);
        // Heading, the emptied first line and ESR remain. With a single blank row left there is no
        // pair of equal rows any more.
        QCOMPARE(grid().Rows(), 3);
        // Reaching this question proves that the duplicate check now passes. It is answered No, so
        // the test ends without posting.
        script.expectMessage(Verify, QStringLiteral("Important Message"), ui::Icon::Information, QMessageBox::No);
        save()->click();
        QVERIFY(script.done());
        QCOMPARE(posted(), 0);
    }

    // No at the last question, or no transaction user and No: nothing posted, the lines kept.
    void declinedSavesPostNothing_data()
    {
        // True stops at the first question; false says Yes to it, cancels the signing and then
        // declines the confirmation that follows.
        QTest::addColumn<bool>("atTheQuestion");
        QTest::newRow("No to the question") << true;
        QTest::newRow("no user, then No") << false;
    }
    void declinedSavesPostNothing()
    {
        QFETCH(bool, atTheQuestion);
        QVERIFY(openFor());
        fillEntryLines(entry(), {line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("300"))});
        MessageScript script;
        script.expectMessage(Verify, QStringLiteral("Important Message"), ui::Icon::Information,
                             atTheQuestion ? QMessageBox::No : QMessageBox::Yes);
        // Cancelling the signing doesn't end the save by itself: the screen asks once more, and
        // this No is what gives it up.
        if (!atTheQuestion) {
            validation::expectValidationCancelled(script);
            script.expectMessage(QStringLiteral("Selected charge(s) will not be saved. \nAre you sure you want to save these Charge(s)?"),
                                 QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::No);
        }
        save()->click();
        QVERIFY(script.done());
        QCOMPARE(posted(), 0);
        // Heading, the CBC line and the blank row below it, as before the click.
        QCOMPARE(grid().Rows(), 3);
    }

    // A save: every complete line under one slip, the log book's lines as the station posts them with
    // no requesting doctor, the stock line on the stock card, the late-charges mark cleared; then the
    // grid reset for the same patient, the slip printed with the patient's membership and admission type
    // and no requesting doctor, and the list of charges entered refilled.
    void aSavePostsUnderOneSlipAndClearsTheLateCharges()
    {
        QVERIFY(openFor());
        ChargeLine incomplete = line(QStringLiteral("LB"), QStringLiteral("ESR"), QStringLiteral("1"), QString());
        // The amount is already empty; the unit price is cleared too, so the line carries no price
        // at all. Such a line is passed over by the save and not refused.
        incomplete.UnitPrice.clear();
        fillEntryLines(entry(), {line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"), QStringLiteral("300")),
                                 line(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("10"), QStringLiteral("250"),
                                      QStringLiteral("CSOR")),
                                 incomplete});
        // Three lines are typed, but the user is asked and signs once for the whole save.
        MessageScript script;
        expectSigning(script);
        save()->click();
        QVERIFY(script.done());
        // One step up from 100 for two posted lines: the slip number is drawn per save and not per
        // line.
        QCOMPARE(counter(), 101);
        // A single row comes back, because the supply goes to the stock card and the incomplete
        // ESR line nowhere. C100O carries the counter's value from before the draw, and the two
        // empty fields after room 301 are the requesting doctor's number and name.
        QCOMPARE(rowsOf(m_r.db, QStringLiteral("SELECT HospNum, IDNum, RevenueID, ItemID, Quantity, Amount, Refnum, UserID, StationID, "
                                               "PatientType, RoomID, RequestDocID, COALESCE(RequestDocName, ''), TransCode, ChargeType "
                                               "FROM STATION..tbNurseLogBook")),
                 QStringLiteral("H1001|A1001|LB|CBC|2|300|C100O|RN100|OR|I|301|||X|D"));
        // The same slip number as in the log book, which ties the supply to the laboratory line
        // although they are in different tables.
        QCOMPARE(rowsOf(m_r.db, QStringLiteral("SELECT ItemId, Quantity, RefNum, LocationID, RevenueID, PatientType "
                                               "FROM INVENTORY..tbInvStockcard")),
                 QStringLiteral("S001|10|C100O|CSOR|CS|I"));
        QCOMPARE(lateCharges(), 0);
        // Heading and one blank row: the incomplete line is gone from the grid as well, although
        // it was never posted.
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(grid().TextMatrix(1, charges::DeptCodeColumn).isEmpty());
        QCOMPARE(m_r.text("txtId"), QStringLiteral("A1001"));
        QCOMPARE(core::session().RecvIdNum, QStringLiteral("A1001"));
        // The flag for a drawn number is down again once the save is over, so it can't carry over
        // into the next save.
        QVERIFY(!core::session().SlipNumberDrawn);
        QVERIFY(save()->isEnabled());
        QVERIFY(viewer());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Print ChargeSlip"));
        // Renders the current report and takes its text, so the slip is checked by its content and
        // not only by the viewer being open.
        const QString slip = reports::CurrentReport()->pages(m_r.db.conn())->dump();
        for (const char *text : {"C100O", "Dela Cruz, Juan Perez", "SSS", "REGULAR", "ORIGINAL COPY"})
            QVERIFY2(slip.contains(QString::fromUtf8(text)), text);
        // Heading, CBC and S001. The list brings together lines from the log book and the stock
        // card; the ESR line isn't among them.
        QCOMPARE(m_r.grid("mshflexList").Rows(), 3);
    }

    // "Reprint" of a listed line: its own slip as a reprinted copy, dated with the line's posting time
    // and signed by the signed-in user, on the paper chosen (blank without preprinted forms); client ZOVA
    // gets the discount layout with this patient's class, whichever patient the list had chosen.
    void aReprintShowsTheListedSlip_data()
    {
        // An answer of NoButton means that the paper question must not appear: without preprinted
        // forms, or for ZOVA, the layout is settled without asking.
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("noPreprinted");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("layout");
        QTest::newRow("preprinted form") << "H" << false << int(QMessageBox::Yes) << "Charge_Slip_New.RPT";
        QTest::newRow("blank paper chosen") << "H" << false << int(QMessageBox::No) << "Charge_Slip_BlankForm.RPT";
        QTest::newRow("no preprinted forms") << "H" << true << int(QMessageBox::NoButton) << "Charge_Slip_BlankForm.RPT";
        QTest::newRow("ZOVA's discount slip") << "ZOVA" << false << int(QMessageBox::NoButton) << "Charge_Slip_Discount.RPT";
    }
    void aReprintShowsTheListedSlip()
    {
        QFETCH(QString, client);
        QFETCH(bool, noPreprinted);
        QFETCH(int, answer);
        QFETCH(QString, layout);
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}));
        QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORNoPreprinted) VALUES (?)"), {noPreprinted}));
        // Class S belongs to the patient being reprinted. Together with the session's label set
        // further down it shows which of the two the discount slip uses.
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PatientClass = 'S' WHERE IDNum = 'A1008'")));
        QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1008"), QStringLiteral("H1008"), QStringLiteral("OR001"), 1, 900,
                              QStringLiteral("C097O"), QStringLiteral("2026-12-21 08:00:00")));
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        core::session().CurrentUser.EmployeeName = QStringLiteral("Cruz, Ana");
        // A label left over from another patient. "PAY PATIENT" on the slip would mean that it was
        // taken from the session and not from admission A1008.
        core::session().CurrentPatient.PatientClassLabel = QStringLiteral("PAY PATIENT");
        QVERIFY(openFor(QStringLiteral("A1008")));
        controls::FlexGrid &list = m_r.grid("mshflexList");
        // Chooses the first listed line by a click in a column other than the first, which is the
        // one the MultiCancel tests click to tick a line.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 2)).center());
        MessageScript script;
        // With NoButton the script stays empty, so the reprint has to run through without a
        // message.
        if (answer != int(QMessageBox::NoButton))
            script.expectMessage(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), Notification,
                                 ui::Icon::Information, QMessageBox::StandardButton(answer));
        m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
        QVERIFY(script.done());
        QVERIFY(viewer());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
        QVERIFY(reports::CurrentReport()->fileName().endsWith(layout, Qt::CaseInsensitive));
        const QString slip = reports::CurrentReport()->pages(m_r.db.conn())->dump();
        QStringList wanted{QStringLiteral("C097O"), QStringLiteral("Dela Paz, Rita"), QStringLiteral("12/21/2026 08:00:00 AM")};
        // The discount slip is recognised by the patient's class, the other layouts by the mark of
        // a reprinted copy.
        wanted << (client == u"ZOVA" ? QStringLiteral("SERVICE PATIENT") : QStringLiteral("REPRINTED COPY"));
        for (const QString &text : wanted)
            QVERIFY2(slip.contains(text), qPrintable(text + u'\n' + slip));
        QVERIFY(!slip.contains(QStringLiteral("PAY PATIENT")));
        // The one line posted at the start of the test: reprinting writes nothing.
        QCOMPARE(posted(), 1);
    }

    // "Revoke" of a listed line: the screen's refusal for ZOVA's in-patients, nothing left of the line,
    // No, no transaction user, no right "22", no supervisor where the settings want one; else one
    // counter-entry carrying the typed reason, or "Allowed" and the supervisor after an approval, the
    // admission's room or "OPD/ER" for a visit.
    void aRevokeChecksThenWritesOneCounterEntry_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("setup");
        // A step is a kind, with an optional text or answer after a colon, in the order the
        // dialogs appear. The expected counter-entry reads room, patient type, remarks,
        // supervisor, quantity and amount; empty means that none may be written.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("counterEntry");
        const QString zova = QStringLiteral("info:Sorry, receivable update for Inpatients and ER patients is disabled.\r\n\r\n"
                                            "Please contact your IT department.");
        QTest::newRow("ZOVA in-patient") << "ZOVA" << "A1001" << "OR" << "" << QStringList{zova} << "";
        QTest::newRow("nothing left") << "H" << "A1001" << "OR" << "zero"
                                      << QStringList{"crit:Can't revoke this charge! The Total Amount is already zero(0)."} << "";
        QTest::newRow("No to the question") << "H" << "A1001" << "OR" << "" << QStringList{"ask:No"} << "";
        QTest::newRow("no user, then No") << "H" << "A1001" << "OR" << "" << QStringList{"ask:Yes", "unsigned:No"} << "";
        QTest::newRow("no right 22") << "H" << "A1001" << "OR" << ""
                                     << QStringList{"ask:Yes", "signOther", "info:Sorry, you don't have access right to revoke charges."}
                                     << "";
        QTest::newRow("OR line, supervisor by setting, none then No")
            << "H" << "A1001" << "OR" << "orSupervisor" << QStringList{"ask:Yes", "sign", "unsupervised:No"} << "";
        QTest::newRow("OR line, no supervisor needed") << "H" << "A1001" << "OR" << "" << QStringList{"ask:Yes", "sign"}
                                                       << "301|I|wrong item||-1|-900";
        // The supervisor is cancelled at first, the question is answered Yes, and the second
        // request is approved. The entry then carries "Allowed" and S01 in place of the typed
        // "wrong item".
        QTest::newRow("LB line, the hospital's supervisor, none then approved")
            << "H" << "A1001" << "LB" << "anySupervisor" << QStringList{"ask:Yes", "sign", "unsupervised:Yes", "supervise"}
            << "301|I|Allowed|S01|-1|-900";
        QTest::newRow("OR line of a visit") << "H" << "V1007B" << "OR" << "" << QStringList{"ask:Yes", "sign"}
                                            << "OPD/ER|O|wrong item||-1|-900";
    }
    void aRevokeChecksThenWritesOneCounterEntry()
    {
        QFETCH(QString, client);
        QFETCH(QString, idNum);
        QFETCH(QString, dept);
        QFETCH(QString, setup);
        QFETCH(QStringList, steps);
        QFETCH(QString, counterEntry);
        // The supervisor flag is written in each case, so it is off unless the setup is
        // "anySupervisor".
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?, "
                                           "IsAllowSupervisorCodeForCancellationOfCharges = ?"),
                            {client, setup == u"anySupervisor"}));
        if (setup == u"orSupervisor")
            QVERIFY(addSetting(m_r.db, QStringLiteral("ORRevenueSupervisorCancel")));
        // The patient is fixed to H1001 because both A1001 and V1007B belong to him. Item and slip
        // number stay the same too, so a second call with -1 and -900 brings the first line to
        // zero.
        const auto postLine = [&](double quantity, double amount, const QString &time) {
            return m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, "
                                              "Description, Quantity, Amount, Refnum, UserID, StationID, RecordStatus) "
                                              "VALUES (?, 'H1001', ?, ?, 'X100', 'Procedure X100', ?, ?, 'C090O', 'RN100', 'OR', '')"),
                               {idNum, time, dept, quantity, amount});
        };
        QVERIFY(postLine(1, 900, QStringLiteral("2026-12-21 08:00:00")));
        if (setup == u"zero")
            QVERIFY(postLine(-1, -900, QStringLiteral("2026-12-21 09:00:00")));
        const QString counted = QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Quantity < 0");
        // The "zero" setup has already posted a negative line, so the count starts at 1 there.
        // Only the difference after the click tells whether the revocation wrote an entry.
        const int before = m_r.db.scalar(counted).toInt();
        QVERIFY(openFor(idNum));
        controls::FlexGrid &list = m_r.grid("mshflexList");
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 2)).center());

        MessageScript script;
        const QString notRevoked = QStringLiteral("Selected charge(s) will not be revoked! \n");
        // Turns the steps into expected dialogs one by one; their order in the data row is the
        // order the screen must follow.
        for (const QString &step : steps) {
            const QString kind = step.section(u':', 0, 0);
            // Takes everything after the first colon, so a message may contain colons itself. For
            // a step without one, such as "sign", it is empty.
            const QString arg = step.section(u':', 1);
            const auto answer = arg == u"Yes" ? QMessageBox::Yes : QMessageBox::No;
            if (kind == u"info")
                script.expectMessage(arg, Notification, ui::Icon::Information);
            else if (kind == u"crit")
                script.expectMessage(arg, Notification, ui::Icon::Critical);
            else if (kind == u"ask")
                script.expectMessage(QStringLiteral("Are you sure you want to revoke this charge?"), QStringLiteral("Confirmation"),
                                     ui::Icon::Question, answer);
            else if (kind == u"unsigned") {
                // One step stands for two dialogs, the cancelled signing and the question that
                // follows it. The wording differs from the first question by the added first
                // sentence.
                validation::expectValidationCancelled(script);
                script.expectMessage(notRevoked + QStringLiteral("Are you sure you want to revoke this charge?"), Notification,
                                     ui::Icon::Information, answer);
            } else if (kind == u"sign")
                validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("wrong item"));
            else if (kind == u"signOther")
                validation::expectValidation(script, QStringLiteral("RN200"), QStringLiteral("other"), QStringLiteral("wrong item"));
            else if (kind == u"unsupervised") {
                // Closes the supervisor's dialog without a code. The question after it ends in
                // "this Charge(s)" and not "this charge", so it has a text of its own here.
                script.expectDialog<core::frmSupervisorAccessCode>([](core::frmSupervisorAccessCode &d) { d.reject(); });
                script.expectMessage(notRevoked + QStringLiteral("Are you sure you want to revoke this Charge(s)?"), Notification,
                                     ui::Icon::Information, answer);
            } else if (kind == u"supervise")
                validation::expectSupervisor(script, QStringLiteral("S01"), QStringLiteral("boss"));
        }
        m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption1"))->click();
        QVERIFY(script.done());
        const int written = m_r.db.scalar(counted).toInt() - before;
        // Exactly one entry, or none: a revocation that wrote its line twice would fail as well.
        QCOMPARE(written, counterEntry.isEmpty() ? 0 : 1);
        if (!counterEntry.isEmpty()) {
            QCOMPARE(rowsOf(m_r.db, QStringLiteral("SELECT RoomID, PatientType, Remarks, COALESCE(SupervisorID, ''), Quantity, Amount "
                                                   "FROM STATION..tbNurseLogBook WHERE Quantity < 0")),
                     counterEntry);
            // Holds after an approval by S01 too, so one approval can't be used for the next
            // revocation.
            QVERIFY(core::session().SupervisorID.isEmpty());
            // Heading, the original line and its counter-entry: revoking adds a line to the list
            // and leaves the charge itself in place.
            QCOMPARE(m_r.grid("mshflexList").Rows(), 3);
        }
        // Leaves out the ZOVA refusal, whose only step is an "info". Wherever the screen got as
        // far as its question or the zero message, "Reprint" must be off afterwards.
        if (steps.size() > 1 || steps.first().startsWith(u"ask") || steps.first().startsWith(u"crit"))
            QVERIFY(!m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption0"))->isEnabled());
    }

    // With MultiCancel, "Revoke" takes every ticked line: nothing ticked, ZOVA's in-patient, no right;
    // else one user and, where a ticked "OR" line needs one by the setting (as a single line would), one
    // supervisor for all, each line then its own counter-entry with its own department's AR group.
    void severalTickedLinesAreRevokedTogether_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("ticked");
        // An empty user means that no signing is expected, because the refusal comes before it.
        // RN200 does sign and is turned down after that.
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("orSupervisor");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("nothing ticked") << "H" << 0 << "" << false << "Please select items to revoke." << "";
        QTest::newRow("ZOVA in-patient") << "ZOVA" << 2 << "" << false
                                         << "Sorry, receivable update for Inpatients and ER patients is disabled.\r\n\r\n"
                                            "Please contact your IT department."
                                         << "";
        QTest::newRow("no right 22") << "H" << 2 << "RN200" << false << "Sorry, you don't have access right to revoke charges." << "";
        QTest::newRow("two lines, the typed reason") << "H" << 2 << "RN100" << false << "" << "wrong item\nwrong item";
        QTest::newRow("an OR line among them needs the supervisor") << "H" << 2 << "RN100" << true << "" << "Allowed\nAllowed";
    }
    void severalTickedLinesAreRevokedTogether()
    {
        QFETCH(QString, client);
        QFETCH(int, ticked);
        QFETCH(QString, user);
        QFETCH(bool, orSupervisor);
        QFETCH(QString, refusal);
        QFETCH(QString, remarks);
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}));
        QVERIFY(addSetting(m_r.db, QStringLiteral("MultiCancel")));
        if (orSupervisor)
            QVERIFY(addSetting(m_r.db, QStringLiteral("ORRevenueSupervisorCancel")));
        // One laboratory and one operating-room line on the same slip, so the supervisor setting
        // applies to just one of the two ticked lines.
        for (const auto &[dept, item, time] : {std::tuple{"LB", "CBC", "2026-12-21 08:00:00"}, {"OR", "P100", "2026-12-21 09:00:00"}})
            QVERIFY(m_r.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, "
                                               "Description, Quantity, Amount, Refnum, UserID, StationID, RecordStatus) "
                                               "VALUES ('A1001', 'H1001', ?, ?, ?, 'Line', 1, 500, 'C090O', 'RN100', 'OR', '')"),
                                {QString::fromLatin1(time), QString::fromLatin1(dept), QString::fromLatin1(item)}));
        QVERIFY(openFor());
        controls::FlexGrid &list = m_r.grid("mshflexList");
        // Takes the grid's row number and clicks the first column, which switches the tick; a
        // second click on the same row takes it off again.
        const auto tick = [&list](int row) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row - 1, 0)).center());
        };
        // Nothing ticked: the first line ticked and then unticked again.
        if (ticked == 0)
            tick(1);
        // With 0 the loop still runs once and unticks the line ticked above. With 2 it ticks rows
        // 1 and 2.
        for (int row = 1; row <= qMax(ticked, 1); ++row)
            tick(row);
        MessageScript script;
        // Unlike the revocation of a single line, no "Are you sure" question is queued here: the
        // signing is the first dialog.
        if (!user.isEmpty())
            validation::expectValidation(script, user, user == u"RN100" ? QStringLiteral("secret") : QStringLiteral("other"),
                                         QStringLiteral("wrong item"));
        if (orSupervisor)
            validation::expectSupervisor(script, QStringLiteral("S01"), QStringLiteral("boss"));
        if (!refusal.isEmpty())
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption1"))->click();
        QVERIFY(script.done());
        // The counter-entries come in item order, CBC before P100, one per line of text. Where the
        // revocation is refused the result is empty, and so is the expected text.
        QCOMPARE(rowsOf(m_r.db, QStringLiteral("SELECT Remarks FROM STATION..tbNurseLogBook WHERE Quantity < 0 ORDER BY ItemID")),
                 remarks);
        // Heading, the two charges and their two counter-entries.
        if (!remarks.isEmpty())
            QCOMPARE(list.Rows(), 5);
    }

    // A ticked line that another workstation reverses to zero after the tick is passed over with the
    // verification's message; the next ticked line is still revoked.
    void aTickedLineReversedMeanwhileIsSkippedAndTheNextRevoked()
    {
        QVERIFY(addSetting(m_r.db, QStringLiteral("MultiCancel")));
        // The user is a parameter, so a counter-entry posted by the other workstation can be told
        // from the one this screen writes.
        const QString post = QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, "
                                            "Quantity, Amount, Refnum, UserID, StationID, RecordStatus) "
                                            "VALUES ('A1001', 'H1001', ?, 'LB', ?, 'Line', ?, ?, 'C090O', ?, 'OR', '')");
        for (const auto &[item, time] : {std::pair{"CBC", "2026-12-21 08:00:00"}, {"ESR", "2026-12-21 09:00:00"}})
            QVERIFY(m_r.db.exec(post, {QString::fromLatin1(time), QString::fromLatin1(item), 1, 500, QStringLiteral("RN100")}));
        QVERIFY(openFor());
        controls::FlexGrid &list = m_r.grid("mshflexList");
        for (int row = 1; row <= 2; ++row)
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row - 1, 0)).center());
        // Written straight to the database after the ticks, so the list on the screen still shows
        // CBC as it was. Quantity 1 and -1 and amount 500 and -500 now add up to zero.
        QVERIFY(m_r.db.exec(post, {QStringLiteral("2026-12-21 10:00:00"), QStringLiteral("CBC"), -1, -500, QStringLiteral("ELSEWHERE")}));
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("wrong item"));
        // Comes after the signing, so the total is looked at again when the line's turn comes. The
        // text has a full stop where the single revocation has an exclamation mark.
        script.expectMessage(QStringLiteral("Can't revoke this charge. The Total Amount is already zero(0)."), Notification,
                             ui::Icon::Critical);
        m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption1"))->click();
        QVERIFY(script.done());
        // CBC has just the reversal made elsewhere and ESR the one signed by RN100; a second CBC
        // entry would mean that the charge had been reversed twice.
        QCOMPARE(rowsOf(m_r.db, QStringLiteral("SELECT ItemID, UserID FROM STATION..tbNurseLogBook WHERE Quantity < 0 ORDER BY ItemID")),
                 QStringLiteral("CBC|ELSEWHERE\nESR|RN100"));
        // Heading, two charges and two reversals. The one made elsewhere is counted too, so the
        // list was read anew.
        QCOMPARE(list.Rows(), 5);
    }

    // A supply saved here and revoked from the list: the stock card gets its return with the quantity
    // and amount negated and the revocation's mark, the billing adjustment the same, and the log book
    // nothing.
    void aSavedSupplyIsRevokedBackToStock()
    {
        QVERIFY(openFor());
        fillEntryLines(entry(), {line(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("10"), QStringLiteral("250"),
                                      QStringLiteral("CSOR"))});
        {
            // The block ends the save's script before the one for the revocation is made.
            MessageScript script;
            expectSigning(script);
            save()->click();
            QVERIFY(script.done());
        }
        controls::FlexGrid &list = m_r.grid("mshflexList");
        // Heading and the supply just saved, so the click below lands on that line.
        QCOMPARE(list.Rows(), 2);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 2)).center());
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure you want to revoke this charge?"), QStringLiteral("Confirmation"),
                             ui::Icon::Question, QMessageBox::Yes);
        // The reason typed here doesn't reach the stock card columns compared below; it turns up
        // as the remark of the billing adjustment.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("not used"));
        m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption1"))->click();
        QVERIFY(script.done());
        // In posting order the charge comes first with type C, then the return with type D under
        // the same slip number and location.
        QCOMPARE(rowsOf(m_r.db, QStringLiteral("SELECT ItemId, Quantity, Amount, RefNum, LocationID, RevenueID, TransType, PatientType "
                                               "FROM INVENTORY..tbInvStockcard ORDER BY SequenceNumber")),
                 QStringLiteral("S001|10|250|C100O|CSOR|CS|C|I\nS001|-10|-250|C100O|CSOR|CS|D|I"));
        QCOMPARE(rowsOf(m_r.db, QStringLiteral("SELECT IDNum, RevenueID, ItemID, Amount, Quantity, RefNum, Remarks FROM BILLING..tbBillAdjustInfo")),
                 QStringLiteral("A1001|CS|S001|-250|-10|C100O|not used"));
        QCOMPARE(m_r.db.count(QStringLiteral("STATION..tbNurseLogBook")), 0);
        // Read with both the charge of 10 and the return of 10 on the stock card.
        QCOMPARE(m_r.db.scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvent WHERE ItemID = 'S001'")).toDouble(), 500.0);
    }

    // A failure inside the save: the error box after the roll-back, nothing posted, the mark and the
    // counter as they were, the lines still there for another try.
    void aFailedSaveKeepsTheLinesAndPostsNothing()
    {
        QVERIFY(openFor());
        fillEntryLines(entry(), {line(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("2"), QStringLiteral("300")),
                                 line(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("10"), QStringLiteral("250"),
                                      QStringLiteral("CSOR"))});
        MessageScript script;
        script.expectMessage(Verify, QStringLiteral("Important Message"), ui::Icon::Information, QMessageBox::Yes);
        // The fault is armed during the signing, so the statements that opened the screen and
        // filled the grid are already past. The 6 counts statements, so a change to the ones the
        // save runs can move the failure to another step or past the end of the save.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                         [this] { m_r.db.conn().failStatement(6, db::Fault::Once); });
        script.expectErrorBox();
        save()->click();
        QVERIFY(script.done());
        // Withdrawn before the checks, which run queries on the same connection.
        m_r.db.conn().clearFault();
        QCOMPARE(posted(), 0);
        // The counter is back at 100 together with the postings, so a later try can still get that
        // number.
        QCOMPARE(counter(), 100);
        QCOMPARE(lateCharges(), 1);
        // Heading, the two typed lines and the blank row, unlike a completed save, which resets
        // the grid to two rows.
        QCOMPARE(grid().Rows(), 4);
        QVERIFY(save()->isEnabled());
        QVERIFY(!viewer());
    }

    // A save whose lines are all incomplete draws no number, posts and prints nothing, and resets.
    void aSaveOfNoCompleteLinePrintsNothing()
    {
        QVERIFY(openFor());
        ChargeLine incomplete = line(QStringLiteral("LB"), QStringLiteral("ESR"), QStringLiteral("1"), QString());
        incomplete.UnitPrice.clear();
        fillEntryLines(entry(), {incomplete});
        MessageScript script;
        // The question and the signing still come: a grid with incomplete lines isn't refused as
        // an empty one is.
        expectSigning(script);
        save()->click();
        QVERIFY(script.done());
        QCOMPARE(counter(), 100);
        QCOMPARE(posted(), 0);
        // The mark is cleared together with posted lines; as none was posted, the account keeps
        // it.
        QCOMPARE(lateCharges(), 1);
        // The grid is reset all the same, so the incomplete line is dropped although nothing was
        // saved.
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(!viewer());
    }
};

// The .moc file has to be included after it because the Q_OBJECT class is declared in this source
// file and not in a header.
SURGIVANT_TEST_MAIN(tst_LateChargesSave)
#include "tst_LateChargesSave.moc"
