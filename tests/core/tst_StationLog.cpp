#include "Connection.h"
#include "Dialect.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "StationLog.h"
#include "TestMain.h"
#include "Transaction.h"

#include <QSysInfo>

using namespace core;

class tst_StationLog : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init() { core::resetProcessState(); QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void writesOneRowWithTheServersTimeAndThisWorkstation()
    {
        const QDateTime serverTime(QDate(2026, 3, 4), QTime(9, 15, 30));
        m_db.conn().setFixedServerTime(serverTime);
        MessageScript script;
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("RESET OR CHART: DR. O'BRIEN'S ORDER"),
                        QStringLiteral("RN100"), QStringLiteral("OR"));
        QVERIFY(script.done());
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT Idnum, Transdate, Remarks, UserID, Hostname, StationID FROM STATION..tbStationLogs"),
            {}, db::Cursor::Client);
        QCOMPARE(rs.rowCount(), 1);
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("Idnum")), QStringLiteral("26000112"));
        QCOMPARE(rs.dateTime(QStringLiteral("Transdate")), serverTime);
        QCOMPARE(rs.text(QStringLiteral("Remarks")), QStringLiteral("RESET OR CHART: DR. O'BRIEN'S ORDER"));
        QCOMPARE(rs.text(QStringLiteral("UserID")), QStringLiteral("RN100"));
        QCOMPARE(rs.text(QStringLiteral("Hostname")), QSysInfo::machineHostName());
        QCOMPARE(rs.text(QStringLiteral("StationID")), QStringLiteral("OR"));
    }

    void aFailingWriteShowsNothingAndReturns()
    {
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
        MessageScript script;
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        QVERIFY(script.done());
        QVERIFY(script.shown().isEmpty());

        session().connection = nullptr;
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        QVERIFY(script.shown().isEmpty());
    }

    void aFailingWriteInsideTheCallersTransactionLetsItCommit()
    {
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
        db::Connection &c = m_db.conn();
        db::Transaction tx(c);
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                  {QStringLiteral("RN1"), QStringLiteral("|1")});
        WriteStationLog(QStringLiteral("RN1"), QStringLiteral("RIGHTS"), QStringLiteral("RN100"), QStringLiteral("OR"));
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                  {QStringLiteral("RN2"), QStringLiteral("|3")});
        tx.commit();
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseUserRights")), 2);
    }

    void aRowWrittenInsideTheCallersTransactionIsKept()
    {
        db::Connection &c = m_db.conn();
        db::Transaction tx(c);
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        tx.commit();
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 1);
        QCOMPARE(c.transactionDepth(), 0);
    }
};

SURGIVANT_TEST_MAIN(tst_StationLog)
#include "tst_StationLog.moc"
