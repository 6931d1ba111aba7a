/*
 * Exercises saveORRecord and refusalOf against a small database built afresh for each test. init
 * seeds one emergency visit, V1B of patient H1, with its history, emergency record and three
 * admission requests, and pins the server clock. A test usually starts from the complete entry
 * that record() returns, changes what it is about, saves, and compares the visit as one line of
 * text from stored(), often with the line taken before the save. Faults armed on the connection
 * drive the failure and lost-commit tests. The refusalOf checks work on values alone and read
 * nothing from the database.
 */
#include "Connection.h"
#include "ErrorOf.h"
#include "ORRecordSave.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"

using namespace discharge;

namespace {

// Must agree with the AdmDate text that init inserts for V1B. Now lies three and a half hours
// later, so the 11:00 discharge of record() falls between the two.
const QDateTime Admitted(QDate(2026, 12, 20), QTime(8, 0));
const QDateTime Now(QDate(2026, 12, 20), QTime(11, 30));

// Returns an entry that saves as it stands, so a test has to change just the field it is about.
// Both user fields name 1001, who holds the right "6" from init; Transferred, WriteCondition and
// WriteERProcedures are left unset for the tests that need them.
ORRecordEntry record(const QString &status = QStringLiteral("E"))
{
    ORRecordEntry e;
    e.HospNum = QStringLiteral("H1");
    e.IdNum = QStringLiteral("V1B");
    e.Status = status;
    e.Classification = QStringLiteral("8");
    e.Services = {QStringLiteral("SUR"), {}, {}, {}, {}};
    e.Doctors = {QStringLiteral("D001"), QStringLiteral("D002"), {}, {}, {}};
    e.IcdCodes = {QStringLiteral("K35.8"), {}, {}, {}, {}};
    e.Findings = QStringLiteral("APPENDICITIS");
    e.Medications = QStringLiteral("CEFUROXIME");
    e.ChiefComplaints = QStringLiteral("ABDOMINAL PAIN");
    e.Admission = Admitted;
    // 3 * 3600 = 10800 seconds after 08:00, which stored() shows as 2026-12-20 11:00.
    e.Discharge = Admitted.addSecs(3 * 3600);
    e.UserID = QStringLiteral("1001");
    e.SignedInUserID = QStringLiteral("1001");
    e.Remarks = QStringLiteral("HOME WELL");
    e.ChiefComplaintIDs = {QStringLiteral("AA001"), {}, {}};
    e.BriefHistory = QStringLiteral("PAIN SINCE MORNING");
    return e;
}

} // namespace

// addColumn and QFETCH carry the check inside a QVariant, which needs the type declared to the
// meta-type system; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(discharge::ORRecordCheck)

class tst_ORRecordSave : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The visit as the save leaves it, one line: status, discharge, doctor 2, history, emergency record,
    // open requests, withdrawals.
    QString stored()
    {
        // The left joins keep the visit's row even when its history or emergency record is absent;
        // those cells then come out as "-" instead of the whole line vanishing.
        db::ResultSet rs = m_db.conn().query(QStringLiteral(
            "SELECT o.OPDStatus, o.DcrDate, o.DoctorID2, o.DischargedBy, h.Findings, h.ChiefComplaintID1, h.BriefHistory, "
            "e.ERClassification, e.DischargeRemarks, e.DateTimeTransferred, e.DischargeCondition, e.ERClassID1, e.ERClassID2 "
            "FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbOutpatientHistory h ON h.IDNum = o.IDNum "
            "LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum WHERE o.IDNum = 'V1B'"));
        QStringList cells;
        // Columns 1 and 9 are the two dates and are cut to the minute, so a difference in seconds
        // does not show. NULL becomes "-", which keeps it distinct from an empty text. Without a
        // visit row the 13 cells are skipped and the two counts alone remain.
        if (rs.next())
            for (int i = 0; i < 13; ++i)
                cells.append(rs.value(i).isNull()       ? QStringLiteral("-")
                             : i == 1 || i == 9 ? db::value::dateTime(rs.value(i)).toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                                : rs.text(i));
        // Counts the whole table, not just the open requests of V1B. init puts in three rows, so 3
        // means nothing was withdrawn and 2 means one request is gone.
        cells.append(QString::number(m_db.count(QStringLiteral("PATIENT_DATA..tbER_Admitting_Communication"))));
        cells.append(QString::number(m_db.count(QStringLiteral("PATIENT_DATA..tbERProfileHistory"))));
        return cells.join(u'|');
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before each test function and again before each data row, so no row
        // sees what another one stored. A failed QVERIFY here keeps the test body from running.
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        // The visit starts with a blank status and without discharge date or second doctor, so
        // what the save writes there stands out in stored().
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, OPDStatus, DoctorID1) "
                                         "VALUES ('V1B', 'H1', '2026-12-20 08:00:00', ' ', 'D001')")));
        // 'OLD' here and classification '0' below differ from the values in record(); a save that
        // skipped either table would show in the compared line.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, BriefHistory) VALUES ('V1B', 'OLD')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification) "
                                         "VALUES ('H1', 'V1B', 'ER-1', '0')")));
        // An open request of the visit, one already taken by the admitting department, another visit's.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDnum, RecordStatus) "
                                         "VALUES ('H1', 'V1B', NULL), ('H1', 'V1B', 'A'), ('H2', 'V2B', NULL)")));
        // The chart opens the record for the right "6"; a nurse without it.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1001"), QStringLiteral("demo"), QStringLiteral("|6")));
        // Holds 1, 4 and 5 but not 6, so the refusal shows that having other rights is not enough.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1003"), QStringLiteral("sched3"), QStringLiteral("|1|4|5")));
    }
    void cleanup() { m_db.close(); }

    // Below the screen the save tests the signed-in user's right "6" itself and is written in the name of
    // an operating-room user only; a refusal leaves the visit as it was.
    void theSaveTestsTheRightWhoeverCalls_data()
    {
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal");
        // An unknown signed-in user gets the same text as a known one without the right; the two
        // cases cannot be told apart from the message.
        const QString noRight = QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.");
        QTest::newRow("signed in without 6") << "1003" << "1001" << noRight;
        QTest::newRow("signed in as nobody known") << "NOBODY" << "1001" << noRight;
        // The signed-in user passes here, so the refusal can come only from the name the record is
        // written in, and it has its own text.
        QTest::newRow("in the name of nobody known") << "1001" << "NOBODY" << "Unauthorized User for this department(OR-Operating Room)";
    }
    void theSaveTestsTheRightWhoeverCalls()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        const QString before = stored();
        ORRecordEntry e = record();
        e.SignedInUserID = signedIn;
        e.UserID = user;
        // errorOf hands back the DbError thrown inside the lambda, so message, kind and the
        // untouched visit can be checked one after the other.
        const db::DbError error = errorOf([&] { saveORRecord(m_db.conn(), e); });
        QCOMPARE(error.message(), refusal);
        QCOMPARE(error.kind(), db::ErrorKind::Permission);
        QCOMPARE(stored(), before);
    }

    void theSaveWritesTheRecordAndWithdrawsTheOpenRequest()
    {
        ORRecordEntry e = record();
        e.Transferred = QDateTime(QDate(2026, 12, 20), QTime(10, 15));
        // Condition reaches the emergency record in this test, which sets the flag; the admission
        // test leaves the flag alone and finds "-" in that cell.
        e.WriteCondition = true;
        e.Condition = 1;
        const ORRecordSaved saved = saveORRecord(m_db.conn(), e);
        QVERIFY(saved.RequestWithdrawn);
        QCOMPARE(saved.Commit.outcome, db::CommitOutcome::Committed);
        // Read from the end: one history row, two of three requests left, then "-|-" for the two
        // procedure columns because no procedures were asked for. The "1" before them is the
        // condition and 10:15 the transfer time.
        QCOMPARE(stored(), QStringLiteral("E|2026-12-20 11:00|D002|1001|APPENDICITIS|AA001|PAIN SINCE MORNING|8|HOME WELL|"
                                          "2026-12-20 10:15|1|-|-|2|1"));
        // The withdrawal leaves a trace that names the user of the record, so the deleted request
        // can still be accounted for.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Remarks || '/' || UserID FROM PATIENT_DATA..tbERProfileHistory")).toString(),
                 QStringLiteral("Revoke for admission/1001"));
    }

    // For admission the request is what asks the admitting department for the patient; no discharge
    // date, no condition, no transfer are written as blanks.
    void aPatientForAdmissionKeepsTheRequest()
    {
        ORRecordEntry e = record(QStringLiteral("A"));
        // A default QDateTime is null and must arrive as NULL, seen as "-" in the second cell,
        // rather than as some substitute date.
        e.Discharge = {};
        const ORRecordSaved saved = saveORRecord(m_db.conn(), e);
        QVERIFY(!saved.RequestWithdrawn);
        // The closing "3|0" is the point: with status A all three requests stay and no withdrawal
        // is recorded, whereas status E ends in "2|1".
        QCOMPARE(stored(), QStringLiteral("A|-|D002|1001|APPENDICITIS|AA001|PAIN SINCE MORNING|8|HOME WELL|-|-|-|-|3|0"));
    }

    void theTickedProceduresGoIntoTheFirstColumns()
    {
        ORRecordEntry e = record();
        e.WriteERProcedures = true;
        e.ERClassIDs = {QStringLiteral("3"), QStringLiteral("12"), {}, {}, {}};
        saveORRecord(m_db.conn(), e);
        // Only the last four cells matter: procedures 3 and 12 in ERClassID1 and ERClassID2, then
        // the usual counts 2 and 1 of a save that withdrew the request.
        QVERIFY(stored().endsWith(QStringLiteral("|3|12|2|1")));
    }

    // A failure at any statement of the save, the commit included, leaves the visit as it was: the
    // statements are failed one after the other until the save goes through.
    void aFaultAtAnyStatementStoresNothing()
    {
        const QString before = stored();
        int statement = 1;
        // The loop has no upper bound of its own; it ends when the armed number lies beyond the
        // last statement of the save, so nothing fails and the break is reached.
        for (;; ++statement) {
            m_db.conn().failStatement(statement);
            try {
                saveORRecord(m_db.conn(), record());
                break;
            } catch (const db::DbError &) {
            }
            // A failed save must have closed its transaction; one left open would carry over into
            // the next round on the same connection.
            QCOMPARE(m_db.conn().transactionDepth(), 0);
            QVERIFY2(stored() == before, qPrintable(QStringLiteral("statement %1: %2").arg(statement).arg(stored())));
        }
        // The fault armed for the successful round may not have been used up, so it is removed
        // before stored() runs its own statements.
        m_db.conn().clearFault();
        // Guards against an empty pass: if the faults did not fire, the first save would succeed
        // and the loop would end at 1. A value above 10 proves at least ten failed rounds.
        QVERIFY2(statement > 10, qPrintable(QString::number(statement)));
        QVERIFY(stored() != before);
    }

    // A commit left unanswered is looked up on a new session: found saved, found not saved, or unknown
    // when the database does not answer the look-up either.
    void anUnansweredCommitIsLookedUp_data()
    {
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<db::CommitOutcome>("outcome");
        // AfterEngine loses the answer once the commit has taken effect, BeforeEngine loses the
        // commit itself. With Once the look-up gets through; with FromThenOn it fails as well,
        // which leaves the outcome unknown.
        QTest::newRow("made") << db::FaultPoint::AfterEngine << db::Fault::Once << db::CommitOutcome::Committed;
        QTest::newRow("not made") << db::FaultPoint::BeforeEngine << db::Fault::Once << db::CommitOutcome::RolledBack;
        QTest::newRow("no answer") << db::FaultPoint::AfterEngine << db::Fault::FromThenOn << db::CommitOutcome::Unknown;
    }
    void anUnansweredCommitIsLookedUp()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(db::CommitOutcome, outcome);
        const QString before = stored();
        m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
        // The save does not throw for a lost commit; it returns normally and the caller has to
        // read Commit.outcome.
        const ORRecordSaved saved = saveORRecord(m_db.conn(), record());
        // FromThenOn goes on failing statements, so the fault must be lifted before the visit is
        // read again.
        m_db.conn().clearFault();
        QVERIFY(saved.Commit.lookedUp);
        QCOMPARE(saved.Commit.outcome, outcome);
        // The stored visit is compared for the two known outcomes; for Unknown the test asks for
        // nothing beyond the reported outcome.
        if (outcome == db::CommitOutcome::RolledBack)
            QCOMPARE(stored(), before);
        if (outcome == db::CommitOutcome::Committed)
            QVERIFY(stored().startsWith(QStringLiteral("E|")));
    }

    void aVisitThatIsNotThePatientsIsRefused()
    {
        ORRecordEntry e = record();
        // V1B belongs to H1 in the seed, so the visit number exists but the pair does not match.
        e.HospNum = QStringLiteral("H2");
        const QString before = stored();
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveORRecord(m_db.conn(), e));
        QCOMPARE(stored(), before);
    }

    // Two workstations saving the same visit: the request is withdrawn once, and recorded once.
    void twoWorkstationsWithdrawTheRequestOnce()
    {
        // Both saves must succeed: the one that comes second finds no open request left and may
        // neither fail nor record a second withdrawal. Hence one history row and two remaining
        // requests.
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int) {
            c.setFixedServerTime(Now);
            saveORRecord(c, record());
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbERProfileHistory")), 1);
        QCOMPARE(m_db.count(QStringLiteral("PATIENT_DATA..tbER_Admitting_Communication")), 2);
    }

    void eachCheckRefusesWithItsMessage_data()
    {
        QTest::addColumn<ORRecordCheck>("check");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");
        // The baseline passes with the smallest allowed stay, one second. Rows alter a copy of it,
        // so a refusal can be traced to what that row changed.
        ORRecordCheck ok;
        ok.patientLoaded = true;
        ok.admission = Admitted;
        ok.discharge = Admitted.addSecs(1);
        auto with = [&](auto change) {
            ORRecordCheck k = ok;
            change(k);
            return k;
        };
        QTest::newRow("passes one second after admission") << ok << QString() << -1;
        // Two faults at once: the message shows that the missing patient is reported before the
        // empty date. Page -1 means that there is no page to turn to.
        QTest::newRow("no patient") << with([](ORRecordCheck &k) { k.patientLoaded = false; k.dischargeDateEmpty = true; })
                                    << "Can't save incomplete data. Please select patient." << -1;
        QTest::newRow("empty date") << with([](ORRecordCheck &k) { k.dischargeDateEmpty = true; k.discharge = {}; })
                                    << "Please provide discharge date." << 0;
        // Equality is refused too: 08:00:00 fails where 08:00:01 in the first row passes.
        QTest::newRow("discharge at admission") << with([](ORRecordCheck &k) { k.discharge = k.admission; })
                                                << "You can't discharge this patient earlier than the date and time of admission." << 0;
        QTest::newRow("discharge before admission") << with([](ORRecordCheck &k) { k.discharge = k.admission.addDays(-1); })
                                                    << "You can't discharge this patient earlier than the date and time of admission." << 0;
        // noDischargeDate lifts both the empty-date and the earlier-than-admission check, as the
        // null date passes too.
        QTest::newRow("for admission needs no date")
            << with([](ORRecordCheck &k) { k.noDischargeDate = true; k.dischargeDateEmpty = true; k.discharge = {}; }) << QString() << -1;
        // Two spaces count as no findings, so a test for an empty string alone would not do.
        QTest::newRow("findings required") << with([](ORRecordCheck &k) { k.requireFindings = true; k.findings = QStringLiteral("  "); })
                                           << "Please provide diagnosis/findings for the patient." << 1;
        QTest::newRow("findings not required") << with([](ORRecordCheck &k) { k.findings.clear(); }) << QString() << -1;
        QTest::newRow("condition required") << with([](ORRecordCheck &k) { k.requireCondition = true; })
                                            << "Please provide condition on discharge." << 0;
        QTest::newRow("five procedures") << with([](ORRecordCheck &k) { k.tickedProcedures = 5; }) << QString() << -1;
        // Together with the row above this pins the limit: 5 passes, 6 is refused, matching the
        // five places of ERClassIDs in the entry.
        QTest::newRow("six procedures") << with([](ORRecordCheck &k) { k.tickedProcedures = 6; })
                                        << "Please tick at most five ER procedures." << 0;
        // Date and findings both fail; the date wins, so the page is 0 and not 1.
        QTest::newRow("the date before the findings")
            << with([](ORRecordCheck &k) { k.dischargeDateEmpty = true; k.requireFindings = true; })
            << "Please provide discharge date." << 0;
    }
    void eachCheckRefusesWithItsMessage()
    {
        QFETCH(ORRecordCheck, check);
        QFETCH(QString, message);
        QFETCH(int, page);
        // An empty optional means that the record may be saved. The page is compared only after a
        // refusal, so the -1 in passing rows is a mere filler.
        const std::optional<ORRecordRefusal> refusal = refusalOf(check);
        QCOMPARE(refusal ? refusal->text : QString(), message);
        if (refusal)
            QCOMPARE(refusal->page, page);
    }
};

SURGIVANT_TEST_MAIN(tst_ORRecordSave)
#include "tst_ORRecordSave.moc"
