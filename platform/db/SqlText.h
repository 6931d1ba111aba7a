#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reading SQL text without executing it: where literals, identifiers and comments are, how many `?`
// placeholders stand in the code, and rewriting only the code parts.
namespace db::sqltext {

// Calls `rewrite` on every stretch of code (outside literals, quoted identifiers and comments) and
// joins the results with the untouched literals and comments.
QString rewriteCode(const QString &sql, const std::function<QString(const QString &)> &rewrite);

// Puts `rewrite(argument)` in place of every call `function(argument)` in the code, the argument's own
// parentheses and literals included (calls inside the argument are rewritten first). A call left
// open stays as it is.
QString rewriteCalls(const QString &sql, const QString &function,
                     const std::function<QString(const QString &argument)> &rewrite);

// The statement with its comments blanked out (a `--` comment up to its line's end, a `/* */` one whole).
// The SQL driver's own placeholder scan knows quotes but not comments, so an apostrophe in a comment
// would hide the placeholders after it.
QString withoutComments(const QString &sql);

// Number of `?` placeholders outside literals and comments.
int placeholderCount(const QString &sql);

// True when a second statement follows the first (a `;` followed by more than blanks and comments).
bool hasSecondStatement(const QString &sql);

// Splits a trusted script (schema steps, demo data) at the `;` that end its statements; dollar-quoted
// bodies ($$ ... $$) and SQLite trigger bodies (BEGIN ... END) stay whole. Empty statements are dropped.
QStringList splitScript(const QString &script);

} // namespace db::sqltext
