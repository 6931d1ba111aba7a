/*
 * Exercises the room transfer, the checks before a discharge and the text form of the transfer
 * time against a database seeded for each test. init stores two stations, three rooms, admission
 * A1 lying in room 201 and A2 already discharged, plus three users with different rights. Tests
 * call the functions directly, without the window, and then read back the admission through
 * admission() and the kept moves through transfers(). Two simultaneous workstations and faults
 * armed on the connection show that a move is made completely or not at all, and not twice.
 */
#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "TestMain.h"
#include "Transaction.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "clsPatientSearch.h"
#include "transfer_queries.h"

using discharge::DischargeAttempt;
using discharge::RoomTransfer;

namespace {

// The seconds matter: the discharge checks are tested one second past this time and exactly at it.
// Admitted must agree with the AdmDate text in init.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QDateTime Admitted(QDate(2026, 12, 1), QTime(8, 0, 0));

// Builds a move of A1 dated midnight of the current day and signed in as 1001. The rates repeat
// those init gives the rooms, 4200 for 302 and 2500 for 207; any other room also gets 2500, which
// matters little for "999" as that move is refused.
RoomTransfer move(const QString &room, const QString &user = QStringLiteral("1001"))
{
    return {QStringLiteral("A1"), room, QDateTime(Now.date(), QTime(0, 0)), user, room == u"302" ? 4200.0 : 2500.0,
            QStringLiteral("1001")};
}

} // namespace

class tst_RoomTransfer : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Ordered by TransferID, so the first entry is the move stored first. A row reads like
    // A1|2026-12-27T14:05:09|201|302|1001: admission, time, from, to, user.
    QStringList transfers()
    {
        QStringList out;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT IDNum, TransferDate, FromRoomID, ToRoomID, UserID "
                                                            "FROM PATIENT_DATA..tbPatientRoomTransfer ORDER BY TransferID"));
        while (rs.next())
            out.append(QStringList{rs.text(0), rs.dateTime(QStringLiteral("TransferDate")).toString(Qt::ISODate), rs.text(2), rs.text(3),
                                   rs.text(4)}
                           .join(u'|'));
        return out;
    }
    // Room and rate in one text, so a move that wrote one without the other is caught. init gives
    // A1 no rate, hence "201|0" before any move; an empty string means that the admission was not
    // found.
    QString admission()
    {
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT RoomID, RoomRate FROM PATIENT_DATA..tbPatient WHERE IDNum = 'A1'"));
        return rs.next() ? rs.text(QStringLiteral("RoomID")) + u'|' + QString::number(rs.number(QStringLiteral("RoomRate"))) : QString();
    }
    // Adds a request of A1 dated the day before. The status is a QVariant so that a caller can
    // store NULL as well as a blank or a letter.
    bool request(const QVariant &status)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                           {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("ItemID"), QStringLiteral("LB001")},
                            {QStringLiteral("RevenueID"), QStringLiteral("LB")}, {QStringLiteral("RequestDate"), Now.addDays(-1)},
                            {QStringLiteral("RecordStatus"), status}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('2N', '2nd Floor North Wing'), "
                                         "('3S', '3rd Floor South Wing')")));
        // The transfer looks for its target among these rooms; "999" is left out on purpose for
        // the refusal of an unknown room.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID, RoomRate) VALUES "
                                         "('201', 'A', '2N', 1200), ('207', 'B', '2N', 2500), ('302', 'C', '3S', 4200)")));
        // A1 has no discharge date and can be moved; A2 left on 5 December and serves as the
        // admission that can no longer be moved.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00', NULL, '201'), ('A2', 'H2', '2026-12-01 08:00:00', "
                                         "'2026-12-05 08:00:00', '201')")));
        // Either of the rights "4" and "5" opens the window; a nurse with neither.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1001"), QStringLiteral("demo"), QStringLiteral("|5")));
        // This user has 4 without 5 and the one above 5 without 4, so a passing transfer shows
        // that either right is enough by itself.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1002"), QStringLiteral("nurse2"), QStringLiteral("|4")));
        // Holds 1 and 6, so the refusal does not depend on the user having no rights at all.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1003"), QStringLiteral("sched3"), QStringLiteral("|1|6")));
    }
    void cleanup() { m_db.close(); }

    // Below the window the transfer and the discharge test the signed-in user's right "4" or "5"
    // themselves, and the transfer is made in the name of an operating-room user only; a refusal moves
    // and discharges nothing.
    void theWritesTestTheRightWhoeverCalls_data()
    {
        QTest::addColumn<bool>("discharge");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal"); // empty: the right passes
        const QString noRight = QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient.");
        // The signed-in user and the user of the transfer differ on purpose, so the rows show
        // which of them is asked for the right and which just for membership.
        QTest::newRow("transfer, signed in with 5") << false << "1001" << "1002" << "";
        QTest::newRow("transfer, signed in with 4") << false << "1002" << "1001" << "";
        QTest::newRow("transfer, signed in with neither") << false << "1003" << "1001" << noRight;
        QTest::newRow("transfer, signed in as nobody known") << false << "NOBODY" << "1001" << noRight;
        QTest::newRow("transfer, in the name of nobody known") << false << "1001" << "NOBODY"
                                                               << "Unauthorized User for this department(OR-Operating Room)";
        // Discharge rows leave the user column blank because that branch passes only the signed-in
        // user.
        QTest::newRow("discharge, signed in with neither") << true << "1003" << "" << noRight;
        QTest::newRow("discharge, signed in as nobody known") << true << "NOBODY" << "" << noRight;
    }
    void theWritesTestTheRightWhoeverCalls()
    {
        QFETCH(bool, discharge);
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        components::clsPatientSearch search;
        QVERIFY(search.InitConnection(m_db.conn(), QString()));
        const db::DbError e = errorOf([&] {
            if (discharge) {
                // 09:00 lies after the admission and before the pinned 09:30:15, so the date gives
                // no ground for a refusal.
                QString when = QStringLiteral("12/27/2026 09:00:00 AM"), result = QStringLiteral("1"), disposition = QStringLiteral("1"),
                        doctor;
                discharge::dischargePatient(m_db.conn(), search.Admission(), QStringLiteral("A1"), when, result, disposition, signedIn,
                                            QStringLiteral("201"), doctor);
            } else {
                RoomTransfer t = move(QStringLiteral("302"), user);
                // Overwrites the 1001 that move() fills in; without this line the rows about the
                // signed-in user would test nothing.
                t.SignedInUserID = signedIn;
                discharge::transferRoom(m_db.conn(), t);
            }
        });
        // errorOf returns an error with this text when the lambda throws nothing, so one
        // comparison covers passing and refused rows.
        QCOMPARE(e.message(), refusal.isEmpty() ? QStringLiteral("no error was thrown") : refusal);
        // Rows with an empty refusal are all transfers to 302, which is why one expected text will
        // do. A passing discharge row would need an expectation of its own.
        QCOMPARE(admission(), refusal.isEmpty() ? QStringLiteral("302|4200") : QStringLiteral("201|0"));
        // A1 must still be in the hospital in every row, after a successful transfer as well as
        // after a refused discharge.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = 'A1' AND DcrDate IS NULL")).toInt(), 1);
    }

    // Each check in its order: the first that fails gives its refusal; the dates' ends are inclusive to
    // the second; processed and revoked requests do not hold the discharge up.
    void theDischargeChecksInOrder_data()
    {
        QTest::addColumn<QString>("status"); // empty: no notice
        QTest::addColumn<QDateTime>("discharge");
        QTest::addColumn<QVariant>("request"); // the status of a request of the admission; invalid: none
        // Both codes share one column, split at the bar: "4|" is a result without a disposition,
        // "|1" the reverse.
        QTest::addColumn<QString>("result"); // the result and disposition codes chosen
        QTest::addColumn<QString>("refusal");
        const QString noOrder =
            QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing Dept.");
        const QString notPrinted =
            QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet.");
        const QString badDate = QStringLiteral("Please enter a valid discharge date.");
        const QString pending = QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient.");
        const QString choose = QStringLiteral("Please choose the result and the disposition.");
        const QVariant none;
        QTest::newRow("no notice") << QString() << Now << none << "1|1" << noOrder;
        // Date and codes are valid in these four rows, so the notice status alone decides. F, S, R
        // and Y give the same refusal, and the later checks are reached with P only.
        QTest::newRow("F") << "F" << Now << none << "1|1" << notPrinted;
        QTest::newRow("S") << "S" << Now << none << "1|1" << notPrinted;
        QTest::newRow("R") << "R" << Now << none << "1|1" << notPrinted;
        QTest::newRow("Y") << "Y" << Now << none << "1|1" << notPrinted;
        // 07:59:59 against an admission at 08:00:00; the next row tries 09:30:16 against a server
        // time of 09:30:15.
        QTest::newRow("P, a second before the admission") << "P" << Admitted.addSecs(-1) << none << "1|1" << badDate;
        QTest::newRow("P, a second after the server's time") << "P" << Now.addSecs(1) << none << "1|1" << badDate;
        // A null string is still a valid QVariant, so a request is added, and the test below
        // stores its status as NULL. The blank in the next row must count as pending in the same
        // way.
        QTest::newRow("P, a pending request") << "P" << Now << QVariant(QString()) << "1|1" << pending;
        QTest::newRow("P, a blank request status") << "P" << Now << QVariant(QStringLiteral(" ")) << "1|1" << pending;
        QTest::newRow("P, no result chosen") << "P" << Now << none << "|1" << choose;
        QTest::newRow("P, no disposition chosen") << "P" << Now << none << "4|" << choose;
        // 08:00:00.900 still belongs to the second of the admission and is accepted.
        QTest::newRow("P, at the admission's second") << "P" << Admitted.addMSecs(900) << none << "1|1" << QString();
        QTest::newRow("P, at the server's second") << "P" << Now << none << "1|1" << QString();
        // X and R stand for requests already dealt with; unlike NULL and blank they let the
        // discharge through.
        QTest::newRow("P, a processed request") << "P" << Now << QVariant(QStringLiteral("X")) << "1|1" << QString();
        QTest::newRow("P, a revoked request") << "P" << Now << QVariant(QStringLiteral("R")) << "1|1" << QString();
    }
    void theDischargeChecksInOrder()
    {
        QFETCH(QString, status);
        QFETCH(QDateTime, discharge);
        QFETCH(QVariant, request);
        QFETCH(QString, result);
        // An empty status adds no notice at all, which is a different case from a notice with a
        // blank status.
        if (!status.isEmpty())
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, NOTICEDATE) VALUES "
                                             "('A1', ?, '2026-12-26 10:00:00')"),
                              {status}));
        // The fetched variable hides the member function of the same name, so the call below needs
        // this->. A null string is turned into an invalid QVariant there to store NULL, while a
        // blank is stored as it is.
        if (request.isValid())
            QVERIFY(this->request(request.toString().isNull() ? QVariant() : request));
        // A notice and a request of another admission change nothing.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS) VALUES ('A2', 'P')")));
        // section() cuts "4|" into "4" and an empty text, which is how a code not chosen reaches
        // the check. An empty optional means that the discharge may go ahead.
        const std::optional<QString> refusal = discharge::dischargeRefusal(
            m_db.conn(), {QStringLiteral("A1"), Admitted, discharge, Now, result.section(u'|', 0, 0), result.section(u'|', 1, 1)});
        QTEST(refusal.value_or(QString()), "refusal");
    }

    // The move writes the room and its rate into the admission and keeps the transfer from the room it
    // replaced; an unknown room and an admission no longer in the hospital are refused, writing nothing.
    void aTransferMovesTheAdmission()
    {
        // The leading blank in " A1" must not keep the admission from being found, and the kept
        // row has "A1" without it. The time 14:05:09 is stored as given although it is later than
        // the pinned server time.
        discharge::transferRoom(m_db.conn(), {QStringLiteral(" A1"), QStringLiteral("302"), QDateTime(Now.date(), QTime(14, 5, 9)),
                                              QStringLiteral("1001"), 4200, QStringLiteral("1001")});
        QCOMPARE(admission(), QStringLiteral("302|4200"));
        QCOMPARE(transfers(), QStringList{QStringLiteral("A1|2026-12-27T14:05:09|201|302|1001")});
        QVERIFY_THROWS_EXCEPTION(db::DbError, discharge::transferRoom(m_db.conn(), move(QStringLiteral("999"))));
        // The room exists and the user has the right, so what remains to refuse is that A2 was
        // already discharged.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 discharge::transferRoom(m_db.conn(), {QStringLiteral("A2"), QStringLiteral("207"), Now, QStringLiteral("1001"), 0,
                                                                       QStringLiteral("1001")}));
        // Still the outcome of the first move: neither refused call may touch the room, the rate
        // or the list of transfers.
        QCOMPARE(admission(), QStringLiteral("302|4200"));
        QCOMPARE(transfers().size(), 1);
    }

    void theTransferTimeTravelsAsTheStationWritesIt()
    {
        // Midnight is the case that goes wrong easily on a 12-hour clock: it must read 12:00:00
        // AM, not 00:00:00. The next line has 13:04:05 become 01:04:05 PM; month, day and hour
        // keep their leading zeros.
        QCOMPARE(discharge::transferDateText(QDateTime(QDate(2026, 12, 7), QTime(0, 0))), QStringLiteral("12/07/2026 12:00:00 AM"));
        QCOMPARE(discharge::transferDateText(QDateTime(QDate(2026, 1, 31), QTime(13, 4, 5))), QStringLiteral("01/31/2026 01:04:05 PM"));
    }

    // Two workstations moving the one admission at once: both moves are kept, the second from the room
    // the first moved it to.
    void twoWorkstationsMoveOneAdmission()
    {
        // Workstation 0 moves to 207 and workstation 1 to 302. The two may collide, so the move is
        // wrapped in retryOnConflict, and a conflict that is retried with success does not count
        // as an error.
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int workstation) {
            db::retryOnConflict(c, [&] { discharge::transferRoom(c, move(workstation ? QStringLiteral("302") : QStringLiteral("207"))); });
        });
        QCOMPARE(errors, QStringList());
        const QStringList rows = transfers();
        QCOMPARE(rows.size(), 2);
        // Which workstation comes first is not determined, so the target of the first move is read
        // from its row. If 207 came first, the rows are 201 to 207 and 207 to 302; otherwise 201
        // to 302 and 302 to 207.
        const QString first = rows[0].section(u'|', 3, 3);
        QCOMPARE(rows[0].section(u'|', 2, 2), QStringLiteral("201"));
        QCOMPARE(rows[1].section(u'|', 2, 2), first);
        // The admission must lie in the room of the later move; a second write based on stale data
        // would break this chain.
        QCOMPARE(admission().section(u'|', 0, 0), rows[1].section(u'|', 3, 3));
    }

    // A failure at any statement of the move leaves nothing of it.
    void aFaultLeavesNothingPartial()
    {
        int k = 1;
        // Arms the fault one statement further on in each round until a move goes through. The
        // limit of 20 keeps the test from running on if the move kept failing.
        for (; k <= 20; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                discharge::transferRoom(m_db.conn(), move(QStringLiteral("302")));
            } catch (const db::DbError &) {
                failed = true;
            }
            // Lifted before the checks, as in the last round the fault may still be waiting and
            // would then hit the queries of transfers() and admission().
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(transfers().isEmpty() && admission() == u"201|0", qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // k is the first round without a failure. Above 4 means that at least four faults really
        // fired; at most 20 means that the loop ended by success and did not run out at 21.
        QVERIFY(k > 4 && k <= 20);
        // One row, from the successful round: the failed ones left none behind.
        QCOMPARE(transfers().size(), 1);
    }

    // A commit left unanswered is looked up: a move that stands is taken as made, one that does not is
    // reported for the user to make again, and one that cannot be looked up says so; none is made twice.
    void anUnansweredCommitIsLookedUp_data()
    {
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("stored");
        QTest::newRow("made") << db::FaultPoint::AfterEngine << db::Fault::Once << QString() << 1;
        // The commit did not reach the engine and the look-up gets an answer, so the user is told
        // that the move was not made. In the row above it stands and no error is expected.
        QTest::newRow("not made") << db::FaultPoint::BeforeEngine << db::Fault::Once << "found not transferred" << 0;
        // The fault stays on, so the look-up fails too. Nothing is stored here, yet the message
        // may say no more than that the outcome is unknown.
        QTest::newRow("cannot be asked") << db::FaultPoint::BeforeEngine << db::Fault::FromThenOn << "cannot be found out" << 0;
    }
    void anUnansweredCommitIsLookedUp()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(QString, told);
        m_db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
        // Stays empty when the move returns normally, which is what the "made" row expects.
        QString error;
        try {
            discharge::transferRoom(m_db.conn(), move(QStringLiteral("302")));
        } catch (const db::DbError &e) {
            error = QString::fromUtf8(e.what());
        }
        // The lasting fault of the last row would otherwise also fail the query in transfers().
        m_db.conn().clearFault();
        // The message is searched for a fragment, so the rest of its wording may change; an empty
        // expectation demands that there was no error at all.
        QVERIFY2(told.isEmpty() ? error.isEmpty() : error.contains(told), qPrintable(error));
        // QTEST compares with the type of the data column, so the size is cast to the int that
        // "stored" was declared with.
        QTEST(int(transfers().size()), "stored");
    }
};

SURGIVANT_TEST_MAIN(tst_RoomTransfer)
#include "tst_RoomTransfer.moc"
