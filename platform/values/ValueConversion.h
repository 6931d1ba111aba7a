#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Conversions of configuration values, read from the database or typed into a setting, into the
// system's types. Each gives nothing when the value is Null or does not convert, so the caller decides
// whether that keeps a field, or ends a load.
namespace convert {

// True for a value held as a number type (integers of any width, floats), not for numeric text.
bool isNumeric(const QVariant &v);

// A bit, a number (non-zero is True) or the text "True" / "False" in any case.
std::optional<bool> boolean(const QVariant &v);
// A number, or text holding one, rounded half to even; nothing outside -32768 to 32767.
std::optional<qint16> integer16(const QVariant &v);
std::optional<double> number(const QVariant &v);
std::optional<QDateTime> dateTime(const QVariant &v);

// The value as text: Null is empty text, a Boolean "True" or "False". Throws std::invalid_argument for
// a value that has no text (a list, an object).
QString text(const QVariant &v);

} // namespace convert
