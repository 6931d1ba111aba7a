/*
 * Checks the consent functions against a test database: consentAge, saveConsent, deleteConsent and
 * storedConsent, with results read back from the tables. Before each test, init opens the
 * database, fixes the server's time and adds three patients with their admissions; the tests share
 * that one m_db and connection. The tests of failures first count the statements of a good run,
 * then repeat it with each statement failing in turn. The test of two workstations orders its
 * threads with a semaphore, and the demo tests swap init's rows for the demo data.
 */
#include "ConsentTable.h"
#include "DbError.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"
#include "consent_queries.h"

#include <QThread>
#include <semaphore>

using namespace nursing_documents;

// Lets QFETCH and addColumn carry the pointer in a QVariant. The macro specialises a Qt template,
// so it stands outside any namespace and spells the type in full.
Q_DECLARE_METATYPE(const nursing_documents::ConsentTable *)

namespace {

// The server's clock in the tests. An admission without a consent is aged at this date: born on 14
// December gives 12 days.
const QDateTime Now(QDate(2026, 12, 26), QTime(9, 0));
const QString Admission = QStringLiteral("2612001");

// Test rows hold these pointers and not copies, so the tables must outlive the run.
const ConsentTable *const Tables[] = {&surgicalAuthorizationTable(), &treatmentConsentTable(),
                                      &specialTreatmentConsentTable(), &sterilizationConsentTable()};

// A value for every column the form fills: texts with the tag, as typed (blanks and case kept).
QVariantHash entriesOf(const ConsentTable &table, const QString &tag)
{
    // With the tag "first", the column Witness gets " first of Witness ". Columns of any other
    // source are left out, since the save has to fill those itself.
    QVariantHash entries;
    for (const ConsentColumn &column : table.columns)
        if (column.source == ConsentSource::Entry)
            entries.insert(column.name, column.name == u"DateSigned" ? QVariant(QDate(2026, 12, 20))
                                                                      : QVariant(QStringLiteral(" %1 of %2 ").arg(tag, column.name)));
    return entries;
}

void tablesAsRows()
{
    // The column name must match the one each test fetches.
    QTest::addColumn<const ConsentTable *>("table");
    for (const ConsentTable *t : Tables)
        QTest::newRow(qPrintable(t->table)) << t;
}

} // namespace

// The consents' records on the database: the age each is worked out at, the save that replaces a
// record, the delete with its log row, and what a failure or a second workstation leaves.
class tst_ConsentRecords : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // A null birth stores a patient without a birth date.
    bool addPatient(const QString &hospNum, const QVariant &birth)
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), hospNum},
                                                                       {QStringLiteral("LastName"), QStringLiteral("Cruz")},
                                                                       {QStringLiteral("BirthDate"), birth}});
    }
    // The table is a parameter because in-patients and out-patients are kept apart, and one number
    // can stand in both.
    bool addAdmission(const QString &table, const QString &idNum, const QString &hospNum)
    {
        return m_db.insert(table, {{QStringLiteral("IDNum"), idNum},
                                   {QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")}});
    }
    // The stored consent's column, or "none".
    QString stored(const ConsentTable &table, const QString &column, const QString &idNum = Admission)
    {
        // A missing record becomes a plain text, so a comparison fails with a readable value
        // instead of reading an empty optional.
        const std::optional<StoredConsent> record = storedConsent(m_db.conn(), table, idNum);
        return record ? record->text(column) : QStringLiteral("none");
    }
    // Counts the whole table, so a stray record under another admission shows up too.
    int rows(const ConsentTable &table) { return m_db.count(table.table); }
    int logRows() { return m_db.count(QStringLiteral("STATION..tbStationLogs")); }

private Q_SLOTS:
    // Qt Test runs this before every data row, so no row depends on what an earlier one saved or
    // deleted.
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        // 18 years old on 10 December 2026.
        QVERIFY(addPatient(QStringLiteral("100001"), QDate(2008, 12, 10)));
        QVERIFY(addAdmission(QStringLiteral("PATIENT_DATA..tbPatient"), Admission, QStringLiteral("100001")));
        // A baby's emergency visit; the in-patient table holds an adult's admission under the same number.
        QVERIFY(addPatient(QStringLiteral("100002"), QDate(2026, 12, 14)));
        QVERIFY(addAdmission(QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("2612050b"), QStringLiteral("100002")));
        // No consent is stored for this number, so its age is taken on 26 December: 12D from the
        // baby's visit, but 18 if the lookup chose this row.
        QVERIFY(addAdmission(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("2612050b"), QStringLiteral("100001")));
        // The admission is found but has no age to give: an empty text, unlike the "-" of an
        // admission not found.
        QVERIFY(addPatient(QStringLiteral("100003"), QVariant()));
        QVERIFY(addAdmission(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("2612003"), QStringLiteral("100003")));
    }
    // Runs after a failed test as well, so a test may return early without closing the database.
    void cleanup() { m_db.close(); }

    void theAgeIsWorkedOutAtTheConsentsOwnDate_data()
    {
        QTest::addColumn<const ConsentTable *>("table");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("age"); // "-": the admission is not found
        const ConsentTable *surgical = &surgicalAuthorizationTable();
        const ConsentTable *treatment = &treatmentConsentTable();
        const ConsentTable *special = &specialTreatmentConsentTable();
        // The three consents of this admission straddle the 18th birthday, 10 December: the 9th
        // gives 17, the 10th gives 18. Taking the server's date, or another consent's, would give
        // a wrong age in at least one row.
        QTest::newRow("surgical, signed the day before the birthday") << surgical << Admission << "17";
        QTest::newRow("treatment, signed on the birthday") << treatment << Admission << "18";
        QTest::newRow("special, saved the day before the birthday") << special << Admission << "17";
        QTest::newRow("surgical, none: at the server's date") << surgical << QStringLiteral("2612050b") << "12D";
        QTest::newRow("no birth date") << surgical << QStringLiteral("2612003") << "";
        QTest::newRow("an admission not found") << surgical << QStringLiteral("2612999") << "-";
    }
    void theAgeIsWorkedOutAtTheConsentsOwnDate()
    {
        QFETCH(const ConsentTable *, table);
        QFETCH(QString, idNum);
        QFETCH(QString, age);
        // Each consent of the admission on a date of its own; the special consent's is its last save.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbSurgicalAuthorization"),
                            {{QStringLiteral("IDNum"), Admission}, {QStringLiteral("DateSigned"), QDate(2026, 12, 9)}}));
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbConsentTreatment"),
                            {{QStringLiteral("IDNum"), Admission}, {QStringLiteral("DateSigned"), QDate(2026, 12, 10)}}));
        // One minute before the birthday still counts as 17.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbSpecialTreatmentConsent"),
                            {{QStringLiteral("IDnum"), Admission},
                             {QStringLiteral("Transdate"), QDateTime(QDate(2026, 12, 9), QTime(23, 59))}}));
        QCOMPARE(consentAge(m_db.conn(), *table, idNum).value_or(QStringLiteral("-")), age);
    }

    void aSaveStoresTheTextsAsTyped_data() { tablesAsRows(); }
    void aSaveStoresTheTextsAsTyped()
    {
        QFETCH(const ConsentTable *, table);
        const QVariantHash entries = entriesOf(*table, QStringLiteral("first"));
        saveConsent(m_db.conn(), *table, Admission, entries, QStringLiteral("RN100"));
        QCOMPARE(rows(*table), 1);
        // The signing date is compared as a date, the rest as text with the blanks at both ends,
        // so a save that trimmed would fail here.
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            if (it.key() == u"DateSigned")
                QCOMPARE(storedConsent(m_db.conn(), *table, Admission)->date(it.key()), it.value().toDate());
            else
                QCOMPARE(stored(*table, it.key()), it.value().toString());
        // The form does not enter this column. A column missing from the record also reads as
        // null, so the check covers both cases.
        QCOMPARE(storedConsent(m_db.conn(), *table, Admission)->values.value(QStringLiteral("Transdate")).isNull(), false);
        QCOMPARE(stored(*table, QStringLiteral("UserID")), QStringLiteral("RN100"));
        QCOMPARE(stored(*table, QStringLiteral("HostName")), db::Dialect::workstationName());
    }

    // Every statement of a save failing in turn: the stored consent stays as it was.
    void aFailedSaveKeepsTheStoredConsent_data() { tablesAsRows(); }
    void aFailedSaveKeepsTheStoredConsent()
    {
        QFETCH(const ConsentTable *, table);
        db::Connection &c = m_db.conn();
        saveConsent(c, *table, Admission, entriesOf(*table, QStringLiteral("old")), QStringLiteral("RN100"));
        // Holds " old of Witness "; a save that got through would leave " new of Witness "
        // instead.
        const QString witness = stored(*table, QStringLiteral("Witness"));
        const int start = c.statementCount();
        // Counted over a stored consent, because the saves that fail below also replace one.
        saveConsent(c, *table, Admission, entriesOf(*table, QStringLiteral("counted")), QStringLiteral("RN100"));
        const int statements = c.statementCount() - start;
        // Guards the loop below, which would prove nothing if too few statements were counted.
        QVERIFY(statements >= 4); // begin, delete, insert, commit
        // Puts back the text that witness holds after the counted save replaced it.
        saveConsent(c, *table, Admission, entriesOf(*table, QStringLiteral("old")), QStringLiteral("RN100"));
        for (int k = 1; k <= statements; ++k) {
            c.failStatement(k);
            QVERIFY2(!errorOfSave(*table).isEmpty(), qPrintable(QString::number(k)));
            // Cleared before the checks, whose own queries must not meet the fault.
            c.clearFault();
            QCOMPARE(rows(*table), 1);
            QCOMPARE(stored(*table, QStringLiteral("Witness")), witness);
        }
    }

    // Every statement of a delete failing in turn: the consent stays and no log row is written.
    void aFailedDeleteKeepsTheConsentAndWritesNoLogRow_data() { tablesAsRows(); }
    void aFailedDeleteKeepsTheConsentAndWritesNoLogRow()
    {
        QFETCH(const ConsentTable *, table);
        db::Connection &c = m_db.conn();
        // One lambda for the counted delete and the failing ones, so that k points at the same
        // statements in both.
        const auto remove = [&] {
            deleteConsent(c, *table, Admission, QStringLiteral("Deleted"), QStringLiteral("RN100"), QStringLiteral("OR"));
        };
        saveConsent(c, *table, Admission, entriesOf(*table, QStringLiteral("old")), QStringLiteral("RN100"));
        const int start = c.statementCount();
        remove();
        const int statements = c.statementCount() - start;
        QCOMPARE(logRows(), 1);
        QVERIFY(statements >= 4); // begin, delete, log row, commit
        // The counted delete left a log row and took the consent. Both are reset, so the loop can
        // expect no log row and one consent.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbStationLogs")));
        saveConsent(c, *table, Admission, entriesOf(*table, QStringLiteral("old")), QStringLiteral("RN100"));
        for (int k = 1; k <= statements; ++k) {
            c.failStatement(k);
            bool failed = false;
            try {
                remove();
            } catch (const db::DbError &) {
                failed = true;
            }
            // Comes before the check on failed, since a failing QVERIFY2 returns from the test at
            // once.
            c.clearFault();
            QVERIFY2(failed, qPrintable(QString::number(k)));
            QCOMPARE(rows(*table), 1);
            QCOMPARE(logRows(), 0);
        }
        // After all the failures an ordinary delete must still work on the same connection.
        remove();
        QCOMPARE(rows(*table), 0);
        // In SQL a null in any of the joined columns makes the whole text null, so this one
        // comparison covers all four.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Idnum || '|' || Remarks || '|' || UserID || '|' || StationID "
                                            "FROM STATION..tbStationLogs"))
                     .toString(),
                 QStringLiteral("2612001|Deleted|RN100|OR"));
    }

    // The first workstation's save is written but not yet committed when the second one saves: the
    // second waits or runs again, and its consent is the one that stays.
    void twoWorkstationsSavingOneConsentLeaveTheLaterSave_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::newRow("over a stored consent") << true;
        // Here the table is empty, so the first save has no record to replace.
        QTest::newRow("the admission's first") << false;
    }
    void twoWorkstationsSavingOneConsentLeaveTheLaterSave()
    {
        QFETCH(bool, storedBefore);
        const ConsentTable &table = surgicalAuthorizationTable();
        if (storedBefore)
            saveConsent(m_db.conn(), table, Admission, entriesOf(table, QStringLiteral("old")), QStringLiteral("RN000"));
        // Starts at zero, so the second workstation blocks until the first has written its
        // consent.
        std::binary_semaphore firstWritten(0);
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
            if (workstation == 0) {
                // This outer transaction keeps the first save uncommitted until held.commit()
                // below.
                db::Transaction held(c, db::Isolation::Serializable);
                try {
                    saveConsent(c, table, Admission, entriesOf(table, QStringLiteral("first")), QStringLiteral("RN100"));
                } catch (...) {
                    // Without this release a failed first save would leave the second workstation
                    // waiting forever and hang the test.
                    firstWritten.release();
                    throw;
                }
                firstWritten.release();
                // Time for the second save to start while the first is still uncommitted.
                QThread::msleep(300);
                held.commit();
            } else {
                firstWritten.acquire();
                saveConsent(c, table, Admission, entriesOf(table, QStringLiteral("second")), QStringLiteral("RN200"));
            }
        });
        // The second workstation's wait or rerun must not reach the caller as an error.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(rows(table), 1);
        QCOMPARE(stored(table, QStringLiteral("UserID")), QStringLiteral("RN200"));
        // The text is checked besides the user, so a record mixed from both saves would fail.
        QCOMPARE(stored(table, QStringLiteral("Surgeon")), QStringLiteral(" second of Surgeon "));
    }

    // The demo hospital's consents, each aged at its own date.
    void theDemoConsentsAreAgedAtTheirOwnDates_data()
    {
        QTest::addColumn<const ConsentTable *>("table");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("age");
        QTest::newRow("a newborn") << &surgicalAuthorizationTable() << QStringLiteral("2609113") << "12D";
        QTest::newRow("an infant") << &specialTreatmentConsentTable() << QStringLiteral("2609114") << "5M";
        // The same admission as the next row, but another consent: 17 and 18 show that each
        // consent's own date counts.
        QTest::newRow("treatment, before his birthday") << &treatmentConsentTable() << QStringLiteral("2609115") << "17";
        QTest::newRow("surgery, after it") << &surgicalAuthorizationTable() << QStringLiteral("2609115") << "18";
        QTest::newRow("an adult") << &surgicalAuthorizationTable() << QStringLiteral("2612001") << "34";
    }
    void theDemoConsentsAreAgedAtTheirOwnDates()
    {
        QFETCH(const ConsentTable *, table);
        QFETCH(QString, idNum);
        QFETCH(QString, age);
        // The demo uses the number 2612001 as well, for a patient of 34, while init gave it to one
        // of 18.
        QVERIFY(m_db.reopen());
        QVERIFY(m_db.loadDemo());
        // Without a stored consent the age would be taken at the server's date, and the row would
        // no longer test the consent's own.
        QVERIFY(storedConsent(m_db.conn(), *table, idNum));
        QCOMPARE(consentAge(m_db.conn(), *table, idNum).value_or(QStringLiteral("-")), age);
    }

    void theDemoSterilizationConsentIsOfAPatientWithAnAddress()
    {
        QVERIFY(m_db.reopen());
        QVERIFY(m_db.loadDemo());
        const std::optional<StoredConsent> consent = storedConsent(m_db.conn(), sterilizationConsentTable(), QStringLiteral("2612008"));
        QVERIFY(consent);
        QCOMPARE(consent->text(QStringLiteral("Procedure")), QStringLiteral("BILATERAL TUBAL LIGATION"));
        // A null address also becomes an empty text here and fails the check.
        QVERIFY(!m_db.scalar(QStringLiteral("SELECT m.HouseStreet FROM PATIENT_DATA..tbPatient a INNER JOIN PATIENT_DATA..tbMaster m "
                                           "ON m.HospNum = a.HospNum WHERE a.IDNum = '2612008'"))
                     .toString()
                     .isEmpty());
    }

private:
    // Returns the database error's message, or an empty text when the save succeeds. Its tag and
    // user differ from those of the stored consent, so anything left behind can be seen. It is no
    // slot, as Qt Test would run a private slot as a test.
    QString errorOfSave(const ConsentTable &table)
    {
        try {
            saveConsent(m_db.conn(), table, Admission, entriesOf(table, QStringLiteral("new")), QStringLiteral("RN200"));
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
SURGIVANT_TEST_MAIN(tst_ConsentRecords)
#include "tst_ConsentRecords.moc"
