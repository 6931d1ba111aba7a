/*
 * Exercises the save, read, column-write, signature and reset procedures of the operative record
 * against a real test database, with Qt Test as the runner. init() opens the database and seeds
 * the doctors, nurses, price entries and users that the tests name, and cleanup() closes it again,
 * so the tests share no rows and may count whole tables. SaveValues builds the positional argument
 * list a save takes; column() and everything() look straight into the tables to check what a call
 * really wrote. Functions ending in _data feed rows to the test of the same name. Two tests run
 * several connections at once, and others make a chosen statement fail to see what is left behind.
 */
#include "ChartFixture.h"
#include "DbError.h"
#include "RecordCodes.h"
#include "RecordSave.h"
#include "RecordSignOff.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "modEncryption.h"
#include "operative_record_queries.h"

#include <QMutex>
#include <QSet>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace operative_record;

namespace {

// The save procedure's values by their place (1-based, as the save lists them).
struct SaveValues
{
    // Places that a test does not set go to the save as empty strings, so the list has its full
    // length from the start.
    QVariantList values = QVariantList(SaveArgumentCount, QString());

    // The least a save needs here: patient, admission, a date and time, and the saving user at
    // place 4. The 0 at place 31 asks for a new record; a record number there rewrites that record
    // instead.
    SaveValues()
    {
        set(1, QStringLiteral("100001"));
        set(2, QStringLiteral("2612001"));
        set(3, QStringLiteral("12/20/2026 09:15:00 AM"));
        set(4, QStringLiteral("1001"));
        set(31, 0);
        set(32, QStringLiteral("12/20/2026 08:00:00 AM"));
    }
    // Place 39 lands at index 38. The place must lie between 1 and SaveArgumentCount, since the
    // list index is not checked here. Returning the object itself lets calls be chained on a
    // temporary, as in SaveValues().set(31, n).values, where the values are copied out before the
    // temporary ends.
    SaveValues &set(int place, const QVariant &value)
    {
        values[place - 1] = value;
        return *this;
    }
};

// A record of the admission with its team: surgeon D1, first assistant D2, anaesthesiologist D3,
// scrub nurse 1002, circulating nurse 1001.
SaveValues team()
{
    SaveValues v;
    // Places 5, 6, 12, 8 and 10 hold the people whose replacement withdraws a signature; the
    // withdrawal test changes one place at a time against this team.
    v.set(5, QStringLiteral("D1")).set(6, QStringLiteral("D2")).set(12, QStringLiteral("D3"));
    v.set(8, QStringLiteral("1002")).set(10, QStringLiteral("1001")).set(39, QStringLiteral("OR 1"));
    return v;
}

// The refusal texts are compared in full with DbError::message(), so a change of wording in the
// procedures has to be made here too.
const QString SaveRefusal = QStringLiteral("Sorry, you don't have access to save clinical operation.");
const QString ResetRefusal = QStringLiteral("Sorry, you don't have access to reset clinical operations.");
const QString SignerRefusal =
    QStringLiteral("Sorry, the user code and access code given for this signature are not valid for the operating room.");

} // namespace

// The withdrawal test passes its roles through QTest::addColumn and QFETCH, which rely on Qt's
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(operative_record::SigningRole)

// The operative record's table: the save procedure and its new key, the read procedure, one-column
// writes, signatures and the reset, on both engines.
class tst_OperativeRecord : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Reads the stored value directly, without the read procedure's joins and conversions. A
    // column name cannot be bound as a parameter, so it is put into the SQL text and must be a
    // fixed name from the tests; the record number is bound.
    QVariant column(qint64 operatingNum, const QString &name)
    {
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(name),
                           {operatingNum});
    }

    // A sign-off expects the access code in this form; the same code sent as typed is refused.
    QString enciphered(const QString &typed) { return components::EncipherAccessCode(m_db.conn(), typed); }

    // Every record and station-log row, for "nothing was written".
    QString everything()
    {
        // Each cell ends with a bar and each row with a line break, so a changed cell, an added
        // row or a deleted row gives a different string.
        QString all;
        // Both queries are ordered so that two snapshots of unchanged tables can be compared as
        // text.
        for (const char *sql : {"SELECT * FROM STATION..tbORMasterFile ORDER BY OperatingNum",
                                "SELECT Idnum, Remarks, UserID FROM STATION..tbStationLogs ORDER BY Remarks"}) {
            db::ResultSet rs = m_db.conn().query(QLatin1String(sql));
            while (rs.next()) {
                for (int i = 0; i < rs.columnCount(); ++i)
                    all += rs.text(i) + u'|';
                all += u'\n';
            }
        }
        return all;
    }

private Q_SLOTS:
    // Names the engine in the log, because the same tests run on more than one.
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    void init()
    {
        // A check that fails in init() keeps the test function from running, so no test works on
        // half-seeded tables.
        QVERIFY(m_db.open());
        // The blank after the last name is deliberate: the read has to give "Castillo, Roberto",
        // trimmed and without the middle name.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                            {{QStringLiteral("DoctorID"), QStringLiteral("D1")}, {QStringLiteral("LastName"), QStringLiteral("Castillo ")},
                             {QStringLiteral("FirstName"), QStringLiteral("Roberto")}, {QStringLiteral("MiddleName"), QStringLiteral("A")}}));
        // Nurses are named from this table, and unlike the surgeon's name theirs includes the
        // middle name: "Reyes, Jose Miguel".
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("1002")}, {QStringLiteral("LastName"), QStringLiteral("Reyes")},
                             {QStringLiteral("FirstName"), QStringLiteral("Jose")}, {QStringLiteral("MiddleName"), QStringLiteral("Miguel")},
                             {QStringLiteral("originaldepartment"), QStringLiteral("29")}}));
        // The record stores the code OR001 at place 17, and the read gives this description as
        // Procedures.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                            {{QStringLiteral("OtherRevenueID"), QStringLiteral("OR001")},
                             {QStringLiteral("OtherRevenue"), QStringLiteral("Appendectomy")},
                             {QStringLiteral("OtherSectionID"), QStringLiteral("OR")}}));
        // Code 44950 goes to place 36, and the read returns the 90 from here as Unit.
        QVERIFY(m_db.insert(QStringLiteral("MEDICARE..TBMEDRVS"), {{QStringLiteral("NODE_KEY"), QStringLiteral("44950")},
                                                                   {QStringLiteral("DESCRIPTION"), QStringLiteral("Appendectomy")},
                                                                   {QStringLiteral("UNIT"), 90}}));
        // Who saves and resets, and the surgeon's doctor who signs as DR1.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1001"), QStringLiteral("demo"), QStringLiteral("|36|37")));
        // Rights are entries set off by bars. RN36 may save but not reset, and RN37 the reverse,
        // so each right is tested without the other.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN36"), QStringLiteral("save"), QStringLiteral("|3|36")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN37"), QStringLiteral("reset"), QStringLiteral("|37")));
        // "|360|3" contains the characters 36 but not the entry 36, which catches a check that
        // merely searches for the digits.
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN360"), QStringLiteral("near"), QStringLiteral("|360|3")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("NORIGHTS"), QStringLiteral("none"), QString()));
        // W1 holds both rights and has a valid code, but belongs to department 30, so a refused
        // sign-off can come only from the department.
        QVERIFY(validation::addUser(m_db, QStringLiteral("W1"), QStringLiteral("ward"), QStringLiteral("|36|37"), QStringLiteral("30")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("DR1"), QStringLiteral("one"), QStringLiteral("|1")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("DR2"), QStringLiteral("two"), QStringLiteral("|1")));
        // Ties the login DR1 to the doctor D1. The record names its surgeon by doctor number while
        // the sign-off is made with a user code, so the two need this link.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET UserID = 'DR1' WHERE DoctorID = 'D1'")));
        // D9 is the surgeon who takes D1's place in the signature tests; no user code is linked to
        // this doctor.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                            {{QStringLiteral("DoctorID"), QStringLiteral("D9")}, {QStringLiteral("LastName"), QStringLiteral("Ramos")},
                             {QStringLiteral("FirstName"), QStringLiteral("Antonio")}}));
        // The row is keyed by the user code DR1, not by the doctor number D1.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbDBImage"),
                            {{QStringLiteral("TableName"), QStringLiteral("tbCoDoctor")},
                             {QStringLiteral("FieldName"), QStringLiteral("Signature")}, {QStringLiteral("IDKey"), QStringLiteral("DR1")}}));
    }
    // Qt Test calls this after a failed test too, so the next init() starts from a closed
    // database.
    void cleanup() { m_db.close(); }

    // Fills places all over the list and checks that the values come back under the right column
    // names, which would show a shift in the argument order.
    void aNewRecordGetsItsKeyAndReadsBackWithItsTeam()
    {
        SaveValues v;
        v.set(5, QStringLiteral("D1")).set(8, QStringLiteral("1002")).set(13, QStringLiteral("General anesthesia"));
        v.set(14, QStringLiteral("12/20/2026")).set(15, QStringLiteral("10:30:00 AM")).set(16, QStringLiteral("11:45:10 AM"));
        v.set(17, QStringLiteral("OR001")).set(18, QStringLiteral("3")).set(19, QStringLiteral("Y"));
        v.set(20, QStringLiteral("Patient's appendix")).set(30, QStringLiteral("REF1")).set(33, QStringLiteral("10:05:00 AM"));
        v.set(36, QStringLiteral("44950")).set(37, QStringLiteral("9:55:00 AM")).set(38, QStringLiteral("12:20:00 PM"));
        // None of the seeded people has the code NOBODY. The record must still be read back, with
        // empty names where nobody matches.
        v.set(39, QStringLiteral("OR 1")).set(43, QStringLiteral("NOBODY")).set(47, QStringLiteral("Dr. O'Hara"));

        const qint64 first = saveOperativeRecord(m_db.conn(), v.values);
        // Place 31 is still 0 in the same list, so identical values make a second record with the
        // next number rather than rewriting the first.
        const qint64 second = saveOperativeRecord(m_db.conn(), v.values);
        QVERIFY(first > 0);
        QCOMPARE(second, first + 1);

        db::ResultSet rs = operativeRecord(m_db.conn(), QStringLiteral("100001"), QStringLiteral("2612001"), first);
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("SurgeonID1")), QStringLiteral("D1"));
        QCOMPARE(rs.text(QStringLiteral("Surgeon1")), QStringLiteral("Castillo, Roberto"));
        QCOMPARE(rs.text(QStringLiteral("SNurse1")), QStringLiteral("Reyes, Jose Miguel"));
        QCOMPARE(rs.text(QStringLiteral("Surgeon2")), QString());
        QCOMPARE(rs.text(QStringLiteral("Nurse3Name")), QString());
        QCOMPARE(rs.text(QStringLiteral("Procedures")), QStringLiteral("Appendectomy"));
        QCOMPARE(rs.text(QStringLiteral("Unit")), QStringLiteral("90"));
        QCOMPARE(rs.text(QStringLiteral("Category")), QStringLiteral("3"));
        // Dates and times are compared as QDate and QTime, so the AM/PM forms are checked by
        // value: 12:20:00 PM must come back as 12:20, and the seconds of 11:45:10 must survive.
        QCOMPARE(recordDate(rs.value(QStringLiteral("OperationDate"))), QDate(2026, 12, 20));
        QCOMPARE(recordTime(rs.value(QStringLiteral("OperationTime2"))), QTime(11, 45, 10));
        QCOMPARE(recordTime(rs.value(QStringLiteral("PatientIn"))), QTime(9, 55));
        QCOMPARE(recordTime(rs.value(QStringLiteral("PatientOut"))), QTime(12, 20));
        // Every free text is stored with a backtick for the apostrophe, whichever field it came from.
        QCOMPARE(rs.text(QStringLiteral("prod")), QStringLiteral("Patient`s appendix"));
        QCOMPARE(rs.text(QStringLiteral("OtherSurgeons")), QStringLiteral("Dr. O`Hara"));
        // A new record is unsigned, and that is stored as null rather than as an empty text.
        QVERIFY(rs.isNull(QStringLiteral("SurgeonSignID")));
        // One record gives exactly one row; a lookup that matched twice would show up here.
        QVERIFY(!rs.next());
    }

    void theReadGivesNothingForZeroAnotherPatientOrAnUnknownNumber()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QVERIFY(!operativeRecord(m_db.conn(), QStringLiteral("100001"), QStringLiteral("2612001"), 0).next());
        // Only one record exists, so n + 1 is a number not yet given out. The call after it uses a
        // valid number with another patient's, which must not open the record.
        QVERIFY(!operativeRecord(m_db.conn(), QStringLiteral("100001"), QStringLiteral("2612001"), n + 1).next());
        QVERIFY(!operativeRecord(m_db.conn(), QStringLiteral("100002"), QStringLiteral("2612001"), n).next());
    }

    void aSavedRecordIsRewrittenInPlace()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().set(39, QStringLiteral("OR 1")).values);
        // The record number at place 31 makes this a rewrite: the call returns the same number and
        // the table still holds one row.
        QCOMPARE(saveOperativeRecord(m_db.conn(), SaveValues().set(31, n).set(39, QStringLiteral("OR 2")).values), n);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 1);
        QCOMPARE(column(n, QStringLiteral("ORNumber")).toString(), QStringLiteral("OR 2"));
    }

    void rewritingARecordThatIsGoneFailsAndWritesNothing()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QCOMPARE(resetRecord(m_db.conn(), n, QStringLiteral("1001")), 1);
        // A number whose row has been deleted raises an error instead of quietly creating a
        // record, so a screen left open cannot bring a reset record back.
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveOperativeRecord(m_db.conn(), SaveValues().set(31, n).values));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
    }

    void aFailedSaveInsideItsTransactionLeavesNoRecord()
    {
        db::Connection &c = m_db.conn();
        {
            db::Transaction tx(c);
            const qint64 n = saveOperativeRecord(c, SaveValues().values);
            // Armed after the save has run, so the fault hits the column write and there is an
            // uncommitted record for the rollback to remove.
            c.failStatement(1, db::Fault::Once);
            QVERIFY_THROWS_EXCEPTION(db::DbError, updateRecordColumn(c, n, {"Remarks"}, QStringLiteral("x")));
            tx.rollback();
        }
        // Counted after the block has ended, when the transaction object is gone and its rollback
        // has taken effect.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
    }

    // The whole save of the screen is one unit: whichever statement fails, the stored record is as it
    // was; only the station-log row, which never fails its caller, may go missing.
    void aSaveFailingAtAnyStatementLeavesTheRecordAsItWas()
    {
        db::Connection &c = m_db.conn();
        // This record carries no surgeon, so the save replaces nobody; the signature stored next
        // is withdrawn only because the save lists the role itself.
        const qint64 n = saveOperativeRecord(c, SaveValues().set(39, QStringLiteral("OR 1")).values);
        QVERIFY(storeSignature(m_db, n, SigningRole::Surgeon, QStringLiteral("D1")));
        // Runs the whole exercise once for rewriting record n and once for creating a new one.
        for (const bool isNew : {false, true}) {
            RecordSave save;
            save.arguments = SaveValues().set(31, isNew ? 0 : n).set(39, QStringLiteral("OR 2")).values;
            save.updates.push_back({{"ProphyLaxis"}, QStringLiteral("Cefazolin")});
            save.updates.push_back({{"OperationDateEnd", ColumnKind::Date}, QDate(2026, 12, 21)});
            save.updates.push_back({{"SpecimenInTime", ColumnKind::Time}, QTime(10, 5)});
            // A new record has no signature yet, so there is none to withdraw.
            if (!isNew)
                save.withdrawnSignatures.push_back(SigningRole::Surgeon);
            save.idNum = QStringLiteral("2612001");
            save.userId = QStringLiteral("1001");
            save.station = QStringLiteral("OR");
            // Puts the table back to one known record before each round. The DELETE removes what
            // earlier successful saves created, which leaves only record n for the UPDATE without
            // a WHERE clause.
            const auto restore = [&] {
                QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE OperatingNum <> ?"), {n}));
                QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET ORNumber = 'OR 1', Prophylaxis = NULL, "
                                                 "OperationDateEnd = NULL, SpecimenInTime = NULL, SurgeonSignID = 'D1'")));
            };
            // One undisturbed save shows how many statements it takes; the loop below then makes
            // each of them fail in turn, so a statement added to the save later is covered without
            // a change here.
            const int before = c.statementCount();
            const qint64 written = writeRecordSave(c, save);
            const int statements = c.statementCount() - before;
            // A rewrite returns n, and a new record must get a different number.
            QCOMPARE(written == n, !isNew);
            int failures = 0;
            for (int k = 1; k <= statements; ++k) {
                restore();
                // Taken, like the restore, before the fault is armed, so that k counts from the
                // first statement of the save itself.
                const int rows = m_db.count(QStringLiteral("STATION..tbORMasterFile"));
                c.failStatement(k);
                bool failed = false;
                try {
                    writeRecordSave(c, save);
                } catch (const db::DbError &) {
                    failed = true;
                }
                // The checks below run statements of their own and must not meet the fault.
                c.clearFault();
                // The number of a new record is not kept from the call. After the restore n was
                // the only record, so the highest number is the one just created. It is used only
                // where the save succeeded.
                const qint64 at = isNew ? m_db.scalar(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile")).toLongLong() : n;
                // There are two allowed outcomes: an error with the old record untouched, or no
                // error with every part of the save stored. A partly written record fails either
                // branch.
                if (failed) {
                    ++failures;
                    QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), rows);
                    QCOMPARE(column(n, QStringLiteral("ORNumber")).toString(), QStringLiteral("OR 1"));
                    QVERIFY(column(n, QStringLiteral("Prophylaxis")).isNull());
                    QCOMPARE(column(n, QStringLiteral("SurgeonSignID")).toString(), QStringLiteral("D1"));
                } else {
                    QCOMPARE(column(at, QStringLiteral("ORNumber")).toString(), QStringLiteral("OR 2"));
                    QCOMPARE(recordDate(column(at, QStringLiteral("OperationDateEnd"))), QDate(2026, 12, 21));
                    QCOMPARE(recordTime(column(at, QStringLiteral("SpecimenInTime"))), QTime(10, 5));
                    // A new record leaves the signature on record n alone, so the withdrawal is
                    // checked only for a rewrite.
                    QVERIFY(isNew || column(n, QStringLiteral("SurgeonSignID")).isNull());
                }
            }
            // Every statement but the station log's fails the save.
            QVERIFY2(failures >= statements - 3, qPrintable(QStringLiteral("%1 of %2").arg(failures).arg(statements)));
        }
    }

    // Six workers with ten saves each must end with 60 different numbers and 60 rows.
    void workstationsSavingAtOnceEachGetTheirOwnRecord()
    {
        const int workstations = 6;
        const int saves = 10;
        QMutex mutex;
        QList<qint64> keys;
        const QStringList errors = runWorkstations(m_db, workstations, [&](db::Connection &c, int station) {
            for (int i = 0; i < saves; ++i) {
                // Same admission, user, reference and code: only the key tells the records apart.
                SaveValues v;
                // Place 35 is stored as Remarks. A text such as "3-7" is unique to one save, so
                // the check at the end can tell whose record a column write reached.
                v.set(35, QStringLiteral("%1-%2").arg(station).arg(i));
                // A conflict runs the whole block again with a new transaction, so the number
                // returned belongs to the attempt that was committed, and numbers from undone
                // attempts never reach the list.
                const qint64 key = db::retryOnConflict(c, [&] {
                    db::Transaction tx(c);
                    const qint64 n = saveOperativeRecord(c, v.values);
                    // Index 34 is place 35, so SpecificDesc gets the same text as Remarks. If the
                    // save returned another workstation's number, the two columns would differ.
                    updateRecordColumn(c, n, {"SpecificDesc"}, v.values.at(34));
                    tx.commit();
                    return n;
                });
                // The list is shared by the worker threads. The lock is taken after the commit, so
                // no worker waits on it while holding a transaction.
                QMutexLocker lock(&mutex);
                keys.append(key);
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        // The set drops duplicates, so a number given out twice makes it smaller than 60.
        QCOMPARE(QSet<qint64>(keys.cbegin(), keys.cend()).size(), workstations * saves);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), workstations * saves);
        // Each workstation's column write reached the record its own save created.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE SpecificDesc = Remarks")).toInt(),
                 workstations * saves);
    }

    void aColumnWriteStoresItsValueAsTheColumnKeepsIt_data()
    {
        // Each row gives a column, the value written and the text expected back. Dates and times
        // come both as Qt values and as the text the screens use, month first or with AM/PM, and
        // both forms must store the same.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text, apostrophes as backticks") << "Prophylaxis" << QVariant(QStringLiteral("Cefazolin 'pre-op'"))
                                                       << "Cefazolin `pre-op`";
        QTest::newRow("an empty text empties the column") << "Prophylaxis" << QVariant(QString()) << "";
        QTest::newRow("a date") << "OperationDateEnd" << QVariant(QDate(2026, 12, 21)) << "2026-12-21";
        QTest::newRow("a date as the screens write it") << "CuttingDate" << QVariant(QStringLiteral("12/21/2026")) << "2026-12-21";
        QTest::newRow("a time") << "AnesthesiaEndTime" << QVariant(QTime(13, 5, 9)) << "13:05:09";
        QTest::newRow("a time as the screens write it") << "SpecimenInTime" << QVariant(QStringLiteral("01:05:09 PM"))
                                                       << "13:05:09";
    }
    void aColumnWriteStoresItsValueAsTheColumnKeepsIt()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        // Ties each column name to its kind, which decides how the value is converted. A data row
        // with a new name needs an entry here, or the check on the pointer below fails. The array
        // is static, so the pointer into it stays valid.
        static const RecordColumn columns[] = {{"Prophylaxis"}, {"OperationDateEnd", ColumnKind::Date},
                                               {"CuttingDate", ColumnKind::Date}, {"AnesthesiaEndTime", ColumnKind::Time},
                                               {"SpecimenInTime", ColumnKind::Time}};
        const RecordColumn *column = nullptr;
        for (const RecordColumn &c : columns)
            if (c.name() == name)
                column = &c;
        QVERIFY(column);
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QCOMPARE(updateRecordColumn(m_db.conn(), n, *column, value), 1);
        // The admission is left empty here and the record is still found by patient and number,
        // whereas a wrong patient finds nothing.
        db::ResultSet rs = operativeRecord(m_db.conn(), QStringLiteral("100001"), QString(), n);
        QVERIFY(rs.next());
        const QVariant read = rs.value(name);
        QString text = rs.text(name);
        // A date is reduced to its day, such as 2026-12-21, before it is compared. A time is
        // compared as the text read, so 13:05:09 must come back without a date in front.
        if (column->kind() == ColumnKind::Date)
            text = recordDate(read).toString(Qt::ISODate);
        QCOMPARE(text, stored);
    }

    void aWithdrawalClearsOnlyItsRole()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        // storeSignature() accepts a code such as DR3 that no seeded user has, so it sets up a
        // signed record without the checks of a sign-off.
        QVERIFY(storeSignature(m_db, n, SigningRole::Anesthesiologist, QStringLiteral("DR3")));
        QVERIFY(storeSignature(m_db, n, SigningRole::ScrubNurse, QStringLiteral("1002")));
        // Returns the number of records changed. The signer and the date of signing have to go
        // together, while the other role keeps both.
        QCOMPARE(clearSignature(m_db.conn(), n, SigningRole::ScrubNurse), 1);
        QVERIFY(column(n, QStringLiteral("SNurseSignID")).isNull());
        QVERIFY(column(n, QStringLiteral("SNurseDateSign")).isNull());
        QCOMPARE(column(n, QStringLiteral("AnestSignID")).toString(), QStringLiteral("DR3"));
        QVERIFY(!column(n, QStringLiteral("AnesDateSign")).isNull());
    }

    void theResetDeletesOnlyItsRecord()
    {
        const qint64 a = saveOperativeRecord(m_db.conn(), SaveValues().values);
        const qint64 b = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QCOMPARE(resetRecord(m_db.conn(), a, QStringLiteral("1001")), 1);
        // A second reset of the same number finds no row and returns 0 rather than raising an
        // error.
        QCOMPARE(resetRecord(m_db.conn(), a, QStringLiteral("1001")), 0);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile")).toLongLong(), b);
    }

    // A signature stays with the person who signed: a save that names another person for a signed role
    // takes its signature off with a station-log row under the saving user; any other change keeps it.
    void aSaveWithdrawsTheSignatureOfEachPersonItReplaces_data()
    {
        // Only the first person of a role counts. Place 5 going from D1 to D9 withdraws the
        // surgeon's signature, but filling place 7 or 9 adds a second assistant or nurse and
        // withdraws nothing. Emptying place 8 counts as a replacement too.
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<SigningRole>>("withdrawn");
        using R = SigningRole;
        QTest::newRow("the same team") << 39 << "OR 2" << QList<R>{};
        QTest::newRow("another surgeon") << 5 << "D9" << QList<R>{R::Surgeon};
        QTest::newRow("another first assistant") << 6 << "D9" << QList<R>{R::SurgicalAssistant};
        QTest::newRow("a second assistant added") << 7 << "D9" << QList<R>{};
        QTest::newRow("another anesthesiologist") << 12 << "D9" << QList<R>{R::Anesthesiologist};
        QTest::newRow("another circulating nurse") << 10 << "1003" << QList<R>{R::CirculatingNurse};
        QTest::newRow("a second scrub nurse added") << 9 << "1003" << QList<R>{};
        QTest::newRow("the scrub nurse taken off") << 8 << "" << QList<R>{R::ScrubNurse};
    }
    void aSaveWithdrawsTheSignatureOfEachPersonItReplaces()
    {
        QFETCH(int, place);
        QFETCH(QString, value);
        QFETCH(QList<SigningRole>, withdrawn);
        const qint64 n = saveOperativeRecord(m_db.conn(), team().values);
        // All roles are signed first, so a signature wrongly taken off shows up as well as one
        // wrongly kept.
        for (const SigningRoleColumns &r : signingRoles)
            QVERIFY(storeSignature(m_db, n, r.role, QStringLiteral("SIGNER")));
        RecordSave save;
        // The changed place is set last, so it overrides the team's value. withdrawnSignatures
        // stays empty: writeRecordSave() has to find the replaced person itself.
        save.arguments = team().set(31, n).set(place, value).values;
        save.idNum = QStringLiteral("2612001");
        save.userId = QStringLiteral("1001");
        save.station = QStringLiteral("OR");
        QCOMPARE(writeRecordSave(m_db.conn(), save), n);

        QStringList logs;
        for (const SigningRoleColumns &r : signingRoles) {
            const bool gone = withdrawn.contains(r.role);
            // For every role, signer and date must both be gone or both be there.
            QCOMPARE(column(n, r.signId.name()).isNull(), gone);
            QCOMPARE(column(n, r.signDate.name()).isNull(), gone);
            if (gone)
                logs << QStringLiteral("2612001|%1|1001|OR").arg(QLatin1String(r.withdrawalRemark));
        }
        QStringList stored;
        // The query has no order of its own. That does not matter, because each data row withdraws
        // one role at most and so expects one log row at most.
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs"));
        while (rs.next())
            stored << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3)}.join(u'|');
        QCOMPARE(stored, logs);
    }

    // Workstation A has the record open with surgeon D1 unsigned and saves surgeon D9; at the same moment
    // B signs as D1's doctor. Whichever comes first, no round leaves D9 with D1's signature, and a
    // signature the save takes off is logged. The rounds hold one side back by up to 10 ms, so that both
    // orders and everything between occur on either engine.
    void aSignOffAndASaveOfAnotherSurgeonAtOnceLeaveNoWrongSignature()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), team().values);
        // Prepared before the workers start, so that they need only the connection handed to them.
        const QString code = enciphered(QStringLiteral("one"));
        const int rounds = 200;
        int wrong = 0;
        int signedFirst = 0;
        for (int round = 0; round < rounds; ++round) {
            // Each round starts again with surgeon D1 unsigned and an empty station log, so the
            // log rows counted below belong to this round.
            QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET SurgeonID1 = 'D1', SurgeonSignID = NULL, "
                                             "SurgeonDateSign = NULL WHERE OperatingNum = ?"),
                              {n}));
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbStationLogs")));
            // Neither accepted outcome is NoRecord, so a round in which the sign-off never
            // reported a result counts as wrong.
            SignOffResult result = SignOffResult::NoRecord;
            // The rounds step through -10 to 10 and start over: round 0 gives -10, round 10 gives
            // 0, round 20 gives 10 and round 21 gives -10 again.
            const int lead = round % 21 - 10; // milliseconds the save waits; below 0, the sign-off waits
            const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
                // One side sleeps in each round. With a lead of -4 workstation 0, the sign-off,
                // waits 4 ms; with 4 it is workstation 1, the save.
                if ((workstation == 0) == (lead < 0))
                    std::this_thread::sleep_for(std::chrono::milliseconds(std::abs(lead)));
                if (workstation == 0) {
                    // The last value is the surgeon the signer saw on the screen. If the save has
                    // put D9 there in the meantime, the sign-off must report ChangedElsewhere
                    // instead of signing.
                    result = writeSignOff(c, {n, SigningRole::Surgeon, QStringLiteral("DR1"), code, QStringLiteral("D1")});
                    return;
                }
                RecordSave save;
                save.arguments = team().set(31, n).set(5, QStringLiteral("D9")).values;
                save.idNum = QStringLiteral("2612001");
                save.userId = QStringLiteral("1001");
                save.station = QStringLiteral("OR");
                writeRecordSave(c, save);
            });
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
            // The sign-off does not touch the surgeon, so the save's D9 stands in either order.
            QCOMPARE(column(n, QStringLiteral("SurgeonID1")).toString(), QStringLiteral("D9"));
            const int withdrawals =
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = 'Edit Surgeon Signatory' "
                                           "AND UserID = '1001'"))
                    .toInt();
            // The signature must be gone in both orders. If the sign-off came first it reports
            // Signed and the save logs one withdrawal; if the save came first, the sign-off
            // reports ChangedElsewhere and nothing is logged.
            const bool consistent = column(n, QStringLiteral("SurgeonSignID")).isNull()
                                    && column(n, QStringLiteral("SurgeonDateSign")).isNull()
                                    && (result == SignOffResult::Signed ? withdrawals == 1
                                                                        : result == SignOffResult::ChangedElsewhere && withdrawals == 0);
            if (!consistent)
                ++wrong;
            if (result == SignOffResult::Signed)
                ++signedFirst;
        }
        qInfo("%s: %d of %d rounds signed before the save, %d after it; %d wrong signatures",
              qPrintable(TestDatabase::engineName()), signedFirst, rounds, rounds - signedFirst, wrong);
        QCOMPARE(wrong, 0);
        // Both orders must have occurred at least once; if one side had won all 200 rounds, the
        // other order would be untested.
        QVERIFY(signedFirst > 0 && signedFirst < rounds);
    }

    // The procedures check the user they write for, whoever calls them: the memorandum's save needs right
    // "36" (the nurses' record's none), the reset right "37", and a sign-off the signer's own access code
    // for the operating room.
    void eachGuardedProcedureRefusesWithItsText_data()
    {
        // The code and enciphered columns matter only to the sign-off rows; the save and reset
        // rows ignore them.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QString>("refusal"); // empty: written
        QTest::newRow("save: holds 36") << "save" << "RN36" << "" << true << "";
        QTest::newRow("save: holds 37 only") << "save" << "RN37" << "" << true << SaveRefusal;
        QTest::newRow("save: 360 is not 36") << "save" << "RN360" << "" << true << SaveRefusal;
        QTest::newRow("save: no rights") << "save" << "NORIGHTS" << "" << true << SaveRefusal;
        QTest::newRow("save: unknown user") << "save" << "NOBODY" << "" << true << SaveRefusal;
        QTest::newRow("save: no user") << "save" << "" << "" << true << SaveRefusal;
        QTest::newRow("nurses' record save: no rights") << "nurses' record save" << "NORIGHTS" << "" << true << "";
        QTest::newRow("reset: holds 37") << "reset" << "RN37" << "" << true << "";
        QTest::newRow("reset: holds 36 only") << "reset" << "RN36" << "" << true << ResetRefusal;
        QTest::newRow("reset: no user") << "reset" << "" << "" << true << ResetRefusal;
        QTest::newRow("sign-off: the signer's own code") << "sign" << "DR1" << "one" << true << "";
        QTest::newRow("sign-off: another user's code") << "sign" << "DR1" << "two" << true << SignerRefusal;
        // With enciphered false the correct code is sent just as typed, and must be refused.
        QTest::newRow("sign-off: the code as typed") << "sign" << "DR1" << "one" << false << SignerRefusal;
        QTest::newRow("sign-off: no code") << "sign" << "DR1" << "" << false << SignerRefusal;
        QTest::newRow("sign-off: another department's user") << "sign" << "W1" << "ward" << true << SignerRefusal;
        QTest::newRow("sign-off: unknown user") << "sign" << "NOBODY" << "one" << true << SignerRefusal;
        QTest::newRow("sign-off: no user") << "sign" << "" << "one" << true << SignerRefusal;
    }
    void eachGuardedProcedureRefusesWithItsText()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(bool, enciphered);
        QFETCH(QString, refusal);
        db::Connection &c = m_db.conn();
        const qint64 n = saveOperativeRecord(c, team().values);
        // The fetched flag hides the method of the same name, hence this->.
        const QString sent = enciphered ? this->enciphered(code) : code;
        // Taken after the record was created, so the comparison at the end sees only what the
        // guarded call did.
        const QString before = everything();
        QString message;
        try {
            // Matches both kinds of save. OR 9 differs from the team's OR 1, so a save that goes
            // through is sure to change the snapshot.
            if (procedure.endsWith(u"save")) {
                QVariantList values = team().set(4, user).set(31, n).set(39, QStringLiteral("OR 9")).values;
                // The nurses' record's description and other anaesthesiologists, after its own 46th and 47th.
                if (procedure != u"save")
                    values << QStringLiteral("MCBURNEY") << QStringLiteral("DR. LIM");
                // The two values appended above make the list longer than the memorandum's, and
                // with that longer list a user without rights may save.
                QCOMPARE(saveOperativeRecord(c, values), n);
            }
            else if (procedure == u"reset")
                QCOMPARE(resetRecord(c, n, user), 1);
            else
                QCOMPARE(signRecord(c, n, SigningRole::Surgeon, user, sent, QStringLiteral("D1")), SignOffResult::Signed);
        } catch (const db::DbError &e) {
            // A refusal must be of the permission kind; another database error would fail here
            // even if its text matched.
            QCOMPARE(e.kind(), db::ErrorKind::Permission);
            message = e.message();
        }
        QCOMPARE(message, refusal);
        // A refused call leaves the tables exactly as they were, and an accepted one must have
        // changed them. With no refusal expected, message stays empty and matches the empty text.
        QCOMPARE(everything() == before, !refusal.isEmpty());
    }

    void theRoomListHoldsTheActiveRoomsInTheirOrder()
    {
        const auto room = [this](int id, const char *name, int order, const QVariant &status) {
            return m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                               {{QStringLiteral("RoomID"), id}, {QStringLiteral("RoomName"), QLatin1String(name)},
                                {QStringLiteral("SortOrder"), order}, {QStringLiteral("Status"), status}});
        };
        // Rooms 1 and 2 are listed, the latter although its status is null, while X keeps room 3
        // out despite its lowest sort order. OR 2 with order 1 comes before OR 1 with order 2, so
        // neither name nor number decides.
        QVERIFY(room(1, "OR 1", 2, QStringLiteral("Y")));
        QVERIFY(room(2, "OR 2", 1, QVariant()));
        QVERIFY(room(3, "OR 3", 0, QStringLiteral("X")));
        db::ResultSet rs = activeOperatingRooms(m_db.conn());
        QStringList names;
        while (rs.next())
            names << rs.text(QStringLiteral("Room Name"));
        QCOMPARE(names, (QStringList{"OR 2", "OR 1"}));
    }

    void codedValuesMapBothWays_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("category");
        // The rows sit on both sides of each limit: Minor up to 30, Medium from 31 to 80, Major
        // from 81. A value between two steps, such as 30.5, belongs to no category, and neither
        // does an empty or non-numeric text.
        QTest::newRow("30") << "30" << "Minor";
        QTest::newRow("31") << "31" << "Medium";
        QTest::newRow("80") << "80" << "Medium";
        QTest::newRow("81") << "81" << "Major";
        QTest::newRow("between steps") << "30.5" << "";
        QTest::newRow("null") << "" << "";
        QTest::newRow("not a number") << "abc" << "";
    }
    void codedValuesMapBothWays()
    {
        QFETCH(QString, unit);
        QFETCH(QString, category);
        QCOMPARE(categoryForUnit(unit), category);
        // Each name must survive the way to its code and back, so no two names may share a code.
        for (const QString &name : categoryNames())
            QCOMPARE(categoryName(categoryCode(name)), name);
        // The codes do not follow the size of the operation: 1 is Medium and 2 is Minor. An
        // unknown code gives an empty name, and a name in the wrong case gives no code.
        QCOMPARE(categoryName(QStringLiteral("1")), QStringLiteral("Medium"));
        QCOMPARE(categoryName(QStringLiteral("2")), QStringLiteral("Minor"));
        QCOMPARE(categoryName(QStringLiteral("6")), QString());
        QCOMPARE(categoryCode(QStringLiteral("major")), QString());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
SURGIVANT_TEST_MAIN(tst_OperativeRecord)
#include "tst_OperativeRecord.moc"
