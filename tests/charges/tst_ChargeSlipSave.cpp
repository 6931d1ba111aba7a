/*
 * Saves charge slips through saveChargeSlip into a test database and reads the tables back to see
 * what was stored. init() opens the database and adds a charging station for each run, and the
 * expected texts rest on what that leaves: slip counter 100, 100 of D001 and 500 of S001 on hand.
 * Most saves start from the fixture's everyLineKind() lines, wrapped by slipSave(). After a
 * refusal or an injected fault, nothingStored() compares the tables with that starting state. The
 * last tests settle a COMMIT whose answer is lost and let twenty workstations save at the same
 * time.
 */
#include "ChargeSlipFixture.h"
#include "ChargeSlipSave.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "HostileLineValues.h"
#include "ScreenRights.h"
#include "TestMain.h"
#include "Workstations.h"

#include <QRegularExpression>
#include <QSet>

using charges::ChargeSlipSave;
using charges::saveChargeSlip;

namespace {

// Tables that hold no rows until a save inserts some, so a row count of zero means nothing was
// written. The slip counter and the stock on hand are missing here because their rows exist
// beforehand; nothingStored() compares those by value. A table newly written by the save belongs
// in this list, or a partial write to it would go unnoticed.
const QStringList writtenTables{QStringLiteral("STATION..tbNurseLogBook"),
                                QStringLiteral("INVENTORY..tbInvStockcard"),
                                QStringLiteral("STATION..tbNurseOxygenMonitoring"),
                                QStringLiteral("INVENTORY..tbCSROxygen"),
                                QStringLiteral("STATION..tbNurseSupervisorTransaction"),
                                QStringLiteral("STATION..tbNursePackageItemsUnused"),
                                QStringLiteral("STATION..tbORChargePrint"),
                                QStringLiteral("STATION..tbStationLogs")};

} // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around it and around each
// row of its _data slot. Tests may therefore change rights, counters or stock without restoring
// them.
class tst_ChargeSlipSave : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // The counter holds the number the next save will draw: at 100 the save gets slip C100O and
    // leaves 101 behind.
    qint64 counter() { return m_db.scalar(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip")).toLongLong(); }
    double onHand(const char *item)
    {
        return m_db.scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvent WHERE ItemID = ?"), {QString::fromLatin1(item)})
            .toDouble();
    }
    // The leading :: picks the fixture's free function, which this member would otherwise hide.
    // Columns come back joined by "|" and rows by a newline, which is the form of the expected
    // strings.
    QString rowsOf(const QString &sql, const db::Params &params = {}) { return ::rowsOf(m_db, sql, params); }
    // True while the database still looks as init() left it. A test that seeds a row in one of the
    // written tables or removes the counter row can't use it and has to check the parts itself.
    bool nothingStored()
    {
        bool empty = true;
        // The loop goes on after the first table with rows, so that a failed rollback logs each
        // table it left something in.
        for (const QString &table : writtenTables)
            if (m_db.count(table) != 0) {
                qWarning("%s holds %d rows", qPrintable(table), m_db.count(table));
                empty = false;
            }
        // The exact comparison of doubles holds because the quantities are whole numbers, which a
        // double represents exactly.
        return empty && counter() == 100 && onHand("D001") == 100 && onHand("S001") == 500;
    }

private Q_SLOTS:
    // A failed QVERIFY here keeps Qt Test from running the test itself, so no test works on a
    // database that didn't open.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
    }
    void cleanup() { m_db.close(); }

    void everyLineKindIsStoredUnderOneSlip()
    {
        const std::optional<charges::SavedChargeSlip> saved = saveChargeSlip(m_db.conn(), slipSave(everyLineKind()));
        QVERIFY(saved);
        // The slip number carries the counter's value from before the save, 100, while the counter
        // has already moved to 101.
        QCOMPARE(saved->SlipNumber, QStringLiteral("C100O"));
        QCOMPARE(counter(), 101);
        // The log book: the non-stock lines with the save's header and the line's own codes.
        QCOMPARE(rowsOf(QStringLiteral("SELECT HospNum, IDNum, RevenueID, ItemID, Quantity, Amount, Refnum, UserID, StationID, "
                                       "PatientType, RoomID, RequestDocID, RequestDocName, ARCode, PackageID, MarkUp, TransCode, "
                                       "ChargeType, isSecORProc, RecordStatus FROM STATION..tbNurseLogBook ORDER BY LogBookID")),
                 QStringLiteral("H2612001|2612001|OR|P100|1|15000|C100O|RN100|OR|I|301|D100|Dela Cruz, Jose|AR-OR||10|X|D|Y|\n"
                                "H2612001|2612001|MD|DR01|1|8000|C100O|RN100|OR|I|301|D100|Dela Cruz, Jose|||0|X|D||\n"
                                "H2612001|2612001|OX|OX01|3|450|C100O|RN100|OR|I|301|D100|Dela Cruz, Jose|||0|X|D||\n"
                                "H2612001|2612001|PK|PKG1|1|3000|C100O|RN100|OR|I|301|D100|Dela Cruz, Jose||PKG1|0|X|D||"));
        // The stock card: the summary code by the location's inventory type; the package tag on the row
        // its own line made, not on the first row of the item.
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemId, Quantity, Amount, RefNum, DosageID, LocationID, RoomID, RevenueID, "
                                       "SummaryCode, COALESCE(PackageID, ''), TransType, PatientType FROM INVENTORY..tbInvStockcard "
                                       "ORDER BY SequenceNumber")),
                 QStringLiteral("D001|2|700|C100O|Q8|PHOR|301|PH|PH||C|I\n"
                                "S001|10|250|C100O||CSOR|301|CS|CS||C|I\n"
                                "S001|4|0|C100O||CSOR|301|CS|CS|PKG1|C|I"));
        // Stock falls by the quantities of the stock card rows: 100 - 2 = 98 for D001, and 500 -
        // 10 - 4 = 486 for S001. The four package pieces are charged at 0 but still leave the
        // stock.
        QCOMPARE(onHand("D001"), 98.0);
        QCOMPARE(onHand("S001"), 486.0);
        // The oxygen line reaches three tables: the log book above, this monitoring table and the
        // inventory's oxygen table below. The last two must agree on the tank and on both
        // readings.
        QCOMPARE(rowsOf(QStringLiteral("SELECT IDNum, RefNum, ItemID, InitialR, LastR, Quantity, Amount, TankNum, UserID, StationID "
                                       "FROM STATION..tbNurseOxygenMonitoring")),
                 QStringLiteral("2612001|C100O|OX01|2000|1700|3|450|T-7|RN100|OR"));
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, TankNum, InitialR, LastR FROM INVENTORY..tbCSROxygen")),
                 QStringLiteral("OX01|T-7|2000|1700"));
        // Only the price-edited line, with its own approver; the oxygen line's flag is no approval.
        QCOMPARE(rowsOf(QStringLiteral("SELECT IDNum, RevenueID, ItemID, SupervisorID, RefNum, TransactionName, ORSection, "
                                       "NewPrice, UserID FROM STATION..tbNurseSupervisorTransaction")),
                 QStringLiteral("2612001|MD|DR01|SUP01|C100O|Editing of Unit Price|2|8000|RN100"));
        // Of the two S001 lines, just the one tagged PKG1 is recorded here, with its 4 pieces at
        // amount 0. The 10 pieces charged at 250 stay out.
        QCOMPARE(rowsOf(QStringLiteral("SELECT IDNum, PackageID, RevenueID, SummaryCode, Quantity, Amount, LocationID, UserID, "
                                       "RefNum FROM STATION..tbNursePackageItemsUnused")),
                 QStringLiteral("2612001|PKG1|CS|CS|4|0|CSOR|RN100|C100O"));
        // The stock lines print from the buffer, each row under the slip.
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, Quantity, Amount, RevenueID, Description, StationID, ChargeSlip "
                                       "FROM STATION..tbORChargePrint ORDER BY PrintID")),
                 QStringLiteral("D001|2|700|PH|Stock D001|OR|C100O\n"
                                "S001|10|250|CS|Stock S001|OR|C100O\n"
                                "S001|4|0|CS|Stock S001|OR|C100O"));
        QCOMPARE(saved->Meals.size(), 1);
        // The remark is built again from the meal handed back to the caller and then compared with
        // the stored log row, so the returned result and the database must tell the same thing.
        QCOMPARE(charges::doctorMealRemark(saved->SlipNumber, saved->Meals.first()),
                 QStringLiteral("DOCTOR MEAL:C100O:P100:0:LUNCH"));
        QCOMPARE(rowsOf(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs")),
                 QStringLiteral("2612001|DOCTOR MEAL:C100O:P100:0:LUNCH|RN100|OR"));
    }

    // With PackagesApart set, the three print rows of the previous test become two: the S001 row
    // of 4 pieces tagged PKG1 is left out, and the 10 charged pieces stay.
    void packagesApartKeepPackageStockOffThePrintLines()
    {
        ChargeSlipSave save = slipSave(everyLineKind());
        save.PackagesApart = true;
        save.TagSecondOperations = false;
        QVERIFY(saveChargeSlip(m_db.conn(), save));
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, Quantity FROM STATION..tbORChargePrint ORDER BY PrintID")),
                 QStringLiteral("D001|2\nS001|10"));
        // The untagged column has to be NULL. The test counts with IS NOT NULL, so an empty string
        // stored in its place would fail here.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE isSecORProc IS NOT NULL")).toInt(), 0);
        // The reprint rebuilds the slip's buffer from its stock lines, the package's left out again.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('OnlyShowPackageCSlip', '1')")));
        // The buffer still holds the rows the save printed. Without this delete, they could pass
        // for the work of the reprint.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORChargePrint")));
        // The procedure gets the slip number alone, not the save's PackagesApart, so the setting
        // row inserted above has to be in place before the call.
        m_db.conn().call(QStringLiteral("STATION..sp_OR_ReprintChargeSlip"), {QStringLiteral("C100O")});
        // Quantities, amounts and slip match the save's print rows, but the descriptions don't:
        // the save printed the line's own text, "Stock D001", where the reprint gives "Cefazolin 1
        // g vial".
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, Quantity, Amount, RevenueID, Description, ChargeSlip FROM STATION..tbORChargePrint "
                                       "ORDER BY PrintID")),
                 QStringLiteral("D001|2|700|PH|Cefazolin 1 g vial|C100O\nS001|10|250|CS|Gauze pad 4x4|C100O"));
    }

    // Every round trip of a save of a service and stock lines from two locations, in order: each
    // location looked up once, no savepoint around a step, each stock-card key returned by its insert.
    void aSaveSendsEachStatementOnce()
    {
        // Two D001 lines share location PHOR and one S001 line uses CSOR, so three stock lines
        // should cost two location lookups.
        ChargeSlipSave save = slipSave({chargeLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("Appendectomy"),
                                                   QStringLiteral("1"), QStringLiteral("15000")),
                                        stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"),
                                                  QStringLiteral("1"), QStringLiteral("350")),
                                        stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"),
                                                  QStringLiteral("2"), QStringLiteral("700")),
                                        stockLine(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("CSOR"),
                                                  QStringLiteral("10"), QStringLiteral("250"))});
        save.TagSecondOperations = false;
        save.MealDoctorsEnabled = false;
        QStringList sent;
        // Finds the first table name in a statement. An insert into STATION..tbNurseLogBook is
        // recorded as "INSERT tbnurselogbook", while COMMIT has no table and loses its trailing
        // blank through trimmed(). A statement naming several tables shows just the first.
        static const QRegularExpression table(QStringLiteral("tb\\w+"), QRegularExpression::CaseInsensitiveOption);
        m_db.conn().setStatementObserver([&](const db::SentStatement &s) {
            const QString sql = s.sql.simplified();
            sent << (sql.section(u' ', 0, 0).toUpper() + u' ' + table.match(sql).captured().toLower()).trimmed();
        });
        const std::optional<charges::SavedChargeSlip> saved = saveChargeSlip(m_db.conn(), save);
        // The observer writes to the local list by reference, so it must be gone before this
        // function returns. It is removed ahead of the first QVERIFY, which returns early on
        // failure, and ahead of the rowsOf() query, which is no part of the save.
        m_db.conn().setStatementObserver({});
        QVERIFY(saved);
        // The second D001 line goes straight to its stock card insert, as PHOR is already known;
        // the change to CSOR brings the second lookup. An added, dropped or reordered statement
        // fails this comparison, so a deliberate change to the save needs this list changed too.
        QCOMPARE(sent, QStringList({"BEGIN", "UPDATE tborchargeslip", "SELECT tbbilldailybill", "DELETE tborchargeprint",
                                    "INSERT tbnurselogbook",
                                    "SELECT tbinvlocation", "INSERT tbinvstockcard", "UPDATE tbinvent", "INSERT tborchargeprint",
                                    "INSERT tbinvstockcard", "UPDATE tbinvent", "INSERT tborchargeprint",
                                    "SELECT tbinvlocation", "INSERT tbinvstockcard", "UPDATE tbinvent", "INSERT tborchargeprint",
                                    "COMMIT"}));
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemId, Quantity, SummaryCode FROM INVENTORY..tbInvStockcard ORDER BY SequenceNumber")),
                 QStringLiteral("D001|1|PH\nD001|2|PH\nS001|10|CS"));
    }

    void withoutACounterRowNothingIsWritten()
    {
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORChargeSlip")));
        // A missing counter row is reported by an empty result, not by an exception, so callers
        // have to test the optional before reading it.
        QVERIFY(!saveChargeSlip(m_db.conn(), slipSave(everyLineKind())));
        // nothingStored() would fail here whatever the save did, because it expects the counter to
        // read 100 and that row is deleted.
        for (const QString &table : writtenTables)
            QCOMPARE(m_db.count(table), 0);
    }

    // A line value the screen should have refused stops the whole save before anything is written: the
    // medicine's stock line among the others, "1e308" never posted as its first digit.
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten_data() { hostileLineValues(QStringLiteral("Stock D001")); }
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        QList<charges::ChargeLine> lines = everyLineKind();
        // The lines are addressed by position and the refusal texts are made for "Stock D001". If
        // the fixture's order changes, the test stops here rather than spoiling another line.
        QCOMPARE(lines[3].ItemCode, QStringLiteral("D001"));
        lines[3].Quantity = quantity;
        lines[3].Amount = amount;
        QCOMPARE(errorOf([&] { saveChargeSlip(m_db.conn(), slipSave(lines)); }).message(), refusal);
        QVERIFY(nothingStored());
    }

    // What the save tests whoever calls it: Receivable Update's signed-in user with right "13" and a
    // transaction user of the operating room; a changed price's approver with the supervisory right
    // "29" (Post Charges' and Receivable Update's alike). A refusal stores nothing, the number included.
    void theSaveTestsTheScreensRightsWhoeverCalls_data()
    {
        // Each row gets one of the three people wrong and keeps the others acceptable, so the
        // refusal text shows which test turned the save down.
        QTest::addColumn<QString>("signedIn"); // empty: the screen tests no right of the signed-in user
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("approver");
        QTest::addColumn<QString>("refusal");
        const QString noEntry = QStringLiteral("Sorry, you don't have access right for Receivable Entry.");
        QTest::newRow("receivable, signed in without 13") << "RN200" << "RN100" << "SUP01" << noEntry;
        QTest::newRow("receivable, signed in as nobody known") << "NOBODY" << "RN100" << "SUP01" << noEntry;
        QTest::newRow("receivable, in the name of nobody known") << "RN100" << "NOBODY" << "SUP01"
                                                                  << "Unauthorized User for this department(OR-Operating Room)";
        QTest::newRow("a price approved by a nurse") << "" << "RN100" << "RN200" << "Sorry, you don't have supervisory rights.";
        QTest::newRow("receivable, a price approved by nobody known") << "RN100" << "RN100" << "NOBODY"
                                                                       << "Sorry, you don't have supervisory rights.";
    }
    void theSaveTestsTheScreensRightsWhoeverCalls()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, approver);
        QFETCH(QString, refusal);
        // Rights are stored as a "|"-separated list: RN100 holds 13, RN200 does not. The '29'
        // given to RN200 below is a department, not an entry in this list, so RN200 is a known
        // employee who still can't approve a price.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                                         "('RN100', '|3|13'), ('RN200', '|3|22')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, originaldepartment) "
                                         "VALUES ('RN200', 'Lim', 'Rey', '29')")));
        QList<charges::ChargeLine> lines = everyLineKind();
        // On the price-edited line DR01, IsPSIOxygen carries the approver's ID despite its name;
        // this is the value that ends up as SupervisorID.
        lines[1].IsPSIOxygen = approver;
        ChargeSlipSave save = slipSave(lines);
        save.ValidatedUserID = user;
        // An empty name leaves SignedIn unset, and the save then skips the test of the signed-in
        // user's right.
        if (!signedIn.isEmpty())
            save.SignedIn = core::SignedInRight{signedIn, core::rights::ReceivableEntry};
        const db::DbError e = errorOf([&] { saveChargeSlip(m_db.conn(), save); });
        QCOMPARE(e.message(), refusal);
        // Callers can tell a refusal from a database failure by the kind, without reading the
        // message.
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QVERIFY(nothingStored());
        // Signed in and approved as the screens would have it, the same save stands.
        save.ValidatedUserID = QStringLiteral("RN100");
        save.SignedIn = core::SignedInRight{QStringLiteral("RN100"), core::rights::ReceivableEntry};
        save.Lines[1].IsPSIOxygen = QStringLiteral("SUP01");
        QVERIFY(saveChargeSlip(m_db.conn(), save));
        // One number has been used after two attempts: the refused save gave its number back or
        // never drew it.
        QCOMPARE(counter(), 101);
    }

    // A failure at any statement of the save leaves the database as it was, the counter included.
    void aFaultAtAnyStatementStoresNothing()
    {
        const ChargeSlipSave save = slipSave(everyLineKind());
        int k = 1;
        // Each pass makes statement k fail and then tries the whole save again. Once k exceeds the
        // number of statements, the fault has nothing to hit, the save commits and the loop ends,
        // so a save of N statements stops at k = N + 1.
        for (;; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                saveChargeSlip(m_db.conn(), save);
            } catch (const db::DbError &) {
                failed = true;
            }
            // On the last pass the fault never fired and would stay armed on the connection, to
            // strike some later statement.
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(nothingStored(), qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // Every line's statements were reached before a save went through whole.
        QVERIFY2(k > 20, qPrintable(QString::number(k)));
        // All the failed attempts together used no number, since the counter moved by one. The
        // four log book rows are the non-stock lines P100, DR01, OX01 and PKG1, stored once.
        QCOMPARE(counter(), 101);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseLogBook")), 4);
    }

    // The receivable update's save clears the account's late-charges mark with the slip and only with
    // it: a fault at any statement leaves the mark, and the other admission's mark stays whatever happens.
    void theLateChargesMarkIsClearedWithTheSlip_data()
    {
        // Admissions and visits keep their mark in different tables, so each row names the account
        // together with the table where its mark must be cleared.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("table");
        QTest::newRow("admission") << "2612001" << "PATIENT_DATA..tbPatient";
        QTest::newRow("visit") << "V2612001B" << "PATIENT_DATA..tbOutPatient";
    }
    void theLateChargesMarkIsClearedWithTheSlip()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, table);
        // A table name can't be bound as a parameter, so it is put into the text with arg(), while
        // the account number is bound. The row 'OTHER' starts out marked as well, to catch an
        // update that isn't limited to the save's own account.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, AdmDate, LateCharges) VALUES "
                                         "(?, 'H2612001', '2026-12-20 08:00:00', 1), ('OTHER', 'H2612002', '2026-12-20 08:00:00', 1)")
                              .arg(table),
                          {idNum}));
        ChargeSlipSave save = slipSave(everyLineKind());
        save.IdNum = idNum;
        save.ClearsLateCharges = true;
        // Reads the save's own mark first, then the other admission's: "1\n1" before the save and
        // "0\n1" after it. UNION ALL matters, since a plain UNION would merge the two equal rows
        // into one.
        const auto marks = [&] {
            return rowsOf(QStringLiteral("SELECT LateCharges FROM %1 WHERE IDNum = ? UNION ALL "
                                         "SELECT LateCharges FROM %1 WHERE IDNum = 'OTHER'")
                              .arg(table),
                          {idNum});
        };
        const QString before = marks();
        int k = 1;
        for (;; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                saveChargeSlip(m_db.conn(), save);
            } catch (const db::DbError &) {
                failed = true;
            }
            m_db.conn().clearFault();
            if (!failed)
                break;
            // Slip and mark are checked together after each fault, so clearing the mark outside
            // the slip's transaction would show up here.
            QVERIFY2(nothingStored() && marks() == before, qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        QCOMPARE(marks(), QStringLiteral("0\n1"));
    }

    // The COMMIT goes unanswered while the drawn number already names another save's line (another
    // workstation drew it again once this save rolled back): only this save's own lines say it stands.
    void anUnansweredCommitIsSettledByThisSavesOwnLines_data()
    {
        // The fault points and outcomes travel as int and are cast back where the test needs the
        // enum.
        QTest::addColumn<QString>("otherAdmission");
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("outcome");
        const int before = int(db::FaultPoint::BeforeEngine);
        const int after = int(db::FaultPoint::AfterEngine);
        // BeforeEngine loses the COMMIT before it takes effect, AfterEngine loses just the answer.
        // The first two rows each differ from the save in one thing, the admission or the user, so
        // a lookup that ignores either would take the foreign line for its own and report
        // Committed.
        QTest::newRow("another admission's line, not made") << "2612099" << "RN100" << before << int(db::CommitOutcome::RolledBack);
        QTest::newRow("another user's line, not made") << "2612001" << "RN200" << before << int(db::CommitOutcome::RolledBack);
        QTest::newRow("another admission's line, made") << "2612099" << "RN100" << after << int(db::CommitOutcome::Committed);
    }
    void anUnansweredCommitIsSettledByThisSavesOwnLines()
    {
        QFETCH(QString, otherAdmission);
        QFETCH(QString, otherUser);
        QFETCH(int, point);
        // The counter stands at 100, so the save will draw C100O, the very number this foreign
        // line already carries.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, RevenueID, ItemID, Quantity, Amount, Refnum, "
                                         "UserID, RecordStatus) VALUES (?, 'LB', 'CBC', 1, 300, 'C100O', ?, '')"),
                          {otherAdmission, otherUser}));
        m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, db::FaultPoint(point));
        const std::optional<charges::SavedChargeSlip> saved = saveChargeSlip(m_db.conn(), slipSave(everyLineKind()));
        // A result comes back even when the save turned out to be rolled back, slip number
        // included. Callers must read Commit.outcome before treating the slip as stored.
        QVERIFY(saved);
        QCOMPARE(saved->SlipNumber, QStringLiteral("C100O"));
        QVERIFY(saved->Commit.lookedUp);
        // QTEST compares with the data column of that name, which is why outcome isn't fetched
        // above.
        QTEST(int(saved->Commit.outcome), "outcome");
        // The counter confirms the reported outcome against the database: 101 if the commit took
        // effect, 100 if it didn't.
        QCOMPARE(counter(), point == int(db::FaultPoint::AfterEngine) ? 101 : 100);
    }

    void twentyWorkstationsPostAtOnce()
    {
        constexpr int Workstations = 20;
        QMutex mutex;
        QStringList slips;
        // Each workstation saves through the connection it is handed, not through m_db, so the
        // saves really compete for the counter and for the D001 stock row.
        const QStringList errors = runWorkstations(m_db, Workstations, [&](db::Connection &c, int i) {
            ChargeSlipSave save = slipSave({chargeLine(QStringLiteral("OR"), QStringLiteral("P%1").arg(i), QStringLiteral("Procedure"),
                                                       QStringLiteral("1"), QStringLiteral("1000")),
                                            stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"),
                                                      QStringLiteral("2"), QStringLiteral("700"))});
            // The index is padded to two digits, so workstation 7 saves for 2612007 and each
            // workstation has an admission of its own.
            save.IdNum = QStringLiteral("26120%1").arg(i, 2, 10, QLatin1Char('0'));
            // Every other workstation saves late charges from the receivable update, on the same counter.
            save.ClearsLateCharges = i % 2 == 1;
            const std::optional<charges::SavedChargeSlip> saved = saveChargeSlip(c, save);
            // An empty result is no exception by itself, so it is turned into one to make this
            // workstation count as failed.
            if (!saved)
                throw std::runtime_error("no counter row");
            // The list is shared between the workstations. The lock is taken after the save, so it
            // doesn't make the saves themselves wait for one another.
            QMutexLocker lock(&mutex);
            slips.append(saved->SlipNumber);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // The set drops duplicates, so 20 entries mean no number was given out twice; the counter
        // at 120 shows that none was skipped either.
        QCOMPARE(QSet<QString>(slips.begin(), slips.end()).size(), Workstations);
        QCOMPARE(counter(), 100 + Workstations);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseLogBook")), Workstations);
        QCOMPARE(m_db.count(QStringLiteral("INVENTORY..tbInvStockcard")), Workstations);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Refnum) FROM STATION..tbNurseLogBook")).toInt(), Workstations);
        // Each slip's lines stand once, under that slip and its admission.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook l INNER JOIN INVENTORY..tbInvStockcard s "
                                            "ON s.RefNum = l.Refnum AND s.IDNum = l.IDNum")).toInt(),
                 Workstations);
        // Each save also sends a DELETE on this table before printing, so 20 remaining rows show
        // that no save removed another's print lines.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORChargePrint")), Workstations);
        // Twenty saves of 2 pieces take 100 down to 60. A higher figure would mean that two saves
        // read the same stock and one overwrote the other.
        QCOMPARE(onHand("D001"), 100.0 - 2 * Workstations);
    }
};

// The class is declared in a .cpp file, so the meta-object code that moc generates for its
// Q_OBJECT has to be included here, after the class.
SURGIVANT_TEST_MAIN(tst_ChargeSlipSave)
#include "tst_ChargeSlipSave.moc"
