#include "SqlText.h"

namespace db::sqltext {

namespace {

enum class Kind { Code, Literal };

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
        int end = -1;
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == close) {
                    if (close != u']' && j + 1 < n && s.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            end = qMin(j + 1, n);
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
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
            if (afterSemicolon && !comment)
                return true;
            continue;
        }
        for (const QChar c : p.text) {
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
    QStringList statements;
    QString current;
    for (const Piece &p : split(script)) {
        if (p.kind == Kind::Literal) {
            if (!p.text.startsWith(QStringLiteral("--")) && !p.text.startsWith(QStringLiteral("/*")))
                current += p.text;
            continue;
        }
        for (const QChar c : p.text) {
            if (c == u';') {
                if (!current.trimmed().isEmpty())
                    statements.append(current.trimmed());
                current.clear();
            } else {
                current.append(c);
            }
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

} // namespace db::sqltext
