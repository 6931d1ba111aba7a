/*
 * Maps form names, ignoring case, to functions that open the screens, and passes named values to
 * the forms through Qt's property system. There are two tables: plain openers take a property
 * container, ordered ones a list whose sequence matters, and each open method falls back to the
 * other table. Names on a fixed list give a notice when no opener exists. The rest finds, shows
 * and closes child windows in the MDI area, delaying a close while a modal dialog still depends on
 * the window.
 */
#include "ScreenRegistry.h"

#include "ChildWindows.h"
#include "MessageBox.h"
#include "ScreenOpeners.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

namespace core {

// Registering a name again replaces its opener and its displayed spelling. A name may also stand
// in the ordered table; open then prefers the plain opener and openInOrder the ordered one.
void ScreenRegistry::add(const QString &formName, ScreenOpener opener)
{
    m_openers.insert(formName.toLower(), std::move(opener));
    m_names.insert(formName.toLower(), formName);
}

void ScreenRegistry::addInOrder(const QString &formName, ScreenMembersOpener opener)
{
    m_orderedOpeners.insert(formName.toLower(), std::move(opener));
    m_names.insert(formName.toLower(), formName);
}

void ScreenRegistry::remove(const QString &formName)
{
    m_openers.remove(formName.toLower());
    m_orderedOpeners.remove(formName.toLower());
    m_names.remove(formName.toLower());
}

QStringList ScreenRegistry::names() const
{
    // The keys are lower-case, so the list is taken from the values, which keep the spelling as
    // registered.
    QStringList names = m_names.values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool ScreenRegistry::has(const QString &formName) const
{
    return m_openers.contains(formName.toLower()) || m_orderedOpeners.contains(formName.toLower());
}

QString ScreenRegistry::notAvailableText()
{
    return QStringLiteral("This screen is not available in this version.");
}

// Returns true once the opener has run, which for a modal screen is after it closed; false means
// the notice was shown. Exceptions from the opener pass through.
bool ScreenRegistry::open(const QString &formName, QWidget *parent, const ScreenProperties &properties) const
{
    const auto it = m_openers.constFind(formName.toLower());
    if (it != m_openers.constEnd()) {
        (*it)(parent, properties);
        return true;
    }
    const auto ordered = m_orderedOpeners.constFind(formName.toLower());
    if (ordered != m_orderedOpeners.constEnd()) {
        ScreenMembers members;
        // The members follow the container's own order, so a caller that needs a particular
        // sequence uses openInOrder.
        for (auto p = properties.constBegin(); p != properties.constEnd(); ++p)
            members.append({p.key(), p.value()});
        (*ordered)(parent, members);
        return true;
    }
    // An unregistered name that is not on the list is a programming error and throws instead of
    // showing the notice.
    if (!isNotInThisVersion(formName))
        throw std::logic_error("No screen is registered under the name \"" + formName.toStdString() + "\".");
    showNotAvailable(parent);
    return false;
}

bool ScreenRegistry::openInOrder(const QString &formName, QWidget *parent, const ScreenMembers &members) const
{
    const auto it = m_orderedOpeners.constFind(formName.toLower());
    if (it != m_orderedOpeners.constEnd()) {
        (*it)(parent, members);
        return true;
    }
    // With no ordered opener the sequence is given up, and a name given twice keeps its last
    // value.
    ScreenProperties properties;
    for (const auto &[name, value] : members)
        properties.insert(name, value);
    return open(formName, parent, properties);
}

const QStringList &formsNotInThisVersion()
{
    static const QStringList forms{
        // the histopathology request component's window
        QStringLiteral("Sarvoleth.clsBiopsyOrder"),
    };
    return forms;
}

bool isNotInThisVersion(const QString &formName)
{
    return formsNotInThisVersion().contains(formName, Qt::CaseInsensitive);
}

void showNotAvailable(QWidget *parent)
{
    ui::showMessage(parent, ScreenRegistry::notAvailableText(), QStringLiteral("Notification"), ui::Icon::Information);
}

namespace {
void setScreenProperty(QObject &form, const QString &name, const QVariant &value)
{
    // Only properties declared in the form's class or its bases are found. A misspelt or read-only
    // name throws here, where setProperty would quietly create a dynamic property for an unknown
    // one.
    const QMetaObject *meta = form.metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    const QString what = QString::fromLatin1(meta->className()) + u'.' + name;
    if (index < 0 || !meta->property(index).isWritable())
        throw std::invalid_argument("The screen has no property " + what.toStdString() + ".");
    // write() fails when the value cannot be converted to the property's type.
    if (!meta->property(index).write(&form, value))
        throw std::invalid_argument("The property " + what.toStdString() + " does not take the value given.");
}
} // namespace

// An exception stops the loop, and the properties set before it stay set.
void setScreenProperties(QObject &form, const ScreenProperties &properties)
{
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        setScreenProperty(form, it.key(), it.value());
}

// Follows the list from first to last, for forms whose setters depend on earlier ones; a repeated
// name is written each time.
void setScreenMembers(QObject &form, const ScreenMembers &members)
{
    for (const auto &[name, value] : members)
        setScreenProperty(form, name, value);
}

QVariant screenAction(ScreenAction action)
{
    return QVariant::fromValue(std::move(action));
}

ScreenAction screenActionOf(const QVariant &value)
{
    // A value of another type gives a default-constructed action, not an exception.
    return value.canConvert<ScreenAction>() ? value.value<ScreenAction>() : ScreenAction();
}

namespace detail {

namespace {
// The area the opener stands in (a child window opening another), or the one its window holds (the main
// window opening a screen).
QMdiArea *areaOf(QWidget *parent)
{
    for (QWidget *w = parent; w; w = w->parentWidget())
        if (auto *area = qobject_cast<QMdiArea *>(w))
            return area;
    return parent ? parent->window()->findChild<QMdiArea *>() : nullptr;
}
} // namespace

// Looks only in the MDI area, so a form shown as a window of its own is not found.
QWidget *openChild(QWidget *parent, const QString &objectName)
{
    QMdiArea *area = areaOf(parent);
    if (!area)
        return nullptr;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub->widget();
    return nullptr;
}

void activateChild(QWidget *form)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        ui::bringToFront(*sub);
}

void showChild(QWidget *parent, QWidget *form)
{
    if (QMdiArea *area = areaOf(parent)) {
        ui::addChildWindow(*area, form);
        return;
    }
    // Setting the parent with the window flag hides the form, so it is shown last. It deletes
    // itself on closing, as the opener keeps no pointer to it.
    form->setParent(parent, Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->showMaximized();
}

} // namespace detail

namespace {

// The walk starts at the dialog itself and crosses window borders, so a widget also stands on
// itself.
bool standsOn(const QWidget *dialog, const QWidget *window)
{
    for (const QWidget *w = dialog; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

void closeOnceFree(const QPointer<QWidget> &window);

void closeAfter(QWidget *dialog, const QPointer<QWidget> &window)
{
    // The window is the connection's context, so nothing runs if it dies first. The zero timer
    // puts the close off until the dialog's destructor has finished and control is back in the
    // event loop.
    QObject::connect(
        dialog, &QObject::destroyed, window,
        [window] { QTimer::singleShot(0, window, [window] { closeOnceFree(window); }); }, Qt::SingleShotConnection);
}

void closeOnceFree(const QPointer<QWidget> &window)
{
    if (!window)
        return;
    // Another modal dialog may have opened on the window meanwhile. It is waited for in the same
    // way, and the check repeats after each one until none is left.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window && standsOn(modal, window)) {
        closeAfter(modal, window);
        return;
    }
    window->close();
}

} // namespace

// Does nothing when no such form is open. A caller inside a dialog cannot count on the form being
// gone on return.
void closeScreen(QWidget *from, const QString &formName)
{
    QWidget *form = detail::openChild(from, formName);
    if (!form)
        return;
    // An MDI child is closed through its sub-window, the frame the area holds.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()) ? form->parentWidget() : form;
    QWidget *dialog = from ? from->window() : nullptr;
    // A dialog parented on the frame could be destroyed with it while its own modal loop still
    // runs, so the close waits for the dialog. A caller in the main window itself has the same
    // window as the frame and closes it at once.
    if (dialog && dialog != frame->window() && standsOn(dialog, frame)) {
        closeAfter(dialog, QPointer<QWidget>(frame));
        return;
    }
    frame->close();
}

} // namespace core
