#include "StationLog.h"

#include "Connection.h"
#include "ConnectionSettings.h"
#include "Dialect.h"
#include "Session.h"
#include "Transaction.h"
#include "user_queries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <exception>

namespace core {

namespace {

std::function<void(int)> &queueObserver()
{
    static std::function<void(int)> observer;
    return observer;
}

void tellObserver(int pending)
{
    if (queueObserver())
        queueObserver()(pending);
}

// Failures that pass once the database answers again; anything else would fail the row every time.
bool waitsForTheDatabase(db::ErrorKind kind)
{
    return kind == db::ErrorKind::LostConnection || kind == db::ErrorKind::Timeout || kind == db::ErrorKind::Busy
           || kind == db::ErrorKind::Permission;
}

const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QList<QJsonObject> readQueue()
{
    QList<QJsonObject> rows;
    QFile file(StationLogQueueFile());
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    while (!file.atEnd()) {
        const QJsonDocument line = QJsonDocument::fromJson(file.readLine());
        if (line.isObject())
            rows.append(line.object());
    }
    return rows;
}

bool writeQueue(const QList<QJsonObject> &rows)
{
    const QString path = StationLogQueueFile();
    if (rows.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QJsonObject &row : rows)
        file.write(QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n');
    return file.commit() && QFile::setPermissions(path, OwnerOnly);
}

bool enqueue(const QJsonObject &row)
{
    const QString path = StationLogQueueFile();
    if (!db::createPrivateFolder(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, OwnerOnly))
        return false;
    return file.write(QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n') > 0 && file.flush();
}

void insertRow(db::Connection &c, const QString &subject, const QString &remark, const QString &userCode,
               const QString &host, const QString &station, const QDateTime &at = {})
{
    if (c.transactionDepth() == 0) {
        insertStationLog(c, subject, remark, userCode, host, station, at);
        return;
    }
    // A failed statement would otherwise poison the caller's transaction (PostgreSQL aborts it), so the
    // row gets a savepoint of its own.
    db::Transaction savepoint(c);
    insertStationLog(c, subject, remark, userCode, host, station, at);
    savepoint.commit();
}

} // namespace

QString StationLogQueueFile()
{
    return QFileInfo(db::ConnectionSettings::embeddedDefaultPath()).path() + QStringLiteral("/stationlog-queue.jsonl");
}

int PendingStationLogRows()
{
    return int(readQueue().size());
}

void setStationLogQueueObserver(std::function<void(int)> observer)
{
    queueObserver() = std::move(observer);
}

int FlushStationLog(db::Connection &c)
{
    QList<QJsonObject> rows = readQueue();
    // Rows written inside a caller's transaction would be lost with its roll-back, and dropped from the queue.
    if (rows.isEmpty() || c.transactionDepth() > 0)
        return int(rows.size());
    const QString database = c.settings().toString();
    QList<QJsonObject> remaining;
    try {
        db::Transaction tx(c);
        for (const QJsonObject &row : std::as_const(rows)) {
            if (row.value(QLatin1String("database")).toString() != database) {
                remaining.append(row);
                continue;
            }
            try {
                insertRow(c, row.value(QLatin1String("subject")).toString(), row.value(QLatin1String("remark")).toString(),
                          row.value(QLatin1String("user")).toString(), row.value(QLatin1String("host")).toString(),
                          row.value(QLatin1String("station")).toString(),
                          QDateTime::fromString(row.value(QLatin1String("at")).toString(), Qt::ISODateWithMs));
            } catch (const db::DbError &e) {
                if (waitsForTheDatabase(e.kind()))
                    throw;
                qWarning("A waiting station log row cannot be written and is dropped: %s", e.what());
            }
        }
        tx.commit();
    } catch (const std::exception &e) {
        qWarning("The waiting station log rows are kept: %s", e.what());
        return int(rows.size());
    }
    if (!writeQueue(remaining))
        qWarning("The station log queue %s cannot be rewritten.", qPrintable(StationLogQueueFile()));
    tellObserver(int(remaining.size()));
    return int(remaining.size());
}

void WriteStationLog(db::Connection &c, const QString &subject, const QString &remark, const QString &userCode,
                     const QString &station)
{
    const QString host = db::Dialect::workstationName();
    try {
        if (c.transactionDepth() == 0 && QFile::exists(StationLogQueueFile()))
            FlushStationLog(c);
        insertRow(c, subject, remark, userCode, host, station);
    } catch (const db::DbError &e) {
        if (!waitsForTheDatabase(e.kind())) {
            qWarning("The station log row was not written: %s", e.what());
            return;
        }
        const QDateTime at = c.fixedServerTime().isValid() ? c.fixedServerTime() : QDateTime::currentDateTime();
        const QJsonObject row{{QLatin1String("database"), c.settings().toString()},
                              {QLatin1String("subject"), subject},
                              {QLatin1String("remark"), remark},
                              {QLatin1String("user"), userCode},
                              {QLatin1String("host"), host},
                              {QLatin1String("station"), station},
                              {QLatin1String("at"), at.toString(Qt::ISODateWithMs)}};
        if (!enqueue(row)) {
            qWarning("The station log row was not written nor kept in %s: %s", qPrintable(StationLogQueueFile()),
                     e.what());
            return;
        }
        tellObserver(PendingStationLogRows());
    } catch (const std::exception &e) {
        qWarning("The station log row was not written: %s", e.what());
    }
}

void WriteStationLog(const QString &subject, const QString &remark, const QString &userCode, const QString &station)
{
    if (!session().connection) {
        qWarning("The station log row was not written: nobody is signed in.");
        return;
    }
    WriteStationLog(*session().connection, subject, remark, userCode, station);
}

void LogRefusedSignIn(db::Connection &connection, const QString &userCode, const QString &department)
{
    WriteStationLog(connection, userCode, QStringLiteral("Log In Refused: Department ") + department, userCode,
                    session().StationCode);
}

} // namespace core
