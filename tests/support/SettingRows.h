#pragma once

#include "Session.h"
#include "TestDatabase.h"

#include <initializer_list>
#include <utility>

// Replaces the station's key/value settings with these rows (key, value) and loads them into the
// session's SystemSettings, as LoadHospitalSettings would.
inline bool loadSettingRows(TestDatabase &database, std::initializer_list<std::pair<QString, QString>> rows)
{
    if (!database.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")))
        return false;
    for (const auto &[field, value] : rows)
        if (!database.insert(QStringLiteral("STATION..tbNurseSetup"),
                             {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}}))
            return false;
    core::session().SystemSettings.LoadParameters();
    return true;
}
