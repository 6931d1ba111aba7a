#pragma once

#include "StartupEnvironment.h"
#include "StationLog.h"
#include "TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

// A workstation for the main window's start-up: the folder beside the program with the character file
// and the background picture, the station-log queue kept under it (never the user's), and the database
// that sign-in opens. Needs SURGIVANT_RESOURCES, the source folder of the program's files.
namespace program_folder {

inline bool prepare(const QTemporaryDir &folder, const TestDatabase &db)
{
    if (!folder.isValid())
        return false;
    qputenv("SURGIVANT_DATABASE", db.settings().toString().toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    QFile::remove(core::StationLogQueueFile());
    QFile::remove(folder.filePath(QStringLiteral("merlin.acs")));
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return QFile::copy(QStringLiteral(SURGIVANT_RESOURCES "/merlin.acs"), folder.filePath(QStringLiteral("merlin.acs")))
           && picture.save(folder.filePath(QStringLiteral("Main Menu1.jpg")), "JPG");
}

// The main window's start-up in the folder: the program's files there, and its lock of a running copy.
inline shell::StartupEnvironment environment(const QTemporaryDir &folder)
{
    shell::StartupEnvironment env;
    env.programFolder = folder.path();
    env.instanceLockPath = folder.filePath(QStringLiteral("surgivant.lock"));
    return env;
}

inline void release()
{
    qunsetenv("SURGIVANT_DATABASE");
    qunsetenv("XDG_DATA_HOME");
}

} // namespace program_folder
