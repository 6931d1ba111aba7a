/*
 * Filters key presses field by field through an event filter that is a child of its field, so the
 * field owns it and filterOf() can find it again. Enter and Esc are handled first, then printable
 * text is checked and, if need be, upper-cased. Returning true keeps the key from the field; false
 * lets it through.
 */
#include "KeyFilter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace ui {

namespace {

KeyFilter *filterOf(const QWidget *field)
{
    // Direct children only, so a filter on a widget nested inside this one is not taken for its
    // own.
    return field->findChild<KeyFilter *>(QString(), Qt::FindDirectChildrenOnly);
}

// The widget that Tab would reach from `field`: enabled, shown, taking focus by Tab, in the same window,
// and not one that hands its focus on to another (the line edit inside a combo box).
void focusNextField(QWidget *field)
{
    QWidget *window = field->window();
    // The focus chain is a ring: reaching the field again means no other widget qualifies, and the
    // focus stays put.
    for (QWidget *w = field->nextInFocusChain(); w && w != field; w = w->nextInFocusChain()) {
        if (w->window() != window || w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(window))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void closeWindowOf(QWidget *field)
{
    for (QWidget *w = field; w; w = w->parentWidget()) {
        // Tested before isWindow(), since a dialog is usually a window too and should end as
        // rejected.
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialog->reject();
            return;
        }
        if (qobject_cast<QMdiSubWindow *>(w) || w->isWindow()) {
            w->close();
            return;
        }
    }
}

bool isDigits(const QString &text)
{
    // Compares with ASCII 0 to 9, so digits of other scripts are refused.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

KeyFilter::KeyFilter(QWidget *field, KeyOptions options)
    : QObject(field)
    , m_options(options)
{
    field->installEventFilter(this);
}

void KeyFilter::install(QWidget *field, KeyOptions options)
{
    KeyFilter *filter = filterOf(field);
    // Deleting the filter also takes it off the field; with no filter set, the delete does
    // nothing.
    if (!options) {
        delete filter;
        return;
    }
    if (filter)
        filter->m_options = options;
    else
        new KeyFilter(field, options);
}

KeyOptions KeyFilter::options(const QWidget *field)
{
    const KeyFilter *filter = filterOf(field);
    return filter ? filter->m_options : KeyOptions();
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *field = static_cast<QWidget *>(watched);

    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_options.testFlag(KeyOption::EnterMovesNext)) {
        focusNextField(field);
        return true;
    }
    if (key->key() == Qt::Key_Escape && m_options.testFlag(KeyOption::EscClosesDialog)) {
        closeWindowOf(field);
        return true;
    }

    const QString text = key->text();
    // Arrows, Backspace and shortcuts such as Ctrl+V carry no text or a control character, so they
    // pass before the text rules apply.
    if (text.isEmpty() || !text.front().isPrint())
        return false;
    if (m_options.testFlag(KeyOption::NoApostrophe) && text.contains(u'\''))
        return true;
    if (m_options.testFlag(KeyOption::DigitsOnly) && !isDigits(text))
        return true;
    if (m_options.testFlag(KeyOption::UpperCase)) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // A key event's text cannot be changed, so the upper-cased key is typed in its place.
            QKeyEvent typed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                            key->nativeModifiers(), upper, key->isAutoRepeat(), key->count());
            // The new event runs through this filter again: "a" is resent as "A", which equals its
            // own upper case and so reaches the field.
            QCoreApplication::sendEvent(watched, &typed);
            return true;
        }
    }
    return false;
}

QKeyEvent *keyPressWithin(const QWidget &form, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(watched);
    // isAncestorOf() stops at window borders, so keys typed in a dialog opened from the form do
    // not count.
    if (widget != &form && !form.isAncestorOf(widget))
        return nullptr;
    return static_cast<QKeyEvent *>(event);
}

bool isApostrophe(const QKeyEvent &key)
{
    return key.text() == u"'";
}

} // namespace ui
