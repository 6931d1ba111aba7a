#include "DbError.h"
#include "Dialect.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"
#include "fluid_queries.h"
#include "hourly_queries.h"

#include <QThread>
#include <semaphore>

using namespace nursing_documents;

namespace {

const QString Admission = QStringLiteral("2612001");
const QDate Day(2026, 12, 26);

FluidColumn column(const QString &tag)
{
    return {tag + QStringLiteral("o"), tag + QStringLiteral("p"), tag + QStringLiteral("it"), tag + QStringLiteral("u"),
            tag + QStringLiteral("d"), tag + QStringLiteral("x"), tag + QStringLiteral("ot")};
}

// A whole sheet: 28 rows of the load's times, each cell tagged so that one save's rows tell from another's.
QList<QStringList> sheet(db::Connection &c, const QString &tag)
{
    QList<QStringList> rows;
    db::ResultSet rs = hourlySheet(c, Admission, QStringLiteral("12/26/2026 08:00:00 AM"));
    while (rs.next()) {
        QStringList cells{rs.text(0)};
        for (int i = 0; i < 13; ++i)
            cells << QStringLiteral("%1-%2").arg(tag).arg(i);
        rows << cells;
    }
    return rows;
}

} // namespace

// The fluid sheet's shift save and the hourly sheet's whole-day save: each one transaction, so that a
// failing statement keeps what was stored and two workstations saving at once leave one save's rows.
class tst_NursingSheetRecords : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    QStringList fluidRows()
    {
        QStringList out;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT Shift, Oral, NurseID FROM STATION..tbNurseFluid "
                                                            "ORDER BY DateEntered, Shift"));
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.text(2)}.join(u'|');
        return out;
    }
    // The day's stored sheet, one tag per row: the save it came from.
    QStringList hourlyTags()
    {
        QStringList out;
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT MainlineLA, UserID FROM STATION..tbHourlyMonitoringSheet "
                                                            "ORDER BY TimeLabel"));
        while (rs.next())
            out << rs.text(0).section(u'-', 0, 0) + u'|' + rs.text(1);
        return out;
    }

private Q_SLOTS:
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    // Every statement of a shift's save failing in turn leaves the stored row as it was.
    void aFailedShiftSaveKeepsTheStoredRow()
    {
        db::Connection &c = m_db.conn();
        saveFluidShift(c, Admission, Day, 1, column(QStringLiteral("A")), QStringLiteral("RN100"));
        const int start = c.statementCount();
        saveFluidShift(c, Admission, Day, 1, column(QStringLiteral("B")), QStringLiteral("RN200"));
        const int statements = c.statementCount() - start;
        saveFluidShift(c, Admission, Day, 1, column(QStringLiteral("A")), QStringLiteral("RN100"));
        QCOMPARE(statements, 4); // begin, delete, insert, commit
        for (int k = 1; k <= statements; ++k) {
            c.failStatement(k);
            QVERIFY_THROWS_EXCEPTION(db::DbError, saveFluidShift(c, Admission, Day, 1, column(QStringLiteral("C")),
                                                                 QStringLiteral("RN300")));
            c.clearFault();
            QCOMPARE(fluidRows(), QStringList{QStringLiteral("1|Ao|RN100")});
        }
    }

    // The first workstation's shift is written, not yet committed, when the second saves the same shift:
    // the second waits and its row is the one that stays.
    void twoWorkstationsSavingOneShiftLeaveOneRow()
    {
        std::binary_semaphore firstWritten(0);
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
            if (workstation == 0) {
                db::Transaction held(c);
                try {
                    saveFluidShift(c, Admission, Day, 2, column(QStringLiteral("A")), QStringLiteral("RN100"));
                } catch (...) {
                    firstWritten.release();
                    throw;
                }
                firstWritten.release();
                QThread::msleep(300);
                held.commit();
            } else {
                firstWritten.acquire();
                saveFluidShift(c, Admission, Day, 2, column(QStringLiteral("B")), QStringLiteral("RN200"));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(fluidRows(), QStringList{QStringLiteral("2|Bo|RN200")});
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Hostname FROM STATION..tbNurseFluid")).toString(),
                 db::Dialect::workstationName());
    }

    // The delete and the 28 calls, each failing in turn: the old sheet stays whole.
    void aFailedSheetSaveKeepsTheOldSheet()
    {
        db::Connection &c = m_db.conn();
        const QString value = QStringLiteral("12/26/2026 08:00:00 AM");
        saveHourlySheet(c, Admission, Day, value, sheet(c, QStringLiteral("A")), QStringLiteral("RN100"));
        const QStringList old = hourlyTags();
        QCOMPARE(old.size(), 28);
        const QList<QStringList> second = sheet(c, QStringLiteral("B"));
        const int start = c.statementCount();
        saveHourlySheet(c, Admission, Day, value, second, QStringLiteral("RN200"));
        QCOMPARE(c.statementCount() - start, 31); // begin, the delete, 28 calls, commit
        saveHourlySheet(c, Admission, Day, value, sheet(c, QStringLiteral("A")), QStringLiteral("RN100"));
        const QList<QStringList> third = sheet(c, QStringLiteral("C"));
        for (int k = 1; k <= 31; ++k) {
            c.failStatement(k);
            QVERIFY_THROWS_EXCEPTION(db::DbError, saveHourlySheet(c, Admission, Day, value, third, QStringLiteral("RN300")));
            c.clearFault();
            QCOMPARE(hourlyTags(), old);
        }
    }

    // Two workstations saving one day at once: the 28 rows of one save, none of the other.
    void twoWorkstationsSavingOneDayLeaveOneSavesRows()
    {
        const QString value = QStringLiteral("12/26/2026 08:00:00 AM");
        saveHourlySheet(m_db.conn(), Admission, Day, value, sheet(m_db.conn(), QStringLiteral("O")), QStringLiteral("RN000"));
        std::binary_semaphore firstWritten(0);
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
            const QList<QStringList> rows = sheet(c, workstation == 0 ? QStringLiteral("A") : QStringLiteral("B"));
            if (workstation == 0) {
                db::Transaction held(c);
                try {
                    saveHourlySheet(c, Admission, Day, value, rows, QStringLiteral("RN100"));
                } catch (...) {
                    firstWritten.release();
                    throw;
                }
                firstWritten.release();
                QThread::msleep(300);
                held.commit();
            } else {
                firstWritten.acquire();
                saveHourlySheet(c, Admission, Day, value, rows, QStringLiteral("RN200"));
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(hourlyTags(), QStringList(28, QStringLiteral("B|RN200")));
    }

    // The load always gives the 28 times; a stored row fills its time, with the row's totals added up.
    void theLoadGivesEveryTimeOfTheSheet()
    {
        db::Connection &c = m_db.conn();
        QList<QStringList> rows = sheet(c, QStringLiteral("A"));
        QCOMPARE(rows.size(), 28);
        for (QStringList &r : rows)
            for (int i = 1; i < r.size(); ++i)
                r[i].clear();
        rows[3] = QStringList{rows[3].at(0), QStringLiteral("100"), QString(), QStringLiteral("0.5"), QString(), QString(),
                              QString(), QStringLiteral("50"), QStringLiteral("1/2"), QStringLiteral("20"), QString(),
                              QString(), QString(), QStringLiteral("ok")};
        saveHourlySheet(c, Admission, Day, QStringLiteral("12/26/2026 08:00:00 AM"), rows, QStringLiteral("RN100"));
        db::ResultSet rs = hourlySheet(c, Admission, QStringLiteral("12/26/2026 04:00:00 PM"));
        QCOMPARE(rs.columnCount(), 16);
        int n = 0;
        while (rs.next()) {
            if (n == 3) {
                QCOMPARE(rs.text(QStringLiteral("IntakeTotal")), QStringLiteral("150.5"));
                QCOMPARE(rs.text(QStringLiteral("OutputTotal")), QStringLiteral("20"));
                QCOMPARE(rs.text(QStringLiteral("Urine")), QStringLiteral("1/2"));
                QCOMPARE(rs.text(QStringLiteral("Remarks")), QStringLiteral("ok"));
            } else {
                QCOMPARE(rs.text(QStringLiteral("IntakeTotal")), QStringLiteral("0"));
            }
            ++n;
        }
        QCOMPARE(n, 28);
    }
};

SURGIVANT_TEST_MAIN(tst_NursingSheetRecords)
#include "tst_NursingSheetRecords.moc"
