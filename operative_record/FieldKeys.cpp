/*
 * Runs a code field's handler before the field itself sees a typed key. The event filter turns the
 * key press into a code, hands it to the handler registered for that field and compares what comes
 * back: an unchanged code goes on, 0 is swallowed, another code is inserted in an editable field.
 * lookupKeyRule is the handler body the look-up fields share.
 */
#include "FieldKeys.h"

#include "ErrorBox.h"
#include "ProcessState.h"
#include "SharedComponents.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <stdexcept>

namespace operative_record {

FieldKeys::FieldKeys(QWidget *form) : QObject(form), m_form(form) {}

void FieldKeys::on(QLineEdit *field, Handler handler)
{
    m_handlers.insert(field, std::move(handler));
    field->installEventFilter(this);
}

bool FieldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto handler = m_handlers.constFind(watched);
    auto *line = qobject_cast<QLineEdit *>(watched);
    const int typed = keyAscii(*static_cast<QKeyEvent *>(event));
    if (handler == m_handlers.constEnd() || !line || typed < 0)
        return false;
    int key = typed;
    ui::attempt(m_form, [&] { (*handler)(key); });
    if (key == typed)
        return false;
    // A typed a arrives as 97; upper-cased to 65 it is inserted here as A, and the original event
    // stops.
    if (key != 0 && !line->isReadOnly())
        line->insert(QString(QChar(key)));
    return true;
}

int keyAscii(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return 13;
    if (event.key() == Qt::Key_Backspace)
        return 8;
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).unicode() < 32 || event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        return -1;
    return text.at(0).unicode();
}

int upperCased(int KeyAscii)
{
    auto &filter = core::sharedComponents().KeyPressFilter;
    return filter ? filter->AllUppers(KeyAscii) : QChar(KeyAscii).toUpper().unicode();
}

void sendTab(QWidget *field)
{
    // The event carries no text, so keyAscii gives -1 and the filter lets this Tab through.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &tab);
}

void lookupKeyRule(QLineEdit *field, int &KeyAscii, const std::function<bool()> &lookup)
{
    if (KeyAscii != 13) {
        KeyAscii = upperCased(KeyAscii);
        return;
    }
    if (lookup()) {
        KeyAscii = 0;
        sendTab(field);
    }
}

} // namespace operative_record
