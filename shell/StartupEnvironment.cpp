/*
 * Builds the start-up settings of the real program; the Qt application object must exist first,
 * since folder and version come from it.
 */
#include "StartupEnvironment.h"

#include "ComponentFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdlib>

namespace shell {

StartupEnvironment StartupEnvironment::program()
{
    StartupEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath();
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    env.instanceLockPath = QDir(runtime).filePath(QStringLiteral("surgivant.lock"));
    env.version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    env.factory = &components::ComponentFactory::installed();
    // std::exit does not unwind the stack, so destructors of local objects do not run.
    env.endProgram = [] { std::exit(1); };
    return env;
}

} // namespace shell
