#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace db {
class ResultSet;
}

namespace operative_record {

// How a column of the operative record reaches its controls, and back:
// - Text: the column's text (Null as empty) into a field, a name label or a combo's edit text;
// - Date, Time: only a column that holds a date (a time of day) sets the pickers; the others keep what
//   they hold;
// - Option: the option whose code the column's trimmed text is gets chosen; any other value leaves the
//   options as they are; back, the chosen option's code, or the row's code for none;
// - Signature: a signing role's button, light green when the column holds a signer, light red when not;
// - Rule: the row's own rule reads the record (a code with its description, a category).
enum class Conversion { Text, Date, Time, Option, Signature, Rule };

// Whether the result must have the column: a missing optional one is skipped without a word.
enum class Presence { Required, Optional };

struct RecordField
{
    QString column;
    QList<QWidget *> controls;
    Conversion conversion = Conversion::Text;
    // The row is read only when this holds (a setting, a shown page).
    bool when = true;
    Presence presence = Presence::Required;
    // Option: the code of each control in order, and the code written back when none is chosen.
    QStringList codes = {};
    QString noneCode = {};
    std::function<void(const db::ResultSet &)> rule = {};
};

// Puts the record's first row into the controls, row by row in the table's order. A required column the
// result lacks throws, as any database error does.
void showRecord(const db::ResultSet &record, const QList<RecordField> &fields);

// What the row's first control holds in the column's stored form: a text; a date or a time of day (Null
// for a picker that was never entered); an option's code. Invalid for a signature or a rule.
QVariant fieldValue(const RecordField &field);

} // namespace operative_record
