#include "StationLog.h"

#include "Connection.h"
#include "ConnectionSettings.h"
#include "Dialect.h"
#include "Session.h"
#include "Transaction.h"
#include "user_queries.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <exception>
#include <optional>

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
// The lock is held for a read or a rewrite of the file only, never across a statement.
constexpr int QueueLockWaitMs = 5000;

const QLatin1String IdKey("id");

// Held while the queue file is read, appended to or rewritten, so that two copies of the program for one
// user never both take the same rows, nor drop a row the other is appending.
class QueueLock
{
public:
    QueueLock() : m_lock(StationLogQueueFile() + QStringLiteral(".lock")) {}
    bool acquire()
    {
        if (!db::createPrivateFolder(QFileInfo(StationLogQueueFile()).path()))
            return false;
        // The other copy holds it for milliseconds: ask again soon rather than in QLockFile's growing steps.
        QDeadlineTimer wait(QueueLockWaitMs);
        while (!m_lock.tryLock(0)) {
            if (wait.hasExpired() || m_lock.error() != QLockFile::LockFailedError) {
                qWarning("The station log queue %s stays locked by another copy of Surgivant.",
                         qPrintable(StationLogQueueFile()));
                return false;
            }
            QThread::msleep(2);
        }
        return true;
    }

private:
    QLockFile m_lock;
};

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

QString newQueueId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool enqueue(const QJsonObject &row)
{
    QueueLock lock;
    if (!lock.acquire())
        return false;
    QFile file(StationLogQueueFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, OwnerOnly))
        return false;
    return file.write(QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n') > 0 && file.flush();
}

// The waiting rows, each with its id; a row queued by an older version gets one stored before it is
// written, so that writing it again finds it.
std::optional<QList<QJsonObject>> takeQueue()
{
    QueueLock lock;
    if (!lock.acquire())
        return std::nullopt;
    QList<QJsonObject> rows = readQueue();
    bool given = false;
    for (QJsonObject &row : rows)
        if (row.value(IdKey).toString().isEmpty()) {
            row.insert(IdKey, newQueueId());
            given = true;
        }
    if (given && !writeQueue(rows))
        return std::nullopt;
    return rows;
}

// Drops the rows whose ids are done from the file as it is now, keeping what was appended meanwhile.
std::optional<int> dropFromQueue(const QSet<QString> &done)
{
    QueueLock lock;
    if (!lock.acquire())
        return std::nullopt;
    QList<QJsonObject> rows = readQueue();
    rows.removeIf([&done](const QJsonObject &row) { return done.contains(row.value(IdKey).toString()); });
    if (!writeQueue(rows)) {
        qWarning("The station log queue %s cannot be rewritten.", qPrintable(StationLogQueueFile()));
        return std::nullopt;
    }
    return int(rows.size());
}

// A row waits for the database it was written for, whatever address reaches it now; one queued by an
// older version knows only the address it was written under.
bool belongsTo(const QJsonObject &row, const QString &database, const QString &address)
{
    const QJsonValue identity = row.value(QLatin1String("databaseIdentity"));
    if (!identity.isUndefined())
        return identity.toString() == database;
    return row.value(QLatin1String("database")).toString() == address;
}

void insertWaitingRow(db::Connection &c, const QJsonObject &row)
{
    const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    insertQueuedStationLog(c, text("id"), QDateTime::fromString(text("at"), Qt::ISODateWithMs), text("subject"),
                           text("remark"), text("user"), text("host"), text("station"));
}

// Writes the waiting rows of this connection's database in one transaction and gives the number still
// waiting. A failure that waits for the database is thrown, and every row stays: whatever the outcome of
// a commit that failed, the rows' ids keep them from doubling when they are written again.
int flushQueue(db::Connection &c)
{
    // Rows written inside a caller's transaction would go with its roll-back.
    if (c.transactionDepth() > 0 || !QFile::exists(StationLogQueueFile()))
        return PendingStationLogRows();
    const std::optional<QList<QJsonObject>> rows = takeQueue();
    if (!rows)
        return PendingStationLogRows();
    QSet<QString> done;
    {
        // The transaction's first statement opens a new session if the last was lost, maybe on another
        // of the address's servers: the database is the one that session reached.
        db::Transaction tx(c);
        const QString database = c.databaseIdentity();
        const QString address = c.settings().toString();
        for (const QJsonObject &row : *rows) {
            if (!belongsTo(row, database, address))
                continue;
            try {
                // A row the table refuses must not take the others with it (PostgreSQL aborts the whole
                // transaction on a failed statement).
                db::Transaction savepoint(c);
                insertWaitingRow(c, row);
                savepoint.commit();
            } catch (const db::DbError &e) {
                if (waitsForTheDatabase(e.kind()))
                    throw;
                qWarning("A waiting station log row cannot be written and is dropped: %s", e.what());
            }
            done.insert(row.value(IdKey).toString());
        }
        if (done.isEmpty())
            return int(rows->size());
        tx.commit();
    }
    const std::optional<int> remaining = dropFromQueue(done);
    if (!remaining)
        return PendingStationLogRows();
    tellObserver(*remaining);
    return *remaining;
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
    try {
        return flushQueue(c);
    } catch (const db::DbError &e) {
        qWarning("The waiting station log rows are kept: %s", e.what());
        return PendingStationLogRows();
    }
}

void WriteStationLog(db::Connection &c, const QString &subject, const QString &remark, const QString &userCode,
                     const QString &station)
{
    const QString host = db::Dialect::workstationName();
    if (c.transactionDepth() > 0) {
        // Part of the action the caller has not committed yet: it stands or falls with the row, and the
        // queue never holds a row of an action that may still roll back.
        insertStationLog(c, subject, remark, userCode, host, station);
        return;
    }
    // The row goes under one id straight away and in the queue: an insert whose answer was lost may have
    // been stored, and the queued copy then finds it.
    const QString id = newQueueId();
    const auto keepForLater = [&](const db::DbError &e) {
        const QDateTime at = c.fixedServerTime().isValid() ? c.fixedServerTime() : QDateTime::currentDateTime();
        const QJsonObject row{{IdKey, id},
                              {QLatin1String("databaseIdentity"), c.databaseIdentity()},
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
    };
    try {
        flushQueue(c);
    } catch (const db::DbError &e) {
        if (waitsForTheDatabase(e.kind())) {
            // The new row would fail the same way, after the same wait.
            keepForLater(e);
            return;
        }
        qWarning("The waiting station log rows are kept: %s", e.what());
    }
    try {
        insertStationLog(c, subject, remark, userCode, host, station, id);
    } catch (const db::DbError &e) {
        if (waitsForTheDatabase(e.kind()))
            keepForLater(e);
        else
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
