/*
 * Sets the time an action of the program takes against the time the engine alone needs for the
 * same statements. StatementRecorder listens on the handles of the program's open connections
 * while the action runs once, through SQLite's trace callback or libpq's trace stream, and turns
 * what it hears into statement texts with their values. RawEngine opens a connection of its own
 * and replays that list through the C interface, keeping prepared statements by their text.
 * timeLaps joins the two: it records first, warms the engine up, then times program and engine in
 * turn and keeps the median of each lap. Recording has to be stopped before the list can be
 * replayed.
 */
#include "EngineBaseline.h"

#include "BenchFigures.h"
#include "Connection.h"
#include "ProcedureRegistry.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// The engine handles (sqlite3* or PGconn*) of the program's open connections to the database of
// `settings`, found through the driver as the program itself finds them.
QList<void *> engineHandles(const db::ConnectionSettings &settings)
{
    // Qt's PostgreSQL driver names the handle by libpq's struct.
    const QList<QByteArray> typeNames = settings.engine == db::Engine::SQLite ? QList<QByteArray>{"sqlite3*"}
                                                                            : QList<QByteArray>{"PGconn*", "pg_conn*"};
    QList<void *> handles;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a closed connection merely because it is looked up here.
        const QSqlDatabase database = QSqlDatabase::database(name, false);
        if (!database.isOpen())
            continue;
        const bool same = settings.engine == db::Engine::SQLite
                              ? database.databaseName() == settings.sqlitePath
                              : database.databaseName() == settings.database && database.hostName() == settings.host;
        // The variant holds the handle pointer itself, so constData() is the address of that
        // pointer and one dereference gives the handle. The cast holds only for the type names
        // listed above, which is why they are compared first.
        const QVariant handle = database.driver()->handle();
        if (same && handle.isValid() && typeNames.contains(QByteArray(handle.typeName())))
            handles.append(*static_cast<void *const *>(handle.constData()));
    }
    return handles;
}

// A literal as sqlite3_expanded_sql() writes a bound value: NULL, an integer, a real (always with a
// point or an exponent), a quoted text or x'...' bytes. Moves `e` past it.
bool readSqliteLiteral(const char *&e, QVariant &value)
{
    if (qstrncmp(e, "NULL", 4) == 0) {
        value = QVariant();
        e += 4;
        return true;
    }
    if (*e == '\'') {
        QByteArray text;
        for (++e; *e; ++e) {
            // A doubled quote stands for one quote in the text: at 'it''s' the first of the pair
            // is skipped and the second appended, giving it's. A quote with anything else behind
            // it ends the literal.
            if (*e == '\'') {
                if (e[1] != '\'')
                    break;
                ++e;
            }
            text.append(*e);
        }
        // The loop also ends at the closing NUL, which means the literal was never finished.
        if (*e != '\'')
            return false;
        ++e;
        value = QString::fromUtf8(text);
        return true;
    }
    if ((*e == 'x' || *e == 'X') && e[1] == '\'') {
        const char *end = std::strchr(e + 2, '\'');
        if (!end)
            return false;
        value = QByteArray::fromHex(QByteArray(e + 2, int(end - e - 2)));
        e = end + 1;
        return true;
    }
    const char *start = e;
    bool real = false;
    // The test of *e comes first because strchr() also finds the terminating NUL and would run
    // past the end of the text.
    while (*e && (std::isdigit(static_cast<unsigned char>(*e)) || std::strchr("+-.eEInfa", *e))) {
        // Anything but a digit or a minus makes the number a real: -12 stays an integer, 1.0 and
        // 1e+20 become doubles. runSqlite() binds by this type, so the engine compares the same
        // kind of value as the program did.
        real = real || (!std::isdigit(static_cast<unsigned char>(*e)) && *e != '-');
        ++e;
    }
    if (e == start)
        return false;
    const QByteArray number(start, int(e - start));
    value = real ? QVariant(number.toDouble()) : QVariant(number.toLongLong());
    return true;
}

// The values bound to the markers of `sql`, read from its expanded text, which is the same text with
// each marker written as its value.
bool readBoundValues(const QByteArray &sql, const char *expanded, QVariantList &values)
{
    // Two cursors move together, s through the statement and e through its expansion. For "a=:0
    // AND b=:1" and "a=5 AND b='x'" they agree up to the first marker, where 5 is read from e and
    // the name skipped in s, and so on to the values 5 and x.
    const char *s = sql.constData();
    const char *e = expanded;
    char quote = 0;
    QSet<QByteArray> seen;
    while (*s) {
        // Inside quotes nothing counts as a marker, so a question mark in a text is compared like
        // any other character. A doubled quote closes and reopens the state at once, which comes
        // to the same.
        if (quote) {
            if (*s == quote)
                quote = 0;
        } else if (*s == '\'' || *s == '"' || *s == '`') {
            quote = *s;
        } else if (*s == '[') {
            // A bracketed name closes with another character than it opens with, so the closing
            // one is what is remembered.
            quote = ']';
        } else if (*s == '?' || ((*s == ':' || *s == '@' || *s == '$') && (std::isalnum(static_cast<unsigned char>(s[1])) || s[1] == '_'))) {
            // "?", "?NNN", or a name (Qt's driver names the markers :0, :1, ...); a name met again is the
            // same value.
            const char *name = s;
            for (++s; std::isalnum(static_cast<unsigned char>(*s)) || *s == '_';)
                ++s;
            const QByteArray marker(name, int(s - name));
            QVariant value;
            if (!readSqliteLiteral(e, value))
                return false;
            // Each bare "?" is a parameter of its own, while a repeated name shares one: "a=:0 OR
            // b=:0" gives one value, not two. The literal is still read each time, since e has to
            // move past it.
            if (marker == "?" || !seen.contains(marker))
                values.append(value);
            seen.insert(marker);
            continue;
        }
        // Outside the markers both texts must be identical; a difference means the cursors are out
        // of step and the values read so far cannot be relied on.
        if (*s != *e)
            return false;
        ++s;
        ++e;
    }
    return *e == 0;
}

// The values Qt's PostgreSQL driver writes into "EXECUTE name (v1, v2, ...)": NULL, TRUE or FALSE,
// numbers, and quoted texts, some with a type before them (TIMESTAMP WITH TIME ZONE '...') or a cast
// after ('...'::bytea). Each goes to the prepared statement as text, as pgbench sends its values.
bool readExecuteValues(const QByteArray &list, QVariantList &values)
{
    const char *p = list.constData();
    const char *end = p + list.size();
    const auto skipSpaces = [&] {
        while (p < end && *p == ' ')
            ++p;
    };
    for (;;) {
        skipSpaces();
        // An empty list, as from an EXECUTE without parentheses, ends here with no values.
        if (p >= end)
            return true;
        // Letters and blanks are taken together so that a type of several words before a quoted
        // text is swallowed whole. What follows the word decides whether it was such a type or a
        // value like NULL or TRUE.
        const char *wordStart = p;
        while (p < end && (std::isalpha(static_cast<unsigned char>(*p)) || *p == ' '))
            ++p;
        const QByteArray word = QByteArray(wordStart, int(p - wordStart)).trimmed();
        if (p < end && *p == '\'') {
            QByteArray text;
            for (++p; p < end; ++p) {
                if (*p == '\'') {
                    if (p + 1 >= end || p[1] != '\'')
                        break;
                    ++p;
                }
                text.append(*p);
            }
            if (p >= end)
                return false;
            ++p;
            // The cast is dropped up to the next comma; the server works out the parameter's type
            // when the statement is prepared.
            if (p + 1 < end && p[0] == ':' && p[1] == ':')
                while (p < end && *p != ',')
                    ++p;
            values.append(QString::fromUtf8(text));
        } else if (word == "NULL") {
            values.append(QVariant());
        } else if (!word.isEmpty()) {
            values.append(QString::fromLatin1(word).toLower());
        } else {
            const char *start = p;
            while (p < end && *p != ',')
                ++p;
            // Numbers stay as the text the driver wrote, so no digit is lost by a conversion on
            // the way.
            values.append(QString::fromLatin1(QByteArray(start, int(p - start)).trimmed()));
        }
        skipSpaces();
        if (p >= end)
            return true;
        if (*p != ',')
            return false;
        ++p;
    }
}

// "PREPARE name AS text": the name and the text.
std::pair<QByteArray, QByteArray> splitPrepare(const QByteArray &statement)
{
    // The first " AS " ends the name, so column aliases further on stay in the text. In "PREPARE
    // p1 AS SELECT 1" it is at 10, the name is the two characters from 8, and the text starts at
    // 14.
    const qsizetype as = statement.indexOf(" AS ");
    if (!statement.startsWith("PREPARE ") || as < 0)
        return {};
    return {statement.mid(8, as - 8).trimmed(), statement.mid(as + 4)};
}

// SQLite answers this from the compiled statement, so a write is refused after it is prepared and
// before its first step.
void requireReadOnly(sqlite3_stmt *stmt, const QByteArray &sql)
{
    // A write run again would change the hospital the next run reads.
    if (!sqlite3_stmt_readonly(stmt))
        throw std::runtime_error("The engine runs reads only, not: " + sql.left(120).toStdString());
}

// The folding that the program's searches and indexes use, as its connection defines it.
void foldText(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched as UTF-16 before its size is asked for, because the size is that of the
    // converted form. It is in bytes, hence the halving.
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
    QString folded = QString::fromUtf16(text, sqlite3_value_bytes16(argv[0]) / 2).toLower();
    // The final sigma becomes the ordinary one, so a Greek word matches whether or not the letter
    // stands at its end.
    folded.replace(QChar(0x03C2), QChar(0x03C3));
    // SQLITE_TRANSIENT makes SQLite copy the text, which is gone when this function returns.
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

// A database function of the hospital: its SQL body run with the call's arguments, first column of
// the first row.
struct SqlFunction
{
    // The connection the function is registered on, so its body sees the same database as the
    // calling statement.
    sqlite3 *db;
    QByteArray sql;
};

// Prepares the body anew for each call and finalizes it at the end, so a function that calls
// another, or itself, never steps a statement already in use. A body without a row gives NULL, and
// an error in it becomes the error of the calling statement.
void runSqlFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *f = static_cast<const SqlFunction *>(sqlite3_user_data(context));
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(f->db, f->sql.constData(), int(f->sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(f->db), -1);
        return;
    }
    // A body may use fewer parameters than the function declares, and binding past the last one
    // would be an error.
    for (int i = 0; i < argc && i < sqlite3_bind_parameter_count(stmt); ++i)
        sqlite3_bind_value(stmt, i + 1, argv[i]);
    const int rc = sqlite3_step(stmt);
    // The value belongs to the statement; sqlite3_result_value() copies it, so this has to come
    // before the finalize.
    if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(context);
    else
        sqlite3_result_error(context, sqlite3_errmsg(f->db), -1);
    sqlite3_finalize(stmt);
}

} // namespace

// --- recording ---------------------------------------------------------------------------------------

struct StatementRecorder::Impl
{
    explicit Impl(db::Connection &c) : program(c), engine(c.engine()) {}

    db::Connection &program;
    db::Engine engine;
    QList<void *> handles;
    bool recording = false;
    QList<SentStatement> sent;
    // Gathered here and thrown by stop(), because the SQLite callback is called from inside the C
    // library, where no exception may pass.
    QStringList failures;
    // PostgreSQL: one trace stream per connection, written into memory that the stream keeps moving.
    struct Trace
    {
        PGconn *conn = nullptr;
        FILE *stream = nullptr;
        char *buffer = nullptr;
        size_t size = 0;
    };
    // Held by pointer because open_memstream() keeps the addresses of buffer and size, which must
    // not move when the vector grows.
    std::vector<std::unique_ptr<Trace>> traces;

    // Called by SQLite as a statement starts. A text beginning with "--" is how SQLite reports a
    // trigger, whose work belongs to the statement that fired it, so it is not recorded.
    static int onSqliteTrace(unsigned type, void *context, void *p, void *x)
    {
        auto *self = static_cast<Impl *>(context);
        const auto *text = static_cast<const char *>(x);
        if (type != SQLITE_TRACE_STMT || !self->recording || (text && text[0] == '-' && text[1] == '-'))
            return 0;
        auto *stmt = static_cast<sqlite3_stmt *>(p);
        sqlite3 *database = sqlite3_db_handle(stmt);
        for (sqlite3_stmt *other = sqlite3_next_stmt(database, nullptr); other; other = sqlite3_next_stmt(database, other))
            if (other != stmt && sqlite3_stmt_busy(other))
                return 0; // run by a database function inside another statement
        SentStatement s;
        s.sql = sqlite3_sql(stmt);
        char *expanded = sqlite3_expanded_sql(stmt);
        // The statement is appended even when its values cannot be read; stop() then throws, so
        // such a list is never handed out.
        if (!expanded || !readBoundValues(s.sql, expanded, s.params))
            self->failures.append(QString::fromUtf8(s.sql.left(120)));
        sqlite3_free(expanded);
        self->sent.append(s);
        return 0;
    }

    // The Query messages of a libpq trace ("F <length> Query "text""), in order.
    static QList<QByteArray> queries(const QByteArray &trace, bool &otherProtocol)
    {
        // Matches the start of a message sent by the client, at the beginning of a line and
        // without a timestamp before it, up to the quote that opens the statement text.
        static const QRegularExpression query(QStringLiteral("(?:^|\\n)F\\t(\\d+)\\t(Query|Parse)\\t \""));
        QList<QByteArray> texts;
        // Latin-1 gives one character for each byte, so the positions of a match are also byte
        // positions in the trace, even with UTF-8 in a statement.
        const QString asText = QString::fromLatin1(trace);
        qsizetype from = 0;
        for (QRegularExpressionMatch m = query.match(asText, from); m.hasMatch(); m = query.match(asText, from)) {
            if (m.captured(2) == u"Parse") {
                otherProtocol = true;
                from = m.capturedEnd();
                continue;
            }
            // For "SELECT 1" the message length is 13: four bytes of length word, eight of text,
            // one NUL; 13 - 5 gives the eight.
            const int length = m.captured(1).toInt() - 5; // less the length word and the closing NUL
            texts.append(trace.mid(m.capturedEnd(), length));
            // The search goes on behind the text, so a statement with line breaks that look like
            // trace lines is not taken apart.
            from = m.capturedEnd() + length;
        }
        return texts;
    }

    // The statements of a trace: executions by prepared name with their values written out (the
    // name empty for a plain statement), and the texts of the statements prepared in it.
    void readTrace(const QByteArray &trace, QList<std::pair<QByteArray, QByteArray>> &executed,
                   QHash<QByteArray, QByteArray> &preparedTexts)
    {
        bool otherProtocol = false;
        for (const QByteArray &q : queries(trace, otherProtocol)) {
            if (q.startsWith("PREPARE ")) {
                const auto [name, text] = splitPrepare(q);
                preparedTexts.insert(name, text);
            } else if (q.startsWith("EXECUTE ")) {
                const qsizetype open = q.indexOf('(');
                // "EXECUTE p1 (5, 'a')" gives the name p1 and the values "5, 'a'". The last
                // closing parenthesis ends the list, so one inside a quoted value does no harm.
                const QByteArray name = (open < 0 ? q.mid(8) : q.mid(8, open - 8)).trimmed();
                executed.append({name, open < 0 ? QByteArray() : q.mid(open + 1, q.lastIndexOf(')') - open - 1)});
            } else if (!q.startsWith("DEALLOCATE")) {
                executed.append({QByteArray(), q});
            }
        }
        if (otherProtocol)
            failures.append(QStringLiteral("a statement sent by the extended protocol"));
    }

    // On PostgreSQL the whole trace so far is read again for each call. The flush is needed first,
    // since the memory stream updates its buffer and size only then.
    int sentSoFar()
    {
        if (engine == db::Engine::SQLite)
            return int(sent.size());
        QList<std::pair<QByteArray, QByteArray>> executed;
        QHash<QByteArray, QByteArray> preparedTexts;
        for (const std::unique_ptr<Trace> &t : traces) {
            std::fflush(t->stream);
            readTrace(QByteArray(t->buffer, qsizetype(t->size)), executed, preparedTexts);
        }
        return int(executed.size());
    }

    void stopPostgres()
    {
        QHash<QByteArray, QByteArray> preparedTexts;
        QList<std::pair<QByteArray, QByteArray>> executed;
        for (const std::unique_ptr<Trace> &t : traces) {
            // libpq must let go of the stream before it is closed. The close brings buffer and
            // size up to date for the last time, and the buffer is then freed here.
            PQuntrace(t->conn);
            std::fclose(t->stream);
            readTrace(QByteArray(t->buffer, qsizetype(t->size)), executed, preparedTexts);
            std::free(t->buffer);
        }
        // No connection is traced any more, so the query that follows does not get into the
        // recording.
        traces.clear();
        // Statements the program prepared before recording began are still prepared in its session.
        db::ResultSet rs = program.query(QStringLiteral("SELECT name, statement FROM pg_prepared_statements"));
        while (rs.next()) {
            const QByteArray name = rs.text(0).toUtf8();
            // A text seen in the trace goes before the one the session reports, and the view gives
            // the whole PREPARE statement, which is split in the same way.
            if (!preparedTexts.contains(name))
                preparedTexts.insert(name, splitPrepare(rs.text(1).toUtf8()).second);
        }
        for (const auto &[name, values] : executed) {
            SentStatement s;
            // An empty name marks a statement sent as plain text, with its values already in it;
            // runPostgres() then sends it unprepared.
            if (name.isEmpty()) {
                s.sql = values;
                s.prepared = false;
            } else {
                s.sql = preparedTexts.value(name);
                if (s.sql.isEmpty() || !readExecuteValues(values, s.params))
                    failures.append(QString::fromUtf8(name + " (" + values.left(80) + ")"));
            }
            sent.append(s);
        }
    }
};

// The handles are looked up once, here; a connection opened later is not listened to.
StatementRecorder::StatementRecorder(db::Connection &program) : d(new Impl(program))
{
    d->handles = engineHandles(program.settings());
    if (d->handles.isEmpty())
        throw std::runtime_error("The program's connection to the engine is not open.");
}

// Tracing must not outlive the recorder, because the SQLite callback holds a pointer to its Impl.
// What stop() throws is dropped, since a destructor must not let an exception out.
StatementRecorder::~StatementRecorder()
{
    if (d->recording)
        try {
            stop();
        } catch (const std::exception &) {
        }
}

void StatementRecorder::start()
{
    d->sent.clear();
    d->failures.clear();
    d->recording = true;
    for (void *handle : std::as_const(d->handles)) {
        if (d->engine == db::Engine::SQLite) {
            sqlite3_trace_v2(static_cast<sqlite3 *>(handle), SQLITE_TRACE_STMT, &Impl::onSqliteTrace, d.get());
        } else {
            auto t = std::make_unique<Impl::Trace>();
            t->conn = static_cast<PGconn *>(handle);
            t->stream = open_memstream(&t->buffer, &t->size);
            PQtrace(t->conn, t->stream);
            // Without timestamps each line begins with the sender's letter, as the pattern in
            // queries() expects. libpq wants the flags set after PQtrace().
            PQsetTraceFlags(t->conn, PQTRACE_SUPPRESS_TIMESTAMPS);
            d->traces.push_back(std::move(t));
        }
    }
}

int StatementRecorder::sentSoFar()
{
    return d->recording ? d->sentSoFar() : 0;
}

QList<SentStatement> StatementRecorder::stop()
{
    d->recording = false;
    if (d->engine == db::Engine::SQLite)
        for (void *handle : std::as_const(d->handles))
            sqlite3_trace_v2(static_cast<sqlite3 *>(handle), 0, nullptr, nullptr);
    else
        d->stopPostgres();
    // Thrown only after tracing has ended, so the program's connections are left untraced even
    // when the recording fails.
    if (!d->failures.isEmpty())
        throw std::runtime_error("Statements whose values cannot be read back: "
                                 + d->failures.join(QStringLiteral("; ")).toStdString());
    if (qEnvironmentVariableIsSet("SURGIVANT_BENCH_SHOW_STATEMENTS"))
        for (const SentStatement &s : std::as_const(d->sent))
            std::printf("  sent (%lld values): %s\n", static_cast<long long>(s.params.size()), s.sql.left(160).constData());
    return d->sent;
}

// --- the engine alone ----------------------------------------------------------------------------------

struct RawEngine::Impl
{
    explicit Impl(db::Engine e) : engine(e) {}

    db::Engine engine;
    // Just one of the two is set, according to the engine, and fail() takes its message from that
    // one.
    sqlite3 *lite = nullptr;
    PGconn *pg = nullptr;
    QHash<QByteArray, sqlite3_stmt *> statements; // SQLite, by text
    QHash<QByteArray, QByteArray> names;          // PostgreSQL: prepared statement name by text
    // Volatile, so the compiler cannot leave out reading the values as work without a result.
    volatile qint64 bytesRead = 0;

    [[noreturn]] void fail(const QByteArray &sql) const
    {
        const char *message = lite ? sqlite3_errmsg(lite) : PQerrorMessage(pg);
        throw std::runtime_error(std::string(message) + " in: " + sql.left(160).toStdString());
    }

    void sqliteExec(const QByteArray &sql)
    {
        if (sqlite3_exec(lite, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }

    int runSqlite(const SentStatement &s)
    {
        // A reference into the cache: preparing fills the entry itself, and later runs with the
        // same text skip both the preparing and the read-only check.
        sqlite3_stmt *&stmt = statements[s.sql];
        if (!stmt) {
            if (sqlite3_prepare_v3(lite, s.sql.constData(), int(s.sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                fail(s.sql);
            requireReadOnly(stmt, s.sql);
        }
        for (int i = 0; i < s.params.size(); ++i) {
            const QVariant &v = s.params.at(i);
            int rc;
            if (v.isNull()) {
                rc = sqlite3_bind_null(stmt, i + 1);
            } else if (v.typeId() == QMetaType::LongLong) {
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            } else if (v.typeId() == QMetaType::Double) {
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
            } else if (v.typeId() == QMetaType::QByteArray) {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            } else {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                fail(s.sql);
        }
        int rows = 0;
        int rc;
        const int columns = sqlite3_column_count(stmt);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int col = 0; col < columns; ++col) {
                // Asking for the text makes SQLite convert the value, and only then is the byte
                // count that of the text. Every column is fetched, so the engine's time includes
                // handing over the result.
                sqlite3_column_text(stmt, col);
                bytesRead = bytesRead + sqlite3_column_bytes(stmt, col);
            }
            ++rows;
        }
        if (rc != SQLITE_DONE)
            fail(s.sql);
        // A stepped statement takes no new bindings until it is reset, and the next run with this
        // text uses it again.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rows;
    }

    int runPostgres(const SentStatement &s)
    {
        PGresult *result;
        if (!s.prepared) {
            result = PQexec(pg, s.sql.constData());
        } else {
            QByteArray &name = names[s.sql];
            if (name.isEmpty()) {
                // The lookup has already added the entry, so the size counts it: the first
                // statement is raw_1, the next raw_2.
                name = "raw_" + QByteArray::number(names.size());
                PGresult *prepared = PQprepare(pg, name.constData(), s.sql.constData(), 0, nullptr);
                const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
                PQclear(prepared);
                if (!ok) {
                    name.clear();
                    fail(s.sql);
                }
            }
            // The byte arrays own the texts that the pointer list refers to, so they have to live
            // until the execution returns. NULL goes as a null pointer, which keeps it apart from
            // an empty text.
            QList<QByteArray> texts;
            QList<const char *> values;
            for (const QVariant &v : s.params)
                texts.append(v.isNull() ? QByteArray() : v.toString().toUtf8());
            for (qsizetype i = 0; i < s.params.size(); ++i)
                values.append(s.params.at(i).isNull() ? nullptr : texts.at(i).constData());
            result = PQexecPrepared(pg, name.constData(), int(values.size()), values.constData(), nullptr, nullptr, 0);
        }
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            // The message fail() reads belongs to the connection, so the result can be freed
            // first.
            PQclear(result);
            fail(s.sql);
        }
        const int rows = PQntuples(result);
        const int columns = PQnfields(result);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col)
                bytesRead = bytesRead + PQgetlength(result, row, col) + (PQgetvalue(result, row, col)[0] != 0);
        PQclear(result);
        return rows;
    }
};

RawEngine::RawEngine(const db::ConnectionSettings &settings, db::Connection &program) : d(new Impl(settings.engine))
{
    if (settings.engine == db::Engine::SQLite) {
        const QByteArray path = settings.sqlitePath.toUtf8();
        // Opened without the create flag, so a wrong path is an error instead of a new, empty
        // database.
        if (sqlite3_open_v2(path.constData(), &d->lite, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            d->fail(path);
        sqlite3_busy_timeout(d->lite, 5000);
        // The program's session: its page cache, and the functions its statements and indexes call.
        const int cachePages = db::value::integer(program.scalar(QStringLiteral("PRAGMA cache_size")));
        d->sqliteExec("PRAGMA cache_size=" + QByteArray::number(cachePages));
        d->sqliteExec("PRAGMA synchronous=NORMAL");
        // Declared deterministic because SQLite accepts no other function in the expression of an
        // index.
        if (sqlite3_create_function_v2(d->lite, "surgivant_fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, &foldText, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            d->fail("surgivant_fold");
        // The bodies number their parameters $1, $2; SQLite's ?1, ?2 keep those numbers, so
        // runSqlFunction() can bind by position.
        static const QRegularExpression dollar(QStringLiteral("\\$(\\d+)"));
        for (const db::DatabaseFunction &f : program.procedures().functions()) {
            QString body = program.dialect().mapStatement(f.body);
            body.replace(dollar, QStringLiteral("?\\1"));
            const QByteArray name = program.dialect().objectName(f.database, f.name).toUtf8();
            // SQLite owns the SqlFunction from here on and calls the deleter when the connection
            // closes, or at once if the registration fails.
            if (sqlite3_create_function_v2(d->lite, name.constData(), int(f.paramTypes.size()), SQLITE_UTF8,
                                           new SqlFunction{d->lite, body.toUtf8()}, &runSqlFunction, nullptr, nullptr,
                                           [](void *p) { delete static_cast<SqlFunction *>(p); })
                != SQLITE_OK)
                d->fail(name);
        }
        return;
    }
    QByteArray conninfo = "host='" + settings.host.toUtf8() + "' port=" + QByteArray::number(settings.port) + " dbname='"
                          + settings.database.toUtf8() + "' user='" + settings.user.toUtf8() + "'";
    d->pg = PQconnectdb(conninfo.constData());
    if (PQstatus(d->pg) != CONNECTION_OK)
        d->fail(conninfo);
    // The program's session settings, which decide how dates travel as text.
    for (const char *setting : {"SET client_min_messages TO WARNING", "SET DateStyle TO ISO, MDY"})
        d->runPostgres({setting, {}, false});
}

RawEngine::~RawEngine()
{
    // The prepared statements go before the connection they belong to.
    for (sqlite3_stmt *stmt : std::as_const(d->statements))
        sqlite3_finalize(stmt);
    if (d->lite)
        sqlite3_close_v2(d->lite);
    if (d->pg)
        PQfinish(d->pg);
}

// Each entry of lapEnds is a count from the start, not the length of its lap: with {3, 5} the
// first three statements run, the clock is read, then two more run and it is read again. The times
// also count from the start, as Laps::lap() takes them, so the two sides compare directly.
QList<double> RawEngine::runLaps(const QList<SentStatement> &statements, const QList<int> &lapEnds)
{
    QList<double> laps;
    QElapsedTimer timer;
    timer.start();
    qsizetype next = 0;
    for (qsizetype lap = 0; lap < lapEnds.size(); ++lap) {
        for (; next < lapEnds.at(lap) && next < statements.size(); ++next)
            d->engine == db::Engine::SQLite ? d->runSqlite(statements.at(next)) : d->runPostgres(statements.at(next));
        laps.append(timer.nsecsElapsed() / 1e6);
    }
    return laps;
}

int RawEngine::run(const QList<SentStatement> &statements)
{
    int rows = 0;
    for (const SentStatement &s : statements)
        rows += d->engine == db::Engine::SQLite ? d->runSqlite(s) : d->runPostgres(s);
    return rows;
}

void Laps::lap()
{
    // The time is read before the recorder is asked, so the counting does not fall into the lap
    // just ended.
    m_ms.append(m_timer.nsecsElapsed() / 1e6);
    if (m_recorder)
        m_sent.append(m_recorder->sentSoFar());
}

QList<Timing> timeLaps(db::Connection &program, RawEngine &engine, int runs, const std::function<void(Laps &)> &action,
                       const std::function<void()> &after)
{
    StatementRecorder recorder(program);
    Laps recorded;
    recorded.m_recorder = &recorder;
    recorder.start();
    recorded.m_timer.start();
    action(recorded);
    // Stopped before the clean-up runs, so the statements of `after` are not charged to the
    // engine.
    const QList<SentStatement> sent = recorder.stop();
    if (after)
        after();
    const qsizetype laps = recorded.m_ms.size();
    QList<Timing> timings(laps);
    for (qsizetype i = 0; i < laps; ++i) {
        timings[i].statements = recorded.m_sent.at(i);
        // Each lap replays everything from the first statement, so its rows are cumulative like
        // its time: with lap ends 3 and 5 the second lap counts the rows of all five.
        timings[i].rows = engine.run(sent.mid(0, recorded.m_sent.at(i))); // prepares its statements outside the clock
    }
    QList<QList<double>> programRuns(laps);
    QList<QList<double>> engineRuns(laps);
    for (int run = 0; run < runs; ++run) {
        Laps timed;
        timed.m_timer.start();
        action(timed);
        // The figures are matched by index, so an action has to call lap() equally often in every
        // run.
        if (timed.m_ms.size() != laps)
            throw std::runtime_error("The action's laps changed from one run to the next.");
        // Called after the last lap was read, so it is in neither the program's time nor the
        // engine's.
        if (after)
            after();
        // The engine runs the statements once through, as the program sent them, timed at the same laps.
        const QList<double> engineLaps = engine.runLaps(sent, recorded.m_sent);
        for (qsizetype i = 0; i < laps; ++i) {
            programRuns[i].append(timed.m_ms.at(i));
            engineRuns[i].append(engineLaps.at(i));
        }
    }
    for (qsizetype i = 0; i < laps; ++i) {
        timings[i].programMs = median(programRuns.at(i));
        timings[i].baselineMs = median(engineRuns.at(i));
    }
    return timings;
}

// The case of a single lap, ended right after the action. That one call to lap() is what
// guarantees the list an entry to take.
Timing timeAgainstEngine(db::Connection &program, RawEngine &engine, int runs, const std::function<void()> &action,
                         const std::function<void()> &after)
{
    return timeLaps(
               program, engine, runs,
               [&action](Laps &laps) {
                   action();
                   laps.lap();
               },
               after)
        .first();
}

} // namespace bench
