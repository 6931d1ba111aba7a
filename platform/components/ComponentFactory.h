#pragma once

#include "Component.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace components {

using ComponentConstructor = std::function<std::unique_ptr<Component>()>;

// The components installed on this workstation, by ProgID (without regard to case, as the system
// registry looks them up).
class ComponentFactory
{
public:
    // Every component of the hospital system.
    static const ComponentFactory &installed();

    void add(const QString &progId, ComponentConstructor construct);
    bool isRegistered(const QString &progId) const;
    QStringList progIds() const;
    // A new component; nullptr when nothing is registered under the ProgID.
    std::unique_ptr<Component> create(const QString &progId) const;

private:
    QHash<QString, std::pair<QString, ComponentConstructor>> m_constructors;
};

// Creates the installed component registered under `progId`; the server name is accepted and ignored,
// every component runs on this workstation. nullptr when the ProgID is not registered: the caller tells
// the user ("Cannot create object ...") and decides whether the program can go on.
std::unique_ptr<Component> CreateComponent(const QString &progId, const QString &serverName = {});

// Tells the user that the component registered under `progId` could not be created ("Cannot create object
// ... Register this DLL."); start-up then ends the program.
void ShowCannotCreate(const QString &progId, QWidget *parent = nullptr);

// The same, as the component's own class; nullptr also when the ProgID names a component of another class.
template<class T>
std::unique_ptr<T> CreateComponentAs(const QString &progId, const QString &serverName = {})
{
    std::unique_ptr<Component> component = CreateComponent(progId, serverName);
    if (!qobject_cast<T *>(component.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T *>(component.release()));
}

} // namespace components
