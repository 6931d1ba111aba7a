#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace db {

class Connection;
class Dialect;

// How a result set holds its rows: all read at once with a row count and free movement, or streamed
// from the engine as they are read (for large reads; the connection buffers the rest of a stream before
// it runs another statement).
enum class Cursor { Forward, Client };

// The rows of one read, before the first row until next() is called. Columns are found by name
// without regard to case and keep the order of the statement. A Null reads as empty text or 0
// through the typed helpers; value() gives the raw variant.
class ResultSet
{
public:
    ResultSet();
    // `connection` is the one the query ran on; a Forward cursor stays open on it until read through.
    ResultSet(std::unique_ptr<QSqlQuery> query, Cursor cursor, const QString &statement, Connection *connection);
    static ResultSet fromRows(const QStringList &columns, const QList<QVariantList> &rows);
    // The same, as the answer of `statement` on the engine of `dialect`.
    static ResultSet fromRows(const QStringList &columns, QList<QVariantList> &&rows, const QString &statement,
                              const Dialect &dialect);
    // Every row of an executed query, read into a client result set; the query stays the caller's.
    static ResultSet readAll(QSqlQuery &query, const QString &statement, const Dialect &dialect);
    ~ResultSet();

    ResultSet(ResultSet &&) noexcept;
    ResultSet &operator=(ResultSet &&) noexcept;

    // Moves to the next row; false when there is none. A failure while streaming throws DbError.
    bool next();
    // Client cursors only: moves to `row` (0-based); false outside the rows.
    bool seek(int row);
    // Client cursors only: the number of rows; -1 for forward cursors.
    int rowCount() const;
    // True while positioned on a row.
    bool isValid() const;
    Cursor cursor() const;

    int columnCount() const;
    QString columnName(int column) const;
    QStringList columnNames() const;
    bool hasColumn(const QString &name) const;
    int columnIndex(const QString &name) const; // throws DbError for an unknown name

    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;
    QString text(const QString &column) const;
    QString text(int column) const;
    int integer(const QString &column) const;
    qint64 integer64(const QString &column) const;
    double number(const QString &column) const;
    bool flag(const QString &column) const;
    QDateTime dateTime(const QString &column) const;

    // The current row's values in column order.
    QVariantList row() const;

    // Reads what remains into a client cursor positioned before its first row.
    ResultSet toClient();
    // Client cursors only: the same rows again, positioned before the first.
    ResultSet copy() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Conversions of a raw database value, shared by the result set and the procedures.
namespace value {
// Makes the C library read the local time zone once for the life of the process instead of looking for
// a changed zone file in every date conversion, which costs more than the rest of reading a date. Call
// it at the start of main(), before any thread starts; a TZ already set is kept.
void readTimeZoneOnce();
QString text(const QVariant &v);
int integer(const QVariant &v);
qint64 integer64(const QVariant &v);
double number(const QVariant &v);
bool flag(const QVariant &v);
QDateTime dateTime(const QVariant &v);
} // namespace value

} // namespace db
