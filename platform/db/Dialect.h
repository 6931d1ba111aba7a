#pragma once

#include "DbError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlError;

namespace db {

enum class Engine { SQLite, PostgreSQL };

// A piece of a WHERE clause with the values its `?` markers take, in order.
struct Condition
{
    QString sql;
    QVariantList params;
};

// What differs between the engines, in one place: how the hospital's database-qualified names
// (`STATION..tbNurseSetup`, `BUILD_FILE.dbo.fn_X`) become names of the engine, the server clock, row
// limits, date arithmetic and the column types of schema scripts.
class Dialect
{
public:
    explicit Dialect(Engine engine) : m_engine(engine) {}

    Engine engine() const { return m_engine; }

    // The fourteen databases of the hospital server, as code names them.
    static const QStringList &databases();
    static bool isDatabase(const QString &name);

    // The engine's name of `object` in `database`: SQLite keeps every database in one file under a
    // prefix, PostgreSQL gives each database a schema.
    QString objectName(const QString &database, const QString &object) const;
    // The engine's name of a whole database (PostgreSQL schema, SQLite prefix without the separator).
    QString schemaName(const QString &database) const;

    // Rewrites a statement written with hospital names for this engine: qualified names, GETDATE() as
    // the server clock (or the fixed time, when one is set), and FOLDED(expr) as folded(expr).
    QString mapStatement(const QString &sql, const QDateTime &fixedNow = {}) const;

    // Rewrites a schema script: the column types named below become the engine's, then the names are
    // mapped. TEXT compares without regard to case; DATETIME and DATE keep their order as text on
    // SQLite; IDENTITY is an integer key the database assigns.
    //   TEXT, DATETIME, DATE, MONEY, FLOAT, BIT, BLOB, IDENTITY
    QString mapSchema(const QString &script) const;

    // The expression helpers below keep their arguments in the order given, so `?` markers inside them
    // bind in the order of the call.

    // The server's current local time as an SQL expression.
    QString now() const;
    // A literal timestamp of this engine (for a fixed server clock).
    QString timestampLiteral(const QDateTime &t) const;
    // " LIMIT n" clause for the end of a query.
    QString limit(int rows) const;
    // " RETURNING column" for the end of an insert or update: the statement answers with that column of
    // the rows it wrote (both engines; SQLite from 3.35 on).
    QString returning(const QString &column) const;
    // The date-time expression `dateExpr` moved by `daysExpr` days (both SQL expressions).
    QString addDays(const QString &dateExpr, const QString &daysExpr) const;
    // The date-time expression `dateExpr` moved by `minutesExpr` whole minutes (both SQL expressions).
    QString addMinutes(const QString &dateExpr, const QString &minutesExpr) const;
    // Whole days from `fromExpr` to `toExpr` (calendar days, as the hospital server counts them).
    QString dayDiff(const QString &fromExpr, const QString &toExpr) const;
    // The date part (midnight) of a date-time expression.
    QString dateOnly(const QString &dateExpr) const;
    // " FOR UPDATE" where the engine locks the rows a read returns until the transaction ends; empty on
    // SQLite, whose write transactions (BEGIN IMMEDIATE) already hold the whole database.
    QString lockRows() const;

    // Case-blind searches, alike on both engines: the letters of every script folded to lower case (on
    // SQLite by a function of this program's, on PostgreSQL by ICU), so "muñoz" finds "MUÑOZ" and "ß"
    // stays one letter. Folded texts compare by code point.
    //
    // The folded form of a text expression; statements and schema steps write FOLDED(expr) for it, and
    // ordering by it sorts text alike on both engines, without regard to case. No SQLite index or
    // trigger may be built on it: any other SQLite program opening the file lacks the function, so a
    // column that keeps the folded copy of a text is indexed instead.
    QString folded(const QString &expr) const;
    // `expr` as the schemas' TEXT type (case-blind on both engines), so that comparing it with a TEXT
    // column keeps the column's own type and the column's index serves the comparison.
    QString asText(const QString &expr) const;
    // `column` begins with `text`; what the user typed is taken literally (no wildcards) and compared
    // case-blind, as a range of the folded text.
    Condition startsWith(const QString &column, const QString &text) const;
    // The same for a column that holds the folded form of a text itself: a folded copy that the schema
    // keeps beside the text and indexes plainly, so that an index serves the range on both engines.
    Condition startsWithFolded(const QString &foldedColumn, const QString &text) const;
    // `column` holds `text` anywhere, case-blind; the user's % and _ are taken literally.
    Condition contains(const QString &column, const QString &text) const;
    // `text` with the LIKE wildcards and the escape character escaped by the escape character, \.
    static QString escapeLike(const QString &text);

    // The kind of a failure from the engine's native code and message.
    ErrorKind errorKind(const QString &code, const QString &message) const;
    // A driver error as this system's error: the engine's text, its code, the statement and the kind.
    DbError error(const QSqlError &error, const QString &statement) const;

    // The workstation's host name, as the server would see it.
    static QString workstationName();

    // The text form in which date-times travel to and from the database.
    static QString dateTimeText(const QDateTime &t);

private:
    // Every FOLDED(expr) of the text as folded(expr).
    QString expandFolded(const QString &sql) const;

    Engine m_engine;
};

} // namespace db
