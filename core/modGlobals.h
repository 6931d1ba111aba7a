#pragma once

#include "ErrorBox.h"

#include <QString>
#include <QVariant>

class QColor;
class QObject;
class QTextEdit;
class QWidget;

namespace db {
class ResultSet;
}

// Small shared procedures that every screen calls.
namespace core {

// The common error box, shown by platform/ui so that the platform's own pieces show it too.
using ui::ShowErrorMessage;

// Reads the database server's clock into the session's ServerDate. A failure throws db::DbError and
// leaves ServerDate as it was.
void GetServerDate();

// The number of parameters the procedure declares in that database, which becomes the connection's
// current database; 0 for a procedure it does not hold. A failure shows the common error box and gives 0.
int GetProcParamCount(const QString &database, const QString &procedure);

// Sets the session's holiday record from today's holiday by the server's clock, or clears it, and
// tells whether today is a holiday. A failure throws db::DbError.
bool CheckHolidayToday();

// " " for a Null, which `value` then holds as well; otherwise the value as text, which `value` then
// holds in its place. Throws std::invalid_argument for a value that has no text.
QString NullToSpace(QVariant &value);

enum class Placement { Append, Prepend };

// Sets the font name, colour, size (points) and italic of the box's selection, then replaces the
// selection by its old text followed by `text` (or preceded by it), in that font.
void AppendClinicalText(QTextEdit &box, const QString &text, qint16 fontSize, const QString &fontName,
                        const QColor &colour, bool italic, Placement placement = Placement::Append);

// Mode 1: the trimmed text padded with blanks to `width`, or the text as given when the trimmed text
// is that long already. Any other mode: empty text.
QString PadRight(const QString &text, qint16 width, qint16 mode);

// Closes every open form but the main window (MDI children, dialogs and other windows), later ones and
// a form's own dialogs before it; a form that refuses to close stays open and the next one is tried.
void UnloadAllForms(QWidget &mainWindow);

// Splits "last, first, middle" into its three trimmed parts; a missing part is empty, and the third
// keeps any further commas.
void SplitNameParts(const QString &text, QString &first, QString &second, QString &third);

// True when decimals are allowed (the setting AllowDecimalQty), or when every character is a digit.
bool IsValidQuantity(const QString &text);

// True when the result set has a column of that name (in any case).
bool HasField(const db::ResultSet &resultSet, const QString &fieldName);

// True when the value as text, trimmed, is empty; a Null is blank.
bool IsBlank(const QVariant &value);

// True when the object has a readable property of that name, declared or dynamic, in any case.
bool ObjectHasProperty(const QObject *object, const QString &name);

// Keeps the key codes 0, 8 (backspace) and the digits 48 to 57; any other code from 1 up becomes 0,
// which cancels the key.
void FilterDigitKey(qint16 &keyCode);

} // namespace core
