/*
 * Tests how the operating room clears a patient for discharge, by calling the stored procedures
 * directly on a test database. Each test starts from three patients with one discharge notice
 * each, in different states and with a fixed server clock. A clearing is then read back in three
 * ways: through the list of notices, through the count of those still waiting, and from the
 * clearance table itself. Later tests clear the same notice from two workstations at once and make
 * the procedure fail at one statement after another.
 */
#include "Connection.h"
#include "DbError.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"

namespace {

// Later than the seeded notices and without milliseconds, so the stored clearing time can be
// compared for equality.
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));

// Calls the procedure without opening a transaction, so keeping its writes together is up to the
// call itself. The remark is the same each time; the user can vary, which shows whose clearing was
// kept.
void clear(db::Connection &c, const QString &idNum, const QString &user = QStringLiteral("OR1"))
{
    c.call(QStringLiteral("STATION..spOR_ClearPatientForDischarge"), {idNum, user, QStringLiteral("SPONGES COUNTED")});
}

} // namespace

class tst_DischargeClearing : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Turns each row into one line of cells joined by "|", so a whole result compares with a plain
    // string list. The order is whatever the query gives, so a query expected to return several
    // rows needs its own ORDER BY.
    QStringList rows(const QString &sql, const db::Params &params = {})
    {
        QStringList out;
        db::ResultSet rs = m_db.conn().query(sql, params);
        while (rs.next()) {
            QStringList cells;
            for (int i = 0; i < rs.columnCount(); ++i)
                cells.append(rs.text(i));
            out.append(cells.join(u'|'));
        }
        return out;
    }
    // Reduces the clearing date to "open" or "clear", so that the list can be compared without
    // knowing when the clearing took place.
    QStringList listed()
    {
        QStringList out;
        db::ResultSet rs = m_db.conn().call(QStringLiteral("STATION..spOR_LoadDischargeNotice"));
        while (rs.next())
            out.append(rs.text(QStringLiteral("IdNum")) + u'|' + rs.text(QStringLiteral("PatientName")) + u'|'
                       + rs.text(QStringLiteral("RoomID")) + u'|' + (rs.isNull(QStringLiteral("ClearDate")) ? QStringLiteral("open") : QStringLiteral("clear")));
        return out;
    }
    QStringList clearances() { return rows(QStringLiteral("SELECT IDNum, DepartmentCode, ClearedBy, ClearRemarks FROM STATION..tbNurseDepartmentClearance")); }
    // Gives -1 when the procedure returns no row, so a missing answer cannot pass for a count of
    // zero.
    int waiting()
    {
        db::ResultSet rs = m_db.conn().call(QStringLiteral("STATION..spOR_LoadDischargeNoticeCount"));
        return rs.next() ? rs.integer(QStringLiteral("recCount")) : -1;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES "
                                         "('H1', 'Cruz', 'Ana', 'Reyes', 'F'), ('H2', 'Diaz', 'Ben', 'Lim', 'M'), ('H3', 'Uy', 'Cy', 'Go', 'M')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'Reyes', 'Jose')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AttendingDoctorID1) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00', '201', 'D1'), ('A2', 'H2', '2026-12-02 08:00:00', '202', NULL), "
                                         "('A3', 'H3', '2026-12-03 08:00:00', '203', NULL)")));
        // The notice dates run against the admission numbers: A3 is the oldest, so it must head
        // the list. A2 has status "Y" and must not be listed, while "F" and "P" both are.
        for (const auto &[idNum, hospNum, status, at] : {std::tuple{"A1", "H1", "F", "2026-12-26 10:00:00"}, std::tuple{"A2", "H2", "Y", "2026-12-25 10:00:00"},
                                                         std::tuple{"A3", "H3", "P", "2026-12-24 10:00:00"}})
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID, Remarks) "
                                             "VALUES (?, ?, ?, ?, 'RN1', 'HOME')"),
                              {QLatin1String(idNum), QLatin1String(hospNum), QLatin1String(status), QLatin1String(at)}));
    }
    void cleanup() { m_db.close(); }

    // The list holds what billing has not forwarded, cleared or not, oldest first; the notice of one
    // admission carries its patient, doctor and clearing.
    void theListAndTheNotice()
    {
        QCOMPARE(listed(), (QStringList{QStringLiteral("A3|Uy, Cy Go|203|open"), QStringLiteral("A1|Cruz, Ana Reyes|201|open")}));
        clear(m_db.conn(), QStringLiteral("A3"));
        QCOMPARE(listed(), (QStringList{QStringLiteral("A3|Uy, Cy Go|203|clear"), QStringLiteral("A1|Cruz, Ana Reyes|201|open")}));

        // The trailing blank checks that the procedure trims the admission number. An unknown
        // number such as A9 gives no row and no error.
        db::ResultSet n = m_db.conn().call(QStringLiteral("STATION..spOR_LoadDischargeNoticePatient"), {QStringLiteral("A1 ")});
        QVERIFY(n.next());
        QCOMPARE(n.text(QStringLiteral("Lastname")), QStringLiteral("Cruz"));
        QCOMPARE(n.text(QStringLiteral("HospNum")), QStringLiteral("H1"));
        QCOMPARE(n.text(QStringLiteral("Doctor")), QStringLiteral("Reyes, Jose"));
        QCOMPARE(n.text(QStringLiteral("DischargeNurse")), QStringLiteral("RN1"));
        QCOMPARE(n.text(QStringLiteral("Remarks")), QStringLiteral("HOME"));
        QVERIFY(n.isNull(QStringLiteral("ClearDate")));
        QVERIFY(!n.next());
        QVERIFY(!m_db.conn().call(QStringLiteral("STATION..spOR_LoadDischargeNoticePatient"), {QStringLiteral("A9")}).next());
    }

    // Clearing writes the operating room's row once, with the server's time; the notice then no longer
    // waits in the poll. A cleared notice, a missing one and an empty admission number are refused.
    void clearingOnceAndRefusals()
    {
        // The count is compared with its own earlier value, so the test needs to know only that
        // one clearing lowers it by one.
        const int before = waiting();
        // An "OR" row without a clearing date already exists. It does not count as cleared, and
        // the procedure must fill it in: a second row would show up in the comparison below.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("DepartmentCode"), QStringLiteral("OR")}}));
        clear(m_db.conn(), QStringLiteral(" A1"));
        QCOMPARE(clearances(), QStringList{QStringLiteral("A1|OR|OR1|SPONGES COUNTED")});
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT ClearDate FROM STATION..tbNurseDepartmentClearance")).toDateTime(), Now);
        QCOMPARE(waiting(), before - 1);
        // The three refused calls use the user OR2. The row must still name OR1 afterwards, so a
        // refusal may not overwrite who cleared the notice first.
        for (const QString &idNum : {QStringLiteral("A1"), QStringLiteral("A9"), QString()})
            QVERIFY_THROWS_EXCEPTION(db::DbError, clear(m_db.conn(), idNum, QStringLiteral("OR2")));
        QCOMPARE(clearances(), QStringList{QStringLiteral("A1|OR|OR1|SPONGES COUNTED")});
    }

    // Two workstations clearing one notice at once: one clearance, the other refused.
    void twoWorkstationsClearOneNotice()
    {
        // Conflicts between the two connections are retried, so the one error left over must be
        // the procedure's own refusal. The check of its text tells that refusal from a conflict
        // that was never resolved.
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int workstation) {
            db::retryOnConflict(c, [&] { clear(c, QStringLiteral("A1"), QStringLiteral("OR%1").arg(workstation)); });
        });
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(u"already cleared"), qPrintable(errors.first()));
        QCOMPARE(clearances().size(), 1);
    }

    // A failure at any statement of the clearing leaves nothing of it.
    void aFaultLeavesNothingPartial()
    {
        // Each round makes the k-th statement fail once, then removes the fault. The loop ends at
        // the first round that gets through, when k lies beyond the last statement of the call. If
        // the call had 3 statements, rounds 1 to 3 would fail and round 4 would succeed.
        int k = 1;
        for (; k <= 20; ++k) {
            m_db.conn().failStatement(k, db::Fault::Once, db::ErrorKind::Other);
            bool failed = false;
            try {
                clear(m_db.conn(), QStringLiteral("A1"));
            } catch (const db::DbError &) {
                failed = true;
            }
            m_db.conn().clearFault();
            if (!failed)
                break;
            QVERIFY2(clearances().isEmpty(), qPrintable(QStringLiteral("after a fault at statement %1").arg(k)));
        }
        // A k above 2 shows that at least two rounds really failed, and a k of at most 20 that the
        // loop ended by a success and not by running out. The one row is what the successful round
        // wrote.
        QVERIFY(k > 2 && k <= 20);
        QCOMPARE(clearances().size(), 1);
    }
};

SURGIVANT_TEST_MAIN(tst_DischargeClearing)
#include "tst_DischargeClearing.moc"
