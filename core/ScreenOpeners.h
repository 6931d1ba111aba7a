#pragma once

#include "MessageBox.h"
#include "ScreenRegistry.h"

#include <QDialog>

// Openers for the three ways a screen opens: a modal dialog, the one child window of its kind in the
// main window's area, or a new child window each time. Each sets the screen's properties first.
namespace core {

namespace detail {
// The form with this object name among the child windows of `parent`'s area; nullptr if none.
QWidget *openChild(QWidget *parent, const QString &objectName);
void activateChild(QWidget *form);
// Puts the form in `parent`'s area as a maximised child window (a window of its own without an area).
void showChild(QWidget *parent, QWidget *form);
} // namespace detail

template<class Form>
ScreenOpener modalScreen()
{
    return [](QWidget *parent, const ScreenProperties &properties) {
        Form form(parent);
        setScreenProperties(form, properties);
        ui::execModal(form);
    };
}

// A modal dialog whose members are set in the opener's order.
template<class Form>
ScreenMembersOpener modalScreenInOrder()
{
    return [](QWidget *parent, const ScreenMembers &members) {
        Form form(parent);
        setScreenMembers(form, members);
        ui::execModal(form);
    };
}

template<class Form>
ScreenOpener childScreen()
{
    return [](QWidget *parent, const ScreenProperties &properties) {
        auto *form = new Form;
        try {
            setScreenProperties(*form, properties);
        } catch (...) {
            delete form;
            throw;
        }
        detail::showChild(parent, form);
    };
}

// One child window of its kind: an open one takes the properties and comes to the front. The form's
// object name is its class name, as every form sets it.
template<class Form>
ScreenOpener singleChildScreen()
{
    return [](QWidget *parent, const ScreenProperties &properties) {
        const QString name = QString::fromLatin1(Form::staticMetaObject.className()).section(u':', -1);
        if (QWidget *open = detail::openChild(parent, name)) {
            setScreenProperties(*open, properties);
            detail::activateChild(open);
            return;
        }
        childScreen<Form>()(parent, properties);
    };
}

} // namespace core
