/*
 * Tests how a pending line of a cash assessment is revoked, on a database where init() has saved
 * one assessment, OR800, with a package line and a plain line. The tests alter that state or the
 * request, call revokeAssessmentLine and then count the lines with a revoke date and the package
 * items with a negative quantity. A line that is no longer pending comes back as RefusedStatus,
 * while a missing right or a failed statement arrives as a DbError. The last tests check that the
 * revocation is one unit, under a fault at each statement and with two workstations at once.
 */
#include "AssessmentPackageItems.h"
#include "CashAssessmentFixture.h"
#include "CashAssessmentList.h"
#include "CashAssessmentSave.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "ScreenRights.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "service_entry_queries.h"

#include <QMutex>

using assessments::AssessmentRevocation;
using assessments::revokeAssessmentLine;

class tst_CashAssessmentRevoke : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    QString rowsOf(const QString &sql, const db::Params &params = {}) { return ::rowsOf(m_db, sql, params); }
    // Searches by item code alone, which is enough because init() stores PKG1 and CBC on one line
    // each.
    QString reference(const QString &item)
    {
        return m_db.scalar(QStringLiteral("SELECT AssessmentID FROM BILLING..tbCashAssessment WHERE ItemID = ?"), {item}).toString();
    }
    // A complete request by RN200 for one line of OR800. The line's key is read from the table
    // here, so this works only after init() has saved the assessment. SignedIn keeps its default;
    // the test of the signed-in user's right sets it itself.
    AssessmentRevocation revocation(const QString &dept, const QString &item)
    {
        AssessmentRevocation r;
        r.IdNum = QStringLiteral("2612001");
        r.Reference = reference(item);
        r.UserID = QStringLiteral("RN200");
        r.Remarks = QStringLiteral("WRONG PATIENT");
        r.DeptCode = dept;
        r.ItemCode = item;
        r.AssessmentNumber = QStringLiteral("OR800");
        r.Owner = {QStringLiteral("H2612001"), QStringLiteral("2612001"), QStringLiteral("DELA CRUZ, JUAN")};
        r.ServerDate = QDateTime(QDate(2026, 12, 27), QTime(9, 0));
        return r;
    }
    // A revoked package leaves its original items in place and adds rows of the opposite sign, so
    // counting the negative ones gives 3 for one revocation of PKG1 and 6 if it were taken back
    // twice.
    int cancelledItems() { return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORAssessmentPackageItems WHERE Quantity < 0")).toInt(); }
    int revokedLines() { return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE RevokeDate IS NOT NULL")).toInt(); }

private Q_SLOTS:
    // The order matters: the package has to be in the catalogue before packageItems reads it, and
    // the counters have to stand on 800 before the save, since the tests expect the number OR800.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        QVERIFY(addPackage(m_db));
        // RN200 is the user whose revocations go through; RN300 differs in the rights string
        // alone, so its refusal can only come from the right.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("|22|")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN300"), QStringLiteral("secret"), QStringLiteral("|3|")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                                         "VALUES ('CBC', 'Complete blood count', 'LB')")));
        // One assessment, OR800: a package line with its three items and a plain line.
        assessments::CashAssessmentSave save = assessmentSave(
            {assessmentLine(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("1"), QStringLiteral("30000"), QStringLiteral("30000")),
             assessmentLine(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("350"), QStringLiteral("350"))});
        // The items are read from the catalogue now and stored with the assessment: I1 twice, I2
        // and I3 once. I4 has no stock location and is not among them.
        save.PackageItems = charges::packageItems(m_db.conn(), QStringLiteral("PKG1"));
        QVERIFY(assessments::saveCashAssessment(m_db.conn(), save));
    }
    void cleanup() { m_db.close(); }

    // A package line takes back the items written with it, negated, though the catalogue's package has
    // changed since; a plain line takes back none.
    void aRevokedPackageLineTakesBackItsRecordedItems()
    {
        // These three changes make the catalogue disagree with what was stored. A revocation that
        // read the catalogue again would write I1 with -5, nothing for I2 and an extra I9, instead
        // of -2, -1 and -1 for I1, I2 and I3.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoPackageItems WHERE ItemID = 'I2'")));
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoPackageItems SET Quantity = 5 WHERE ItemID = 'I1'")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, ItemID, Quantity, LocationID) "
                                         "VALUES ('PKG1', 'CX', 'I9', 1, 'CXOR')")));
        const auto result = revokeAssessmentLine(m_db.conn(), revocation(QStringLiteral("PK"), QStringLiteral("PKG1")));
        QVERIFY(result.RefusedStatus.isEmpty());
        QCOMPARE(rowsOf(QStringLiteral("SELECT HospNum, IDNum, PatientName, ItemID, Quantity, AssessNum, Amount, UserID, RevenueID, PackageID "
                                       "FROM STATION..tbORAssessmentPackageItems WHERE Quantity < 0 ORDER BY PackageItemID")),
                 QStringLiteral("H2612001|2612001|DELA CRUZ, JUAN|I1|-2|OR800|0|RN200|CX|PKG1\n"
                                "H2612001|2612001|DELA CRUZ, JUAN|I2|-1|OR800|0|RN200|CX|PKG1\n"
                                "H2612001|2612001|DELA CRUZ, JUAN|I3|-1|OR800|0|RN200|LB|PKG1"));
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, RevokedBy, RevokeRemarks FROM BILLING..tbCashAssessment WHERE RevokeDate IS NOT NULL")),
                 QStringLiteral("PKG1|RN200|WRONG PATIENT"));

        // The count of cancelled items stays at the 3 of the package while the revoked lines go
        // from 1 to 2, so the plain line was revoked without adding an item.
        QVERIFY(revokeAssessmentLine(m_db.conn(), revocation(QStringLiteral("LB"), QStringLiteral("CBC"))).RefusedStatus.isEmpty());
        QCOMPARE(cancelledItems(), 3);
        QCOMPARE(revokedLines(), 2);
    }

    // Only a pending line is revoked; the status that stopped it is given back and nothing is written.
    void aLineNoLongerPendingIsNotRevoked_data()
    {
        // The change is a piece of SQL set into the UPDATE of the package line; the status is the
        // text the revocation must hand back. An ORNumber is returned as it is stored, whether a
        // word or a receipt's number.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("status");
        QTest::newRow("revoked") << "RevokeDate = '2026-12-26 16:00:00'" << "REVOKED";
        QTest::newRow("given") << "ORNumber = 'Given'" << "Given";
        QTest::newRow("receipt") << "ORNumber = 'OR-558812'" << "OR-558812";
    }
    void aLineNoLongerPendingIsNotRevoked()
    {
        QFETCH(QString, change);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET ") + change + QStringLiteral(" WHERE ItemID = 'PKG1'")));
        // The "revoked" row sets RevokeDate itself, so the count is already 1 there and 0 in the
        // other two. Comparing with the count before the call serves all three.
        const int revokedBefore = revokedLines();
        const auto result = revokeAssessmentLine(m_db.conn(), revocation(QStringLiteral("PK"), QStringLiteral("PKG1")));
        QTEST(result.RefusedStatus, "status");
        QCOMPARE(cancelledItems(), 0);
        QCOMPARE(revokedLines(), revokedBefore);
    }

    // The right is the procedure's own check: a user without it revokes nothing by any path.
    void theProcedureRefusesAUserWithoutTheRight()
    {
        AssessmentRevocation r = revocation(QStringLiteral("PK"), QStringLiteral("PKG1"));
        r.UserID = QStringLiteral("RN300");
        bool refused = false;
        // The kind is compared as well as the throw, so a statement that failed for another reason
        // does not pass as a refusal. An exception of another type is not caught and fails the
        // test.
        try {
            revokeAssessmentLine(m_db.conn(), r);
        } catch (const db::DbError &e) {
            refused = e.kind() == db::ErrorKind::Permission;
        }
        QVERIFY(refused);
        QCOMPARE(revokedLines(), 0);
        QCOMPARE(cancelledItems(), 0);
    }

    // The cash and walk-in screens' revocations test again the signed-in user's right "9" that opened
    // them, each with its screen's refusal, before anything is written.
    void theSignedInUsersRightIsTestedWhoeverCalls_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("refusal"); // empty: revoked
        QTest::newRow("cash, signed in with 9") << "cash" << "RN900" << "";
        QTest::newRow("cash, signed in without 9") << "cash" << "RN300" << "Sorry you don't have access right for Assessment Entry.";
        QTest::newRow("walk-in, signed in as nobody known") << "walk-in" << "NOBODY"
                                                            << "Sorry, you don't have access right for Assessment Entry.";
    }
    void theSignedInUsersRightIsTestedWhoeverCalls()
    {
        QFETCH(QString, screen);
        QFETCH(QString, signedIn);
        QFETCH(QString, refusal);
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN900"), QStringLiteral("secret"), QStringLiteral("|9|")));
        AssessmentRevocation r = revocation(QStringLiteral("PK"), QStringLiteral("PKG1"));
        // The two screens differ in the right constant they pass, and that constant decides the
        // wording of the refusal: the walk-in text has a comma after "Sorry", the cash text has
        // none.
        r.SignedIn = core::SignedInRight{signedIn, screen == u"cash" ? core::rights::CashAssessmentEntry
                                                                     : core::rights::WalkInAssessmentEntry};
        // When nothing is thrown, errorOf gives an error whose message is "no error was thrown",
        // which lets one comparison serve the revoked and the refused rows.
        const db::DbError e = errorOf([&] { QVERIFY(revokeAssessmentLine(m_db.conn(), r).RefusedStatus.isEmpty()); });
        QCOMPARE(e.message(), refusal.isEmpty() ? QStringLiteral("no error was thrown") : refusal);
        QCOMPARE(revokedLines(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(cancelledItems(), refusal.isEmpty() ? 3 : 0);
    }

    // A failure at any statement of a package revoke leaves the line pending and no item cancelled.
    void aFaultAtAnyStatementWritesNothing()
    {
        const AssessmentRevocation r = revocation(QStringLiteral("PK"), QStringLiteral("PKG1"));
        int k = 1;
        // Fails statement 1, then 2 and so on, each time on the same pending line, since a failed
        // attempt must leave nothing behind. The loop ends at the first k beyond the last
        // statement; that run really revokes, which is why the final counts are 1 and 3.
        for (;; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                revokeAssessmentLine(m_db.conn(), r);
            } catch (const db::DbError &) {
                failed = true;
            }
            // In the last run the fault has not struck yet and would otherwise wait for a later
            // statement on this connection.
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(revokedLines() == 0 && cancelledItems() == 0, qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // The status, the package test, the recorded items, the revoke and three items.
        QVERIFY2(k > 6, qPrintable(QString::number(k)));
        QCOMPARE(revokedLines(), 1);
        QCOMPARE(cancelledItems(), 3);
    }

    // Two workstations revoke the same package line at once: one revocation, one set of cancelled
    // items, and the other is told the line is revoked.
    void twoWorkstationsRevokingOneLineRevokeItOnce()
    {
        // Built once before the threads start, so both workstations hold the same line key and
        // neither has seen the other's revocation.
        const AssessmentRevocation r = revocation(QStringLiteral("PK"), QStringLiteral("PKG1"));
        QMutex mutex;
        QStringList refusals;
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int) {
            const auto result = revokeAssessmentLine(c, r);
            // Both threads append to the one list, so the append is guarded; the revocation itself
            // runs outside the lock and stays concurrent.
            QMutexLocker lock(&mutex);
            refusals.append(result.RefusedStatus);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // Either workstation may win. Sorting puts the winner's empty status first whichever
        // finished first.
        refusals.sort();
        QCOMPARE(refusals, (QStringList{QString(), QStringLiteral("REVOKED")}));
        QCOMPARE(revokedLines(), 1);
        QCOMPARE(cancelledItems(), 3);
    }
};

SURGIVANT_TEST_MAIN(tst_CashAssessmentRevoke)
#include "tst_CashAssessmentRevoke.moc"
