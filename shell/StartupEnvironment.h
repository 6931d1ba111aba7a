#pragma once

#include <QString>
#include <QVersionNumber>
#include <functional>

namespace components {
class ComponentFactory;
}

namespace shell {

// What the main window's start-up takes from the machine it runs on. The program uses the defaults;
// tests point them at a folder, a lock and a factory of their own.
struct StartupEnvironment
{
    // The program's folder, where the character file, the background picture and Reports/ lie.
    QString programFolder;
    // The lock that a running copy of the program holds on this workstation.
    QString instanceLockPath;
    QVersionNumber version;
    const components::ComponentFactory *factory = nullptr;
    // Ends the program at once, without shut-down, when a component cannot be created.
    std::function<void()> endProgram;

    static StartupEnvironment program();
};

} // namespace shell
