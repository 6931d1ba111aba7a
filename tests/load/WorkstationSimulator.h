#pragma once

#include "ConnectionSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Many workstations on one hospital database: each a process of its own (load_workstation) with its own
// connection and its own station-log queue, signing in and then polling, searching the patient list,
// booking operating rooms, drawing credit-memo numbers, writing station-log rows, (when asked) saving
// charge slips and doing the rest of a day's work (HospitalDay) as fast as the database lets it.
// Afterwards the database is checked against what every workstation was told: a number drawn twice, two
// bookings of one room at once, or a row or a save's line a workstation was told is written and is not.
namespace load {

struct SimulationOptions
{
    db::ConnectionSettings database; // holds the schema, the demo users and at least one operating room
    int workstations = 4;
    int seconds = 3;
    // Each workstation also saves a charge slip (its number drawn, one log-book line) on every round.
    bool chargeSlips = false;
    // Called once, `midwaySeconds` after the workstations started (for example to restart the server).
    std::function<void()> midway;
    int midwaySeconds = -1;
};

struct KindFigures
{
    QString kind;
    int count = 0;
    double p50 = 0, p95 = 0, p99 = 0; // milliseconds
};

struct SimulationReport
{
    int workstations = 0;
    double seconds = 0;
    qint64 operations = 0;
    QList<KindFigures> kinds;
    QStringList duplicates;   // each number, booking or row found twice
    QStringList lost;         // each row a workstation was told is written, not in the database
    QStringList deadlocks;    // deadlocks and serialization failures that reached a workstation
    QStringList busy;         // "database is locked" that reached a workstation
    QStringList lostConnections; // the server went away under a statement
    QStringList otherErrors;
    QStringList idle;         // workstations that did nothing after the midway call
    qint64 midwayEpochMs = 0;
    int slipsSaved = 0;       // charge slips the workstations were told are saved
    int slipsUnknown = 0;     // saves whose commit went unanswered and could not be looked up
    int logRows = 0;          // station-log rows the workstations wrote
    int queuedLogRows = 0;    // of them, the rows that waited in a workstation's queue

    // No duplicate, no loss, no deadlock, lock wait or other error left to a workstation, every one working.
    bool sound() const;
    QString text() const;
};

SimulationReport simulate(const SimulationOptions &options);

// The workstation's own program: load_workstation --database <address> --number <n> --seconds <s>
// --rooms <id,id,...> --charge-slips <0|1> --out <file>.
int runWorkstation(int argc, char **argv);

} // namespace load
