/*
 * Drives the save, send, revoke and fee reset of an admission's case-rate discharge order against
 * a test database and compares the rows they leave. init() opens the database and seeds a patient,
 * roles and two users before each test row; cleanup() closes it. Most tests lay down an earlier
 * order with earlierOrder(), run one write built by order(), then read the tables back through
 * rows(), which turns each record into one line of text. Refused or failed writes are judged by
 * comparing stored() before and after.
 */
#include "CaseRateOrderSave.h"
#include "Connection.h"
#include "ErrorOf.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"

using namespace case_rate;

namespace {

// The SQL literals in init() and earlierOrder() spell this number out as 'A1', while rows() binds
// this constant; change them together or the helpers read nothing of what was seeded.
const QString Admission = QStringLiteral("A1");
const QString User = QStringLiteral("1001");
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));

// Takes the row before the role so that the role can be left out; FeeLine itself has the role
// first and the row last.
FeeLine fee(const QString &id, const QString &name, const QString &amount, int row, const QString &role = {})
{
    return {id, name, amount, role, row};
}

// Saved in the order of the grids: case-rate 1, case-rate 2, the others.
FeeGrids threeGrids()
{
    FeeGrids g;
    g.firstCaseRate = {fee(QStringLiteral("D1"), QStringLiteral("REYES, JOSE"), QStringLiteral("3,500"), 1)};
    g.secondCaseRate = {fee(QStringLiteral("D2"), QStringLiteral("LIM, ANA"), QStringLiteral("0"), 1)};
    // Row 2 is skipped, so the stored ORDERNUMBER must be 3 and not a running count. The null
    // amount here must end as NULL, unlike the "0" of the second grid, which is stored as 0.
    g.otherDoctors = {fee(QStringLiteral("D3"), QStringLiteral("TAN, LEO"), QStringLiteral("1,500"), 1),
                      fee(QStringLiteral("0"), QStringLiteral("DR. OUTSIDE"), QString(), 3)};
    return g;
}

// One line for each shape a grid row can take: ICD only, blank, ICD with RVS, RVS only. The blank
// one is dropped without using up a number, so K80.2 in the third line is stored as diagnosis 2.
QList<DiagnosisLine> diagnoses()
{
    return {{QStringLiteral("K35.8"), QString(), QStringLiteral("ACUTE APPENDICITIS"), QString(), QStringLiteral("1")},
            {QString(), QString(), QString(), QString(), QString()},
            {QStringLiteral("K80.2"), QStringLiteral("47562"), QStringLiteral("CALCULUS"), QStringLiteral("CHOLECYSTECTOMY"),
             QStringLiteral("2")},
            {QString(), QStringLiteral("44950"), QString(), QStringLiteral("APPENDECTOMY"), QString()}};
}

// The status alone decides what the order does: "S" makes it a save, "F" a send that also carries
// checklist items.
CaseRateOrder order(const QString &status)
{
    CaseRateOrder o;
    discharge::DischargeOrder &n = o.notice;
    n.IdNum = Admission;
    n.UserID = User;
    n.SignedInUserID = User;
    n.ServerDate = Now;
    n.Ordered = QDateTime(QDate(2026, 12, 27), QTime(8, 0));
    n.BillUpTo = QDate(2026, 12, 27);
    n.Operation = QDateTime(QDate(2026, 12, 26), QTime(14, 0));
    n.RecordStatus = status;
    n.PatientName = QStringLiteral("CRUZ, ANA");
    n.InOut = QStringLiteral("I");
    n.AutoOrderTime = true;
    o.fees = threeGrids();
    // The texts are derived from the lines set just before, so a test that changes the fees
    // afterwards has to build MedicalFees again or the notice will tell of the old ones.
    n.MedicalFees = feesText(*o.fees);
    o.diagnoses = diagnoses();
    n.FinalDiagnosis = diagnosisText(*o.diagnoses);
    n.Procedures = operationsText(*o.diagnoses);
    // For a save the items stay unset, which is different from an empty list of items done: the
    // stored checklist is then left as it was.
    if (status == u"F")
        o.doneCheckListItems = QList<int>{2, 5};
    return o;
}

} // namespace

class tst_CaseRateOrderSave : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Gives one string per record, its cells joined by "|". A NULL shows as "~" and an empty text
    // as nothing, so "1||~" is 1, empty, NULL. The admission is the one bound value, so the SQL
    // needs exactly one placeholder.
    QStringList rows(const QString &sql)
    {
        db::ResultSet rs = m_db.conn().query(sql, {Admission});
        QStringList out;
        while (rs.next()) {
            QStringList cells;
            for (int i = 0; i < rs.columnCount(); ++i)
                cells << (rs.value(i).isNull() ? QStringLiteral("~") : rs.text(i));
            out << cells.join(u'|');
        }
        return out;
    }
    // COALESCE sorts rows with a NULL or empty case type together and first, ahead of "1", "2" and
    // "X"; expected lists have to follow that order.
    QStringList fees()
    {
        return rows(QStringLiteral("SELECT DoctorID, DoctorName, CAST(PF AS INTEGER) AS PF, ORDERNUMBER, CASETYPE, RoleID FROM STATION..tbNurseProfFees "
                                   "WHERE IDNUM = ? ORDER BY COALESCE(CASETYPE, ''), ORDERNUMBER"));
    }
    // Two tables in one list: the numbered diagnoses come first, then the ICD/RVS rows in key
    // order. A test reading value(0) therefore gets the primary diagnosis.
    QStringList diagnosisRows()
    {
        return rows(QStringLiteral("SELECT DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS FROM PATIENT_DATA..TBPATIENTDIAGNOSIS "
                                   "WHERE IDNUM = ? ORDER BY ORDERNUMBER"))
               + rows(QStringLiteral("SELECT CaseType, RVS, ICD, ICDDescription, RVSDescription FROM STATION..tbPxICDRVS "
                                     "WHERE IDNUM = ? ORDER BY PxICDRVSKey"));
    }
    QStringList checkList()
    {
        return rows(QStringLiteral("SELECT ItemID, UserID FROM STATION..tbNurse_BillingCheckList WHERE IDNUM = ? ORDER BY ItemID"));
    }
    QStringList notice()
    {
        return rows(QStringLiteral("SELECT RECORDSTATUS, USERID, FinalDiagnosis, Procedures, MedicalFees, AutoOrderTime "
                                   "FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ?"));
    }
    // Everything the order writes, for comparing before and after a failed write.
    QStringList stored() { return fees() + diagnosisRows() + checkList() + notice() + revocations() + resetLog(); }
    QStringList revocations()
    {
        return rows(QStringLiteral("SELECT RevokedBy, Reason FROM BILLING..tbBillHBPSRevocation WHERE IDNUM = ?"));
    }
    QStringList resetLog()
    {
        return rows(QStringLiteral("SELECT Remarks, UserID FROM STATION..tbStationLogs WHERE Idnum = ? ORDER BY StationLogID"));
    }
    // An order as billing has it, with fees of every case type, diagnoses and a checklist.
    bool earlierOrder()
    {
        return m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, USERID, FinalDiagnosis) "
                                        "VALUES ('A1', 'F', '1002', 'OLD')"))
               && m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE) "
                                           "VALUES ('A1', 'D8', 'OLD ONE', 100, 1, '1'), ('A1', 'D9', 'OLD TWO', 200, 1, '2'), "
                                           "('A1', 'D7', 'OLD OTHER', 300, 1, NULL), ('A1', 'D6', 'OLD ODD', 400, 1, 'X'), "
                                           "('A2', 'D5', 'OTHER ADMISSION', 500, 1, NULL)"))
               && m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) "
                                           "VALUES ('A1', 'J18.9', 1, 'Y')"))
               && m_db.exec(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, CaseType) VALUES ('A1', 'J18.9', '1')"))
               && m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckList (IDNUM, ItemID, UserID) VALUES ('A1', 1, '1002')"));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each of its data rows. The
    // database must be open before the clock is fixed on its connection and the seed rows go in.
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        // The station is global state and not part of the order; the refusal for an unknown
        // operating-room user names this department.
        core::session().StationCode = QStringLiteral("OR");
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('A1', 'H1', '2026-12-01')")));
        // Only these two roles have an id, so a fee with another role, such as NURSE, has none to
        // store.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES "
                                         "('R1', 'SURGEON', '255', 'Y'), ('R2', 'ANESTHESIOLOGIST', '65280', 'Y')")));
        // The nurse who sends discharge orders (right "6"), and one who may not.
        QVERIFY(validation::addUser(m_db, User, QStringLiteral("code"), QStringLiteral("|1|6")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("1003"), QStringLiteral("code"), QStringLiteral("|1|4")));
    }
    void cleanup() { m_db.close(); }

    // Below the screen the save, the send, the revoke and the Reset of the doctors test the signed-in
    // user's right "6" themselves, and write in the name of an operating-room user only; a refusal stores
    // nothing.
    void everyWriteTestsTheRightWhoeverCalls_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal");
        const QString noRight = QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.");
        const QString nobody = QStringLiteral("Unauthorized User for this department(OR-Operating Room)");
        for (const char *action : {"save", "send", "revoke", "reset"}) {
            QTest::addRow("%s, signed in without 6", action) << action << "1003" << User << noRight;
            QTest::addRow("%s, signed in as nobody known", action) << action << "NOBODY" << User << noRight;
        }
        // The reset is left out because resetSavedFees() takes only the signed-in user and has no
        // second name to test.
        for (const char *action : {"save", "send", "revoke"})
            QTest::addRow("%s, in the name of nobody known", action) << action << User << "NOBODY" << nobody;
    }
    void everyWriteTestsTheRightWhoeverCalls()
    {
        QFETCH(QString, action);
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        QVERIFY(earlierOrder());
        db::Connection &c = m_db.conn();
        const QStringList before = stored();
        const db::DbError e = errorOf([&] {
            if (action == u"save" || action == u"send") {
                CaseRateOrder o = order(action == u"save" ? QStringLiteral("S") : QStringLiteral("F"));
                o.notice.SignedInUserID = signedIn;
                o.notice.UserID = user;
                saveCaseRateOrder(c, o);
            } else if (action == u"revoke") {
                // Both delete switches are on, so a revoke that tested the right too late would
                // show up as lost fees and diagnoses.
                revokeCaseRateOrder(c, {Admission, signedIn, user, QStringLiteral("WRONG PATIENT"), true, true});
            } else {
                resetSavedFees(c, Admission, signedIn, QStringLiteral("OR"));
            }
        });
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        // The message alone would not prove that the right is tested before writing; the unchanged
        // rows do.
        QCOMPARE(stored(), before);
    }

    // The save: fees by grid row (a gap where a row had no doctor), amounts without separators, an empty
    // amount as none; diagnoses numbered over the rows with a code, the first primary, an RVS-only row
    // kept among the ICD/RVS rows; the notice with its texts and the automatic order time.
    void aSaveWritesFeesDiagnosesAndNotice()
    {
        QVERIFY(earlierOrder());
        saveCaseRateOrder(m_db.conn(), order(QStringLiteral("S")));
        // The old rows of case type NULL, "1" and "2" are gone, while "X" matches none of the
        // three grids and stays. The other doctors' rows are written with an empty case type, not
        // NULL, and without roles RoleID is NULL.
        QCOMPARE(fees(), (QStringList{QStringLiteral("D3|TAN, LEO|1500|1||~"), QStringLiteral("0|DR. OUTSIDE|~|3||~"),
                                      QStringLiteral("D1|REYES, JOSE|3500|1|1|~"), QStringLiteral("D2|LIM, ANA|0|1|2|~"),
                                      QStringLiteral("D6|OLD ODD|400|1|X|~")}));
        QCOMPARE(diagnosisRows(),
                 (QStringList{QStringLiteral("K35.8|1|Y"), QStringLiteral("K80.2|2|N"),
                              QStringLiteral("1||K35.8|ACUTE APPENDICITIS|"), QStringLiteral("2|47562|K80.2|CALCULUS|CHOLECYSTECTOMY"),
                              QStringLiteral("|44950|||APPENDECTOMY")}));
        // One row only, so the earlier notice was replaced and not joined by a second. The
        // ICD-only line adds nothing to the procedures and the RVS-only line nothing to the
        // diagnosis; the amounts keep their separators in the text, though the fee rows drop them.
        QCOMPARE(notice(), QStringList{QStringLiteral("S|1001|ACUTE APPENDICITIS; CALCULUS|CHOLECYSTECTOMY(47562); APPENDECTOMY(44950)|"
                                                      "REYES, JOSE               3,500\r\nLIM, ANA               0\r\n"
                                                      "TAN, LEO               1,500\r\nDR. OUTSIDE               |1")});
        QCOMPARE(checkList(), QStringList{QStringLiteral("1|1002")});
    }

    // With the case-rate grids hidden the other doctors' grid holds every saved row: all are replaced.
    // The hospital that keeps roles stores each role by its id, or none for a role it does not know, and
    // shows it in the fees text.
    void hiddenCaseRateGridsReplaceEveryFeeRow()
    {
        QVERIFY(earlierOrder());
        CaseRateOrder o = order(QStringLiteral("S"));
        // With this switch the "X" row, which an ordinary save keeps, must go too.
        o.fees->caseRateGridsHidden = true;
        o.fees->withRoles = true;
        o.fees->otherDoctors = {fee(QStringLiteral("D8"), QStringLiteral("OLD ONE"), QStringLiteral("100"), 1, QStringLiteral("SURGEON")),
                                fee(QStringLiteral("D3"), QStringLiteral("TAN, LEO"), QStringLiteral("1,500"), 2, QStringLiteral("NURSE"))};
        o.notice.MedicalFees = feesText(*o.fees);
        saveCaseRateOrder(m_db.conn(), o);
        // SURGEON is stored as R1. NURSE has no id, so its RoleID is empty but not NULL, and the
        // fees text still shows the role as it was typed.
        QCOMPARE(fees(), (QStringList{QStringLiteral("D8|OLD ONE|100|1||R1"), QStringLiteral("D3|TAN, LEO|1500|2||")}));
        QCOMPARE(o.notice.MedicalFees, QStringLiteral("OLD ONE   100   (SURGEON)\r\nTAN, LEO   1,500   (NURSE)"));
        // Replacing every row means every row of this admission; fees() filters on A1 and would
        // not notice the loss of the A2 row.
        QCOMPARE(db::value::integer(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees WHERE IDNUM = 'A2'"))), 1);
    }

    // The final-diagnosis row's descriptions by the columns the hospital keeps them in.
    void aDiagnosisRowTakesItsDescriptions_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("zova");
        QTest::addColumn<QString>("expected"); // ICD, RVS, ICD description, RVS description
        // The cells differ in text so that the result tells which column was read. Without the
        // switch, an RVS code takes the ICD description from the first cell and the RVS
        // description from the fourth; with no RVS code the fourth is the ICD description. With
        // the switch it is the fourth and fifth cells in both cases.
        const QStringList withRvs{QStringLiteral("ICD TEXT"), QStringLiteral("K80.2"), QStringLiteral("47562"), QStringLiteral("RVS TEXT"),
                                  QStringLiteral("COL4")};
        const QStringList withoutRvs{QStringLiteral("ICD TEXT"), QStringLiteral("K80.2"), QString(), QStringLiteral("SHOWN"),
                                     QStringLiteral("COL4")};
        QTest::newRow("with RVS") << withRvs << false << "K80.2|47562|ICD TEXT|RVS TEXT";
        QTest::newRow("without RVS") << withoutRvs << false << "K80.2||SHOWN|";
        QTest::newRow("ZOVA with RVS") << withRvs << true << "K80.2|47562|RVS TEXT|COL4";
        QTest::newRow("ZOVA without RVS") << withoutRvs << true << "K80.2||SHOWN|COL4";
    }
    void aDiagnosisRowTakesItsDescriptions()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, zova);
        const DiagnosisLine d = diagnosisLine(cells, QStringLiteral("1"), zova);
        QTEST(QStringList({d.icd, d.rvs, d.icdDescription, d.rvsDescription}).join(u'|'), "expected");
    }

    // The send: the diagnoses, the fees, the notice "F" and the checklist rewritten to the items done.
    void aSendRewritesTheCheckList()
    {
        QVERIFY(earlierOrder());
        saveCaseRateOrder(m_db.conn(), order(QStringLiteral("F")));
        // Item 1 of user 1002 is gone: the list is replaced, not added to.
        QCOMPARE(checkList(), (QStringList{QStringLiteral("2|1001"), QStringLiteral("5|1001")}));
        QCOMPARE(notice().value(0).section(u'|', 0, 1), QStringLiteral("F|1001"));
        QCOMPARE(diagnosisRows().value(0), QStringLiteral("K35.8|1|Y"));
    }

    // A send reads the server's clock once, for every checklist item it writes.
    void aSendReadsTheClockOnce()
    {
        QVERIFY(earlierOrder());
        // Takes back the fixed time set by init(), so that the send has to ask the server and
        // there is a read to count.
        m_db.conn().setFixedServerTime({});
        StatementLog log(m_db.conn());
        saveCaseRateOrder(m_db.conn(), order(QStringLiteral("F")));
        // Stopped before the checks, so that their own queries stay out of the log.
        log.stop();
        QCOMPARE(checkList().size(), 2);
        QCOMPARE(log.clockReads(), 1);
        // Both items share one TransDate. The count covers the whole table, which works because
        // the send removed the earlier item.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM STATION..tbNurse_BillingCheckList")).toInt(), 1);
    }

    // Whichever statement of a save, a send with its checklist, a revoke or a Reset fails, nothing of it
    // is stored.
    void everyFailingStatementLeavesNothingStored_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << "save";
        QTest::newRow("send") << "send";
        QTest::newRow("revoke") << "revoke";
        QTest::newRow("reset") << "reset";
    }
    void everyFailingStatementLeavesNothingStored()
    {
        QFETCH(QString, action);
        QVERIFY(earlierOrder());
        db::Connection &c = m_db.conn();
        const auto run = [&] {
            if (action == u"save" || action == u"send")
                saveCaseRateOrder(c, order(action == u"save" ? QStringLiteral("S") : QStringLiteral("F")));
            else if (action == u"revoke")
                revokeCaseRateOrder(c, {Admission, User, User, QStringLiteral("WRONG PATIENT"), true, true});
            else
                resetSavedFees(c, Admission, User, QStringLiteral("OR"));
        };
        const QStringList before = stored();
        int failures = 0;
        // Fails the first statement, then the second, and so on, until a run gets through because
        // k lies past its last statement. With five statements, runs 1 to 5 fail and run 6
        // succeeds and ends the loop.
        for (int k = 1;; ++k) {
            c.failStatement(k);
            bool failed = false;
            try {
                run();
            } catch (const db::DbError &) {
                failed = true;
            }
            // Must come before stored(), which queries the same connection: a fault not yet
            // reached would otherwise strike one of those reads.
            c.clearFault();
            if (!failed)
                break;
            ++failures;
            QCOMPARE(stored(), before);
        }
        // Guards against an empty proof: without it, a fault that never fired would end the loop
        // at once with nothing compared. The next check shows that the last, undisturbed run did
        // write.
        QVERIFY(failures > 3);
        QVERIFY(stored() != before);
    }

    // A commit whose answer is lost is looked up: one the server made stands, one it did not is reported.
    void aLostCommitIsLookedUp()
    {
        db::Connection &c = m_db.conn();
        // The engine carries out this commit and only the answer is lost, so the save has to
        // return normally; an exception here would fail the test.
        c.failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, db::FaultPoint::AfterEngine);
        saveCaseRateOrder(c, order(QStringLiteral("S")));
        QCOMPARE(notice().value(0).section(u'|', 0, 1), QStringLiteral("S|1001"));
        // This time the commit never reaches the engine, so the send must throw, and the notice
        // must still show the "S" of the first save and not "F".
        c.failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, db::FaultPoint::BeforeEngine);
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveCaseRateOrder(c, order(QStringLiteral("F"))));
        c.clearFault();
        QCOMPARE(notice().value(0).section(u'|', 0, 1), QStringLiteral("S|1001"));
    }

    // Twenty workstations saving one admission's order at once leave one set of rows.
    void twentyWorkstationsSavingOneOrderLeaveOneSetOfRows()
    {
        // No earlier order is laid down, so the counts below come from these saves alone. Even
        // numbers send and odd ones save; each connection needs its own fixed time, as init() sets
        // it only for the main one.
        const QStringList errors = runWorkstations(m_db, 20, [](db::Connection &c, int i) {
            c.setFixedServerTime(Now.addSecs(i));
            saveCaseRateOrder(c, order(i % 2 ? QStringLiteral("S") : QStringLiteral("F")));
        });
        QCOMPARE(errors.join(u'\n'), QString());
        // Four fees and five diagnosis rows (two numbered, three ICD/RVS) are what one order
        // writes; more would mean that two saves interleaved.
        QCOMPARE(fees().size(), 4);
        QCOMPARE(diagnosisRows().size(), 5);
        QCOMPARE(m_db.count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE")), 1);
        // Holds whichever workstation finishes last, since a save leaves the two items of a send
        // in place.
        QCOMPARE(checkList().size(), 2);
    }

    // The revoke deletes what its switches say, then billing revokes; the reason and user reach billing.
    void aRevokeDeletesByItsSwitches_data()
    {
        QTest::addColumn<bool>("deleteFees");
        QTest::addColumn<bool>("deleteDiagnoses");
        QTest::newRow("neither") << false << false;
        QTest::newRow("fees") << true << false;
        QTest::newRow("diagnoses") << false << true;
        QTest::newRow("both") << true << true;
    }
    void aRevokeDeletesByItsSwitches()
    {
        QFETCH(bool, deleteFees);
        QFETCH(bool, deleteDiagnoses);
        QVERIFY(earlierOrder());
        // The blanks around the number are deliberate: the rows of A1 must still be found and the
        // revocation recorded under A1.
        revokeCaseRateOrder(m_db.conn(), {QStringLiteral(" A1 "), User, User, QStringLiteral("WRONG PATIENT"), deleteFees, deleteDiagnoses});
        // Checked both ways: a switch that is off must leave the rows. When on, it removes the
        // fees of every case type, "X" included.
        QCOMPARE(fees().isEmpty(), deleteFees);
        QCOMPARE(diagnosisRows().isEmpty(), deleteDiagnoses);
        QCOMPARE(revocations(), QStringList{QStringLiteral("1001|WRONG PATIENT")});
        // The notice stays as a row with status "R" whatever the switches say.
        QCOMPARE(notice().value(0).section(u'|', 0, 0), QStringLiteral("R"));
        QCOMPARE(db::value::integer(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees WHERE IDNUM = 'A2'"))), 1);
    }
};

// The test class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be
// included here, after the class.
SURGIVANT_TEST_MAIN(tst_CaseRateOrderSave)
#include "tst_CaseRateOrderSave.moc"
