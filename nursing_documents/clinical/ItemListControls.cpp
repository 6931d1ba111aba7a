/*
 * Turns groups of text boxes and buttons into one packed string and fills them again from the
 * stored value. Packing and reading both walk the controls in list order, so a piece's position is
 * the only link to its control, and a group must be passed in the same order both times. The
 * itemlist functions pack and split the pieces; ItemListKeys watches the boxes while the user
 * types.
 */
#include "ItemListControls.h"

#include "ItemList.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace nursing_documents {

namespace {

QString on(ButtonItems items)
{
    return items == ButtonItems::YesNo ? QStringLiteral("Y") : QStringLiteral("1");
}

QString off(ButtonItems items)
{
    return items == ButtonItems::YesNo ? QStringLiteral("N") : QStringLiteral("0");
}

} // namespace

QString packTexts(const QList<QLineEdit *> &boxes)
{
    QStringList items;
    for (const QLineEdit *box : boxes)
        items << box->text();
    return itemlist::pack(items);
}

QString packButtons(const QList<QAbstractButton *> &buttons, ButtonItems items)
{
    QStringList packed;
    for (const QAbstractButton *button : buttons)
        packed << (button->isChecked() ? on(items) : off(items));
    return itemlist::pack(packed);
}

void readTexts(const QVariant &stored, const QList<QLineEdit *> &boxes)
{
    const std::optional<QStringList> pieces = itemlist::read(stored);
    if (!pieces)
        return;
    for (qsizetype i = 0; i < pieces->size() && i < boxes.size(); ++i)
        boxes.at(i)->setText(pieces->at(i));
}

void readButtons(const QVariant &stored, const QList<QAbstractButton *> &buttons, ButtonItems items)
{
    const std::optional<QStringList> pieces = itemlist::read(stored);
    if (!pieces)
        return;
    for (qsizetype i = 0; i < pieces->size() && i < buttons.size(); ++i)
        setButton(buttons.at(i), pieces->at(i) == on(items));
}

void setButton(QAbstractButton *button, bool on)
{
    if (on || !button->autoExclusive()) {
        button->setChecked(on);
        return;
    }
    // The chosen button of an exclusive frame refuses to be cleared while it is exclusive.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void ItemListKeys::install(QLineEdit *box)
{
    // The box is the filter's parent, so the filter lives as long as the box and needs no other
    // owner.
    box->installEventFilter(new ItemListKeys(box));
}

bool ItemListKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *box = qobject_cast<QLineEdit *>(watched);
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    // Arrow keys and the like carry no text and pass through.
    if (!box || typed.size() != 1)
        return false;
    const QString text = box->text();
    // A typed character replaces the selection, so its neighbours are the characters just outside
    // it. With "a:xb" and the x selected, from is 2 and to is 3; a typed ";" would land right
    // after the ":" and is swallowed.
    const qsizetype from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const qsizetype to = box->hasSelectedText() ? from + box->selectedText().size() : from;
    const QChar before = from > 0 ? text.at(from - 1) : QChar();
    const QChar after = to < text.size() ? text.at(to) : QChar();
    const QChar c = typed.at(0);
    return c == u'~' || (c == u';' && before == u':') || (c == u':' && after == u';');
}

} // namespace nursing_documents
