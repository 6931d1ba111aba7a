/*
 * Checks the analysis that tells which of the SQL statements an action sent were needed and why
 * the others were not. The table-driven test writes statements and answers by hand, and needsOf()
 * turns them into the two parallel lists the analysis takes. The last test gets the same lists
 * from a recording on a real connection, analyses them and replays the needed statements there. In
 * both, the order of the statements matters, since a statement is judged by those before it and by
 * the transaction around it.
 */
#include "Connection.h"
#include "EngineReplay.h"
#include "StatementNeeds.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"

namespace {

// A statement with the rows it answered, each row's values as "column=value".
struct Sent
{
    const char *sql;
    db::Params params;
    QList<QStringList> rows;
};

// Builds both lists in step, so that answer i belongs to statement i; a statement without rows
// still adds an empty answer. A cell such as "IDNum=A1" is stored under "idnum" with the value
// "A1", and later equals signs stay in the value.
bench::Needs needsOf(const QList<Sent> &statements)
{
    QList<db::SentStatement> sent;
    QList<bench::Answer> answers;
    for (const Sent &s : statements) {
        sent.append({QString::fromLatin1(s.sql), s.params});
        bench::Answer answer;
        for (const QStringList &row : s.rows) {
            QHash<QString, QString> values;
            for (const QString &cell : row)
                values.insert(cell.section(u'=', 0, 0).toLower(), cell.section(u'=', 1));
            answer.append(values);
        }
        answers.append(answer);
    }
    return bench::analyseNeeds(sent, answers);
}

} // namespace

class tst_StatementNeeds : public QObject
{
    Q_OBJECT

private slots:
    // Each case: the statements, the ones needed, and how many were not needed for each reason (repeated,
    // read again, one per value of an earlier answer, written back into an inserted row).
    void countsWhatAnActionNeeded_data()
    {
        // "needed" has one digit per statement, 1 for needed. "reasons" counts the zeros by cause,
        // so its sum equals the number of zeros.
        QTest::addColumn<QList<Sent>>("sent");
        QTest::addColumn<QString>("needed");
        QTest::addColumn<QList<int>>("reasons");
        QTest::newRow("the clock read twice") << QList<Sent>{{"SELECT CURRENT_TIMESTAMP", {}, {}}, {"SELECT CURRENT_TIMESTAMP", {}, {}}}
                                              << "10" << QList<int>{1, 0, 0, 0};
        // The table and key are the same and the columns differ: one read could have fetched Name,
        // Sex and Age together, so the second counts as read again.
        QTest::newRow("a record read again for other columns")
            << QList<Sent>{{"SELECT Name FROM P WHERE HospNum = ?", {"H1"}, {{"Name=ANA"}}}, {"SELECT Sex, Age FROM P WHERE HospNum = ?", {"H1"}, {}}}
            << "10" << QList<int>{0, 1, 0, 0};
        QTest::newRow("two records, two reads")
            << QList<Sent>{{"SELECT Name FROM P WHERE HospNum = ?", {"H1"}, {{"Name=ANA"}}}, {"SELECT Name FROM P WHERE HospNum = ?", {"H2"}, {{"Name=BEN"}}}}
            << "11" << QList<int>{0, 0, 0, 0};
        // A1, A2 and A3 all come from the first answer, so one read could have covered them. The
        // first of the three stays needed and the other two count as per row, giving "1100".
        QTest::newRow("a read per row of the list")
            << QList<Sent>{{"SELECT IDNum FROM A WHERE LastName = ?", {"CRUZ"}, {{"IDNum=A1"}, {"IDNum=A2"}, {"IDNum=A3"}}},
                           {"SELECT IDNum FROM A2 WHERE IDNum = ? AND Cash = 0", {"A1"}, {}},
                           {"SELECT IDNum FROM A2 WHERE IDNum = ? AND Cash = 0", {"A2"}, {}},
                           {"SELECT IDNum FROM A2 WHERE IDNum = ? AND Cash = 0", {"A3"}, {{"IDNum=A3"}}}}
            << "1100" << QList<int>{0, 0, 2, 0};
        // A2 was in the list's answer, so its row could have been read completely there. A3 was
        // not, and sharing H1 with the list is not enough, so that read stays needed.
        QTest::newRow("a row of the list read again by its key")
            << QList<Sent>{{"SELECT IDNum, HospNum FROM A WHERE LastName = ?", {"CRUZ"}, {{"IDNum=A1", "HospNum=H1"}, {"IDNum=A2", "HospNum=H1"}}},
                           {"SELECT AdmDate FROM A WHERE IDNum = ?", {"A2"}, {}},
                           {"SELECT AdmDate FROM A WHERE HospNum = ? AND IDNum = ?", {"H1", "A3"}, {}}}
            << "101" << QList<int>{0, 1, 0, 0};
        // The text is the same, as in a read per row, but neither M1 nor M2 appears in an earlier
        // answer, so both reads count as needed.
        QTest::newRow("the same read for values the caller gave")
            << QList<Sent>{{"SELECT OnHand FROM S WHERE ItemID = ?", {"M1"}, {{"OnHand=5"}}}, {"SELECT OnHand FROM S WHERE ItemID = ?", {"M2"}, {{"OnHand=7"}}}}
            << "11" << QList<int>{0, 0, 0, 0};
        // The update finds its row by 42, the value just inserted in the same transaction, so
        // Refnum could have been part of the insert.
        QTest::newRow("a write back into the row just inserted")
            << QList<Sent>{{"BEGIN", {}, {}},
                           {"INSERT INTO L (RequestNum, Refnum) VALUES (?, '')", {42}, {}},
                           {"UPDATE L SET Refnum = ? WHERE RequestNum = ?", {"LB1", 42}, {}},
                           {"COMMIT", {}, {}}}
            << "1101" << QList<int>{0, 0, 0, 1};
        // Here the insert's own parameters do not hold the key; 77 is known from the row that
        // RETURNING answered.
        QTest::newRow("a write back by the key the insert drew")
            << QList<Sent>{{"BEGIN", {}, {}},
                           {"INSERT INTO F (ItemID) VALUES (?) RETURNING RequestNum", {"X1"}, {{"RequestNum=77"}}},
                           {"UPDATE F SET ChargeRefNum = ? WHERE RequestNum = ?", {"LB1", 77}, {}},
                           {"COMMIT", {}, {}}}
            << "1101" << QList<int>{0, 0, 0, 1};
        // One digit differs: the update asks for 41 and the insert wrote 42, so it concerns
        // another row and stays needed.
        QTest::newRow("an update of a row the transaction did not insert")
            << QList<Sent>{{"BEGIN", {}, {}},
                           {"INSERT INTO L (RequestNum, Refnum) VALUES (?, '')", {42}, {}},
                           {"UPDATE L SET Refnum = ? WHERE RequestNum = ?", {"LB1", 41}, {}},
                           {"COMMIT", {}, {}}}
            << "1111" << QList<int>{0, 0, 0, 0};
        QTest::newRow("an update after the insert's transaction")
            << QList<Sent>{{"INSERT INTO L (RequestNum, Refnum) VALUES (?, '')", {42}, {}},
                           {"UPDATE L SET Refnum = ? WHERE RequestNum = ?", {"LB1", 42}, {}}}
            << "11" << QList<int>{0, 0, 0, 0};
        // Equal inserts add separate rows and are not repeats. The equal updates count as one
        // although N would grow twice, so the result is "1110" with one repeat.
        QTest::newRow("two lines alike are two inserts, one update twice is one")
            << QList<Sent>{{"INSERT INTO L (ItemID) VALUES (?)", {"X"}, {}},
                           {"INSERT INTO L (ItemID) VALUES (?)", {"X"}, {}},
                           {"UPDATE C SET N = N + 1 WHERE K = ?", {"A"}, {}},
                           {"UPDATE C SET N = N + 1 WHERE K = ?", {"A"}, {}}}
            << "1110" << QList<int>{1, 0, 0, 0};
    }
    void countsWhatAnActionNeeded()
    {
        QFETCH(QList<Sent>, sent);
        QFETCH(QString, needed);
        QFETCH(QList<int>, reasons);
        const bench::Needs n = needsOf(sent);
        QString flags;
        for (bool b : n.needed)
            flags += b ? u'1' : u'0';
        QCOMPARE(flags, needed);
        // The inner parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas into further macro arguments.
        QCOMPARE((QList<int>{n.repeated, n.reread, n.perRow, n.writtenBack}), reasons);
        QCOMPARE(n.count(), int(needed.count(u'1')));
    }

    // On the engine of the run: the recording sees the key an insert drew and the rows a read answered,
    // so that the update by that key counts as a write back and the read per row as one too many; the
    // statements needed then run on the bare engine as they were sent.
    void recordsWhatTheEngineAnswered()
    {
        TestDatabase database;
        QVERIFY(database.open());
        db::Connection &c = database.conn();
        QList<db::SentStatement> sent;
        QList<bench::Answer> answers;
        {
            // Records while it is in scope, which is why the block ends before the replay. The
            // transaction is declared after it and so is destroyed first, and both lists are
            // copied out before the recording goes.
            bench::StatementRecording recording(c);
            db::Transaction tx(c);
            const qint64 key = c.insertReturningKey(
                QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, RequestDate) "
                               "VALUES (?, ?, 'LB', ?)"),
                {QStringLiteral("A1"), QStringLiteral("L1"), QDateTime(QDate(2026, 12, 26), QTime(9, 0))}, QStringLiteral("RequestNum"));
            c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ChargeRefNum = ? WHERE RequestNum = ?"),
                      {QStringLiteral("LB00000001"), key});
            tx.commit();
            db::ResultSet rows = c.query(QStringLiteral("SELECT RequestNum, ItemID FROM STATION..tbNurseCommunicationFile WHERE IdNum = ?"),
                                         {QStringLiteral("A1")});
            QVERIFY(rows.next());
            // The key is among the rows the read before it answered, and that answer already held
            // ItemID, so this read is the superfluous one.
            c.scalar(QStringLiteral("SELECT ItemID FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"), {key});
            sent = recording.sent();
            answers = recording.answers();
        }
        // BEGIN, the insert, the update, COMMIT and the two reads make six, so the transaction's
        // own statements are recorded as well.
        QCOMPARE(sent.size(), 6);
        QCOMPARE(answers.size(), sent.size());
        const bench::Needs n = bench::analyseNeeds(sent, answers);
        QCOMPARE(n.writtenBack, 1);
        // The sum leaves open under which of the two reasons the extra read is counted. With the
        // write back, two of the six drop out and four remain.
        QCOMPARE(n.perRow + n.reread, 1);
        QCOMPARE(n.count(), 4);
        // Copied in the order sent, so the insert still runs between its BEGIN and COMMIT.
        QList<db::SentStatement> needed;
        for (qsizetype i = 0; i < sent.size(); ++i)
            if (n.needed.at(i))
                needed.append(sent.at(i));
        bool ok = false;
        int rows = 0;
        bench::EngineReplay(c).run(needed, &ok, &rows);
        QVERIFY(ok);
        // The row of the recorded run is still stored, so the replayed insert adds a second one
        // for A1: one returned key plus two rows read make 3.
        QCOMPARE(rows, 3); // the key drawn again, and the admission's two requests
    }
};

SURGIVANT_TEST_MAIN(tst_StatementNeeds)
#include "tst_StatementNeeds.moc"
