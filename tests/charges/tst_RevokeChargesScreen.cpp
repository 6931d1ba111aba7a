/*
 * Revokes saved charges through the screen's own list and buttons and checks what the user is
 * asked and what lands in the database. A test seeds the hospital row and settings, opens the
 * screen, selects or marks rows, queues the expected boxes in a MessageScript and then starts the
 * revocation. The script is filled first because the dialogs are answered while the click is still
 * running. A revocation shows up as new rows of negative quantity, which the counting helpers look
 * for. The MultiCancel setting switches from the single form to the one with marked rows.
 */
#include "ChargeSlipFixture.h"
#include "ChargesScreens.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "clsPatientSearch.h"
#include "frmCharge.h"
#include "frmSupervisorAccessCode.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

using charges::frmCharge;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// Also the tail of the two messages that ask again after a cancelled dialog; those put their own
// sentence and a line break in front.
const QString AreYouSure = QStringLiteral("Are you sure you want to revoke this charge?");
// Typed into the validation dialog and read back from Remarks of the counter-entry.
const QString Reason = QStringLiteral("Charged twice");

// How far the dialogs of a single revocation go. The order matters: the test takes any value from
// Ask upwards as "the question was shown", so a step that stops earlier belongs before Ask.
enum Step { NoStep, Ask, Validate, Supervise, SuperviseCancelledTwice, CancelValidation };

} // namespace

class tst_RevokeChargesScreen : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Owns the screen through Qt's parent chain, so resetting it destroys the screen too. It is
    // null outside init() and cleanup().
    std::unique_ptr<QMainWindow> m_main;

    // Null until open() has created the screen. list() and button() go through this pointer
    // unchecked, so they may be used after a successful open() and no earlier.
    frmCharge *screen() const { return m_main->findChild<frmCharge *>(); }
    controls::FlexGrid &list() const { return *screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList")); }
    QPushButton *button(const char *name) const { return screen()->findChild<QPushButton *>(QString::fromLatin1(name)); }
    // Writes the hospital row for company 'H'. The client name selects client-specific rules: the
    // same package and user are refused for KAVIN and accepted for H.
    bool hospital(const QString &client, bool supervisorForCancellations = false)
    {
        return m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, "
                                        "IsAllowSupervisorCodeForCancellationOfCharges) VALUES ('H', ?, 1, ?)"),
                         {client, supervisorForCancellations});
    }
    // Opens the screen for the patient the seeded clearance and log rows use, then loads the list.
    // True means a header and at least two charges, since Rows() counts the header row as well.
    bool open(const QString &inOut = QStringLiteral("I"))
    {
        core::screens().open(QStringLiteral("frmCharge"), m_main.get(),
                             {{QStringLiteral("txtId"), QStringLiteral("2612001")}, {QStringLiteral("txtPno"), QStringLiteral("H2612001")},
                              {QStringLiteral("txtRoom"), QStringLiteral("301")},
                              {QStringLiteral("IdNum"), QStringLiteral("2612001")}, {QStringLiteral("HospNum"), QStringLiteral("H2612001")},
                              {QStringLiteral("InOut"), inOut}});
        if (!screen())
            return false;
        // The list is filled by this button, so a changed cell or a mark has to be set after
        // open().
        button("Command13")->click();
        return list().Rows() > 2;
    }
    // The listed row of the item (and package code).
    int rowOf(const QString &item, const QString &package = {})
    {
        // Starts at 1 to pass over the header. A quantity beginning with '-' is a counter-entry of
        // the same item, and taking it would select the revocation instead of the charge.
        for (int row = 1; row < list().Rows(); ++row)
            if (list().TextMatrix(row, 2) == item && list().TextMatrix(row, 10) == package && !list().TextMatrix(row, 4).startsWith(u'-'))
                return row;
        return -1;
    }
    void select(int row)
    {
        list().setRow(row);
        list().setCol(2);
        // Moving the current cell from code does not emit the view's clicked signal, so it is
        // emitted by hand to run the screen's click handler.
        Q_EMIT list().clicked(list().model()->index(row, 2));
    }
    bool arCodes()
    {
        // Both codes are for revenue 'OX' and differ in the department. The code found in a
        // counter-entry therefore tells which department was looked up: 'OR' gives AR-SINGLE, 'OX'
        // gives AR-MULTI.
        return m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES "
                                        "('OX', 'OR', '2', 'AR-SINGLE'), ('OX', 'OX', '2', 'AR-MULTI')"));
    }
    // Table and condition are pasted into the SQL as they are, so callers pass fixed text that is
    // already quoted.
    int countWhere(const QString &table, const QString &condition)
    {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition).toInt();
    }
    // A revocation adds a log row of negative quantity and leaves the charge in place, so these
    // rows count the revocations of charges that are not stock.
    int counterEntries() { return countWhere(QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("Quantity < 0")); }
    // Negative quantity on the stock card means goods going back to stock.
    int stockReturns() { return countWhere(QStringLiteral("INVENTORY..tbInvStockcard"), QStringLiteral("Quantity < 0")); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so no row sees what
    // another one wrote.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        // Users and rights are emptied first, so that the four users below are the ones that
        // count.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseUserRights")));
        // The bar-separated numbers are rights: 22 allows revoking and 38 is asked for KAVIN's
        // packages. RN100 has both, RN300 lacks 38, RN400 has neither, and SUP01 is the one who
        // approves as supervisor.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|22|38|")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN300"), QStringLiteral("other"), QStringLiteral("|22|")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN400"), QStringLiteral("none"), QStringLiteral("|3|")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("SUP01"), QStringLiteral("boss"), QStringLiteral("|29|")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // The slip supplies the charges that the tests look up by item code, such as P100, OX01,
        // D001, DR01 and PKG1.
        QVERIFY(saveChargeSlip(m_db.conn(), slipSave(everyLineKind())));
        // The minor set's stock item, which a revoked package line sends back.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, "
                                         "Quantity, Amount, LocationID) VALUES ('PKG1', 'CS', 'CS', 'S001', 4, 0, 'CSOR')")));
        // Pins the server time so that runs do not depend on the day. The clearance rows below are
        // dated 08:00 that morning, 75 minutes earlier.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(9, 15, 0)));
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        // The shared components take ownership here, so the search is connected first and the
        // local pointer is empty afterwards.
        core::sharedComponents().PatientSearch = std::move(search);
        charges::registerChargesScreens();
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea);
        m_main->resize(1200, 800);
        m_main->show();
    }
    // Tears down in reverse: the window with its screen goes first, then the search that holds the
    // connection, and the database last.
    void cleanup()
    {
        m_main.reset();
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    // The single revocation's checks, in their order: each refusal writes nothing.
    void theSingleRevocationsChecks_data()
    {
        // An empty setting or listedAmount means "leave as it is", and an empty refusal means no
        // such message. The values in the rows must follow the order and types of these columns.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("listedAmount");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("revoked");
        QTest::newRow("revoked") << "H" << "" << false << "P100" << "" << "" << "RN100" << int(Validate) << "" << true;
        // The refusal comes after the validation because the right that counts is that of the user
        // who validated, and RN400 holds 3 alone.
        QTest::newRow("no right 22") << "H" << "" << false << "P100" << "" << "" << "RN400" << int(Validate)
                                     << "Sorry, you don't have access right to revoke charges." << false;
        QTest::newRow("cleared by the OR")
            << "H" << "" << true << "P100" << "" << "" << "RN100" << int(NoStep)
            << "Patient is already cleared by (OR Department). If you have charges to make, notify the Billing staff "
               "immediately for further instructions."
            << false;
        QTest::newRow("package items may not be excluded")
            << "H" << "NoPackageItemExclude" << false << "PKG1" << "PKG1" << "" << "RN100" << int(NoStep)
            << "Sorry, you are not allowed to revoke package items." << false;
        // The 0 is written into the list and not into the database, so this refusal rests on the
        // listed amount.
        QTest::newRow("KAVIN package of amount 0") << "KAVIN" << "" << false << "PKG1" << "PKG1" << "0" << "RN100" << int(NoStep)
                                                   << "Sorry, this package is already revoked." << false;
        // RN300 has right 22 and gets past the first check, then fails on 38. The next row repeats
        // this for client H, where the package is revoked.
        QTest::newRow("KAVIN package without right 38") << "KAVIN" << "" << false << "PKG1" << "PKG1" << "" << "RN300"
                                                        << int(Validate) << "Sorry, you are not allowed to revoke packages." << false;
        QTest::newRow("other client's package with right 22") << "H" << "" << false << "PKG1" << "PKG1" << "" << "RN300"
                                                              << int(Validate) << "" << true;
        // Two cancels show that the approval is asked for again after a Yes; the third dialog is
        // then filled in.
        QTest::newRow("OR line needs a supervisor, cancelled twice")
            << "H" << "ORRevenueSupervisorCancel" << false << "P100" << "" << "" << "RN100" << int(SuperviseCancelledTwice)
            << "" << true;
        QTest::newRow("validation cancelled, then No") << "H" << "" << false << "P100" << "" << "" << "RN100"
                                                       << int(CancelValidation) << "" << false;
    }
    void theSingleRevocationsChecks()
    {
        QFETCH(QString, client);
        QFETCH(QString, setting);
        QFETCH(bool, cleared);
        QFETCH(QString, item);
        QFETCH(QString, package);
        QFETCH(QString, listedAmount);
        QFETCH(QString, user);
        QFETCH(int, lastStep);
        QFETCH(QString, refusal);
        QFETCH(bool, revoked);
        QVERIFY(hospital(client));
        if (!setting.isEmpty())
            QVERIFY(addSetting(m_db, setting));
        if (cleared)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, "
                                             "ClearedBy) VALUES ('2612001', 'OR', '2026-12-27 08:00:00', 'BILL1')")));
        QVERIFY(open());
        const int row = rowOf(item, package);
        QVERIFY(row > 0);
        if (!listedAmount.isEmpty())
            list().setTextMatrix(row, 5, listedAmount);
        select(row);
        // Both counts are taken just before the click, so the checks below see what this
        // revocation adds.
        const int before = counterEntries();
        const int returnsBefore = stockReturns();
        MessageScript script;
        if (lastStep >= Ask) {
            script.expectMessage(AreYouSure, Confirmation, ui::Icon::Question, QMessageBox::Yes);
            if (lastStep == CancelValidation) {
                validation::expectValidationCancelled(script);
                // Cancelling the validation brings the question back with another icon and a
                // leading sentence. Answering No ends the revocation with nothing written.
                script.expectMessage(QStringLiteral("Selected charge(s) will not be revoked! \n") + AreYouSure, Confirmation,
                                     ui::Icon::Information, QMessageBox::No);
            } else {
                // Picks the password given to the user in init(); a user other than RN100 and
                // RN300 gets RN400's.
                validation::expectValidation(script, user, user == u"RN100" ? QStringLiteral("secret")
                                                           : user == u"RN300"  ? QStringLiteral("other")
                                                                               : QStringLiteral("none"),
                                             Reason);
            }
            if (lastStep == SuperviseCancelledTwice) {
                for (int i = 0; i < 2; ++i) {
                    // Rejecting the supervisor dialog leads to a question whose Yes opens the
                    // dialog again, so each pass queues both.
                    script.expectDialog<core::frmSupervisorAccessCode>([](core::frmSupervisorAccessCode &d) { d.reject(); });
                    script.expectMessage(QStringLiteral("Selected charge was not revoked! \n") + AreYouSure, Confirmation,
                                         ui::Icon::Information, QMessageBox::Yes);
                }
                validation::expectSupervisor(script, QStringLiteral("SUP01"), QStringLiteral("boss"));
            }
        }
        // Queued last: a missing right is reported after the validation, and for the NoStep rows
        // this is the one box shown.
        if (!refusal.isEmpty())
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        // The click returns after its dialogs are closed, so the script and the database can be
        // checked right away.
        button("cmdOption1")->click();
        QVERIFY(script.done());
        QCOMPARE(counterEntries() - before, revoked ? 1 : 0);
        // Once the question was shown, cmdOption0 ends up disabled whether the charge was revoked
        // or not.
        if (lastStep >= Ask)
            QVERIFY(!button("cmdOption0")->isEnabled());
        if (!revoked)
            QCOMPARE(stockReturns(), returnsBefore);
        if (revoked && item == u"P100") {
            // No item is named in the query because this revocation left the one negative row.
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT Remarks FROM STATION..tbNurseLogBook WHERE Quantity < 0")).toString(), Reason);
            // COALESCE turns a missing supervisor into an empty text, which compares equal to
            // QString().
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT COALESCE(SupervisorID, '') FROM STATION..tbNurseLogBook WHERE Quantity < 0"))
                         .toString(),
                     lastStep == SuperviseCancelledTwice ? QStringLiteral("SUP01") : QString());
            // The approval covered this revocation only.
            QVERIFY(core::session().SupervisorID.isEmpty());
        }
        // A package line revoked singly sends its stock items back, tagged.
        if (revoked && item == u"PKG1")
            QCOMPARE(countWhere(QStringLiteral("INVENTORY..tbInvStockcard"), QStringLiteral("Quantity < 0 AND PackageID = 'PKG1'")), 1);
    }

    // Single form: an out-patient's counter-entry says "OPD/ER" and takes the AR code of the "OR" department; a stock line's goes back to stock and to
    // the billing adjustments with the listed numbers negated; the list shows both counter-entries.
    void theSingleFormsRoomAndStockLine()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(open(QStringLiteral("O")));
        // The codes go in after the list was loaded and are still found, so the lookup belongs to
        // the revocation and not to the loading.
        QVERIFY(arCodes());
        for (const QString &item : {QStringLiteral("OX01"), QStringLiteral("D001")}) {
            // The row is looked up anew for each item, because the first revocation adds its
            // counter-entry to the list and may shift the rows.
            select(rowOf(item));
            MessageScript script;
            script.expectMessage(AreYouSure, Confirmation, ui::Icon::Question, QMessageBox::Yes);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), Reason);
            button("cmdOption1")->click();
            QVERIFY(script.done());
        }
        // Two charges were revoked but one row is expected: the stock line D001 leaves no
        // counter-entry in this table.
        QCOMPARE(rowsOf(m_db, QStringLiteral("SELECT RoomID, ARCode, PatientType FROM STATION..tbNurseLogBook WHERE Quantity < 0")),
                 QStringLiteral("OPD/ER|AR-SINGLE|O"));
        // The listed 2 pieces and 700 come back as -2 and -700.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Quantity FROM BILLING..tbBillAdjustInfo")).toDouble(), -2.0);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Amount FROM BILLING..tbBillAdjustInfo")).toDouble(), -700.0);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RevenueID FROM BILLING..tbBillAdjustInfo")).toString(), QStringLiteral("PH"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvent WHERE ItemID = 'D001'")).toDouble(), 100.0);
        // Counts the listed counter-entries, one for OX01 and one for D001, which shows that the
        // list was loaded again.
        int negative = 0;
        for (int row = 1; row < list().Rows(); ++row)
            negative += list().TextMatrix(row, 4).startsWith(u'-') ? 1 : 0;
        QCOMPARE(negative, 2);
    }

    // Multi form: three marked rows, the second already revoked in full: the first and third are
    // revoked, the message shows once, the list comes back without marks.
    void theMultiFormPassesOverARowWithNothingLeft()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(addSetting(m_db, QStringLiteral("MultiCancel")));
        QVERIFY(open());
        const QStringList items{QStringLiteral("P100"), QStringLiteral("OX01"), QStringLiteral("DR01")};
        // Column 0 holds the mark: this character means marked and "q" means unmarked.
        for (const QString &item : items)
            list().setTextMatrix(rowOf(item), 0, QStringLiteral("\u00fe"));
        // Written after open(), so the list still shows OX01 as charged. The amount left is thus
        // read from the database when revoking: the -3 and -450 use up the charge on C100O.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, "
                                         "Quantity, Amount, Refnum, StationID, RecordStatus) VALUES ('2612001', 'H2612001', "
                                         "'2026-12-26 15:00:00', 'OX', 'OX01', 'Oxygen', -3, -450, 'C100O', 'OR', 'R')")));
        // Counted after the hand-written entry, so the 2 expected below are P100 and DR01.
        const int before = counterEntries();
        MessageScript script;
        // The form with marks skips the "Are you sure" question and validates once for all marked
        // rows.
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), Reason);
        script.expectMessage(QStringLiteral("Can't revoke this charge. The Total Amount is already zero(0)."), Notification,
                             ui::Icon::Critical);
        button("cmdOption1")->click();
        QVERIFY(script.done());
        QCOMPARE(counterEntries() - before, 2);
        for (int row = 1; row < list().Rows(); ++row)
            QCOMPARE(list().TextMatrix(row, 0), QStringLiteral("q"));
    }

    // Multi form: the admission's room and the line's own department for the AR code; like the single
    // form it stops for a cleared patient and for package lines that may not be excluded, and asks a
    // supervisor for an "OR" line where the setting says so.
    void theMultiForm_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("refusal");
        // RoomID, ARCode, SupervisorID and Remarks of the counter-entry joined by bars; empty
        // where nothing may be written.
        QTest::addColumn<QString>("written");
        // The screen is opened as an out-patient here as well, yet the room is 301 and not
        // "OPD/ER" as in the single form.
        QTest::newRow("room and AR code") << "" << false << "OX01" << "" << "" << "301|AR-MULTI||" + Reason;
        QTest::newRow("cleared by the OR")
            << "" << true << "OX01" << ""
            << "Patient is already cleared by (OR Department). If you have charges to make, notify the Billing staff "
               "immediately for further instructions."
            << "";
        QTest::newRow("package items may not be excluded") << "NoPackageItemExclude" << false << "PKG1" << "PKG1"
                                                           << "Sorry, you are not allowed to revoke package items." << "";
        // The AR code stays blank because arCodes() has codes for revenue 'OX' alone.
        QTest::newRow("OR line with a supervisor") << "ORRevenueSupervisorCancel" << false << "P100" << "" << ""
                                                   << "301||SUP01|" + Reason;
    }
    void theMultiForm()
    {
        QFETCH(QString, setting);
        QFETCH(bool, cleared);
        QFETCH(QString, item);
        QFETCH(QString, package);
        QFETCH(QString, refusal);
        QFETCH(QString, written);
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(arCodes());
        QVERIFY(addSetting(m_db, QStringLiteral("MultiCancel")));
        if (!setting.isEmpty())
            QVERIFY(addSetting(m_db, setting));
        if (cleared)
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, "
                                             "ClearedBy) VALUES ('2612001', 'OR', '2026-12-27 08:00:00', 'BILL1')")));
        QVERIFY(open(QStringLiteral("O")));
        list().setTextMatrix(rowOf(item, package), 0, QStringLiteral("\u00fe"));
        MessageScript script;
        if (refusal.isEmpty()) {
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"), Reason);
            if (setting == u"ORRevenueSupervisorCancel")
                validation::expectSupervisor(script, QStringLiteral("SUP01"), QStringLiteral("boss"));
        } else {
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        }
        button("cmdOption1")->click();
        QVERIFY(script.done());
        // For a refusal this compares with an empty text, so a single stray counter-entry would
        // fail the row.
        QCOMPARE(rowsOf(m_db, QStringLiteral("SELECT RoomID, COALESCE(ARCode, ''), COALESCE(SupervisorID, ''), Remarks "
                                             "FROM STATION..tbNurseLogBook WHERE Quantity < 0")),
                 written);
    }

    void nothingMarkedRevokesNothing()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(addSetting(m_db, QStringLiteral("MultiCancel")));
        QVERIFY(open());
        // click() does nothing on a disabled button. Enabling it by hand makes sure the handler's
        // own check for marks is reached.
        button("cmdOption1")->setEnabled(true);
        MessageScript script;
        script.expectMessage(QStringLiteral("Please select items to revoke."), Notification, ui::Icon::Information);
        button("cmdOption1")->click();
        QVERIFY(script.done());
        QCOMPARE(counterEntries(), 0);
    }

    // A failure in a revocation started by a double click shows the error box; nothing is written.
    void aFailureAfterADoubleClickShowsTheErrorBox()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(open());
        const int row = rowOf(QStringLiteral("D001"));
        list().setRow(row);
        MessageScript script;
        script.expectMessage(AreYouSure, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        // The fault is armed once the validation is through, so the login's own statements do not
        // use up the count. From the eighth statement on everything fails. The number depends on
        // how many statements a revocation runs, so adding or removing one moves the failure to
        // another step.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                         [this] { m_db.conn().failStatement(8, db::Fault::FromThenOn); });
        script.expectErrorBox();
        // Emitted by hand, as a double click cannot be caused by moving the current row.
        Q_EMIT list().doubleClicked(list().model()->index(row, 2));
        QVERIFY(script.done());
        // The fault hits later statements too, so it must be cleared before the counts below can
        // be read.
        m_db.conn().clearFault();
        QCOMPARE(stockReturns(), 0);
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbBillAdjustInfo")), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
SURGIVANT_TEST_MAIN(tst_RevokeChargesScreen)
#include "tst_RevokeChargesScreen.moc"
