#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QAbstractButton;
class QLineEdit;

// A group of a form's controls kept as one item list: text boxes give their text, option buttons and
// check boxes their state.
namespace nursing_documents {

enum class ButtonItems {
    YesNo, // "Y" selected, "N" not
    OneZero, // "1" checked, "0" not
};

QString packTexts(const QList<QLineEdit *> &boxes);
QString packButtons(const QList<QAbstractButton *> &buttons, ButtonItems items);

// The stored list into the group, piece by piece in the controls' order. A list not read (Null, one
// character) and the controls past the last piece stay as they are; pieces past the last control are
// ignored. A button is set exactly on "Y" (or "1") and cleared on anything else, so of an option pair
// a later "Y" wins.
void readTexts(const QVariant &stored, const QList<QLineEdit *> &boxes);
void readButtons(const QVariant &stored, const QList<QAbstractButton *> &buttons, ButtonItems items);

// Sets an option button or check box; an option button can be cleared also when it is the chosen one
// of its frame.
void setButton(QAbstractButton *button, bool on);

// Keeps typing in an item-list box from making a separator: a "~", or a ";" right after ":" (or a ":"
// right before ";"), is swallowed. Pasted text is cleaned when the list is packed.
class ItemListKeys : public QObject
{
    Q_OBJECT

public:
    static void install(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace nursing_documents
