#pragma once

#include "Session.h"
#include "TestDatabase.h"

#include <QList>
#include <utility>

// Replaces the station's key/value settings with the rows a test case gathered (key, value) and loads
// them into the session's SystemSettings.
inline bool loadSettingList(TestDatabase &database, const QList<std::pair<QString, QString>> &rows)
{
    if (!database.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")))
        return false;
    for (const auto &[field, value] : rows)
        if (!database.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}}))
            return false;
    core::session().SystemSettings.LoadParameters();
    return true;
}
