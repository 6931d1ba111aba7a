#pragma once

#include "ProcessState.h"

#include <QHash>
#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace components {
class clsCodeSearch;
}

namespace operative_record {

// The KeyPress handlers of a record screen's code fields. A handler sees the key code of a typed key
// (a character, Backspace 8 or Enter 13) and may replace it; 0 swallows the key. A handler's run-time
// error shows the common error box over the screen and the key goes on as typed.
class FieldKeys : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(int &KeyAscii)>;

    explicit FieldKeys(QWidget *form);

    void on(QLineEdit *field, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
    QHash<QObject *, Handler> m_handlers;
};

// The key code a field's KeyPress sees, -1 for keys that move the focus or edit without typing.
int keyAscii(const QKeyEvent &event);

// The rule of the look-up fields: any key but Enter arrives upper-cased; Enter runs the look-up, and a
// look-up that succeeds swallows the Enter and sends a Tab keystroke to the field, so the focus moves on.
void lookupKeyRule(QLineEdit *field, int &KeyAscii, const std::function<bool()> &lookup);
// Every key upper-cased through the key-press component.
int upperCased(int KeyAscii);
// The Tab keystroke a field sends to move the focus on.
void sendTab(QWidget *field);
using core::codeSearch;

} // namespace operative_record
