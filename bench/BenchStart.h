#pragma once

#include "BenchDatabase.h"
#include "Component.h"
#include "Connection.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "ResultSet.h"
#include "Session.h"

#include <QString>
#include <memory>

// How a benchmark starts: as the program does, then on its own database opened as the program opens it.
namespace bench {

// Before the application object: the time zone read once, as the program does at its start, and windows
// drawn offscreen unless QT_QPA_PLATFORM names another platform.
inline void startAsTheProgram()
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The whole number the command line gives at `index`, or `fallback` where it gives none.
inline int argumentOr(int argc, char **argv, int index, int fallback)
{
    return argc > index ? QString::fromLocal8Bit(argv[index]).toInt() : fallback;
}

// The benchmark's database (BenchDatabase) with the hospital's schema and no demo data, and the
// program's connection to it.
class OpenedDatabase
{
public:
    OpenedDatabase() : m_connection(hospital_db::open(m_database.settings(), hospital_db::Demo::Never)) {}
    OpenedDatabase(const OpenedDatabase &) = delete;
    OpenedDatabase &operator=(const OpenedDatabase &) = delete;

    db::Connection &connection() const { return *m_connection; }
    const db::ConnectionSettings &settings() const { return m_database.settings(); }
    const char *engineName() const { return m_database.engineName(); }
    bool reused() const { return m_database.reused(); }

    // The generated hospital of that many patients, unless the database is a reused one that has it.
    void generateHospital(int patients) const
    {
        if (!m_database.reused())
            bench::generateHospital(*m_connection, HospitalSize::ofPatients(patients));
    }

    // As signing in leaves it: the session and the in-house components share the one connection.
    void signIn() const
    {
        core::session().connection = m_connection.get();
        components::setSignedInConnection(m_connection.get());
    }

private:
    BenchDatabase m_database;
    std::unique_ptr<db::Connection> m_connection;
};

} // namespace bench
