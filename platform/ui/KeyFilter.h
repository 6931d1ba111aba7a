#pragma once

#include <QFlags>
#include <QObject>

class QEvent;
class QKeyEvent;
class QWidget;

namespace ui {

// What the key filter does in one field; the options combine.
enum class KeyOption {
    EnterMovesNext = 0x01,  // Enter moves the focus to the next field (also in a multi-line field)
    EscClosesDialog = 0x02, // Esc closes the dialog, sub-window or window the field is in
    NoApostrophe = 0x04,    // a typed apostrophe is swallowed
    UpperCase = 0x08,       // typed letters arrive upper-cased
    DigitsOnly = 0x10,      // only the digits 0-9 are typed; editing and moving keys still work
};
Q_DECLARE_FLAGS(KeyOptions, KeyOption)

// The key handling of entry fields, switched on per field: line edits, combo boxes (editable or not),
// text edits and plain-text edits. Only typed keys are filtered; pasted text is left as it is. Without
// EnterMovesNext, Enter keeps its own meaning (a line break in a multi-line field).
class KeyFilter : public QObject
{
    Q_OBJECT

public:
    // Gives `field` these options, in place of any it had; no options switch the filter off.
    static void install(QWidget *field, KeyOptions options);
    static KeyOptions options(const QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFilter(QWidget *field, KeyOptions options);

    KeyOptions m_options;
};

// For a form that watches the whole application's keys: the key press of `event` when it was typed in
// `form` or anything inside it, else nullptr.
QKeyEvent *keyPressWithin(const QWidget &form, QObject *watched, QEvent *event);

// The apostrophe, which the hospital's forms never let through as typed.
bool isApostrophe(const QKeyEvent &key);

} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::KeyOptions)
