/*
 * Checks what posting returned items writes and, above all, what it leaves alone when it is
 * refused or fails. One group of tests calls PostReturnedItems with a ReturnRun built by
 * fiveLines; the other works the frmReturn screen, with a MessageScript answering the dialogs.
 * Both end by counting rows in the stock card, the communication file, the billing adjustments and
 * the staged slip lines, and by reading the credit memo counter, which starts at 57. init sets up
 * patients, issues, two users and the session each time; hospital settings are loaded last, so a
 * test that changes them has to load them again.
 */
#include "ErrorOf.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReferenceDump.h"
#include "ReportPreview.h"
#include "ReturnPosting.h"
#include "ReturnRows.h"
#include "ReturnsFixture.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "WardRequestSave.h"
#include "WardRequestsScreens.h"
#include "Workstations.h"
#include "clsPatientSearch.h"
#include "frmReportMedicationsheet.h"
#include "frmReturn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>

using namespace ward_requests;
using namespace returns_fixture;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString Medicines = QStringLiteral("List of Issued Medicines");
const QString ReturnQuestion = QStringLiteral("Selected transaction(s) will not be saved. \nAre you sure you want to return "
                                              "this medicine(s)?");

// What a posting run may write, counted.
struct Written
{
    // Five of these are row counts; counter is the next credit memo number itself. remarked covers
    // any stock-card row with remarks.
    int returns = 0, communications = 0, adjustments = 0, staged = 0, remarked = 0, counter = 0;
    // QCOMPARE needs this to compare two snapshots as a whole.
    bool operator==(const Written &) const = default;
};
// QCOMPARE finds this overload through the namespace of Written and frees the result with
// delete[], hence qstrdup.
char *toString(const Written &w)
{
    return qstrdup(QStringLiteral("returns %1, communications %2, adjustments %3, staged %4, remarked %5, counter %6")
                       .arg(w.returns).arg(w.communications).arg(w.adjustments).arg(w.staged).arg(w.remarked).arg(w.counter)
                       .toLatin1()
                       .constData());
}

} // namespace

class tst_ReturnPosting : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    int count(const QString &sql) { return m_db.scalar(sql).toInt(); }
    Written written()
    {
        // The values fill Written by position, so their order has to follow the order of its
        // fields.
        return {count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE MovementType = 2")),
                count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")),
                count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo")),
                count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCreditMemoWork")),
                count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE Remarks IS NOT NULL")),
                count(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCounter"))};
    }
    // Five lines of the fixture's slips, one unit each.
    static ReturnRun fiveLines(bool supplies, bool noDirect, bool supervisor)
    {
        ReturnRun run;
        run.supplies = supplies;
        run.HospNum = QStringLiteral("H1");
        run.IdNum = QStringLiteral("A1");
        run.Doctor = QStringLiteral("REYES, JOSE");
        run.RoomID = QStringLiteral("201");
        // This is the number the run proposes. Posting returns the one it really used, which is
        // higher when 57 is already taken.
        run.CreditMemoNum = QStringLiteral("57");
        run.ValidatedUserID = QStringLiteral("RN100");
        run.SupervisorID = supervisor ? QStringLiteral("SUP01") : QString();
        // The supervisor's text ends in a blank, while the checks on stored rows look for Allowed
        // without it.
        run.ValidationRemarks = supervisor ? QStringLiteral("Allowed ") : QStringLiteral("WRONG DOSE");
        run.StationCode = QStringLiteral("OR");
        run.NoDirectReturnSupplies = noDirect;
        // The signed-in user and the validated user are separate fields, so a test can make one of
        // them unknown and leave the other valid.
        run.SignedIn = {QStringLiteral("RN100"), requestingRight(supplies ? QStringLiteral("CS") : QStringLiteral("PH"))};
        // 10001 is on two slips, so a line is told apart by slip and code together. The same
        // pharmacy slips serve the supplies mode, where only the mode, the right and the expected
        // revenue and location differ.
        const std::pair<const char *, const char *> items[] = {
            {"10001", "PH-1"}, {"10002", "PH-1"}, {"10001", "PH-2"}, {"10003", "PH-2"}, {"10004", "PH-3"}};
        for (const auto &[code, slip] : items)
            run.lines.append({QString::fromLatin1(slip), QString::fromLatin1(code), QStringLiteral("ITEM ") + QString::fromLatin1(code),
                              QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10.00")});
        return run;
    }
    void open(MessageScript &script, std::function<void(frmReturn &)> fill, bool supplies = false)
    {
        // The handler is queued before the screen opens, because fill works on the form while the
        // dialog is up.
        script.expectDialog<frmReturn>(std::move(fill));
        core::screens().open(QStringLiteral("frmReturn"), nullptr,
                             {{QStringLiteral("isCSRMode"), supplies}, {QStringLiteral("PatientID"), QStringLiteral("A1")},
                              {QStringLiteral("ReturnOrAdjustment"), 1}});
    }
    static void pickAndReturn(MessageScript &script, frmReturn &form, int row, const QString &code, const QString &slip,
                              const QString &quantity, const QString &title = Medicines)
    {
        // The pick needs the Code cell to be current. The first Enter moves on to the quantity,
        // and the second one enters it.
        click(form, row, ReturnCodeColumn);
        // The list has another title for supplies, so callers in that mode must pass it.
        pickIssued(script, title, code, slip);
        QTest::keyClick(grid(form).editor(), Qt::Key_Return);
        QTest::keyClicks(grid(form).editor(), quantity);
        QTest::keyClick(grid(form).editor(), Qt::Key_Return);
    }
    static void expectSlip(MessageScript &script, QString &dump)
    {
        // dump is filled by reference when the viewer appears, so the caller's string has to live
        // until then; the tests declare it outside the form's handler.
        script.expectDialog<reports::frmReportMedicationsheet>([&dump](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Reprint Credit Memo Slip"));
            // The text is taken before reject closes the viewer, which lets the posting that
            // opened it go on.
            dump = viewer.CRViewer1->document()->dump();
            viewer.reject();
        });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        registerWardRequestScreens();
        QVERIFY(addPatients(m_db));
        QVERIFY(addIssues(m_db));
        QVERIFY(addItem(m_db, QStringLiteral("50002"), QStringLiteral("GAUZE"), QStringLiteral("21"), 5, 7.8));
        // The direct save takes every return back to the pharmacy.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand) VALUES ('50001', '20', 0)")));
        // In supplies mode fiveLines returns these four items to location 21, so each gets a stock
        // row there, with nothing on hand.
        for (const char *item : {"10001", "10002", "10003", "10004"})
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand) VALUES (?, '21', 0)"),
                              {QString::fromLatin1(item)}));
        // Only the two users added next remain, which makes any other ID an unknown one.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|1|22|29|")));
        // SUP01 holds 22 and 29 but not 1, so the same user can approve a return and still be
        // refused as the one signed in. The names appear on the slip as Lim, Rosa.
        QVERIFY(validation::addUser(m_db, QStringLiteral("SUP01"), QStringLiteral("boss"), QStringLiteral("|22|29|"),
                                    QStringLiteral("29"), QStringLiteral("Lim"), QStringLiteral("Rosa"), QString()));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(startComponents(m_db));
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        QString admission = QStringLiteral("A1");
        // The search is given the patient before it is moved into the shared components, where the
        // screen can use it.
        QVERIFY(search->ValidateAdmission(admission));
        core::sharedComponents().PatientSearch = std::move(search);
        core::session().CurrentPatient.InOut = QStringLiteral("I");
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
        // The pinned clock keeps the printed slip the same from day to day, as one test compares
        // it with a stored reference.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        // Tests that alter a setting later call this again, since what is loaded here does not
        // follow the tables.
        core::LoadHospitalSettings();
    }
    void cleanup() { m_db.close(); }

    // Below the screen the posting tests the signed-in user's right "1" that opened the pharmacy or
    // supplies menu (with the chart's words for each), posts in the name of an operating-room user only
    // and takes a supervisor's approval from a supervisor only; a refusal writes nothing.
    void thePostingTestsTheRightsWhoeverCalls_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("refusal");
        // The user exists but lacks right 1. The supplies row below uses an unknown ID instead and
        // expects that menu's own wording.
        QTest::newRow("medicines, signed in without 1") << false << "SUP01" << "RN100" << ""
                                                        << "Sorry, you don't have access right to request medicines.";
        QTest::newRow("supplies, signed in as nobody known") << true << "NOBODY" << "RN100" << ""
                                                             << "Sorry, you don't have access right to Request Central Supplies.";
        QTest::newRow("in the name of nobody known") << false << "RN100" << "NOBODY" << ""
                                                     << "Unauthorized User for this department(OR-Operating Room)";
        QTest::newRow("approved by nobody known") << false << "RN100" << "RN100" << "NOBODY"
                                                  << "Sorry, you don't have supervisory rights.";
    }
    void thePostingTestsTheRightsWhoeverCalls()
    {
        QFETCH(bool, supplies);
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, supervisor);
        QFETCH(QString, refusal);
        // The run starts out valid and only the three IDs are replaced, so the refusal can come
        // from nothing else. An empty supervisor means that no approval is claimed.
        ReturnRun run = fiveLines(supplies, false, false);
        run.SignedIn.UserID = signedIn;
        run.ValidatedUserID = user;
        run.SupervisorID = supervisor;
        const Written before = written();
        const db::DbError e = errorOf([&] { PostReturnedItems(m_db.conn(), run); });
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        // The snapshot includes the counter, so a refused run must not use up a number either.
        QCOMPARE(written(), before);
    }

    // A failure at any statement of a five-line run, in either mode, with or without the department
    // posting the returns itself: nothing is stored, the counter and the user's staged lines stay.
    void aFaultAnywhereStoresNothing_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::addColumn<bool>("noDirect");
        QTest::addColumn<bool>("supervisor");
        QTest::newRow("pharmacy, with a reason") << false << false << false;
        QTest::newRow("central supply, approved by a supervisor") << true << false << true;
        QTest::newRow("pharmacy, the department posts") << false << true << false;
        QTest::newRow("central supply, the department posts") << true << true << true;
    }
    void aFaultAnywhereStoresNothing()
    {
        QFETCH(bool, supplies);
        QFETCH(bool, noDirect);
        QFETCH(bool, supervisor);
        // One staged line from an earlier slip belongs to the same user. A failed run has to leave
        // it, and a successful one replaces it: staged ends at 5, not 6.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvCreditMemoWork (UserID, RefNum, IdNum, Description) "
                                         "VALUES ('RN100', '57', 'A1', 'AN EARLIER SLIP')")));
        const ReturnRun run = fiveLines(supplies, noDirect, supervisor);
        const Written before = written();
        int k = 1;
        for (;; ++k) {
            // Each round makes a later statement fail: the first, then the second, and so on. The
            // loop ends when k lies beyond the last statement and the run gets through.
            m_db.conn().failStatement(k);
            try {
                PostReturnedItems(m_db.conn(), run);
                break;
            } catch (const db::DbError &) {
            }
            // Compared after every failure, so the same run can be tried again from an unchanged
            // database.
            QCOMPARE(written(), before);
            // Stops a run that fails for some other reason from looping without end.
            QVERIFY2(k < 200, "the run never got through");
        }
        // The last fault was set for a statement the run did not reach, so it is taken away before
        // the checks send queries of their own.
        m_db.conn().clearFault();
        // Proves that the loop really covered the lines. When returns are posted directly k must
        // exceed 20, so at least 20 statements were failed one by one; when the department posts,
        // the bound is 5.
        QVERIFY(k > 5 * (noDirect ? 1 : 4));
        const Written after = written();
        // When the department posts, the stock card and billing stay untouched; the communication
        // rows and the staged lines are still written, and the counter still moves from 57 to 58.
        QCOMPARE(after.returns, noDirect ? 0 : 5);
        QCOMPARE(after.communications, 5);
        QCOMPARE(after.adjustments, noDirect ? 0 : 5);
        QCOMPARE(after.staged, 5);
        QCOMPARE(after.remarked, noDirect ? 0 : 5);
        QCOMPARE(after.counter, 58);
        const QString revenue = supplies ? QStringLiteral("CC") : QStringLiteral("PC");
        // count takes plain SQL without parameters, so the question mark is replaced by the quoted
        // revenue code.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE CreditMemoNum = '57' "
                                      "AND RevenueID = ?").replace(u'?', u'\'' + revenue + u'\'')),
                 5);
        if (!noDirect) {
            // Supplies go to location 21 and medicines to 20. The remark is the supervisor's text
            // when there is one, otherwise the reason given.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = '57' AND LocationID = '%1' "
                                          "AND RevenueID = '%2' AND Remarks = '%3'")
                               .arg(supplies ? "21" : "20", revenue, supervisor ? "Allowed" : "WRONG DOSE")),
                     5);
            // COALESCE lets a null supervisor and an empty one both count as none.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE COALESCE(SupervisorID, '') = '%1'")
                               .arg(supervisor ? "SUP01" : "")),
                     5);
        }
    }

    // A run reads the server's clock and the user's rights once however many lines it posts, stamps
    // every stock-card row with that one time and writes the credit memo's remarks once onto all of them.
    void aRunReadsTheClockAndTheRightsOnce()
    {
        // An empty time lifts the clock pinned in init, so the run has to ask the server and the
        // reads can be counted.
        m_db.conn().setFixedServerTime({});
        StatementLog log(m_db.conn());
        QCOMPARE(PostReturnedItems(m_db.conn(), fiveLines(false, false, false)), QStringLiteral("57"));
        // Stopped before the checks, whose own queries would otherwise be logged.
        log.stop();
        QCOMPARE(log.clockReads(), 1);
        // Zero reads are accepted as well; what must not happen is one read per line.
        QVERIFY2(log.count(QStringLiteral("SELECT"), QStringLiteral("tbNurseUserRights")) <= 1,
                 qPrintable(QString::number(log.count(QStringLiteral("SELECT"), QStringLiteral("tbNurseUserRights")))));
        // A single update has to reach all five rows, which the last check of this test confirms
        // by their remarks.
        QCOMPARE(log.count(QStringLiteral("UPDATE"), QStringLiteral("SET Remarks")), 1);
        // Rows stamped from separate clock reads could differ, so one distinct time backs up the
        // count of reads.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = '57'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = '57' AND Remarks = 'WRONG DOSE'")),
                 5);
    }

    // A number another workstation put on the stock card is passed over; twenty workstations posting
    // at once draw twenty numbers, one per run on all of its lines.
    void workstationsDrawDistinctNumbers()
    {
        // The stock card now holds 57 while the counter still offers it. The run has to take 58
        // and leave the counter at 59.
        QVERIFY(addIssue(m_db, {"PH-0", "10004", 1, 10, "PC", "20", 2, "57"}));
        QCOMPARE(PostReturnedItems(m_db.conn(), fiveLines(false, false, false)), QStringLiteral("58"));
        QCOMPARE(count(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCounter")), 59);

        // Each workstation gets an admission of its own with one unit issued, so the runs compete
        // for the number and not for the stock.
        for (int i = 0; i < 20; ++i)
            QVERIFY(addIssue(m_db, {"PH-W", "10001", 1, 12.5, "PH", "20"}, QStringLiteral("W%1").arg(i)));
        // Sized beforehand, so each workstation writes only its own element and the list does not
        // grow while they run.
        QStringList numbers(20);
        const QStringList errors = runWorkstations(m_db, 20, [&numbers](db::Connection &c, int i) {
            ReturnRun run = fiveLines(false, false, false);
            run.IdNum = QStringLiteral("W%1").arg(i);
            run.lines = {{QStringLiteral("PH-W"), QStringLiteral("10001"), QStringLiteral("ITEM"), QStringLiteral("1"),
                          QStringLiteral("1"), QStringLiteral("12.50")}};
            // The second line repeats the first with quantity 0. The run then has two lines
            // without asking for more than the one unit issued.
            run.lines.append(run.lines.first());
            run.lines.last().QtyReturned = QStringLiteral("0");
            numbers[i] = PostReturnedItems(c, run);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 20);
        // Twenty runs starting from 59 leave 79, so no number was skipped or drawn twice.
        QCOMPARE(count(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCounter")), 79);
        // This shows that the runs differ from each other; the grouped query after it shows that
        // within each admission the returned rows carry one number.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT CreditMemoNum) FROM INVENTORY..tbInvStockcard WHERE IDNum LIKE 'W%'")), 20);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT IDNum FROM INVENTORY..tbInvStockcard WHERE MovementType = 2 "
                                      "AND IDNum LIKE 'W%' GROUP BY IDNum HAVING COUNT(DISTINCT CreditMemoNum) = 1) x")),
                 20);
    }

    // Two workstations returning the last unit of a slip at once: one is credited, the other refused
    // with nothing written.
    void theLastUnitIsCreditedOnce()
    {
        // Atomic because both workstations may reach the handler at the same time.
        std::atomic<int> refused = 0;
        const QStringList errors = runWorkstations(m_db, 2, [&refused](db::Connection &c, int) {
            ReturnRun run = fiveLines(false, false, false);
            run.lines = {{QStringLiteral("PH-2"), QStringLiteral("10001"), QStringLiteral("ITEM"), QStringLiteral("1"),
                          QStringLiteral("1"), QStringLiteral("12.50")}};
            try {
                // Only ReturnRefused is caught here. Another exception leaves the lambda and has
                // to show up in errors, so a deadlock or a failed write cannot pass for the
                // expected refusal.
                PostReturnedItems(c, run);
            } catch (const ReturnRefused &) {
                ++refused;
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(refused.load(), 1);
        // Exactly one row in each table shows that the refused run left neither a stock-card row
        // nor a message to the department.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE MovementType = 2")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), 1);
    }

    // Post from the screen: the reason and the validated user go everywhere, the slip lists the staged
    // lines under the number used, and the screen loads again for the next return.
    void postFromTheScreen()
    {
        MessageScript script;
        QString slip;
        open(script, [&](frmReturn &form) {
            pickAndReturn(script, form, 1, QStringLiteral("10001"), QStringLiteral("PH-1"), QStringLiteral("2"));
            pickAndReturn(script, form, 2, QStringLiteral("10003"), QStringLiteral("PH-2"), QStringLiteral("4"));
            // The dialogs are queued in the order Post raises them, first the validation and then
            // the slip. The reason is typed in small letters and stored in capitals.
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("wrong dose"));
            expectSlip(script, slip);
            // A total must be showing before the post, or the check for an empty one afterwards
            // would prove nothing.
            QVERIFY(!label(form, 6).trimmed().isEmpty());
            // By the time click returns, the validation and the slip have both been handled, so
            // the script can be checked at once.
            button(form, "cmdPrintSave")->click();
            QVERIFY(script.done());
            // The next credit memo starts empty, with no total of the one just posted.
            QCOMPARE(label(form, 5), QStringLiteral(" 58"));
            QCOMPARE(grid(form).TextMatrix(1, ReturnCodeColumn), QString());
            QCOMPARE(label(form, 6), QString());
            QVERIFY(!button(form, "cmdPrintSave")->isEnabled());
            // An approval must not stay in the session and carry over to the next credit memo.
            QVERIFY(core::session().SupervisorID.isEmpty());
            // Only one question is expected, because nothing is unsaved after the reload.
            script.expectMessage(QStringLiteral("Are you sure to leave this window?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            button(form, "cmdClose")->click();
        });
        QVERIFY(script.done());
        QVERIFY(matchesReference(slip, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("cm_slip_after_post")));
        // Both returned lines must carry the validated user in UserID and ReturnedBy, along with
        // the reason.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = '57' AND UserID = 'RN100' "
                                      "AND ReturnedBy = 'RN100' AND Remarks = 'WRONG DOSE'")),
                 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE RefNum = '57' AND Remarks = 'WRONG DOSE' "
                                      "AND COALESCE(SupervisorID, '') = ''")),
                 2);
    }

    // The direct save, which nothing shows: the rows as the grid holds them, under the signed-in user,
    // the pharmacy's return revenue and location whatever the mode, no billing, no slip, no reload; a
    // failure shows the common error box and stores nothing.
    void theDirectSave_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::newRow("saved") << false;
        QTest::newRow("a failing write") << true;
    }
    void theDirectSave()
    {
        QFETCH(bool, fault);
        MessageScript script;
        open(script, [&](frmReturn &form) {
            pickAndReturn(script, form, 1, QStringLiteral("50001"), QStringLiteral("CS-1"), QStringLiteral("2"),
                          QStringLiteral("List of Issued Supplies"));
            if (fault) {
                // The fault comes at COMMIT, before the engine sees it, so every row has been
                // written by then and has to be undone.
                m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::Other, db::FaultPoint::BeforeEngine);
                script.expectErrorBox();
            }
            // Called directly, since no visible control leads to it.
            form.cmdSave_Click();
            QVERIFY(script.done());
            // In both cases the form stays as it was: the button is still enabled and the number
            // still reads 57, even after a save that moved the counter to 58.
            QVERIFY(!button(form, "cmdPrintSave")->isEnabled());
            QCOMPARE(label(form, 5), QStringLiteral(" 57"));
            script.expectMessage(QStringLiteral("Are you sure to leave this window?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            // The entered line is still on the grid, so closing asks a second time, about unsaved
            // entry.
            script.expectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), Confirmation, ui::Icon::Question,
                                 QMessageBox::Yes);
            button(form, "cmdClose")->click();
        }, true);
        QVERIFY(script.done());
        // The screen was opened for supplies, yet the row is expected with the pharmacy's PC and
        // location 20.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE MovementType = 2 AND UserID = 'RN100' "
                                      "AND RevenueID = 'PC' AND LocationID = '20' AND CreditMemoNum = '57'")),
                 fault ? 0 : 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RevenueID = 'PC'")), fault ? 0 : 1);
        QCOMPARE(written().adjustments, 0);
        QCOMPARE(written().staged, 0);
        QCOMPARE(written().counter, fault ? 57 : 58);
    }

    // A number another workstation used meanwhile is passed over: every line and the slip carry the one
    // posted under, and the screen loads again with the counter's next.
    void postMovesPastAUsedNumber()
    {
        MessageScript script;
        QString slip;
        open(script, [&](frmReturn &form) {
            // The number shown is the counter's at the time of loading; it is not reserved for
            // this screen.
            QCOMPARE(label(form, 5), QStringLiteral(" 57"));
            pickAndReturn(script, form, 1, QStringLiteral("10001"), QStringLiteral("PH-1"), QStringLiteral("1"));
            pickAndReturn(script, form, 2, QStringLiteral("10002"), QStringLiteral("PH-1"), QStringLiteral("1"));
            // Put on the stock card after the screen has loaded, so only the posting itself can
            // notice that 57 is gone.
            QVERIFY(addIssue(m_db, {"PH-0", "10004", 1, 10, "PC", "20", 2, "57"}));
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("spare"));
            expectSlip(script, slip);
            button(form, "cmdPrintSave")->click();
            QVERIFY(script.done());
            // Posted under 58, so the reload offers 59.
            QCOMPARE(label(form, 5), QStringLiteral(" 59"));
            script.expectMessage(QStringLiteral("Are you sure to leave this window?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            button(form, "cmdClose")->click();
        });
        QVERIFY(script.done());
        // The slip has to print the number really used, not the 57 the screen showed when Post was
        // clicked.
        QVERIFY(slip.contains(u"bold \"58\""));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = '58'")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCreditMemoWork WHERE RefNum = '58' AND UserID = 'RN100'")), 2);
    }

    // Post's refusals and choices, each ending with what it stored.
    void postsEdgeCases_data()
    {
        QTest::addColumn<QString>("path");
        // stored counts return rows on the stock card only, which is why the department's posting
        // expects 0 although it does write a message.
        QTest::addColumn<int>("stored");
        QTest::newRow("No to the validation") << "no validation" << 0;
        QTest::newRow("a zero-amount row, Yes") << "zero yes" << 0;
        // Answering No leaves out the row with quantity 0 and posts the other one. Yes goes back
        // to the entry and posts nothing.
        QTest::newRow("a zero-amount row, No") << "zero no" << 1;
        QTest::newRow("approved by a supervisor") << "supervisor" << 1;
        QTest::newRow("the department posts") << "department" << 0;
        QTest::newRow("central supply") << "supplies" << 1;
    }
    void postsEdgeCases()
    {
        QFETCH(QString, path);
        const bool supplies = path == u"supplies";
        if (path == u"supervisor")
            QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowSupervisorCodeForCancellationOfCharges = 1")));
        if (path == u"department")
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), QStringLiteral("NoDirectReturnSupplies")},
                                                                         {QStringLiteral("value"), QStringLiteral("1")}}));
        // init has already loaded the settings, so the two changes above take effect only after
        // loading again.
        core::LoadHospitalSettings();
        MessageScript script;
        QString slip;
        open(script, [&](frmReturn &form) {
            if (supplies)
                pickAndReturn(script, form, 1, QStringLiteral("50001"), QStringLiteral("CS-1"), QStringLiteral("1"),
                              QStringLiteral("List of Issued Supplies"));
            else
                pickAndReturn(script, form, 1, QStringLiteral("10001"), QStringLiteral("PH-1"), QStringLiteral("1"));
            if (path.startsWith(u"zero"))
                pickAndReturn(script, form, 2, QStringLiteral("10002"), QStringLiteral("PH-1"), QStringLiteral("0"));
            if (path == u"no validation") {
                // A cancelled validation leads to the return question, and answering it with No
                // ends the attempt with nothing posted.
                validation::expectValidationCancelled(script);
                script.expectMessage(ReturnQuestion, Confirmation, ui::Icon::Question, QMessageBox::No);
            } else {
                validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("spare"));
            }
            // The supervisor is asked for after the user's own validation, so this is queued
            // second.
            if (path == u"supervisor")
                validation::expectSupervisor(script, QStringLiteral("SUP01"), QStringLiteral("boss"));
            if (path.startsWith(u"zero"))
                script.expectMessage(QStringLiteral("Row 2 can't be saved. Please enter the quantity to be returned. Do you want to "
                                                    "enter the quantity now?"),
                                     Confirmation, ui::Icon::Critical, path == u"zero yes" ? QMessageBox::Yes : QMessageBox::No);
            // Two paths end without posting. The department's path does post but prints no slip,
            // so none is expected there.
            const bool posts = path != u"no validation" && path != u"zero yes";
            if (posts && path != u"department")
                expectSlip(script, slip);
            button(form, "cmdPrintSave")->click();
            QVERIFY(script.done());
            // The button stays enabled only when the validation was declined. After a post the
            // screen has been loaded empty, and after Yes to the zero row it is disabled although
            // the lines are still there.
            QCOMPARE(button(form, "cmdPrintSave")->isEnabled(), path == u"no validation");
            script.expectMessage(QStringLiteral("Are you sure to leave this window?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            // Together with the next condition this covers both paths that posted nothing: their
            // lines are still on the grid, so closing asks once more.
            if (!posts && path != u"no validation")
                script.expectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), Confirmation, ui::Icon::Question,
                                     QMessageBox::Yes);
            if (path == u"no validation")
                script.expectMessage(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), Confirmation, ui::Icon::Question,
                                     QMessageBox::Yes);
            button(form, "cmdClose")->click();
        }, supplies);
        QVERIFY(script.done());
        QTEST(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE MovementType = 2")), "stored");
        // The department still has to learn of the return, so one communication row is written
        // under 57.
        if (path == u"department")
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE CreditMemoNum = '57'")), 1);
        if (path == u"supervisor") {
            // The approval has to reach billing with the supervisor's ID, and the slip with the
            // remark and the supervisor's name.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE SupervisorID = 'SUP01' AND Remarks = 'Allowed'")), 1);
            QVERIFY(slip.contains(u"\"Allowed\""));
            QVERIFY(slip.contains(u"Lim, Rosa"));
        }
        // Posted from the screen, supplies keep their own revenue CC and location 21, unlike in
        // the direct save.
        if (supplies)
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE MovementType = 2 AND RevenueID = 'CC' "
                                          "AND LocationID = '21'")),
                     1);
    }
};

SURGIVANT_TEST_MAIN(tst_ReturnPosting)
#include "tst_ReturnPosting.moc"
