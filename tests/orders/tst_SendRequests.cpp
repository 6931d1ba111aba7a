/*
 * Exercises the order save, orders::Send_Requests, together with the log book call and the
 * laboratory form built from its result, against a test database. The database is opened and
 * seeded before each test row and closed after it, so request and charge numbers can be compared
 * as literal values. A typical test builds an OrderSend with sendOf and line, changes the few
 * fields it is about, saves, then reads the tables back as one joined string. Refusals and
 * injected faults are checked by comparing a snapshot of the stored data before and after. The
 * last test runs twenty saves at once, each on its own connection, with a mutex around the lists
 * they share.
 */
#include "Connection.h"
#include "ErrorOf.h"
#include "HostileLineValues.h"
#include "LabRequestForm.h"
#include "SendRequests.h"
#include "StatementLog.h"
#include "TestDatabase.h"
#include "Transaction.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "send_queries.h"

#include <QMutex>
#include <QSet>
#include <QTest>

using orders::OrderLine;
using orders::OrderSend;
using orders::SentRequests;

namespace {

// The defaults describe a sound, non-STAT exam of quantity 1, so a test spells out only what
// differs. Laboratory lines alone get a section and a specimen; for other departments both stay
// null strings.
OrderLine line(const char *dept, const char *code, const char *stat = "N", const char *amount = "100.00")
{
    OrderLine l;
    l.Dept = QString::fromLatin1(dept);
    l.Code = QString::fromLatin1(code);
    l.Description = QStringLiteral("Exam ") + l.Code;
    l.Qty = QStringLiteral("1");
    l.Amount = QString::fromLatin1(amount);
    l.Stat = QString::fromLatin1(stat);
    l.Section = l.Dept == u"LB" ? QStringLiteral("CHM") : QString();
    l.Specimen = l.Dept == u"LB" ? QStringLiteral("BLD") : QString();
    l.AMPickUp = QStringLiteral("0");
    return l;
}

OrderSend sendOf(const QString &idNum, const QString &user, QList<OrderLine> lines)
{
    OrderSend s;
    // QString::replace changes the string in place, so it works on a copy and idNum keeps its
    // value for the next field. "A1" gives the hospital number "H1".
    s.HospNum = QString(idNum).replace(u'A', u'H');
    s.IdNum = idNum;
    s.InOut = QStringLiteral("I");
    s.StationCode = QStringLiteral("OR");
    // The nurse signed in sends in her own name.
    s.SignedInUserID = user;
    // Starts equal to the signed-in user, but the two are checked separately: the rights test
    // overrides one while keeping the other valid to tell the two refusals apart.
    s.ValidatedUserID = user;
    s.RequestingDoctorCode = QStringLiteral("D1");
    s.RequestingDoctorName = QStringLiteral("Santos, Maria");
    s.TransplantID = QStringLiteral("0");
    s.DialysisID = QStringLiteral("0");
    // Five departments of everyKind() are charged when the flags are all on: LB, XR, US, CT and
    // HS. PT stays uncharged even so.
    s.Charging = {true, true, true, true, true};
    s.Lines = std::move(lines);
    return s;
}

// Every kind of line: two laboratory lines (one STAT), three X-rays, an ultrasound, a CT, a heart
// station exam and a physical therapy item, which no department charges directly.
QList<OrderLine> everyKind()
{
    return {line("LB", "L1"), line("LB", "L2", "Y"), line("XR", "X1"), line("XR", "X2"), line("XR", "X3"),
            line("US", "U1"), line("CT", "C1"), line("HS", "H1"), line("PT", "P1")};
}

// Flattens a result to text so that a whole table compares in one QCOMPARE: cells are joined by
// "|" and rows by ";", as in "CT|2;HS|2". No rows gives an empty string. The row order is the
// query's own, so callers expecting several rows need an ORDER BY.
QString joined(db::Connection &c, const QString &sql, const db::Params &params = {})
{
    db::ResultSet rs = c.query(sql, params);
    QStringList rows;
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.columnCount(); ++i)
            cells << rs.text(i);
        rows << cells.join(u'|');
    }
    return rows.join(u';');
}

// What a save can leave behind anywhere, to compare before and after.
QString everythingStored(db::Connection &c)
{
    QStringList parts;
    // Row counts show what was added or removed in these tables; a change to an existing row
    // leaves them as they are.
    for (const char *table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook", "STATION..tbNurse_StatRequest",
                              "STATION..tbNurse_DepartmentCharging", "BILLING..tbBillAdjustInfo", "LABORATORY..TBLABLOGBOOK"})
        parts << QString::fromLatin1(table) + u'=' + c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toString();
    // The counters are read by value because taking a further reference moves NextRefNum in a row
    // that may already exist, which a count would miss.
    parts << joined(c, QStringLiteral("SELECT RevenueID, NextRefNum FROM STATION..tbNurseDirectChargeCounter ORDER BY RevenueID"));
    return parts.join(u' ');
}

} // namespace

// The order save as a function of a connection and its values: every line its own request, the
// laboratory lines recorded for their form, the direct charging under one reference per department,
// all in one transaction, and workstations that save at once kept apart.
class tst_SendRequests : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what another one saved. The expected references ending in 00000001 depend on that.
    void init()
    {
        QVERIFY(m_db.open());
        // Another open request of the same exam, older than the save: it must not lend its number.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                            {{"IdNum", "A1"}, {"ItemID", "L1"}, {"RevenueID", "LB"}, {"Quantity", 1},
                             {"RequestDate", "2026-12-01 08:00:00"}, {"StationID", "3F"}, {"UserID", "RN9"}, {"RecordStatus", ""}}));
        // Pins the server clock to 27 December 2026, 14:05:09, which puts the request seeded
        // above, dated 1 December, well before the saves under test.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9)));
        // The nurses who order (right "1"), one who may not, and a supervisor who approves by-passes.
        for (int i = 1; i < 20; ++i)
            QVERIFY(validation::addUser(m_db, QStringLiteral("RN%1").arg(i), QStringLiteral("code"), QStringLiteral("|1|2")));
        // RN20 shares right "2" with the nurses, so the missing "1" is what makes the save refuse
        // this user.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN20"), QStringLiteral("code"), QStringLiteral("|2|3")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("SUP1"), QStringLiteral("code"), QStringLiteral("|29")));
    }
    void cleanup() { m_db.close(); }

    // Below the order tab the save tests the signed-in user's right "1" itself, with the refusal of the
    // first line's department list, and sends in the name of an operating-room user only; a refused save
    // leaves everything as it was.
    void theSaveTestsTheRightWhoeverCalls_data()
    {
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("firstDept");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("refusal");
        const QString lab = QStringLiteral("Sorry, you don't have access right to Request Laboratory Exams.");
        QTest::newRow("without 1, laboratory") << "RN20" << "RN1" << "LB" << "" << lab;
        QTest::newRow("without 1, x-ray") << "RN20" << "RN1" << "XR" << ""
                                          << "Sorry, you don't have access right to Request Xray Exams.";
        QTest::newRow("without 1, ultrasound") << "RN20" << "RN1" << "US" << ""
                                               << "Sorry, you don't have access right to Request Ultrasound Exams.";
        QTest::newRow("without 1, physical therapy") << "RN20" << "RN1" << "PT" << ""
                                                     << "Sorry, you don't have access right to Request Exams.";
        // An unknown signed-in user gets the same text as a known one lacking right "1".
        QTest::newRow("signed in as nobody known") << "NOBODY" << "RN1" << "LB" << "" << lab;
        // Here the signed-in user may order, so the save gets as far as the sender's check. That
        // refusal names the station, OR, from sendOf.
        QTest::newRow("sent in the name of nobody known") << "RN1" << "NOBODY" << "LB" << ""
                                                          << "Unauthorized User for this department(OR-Operating Room)";
        // RN2 may order but lacks the "29" that SUP1 holds, so the right to order is not enough to
        // approve a by-pass.
        QTest::newRow("a by-pass approved by a nurse") << "RN1" << "RN1" << "LB" << "RN2"
                                                       << "Sorry, you don't have supervisory rights.";
    }
    void theSaveTestsTheRightWhoeverCalls()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, sender);
        QFETCH(QString, firstDept);
        QFETCH(QString, supervisor);
        QFETCH(QString, refusal);
        OrderSend send = sendOf(QStringLiteral("A1"), sender, everyKind());
        // The refusal follows the first line's department. everyKind() begins with a laboratory
        // line, so without this extra line in front the X-ray, ultrasound and therapy rows would
        // get the laboratory text.
        send.Lines.prepend(line(firstDept.toLatin1().constData(), "F1"));
        send.SignedInUserID = signedIn;
        send.SupervisorID = supervisor;
        send.ValidationRemarks = QStringLiteral("STAT");
        // Taken after the order is built and before the save, so the comparison below covers the
        // refused save and nothing else.
        const QString before = everythingStored(m_db.conn());
        const db::DbError e = errorOf([&] { orders::Send_Requests(m_db.conn(), send); });
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QCOMPARE(everythingStored(m_db.conn()), before);
        // The same save by a nurse who may order goes through.
        send.SignedInUserID = send.ValidatedUserID = QStringLiteral("RN1");
        // Rows that came without a supervisor get one here too, so the accepted save carries an
        // approval in each row. It must return ten request numbers: the added line plus the nine
        // of everyKind().
        send.SupervisorID = QStringLiteral("SUP1");
        QCOMPARE(orders::Send_Requests(m_db.conn(), send).RequestNums.size(), send.Lines.size());
    }

    void theLogBookCallByClient_data()
    {
        QTest::addColumn<bool>("zova");
        QTest::addColumn<QString>("toInclude");
        QTest::addColumn<QString>("portable");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVariant>("sentPortable");
        QTest::addColumn<QVariant>("sentToInclude");
        // The argument list has 27 entries for other clients and 31 for ZOVA, whose last entry,
        // index 30, is the to-include flag. The first row sets the flag to "1" for another client
        // to show that it is not passed on.
        QTest::newRow("other client, empty portable") << false << "1" << "" << 27 << QVariant(0) << QVariant();
        QTest::newRow("other client, portable") << false << "" << "1" << 27 << QVariant(1) << QVariant();
        QTest::newRow("ZOVA, empty to-include") << true << "" << "" << 31 << QVariant(0) << QVariant(QStringLiteral("0"));
        QTest::newRow("ZOVA, to include") << true << "1" << "0" << 31 << QVariant(0) << QVariant(QStringLiteral("1"));
    }
    void theLogBookCallByClient()
    {
        QFETCH(bool, zova);
        QFETCH(QString, toInclude);
        QFETCH(QString, portable);
        QFETCH(int, count);
        QFETCH(QVariant, sentPortable);
        QFETCH(QVariant, sentToInclude);
        OrderSend send = sendOf(QStringLiteral("A1"), QStringLiteral("RN1"), {});
        send.Zova = zova;
        OrderLine l = line("XR", "X1");
        l.ToInclude = toInclude;
        l.Portable = portable;
        const QVariantList a = orders::logBookArguments(send, l, QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9)));
        QCOMPARE(a.size(), count);
        // The date travels as text on a 12-hour clock, so 14:05:09 must arrive as 02:05:09 PM.
        QCOMPARE(a.at(8).toString(), QStringLiteral("12/27/2026 02:05:09 PM"));
        // An empty portable flag must become the number 0, not an empty string or null.
        QCOMPARE(a.at(23), sentPortable);
        // value() returns an invalid QVariant beyond the end of the list, which is what the
        // 27-entry rows expect; at(30) would be out of range there.
        QCOMPARE(a.value(30), sentToInclude);
        // The call is accepted with either count, and stores the flag ZOVA sends.
        const QString requestNum = orders::appendNurseLogBook(m_db.conn(), a);
        // For another client the stored flag must be 0 even when the line said "1", since the call
        // did not carry it. For ZOVA an empty flag also reads as 0, because toInt() of an empty
        // string is 0.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT ToInclude FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                             {requestNum.toLongLong()})
                     .toInt(),
                 zova ? toInclude.toInt() : 0);
    }

    void aSaveSendsEveryLineAndChargesEachDepartmentOnce()
    {
        OrderSend send = sendOf(QStringLiteral("A1"), QStringLiteral("RN1"), everyKind());
        // The spaces around the id are deliberate: the save has to accept it, and the approval
        // query at the end looks for 'SUP1' without them.
        send.SupervisorID = QStringLiteral(" SUP1 ");
        send.ValidationRemarks = QStringLiteral("Allowed");
        const SentRequests sent = orders::Send_Requests(m_db.conn(), send);
        db::Connection &c = m_db.conn();
        QCOMPARE(sent.Commit.outcome, db::CommitOutcome::Committed);
        QCOMPARE(sent.RequestNums.size(), 9);
        // Each line reads back its own request, not the older open one of the same exam.
        QStringList items;
        for (const QString &n : sent.RequestNums)
            items << joined(c, QStringLiteral("SELECT RevenueID, ItemID, Stat, UserID FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                            {n.toLongLong()});
        QCOMPARE(items, (QStringList{"LB|L1|N|RN1", "LB|L2|Y|RN1", "XR|X1|N|RN1", "XR|X2|N|RN1", "XR|X3|N|RN1", "US|U1|N|RN1",
                                     "CT|C1|N|RN1", "HS|H1|N|RN1", "PT|P1|N|RN1"}));
        // Of the nine lines just the two laboratory ones get a STAT request row, whether or not
        // they are marked STAT: L1 is stored with "N" and L2 with "Y".
        QCOMPARE(joined(c, QStringLiteral("SELECT ExamID, Stat, RequestNum FROM STATION..tbNurse_StatRequest ORDER BY StatRequestID")),
                 QStringLiteral("L1|N|%1;L2|Y|%2").arg(sent.RequestNums[0], sent.RequestNums[1]));
        QVERIFY(sent.LabRecorded);
        // The save reports one laboratory request number for the order, that of the first
        // laboratory line, even though two were recorded.
        QCOMPARE(sent.LabRequestNum, sent.RequestNums[0]);
        QCOMPARE(sent.LabReferenceNum, QStringLiteral("LB00000001"));
        // One reference per department charged, the three X-rays under one; physical therapy uncharged.
        QCOMPARE(joined(c, QStringLiteral("SELECT ItemID, COALESCE(Refnum, '') FROM STATION..tbNurseLogBook ORDER BY RequestNum")),
                 QStringLiteral("L1|LB00000001;L2|LB00000001;X1|XR00000001;X2|XR00000001;X3|XR00000001;U1|US00000001;"
                                "C1|CT00000001;H1|HS00000001;P1|"));
        // NextRefNum is the number to be given next, so 2 means one reference was taken. XR also
        // stands at 2 in spite of its three lines, and PT has no counter row since it took no
        // reference.
        QCOMPARE(joined(c, QStringLiteral("SELECT RevenueID, NextRefNum FROM STATION..tbNurseDirectChargeCounter ORDER BY RevenueID")),
                 QStringLiteral("CT|2;HS|2;LB|2;US|2;XR|2"));
        QCOMPARE(joined(c, QStringLiteral("SELECT LabExamID, Reference FROM LABORATORY..TBLABLOGBOOK ORDER BY LogBookID")),
                 QStringLiteral("L1|LB00000001;L2|LB00000001"));
        // The standing approval notes every line once.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE SupervisorID = 'SUP1' AND "
                                         "Remarks = 'Allowed Note: By pass Cash Basis Condition For STAT Request.'"))
                     .toInt(),
                 9);
    }

    // Each line is written once, with its department's charge reference taken before the lines: no row
    // of the save is updated afterwards. A laboratory request held back from the form takes none.
    void eachLineIsWrittenWithItsChargeReference()
    {
        OrderSend send = sendOf(QStringLiteral("A1"), QStringLiteral("RN1"), everyKind());
        send.Zova = true;
        send.DontPrintToInclude = true;
        // Marks L2 as to-include. Together with the Zova and DontPrintToInclude switches above,
        // this is what holds the line back from the form and leaves it without a charge reference.
        send.Lines[1].ToInclude = QStringLiteral("1");
        // The log has to start right before the save and stop right after it, so that the counts
        // below cover the save's own statements and not the test's queries.
        StatementLog log(m_db.conn());
        const SentRequests saved = orders::Send_Requests(m_db.conn(), send);
        log.stop();
        QCOMPARE(saved.Commit.outcome, db::CommitOutcome::Committed);
        for (const char *table : {"tbNurse_DepartmentCharging", "tbNurseCommunicationFile", "tbNurseLogBook"})
            QVERIFY2(log.count(QStringLiteral("UPDATE"), QLatin1String(table)) == 0, table);
        // One insert for two laboratory lines: L1 is charged, and L2, being held back, must not
        // reach the laboratory log book.
        QCOMPARE(log.count(QStringLiteral("INSERT"), QStringLiteral("TBLABLOGBOOK")), 1);
        db::Connection &c = m_db.conn();
        // The inner joins require a row for the request in all three tables, so a line missing
        // from one would drop out of the text. L2 and P1 must therefore appear, with four empty
        // cells: written everywhere, but without a reference or a TransCode.
        QCOMPARE(joined(c, QStringLiteral("SELECT l.ItemID, COALESCE(l.Refnum, ''), COALESCE(l.TransCode, ''), COALESCE(f.ChargeRefNum, ''), "
                                          "COALESCE(d.RefNum, '') FROM STATION..tbNurseLogBook l "
                                          "JOIN STATION..tbNurseCommunicationFile f ON f.RequestNum = l.RequestNum "
                                          "JOIN STATION..tbNurse_DepartmentCharging d ON d.RequestNum = l.RequestNum ORDER BY l.RequestNum")),
                 QStringLiteral("L1|LB00000001|X|LB00000001|LB00000001;L2||||;X1|XR00000001|X|XR00000001|XR00000001;"
                                "X2|XR00000001|X|XR00000001|XR00000001;X3|XR00000001|X|XR00000001|XR00000001;"
                                "U1|US00000001|X|US00000001|US00000001;C1|CT00000001|X|CT00000001|CT00000001;"
                                "H1|HS00000001|X|HS00000001|HS00000001;P1||||"));
        QCOMPARE(joined(c, QStringLiteral("SELECT LabExamID, Reference FROM LABORATORY..TBLABLOGBOOK ORDER BY LogBookID")),
                 QStringLiteral("L1|LB00000001"));
        QCOMPARE(saved.LabReferenceNum, QStringLiteral("LB00000001"));
        // Nothing of the references taken outlives the save.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurse_ChargeReference")), 0);
    }

    void whatTheSettingsLeaveUncharged_data()
    {
        QTest::addColumn<bool>("heldBack");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<int>("statRows");
        QTest::addColumn<int>("labCharges");
        // Charging is on in this row, yet both counts are 0: holding a laboratory line back also
        // stops its charge. In the next row the lines are recorded for the form and just the
        // charge is absent.
        QTest::newRow("held back by the to-include rule") << true << true << 0 << 0;
        QTest::newRow("direct charging off") << false << false << 2 << 0;
        QTest::newRow("recorded and charged") << false << true << 2 << 2;
    }
    void whatTheSettingsLeaveUncharged()
    {
        QFETCH(bool, heldBack);
        QFETCH(bool, charging);
        QFETCH(int, statRows);
        QFETCH(int, labCharges);
        OrderSend send = sendOf(QStringLiteral("A1"), QStringLiteral("RN1"), {line("LB", "L1"), line("LB", "L2"), line("XR", "X1")});
        send.Zova = true;
        send.DontPrintToInclude = true;
        // The && binds before the ?:, so "1" goes to laboratory lines of the held-back row and "0"
        // to the rest. X1 is thus an ordinary line in all three rows.
        for (OrderLine &l : send.Lines)
            l.ToInclude = heldBack && l.Dept == u"LB" ? QStringLiteral("1") : QStringLiteral("0");
        send.Charging = {charging, charging, false, false, false};
        const SentRequests sent = orders::Send_Requests(m_db.conn(), send);
        QCOMPARE(sent.RequestNums.size(), 3);
        QCOMPARE(sent.LabRecorded, statRows > 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurse_StatRequest")), statRows);
        QCOMPARE(m_db.count(QStringLiteral("LABORATORY..TBLABLOGBOOK")), labCharges);
        QCOMPARE(sent.LabReferenceNum.isEmpty(), labCharges == 0);
        // With direct charging off the reference is empty, and the lookup must still find both
        // recorded lines, so the form does not depend on a charge having been made.
        QCOMPARE(orders::labStatRequests(m_db.conn(), QStringLiteral("A1"), QStringLiteral("RN1"), sent.LabReferenceNum).size(),
                 statRows);
    }

    void aFaultAtAnyStatementStoresNothing_data()
    {
        QTest::addColumn<bool>("zova");
        QTest::addColumn<QString>("supervisor");
        QTest::newRow("ZOVA, one held back, with an approval") << true << "SUP1";
        QTest::newRow("other client, no approval") << false << "";
    }
    void aFaultAtAnyStatementStoresNothing()
    {
        QFETCH(bool, zova);
        QFETCH(QString, supervisor);
        // Uses all nine lines, one of them marked to-include, so that the faults also land in the
        // charging, laboratory and, in the first row, approval parts of the save.
        OrderSend send = sendOf(QStringLiteral("A1"), QStringLiteral("RN1"), everyKind());
        send.Zova = zova;
        send.DontPrintToInclude = true;
        send.SupervisorID = supervisor;
        send.Lines[1].ToInclude = QStringLiteral("1");
        db::Connection &c = m_db.conn();
        // A first save counts the statements a save sends; its rows stay as a user's earlier save.
        const int before = c.statementCount();
        orders::Send_Requests(c, send);
        const int statements = c.statementCount() - before;
        // Guards the loop below: a wrong or tiny count would let the test pass after trying few
        // faults or none.
        QVERIFY(statements > 20);
        const QString stored = everythingStored(c);
        // Repeats the save with its first statement failing, then its second, up to the last one
        // counted. This relies on a later save sending at least as many statements as the first;
        // if k went past the end, the save would succeed and reach the QFAIL.
        for (int k = 1; k <= statements; ++k) {
            c.failStatement(k);
            try {
                orders::Send_Requests(c, send);
                QFAIL(qPrintable(QStringLiteral("statement %1 failed unseen").arg(k)));
            } catch (const db::DbError &e) {
                // Checks that the error is the injected one, so a save that fails for some other
                // reason does not count as a pass.
                QVERIFY2(e.message().startsWith(QStringLiteral("Injected fault at statement ")), qPrintable(e.message()));
            }
            // The fault is cleared before the snapshot, which sends statements of its own on the
            // same connection.
            c.clearFault();
            // The snapshot includes the counters, so a reference taken before the fault must be
            // given back along with the rows.
            QCOMPARE(everythingStored(c), stored);
        }
    }

    // Twenty workstations save at once, two of them under one user: every request number is drawn once,
    // each line gets its own, each workstation's form holds its own lines and no reference is given twice.
    // A line value the basket should have refused stops the whole save below the screen: nothing is
    // stored, nothing charged; an exam of no charge is sent as ever.
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten_data() { hostileLineValues(QStringLiteral("Exam X1")); }
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        db::Connection &c = m_db.conn();
        OrderLine hostile = line("XR", "X1");
        hostile.Qty = quantity;
        hostile.Amount = amount;
        const QString stored = everythingStored(c);
        // The sound laboratory line comes first and the bad one second. A save that wrote lines as
        // it went and stopped at the bad one would leave L1 behind, and the comparison below would
        // show it.
        QCOMPARE(errorOf([&] { orders::Send_Requests(c, sendOf(QStringLiteral("A1"), QStringLiteral("RN1"), {line("LB", "L1"), hostile})); })
                     .message(),
                 refusal);
        QCOMPARE(everythingStored(c), stored);
        QCOMPARE(orders::Send_Requests(c, sendOf(QStringLiteral("A1"), QStringLiteral("RN1"), {line("LB", "L1", "N", "0")})).RequestNums.size(),
                 1);
    }

    // Each station saves three lines, looks up its laboratory lines, rebuilds its user's form and
    // reads it back. The totals are checked once all stations are done.
    void twentyWorkstationsSaveAtOnce()
    {
        // Guards the three lists below, which the workstations fill concurrently through the
        // lambda's reference captures.
        QMutex mutex;
        QStringList requests;
        QStringList references;
        QStringList wrongForms;
        const QStringList errors = runWorkstations(m_db, 20, [&](db::Connection &c, int ws) {
            c.setWorkstationName(QStringLiteral("WS%1").arg(ws));
            const QString user = ws < 2 ? QStringLiteral("RN1") : QStringLiteral("RN%1").arg(ws);
            // The two stations of one user order for one patient, as two nurses of one ward may.
            const QString idNum = QStringLiteral("A%1").arg(ws < 2 ? 1 : ws);
            // The block may run more than once when saves collide, so it holds nothing but the
            // save. Adding to the shared lists inside it could count a discarded attempt; sent
            // holds the result of the attempt that went through.
            const SentRequests sent = db::retryOnConflict(c, [&] {
                return orders::Send_Requests(c, sendOf(idNum, user, {line("LB", "L1"), line("LB", "L2", "Y"), line("XR", "X1")}));
            });
            // Stations 0 and 1 share both patient and user, so the charge reference is what
            // separates their lines here.
            const QList<orders::LabFormLine> lines = orders::labStatRequests(c, idNum, user, sent.LabReferenceNum);
            QList<QVariantList> rows;
            QStringList own;
            for (const orders::LabFormLine &l : lines) {
                rows << orders::labFormBufferRow(l, {user, idNum, QStringLiteral("D1"), sent.ServerDate});
                own << l.RequestNum;
            }
            // Stations 0 and 1 also rebuild the form under the same user, RN1, so reading it back
            // shows whether one station's rows end up in the other's form.
            orders::rebuildLabRequestForm(c, user, rows);
            db::ResultSet form = c.call(QStringLiteral("LABORATORY..Lab_Get_RequestForm"), {user});
            QStringList printed;
            while (form.next())
                printed << form.text(QStringLiteral("RequestNum"));
            // Locked only after the save and the form are done; taking it earlier would make the
            // stations wait for one another and hide the collisions this test is after.
            QMutexLocker lock(&mutex);
            // The first two request numbers belong to the laboratory lines, the third to the
            // X-ray. The lists are compared in order, so the form must print L1's request before
            // L2's.
            if (own != sent.RequestNums.mid(0, 2) || printed != own)
                wrongForms << QStringLiteral("WS%1: sent %2, form %3, printed %4")
                                  .arg(ws)
                                  .arg(sent.RequestNums.join(u','), own.join(u','), printed.join(u','));
            requests << sent.RequestNums;
            // Two references per station: the laboratory one reported by the save, and the X-ray
            // one, which is read from the log book by the third request number.
            references << sent.LabReferenceNum
                       << c.scalar(QStringLiteral("SELECT Refnum FROM STATION..tbNurseLogBook WHERE RequestNum = ?"),
                                   {sent.RequestNums[2].toLongLong()})
                              .toString();
        });
        // Checked first, because a station that failed would also upset the totals below and its
        // own error says more.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY2(wrongForms.isEmpty(), qPrintable(wrongForms.join(u'\n')));
        // Twenty stations with three lines each make 60 numbers, and the set of the same size
        // shows that none was given twice.
        QCOMPARE(requests.size(), 60);
        QCOMPARE(QSet<QString>(requests.begin(), requests.end()).size(), 60);
        // One laboratory and one X-ray reference for each of twenty stations make 40 distinct
        // values. The two RN1 stations must differ as well, although user and patient are the
        // same.
        QCOMPARE(QSet<QString>(references.begin(), references.end()).size(), 40);
        // The 60 requests saved plus the one seeded in init(). A higher count would mean that a
        // retried save had left rows behind.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseCommunicationFile")), 61);
    }
};

SURGIVANT_TEST_MAIN(tst_SendRequests)
#include "tst_SendRequests.moc"
