/*
 * Checks the revocation of posted charge lines against a real database: who may revoke, what the
 * counter-entries contain, and that a revocation happens wholly or not at all, and once only.
 * Before each test one slip with every kind of line is posted, along with users of differing
 * rights. The tests then revoke lines of that slip through revokeChargeLine() and compare the
 * tables before and after. A refusal or fault arrives as a DbError, whereas a line that is already
 * revoked is an ordinary outcome, NothingLeft.
 */
#include "ChargeSlipFixture.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "RevokeCharges.h"
#include "ScreenRights.h"
#include "TestMain.h"
#include "revoke_queries.h"
#include "Workstations.h"

using charges::LineRevocation;
using charges::RevocationOutcome;
using charges::revokeChargeLine;

namespace {

// The tables that snapshot() reads in full. A table that a revocation newly writes to must be
// added here, or the tests for refusals and faults would not notice rows left behind in it.
const QStringList writtenTables{QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("INVENTORY..tbInvStockcard"),
                                QStringLiteral("BILLING..tbBillAdjustInfo")};

// Builds the request for one line of the posted slip. Quantity and amount are passed as they were
// charged, positive; the revocation itself negates them. Callers with a stock line also pass the
// location, while services and packages leave it empty.
LineRevocation revocation(const QString &dept, const QString &item, const QString &quantity, const QString &amount,
                          const QString &location = {})
{
    LineRevocation r;
    charges::ChargeRevocation &c = r.Record;
    c.HospNum = QStringLiteral("H2612001");
    c.IDNum = QStringLiteral("2612001");
    c.ItemID = item;
    c.Amount = amount;
    c.Quantity = quantity;
    c.TransDate = QStringLiteral("12/27/2026 09:15:00 AM");
    c.RevenueID = dept;
    c.UserID = QStringLiteral("RN100");
    c.PatientType = QStringLiteral("I");
    c.RoomID = QStringLiteral("301");
    c.ChargeSlip = QStringLiteral("C100O");
    c.ARCode = QStringLiteral("AR-OR");
    c.SupervisorID = QStringLiteral("SUP01");
    c.Remarks = QStringLiteral("Wrong patient");
    r.LocationID = location;
    r.StockRoom = QStringLiteral("301");
    // Deliberately someone other than the Record's UserID, so a test can tell which of the two an
    // entry was written under: a package's stock items carry this one.
    r.PackageItemsUser = QStringLiteral("RN200");
    return r;
}

LineRevocation packageRevocation()
{
    LineRevocation r = revocation(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("1"), QStringLiteral("3000"));
    // The supply inside the package: 4 of S001 at amount 0, as its price is contained in the
    // package's 3000. It has its own location, since the package line has none.
    r.PackageItems = {{QStringLiteral("CS"), QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("4"),
                       QStringLiteral("0"), QStringLiteral("CSOR"), QStringLiteral("PKG1")}};
    r.PackageID = QStringLiteral("PKG1");
    return r;
}

// One posted line of the fixture's slip by its kind: "stock" (a medicine), "package" (with its supply),
// any other a service.
LineRevocation revocationOfKind(const QString &kind)
{
    if (kind == u"stock")
        return revocation(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("2"), QStringLiteral("700"),
                          QStringLiteral("PHOR"));
    if (kind == u"package")
        return packageRevocation();
    return revocation(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"), QStringLiteral("15000"));
}

} // namespace

class tst_RevokeCharges : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Fills in this test's database; the leading :: reaches the shared function of the same name,
    // which this member hides.
    QString rowsOf(const QString &sql, const db::Params &params = {}) { return ::rowsOf(m_db, sql, params); }
    // Puts the state that a revocation may change into one text: all columns of the written
    // tables, and the stock on hand of each item. Two equal snapshots mean that neither an entry
    // nor a stock level differs.
    QString snapshot()
    {
        QString all;
        for (const QString &table : writtenTables)
            all += rowsOf(QStringLiteral("SELECT * FROM ") + table) + u'\n';
        return all + rowsOf(QStringLiteral("SELECT ItemID, OnHand FROM INVENTORY..tbInvent ORDER BY ItemID"));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        // The slip is posted after the station's data is in place, and every revocation below
        // refers to its lines, such as P100 of 1 × 15000.
        QVERIFY(saveChargeSlip(m_db.conn(), slipSave(everyLineKind())));
        // The rights are numbers set apart by bars. RN100 may revoke but lacks 38, RN220 holds 220
        // and not 22, RN400 has only 3, and RN380 may revoke packages too but lacks 13 and 29.
        // Changing a list here changes what the rows of the rights tests prove.
        for (const auto &[user, rights] : {std::pair{"RN100", "|3|13|22"}, std::pair{"RN220", "|220|3"}, std::pair{"RN400", "|3"},
                                           std::pair{"RN380", "|22|38"}})
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                                {{QStringLiteral("EmployeeID"), QLatin1String(user)}, {QStringLiteral("EmployeeRights"), QLatin1String(rights)}}));
    }
    void cleanup() { m_db.close(); }

    // The revocation's procedures check the transaction user's right "22" themselves, whoever calls them:
    // a refused line keeps everything as it was, its stock movement too.
    void aRevocationNeedsRight22WhoeverCalls_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal"); // empty: revoked
        const QString refusal = QStringLiteral("Sorry, you don't have access right to revoke charges.");
        QTest::newRow("service, holds 22") << "service" << "RN100" << "";
        QTest::newRow("service, without 22") << "service" << "RN400" << refusal;
        // "|220|3" contains the characters "22", so a plain search for them would let this user
        // through; the right has to match as a whole number between the bars.
        QTest::newRow("service, 220 is not 22") << "service" << "RN220" << refusal;
        // RN999 has no row in the rights table at all, which must count the same as a row without
        // the right.
        QTest::newRow("service, no rights") << "service" << "RN999" << refusal;
        QTest::newRow("service, no user") << "service" << "" << refusal;
        QTest::newRow("stock, holds 22") << "stock" << "RN100" << "";
        QTest::newRow("stock, without 22") << "stock" << "RN400" << refusal;
        QTest::newRow("package, without 22") << "package" << "RN400" << refusal;
        // Calls the procedure that writes the billing adjustment directly, without the rest of the
        // revocation, to show that it tests the right on its own.
        QTest::newRow("billing adjustment alone, without 22") << "adjustment" << "RN400" << refusal;
    }
    void aRevocationNeedsRight22WhoeverCalls()
    {
        QFETCH(QString, line);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        LineRevocation r = revocationOfKind(line);
        r.Record.UserID = user;
        const QString before = snapshot();
        QString message;
        try {
            // Called on its own, the procedure takes figures that are already negated: -700 and -2
            // for the 2 pieces charged at 700.
            if (line == u"adjustment")
                charges::appendBillAdjustInfo(m_db.conn(), {QStringLiteral("2612001"), QStringLiteral("PH"), QStringLiteral("D001"),
                                                            -700, QString(), -2, QStringLiteral("C100O"), QStringLiteral("Wrong"), user});
            else
                QCOMPARE(revokeChargeLine(m_db.conn(), r), RevocationOutcome::Revoked);
        } catch (const db::DbError &e) {
            QCOMPARE(e.kind(), db::ErrorKind::Permission);
            message = e.message();
        }
        QCOMPARE(message, refusal);
        // Works both ways: with a refusal the tables must be as before, and without one they must
        // have changed. A revocation that reported success but wrote nothing would fail here.
        QCOMPARE(snapshot() == before, !refusal.isEmpty());
    }

    // What else the revocation tests whoever calls it: the signed-in user's right of the screen revoking
    // (Receivable Update's "13"), the transaction user's "38" for a package line where the screen asks
    // for it (Post Charges, client KAVIN), and the approving supervisor's "29". A refusal writes nothing.
    void aRevocationTestsTheScreensRightsWhoeverCalls_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("signedIn"); // empty: the screen tests no right of the signed-in user
        QTest::addColumn<bool>("packageRight");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("refusal"); // empty: revoked
        const QString noEntry = QStringLiteral("Sorry, you don't have access right for Receivable Entry.");
        const QString noPackage = QStringLiteral("Sorry, you are not allowed to revoke packages.");
        const QString noSupervisor = QStringLiteral("Sorry, you don't have supervisory rights.");
        QTest::newRow("receivable, signed in with 13") << "service" << "RN100" << false << "RN100" << "" << "";
        // The transaction user RN100 holds 13, but RN400, who is signed in, does not. The refusal
        // shows that the right is looked up for the signed-in user and not for the one in the
        // record.
        QTest::newRow("receivable, signed in without 13") << "service" << "RN400" << false << "RN100" << "" << noEntry;
        QTest::newRow("receivable, signed in as nobody known") << "stock" << "NOBODY" << false << "RN100" << "" << noEntry;
        QTest::newRow("package, user with 38") << "package" << "" << true << "RN380" << "" << "";
        // RN100 holds 22, so the missing 38 is the only ground for refusal. The next row sends the
        // same user and line without asking for 38, and it is revoked.
        QTest::newRow("package, user without 38") << "package" << "" << true << "RN100" << "" << noPackage;
        QTest::newRow("package, the screen asks no 38") << "package" << "" << false << "RN100" << "" << "";
        QTest::newRow("service, approved by a supervisor") << "service" << "" << false << "RN100" << "SUP01" << "";
        // RN380 holds 22 and 38, yet neither stands in for the supervisor's 29. An empty
        // supervisor, as in the first rows, is not tested at all.
        QTest::newRow("service, approved by a nurse") << "service" << "" << false << "RN100" << "RN380" << noSupervisor;
        QTest::newRow("stock, approved by a nurse") << "stock" << "" << false << "RN100" << "RN380" << noSupervisor;
        QTest::newRow("stock, approved by nobody known") << "stock" << "" << false << "RN100" << "NOBODY" << noSupervisor;
    }
    void aRevocationTestsTheScreensRightsWhoeverCalls()
    {
        QFETCH(QString, line);
        QFETCH(QString, signedIn);
        QFETCH(bool, packageRight);
        QFETCH(QString, user);
        QFETCH(QString, supervisor);
        QFETCH(QString, refusal);
        LineRevocation r = revocationOfKind(line);
        // Left unset when the row names nobody, which is how a screen says that it tests no right
        // of the signed-in user. An empty user ID inside SignedIn would be a different request.
        if (!signedIn.isEmpty())
            r.SignedIn = core::SignedInRight{signedIn, core::rights::ReceivableEntry};
        r.PackageRightNeeded = packageRight;
        r.Record.UserID = user;
        r.Record.SupervisorID = supervisor;
        const QString before = snapshot();
        // A failing QCOMPARE in here leaves only the lambda, not the test function, but the test
        // is still recorded as failed.
        const db::DbError e = errorOf([&] { QCOMPARE(revokeChargeLine(m_db.conn(), r), RevocationOutcome::Revoked); });
        if (refusal.isEmpty()) {
            // errorOf() gives the code "none" when nothing was thrown, so this is the check that
            // the revocation went through.
            QCOMPARE(e.code(), QStringLiteral("none"));
            QVERIFY(snapshot() != before);
            return;
        }
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QCOMPARE(snapshot(), before);
    }

    // A fault at any statement leaves nothing of the revocation; the first run that gets through
    // writes it whole, and a second finds nothing left.
    void aFaultAtAnyStatementLeavesNothingHalfRevoked_data()
    {
        QTest::addColumn<LineRevocation>("line");
        QTest::newRow("stock") << revocation(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("2"),
                                             QStringLiteral("700"), QStringLiteral("PHOR"));
        QTest::newRow("service") << revocation(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                               QStringLiteral("15000"));
        QTest::newRow("package with its stock items") << packageRevocation();
    }
    void aFaultAtAnyStatementLeavesNothingHalfRevoked()
    {
        QFETCH(LineRevocation, line);
        const QString before = snapshot();
        // Far more statements than a revocation sends: a revocation that never gets through fails here.
        const int bound = 200;
        // Moves the fault one statement further on each run. If a revocation sends 6 statements
        // and each fault surfaces, runs 1 to 6 fail and must leave the tables untouched, and run 7
        // gets through because its fault lies beyond the last statement.
        int k = 1;
        for (; k <= bound; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                QCOMPARE(revokeChargeLine(m_db.conn(), line), RevocationOutcome::Revoked);
            } catch (const db::DbError &) {
                failed = true;
            }
            // Has to come before the snapshot: in the run that gets through, the fault may still
            // be pending and could otherwise strike a later query of the test.
            m_db.conn().clearFault();
            if (!failed)
                break;
            // Compared after each failed run, since the next one starts from the same tables;
            // leftovers would add up and hide which statement caused them.
            QVERIFY2(snapshot() == before, qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        QVERIFY2(k <= bound, "the revocation never got through");
        // At least two runs must have failed. Otherwise the loop would have proved little, for
        // instance if the faults never took effect.
        QVERIFY(k > 2);
        QVERIFY(snapshot() != before);
        const QString after = snapshot();
        // The repeat is no error: it reports NothingLeft and must not add a second counter-entry,
        // which the last comparison confirms.
        QCOMPARE(revokeChargeLine(m_db.conn(), line), RevocationOutcome::NothingLeft);
        QCOMPARE(snapshot(), after);
    }

    // What the counter-entries carry: the listed texts negated on the log book with the revoking user,
    // supervisor and reason, both lines marked revoked; a stock line back in stock under the slip and
    // in the billing adjustments; a package's stock item back in stock, tagged with the package.
    void theCounterEntriesCarryTheRevocation()
    {
        QCOMPARE(revokeChargeLine(m_db.conn(), revocation(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                                          QStringLiteral("15000"))),
                 RevocationOutcome::Revoked);
        // Ordered by ID, the posted row comes first and its counter-entry second. The posted row
        // changes only its status to R; supervisor and reason stand on the counter-entry alone,
        // with 1 and 15000 turned into -1 and -15000.
        QCOMPARE(rowsOf(QStringLiteral("SELECT Quantity, Amount, UserID, RoomID, ARCode, SupervisorID, Remarks, RecordStatus "
                                       "FROM STATION..tbNurseLogBook WHERE ItemID = 'P100' ORDER BY LogBookID")),
                 QStringLiteral("1|15000|RN100|301|AR-OR|||R\n-1|-15000|RN100|301|AR-OR|SUP01|Wrong patient|R"));
        LineRevocation supply = revocation(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("10"),
                                           QStringLiteral("250"), QStringLiteral("CSOR"));
        QCOMPARE(revokeChargeLine(m_db.conn(), supply), RevocationOutcome::Revoked);
        // Read without a condition, so the supply's row must be the only one: the service revoked
        // above has added none. The query therefore has to run before the package is revoked.
        QCOMPARE(rowsOf(QStringLiteral("SELECT RevenueID, ItemID, Amount, SupervisorID, Quantity, RefNum, Remarks "
                                       "FROM BILLING..tbBillAdjustInfo")),
                 QStringLiteral("CS|S001|-250|SUP01|-10|C100O|Wrong patient"));
        QCOMPARE(revokeChargeLine(m_db.conn(), packageRevocation()), RevocationOutcome::Revoked);
        // Both entries return the same item, S001. The supply's own line gives -10 and -250 under
        // RN100 with no package; the one from the package gives -4 at amount 0 under RN200, the
        // user set for package items, and names PKG1. Together they bring back 14 pieces.
        QCOMPARE(rowsOf(QStringLiteral("SELECT Quantity, Amount, UserID, COALESCE(PackageID, '') FROM INVENTORY..tbInvStockcard "
                                       "WHERE ItemId = 'S001' AND Quantity < 0 ORDER BY SequenceNumber")),
                 QStringLiteral("-10|-250|RN100|\n-4|0|RN200|PKG1"));
        // Posted 10 + 4 of the supply, all back.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvent WHERE ItemID = 'S001'")).toDouble(), 500.0);
    }

    // Two workstations revoking one line at once: one counter-entry, the other finds nothing left.
    void twoWorkstationsRevokeALineOnce_data()
    {
        QTest::addColumn<LineRevocation>("line");
        QTest::addColumn<QString>("counterEntries");
        // The counting query travels with the row because the kinds leave their trace in different
        // tables: a service in the log book, a stock item on the stock card. Quantity < 0 leaves
        // out the posted entry.
        QTest::newRow("service") << revocation(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                               QStringLiteral("15000"))
                                 << "SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ItemID = 'P100' AND Quantity < 0";
        QTest::newRow("stock") << revocation(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("2"),
                                             QStringLiteral("700"), QStringLiteral("PHOR"))
                               << "SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE ItemId = 'D001' AND Quantity < 0";
    }
    void twoWorkstationsRevokeALineOnce()
    {
        QFETCH(LineRevocation, line);
        QFETCH(QString, counterEntries);
        QList<RevocationOutcome> outcomes;
        QMutex mutex;
        // Each workstation works on the connection it is handed, not on m_db's own, so the two
        // revocations meet only in the database.
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int) {
            const RevocationOutcome outcome = revokeChargeLine(c, line);
            // Locked after the revocation has returned, and only for the shared list. Taking the
            // lock earlier would run the two one after the other, and the test would no longer
            // show them competing.
            QMutexLocker lock(&mutex);
            outcomes.append(outcome);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // Either workstation may win, so the outcomes are counted instead of compared in order.
        // The count in the database below then confirms that the loser wrote nothing, whatever it
        // reported.
        QCOMPARE(outcomes.count(RevocationOutcome::Revoked), 1);
        QCOMPARE(m_db.scalar(counterEntries).toInt(), 1);
    }
};

// Makes LineRevocation known to Qt's meta-type system, as the data tables of the fault and
// workstation tests carry whole revocations in a column.
Q_DECLARE_METATYPE(LineRevocation)

SURGIVANT_TEST_MAIN(tst_RevokeCharges)
#include "tst_RevokeCharges.moc"
