#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QList>
#include <QVariant>
#include <QMetaType>
#include <functional>
#include <utility>

class QObject;
class QWidget;

namespace core {

// What an opener hands the screen it opens (IdNum, PName, HospNo, ...), by property name.
using ScreenProperties = QVariantMap;
using ScreenOpener = std::function<void(QWidget *parent, const ScreenProperties &properties)>;
// The same, for a screen whose setters must run in the opener's order (one that loads its record when
// the admission number arrives, after the name and room it shows).
using ScreenMembers = QList<std::pair<QString, QVariant>>;
using ScreenMembersOpener = std::function<void(QWidget *parent, const ScreenMembers &members)>;
// An action of the opener that the screen it opens runs (the chart's request entries for its menu);
// handed as a property by screenAction() and read back by screenActionOf().
using ScreenAction = std::function<void()>;

// The main window and the chart open screens of subsystems built on top of them, by form name only.
// Each subsystem registers its forms here from one function that the program calls at start-up, so no
// library links to one above it.
class ScreenRegistry
{
public:
    void add(const QString &formName, ScreenOpener opener);
    void addInOrder(const QString &formName, ScreenMembersOpener opener);
    void remove(const QString &formName);
    bool has(const QString &formName) const;
    // Every registered form, as registered.
    QStringList names() const;
    // Opens the form and gives true. A form of a later version answers with the plain "not available"
    // box and gives false; a name that is neither throws std::logic_error, so a misspelling shows.
    bool open(const QString &formName, QWidget *parent = nullptr, const ScreenProperties &properties = {}) const;
    // As open, the members reaching the screen in their order; a form registered with `add` takes
    // them as properties.
    bool openInOrder(const QString &formName, QWidget *parent, const ScreenMembers &members) const;

    static QString notAvailableText();

private:
    QHash<QString, ScreenOpener> m_openers;
    QHash<QString, ScreenMembersOpener> m_orderedOpeners;
    QHash<QString, QString> m_names;
};

ScreenRegistry &screens();

// The forms that menus, toolbar and chart name but that this version does not build yet.
const QStringList &formsNotInThisVersion();
bool isNotInThisVersion(const QString &formName);
// The plain box of a command or screen that this version does not build.
void showNotAvailable(QWidget *parent);

// Closes the main window's child window of this form when one is open. One that the dialog of `from`
// stands on (the chart whose button opened it) closes once that dialog is gone and the event that
// opened it has returned, so that nothing still running in it is pulled away.
void closeScreen(QWidget *from, const QString &formName);

// Sets each property through the property the form declares (Q_PROPERTY with a setter). Throws
// std::invalid_argument for a name the form does not declare or a value its setter does not take.
void setScreenProperties(QObject &form, const ScreenProperties &properties);
void setScreenMembers(QObject &form, const ScreenMembers &members);

QVariant screenAction(ScreenAction action);
// The action a property holds; an empty one for any other value.
ScreenAction screenActionOf(const QVariant &value);

} // namespace core

Q_DECLARE_METATYPE(core::ScreenAction)
