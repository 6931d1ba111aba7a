#pragma once

// Which of the statements an action sent it needed. Not needed: a statement sent again with the same
// values; a read of what the action had already read (the same tables and conditions with the same
// values, whatever the columns); a read sent again for values an earlier answer of the action gave (one
// read could have taken them all, as a join or with the earlier one); a write back into a row the same
// transaction had just inserted (its values could have gone into the insert). Reads the statements'
// text as the engine got it, the values bound and what each statement answered.

#include "Connection.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace bench {

// The rows a statement answered: each column's value by the column's name in lower case.
using Answer = QList<QHash<QString, QString>>;

struct Needs
{
    QList<bool> needed; // by statement
    int repeated = 0;   // the same statement with the same values again
    int reread = 0;     // a record the action had already read
    int perRow = 0;     // the same read again for values an earlier answer gave
    int writtenBack = 0; // an update of a row the transaction had just inserted

    int count(qsizetype from = 0, qsizetype until = -1) const
    {
        if (until < 0)
            until = needed.size();
        return int(std::count(needed.begin() + from, needed.begin() + until, true));
    }
    // The statements not needed that came most often, with their counts, for a reason beside a figure.
    QString worst(const QList<db::SentStatement> &sent, int shown = 3) const
    {
        QHash<QString, int> times;
        for (qsizetype i = 0; i < sent.size() && i < needed.size(); ++i)
            if (!needed.at(i))
                ++times[sent.at(i).sql.simplified()];
        QList<std::pair<int, QString>> order;
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            order.append({it.value(), it.key()});
        std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList parts;
        for (qsizetype i = 0; i < order.size() && i < shown; ++i)
            parts << QStringLiteral("%1 x \"%2\"").arg(order.at(i).first).arg(order.at(i).second.left(90));
        return parts.join(QStringLiteral("; "));
    }
};

namespace needs_detail {

inline QString head(const QString &sql)
{
    return sql.trimmed().section(u' ', 0, 0).toUpper();
}

// Calls `visit(i, depth)` for each character of `sql` outside quotes, with the depth of parentheses
// it stands at; a quote itself is not visited.
template<class Visit>
void outsideQuotes(const QString &sql, Visit &&visit)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else {
            depth += ch == u'(' ? 1 : ch == u')' ? -1 : 0;
            visit(i, depth);
        }
    }
}

// The positions of `word` in `sql` outside quotes and parentheses, as a whole word.
inline QList<qsizetype> topLevel(const QString &sql, const QString &word)
{
    QList<qsizetype> at;
    outsideQuotes(sql, [&](qsizetype i, int depth) {
        if (depth == 0 && sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
            && (i == 0 || !sql.at(i - 1).isLetterOrNumber())
            && (i + word.size() >= sql.size() || !sql.at(i + word.size()).isLetterOrNumber()))
            at.append(i);
    });
    return at;
}

// The `?` markers before `until`.
inline int markers(const QString &sql, qsizetype until)
{
    int n = 0;
    outsideQuotes(sql, [&](qsizetype i, int) { n += i < until && sql.at(i) == u'?'; });
    return n;
}

// `sql` split at commas outside quotes and parentheses.
inline QStringList splitTopLevel(const QString &sql)
{
    QStringList parts;
    qsizetype from = 0;
    outsideQuotes(sql, [&](qsizetype i, int depth) {
        if (depth == 0 && sql.at(i) == u',') {
            parts << sql.mid(from, i - from).trimmed();
            from = i + 1;
        }
    });
    parts << sql.mid(from).trimmed();
    return parts;
}

inline QString valueText(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("\x01NULL") : v.toString().trimmed();
}

inline QString name(QString n)
{
    n = n.trimmed();
    n.remove(u'"');
    return n.toLower();
}

inline QString column(QString n)
{
    n = name(n);
    return n.section(u'.', -1);
}

// The first table a read or write names: after FROM, INTO or UPDATE.
inline QString firstTable(const QString &sql, const QString &after)
{
    const QList<qsizetype> at = topLevel(sql, after);
    if (at.isEmpty())
        return {};
    const QString rest = sql.mid(at.first() + after.size()).trimmed();
    qsizetype end = 0;
    while (end < rest.size() && !rest.at(end).isSpace() && rest.at(end) != u'(' && rest.at(end) != u',')
        ++end;
    return name(rest.left(end));
}

// A literal or a bound value, as text; empty when the expression is neither.
inline std::optional<QString> literal(const QString &expression, const db::Params &params, int &marker)
{
    const QString e = expression.trimmed();
    if (e == u"?")
        return marker < params.size() ? valueText(params.at(marker++)) : QString();
    marker += markers(e, e.size());
    if (e.size() >= 2 && e.front() == u'\'' && e.back() == u'\'')
        return e.mid(1, e.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")).trimmed();
    bool number = false;
    e.toDouble(&number);
    if (number)
        return e;
    return std::nullopt;
}

// The columns and values of a one-row INSERT ... VALUES.
inline QHash<QString, QString> insertedValues(const QString &sql, const db::Params &params)
{
    QHash<QString, QString> row;
    const qsizetype open = sql.indexOf(u'(');
    const QList<qsizetype> values = topLevel(sql, QStringLiteral("VALUES"));
    if (open < 0 || values.isEmpty() || open > values.first())
        return row;
    const qsizetype close = sql.lastIndexOf(u')', values.first());
    const QStringList columns = splitTopLevel(sql.mid(open + 1, close - open - 1));
    const qsizetype valuesOpen = sql.indexOf(u'(', values.first());
    const qsizetype valuesClose = sql.lastIndexOf(u')');
    if (valuesOpen < 0 || valuesClose < valuesOpen)
        return row;
    const QStringList expressions = splitTopLevel(sql.mid(valuesOpen + 1, valuesClose - valuesOpen - 1));
    int marker = markers(sql, valuesOpen);
    for (qsizetype i = 0; i < columns.size() && i < expressions.size(); ++i)
        if (const auto v = literal(expressions.at(i), params, marker))
            row.insert(column(columns.at(i)), *v);
    return row;
}

// The `column = value` terms of a WHERE of ANDs; false when a term is anything else.
inline bool equalities(const QString &sql, const db::Params &params, QList<std::pair<QString, QString>> &terms)
{
    const QList<qsizetype> where = topLevel(sql, QStringLiteral("WHERE"));
    if (where.isEmpty())
        return false;
    const qsizetype start = where.first() + 5;
    int marker = markers(sql, start);
    QString condition = sql.mid(start);
    const QList<qsizetype> ands = topLevel(condition, QStringLiteral("AND"));
    QStringList parts;
    qsizetype from = 0;
    for (qsizetype at : ands) {
        parts << condition.mid(from, at - from);
        from = at + 3;
    }
    parts << condition.mid(from);
    for (const QString &part : std::as_const(parts)) {
        const QStringList sides = part.split(u'=');
        if (sides.size() != 2)
            return false;
        const auto v = literal(sides.at(1), params, marker);
        if (!v)
            return false;
        terms.append({column(sides.at(0)), *v});
    }
    return !terms.isEmpty();
}

} // namespace needs_detail

// `answers` holds, by statement, the rows it answered (none for a write).
inline Needs analyseNeeds(const QList<db::SentStatement> &sent, const QList<Answer> &answers)
{
    using namespace needs_detail;
    Needs n;
    n.needed.fill(true, sent.size());
    QSet<QString> sentBefore;           // statement and values
    QSet<QString> readBefore;           // tables and conditions with their values
    QHash<QString, db::Params> firstOf; // a read's text: its first values
    QSet<QString> answered;             // every value the action was answered
    QHash<QString, Answer> rowsOf;      // the rows read of a table, by the table a read names first
    // In the open transaction: the rows inserted by table, and the values read from or drawn for a table.
    bool inTransaction = false;
    QHash<QString, QList<QHash<QString, QString>>> inserted;
    QHash<QString, QSet<QString>> keysOf;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const db::SentStatement &s = sent.at(i);
        const QString kind = head(s.sql);
        QString withValues = s.sql.simplified();
        for (const QVariant &v : s.params)
            withValues += QChar(0) + valueText(v);
        const bool read = kind == u"SELECT" || kind == u"WITH" || kind == u"VALUES";
        bool needed = true;
        if (kind == u"BEGIN" || kind == u"START" || kind == u"SAVEPOINT") {
            if (kind != u"SAVEPOINT") {
                inTransaction = true;
                inserted.clear();
                keysOf.clear();
            }
        } else if (kind == u"COMMIT" || kind == u"END" || kind == u"ROLLBACK" || kind == u"RELEASE") {
            if (kind != u"RELEASE" && !s.sql.contains(QStringLiteral(" TO "), Qt::CaseInsensitive))
                inTransaction = false;
        } else if (read || kind == u"UPDATE" || kind == u"DELETE") {
            if (sentBefore.contains(withValues)) {
                needed = false;
                ++n.repeated;
            }
        }
        if (needed && read) {
            const QList<qsizetype> from = topLevel(s.sql, QStringLiteral("FROM"));
            if (!from.isEmpty()) {
                QString key = s.sql.mid(from.first()).simplified();
                for (qsizetype p = markers(s.sql, from.first()); p < s.params.size(); ++p)
                    key += QChar(0) + valueText(s.params.at(p));
                if (readBefore.contains(key)) {
                    needed = false;
                    ++n.reread;
                }
                readBefore.insert(key);
            }
            // One table by values alone, and a row of it already answered with those values.
            QList<std::pair<QString, QString>> terms;
            const QString table = firstTable(s.sql, QStringLiteral("FROM"));
            if (needed && !table.isEmpty() && rowsOf.contains(table) && topLevel(s.sql, QStringLiteral("JOIN")).isEmpty()
                && !s.sql.mid(from.value(0)).contains(u',') && equalities(s.sql, s.params, terms)) {
                for (const QHash<QString, QString> &row : rowsOf.value(table)) {
                    bool same = true;
                    for (const auto &[col, value] : std::as_const(terms))
                        same = same && row.value(col, QStringLiteral("\x01none")) == value;
                    if (same) {
                        needed = false;
                        ++n.reread;
                        break;
                    }
                }
            }
            if (needed) {
                const auto first = firstOf.constFind(s.sql);
                if (first == firstOf.cend()) {
                    firstOf.insert(s.sql, s.params);
                } else {
                    bool fromAnswers = true;
                    bool differs = false;
                    for (qsizetype p = 0; p < s.params.size(); ++p) {
                        const QString v = valueText(s.params.at(p));
                        if (p < first->size() && valueText(first->at(p)) == v)
                            continue;
                        differs = true;
                        fromAnswers = fromAnswers && answered.contains(v);
                    }
                    if (differs && fromAnswers) {
                        needed = false;
                        ++n.perRow;
                    }
                }
            }
        }
        if (needed && inTransaction && kind == u"UPDATE") {
            const QString table = firstTable(s.sql, QStringLiteral("UPDATE"));
            QList<std::pair<QString, QString>> terms;
            if (inserted.contains(table) && equalities(s.sql, s.params, terms)) {
                // Every condition holds of one row the transaction inserted, or names values it was
                // answered for that table (the key an insert drew, a row it read back).
                bool drawn = true;
                for (const auto &[col, value] : std::as_const(terms))
                    drawn = drawn && keysOf.value(table).contains(value);
                bool back = drawn;
                for (const QHash<QString, QString> &row : inserted.value(table)) {
                    bool same = true;
                    for (const auto &[col, value] : std::as_const(terms))
                        same = same && row.value(col, QStringLiteral("\x01none")) == value;
                    back = back || same;
                }
                if (back) {
                    needed = false;
                    ++n.writtenBack;
                }
            }
        }
        if (kind == u"INSERT" && inTransaction)
            inserted[firstTable(s.sql, QStringLiteral("INTO"))].append(insertedValues(s.sql, s.params));
        if (i < answers.size()) {
            const QString table = kind == u"INSERT" ? firstTable(s.sql, QStringLiteral("INTO"))
                                                    : read ? firstTable(s.sql, QStringLiteral("FROM")) : QString();
            for (const QHash<QString, QString> &row : answers.at(i)) {
                for (const QString &v : row)
                    answered.insert(v);
                if (inTransaction && !table.isEmpty() && inserted.contains(table))
                    for (const QString &v : row)
                        keysOf[table].insert(v);
            }
            if (read && !table.isEmpty())
                rowsOf[table] += answers.at(i);
        }
        sentBefore.insert(withValues);
        n.needed[i] = needed;
    }
    return n;
}

} // namespace bench
