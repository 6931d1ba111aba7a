#pragma once

#include <QDateTime>
#include <QString>

class QPlainTextEdit;
class QWidget;

// The fields both discharge-order windows are built of.
namespace discharge {

// A date and time as the order's status panels show it, "MM/dd/yyyy hh:mm:ss AP"; empty for none.
QString panelDate(const QDateTime &when);

// A date or time picker named `name` showing `format`.
template<class Edit>
Edit *orderPicker(QWidget *parent, const char *name, const QString &format)
{
    auto *edit = new Edit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(format);
    return edit;
}

// A free-text box of the order: letters arrive upper-cased, an apostrophe never.
QPlainTextEdit *orderTextBox(QWidget *parent, const char *name);

} // namespace discharge
