/*
 * Tests the save of a cash assessment: drawing its number from a counter, writing its lines,
 * oxygen readings and package items under that number, and refusing what may not be stored. Each
 * test starts from the counters and catalogue rows of init(), builds a save with the fixture,
 * calls saveCashAssessment and reads the tables back. A save with nothing to number gives no
 * result, while a bad value, a missing right or a failed statement is thrown as a DbError. Later
 * tests cover a commit whose answer is lost, charge slips drawing from the same series at the same
 * time, and the rows prepared for printing.
 */
#include "CashAssessmentFixture.h"
#include "CashAssessmentSave.h"
#include "ChargeSlipSave.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "HostileLineValues.h"
#include "ScreenRights.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "Workstations.h"
#include "assessment_queries.h"
#include "service_entry_queries.h"

#include <QSet>

using assessments::CashAssessmentSave;
using assessments::saveCashAssessment;

class tst_CashAssessmentSave : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // The column's name is set into the SQL text, because a bound parameter can stand for a value
    // but not for a column.
    qint64 counter(const char *column)
    {
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORChargeSlip").arg(QLatin1String(column))).toLongLong();
    }
    QString rowsOf(const QString &sql, const db::Params &params = {}) { return ::rowsOf(m_db, sql, params); }
    // Holds only while no save has succeeded, as it expects AssessNum to be still on the 800 that
    // init() set. Including the counter shows that a refused save uses up no number. A test that
    // removes the counter row cannot use it and counts the lines instead.
    bool nothingStored()
    {
        return m_db.count(QStringLiteral("BILLING..tbCashAssessment")) == 0
               && m_db.count(QStringLiteral("STATION..tbNurseOxygenMonitoring")) == 0
               && m_db.count(QStringLiteral("INVENTORY..tbCSROxygen")) == 0
               && m_db.count(QStringLiteral("STATION..tbORAssessmentPackageItems")) == 0 && counter("AssessNum") == 800;
    }

private Q_SLOTS:
    // The catalogue rows give the names expected in Description later: P100 and OX01 as services,
    // DR01 as a doctor, stored as "Reyes, Ana".
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        QVERIFY(setAssessmentCounters(m_db));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                                         "VALUES ('P100', 'Appendectomy', 'OR'), ('OX01', 'Oxygen per 100 PSI', 'OX')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('DR01', 'Reyes', 'Ana')")));
    }
    void cleanup() { m_db.close(); }

    // The first format decides which series is used. When it is empty, the fifteen flag has no
    // effect and 800 becomes OR800; with "000000" it is padded to OR000800. With the flag and a
    // format, the number is OC2 followed by IChargeSlip, 3300, which the third setting pads to
    // 0003300 or leaves as it is. Only the counter that was drawn from moves on by one.
    void theNumberTakesItsShapeFromTheSettings_data()
    {
        QTest::addColumn<QString>("cslipFormat");
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<QString>("birFormat");
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("assessNum");
        QTest::addColumn<qint64>("iChargeSlip");
        QTest::newRow("no format, fifteen ignored") << "" << true << "0000000" << "OR800" << qint64(801) << qint64(3300);
        QTest::newRow("format") << "000000" << false << "" << "OR000800" << qint64(801) << qint64(3300);
        QTest::newRow("fifteen under a format") << "000000" << true << "0000000" << "OC20003300" << qint64(800) << qint64(3301);
        QTest::newRow("fifteen, no BIR mask") << "000000" << true << "" << "OC23300" << qint64(800) << qint64(3301);
    }
    void theNumberTakesItsShapeFromTheSettings()
    {
        QFETCH(QString, cslipFormat);
        QFETCH(bool, fifteen);
        QFETCH(QString, birFormat);
        CashAssessmentSave save = assessmentSave({assessmentLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                                                 QStringLiteral("15000"), QStringLiteral("15000"))});
        save.Shape = assessments::cashAssessmentShape(cslipFormat, fifteen, birFormat);
        const auto saved = saveCashAssessment(m_db.conn(), save);
        QVERIFY(saved);
        QTEST(saved->AssessmentNumber, "number");
        QTEST(counter("AssessNum"), "assessNum");
        QTEST(counter("IChargeSlip"), "iChargeSlip");
        // ChargeSlip is a third counter in the same row; no shape of an assessment number may move
        // it.
        QCOMPARE(counter("ChargeSlip"), 100);
    }

    // Three lines: one number, one time, one user, the requesting doctor on each; the oxygen line's
    // reading beside it; the descriptions the cashier reads.
    void everyLineIsWrittenUnderOneNumber()
    {
        // The three lines take their names from different places: two services and a doctor's fee.
        // The oxygen line comes last and is the only one that should also leave a row in the
        // monitoring table.
        const auto saved = saveCashAssessment(
            m_db.conn(), assessmentSave({assessmentLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                                        QStringLiteral("15000"), QStringLiteral("15000")),
                                         assessmentLine(QStringLiteral("MD"), QStringLiteral("DR01"), QStringLiteral("1"),
                                                        QStringLiteral("5000"), QStringLiteral("5000")),
                                         oxygenLine()}));
        QVERIFY(saved);
        QCOMPARE(saved->AssessmentNumber, QStringLiteral("OR800"));
        QCOMPARE(int(saved->Commit.outcome), int(db::CommitOutcome::Committed));
        QCOMPARE(counter("AssessNum"), 801);
        QCOMPARE(rowsOf(QStringLiteral("SELECT HospNum, IDNum, PatientName, RevenueID, ItemID, Description, Quantity, Amount, Refnum, "
                                       "UserID, RequestDocID, RequestDocName FROM BILLING..tbCashAssessment "
                                       "ORDER BY AssessmentID")),
                 QStringLiteral("H2612001|2612001|DELA CRUZ, JUAN|OR|P100|Appendectomy|1|15000|OR800|RN100|D100|Dela Cruz, Jose\n"
                                "H2612001|2612001|DELA CRUZ, JUAN|MD|DR01|Reyes, Ana|1|5000|OR800|RN100|D100|Dela Cruz, Jose\n"
                                "H2612001|2612001|DELA CRUZ, JUAN|OX|OX01|Oxygen per 100 PSI|150|60|OR800|RN100|D100|Dela Cruz, Jose"));
        // One distinct time, whose minimum is 14:30:05, ties the lines to the ServerDate given in
        // the save and not to the moment each insert ran.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM BILLING..tbCashAssessment")).toInt(), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT MIN(TransDate) FROM BILLING..tbCashAssessment")).toDateTime(),
                 QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        QCOMPARE(rowsOf(QStringLiteral("SELECT IDNum, RefNum, ItemID, InitialR, LastR, Quantity, Amount, TankNum, UserID, StationID "
                                       "FROM STATION..tbNurseOxygenMonitoring")),
                 QStringLiteral("2612001|OR800|OX01|2000|1850|150|60|T-7|RN100|OR"));
    }

    // The save reads the server's clock once, and names its lines within their inserts: no read of a
    // catalogue of its own, however many lines carry an item. A department's service comes first, then
    // its examination, then the stock; a fee names its doctor; an item found nowhere has no name.
    void theLinesAreNamedWithinTheirInsertsAndTheClockReadOnce()
    {
        // Some rows are there to mislead. P100 is also an examination called "Not this", yet the
        // service's name must win. L11 exists only in stock and is found there last. DR09 is a
        // stock item too, but under the department MD only a doctor counts, so its description
        // stays empty.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam) VALUES ('L10', 'CBC'), ('P100', 'Not this')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES ('10001', 'Paracetamol 500mg'), "
                                         "('L11', 'Lab tube'), ('DR09', 'Not a doctor')")));
        const auto line = [](const char *dept, const char *item) {
            return assessmentLine(QLatin1String(dept), QLatin1String(item), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("100"));
        };
        // Started after the preparing inserts and stopped before the checks, so that the log holds
        // the statements of the save alone.
        StatementLog log(m_db.conn());
        // OX01 and P100 appear twice on purpose: a look-up made per line would show as a repeated
        // read, which a list of different items could not reveal.
        const auto saved = saveCashAssessment(
            m_db.conn(), assessmentSave({oxygenLine(), oxygenLine(), line("OR", "P100"), line("OR", "P100"), line("LB", "L10"),
                                         line("LB", "L11"), line("PH", "10001"), line("MD", "DR01"), line("MD", "DR09"),
                                         line("OR", "NONE")}));
        log.stop();
        QVERIFY(saved);
        QVERIFY2(log.clockReads() <= 1, qPrintable(QString::number(log.clockReads())));
        // The names are found inside the INSERT statements, so no SELECT of its own may touch any
        // of the four catalogues.
        for (const char *catalogue : {"tbCoOtherRevenue", "tbCoLabExam", "tbCoDoctor", "tbInvMaster"})
            QVERIFY2(log.count(QStringLiteral("SELECT"), QLatin1String(catalogue)) == 0, catalogue);
        QVERIFY2(log.repeatedReads().isEmpty(), qPrintable(log.repeatedReads().join(u'\n')));
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, COALESCE(Description, '<none>') FROM BILLING..tbCashAssessment ORDER BY AssessmentID")),
                 QStringLiteral("OX01|Oxygen per 100 PSI\nOX01|Oxygen per 100 PSI\nP100|Appendectomy\nP100|Appendectomy\n"
                                "L10|CBC\nL11|Lab tube\n10001|Paracetamol 500mg\nDR01|Reyes, Ana\nDR09|<none>\nNONE|<none>"));
        // Two oxygen lines were saved, and both readings must carry the same time.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM STATION..tbNurseOxygenMonitoring")).toInt(), 1);
    }

    void anOxygenLineWithoutAReadingWritesNoReading_data()
    {
        // The flag alone decides. The readings 2000 and 1850 and the tank stay filled in for all
        // three rows, so a save that went by their presence would write a reading for "0" and for
        // the empty flag as well.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("readings");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("1") << "1" << 1;
    }
    void anOxygenLineWithoutAReadingWritesNoReading()
    {
        QFETCH(QString, flag);
        charges::ChargeLine line = oxygenLine();
        line.IsPSIOxygen = flag;
        QVERIFY(saveCashAssessment(m_db.conn(), assessmentSave({line})));
        // The charge is stored whatever the flag says; only the reading beside it depends on it.
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbCashAssessment")), 1);
        QTEST(m_db.count(QStringLiteral("STATION..tbNurseOxygenMonitoring")), "readings");
    }

    // A line value the screen should have refused stops the whole assessment before anything is written;
    // a line of no charge (a free item, a package's member) is stored as ever.
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten_data() { hostileLineValues(QStringLiteral("Item OX01")); }
    // The bad line stands second, behind a good one. If the values were checked while the lines
    // were being written, P100 could already be stored when OX01 is refused, and nothingStored()
    // would show it. The good line is then saved alone, with an amount of 0, to prove that it was
    // not the cause.
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        charges::ChargeLine hostile = oxygenLine();
        hostile.Quantity = quantity;
        hostile.Amount = amount;
        const charges::ChargeLine procedure = assessmentLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                                             QStringLiteral("0"), QStringLiteral("0"));
        QCOMPARE(errorOf([&] { saveCashAssessment(m_db.conn(), assessmentSave({procedure, hostile})); }).message(), refusal);
        QVERIFY(nothingStored());
        QVERIFY(saveCashAssessment(m_db.conn(), assessmentSave({procedure})));
        QCOMPARE(rowsOf(QStringLiteral("SELECT ItemID, Quantity, Amount FROM BILLING..tbCashAssessment")), QStringLiteral("P100|1|0"));
    }

    // Below the screens the save tests the signed-in user's right "9" of the cash and walk-in screens,
    // with each screen's refusal (the clinical screen tests none), and writes in the name of an
    // operating-room user only; a refusal stores nothing, the number included.
    void theSaveTestsTheScreensRightWhoeverCalls_data()
    {
        // The rows also fix the order of the two checks. With RN300 signed in and NOBODY as the
        // user, both would fail, and the screen's message is expected, so the signed-in right is
        // tested first. With RN900 that test passes and the department's message appears.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal"); // empty: saved
        const QString nobody = QStringLiteral("Unauthorized User for this department(OR-Operating Room)");
        QTest::newRow("cash, signed in without 9") << "cash" << "RN300" << "RN100"
                                                   << "Sorry you don't have access right for Assessment Entry.";
        QTest::newRow("walk-in, signed in without 9") << "walk-in" << "RN300" << "RN100"
                                                      << "Sorry, you don't have access right for Assessment Entry.";
        QTest::newRow("cash, signed in as nobody known") << "cash" << "NOBODY" << "RN100"
                                                         << "Sorry you don't have access right for Assessment Entry.";
        QTest::newRow("cash, in the name of nobody known") << "cash" << "RN300" << "NOBODY"
                                                           << "Sorry you don't have access right for Assessment Entry.";
        QTest::newRow("cash, signed in with 9, in the name of nobody known") << "cash" << "RN900" << "NOBODY" << nobody;
        QTest::newRow("clinical, signed in without 9") << "clinical" << "RN300" << "RN100" << "";
        QTest::newRow("clinical, in the name of nobody known") << "clinical" << "RN300" << "NOBODY" << nobody;
    }
    void theSaveTestsTheScreensRightWhoeverCalls()
    {
        QFETCH(QString, screen);
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        // The rights are stored here without a closing bar, so RN900's 9 has to be recognised at
        // the very end of the string.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                                         "('RN300', '|3|22'), ('RN900', '|9')")));
        CashAssessmentSave save = assessmentSave({oxygenLine()});
        save.ValidatedUserID = user;
        // For the clinical screen SignedIn is left at its default, which means that no right of
        // the signed-in user is tested; the user in whose name the save is written is still
        // checked.
        if (screen != u"clinical")
            save.SignedIn = core::SignedInRight{signedIn, screen == u"cash" ? core::rights::CashAssessmentEntry
                                                                            : core::rights::WalkInAssessmentEntry};
        const db::DbError e = errorOf([&] { QVERIFY(saveCashAssessment(m_db.conn(), save)); });
        if (refusal.isEmpty()) {
            // The code "none" marks that errorOf caught nothing. The QVERIFY in the lambda leaves
            // only the lambda, so the stored line is counted here as well.
            QCOMPARE(e.code(), QStringLiteral("none"));
            QCOMPARE(m_db.count(QStringLiteral("BILLING..tbCashAssessment")), 1);
            return;
        }
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QVERIFY(nothingStored());
    }

    // Nothing to number, or nothing to number from: nothing is drawn or written.
    void withoutALineOrACounterRowNothingIsWritten()
    {
        // A save without lines gives an empty result instead of an error, so a caller has to test
        // it before reading the number. The counter must not have moved.
        QVERIFY(!saveCashAssessment(m_db.conn(), assessmentSave({})));
        QVERIFY(nothingStored());
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORChargeSlip")));
        // With no counter row the save must stop as well, although this time it has a line to
        // write.
        QVERIFY(!saveCashAssessment(m_db.conn(), assessmentSave({oxygenLine()})));
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbCashAssessment")), 0);
    }

    // A package line's items: each with one package's quantity, an amount of 0.00 and the user who
    // signed the save, under the assessment's number.
    void packageItemsAreWrittenUnderTheAssessment()
    {
        // The package line has a quantity of 2 while I1 is stored with 2, I2 with 1 and I3 with 1,
        // just as in the catalogue. Multiplying by the line's quantity would have given 4, 2 and
        // 2. I4, without a stock location, is not written.
        QVERIFY(addPackage(m_db));
        CashAssessmentSave save = assessmentSave({assessmentLine(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("2"),
                                                                 QStringLiteral("30000"), QStringLiteral("60000"))});
        save.PackageItems = charges::packageItems(m_db.conn(), QStringLiteral("PKG1"));
        QVERIFY(saveCashAssessment(m_db.conn(), save));
        QCOMPARE(rowsOf(QStringLiteral("SELECT HospNum, IDNum, PatientName, ItemID, Quantity, AssessNum, Amount, UserID, "
                                       "RevenueID, PackageID FROM STATION..tbORAssessmentPackageItems ORDER BY PackageItemID")),
                 QStringLiteral("H2612001|2612001|DELA CRUZ, JUAN|I1|2|OR800|0|RN100|CX|PKG1\n"
                                "H2612001|2612001|DELA CRUZ, JUAN|I2|1|OR800|0|RN100|CX|PKG1\n"
                                "H2612001|2612001|DELA CRUZ, JUAN|I3|1|OR800|0|RN100|LB|PKG1"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT MIN(TransDate) FROM STATION..tbORAssessmentPackageItems")).toDateTime(),
                 QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
    }

    // A failure at any statement of a save with oxygen and a package leaves the database as it was, the
    // counter included.
    void aFaultAtAnyStatementStoresNothing()
    {
        // The save mixes a plain line, an oxygen line and a package so that the faults reach the
        // inserts into each kind of table.
        QVERIFY(addPackage(m_db));
        CashAssessmentSave save = assessmentSave({assessmentLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                                                 QStringLiteral("15000"), QStringLiteral("15000")),
                                                  oxygenLine(),
                                                  assessmentLine(QStringLiteral("PK"), QStringLiteral("PKG1"), QStringLiteral("1"),
                                                                 QStringLiteral("30000"), QStringLiteral("30000"))});
        save.PackageItems = charges::packageItems(m_db.conn(), QStringLiteral("PKG1"));
        int k = 1;
        // Each round fails one statement further on, and nothingStored() must hold before the next
        // begins; since it includes the counter, the number has to be drawn in the same
        // transaction as the lines. The first round without a failure has passed the last
        // statement and stores the assessment, hence the 3 lines, the 3 items and the counter on
        // 801 afterwards.
        for (;; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                saveCashAssessment(m_db.conn(), save);
            } catch (const db::DbError &) {
                failed = true;
            }
            // The successful round leaves its fault unused; without this it could strike one of
            // the checks that follow.
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(nothingStored(), qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // The draw, the two lines (each with its description's look-ups) and the reading's two rows.
        QVERIFY2(k > 6, qPrintable(QString::number(k)));
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbCashAssessment")), 3);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORAssessmentPackageItems")), 3);
        QCOMPARE(counter("AssessNum"), 801);
    }

    // In both rows the caller sees only a lost connection at COMMIT. Before the engine, the commit
    // never happened and the counter is back on 800; after it, the lines are stored and the
    // counter is on 801, though no answer came.
    void anUnansweredCommitIsSettledByTheAssessmentsLines_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<qint64>("assessNum");
        QTest::newRow("not made") << int(db::FaultPoint::BeforeEngine) << int(db::CommitOutcome::RolledBack) << qint64(800);
        QTest::newRow("made") << int(db::FaultPoint::AfterEngine) << int(db::CommitOutcome::Committed) << qint64(801);
    }
    void anUnansweredCommitIsSettledByTheAssessmentsLines()
    {
        QFETCH(int, point);
        // Another admission's line under the same number says nothing of this save.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, Refnum, UserID) VALUES ('2612099', 'OR800', 'RN100')")));
        // The line just inserted for admission 2612099 already bears OR800, the number this save
        // will draw. Settling the outcome by the number alone would find that line and report the
        // "not made" row as committed.
        m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, db::FaultPoint(point));
        const auto saved = saveCashAssessment(m_db.conn(), assessmentSave({oxygenLine()}));
        // A result with its number comes back in both rows, even where the save was rolled back.
        // Having a number therefore does not mean that the lines are stored; Commit.outcome tells
        // that.
        QVERIFY(saved);
        QCOMPARE(saved->AssessmentNumber, QStringLiteral("OR800"));
        QVERIFY(saved->Commit.lookedUp);
        QTEST(int(saved->Commit.outcome), "outcome");
        QTEST(counter("AssessNum"), "assessNum");
    }

    // Twenty workstations save assessments from the in-patient series while twenty post charges from
    // it: every number once, the counter moved once per save.
    void assessmentsAndPostChargesShareTheSeries()
    {
        // Even workstations save assessments and odd ones post charge slips, 20 of each. Both
        // shapes have a format and the fifteen flag set, which sends them to IChargeSlip, so the
        // two kinds of save compete for the same counter.
        constexpr int Each = 20;
        QMutex mutex;
        QStringList numbers;
        const QStringList errors = runWorkstations(m_db, 2 * Each, [&](db::Connection &c, int i) {
            QString number;
            if (i % 2 == 0) {
                CashAssessmentSave save = assessmentSave({assessmentLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                                                         QStringLiteral("15000"), QStringLiteral("15000"))});
                // Pads i to two digits, so that workstation 6 saves for admission 2612006 and no
                // two assessments share an admission.
                save.IdNum = QStringLiteral("26120%1").arg(i, 2, 10, QLatin1Char('0'));
                save.Shape = assessments::cashAssessmentShape(QStringLiteral("0"), true, QString());
                const auto saved = saveCashAssessment(c, save);
                // Thrown, because a QVERIFY inside this lambda would only return from the lambda
                // and let the other workstations carry on as if nothing had failed.
                if (!saved)
                    throw std::runtime_error("no counter row");
                number = saved->AssessmentNumber;
            } else {
                charges::ChargeSlipSave save = slipSave({chargeLine(QStringLiteral("OR"), QStringLiteral("P%1").arg(i),
                                                                    QStringLiteral("Procedure"), QStringLiteral("1"), QStringLiteral("1000"))});
                save.Shape = charges::chargeSlipShape(QStringLiteral("0"), true, QString(), save.IdNum);
                save.CashAssessments = true;
                const auto saved = charges::saveChargeSlip(c, save);
                if (!saved)
                    throw std::runtime_error("no counter row");
                number = saved->SlipNumber;
            }
            QMutexLocker lock(&mutex);
            numbers.append(number);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // The set drops duplicates, so its size is 40 only if no number was given out twice and
        // none is absent from the list.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * Each);
        for (const QString &number : std::as_const(numbers))
            QVERIFY2(number.startsWith(u"OC2"), qPrintable(number));
        // 3300 plus 40 saves is 3340: no draw was lost and none was counted twice. AssessNum, the
        // series of the other number shape, must not move.
        QCOMPARE(counter("IChargeSlip"), 3300 + 2 * Each);
        QCOMPARE(counter("AssessNum"), 800);
        // Only the assessments write to this table, under 20 different numbers; the slips' numbers
        // do not appear in it.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Refnum) FROM BILLING..tbCashAssessment")).toInt(), Each);
    }

    // Each slip's print rows are its own: filling one keeps the other's.
    void twoSlipsKeepTheirOwnPrintRows()
    {
        // Saved one after the other, the two take OR800 and OR801 from the counter.
        const auto first = saveCashAssessment(m_db.conn(), assessmentSave({oxygenLine()}));
        const auto second = saveCashAssessment(
            m_db.conn(), assessmentSave({assessmentLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("1"),
                                                        QStringLiteral("15000"), QStringLiteral("15000")),
                                         assessmentLine(QStringLiteral("MD"), QStringLiteral("DR01"), QStringLiteral("1"),
                                                        QStringLiteral("5000"), QStringLiteral("5000"))}));
        QVERIFY(first && second);
        // The first slip is filled again after the second. Its single OX01 row must not be
        // doubled, and the two rows of OR801 must still be there, so a filling replaces the rows
        // of its own number and no others.
        assessments::fillAssessmentPrint(m_db.conn(), first->AssessmentNumber);
        assessments::fillAssessmentPrint(m_db.conn(), second->AssessmentNumber);
        assessments::fillAssessmentPrint(m_db.conn(), first->AssessmentNumber);
        QCOMPARE(rowsOf(QStringLiteral("SELECT AssessNum, ItemID, Quantity, Amount FROM STATION..tbORAssessPrint ORDER BY AssessNum, PrintID")),
                 QStringLiteral("OR800|OX01|150|60\nOR801|P100|1|15000\nOR801|DR01|1|5000"));
    }
};

SURGIVANT_TEST_MAIN(tst_CashAssessmentSave)
#include "tst_CashAssessmentSave.moc"
