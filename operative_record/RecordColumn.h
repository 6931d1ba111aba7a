#pragma once

#include <QString>

namespace operative_record {

// How a column of the operative record holds its value: free text (stored with backticks for
// apostrophes), a date, or a time of day.
enum class ColumnKind { Text, Date, Time, DateTime };

// A column of STATION..tbORMasterFile that code writes one at a time. Only a name written in the code
// can become one: the constructor runs while compiling and refuses anything but a plain identifier, so
// outside text never names a column of a statement.
class RecordColumn
{
public:
    consteval RecordColumn(const char *name, ColumnKind kind = ColumnKind::Text) : m_name(name), m_kind(kind)
    {
        if (!isIdentifier(name))
            throw "a record column is a plain identifier";
    }

    QString name() const { return QLatin1String(m_name); }
    ColumnKind kind() const { return m_kind; }

private:
    static consteval bool isIdentifier(const char *name)
    {
        if (!name || !*name || (*name >= '0' && *name <= '9'))
            return false;
        for (const char *c = name; *c; ++c) {
            const bool letter = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z');
            if (!letter && !(*c >= '0' && *c <= '9') && *c != '_')
                return false;
        }
        return true;
    }

    const char *m_name;
    ColumnKind m_kind;
};

} // namespace operative_record
