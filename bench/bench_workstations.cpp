// Many workstations on one database: the generated hospital (with the demo's users), then
// `workstations` simulated workstations for `seconds`, each a process with its own connection, on the
// embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL, each doing a hospital's day of work through the
// program's own saves (tests/load/HospitalDay). Prints the harness's report: throughput, the p50/p95/p99
// of each kind of work, and every duplicate number, lost or partial record, deadlock or lock wait it saw. These
// figures are counts and latencies of writes under contention between processes: nothing of the engine
// alone compares with them (the engine's figures for a poll and a search are bench_polls' and
// bench_patient_list's); what they must meet is no duplicate, loss or lock left to a workstation.
// Run: build/bin/bench_workstations [workstations] [seconds] [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "WorkstationSimulator.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QCoreApplication app(argc, argv);
    const int workstations = bench::argumentOr(argc, argv, 1, 20);
    const int seconds = bench::argumentOr(argc, argv, 2, 60);
    const int patients = bench::argumentOr(argc, argv, 3, 1000000);

    BenchDatabase database;
    {
        auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
        hospital_db::loadDemoData(*connection, 1000);
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));
    }
    load::SimulationOptions options;
    options.database = database.settings();
    options.workstations = workstations;
    options.seconds = seconds;
    const load::SimulationReport report = load::simulate(options);
    std::printf("\n%s", qPrintable(report.text()));
    const char *engine = database.engineName();
    const QString what = QStringLiteral("%1 workstations for %2 s").arg(workstations).arg(seconds);
    // Every workstation kept working to the end: none fell idle after the midway mark.
    const QString throughput = what + QStringLiteral(", operations");
    const bool working = report.operations > 0 && report.idle.isEmpty();
    bench::printCountFigure(throughput, engine,
                            QStringLiteral("%1 a second").arg(report.operations / qMax(report.seconds, 0.001), 0, 'f', 0),
                            QStringLiteral("every workstation working to the end"), working);
    if (!working)
        bench::printReason(throughput, engine, report.idle.value(0, QStringLiteral("no operation was done")));
    for (const load::KindFigures &k : report.kinds)
        bench::printCountFigure(what + QStringLiteral(", ") + k.kind + QStringLiteral(" p50/p95/p99"), engine,
                                QStringLiteral("%1/%2/%3 ms").arg(k.p50, 0, 'f', 1).arg(k.p95, 0, 'f', 1).arg(k.p99, 0, 'f', 1),
                                QStringLiteral("done at least once"), k.count > 0);
    const QString soundness = what + QStringLiteral(", duplicates / lost rows / deadlocks / locked");
    bench::printCountFigure(soundness, engine,
                            QStringLiteral("%1 / %2 / %3 / %4")
                                .arg(report.duplicates.size())
                                .arg(report.lost.size())
                                .arg(report.deadlocks.size())
                                .arg(report.busy.size()),
                            QStringLiteral("0 / 0 / 0 / 0"), report.sound());
    if (!report.sound())
        bench::printReason(soundness, engine,
                           (report.duplicates + report.lost + report.deadlocks + report.busy + report.otherErrors + report.idle)
                               .value(0, QStringLiteral("a workstation did nothing")));
    return report.sound() ? 0 : 1;
}
