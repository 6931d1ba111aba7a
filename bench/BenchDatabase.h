#pragma once

#include "Connection.h"
#include "DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// The database a benchmark runs on: a new embedded file, or with SURGIVANT_BENCH_PG naming a PostgreSQL
// server (postgresql://user@host:port/database or ?host=/socket/folder) a new database on it, dropped
// again by the destructor unless SURGIVANT_BENCH_KEEP names it (for pgbench or EXPLAIN afterwards). On
// the embedded engine SURGIVANT_BENCH_KEEP names a new file to keep. SURGIVANT_BENCH_REUSE names such a
// kept file or database instead, generated before with the same size, for profiling: reused() is then
// true and the benchmark generates nothing.
class BenchDatabase
{
public:
    BenchDatabase()
    {
        const QString server = qEnvironmentVariable("SURGIVANT_BENCH_PG");
        const QString reuse = qEnvironmentVariable("SURGIVANT_BENCH_REUSE");
        if (!reuse.isEmpty()) {
            m_reused = true;
            if (server.isEmpty()) {
                m_settings.sqlitePath = reuse;
                return;
            }
            QString error;
            const auto parsed = db::ConnectionSettings::parse(server, &error);
            if (!parsed)
                throw db::DbError(error, QStringLiteral("S1000"), server);
            m_settings = *parsed;
            m_settings.database = reuse;
            return;
        }
        if (server.isEmpty()) {
            const QString kept = qEnvironmentVariable("SURGIVANT_BENCH_KEEP");
            m_settings.sqlitePath = kept.isEmpty() ? m_dir.filePath(QStringLiteral("bench.db")) : kept;
            if (QFile::exists(m_settings.sqlitePath))
                throw db::DbError(QStringLiteral("%1 already exists; a benchmark starts on a new file.").arg(kept),
                                  QStringLiteral("S1000"), kept);
            return;
        }
        QString error;
        const auto parsed = db::ConnectionSettings::parse(server, &error);
        if (!parsed)
            throw db::DbError(error, QStringLiteral("S1000"), server);
        m_server = *parsed;
        m_name = qEnvironmentVariable("SURGIVANT_BENCH_KEEP");
        m_keep = !m_name.isEmpty();
        if (!m_keep)
            m_name = QStringLiteral("surgivant_bench_%1").arg(QCoreApplication::applicationPid());
        db::Connection admin(m_server);
        admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        admin.executeScript(QStringLiteral("CREATE DATABASE ") + m_name);
        m_settings = m_server;
        m_settings.database = m_name;
    }
    ~BenchDatabase()
    {
        if (m_name.isEmpty() || m_keep)
            return;
        try {
            db::Connection admin(m_server);
            admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (const db::DbError &e) {
            std::fprintf(stderr, "Cannot drop the bench database: %s\n", e.what());
        }
    }
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    const db::ConnectionSettings &settings() const { return m_settings; }
    const char *engineName() const { return m_settings.engine == db::Engine::PostgreSQL ? "postgresql" : "sqlite"; }
    bool reused() const { return m_reused; }

private:
    QTemporaryDir m_dir;
    db::ConnectionSettings m_server;
    db::ConnectionSettings m_settings;
    QString m_name;
    bool m_keep = false;
    bool m_reused = false;
};
