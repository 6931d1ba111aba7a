/*
 * Checks saving ward medicine requests at two levels: through the transcription screen, driven by
 * a fixture with scripted message boxes, and by direct calls to SaveTranscriptionNotes and
 * revokeTranscriptionNote on a connection. Each test starts from a freshly opened database and
 * then compares two shared pieces of state, the rows of tbNurseTranscription and the number in
 * tbAssessmentNum. Those two must move together: a completed save stores its lines and raises the
 * counter by one, and a refused or failed save changes neither. The later tests apply this rule to
 * missing rights, a fault at each statement, bad line values and concurrent saves.
 */
#include "Connection.h"
#include "ErrorOf.h"
#include "HostileLineValues.h"
#include "TestMain.h"
#include "TranscriptionFixture.h"
#include "TranscriptionSave.h"
#include "Workstations.h"
#include "transcription_queries.h"

#include <QMutex>
#include <QSet>

using namespace ward_requests;
using Fixture = TranscriptionFixture;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Saved = QStringLiteral("Transcription successfully saved.");

} // namespace

// The fixture is a member, so all tests share one object; init() and cleanup() around each test,
// and around each data row, keep one test's rows and counter out of the next.
class tst_TranscriptionSave : public QObject
{
    Q_OBJECT

    Fixture f;

    // Holds the next number to hand out, not the last one used: the tests start at 900, the first
    // save becomes AS900 and leaves 901.
    qint64 counter() { return db::value::integer64(f.db.scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum"))); }
    int stored() { return f.db.count(QStringLiteral("STATION..tbNurseTranscription")); }
    // Every value a line keeps, in the order the save sends them.
    QStringList notes()
    {
        QStringList out;
        // Ordering by TransNum makes the result comparable as a list, so the tests check the order
        // of the lines as well as their content.
        db::ResultSet rs = f.db.conn().query(
            QStringLiteral("SELECT HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, SectionID, TransDate, "
                           "RevenueID, RequestDocID, Reserved2, UserID, Remarks, Description, StationID, Flag, IsGeneric, "
                           "AssessNum, RoomID, Status FROM STATION..tbNurseTranscription ORDER BY TransNum"));
        while (rs.next()) {
            QStringList values;
            for (const char *column : {"HospNum", "IdNum", "PatientType", "ItemID"})
                values << rs.text(QLatin1String(column));
            values << QString::number(rs.number(QStringLiteral("Amount"))) << QString::number(rs.number(QStringLiteral("Quantity")));
            for (const char *column : {"DosageID", "SectionID"})
                values << rs.text(QLatin1String(column));
            // ISODate drops fractions of a second, so the text compares equal to a literal in
            // whole seconds.
            values << rs.dateTime(QStringLiteral("TransDate")).toString(Qt::ISODate);
            for (const char *column : {"RevenueID", "RequestDocID", "Reserved2", "UserID", "Remarks", "Description", "StationID",
                                       "Flag", "IsGeneric", "AssessNum", "RoomID", "Status"})
                values << rs.text(QLatin1String(column));
            // An empty last column leaves a trailing bar, which is why expected rows with no
            // Status end in "301|".
            out << values.join(u'|');
        }
        return out;
    }
    static void clickSave(QWidget &form) { Fixture::button(form, QStringLiteral("cmdMedOption0")).click(); }
    // Two catalogue lines and a generic one, and the empty line after them.
    static void typeThreeLines(MessageScript &script, frmTranscription &form)
    {
        Fixture::typeLine(form, QStringLiteral("10001"), QStringLiteral("PRN"), QStringLiteral("2"), QStringLiteral("AFTER MEALS"));
        Fixture::typeLine(form, QStringLiteral("10003"), QStringLiteral("Q8"), QStringLiteral("3"));
        Fixture::typeLine(form, QStringLiteral("9001"), QStringLiteral("PRN"), QStringLiteral("1"));
    }

private Q_SLOTS:
    // apply() runs only if open() succeeded; if either fails, QVERIFY in init() makes Qt Test skip
    // the test body.
    void init() { QVERIFY(f.open() && f.apply({QStringLiteral("bygeneric")})); }
    void cleanup() { f.close(); }

    // Three lines under one number and one server time, the counter up by one; the number shown, the
    // screen closed.
    void threeLinesGoUnderOneNumber()
    {
        MessageScript script;
        QString shown;
        bool closed = false;
        // A failed QCOMPARE returns from the lambda only, not from the test, so the checks after
        // this call still run. Number and visibility are copied out here and compared once the
        // screen is done.
        f.openTranscription(script, [&](frmTranscription &form) {
            typeThreeLines(script, form);
            QCOMPARE(Fixture::grid(form).Rows(), 5);
            // The box has to be scripted before the click, because click() runs the save before it
            // returns.
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            clickSave(form);
            shown = form.findChild<QLineEdit *>(QStringLiteral("txtAssessment"))->text();
            closed = !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        QCOMPARE(shown, QStringLiteral("AS900"));
        QCOMPARE(counter(), 901);
        const QString when = QStringLiteral("2026-12-27T14:05:09");
        // Two of item 10001 come to 100 and three of 10003 to 150, 50 apiece, while the generic
        // 9001 is stored with amount 0 and IsGeneric 1. SectionID and Reserved2 hold a single
        // space, not an empty text, and the spaces between bars matter.
        QCOMPARE(notes(), (QStringList{
                              "H1|A1|I|10001|100|2|PRN| |" + when + "|PH|D100| |RN100|AFTER MEALS|ITEM 10001|OR|Y|0|AS900|301|",
                              "H1|A1|I|10003|150|3|Q8| |" + when + "|PH|D100| |RN100||ITEM 10003|OR|Y|0|AS900|301|",
                              "H1|A1|I|9001|0|1|PRN| |" + when + "|PH|D100| |RN100||PARACETAMOL(ANALGESIC)|OR|Y|1|AS900|301|",
                          }));
    }

    // A save with no complete line is refused before anything is drawn or written; the screen stays.
    void aSaveWithoutACompleteLineIsRefused()
    {
        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            // Only the item code is entered, without the dosage and quantity typeLine gives, so
            // the line counts as incomplete.
            Fixture::enter(form, QStringLiteral("9001"));
            script.expectMessage(QStringLiteral("Please enter medicines to request."), Notification, ui::Icon::Information);
            clickSave(form);
            QVERIFY(form.isVisible());
            QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("txtAssessment"))->text(), QString());
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        });
        QVERIFY(script.done());
        QCOMPARE(counter(), 900);
        QCOMPARE(stored(), 0);
    }

    // A hospital without the counter row saves its lines without a number.
    void anEmptyCounterTableSavesWithoutANumber()
    {
        QVERIFY(f.db.exec(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum")));
        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            Fixture::typeLine(form, QStringLiteral("10001"));
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            clickSave(form);
        });
        QVERIFY(script.done());
        // The save must not create the missing counter row either.
        QCOMPARE(f.db.count(QStringLiteral("BILLING..tbAssessmentNum")), 0);
        // COALESCE accepts both NULL and an empty text as "no number".
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscription WHERE COALESCE(AssessNum, '') = ''")).toInt(), 1);
    }

    // Below the screens the save and the revoke test the signed-in user's right "1" that opened the
    // pharmacy menu; a refusal stores nothing and leaves the counter and the pending line as they were.
    void theSaveAndTheRevokeTestTheRightWhoeverCalls_data()
    {
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<QString>("signedIn");
        // Two operations times two users give four rows, so both entry points must refuse in the
        // same way.
        for (const bool revoke : {false, true}) {
            QTest::addRow("%s, signed in without 1", revoke ? "revoke" : "save") << revoke << "SUP1";
            QTest::addRow("%s, signed in as nobody known", revoke ? "revoke" : "save") << revoke << "NOBODY";
        }
    }
    void theSaveAndTheRevokeTestTheRightWhoeverCalls()
    {
        QFETCH(bool, revoke);
        QFETCH(QString, signedIn);
        // Gives the revoke a real line to act on. Its number AS899 lies below the counter's 900,
        // so it cannot be mistaken for one drawn by the save.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseTranscription (HospNum, IdNum, ItemID, Amount, Quantity, "
                                         "TransDate, UserID, Description, AssessNum) "
                                         "VALUES ('H1', 'A1', '10001', 50, 1, '2026-12-27 08:00:00', 'RN100', 'ITEM 10001', 'AS899')")));
        const db::DbError e = errorOf([&] {
            if (revoke)
                revokeTranscriptionNote(f.db.conn(), signedIn, QStringLiteral("A1"), QStringLiteral("10001"), QStringLiteral("AS899"));
            else
                SaveTranscriptionNotes(f.db.conn(), {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), {}, signedIn,
                                                     QStringLiteral("OR"), QStringLiteral("301"),
                                                     {{QStringLiteral("10001"), QStringLiteral("X"), QStringLiteral("PRN"),
                                                       QStringLiteral("1"), QStringLiteral("50"), {}, QStringLiteral("0"), {}}}});
        });
        QCOMPARE(e.message(), QStringLiteral("Sorry, you don't have access right to request medicines."));
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        // One row rules out both failures: a save that got through would leave two, a revoke that
        // deleted would leave none. The Status check below catches a revoke that only marks the
        // line.
        QCOMPARE(stored(), 1);
        QCOMPARE(counter(), 900);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COALESCE(Status, '') FROM STATION..tbNurseTranscription")).toString(), QString());
    }

    // A failure at any statement of the save: the box after the roll-back, nothing stored, the counter
    // where it was, the lines on the screen; once nothing fails the save goes through under the number
    // the failed ones did not keep.
    void aFailingStatementStoresNothing()
    {
        // A clean save is run first to learn how many statements there are to break. Its one
        // catalogue and one generic line match the two typed on the screen later, so the count
        // fits that save too.
        const int before = f.db.conn().statementCount();
        SaveTranscriptionNotes(f.db.conn(), {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), {}, QStringLiteral("RN100"),
                                             QStringLiteral("OR"), QStringLiteral("301"),
                                             {{QStringLiteral("10001"), QStringLiteral("X"), QStringLiteral("PRN"), QStringLiteral("1"),
                                               QStringLiteral("50"), {}, QStringLiteral("0"), {}},
                                              {QStringLiteral("9001"), QStringLiteral("Y"), QStringLiteral("PRN"), QStringLiteral("1"),
                                               QStringLiteral("0"), {}, QStringLiteral("1"), {}}}});
        const int statements = f.db.conn().statementCount() - before;
        // Guards the loop below, which would pass without testing anything if the count came out
        // as zero.
        QVERIFY(statements >= 4);
        // Undoes the measuring run, which stored two lines and moved the counter on to 901.
        QVERIFY(f.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseTranscription"))
                && f.db.exec(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 900")));

        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            Fixture::typeLine(form, QStringLiteral("10001"));
            Fixture::typeLine(form, QStringLiteral("9001"));
            const QStringList lines = Fixture::lines(form);
            for (int k = 1; k <= statements; ++k) {
                // The message carries the connection's running statement number, while
                // failStatement counts from the present: with 40 statements already run and k = 3,
                // the box names 43. The count is read anew in each pass, and no query may come
                // between reading it and arming the fault.
                script.expectMessage(QStringLiteral("Error While Saving Pharmacy Requests  Injected fault at statement %1.")
                                         .arg(f.db.conn().statementCount() + k),
                                     Notification, ui::Icon::Information);
                f.db.conn().failStatement(k);
                clickSave(form);
                // Disarmed before the checks, so that their own queries cannot run into a fault
                // still waiting.
                f.db.conn().clearFault();
                QVERIFY2(form.isVisible(), qPrintable(QString::number(k)));
                QCOMPARE(stored(), 0);
                QCOMPARE(counter(), 900);
                QCOMPARE(Fixture::lines(form), lines);
            }
            script.expectMessage(Saved, Notification, ui::Icon::Information);
            clickSave(form);
            QVERIFY(!form.isVisible());
        });
        QVERIFY(script.done());
        // Both lines under AS900 show that no failed attempt used up the number.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscription WHERE AssessNum = 'AS900'")).toInt(), 2);
        QCOMPARE(counter(), 901);
    }

    // A line value the screen should have refused stops the whole save below the screen: nothing stored,
    // no number drawn.
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten_data() { hostileLineValues(QStringLiteral("ITEM 10003")); }
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        const qint64 before = counter();
        // The valid line comes first, so an empty table afterwards shows that it was not kept when
        // its neighbour was refused.
        const WardRequestLine good{QStringLiteral("10001"), QStringLiteral("ITEM 10001"), QStringLiteral("PRN"), QStringLiteral("2"),
                                   QStringLiteral("100"), {}, QStringLiteral("0"), {}};
        // Only quantity and amount vary by data row; the description is the same text that the
        // data function passes to hostileLineValues.
        const WardRequestLine hostile{QStringLiteral("10003"), QStringLiteral("ITEM 10003"), QStringLiteral("PRN"), quantity, amount,
                                      {}, QStringLiteral("0"), {}};
        QCOMPARE(errorOf([&] {
                     SaveTranscriptionNotes(f.db.conn(), {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"),
                                                          QStringLiteral("D100"), QStringLiteral("RN100"), QStringLiteral("OR"),
                                                          QStringLiteral("301"), {good, hostile}});
                 }).message(),
                 refusal);
        QCOMPARE(stored(), 0);
        QCOMPARE(counter(), before);
    }

    // Twenty workstations save at once: twenty numbers, each save's lines under its own, the counter up
    // by twenty.
    void twentyWorkstationsGetTheirOwnNumbers()
    {
        // Guards the list of numbers, which the workstations append to concurrently.
        QMutex mutex;
        QStringList numbers;
        const QStringList errors = runWorkstations(f.db, 20, [&](db::Connection &c, int i) {
            // Quantity and amount depend on the workstation, so i = 4 saves 5 for 250; lines filed
            // under another save's number would show up as mixed quantities.
            const WardRequestLine line{QStringLiteral("10001"), QStringLiteral("ITEM 10001"), QStringLiteral("PRN"),
                                       QString::number(i + 1), QString::number(50 * (i + 1)), {}, QStringLiteral("0"), {}};
            const SavedTranscription saved = SaveTranscriptionNotes(
                c, {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("D100"), QStringLiteral("RN100"),
                    QStringLiteral("OR"), QStringLiteral("301"), {line, line}});
            // Locked only after the save has returned, so the saves themselves still overlap.
            QMutexLocker lock(&mutex);
            numbers << saved.Number;
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // A set drops duplicates, so a number given out twice would make it smaller than 20.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 20);
        QCOMPARE(counter(), 920);
        // Both lines of a save carry its number and its quantity.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT AssessNum) FROM STATION..tbNurseTranscription")).toInt(), 20);
        // Two saves sharing a number would form a group of four lines, and swapped lines a group
        // with two quantities; either drops out of the count.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT AssessNum FROM STATION..tbNurseTranscription "
                                            "GROUP BY AssessNum HAVING COUNT(*) = 2 AND COUNT(DISTINCT Quantity) = 1) s"))
                     .toInt(),
                 20);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
SURGIVANT_TEST_MAIN(tst_TranscriptionSave)
#include "tst_TranscriptionSave.moc"
