#include "DbError.h"
#include "ItemList.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"
#include "admission_records.h"

#include <QThread>
#include <semaphore>

using namespace nursing_documents;

namespace {

const QDateTime Now(QDate(2026, 12, 26), QTime(9, 0));
const QString Admission = QStringLiteral("2612001");
// The demo's patient in labour with every document, and the other one with none.
const QString DemoWithAll = QStringLiteral("2612004");
const QString DemoWithNone = QStringLiteral("2612015");

// One clinical document's procedure and the columns its arguments 2 to n-1 land in.
struct Document
{
    const char *procedure;
    const char *table;
    QStringList columns;          // in the order of the arguments after the admission number
    QList<int> moments = {};      // argument indexes (0-based) that are moments
};

const QList<Document> &documents()
{
    static const QList<Document> list{
        {"STATION..Nurse_SavePreOp", "STATION..tbNursePreOp",
         {"Surgeon", "Anesthesiologist", "TimeSched", "DateSched", "Operation", "Spiritual", "ByWhom", "YesNo", "Remarks",
          "Medicine", "Dose", "\"Time\"", "Signs"}},
        {"STATION..Nurse_PreAnes", "STATION..tbNursePreAnesthetic",
         {"Surgeon", "Anesthesiologist", "TimeSched", "DateSched", "Operation", "PreOperative", "YesNo", "Remarks",
          "OtherBoxes"}},
        {"STATION..Nurse_SSC", "STATION..tbORSSC",
         {"SurgeonSignIn", "AnesthesiologistSignIn", "NurseSignIn", "SurgeonTimeOut", "AnesthesiologistTimeOut",
          "NurseTimeOut", "SurgeonSignOut", "AnesthesiologistSignOut", "NurseSignOut", "Operation", "ChkBoxes", "SignIn",
          "TimeOut", "SignOut"},
         {12, 13, 14}},
        {"STATION..SaveLRForm", "STATION..tbLRForm",
         {"HospNum", "Gravida", "Para", "DTAdmittedLR", "DTAdmittedDR", "NotifiedBy", "ReceivedBy"}, {4, 5}},
    };
    return list;
}

QDateTime momentOf(int argument, int save)
{
    return QDateTime(QDate(2026, 12, 20 + save), QTime(7 + argument, 15, 30));
}

// The procedure's arguments of one save: texts tagged with the save (blanks, case and an apostrophe
// kept), the moments as the station writes them, the user last.
QVariantList argumentsOf(const Document &d, int save, const QString &user)
{
    QVariantList args{Admission};
    for (int i = 1; i <= d.columns.size(); ++i) {
        if (d.moments.contains(i))
            args << momentOf(i, save).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        else
            args << QStringLiteral(" o'save %1 of %2 ").arg(save).arg(i);
    }
    args << user;
    return args;
}

void documentsAsRows()
{
    QTest::addColumn<int>("which");
    for (int i = 0; i < documents().size(); ++i)
        QTest::newRow(documents().at(i).table) << i;
}

} // namespace

// The clinical documents' procedures on the database: each save writes the admission's one row whole,
// with its user and the server's time; a failing statement leaves nothing half done; two workstations
// saving one admission's document leave one row.
class tst_ClinicalRecords : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    const Document &document()
    {
        QFETCH(int, which);
        return documents().at(which);
    }
    int rows(const Document &d) { return m_db.count(QLatin1String(d.table)); }
    QVariant stored(const Document &d, const QString &column)
    {
        return m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?").arg(column, QLatin1String(d.table)), {Admission});
    }
    // Every column of the save as stored, checked against its arguments.
    void checkStored(const Document &d, const QVariantList &args)
    {
        for (int i = 1; i <= d.columns.size(); ++i) {
            const QVariant value = stored(d, d.columns.at(i - 1));
            if (d.moments.contains(i))
                QCOMPARE(db::value::dateTime(value),
                         QLocale::c().toDateTime(args.at(i).toString(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
            else
                QCOMPARE(value.toString(), args.at(i).toString());
        }
        QCOMPARE(stored(d, QStringLiteral("UserID")).toString(), args.last().toString());
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
    }
    void cleanup() { m_db.close(); }

    // A first save inserts the row; a second replaces it whole, with its own user and time.
    void aSaveWritesTheAdmissionsRowWhole_data() { documentsAsRows(); }
    void aSaveWritesTheAdmissionsRowWhole()
    {
        const Document &d = document();
        QVERIFY(m_db.insert(QLatin1String(d.table), {{QStringLiteral("IDNum"), QStringLiteral("2612002")},
                                                       {QStringLiteral("UserID"), QStringLiteral("OTHER")}}));
        const QVariantList first = argumentsOf(d, 1, QStringLiteral("RN100"));
        m_db.conn().call(QLatin1String(d.procedure), first);
        checkStored(d, first);
        m_db.conn().setFixedServerTime(Now.addSecs(600));
        const QVariantList second = argumentsOf(d, 2, QStringLiteral("RN200"));
        m_db.conn().call(QLatin1String(d.procedure), second);
        QCOMPARE(rows(d), 2);
        checkStored(d, second);
        QCOMPARE(db::value::dateTime(stored(d, QStringLiteral("Transdate"))), Now.addSecs(600));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT UserID FROM %1 WHERE IDNum = '2612002'").arg(QLatin1String(d.table))).toString(),
                 QStringLiteral("OTHER"));
    }

    // The labor room keeps only the moment in use: the other arrives as an empty text and stays Null.
    void theLaborRoomMomentNotInUseIsNull_data()
    {
        QTest::addColumn<int>("empty");
        QTest::newRow("to the delivery room") << 4;
        QTest::newRow("to the labor room") << 5;
    }
    void theLaborRoomMomentNotInUseIsNull()
    {
        QFETCH(int, empty);
        const Document &d = documents().at(3);
        QVariantList args = argumentsOf(d, 1, QStringLiteral("RN100"));
        args[empty] = QString();
        m_db.conn().call(QLatin1String(d.procedure), args);
        QVERIFY(stored(d, d.columns.at(empty - 1)).isNull());
        QVERIFY(!stored(d, d.columns.at(8 - empty)).isNull());
    }

    // A moment the database cannot read fails the save, as the server's conversion does.
    void anUnreadableMomentStoresNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("argument");
        QTest::newRow("sign in") << 2 << 12;
        QTest::newRow("sign out, empty") << 2 << 14;
        QTest::newRow("labor room") << 3 << 4;
    }
    void anUnreadableMomentStoresNothing()
    {
        const Document &d = document();
        QFETCH(int, argument);
        QVariantList args = argumentsOf(d, 1, QStringLiteral("RN100"));
        args[argument] = argument == 14 ? QString() : QStringLiteral("12/32/2026 07:00:00 AM");
        bool failed = false;
        try {
            m_db.conn().call(QLatin1String(d.procedure), args);
        } catch (const db::DbError &) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(rows(d), 0);
    }

    // Every statement of a save failing in turn: the stored record stays as it was.
    void aFailedSaveKeepsTheStoredRecord_data() { documentsAsRows(); }
    void aFailedSaveKeepsTheStoredRecord()
    {
        const Document &d = document();
        db::Connection &c = m_db.conn();
        const QVariantList old = argumentsOf(d, 1, QStringLiteral("RN100"));
        c.call(QLatin1String(d.procedure), old);
        const int start = c.statementCount();
        c.call(QLatin1String(d.procedure), argumentsOf(d, 2, QStringLiteral("RN200")));
        const int statements = c.statementCount() - start;
        c.call(QLatin1String(d.procedure), old);
        QVERIFY(statements >= 1);
        for (int k = 1; k <= statements; ++k) {
            c.failStatement(k);
            bool failed = false;
            try {
                c.call(QLatin1String(d.procedure), argumentsOf(d, 3, QStringLiteral("RN300")));
            } catch (const db::DbError &) {
                failed = true;
            }
            c.clearFault();
            QVERIFY2(failed, qPrintable(QString::number(k)));
            QCOMPARE(rows(d), 1);
            checkStored(d, old);
        }
    }

    // Every statement of a delete failing in turn: the record stays and no log row is written; then
    // the record goes with its one row of the log. The admission's other documents stay.
    void aFailedDeleteKeepsTheRecordAndWritesNoLogRow_data() { documentsAsRows(); }
    void aFailedDeleteKeepsTheRecordAndWritesNoLogRow()
    {
        const Document &d = document();
        db::Connection &c = m_db.conn();
        for (const Document &each : documents())
            c.call(QLatin1String(each.procedure), argumentsOf(each, 1, QStringLiteral("RN100")));
        const auto remove = [&] {
            deleteAdmissionRecord(c, QLatin1String(d.table), QStringLiteral("IDNum"), Admission, QStringLiteral("Deleted"),
                                  QStringLiteral("RN200"), QStringLiteral("OR"));
        };
        const int start = c.statementCount();
        remove();
        const int statements = c.statementCount() - start;
        QVERIFY(statements >= 4); // begin, delete, log row, commit
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbStationLogs")));
        c.call(QLatin1String(d.procedure), argumentsOf(d, 1, QStringLiteral("RN100")));
        for (int k = 1; k <= statements; ++k) {
            c.failStatement(k);
            bool failed = false;
            try {
                remove();
            } catch (const db::DbError &) {
                failed = true;
            }
            c.clearFault();
            QVERIFY2(failed, qPrintable(QString::number(k)));
            QCOMPARE(rows(d), 1);
            QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
        }
        remove();
        QCOMPARE(rows(d), 0);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Idnum || '|' || Remarks || '|' || UserID || '|' || StationID "
                                            "FROM STATION..tbStationLogs"))
                     .toString(),
                 QStringLiteral("2612001|Deleted|RN200|OR"));
        for (const Document &other : documents())
            if (other.table != d.table)
                QCOMPARE(rows(other), 1);
    }

    // The first workstation's save is written but not yet committed when the second one saves: the
    // second waits, and its record is the one that stays, in one row.
    void twoWorkstationsSavingOneDocumentLeaveOneRow_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("storedBefore");
        for (int i = 0; i < documents().size(); ++i) {
            QTest::newRow(qPrintable(QLatin1String(documents().at(i).table) + QStringLiteral(", first"))) << i << false;
            QTest::newRow(qPrintable(QLatin1String(documents().at(i).table) + QStringLiteral(", over one"))) << i << true;
        }
    }
    void twoWorkstationsSavingOneDocumentLeaveOneRow()
    {
        const Document &d = document();
        QFETCH(bool, storedBefore);
        if (storedBefore)
            m_db.conn().call(QLatin1String(d.procedure), argumentsOf(d, 0, QStringLiteral("RN000")));
        std::binary_semaphore firstWritten(0);
        const QVariantList second = argumentsOf(d, 2, QStringLiteral("RN200"));
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
            if (workstation == 0) {
                db::Transaction held(c);
                try {
                    c.call(QLatin1String(d.procedure), argumentsOf(d, 1, QStringLiteral("RN100")));
                } catch (...) {
                    firstWritten.release();
                    throw;
                }
                firstWritten.release();
                QThread::msleep(300);
                held.commit();
            } else {
                firstWritten.acquire();
                c.call(QLatin1String(d.procedure), second);
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(rows(d), 1);
        checkStored(d, second);
    }

    // The demo hospital: one admission with all four documents, another with none.
    void theDemoHasOneAdmissionWithEveryDocument()
    {
        QVERIFY(m_db.reopen());
        QVERIFY(m_db.loadDemo());
        for (const Document &d : documents()) {
            const std::optional<QVariantHash> record =
                admissionRecord(m_db.conn(), QLatin1String(d.table), QStringLiteral("IDNum"), {QStringLiteral("UserID")},
                                DemoWithAll);
            QVERIFY2(record, d.table);
            QVERIFY(!admissionRecord(m_db.conn(), QLatin1String(d.table), QStringLiteral("IDNum"), {QStringLiteral("UserID")},
                                     DemoWithNone));
        }
        QCOMPARE(itemlist::read(m_db.scalar(QStringLiteral("SELECT YesNo FROM STATION..tbNursePreOp WHERE IDNum = ?"), {DemoWithAll}))
                     ->size(),
                 40);
        QCOMPARE(itemlist::read(m_db.scalar(QStringLiteral("SELECT YesNo FROM STATION..tbNursePreAnesthetic WHERE IDNum = ?"), {DemoWithAll}))
                     ->size(),
                 68);
        QCOMPARE(itemlist::read(m_db.scalar(QStringLiteral("SELECT ChkBoxes FROM STATION..tbORSSC WHERE IDNum = ?"), {DemoWithAll}))
                     ->size(),
                 30);
    }
};

SURGIVANT_TEST_MAIN(tst_ClinicalRecords)
#include "tst_ClinicalRecords.moc"
