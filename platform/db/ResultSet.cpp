/*
 * Holds the rows of a query and reads their values leniently. A Client result has its rows in
 * memory and moves by position; a Forward result draws them one by one from the open engine query,
 * unless bufferRest has pulled the remainder into memory. Either way next puts the row it reaches
 * into `current`, and the getters read from there, so next or seek must succeed first. The
 * functions in `value` convert the variants and give 0, false or an empty value for Null.
 */
#include "ResultSet.h"
#include "Connection.h"
#include "DbError.h"
#include "OpenStream.h"

#include <QHash>
#include <optional>
#include <time.h>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace value {

QString text(const QVariant &v)
{
    if (v.isNull())
        return {};
    // A fixed format keeps the milliseconds and is one that `dateTime` reads back.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return v.toString();
}

qint64 integer64(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    // Text such as "12.7" fails as an integer and is read as a double, then cut to 12. Trying the
    // integer first keeps large values exact.
    const double d = v.toDouble(&ok);
    return ok ? qint64(d) : 0;
}

int integer(const QVariant &v)
{
    // Values beyond 32 bits do not survive the narrowing; columns that can hold them are read with
    // `integer64`.
    return int(integer64(v));
}

double number(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

bool flag(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Besides the two words, numeric text counts: "1" and "-1" are true, "0.00" is false, and text
    // that is no number is false.
    const QString s = v.toString().trimmed();
    if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0;
}

// Changes the environment of the whole process, so it belongs at the start, before other threads
// read it. A TZ that is already set is left as it is.
void readTimeZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // glibc reads a TZ naming a zone file once; without TZ it checks /etc/localtime on every call.
    qputenv("TZ", ":/etc/localtime");
    // Makes the C library take up the new value now.
    tzset();
}

namespace {

// "yyyy-MM-dd HH:mm[:ss[.zzz]]" (or with a T), the form in which the database gives date-times, read
// by hand; anything else is left to QDateTime's parser.
std::optional<QDateTime> isoDateTime(QStringView s)
{
    // Reads a fixed-width field into `out`. It checks the length itself, so callers may ask for
    // fields past the end, and it leaves `out` alone on failure.
    const auto digits = [&s](qsizetype from, qsizetype length, int &out) {
        if (from + length > s.size())
            return false;
        int n = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            n = n * 10 + (c - u'0');
        }
        out = n;
        return true;
    };
    int year, month, day, hour, minute, second = 0, ms = 0;
    // The size test comes first because the at() calls behind it need those positions to exist.
    // "2024-03-05 14:07" has 16 characters, seconds bring it to 19 and milliseconds to 23.
    if (s.size() < 16 || s.at(4) != u'-' || s.at(7) != u'-' || (s.at(10) != u' ' && s.at(10) != u'T')
        || s.at(13) != u':' || !digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day)
        || !digits(11, 2, hour) || !digits(14, 2, minute))
        return std::nullopt;
    qsizetype end = 16;
    if (s.size() > 16) {
        if (s.at(16) != u':' || !digits(17, 2, second))
            return std::nullopt;
        end = 19;
        if (s.size() > 19) {
            if (s.at(19) != u'.' || s.size() != 23 || !digits(20, 3, ms))
                return std::nullopt;
            end = 23;
        }
    }
    if (end != s.size())
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    // A well-formed but impossible date such as 2024-02-30 returns an invalid QDateTime, not
    // nullopt, so `dateTime` stops there without trying its other formats.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

} // namespace

QDateTime dateTime(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // startOfDay gives the first moment that exists on that day, which is not midnight where a
    // clock change skips it.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    if (const std::optional<QDateTime> t = isoDateTime(s))
        return *t;
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime t = QDateTime::fromString(s, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    // A date without a time is tried last and also becomes the start of its day.
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.startOfDay() : QDateTime();
}

} // namespace value

// Held through a pointer, so moving a ResultSet leaves this object, and the OpenStream its
// connection deals with, at the same address.
struct ResultSet::Impl : detail::OpenStream
{
    explicit Impl(Connection *connection = nullptr) : OpenStream(connection)
    {
        if (connection)
            dialect = connection->dialect();
    }
    ~Impl() override
    {
        // Ends the engine's read when a stream is dropped before its last row.
        if (query)
            query->finish();
    }

    Cursor cursor = Cursor::Client;
    QString statement;
    Dialect dialect{Engine::SQLite};
    QStringList columns;
    QHash<QString, int> index; // lower-cased name -> column
    std::unique_ptr<QSqlQuery> query; // a stream still open on the engine
    QList<QVariantList> rows;          // client rows, or what was buffered of a stream
    // Used by Client results: -1 is before the first row, rows.size() is after the last.
    int position = -1;
    QVariantList current;
    bool valid = false;

    void setColumns(const QStringList &names)
    {
        columns = names;
        index.clear();
        for (int i = names.size() - 1; i >= 0; --i)
            index.insert(names.at(i).toLower(), i); // the first of two equal names wins
    }

    // One row from the engine into `row`; false at the end. A driver error is not the end of the rows.
    bool fetch(QVariantList &row)
    {
        if (!query)
            return false;
        if (query->next()) {
            row.clear();
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row.append(query->value(i));
            return true;
        }
        // Copied before the query goes, because next() returns false both at the end and on a
        // failure. The stream is released before the throw, so a failed read does not stay open on
        // the connection.
        const QSqlError error = query->lastError();
        query->finish();
        query.reset();
        release();
        if (error.type() != QSqlError::NoError)
            throw dialect.error(error, statement);
        return false;
    }

    // Appends behind rows that are already buffered, which keeps their order. A driver error in
    // `fetch` passes through to the caller.
    void bufferRest() override
    {
        QVariantList row;
        while (fetch(row))
            rows.append(row);
        query.reset();
        // `fetch` has already released the stream when it reached the end, so release must accept
        // being called again.
        release();
    }
};

ResultSet::ResultSet() : d(std::make_unique<Impl>()) {}

ResultSet::ResultSet(std::unique_ptr<QSqlQuery> query, Cursor cursor, const QString &statement, Connection *connection)
    : d(std::make_unique<Impl>(cursor == Cursor::Forward ? connection : nullptr))
{
    d->cursor = cursor;
    d->statement = statement;
    // Impl was given no connection for a Client cursor, so the dialect is set here, before
    // bufferRest may need it to word a driver error.
    if (connection)
        d->dialect = connection->dialect();
    const QSqlRecord record = query->record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    // Must come before bufferRest: `fetch` reads as many values as there are columns, so without
    // the names the rows would be empty.
    d->setColumns(names);
    d->query = std::move(query);
    if (cursor == Cursor::Client)
        d->bufferRest();
}

ResultSet ResultSet::fromRows(const QStringList &columns, const QList<QVariantList> &rows)
{
    // A default ResultSet has a Client cursor and stands before the first row, so the caller
    // starts with next().
    ResultSet rs;
    rs.d->setColumns(columns);
    rs.d->rows = rows;
    return rs;
}

ResultSet ResultSet::fromRows(const QStringList &columns, QList<QVariantList> &&rows, const QString &statement,
                             const Dialect &dialect)
{
    ResultSet rs;
    rs.d->setColumns(columns);
    rs.d->rows = std::move(rows);
    rs.d->statement = statement;
    rs.d->dialect = dialect;
    return rs;
}

// Reads the remaining rows of a query that stays the caller's; the query is neither finished nor
// kept.
ResultSet ResultSet::readAll(QSqlQuery &query, const QString &statement, const Dialect &dialect)
{
    const QSqlRecord record = query.record();
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row.append(query.value(i));
        rows.append(std::move(row));
    }
    // next() also returns false on a failure; without this test a broken read would pass for a
    // complete, shorter result.
    if (query.lastError().type() != QSqlError::NoError)
        throw dialect.error(query.lastError(), statement);
    ResultSet rs = fromRows(names, rows);
    rs.d->statement = statement;
    rs.d->dialect = dialect;
    return rs;
}

// Defaulted here, where Impl is complete and can be destroyed. A moved-from ResultSet has no Impl
// left and may only be destroyed or assigned to.
ResultSet::~ResultSet() = default;
ResultSet::ResultSet(ResultSet &&) noexcept = default;
ResultSet &ResultSet::operator=(ResultSet &&) noexcept = default;

bool ResultSet::next()
{
    if (d->cursor == Cursor::Forward) {
        // Rows buffered when another statement interrupted the stream come first, then the engine's.
        if (!d->rows.isEmpty()) {
            d->current = d->rows.takeFirst();
            d->valid = true;
            return true;
        }
        d->valid = d->fetch(d->current);
        // At the end `fetch` leaves the row as it was, so the last one is cleared here.
        if (!d->valid)
            d->current.clear();
        return d->valid;
    }
    return seek(d->position + 1);
}

bool ResultSet::seek(int row)
{
    if (d->cursor != Cursor::Client)
        throw DbError(QStringLiteral("Operation is not allowed on a forward-only result set."), QStringLiteral("3251"),
                      d->statement);
    // Clamped to one step outside the rows: with three rows, seek(10) stops at 3 and seek(-5) at
    // -1. Repeated next() calls past the end therefore stay at 3.
    d->position = qBound(-1, row, int(d->rows.size()));
    d->valid = d->position >= 0 && d->position < d->rows.size();
    d->current = d->valid ? d->rows.at(d->position) : QVariantList();
    return d->valid;
}

int ResultSet::rowCount() const
{
    // A forward result cannot know its count before it is read through, so it answers -1.
    return d->cursor == Cursor::Client ? int(d->rows.size()) : -1;
}

bool ResultSet::isValid() const { return d->valid; }
Cursor ResultSet::cursor() const { return d->cursor; }
int ResultSet::columnCount() const { return int(d->columns.size()); }
// A position outside the columns gives an empty name, whereas `columnIndex` throws for an unknown
// name.
QString ResultSet::columnName(int column) const { return d->columns.value(column); }
QStringList ResultSet::columnNames() const { return d->columns; }
bool ResultSet::hasColumn(const QString &name) const { return d->index.contains(name.toLower()); }

int ResultSet::columnIndex(const QString &name) const
{
    const auto it = d->index.constFind(name.toLower());
    if (it == d->index.constEnd())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                     "ordinal: %1")
                          .arg(name),
                      QStringLiteral("3265"), d->statement);
    return *it;
}

QVariant ResultSet::value(int column) const
{
    if (!d->valid)
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                      QStringLiteral("3021"), d->statement);
    // Tested against the row and not the column list, since rows handed to `fromRows` may be
    // shorter than their names.
    if (column < 0 || column >= d->current.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                     "ordinal: %1")
                          .arg(column),
                      QStringLiteral("3265"), d->statement);
    return d->current.at(column);
}

// The name is looked up first, so an unknown column is reported even when there is no current row.
QVariant ResultSet::value(const QString &column) const { return value(columnIndex(column)); }
bool ResultSet::isNull(const QString &column) const { return value(column).isNull(); }
QString ResultSet::text(const QString &column) const { return value::text(value(column)); }
QString ResultSet::text(int column) const { return value::text(value(column)); }
int ResultSet::integer(const QString &column) const { return value::integer(value(column)); }
qint64 ResultSet::integer64(const QString &column) const { return value::integer64(value(column)); }
double ResultSet::number(const QString &column) const { return value::number(value(column)); }
bool ResultSet::flag(const QString &column) const { return value::flag(value(column)); }
QDateTime ResultSet::dateTime(const QString &column) const { return value::dateTime(value(column)); }

QVariantList ResultSet::row() const
{
    // Without a current row this gives an empty list, where `value` would throw.
    return d->valid ? d->current : QVariantList();
}

ResultSet ResultSet::toClient()
{
    // The result itself is moved out, position included, so this object must not be read
    // afterwards.
    if (d->cursor == Cursor::Client)
        return std::move(*this);
    QList<QVariantList> rows;
    // The current row has already left the stream and is put back in front. Called on row 2 of 5,
    // the new result holds rows 2 to 5 and stands before the first of them.
    if (d->valid)
        rows.append(d->current);
    d->bufferRest();
    rows.append(d->rows);
    d->rows.clear();
    d->valid = false;
    return fromRows(d->columns, rows);
}

ResultSet ResultSet::copy() const
{
    // Takes the rows held in memory and starts before the first of them, whatever the position
    // here. For a Forward result, neither the current row nor rows still on the engine are among
    // them.
    ResultSet rs = fromRows(d->columns, d->rows);
    rs.d->statement = d->statement;
    rs.d->dialect = d->dialect;
    return rs;
}

} // namespace db
