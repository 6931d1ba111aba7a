#pragma once

#include <QDateTime>
#include <QString>
#include <array>

class QLabel;
class QStatusBar;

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

// The order's status bar: "USERID", the user, "BILLING DATE", the billing date, "NOTICE DATE", the
// notice date, each value panel in `panels` at its odd index.
QStatusBar *orderStatusBar(QWidget *parent, std::array<QLabel *, 6> &panels);

} // namespace discharge
