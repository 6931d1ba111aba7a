/*
 * Moves values between a database record and the screen's controls by following a table of rows,
 * each naming a column, its controls and a conversion. Showing a record walks the rows in order
 * and writes every control of a row that applies. Reading back goes one row at a time and takes
 * the row's first control. Both directions switch on the same conversion, so a new conversion
 * needs a case in each.
 */
#include "RecordFields.h"

#include "OptionalPicker.h"
#include "RecordCodes.h"
#include "RecordControls.h"
#include "ResultSet.h"
#include "SigningRoles.h"
#include "modGlobals.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>

namespace operative_record {

namespace {

void showDate(QWidget *control, const QDate &date)
{
    // The optional picker is tried first, so a control that matches both classes takes the value
    // through enter().
    if (auto *optional = qobject_cast<OptionalPicker *>(control))
        optional->enter(date);
    else if (auto *picker = qobject_cast<QDateTimeEdit *>(control))
        picker->setDate(date);
}

void showTime(QWidget *control, const QTime &time)
{
    if (auto *optional = qobject_cast<OptionalPicker *>(control))
        optional->enter(time);
    else if (auto *picker = qobject_cast<QDateTimeEdit *>(control))
        picker->setTime(time);
}

QList<QRadioButton *> options(const RecordField &field)
{
    QList<QRadioButton *> buttons;
    // The buttons keep the order of the controls, which ties each one to its code. Every control
    // of an option row must be a radio button, because the selection code uses each entry without
    // a null test.
    for (QWidget *control : field.controls)
        buttons << qobject_cast<QRadioButton *>(control);
    return buttons;
}

void showField(const db::ResultSet &record, const RecordField &field)
{
    switch (field.conversion) {
    case Conversion::Text: {
        const QString text = record.text(field.column);
        for (QWidget *control : field.controls)
            setFieldText(control, text);
        return;
    }
    case Conversion::Date: {
        const QDate date = recordDate(record.value(field.column));
        if (date.isValid())
            for (QWidget *control : field.controls)
                showDate(control, date);
        return;
    }
    case Conversion::Time: {
        const QTime time = recordTime(record.value(field.column));
        if (time.isValid())
            for (QWidget *control : field.controls)
                showTime(control, time);
        return;
    }
    case Conversion::Option: {
        // With the codes "1", "2", "3", a column text of "2 " is trimmed and gives index 1, the
        // second button. An unknown text gives -1, which must not reach selectOption because it
        // would clear the choice.
        const qsizetype chosen = field.codes.indexOf(record.text(field.column).trimmed());
        if (chosen >= 0)
            selectOption(options(field), int(chosen));
        return;
    }
    case Conversion::Signature: {
        const bool isSigned = !record.text(field.column).isEmpty();
        for (QWidget *control : field.controls)
            paintSignature(*qobject_cast<QPushButton *>(control), isSigned);
        return;
    }
    case Conversion::Rule:
        // A rule row must set its function, since calling an empty std::function throws.
        field.rule(record);
        return;
    }
}

} // namespace

void showRecord(const db::ResultSet &record, const QList<RecordField> &fields)
{
    for (const RecordField &field : fields) {
        // The row's condition comes first, so a row that is switched off is skipped even if its
        // required column is missing.
        if (!field.when || (field.presence == Presence::Optional && !core::HasField(record, field.column)))
            continue;
        showField(record, field);
    }
}

QVariant fieldValue(const RecordField &field)
{
    // An empty control list gives null here, and the casts below then give null too. Further
    // controls of the row are not compared with the first.
    QWidget *control = field.controls.value(0);
    auto *optional = qobject_cast<OptionalPicker *>(control);
    auto *picker = qobject_cast<QDateTimeEdit *>(control);
    switch (field.conversion) {
    case Conversion::Text:
        return fieldText(control);
    case Conversion::Date:
        // The Null carries the date type, so it differs from the untyped invalid value returned
        // when the control is no picker.
        if (optional)
            return optional->isEntered() ? QVariant(optional->enteredDate()) : QVariant(QMetaType(QMetaType::QDate));
        return picker ? QVariant(picker->date()) : QVariant();
    case Conversion::Time:
        if (optional)
            return optional->isEntered() ? QVariant(optional->enteredTime()) : QVariant(QMetaType(QMetaType::QTime));
        return picker ? QVariant(picker->time()) : QVariant();
    case Conversion::Option: {
        const int chosen = chosenOption(options(field));
        // An index beyond the list of codes gives an empty text.
        return chosen >= 0 ? field.codes.value(chosen) : field.noneCode;
    }
    case Conversion::Signature:
    case Conversion::Rule:
        break;
    }
    return {};
}

} // namespace operative_record
