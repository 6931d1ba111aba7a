#pragma once

#include "TestDatabase.h"

#include <QMutex>
#include <QStringList>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

// The two-workstation shape for shared counters and bookings: `count` workstations, each on a thread of
// its own with its own connection to the test database, start together once all are connected and each
// run `work` with their number (0-based). Gives the errors they met, one line each; an empty list when
// all went through.
inline QStringList runWorkstations(const TestDatabase &database, int count,
                                   const std::function<void(db::Connection &, int workstation)> &work)
{
    QMutex mutex;
    QStringList errors;
    std::latch connected(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            // A connection belongs to the thread that opened it.
            std::unique_ptr<db::Connection> connection = database.connect();
            connected.arrive_and_wait();
            try {
                if (!connection)
                    throw db::DbError(QStringLiteral("could not connect"), QStringLiteral("TEST"));
                work(*connection, i);
            } catch (const std::exception &e) {
                QMutexLocker lock(&mutex);
                errors.append(QStringLiteral("workstation %1: %2").arg(i).arg(QString::fromUtf8(e.what())));
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    return errors;
}
