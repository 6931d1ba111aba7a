/*
 * Tests sending, loading and revoking a patient's discharge order on a test database. One helper
 * builds a complete order, which the tests alter in a single point, send, and read back either
 * through the loader or straight from the tables. Another turns the two tables concerned into
 * text, so that comparing it before and after a call shows whether a refused or failed call left
 * something behind. The rest covers the access right, the upgrade from the older table layout,
 * many workstations sending at once, and a failure at each statement in turn.
 */
#include "Connection.h"
#include "DbError.h"
#include "DischargeNotice.h"
#include "ErrorOf.h"
#include "HospitalDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "UserValidationScript.h"
#include "Workstations.h"

using discharge::DischargeOrder;
using discharge::loadDischargeNotice;
using discharge::revokeDischargeNotice;
using discharge::sendDischargeNotice;

namespace {

// Serves both as the database's fixed clock and as the order's own server date, so the notice date
// must read back as exactly this value.
const QDateTime ServerNow(QDate(2026, 12, 27), QTime(9, 30, 15));

// The status is the one field that varies: "F" by default, while the tests pass "S" to put an
// earlier order in place that a later call then replaces or revokes.
DischargeOrder order(const QString &status = QStringLiteral("F"))
{
    DischargeOrder o;
    // The trailing blank is deliberate: the tests look the order up without it, so the send must
    // store the trimmed number.
    o.IdNum = QStringLiteral("2612001 ");
    o.UserID = QStringLiteral("RN100");
    o.SignedInUserID = QStringLiteral("RN100");
    o.ServerDate = ServerNow;
    o.Ordered = QDateTime(QDate(2026, 12, 27), QTime(8, 45, 0));
    o.BillUpTo = QDate(2026, 12, 28);
    // Ends in 30 seconds so that a conversion that dropped the seconds on the way to the database
    // would show in the comparison.
    o.Operation = QDateTime(QDate(2026, 12, 20), QTime(14, 5, 30));
    o.FinalDiagnosis = QStringLiteral("ACUTE APPENDICITIS");
    o.Procedures = QStringLiteral("APPENDECTOMY");
    o.MedicalFees = QStringLiteral("DR. REYES   5000");
    o.Remarks = QStringLiteral("HOME MEDS");
    o.RecordStatus = status;
    o.PatientName = QStringLiteral("DELA CRUZ, JUAN SANTOS");
    o.InOut = QStringLiteral("I");
    return o;
}

} // namespace

class tst_DischargeNotice : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Everything the send and the revoke may write.
    QString snapshot()
    {
        QStringList all;
        // The columns of the notice are listed by name, and both queries are sorted, so equal
        // contents always give equal text. After the upgrade test this also shows that the dropped
        // columns are back, since the query would fail without them.
        for (const char *sql : {"SELECT IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID, OrderedDate, BillUpTo, OperationDate, "
                                "Procedures, FinalDiagnosis, MedicalFees, Remarks, PatientName, InOut, AutoOrderTime "
                                "FROM STATION..TBNURSEDISCHARGENOTICE ORDER BY IDNUM",
                                "SELECT * FROM BILLING..tbBillHBPSRevocation ORDER BY RevocationID"}) {
            db::ResultSet rs = m_db.conn().query(QString::fromLatin1(sql));
            while (rs.next()) {
                QStringList cells;
                for (int i = 0; i < rs.columnCount(); ++i)
                    cells.append(rs.text(i));
                all.append(cells.join(u'|'));
            }
        }
        return all.join(u'\n');
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(ServerNow);
        // The order itself carries no hospital number. The notice can get its 100001 only from
        // this admission.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2612001")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("AdmDate"), QDateTime(QDate(2026, 12, 1), QTime(8, 0))}}));
        // Nurses who send discharge orders (right "6"), and one who may not.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("code"), QStringLiteral("|1|6")));
        // RN200 has "6" as the sole right, which makes it enough by itself for a send or a
        // revocation. RN300 has several rights but not that one.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("code"), QStringLiteral("|6")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN300"), QStringLiteral("code"), QStringLiteral("|1|4|5")));
    }
    void cleanup() { m_db.close(); }

    // Below the chart the send and the revocation test the signed-in user's right "6" themselves, and
    // write in the name of an operating-room user only; a refusal leaves the order as it was.
    void theSendAndTheRevocationTestTheRightWhoeverCalls_data()
    {
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal");
        const QString noRight = QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.");
        const QString nobody = QStringLiteral("Unauthorized User for this department(OR-Operating Room)");
        // The same three cases run for both actions. In the first two the user named on the order
        // is valid, so the refusal must come from the signed-in user; in the third it is the other
        // way round.
        for (const bool revoke : {false, true}) {
            const char *action = revoke ? "revoke" : "send";
            QTest::addRow("%s, signed in without 6", action) << revoke << "RN300" << "RN200" << noRight;
            QTest::addRow("%s, signed in as nobody known", action) << revoke << "NOBODY" << "RN200" << noRight;
            QTest::addRow("%s, in the name of nobody known", action) << revoke << "RN200" << "NOBODY" << nobody;
        }
    }
    void theSendAndTheRevocationTestTheRightWhoeverCalls()
    {
        QFETCH(bool, revoke);
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        // An order must exist first, or the revocation would be refused for lack of one and the
        // test would not reach the rights. It also gives the snapshot something that a wrong write
        // would change.
        sendDischargeNotice(m_db.conn(), order(QStringLiteral("S")));
        const QString before = snapshot();
        DischargeOrder o = order();
        // The two users travel separately: the send takes both from the order, the revocation as
        // arguments.
        o.SignedInUserID = signedIn;
        o.UserID = user;
        const db::DbError e = errorOf([&] {
            // The transaction lives inside the lambda, so the exception leaves it before the
            // commit and the transaction ends without one.
            db::Transaction t(m_db.conn());
            if (revoke)
                revokeDischargeNotice(m_db.conn(), QStringLiteral("2612001"), signedIn, user, QStringLiteral("WHY"));
            else
                sendDischargeNotice(m_db.conn(), o);
            t.commit();
        });
        QCOMPARE(e.message(), refusal);
        // The kind is checked beside the text, so callers can tell a missing right from other
        // database errors without reading the message.
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QCOMPARE(snapshot(), before);
    }

    // What is sent reads back field by field, under the trimmed admission number, with the patient's
    // hospital number; sending again replaces the one row. An order whose procedure is empty or "NONE"
    // had no operation, whatever the disabled pickers held.
    void theOrderReadsBackAsSent()
    {
        // Before the first send there is no notice, and the loader answers with an empty result
        // instead of throwing.
        QVERIFY(!loadDischargeNotice(m_db.conn(), QStringLiteral("2612001")));
        // The preliminary "S" order is sent first, so the single row with status "F" shows that
        // the second send replaced it.
        sendDischargeNotice(m_db.conn(), order(QStringLiteral("S")));
        sendDischargeNotice(m_db.conn(), order());
        QCOMPARE(m_db.count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE")), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT HOSPNUM FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = '2612001'")).toString(),
                 QStringLiteral("100001"));

        // The loader gets a leading blank where the send got a trailing one, so both have to trim
        // the number for this to match.
        const auto n = loadDischargeNotice(m_db.conn(), QStringLiteral(" 2612001"));
        QVERIFY(n);
        QCOMPARE(n->RecordStatus, QStringLiteral("F"));
        QCOMPARE(n->OrderedDate, order().Ordered);
        QCOMPARE(n->BillUpTo, QDate(2026, 12, 28));
        QCOMPARE(n->OperationDate, order().Operation);
        QCOMPARE(n->Procedures, QStringLiteral("APPENDECTOMY"));
        QCOMPARE(n->FinalDiagnosis, QStringLiteral("ACUTE APPENDICITIS"));
        QCOMPARE(n->MedicalFees, QStringLiteral("DR. REYES   5000"));
        QCOMPARE(n->Remarks, QStringLiteral("HOME MEDS"));
        QCOMPARE(n->Noticedate, ServerNow);
        QCOMPARE(n->DischargeNurse, QStringLiteral("RN100"));
        QVERIFY(!n->isCleared());

        // The order keeps its operation date in each round; just the procedure text changes.
        // Blanks and "none " with a small n and a trailing blank must count as no operation too,
        // so the text is compared trimmed and without regard to case.
        for (const QString &procedure : {QString(), QStringLiteral("  "), QStringLiteral("NONE"), QStringLiteral("none ")}) {
            DischargeOrder o = order();
            o.Procedures = procedure;
            sendDischargeNotice(m_db.conn(), o);
            const auto none = loadDischargeNotice(m_db.conn(), QStringLiteral("2612001"));
            QVERIFY2(none && !none->hasOperation(), qPrintable(procedure));
        }
    }

    // The operating room's clearing comes from the admission's "OR" row only; the other departments'
    // rows leave it uncleared. A Null status reads as one blank.
    void theClearingComesFromTheOperatingRoomRow()
    {
        sendDischargeNotice(m_db.conn(), order());
        // This row has a clearing date and a user, so it would pass for a clearing if the loader
        // did not look at the department code.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2612001")}, {QStringLiteral("DepartmentCode"), QStringLiteral("LB")},
                             {QStringLiteral("ClearDate"), ServerNow}, {QStringLiteral("ClearedBy"), QStringLiteral("LB1")}}));
        QVERIFY(!loadDischargeNotice(m_db.conn(), QStringLiteral("2612001"))->isCleared());
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2612001")}, {QStringLiteral("DepartmentCode"), QStringLiteral("OR")},
                             {QStringLiteral("ClearDate"), ServerNow}, {QStringLiteral("ClearedBy"), QStringLiteral("OR1")},
                             {QStringLiteral("ClearRemarks"), QStringLiteral("ALL SPONGES COUNTED")}}));
        // Sets the status to Null directly, a value that the orders sent here do not have. Callers
        // then get one blank, so a comparison with empty text would not match.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RECORDSTATUS = NULL")));
        const auto n = loadDischargeNotice(m_db.conn(), QStringLiteral("2612001"));
        QVERIFY(n && n->isCleared());
        QCOMPARE(n->ClearDate, ServerNow);
        QCOMPARE(n->ClearedBy, QStringLiteral("OR1"));
        QCOMPARE(n->ClearRemarks, QStringLiteral("ALL SPONGES COUNTED"));
        QCOMPARE(n->RecordStatus, QStringLiteral(" "));
    }

    // The case-rate order passes two more values: the automatic order time is kept.
    void theCaseRateOrderKeepsItsOrderTimeFlag()
    {
        // The flag is off in the other orders of these tests as far as they set it, so here it is
        // switched on and read straight from the table, where it is stored as 1.
        DischargeOrder o = order();
        o.AutoOrderTime = true;
        sendDischargeNotice(m_db.conn(), o);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT AutoOrderTime FROM STATION..TBNURSEDISCHARGENOTICE")).toInt(), 1);
    }

    // Dates the procedure cannot read fail the call and write nothing.
    void anUnreadableDateIsRefused()
    {
        // The procedure is called directly because the send would format the dates itself. The
        // fourth value is written year first, unlike the other dates, which are month first with
        // AM or PM; that one value must fail the whole call.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 m_db.conn().call(QStringLiteral("STATION..Nurse_SendDcrNotice"),
                                                  {QStringLiteral("2612001"), QStringLiteral("RN100"), QStringLiteral("12/27/2026 09:30:15 AM"),
                                                   QStringLiteral("2026-12-27"), QStringLiteral("12/28/2026 12:00:00 AM"),
                                                   QStringLiteral("12/20/2026 02:05:30 PM"), QString(), QString(), QString(), QString(),
                                                   QStringLiteral("F"), QStringLiteral("X"), QStringLiteral("I")}));
        QCOMPARE(m_db.count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE")), 0);
    }

    // The revocation keeps the order as it stood with who revoked it, why and when, and the notice
    // turns "R"; an admission without an order is refused with nothing written.
    void theRevocationKeepsTheOrder()
    {
        // There is no order yet, so this call has nothing to revoke. The user has the right, which
        // rules out a refusal on that ground.
        QVERIFY_THROWS_EXCEPTION(db::DbError, revokeDischargeNotice(m_db.conn(), QStringLiteral("2612001"), QStringLiteral("RN200"),
                                                                    QStringLiteral("RN200"), QStringLiteral("WRONG PATIENT")));
        QCOMPARE(m_db.count(QStringLiteral("BILLING..tbBillHBPSRevocation")), 0);

        sendDischargeNotice(m_db.conn(), order());
        // The revoking user differs from the nurse who sent the order, so the checks below can
        // tell whether each name landed in its own column.
        revokeDischargeNotice(m_db.conn(), QStringLiteral(" 2612001 "), QStringLiteral("RN200"), QStringLiteral("RN200"),
                              QStringLiteral("WRONG PATIENT"));
        QCOMPARE(loadDischargeNotice(m_db.conn(), QStringLiteral("2612001"))->RecordStatus, QStringLiteral("R"));
        db::ResultSet kept = m_db.conn().query(QStringLiteral("SELECT * FROM BILLING..tbBillHBPSRevocation"));
        QVERIFY(kept.next());
        QCOMPARE(kept.text(QStringLiteral("IDNUM")), QStringLiteral("2612001"));
        // The copy holds the status from before the revocation, "F", while the notice itself
        // already reads "R". The copy must therefore be taken before the notice is changed.
        QCOMPARE(kept.text(QStringLiteral("RecordStatus")), QStringLiteral("F"));
        QCOMPARE(kept.dateTime(QStringLiteral("OrderedDate")), order().Ordered);
        QCOMPARE(kept.text(QStringLiteral("Procedures")), QStringLiteral("APPENDECTOMY"));
        QCOMPARE(kept.text(QStringLiteral("MedicalFees")), QStringLiteral("DR. REYES   5000"));
        QCOMPARE(kept.text(QStringLiteral("DischargeNurse")), QStringLiteral("RN100"));
        QCOMPARE(kept.text(QStringLiteral("RevokedBy")), QStringLiteral("RN200"));
        QCOMPARE(kept.text(QStringLiteral("Reason")), QStringLiteral("WRONG PATIENT"));
        QCOMPARE(kept.dateTime(QStringLiteral("RevokeDate")), ServerNow);
        QVERIFY(!kept.next());
    }

    // A database of an earlier version may hold several notices of one admission: the upgrade folds
    // them into the latest, and from then on the admission holds one.
    void theUpgradeFoldsAnAdmissionsNoticesIntoTheLatest()
    {
        // The step is looked up by name, so the test keeps working if the steps are renumbered. A
        // number still at 0 means that no step has this name.
        int number = 0;
        for (const auto &step : hospital_db::schemaSteps())
            if (step.name == QStringLiteral("discharge_orders"))
                number = step.number;
        QVERIFY(number > 0);
        db::Connection &c = m_db.conn();
        // The unique index has to go first, since it would refuse the repeated admission numbers
        // inserted below. On PostgreSQL the index name needs its schema in front; on the other
        // engine it is used bare.
        c.executeScript(QStringLiteral("DROP INDEX %1ux_TBNURSEDISCHARGENOTICE_IDNUM")
                            .arg(m_db.engine() == db::Engine::PostgreSQL ? c.dialect().schemaName(QStringLiteral("STATION")) + u'.'
                                                                         : QString()));
        for (const char *column : {"OrderedDate", "BillUpTo", "OperationDate", "Procedures", "FinalDiagnosis", "MedicalFees",
                                   "Remarks", "PatientName", "InOut", "AutoOrderTime"})
            c.executeScript(QStringLiteral("ALTER TABLE STATION..TBNURSEDISCHARGENOTICE DROP COLUMN ") + QLatin1String(column));
        c.executeScript(QStringLiteral("ALTER TABLE STATION..tbNurseDepartmentClearance DROP COLUMN ClearRemarks"));
        // With its record gone, the step counts as not yet applied, and the upgrade runs it again.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbSchemaVersion WHERE Step = ?"), {number}));
        // The latest notice of 2612001 is the "F" one, inserted second of three. Neither the first
        // nor the last row inserted would give the right answer, so the choice must go by the
        // notice date.
        for (const auto &[idNum, status, date] : {std::tuple{"2612001", "S", "2026-12-19 17:00:00"}, std::tuple{"2612001", "F", "2026-12-20 09:15:00"},
                                                  std::tuple{"2612001", "R", "2026-12-18 08:00:00"}, std::tuple{"2612002", "S", "2026-12-18 08:00:00"}})
            QVERIFY(m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                {{QStringLiteral("IDNUM"), QLatin1String(idNum)}, {QStringLiteral("RECORDSTATUS"), QLatin1String(status)},
                                 {QStringLiteral("NOTICEDATE"), QLatin1String(date)}}));
        hospital_db::upgrade(c);
        // The snapshot joins rows with line breaks, so 1 break means 2 rows: one notice for each
        // admission and nothing in the revocation table.
        QCOMPARE(snapshot().count(u'\n') + 1, 2);
        QCOMPARE(loadDischargeNotice(c, QStringLiteral("2612001"))->RecordStatus, QStringLiteral("F"));
        QCOMPARE(loadDischargeNotice(c, QStringLiteral("2612002"))->RecordStatus, QStringLiteral("S"));
        // The insert must fail now, which shows that the upgrade has also put the unique index
        // back and not just removed the duplicates.
        QVERIFY(!m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), {{QStringLiteral("IDNUM"), QStringLiteral("2612002")}}));
    }

    // Twenty workstations sending the same admission's order at once leave one row and meet no error.
    void twentyWorkstationsSendOneOrder()
    {
        // Each workstation writes its own number into the remarks, so the row that remains can be
        // seen to come from one of them. Which one wins is left open, as it depends on timing.
        const QStringList errors = runWorkstations(m_db, 20, [](db::Connection &c, int workstation) {
            DischargeOrder o = order();
            o.Remarks = QStringLiteral("FROM %1").arg(workstation);
            // The transaction is opened inside the retried block, so each attempt starts with a
            // new one and repeats the whole send.
            db::retryOnConflict(c, [&] {
                db::Transaction t(c);
                sendDischargeNotice(c, o);
                t.commit();
            });
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(m_db.count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE")), 1);
        QVERIFY(loadDischargeNotice(m_db.conn(), QStringLiteral("2612001"))->Remarks.startsWith(u"FROM "));
    }

    // A failure at any statement of the send or the revoke leaves nothing of it behind.
    void aFaultLeavesNothingPartial_data()
    {
        QTest::addColumn<bool>("revoke");
        QTest::newRow("send over a preliminary order") << false;
        QTest::newRow("revoke") << true;
    }
    void aFaultLeavesNothingPartial()
    {
        QFETCH(bool, revoke);
        // The send is tested over an existing order and the revocation needs one, so both start
        // from the same "S" notice. The snapshot taken next is the state that each failed round
        // must return to.
        sendDischargeNotice(m_db.conn(), order(QStringLiteral("S")));
        const QString before = snapshot();
        int k = 1;
        // Fails statement 1, then 2, and so on, once each, until a round gets through. The
        // transaction is made inside the try block, so on a fault it has already ended without a
        // commit when the snapshot is taken. The limit of 50 keeps the loop finite if the action
        // never succeeds.
        for (; k <= 50; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                db::Transaction t(m_db.conn());
                if (revoke)
                    revokeDischargeNotice(m_db.conn(), QStringLiteral("2612001"), QStringLiteral("RN200"), QStringLiteral("RN200"),
                                          QStringLiteral("WHY"));
                else
                    sendDischargeNotice(m_db.conn(), order());
                t.commit();
            } catch (const db::DbError &) {
                failed = true;
            }
            // A fault that was not reached would otherwise stay armed and strike the snapshot's
            // own queries.
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(snapshot() == before, qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // At least two rounds must have failed and the last one succeeded. The changed snapshot
        // then shows that the successful round really wrote something, so the earlier comparisons
        // were not equal merely because the action does nothing.
        QVERIFY(k > 2 && k <= 50);
        QVERIFY(snapshot() != before);
    }
};

// The .moc included after this line holds the meta-object code for the Q_OBJECT class, which has
// to be compiled here because the class is declared in this source file and not in a header.
SURGIVANT_TEST_MAIN(tst_DischargeNotice)
#include "tst_DischargeNotice.moc"
