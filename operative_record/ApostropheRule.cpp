/*
 * Swaps a typed apostrophe for a backquote with one event filter shared by a form's text fields.
 */
#include "ApostropheRule.h"

#include "KeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace operative_record {

namespace {

class ApostropheRule : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !ui::isApostrophe(*static_cast<QKeyEvent *>(event)))
            return false;
        // The new key passes through this filter again, so it must not itself count as an
        // apostrophe, or the sending would never end.
        QKeyEvent backquote(QEvent::KeyPress, Qt::Key_QuoteLeft, static_cast<QKeyEvent *>(event)->modifiers(),
                            QStringLiteral("`"));
        QCoreApplication::sendEvent(watched, &backquote);
        return true;
    }
};

} // namespace

void installApostropheRule(QWidget &form)
{
    auto *rule = new ApostropheRule(&form);
    // Only fields that exist now are found, so call this after the form is built.
    for (QLineEdit *field : form.findChildren<QLineEdit *>())
        field->installEventFilter(rule);
    for (QPlainTextEdit *field : form.findChildren<QPlainTextEdit *>())
        field->installEventFilter(rule);
}

} // namespace operative_record
