/*
 * Cuts SQL text into stretches of code and stretches to be left alone, in one left-to-right scan
 * that the other functions share. Each caller walks the pieces in order and looks for
 * placeholders, semicolons or calls in the code pieces only, so a `?` or `;` inside quotes or a
 * comment never counts. What spans several pieces, such as an open call or an unfinished
 * statement, is carried in local variables from one piece to the next. Nothing is kept between
 * calls apart from two constant patterns.
 */
#include "SqlText.h"

#include <QRegularExpression>

namespace db::sqltext {

namespace {

// Literal covers whatever must not be read as code: strings, quoted identifiers, dollar-quoted
// bodies and comments. Callers tell a comment from the rest by its first two characters.
enum class Kind { Code, Literal };

// The texts keep their delimiters, so joining the pieces in order gives back the input exactly.
struct Piece
{
    Kind kind;
    QString text;
};

// Length of the dollar-quote tag starting at i ("$$" or "$tag$"), 0 when none starts there.
int dollarTagLength(const QString &s, int i)
{
    if (s.at(i) != u'$')
        return 0;
    int j = i + 1;
    while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == u'_'))
        ++j;
    if (j < s.size() && s.at(j) == u'$') {
        // "$1" is a parameter, not a tag.
        if (j > i + 1 && s.at(i + 1).isDigit())
            return 0;
        // Both dollar signs count: `$$` gives 2 and `$tag$` gives 5.
        return j - i + 1;
    }
    return 0;
}

QList<Piece> split(const QString &s)
{
    QList<Piece> pieces;
    QString code;
    auto flushCode = [&] {
        if (!code.isEmpty()) {
            pieces.append({Kind::Code, code});
            code.clear();
        }
    };
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        // Stays -1 while the character at i is plain code; otherwise becomes the position just
        // past the literal.
        int end = -1;
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == close) {
                    // A doubled quote stands for the quote itself and does not close: `'it''s'` is
                    // one piece. A bracketed name ends at its first `]`.
                    if (close != u']' && j + 1 < n && s.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote j stops at n, so the literal takes the rest of the text.
            end = qMin(j + 1, n);
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            // The line break is left to the following code, so it still separates the words around
            // a comment once that is removed.
            int j = s.indexOf(u'\n', i);
            end = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            int j = s.indexOf(QStringLiteral("*/"), i + 2);
            end = j < 0 ? n : j + 2;
        } else if (const int tag = dollarTagLength(s, i); tag > 0) {
            const QString t = s.mid(i, tag);
            int j = s.indexOf(t, i + tag);
            end = j < 0 ? n : j + tag;
        }
        if (end < 0) {
            code.append(c);
            ++i;
        } else {
            flushCode();
            pieces.append({Kind::Literal, s.mid(i, end - i)});
            i = end;
        }
    }
    flushCode();
    return pieces;
}

} // namespace

// `rewrite` sees one stretch at a time, so it cannot match a pattern that runs across a literal or
// comment.
QString rewriteCode(const QString &sql, const std::function<QString(const QString &)> &rewrite)
{
    QString out;
    out.reserve(sql.size() + 32);
    for (const Piece &p : split(sql))
        out += p.kind == Kind::Code ? rewrite(p.text) : p.text;
    return out;
}

QString withoutComments(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    for (const Piece &p : split(sql)) {
        const bool comment = p.kind == Kind::Literal
                             && (p.text.startsWith(QStringLiteral("--")) || p.text.startsWith(QStringLiteral("/*")));
        out += comment ? QStringLiteral(" ") : p.text;
    }
    return out;
}

QString rewriteCalls(const QString &sql, const QString &function,
                     const std::function<QString(const QString &argument)> &rewrite)
{
    if (!sql.contains(function, Qt::CaseInsensitive))
        return sql;
    // The name is escaped to match literally, and the word boundary keeps `f` from matching inside
    // `xf(`.
    const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(function)),
                                  QRegularExpression::CaseInsensitiveOption);
    QString out;
    QString argument; // of the call being read, with its literals
    QString opening;  // the call's text up to its argument, put back when the call never closes
    int depth = 0;    // open parentheses of the call being read; 0 outside a call
    for (const Piece &p : split(sql)) {
        // A literal inside a call belongs to its argument, so a `)` in a string does not close the
        // call.
        if (p.kind == Kind::Literal) {
            (depth > 0 ? argument : out) += p.text;
            continue;
        }
        qsizetype i = 0;
        while (i < p.text.size()) {
            if (depth == 0) {
                const QRegularExpressionMatch m = call.match(p.text, i);
                if (!m.hasMatch()) {
                    out += QStringView(p.text).mid(i);
                    break;
                }
                out += QStringView(p.text).mid(i, m.capturedStart() - i);
                opening = m.captured(0);
                argument.clear();
                depth = 1;
                i = m.capturedEnd();
                continue;
            }
            const QChar c = p.text.at(i++);
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0) {
                // For `f(a, (b))` depth runs 1, 2, 1, 0 and the argument is `a, (b)`. The outer
                // parentheses are dropped: the result of `rewrite` replaces the whole call.
                out += rewrite(rewriteCalls(argument, function, rewrite).trimmed());
                continue;
            }
            argument += c;
        }
    }
    // The text ended inside a call, so its opening and what was gathered go back without a
    // rewrite.
    if (depth > 0)
        out += opening + argument;
    return out;
}

// `a = '?' AND b = ?` gives 1.
int placeholderCount(const QString &sql)
{
    int count = 0;
    for (const Piece &p : split(sql))
        if (p.kind == Kind::Code)
            count += p.text.count(u'?');
    return count;
}

bool hasSecondStatement(const QString &sql)
{
    bool afterSemicolon = false;
    for (const Piece &p : split(sql)) {
        if (p.kind == Kind::Literal) {
            const bool comment = p.text.startsWith(QStringLiteral("--")) || p.text.startsWith(QStringLiteral("/*"));
            // A quoted piece after the semicolon is already the start of another statement; a
            // comment is not.
            if (afterSemicolon && !comment)
                return true;
            continue;
        }
        for (const QChar c : p.text) {
            // Further semicolons are passed over, so `SELECT 1;;` still counts as one statement.
            if (afterSemicolon && !c.isSpace() && c != u';')
                return true;
            if (c == u';')
                afterSemicolon = true;
        }
    }
    return false;
}

QStringList splitScript(const QString &script)
{
    // An SQLite trigger's body ends each of its statements with a `;` too: the trigger ends at its END.
    static const QRegularExpression triggerBody(QStringLiteral("^CREATE\\s+(?:TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b.*\\bBEGIN\\b"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bodyEnd(QStringLiteral("\\bEND$"), QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString current;
    for (const Piece &p : split(script)) {
        if (p.kind == Kind::Literal) {
            // Comments are dropped, which also lets the trigger pattern find CREATE at the start
            // of a statement that a comment precedes.
            if (!p.text.startsWith(QStringLiteral("--")) && !p.text.startsWith(QStringLiteral("/*")))
                current += p.text;
            continue;
        }
        for (const QChar c : p.text) {
            if (c == u';') {
                const QString statement = current.trimmed();
                // In `CREATE TRIGGER ... BEGIN UPDATE t SET a = 1; END;` the first semicolon
                // follows `1`, so it is kept as part of the body; the second follows END and ends
                // the statement.
                if (triggerBody.match(statement).hasMatch() && !bodyEnd.match(statement).hasMatch()) {
                    current.append(c);
                    continue;
                }
                if (!statement.isEmpty())
                    statements.append(statement);
                current.clear();
            } else {
                current.append(c);
            }
        }
    }
    // The last statement needs no semicolon.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

} // namespace db::sqltext
