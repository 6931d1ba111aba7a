// The patient list's search on a generated hospital (1,000,000 patients and 2,000,000 admissions by
// default), on the embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL, against the engine itself
// running the statements the list sent. For each search, medians of several runs alternating with the
// engine: the first screen (the click, the first page read and the list painted) against the page's
// statements, and the list until its window is idle (counted, painted) against all of its statements;
// then the point lookup of a patient that the row click and every chart make. Each search alternates
// with another of its kind, so that the list shows other rows every time. Against the warm engine on
// the statements each needed, the first screen and the list until idle should stay within three times
// the engine (a search by a number, whose read is a round trip, within five), a lookup within twice.
// Figures go out as FIGURE lines for bench/run.sh. Run: build/bin/bench_patient_list [patients]
// With SURGIVANT_BENCH_PROFILE naming a search ("last name", ...) it runs only that search, until idle,
// for a profiler.
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "Session.h"
#include "frmSearch.h"
#include "patientsearch_queries.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <array>
#include <cstdio>

namespace {

constexpr int runs = 15;
constexpr double idleRatioTarget = 3.0;
constexpr double lookupRatioTarget = 2.0;

struct Search
{
    QString name;
    int box; // 0 last name, 1 hospital number, 2 admission number, -1 none
    QString text;
    // Another search of the same kind, run every other time: a list searched again repaints only the
    // rows that changed, and the same rows again change none.
    QString other;
    double firstScreenRatio; // the first screen's target against the engine on its page
};

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const QString profiled = qEnvironmentVariable("SURGIVANT_BENCH_PROFILE");

    BenchDatabase database;
    const char *engineName = database.engineName();
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    core::session().connection = connection.get();
    if (!database.reused())
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));

    shell::frmSearch list;
    list.resize(1280, 800);
    list.show();
    bench::settle();
    bench::PaintWatch rowsPainted(list.grid().viewport());
    const std::array<QLineEdit *, 3> boxes = {list.findChild<QLineEdit *>(QStringLiteral("txtSearch0")),
                                              list.findChild<QLineEdit *>(QStringLiteral("txtSearch1")),
                                              list.findChild<QLineEdit *>(QStringLiteral("txtSearch2"))};

    // A last name is one patient's in 2,000; one admission in 2,000 is still in the hospital.
    const QList<Search> searches = {
        // A point read is a round trip: its screen may take five times it.
        {QStringLiteral("last name"), 0, QStringLiteral("NAME0042"), QStringLiteral("NAME0043"), 3},
        {QStringLiteral("hospital number"), 1, bench::hospNum(4242), bench::hospNum(4243), 5},
        {QStringLiteral("admission number"), 2, bench::idNum(patients + 4242), bench::idNum(patients + 4243), 5},
        // The same list again: what Refresh shows.
        {QStringLiteral("in the hospital"), -1, QString(), QString(), 3},
        {QStringLiteral("broad prefix"), 0, QStringLiteral("NAME00"), QStringLiteral("NAME01"), 3},
    };
    bool allPass = true;
    std::printf("\n%-18s %8s %11s %11s %7s %11s %11s %7s %7s\n", "search", "rows", "first ms", "engine ms", "ratio",
                "idle ms", "engine ms", "ratio", "paints");
    for (const Search &s : searches) {
        if (!profiled.isEmpty() && s.name != profiled)
            continue;
        // Two laps: the first screen (the rows painted after the click), then the window idle.
        int rowsAtFirstPaint = 0;
        int searched = 0;
        // The text typed for the next search, outside the clock.
        const auto type = [&] {
            for (int i = 0; i < 3; ++i)
                boxes[i]->setText(i != s.box ? QString() : searched % 2 ? s.other : s.text);
            bench::settle();
        };
        type();
        const auto search = [&](bench::Laps *laps) {
            ++searched;
            bool painted = false;
            rowsPainted.onPainted = [&] {
                if (painted)
                    return;
                painted = true;
                rowsAtFirstPaint = list.grid().Rows() - 1;
                if (laps)
                    laps->lap();
            };
            list.Command1_Click();
            bench::settle();
            rowsPainted.onPainted = nullptr;
            if (laps) {
                if (!painted)
                    laps->lap();
                laps->lap();
            }
        };
        if (!profiled.isEmpty()) {
            QElapsedTimer timer;
            timer.start();
            int n = 0;
            for (; timer.elapsed() < 20000; ++n) {
                search(nullptr);
                type();
            }
            std::printf("%s: %d searches, %.3f ms each\n", qPrintable(s.name), n, timer.elapsed() / double(n));
            return 0;
        }
        rowsPainted.paints = 0;
        rowsPainted.paintMs = 0;
        const QList<bench::Timing> laps =
            bench::timeLaps(*connection, runs, [&](bench::Laps &l) { search(&l); }, type);
        const bench::Timing &first = laps.at(0);
        const bench::Timing &idle = laps.at(1);
        const double paintsPerSearch = rowsPainted.paints / double(runs + 1);
        const double paintMs = rowsPainted.paintMs / qMax(1, rowsPainted.paints);
        const int rows = list.grid().Rows() - 1;
        std::printf("%-18s %8d %11.3f %11.3f %7.2f %11.3f %11.3f %7.2f %7.1f %s\n", qPrintable(s.name), rows,
                    first.programMs, first.baselineMs, first.programMs / first.baselineMs, idle.programMs,
                    idle.baselineMs, idle.programMs / idle.baselineMs, paintsPerSearch,
                    rowsAtFirstPaint < rows ? "counted after the first screen" : "");

        const QString what = QStringLiteral("patient list, %1 (%2 rows)").arg(s.name).arg(rows);
        const QString painting = QStringLiteral("the list paints its rows %1 time(s) a search, %2 ms each, and its "
                                                "window's labels and scroll bar")
                                     .arg(paintsPerSearch, 0, 'f', 1)
                                     .arg(paintMs, 0, 'f', 2);
        const bool firstOk = bench::printFigure(what + QStringLiteral(", first screen"), engineName, first,
                                                {s.firstScreenRatio}, true, {}, painting);
        const bool idleOk = bench::printFigure(what + QStringLiteral(", until idle"), engineName, idle, {idleRatioTarget},
                                               true, {}, painting);
        // Every row stays reachable: the last one reads like the statement's last.
        if (rows > 1 && list.grid().TextMatrix(rows, 1).isEmpty()) {
            std::printf("  the last row of the list is empty\n");
            allPass = false;
        }
    }
    if (!profiled.isEmpty())
        return 0;

    // The point lookup of a patient by hospital number, as the row click and every chart make it.
    constexpr int lookups = 2000;
    int found = 0;
    const bench::Timing lookup = bench::timeAgainstEngine(*connection, 5, [&] {
        found = 0;
        for (int i = 0; i < lookups; ++i)
            found += components::patientRecord(*connection, bench::hospNum(i * 37 % patients + 1)).has_value();
    });
    const double each = lookup.programMs / lookups;
    const double engineEach = lookup.baselineMs / lookups;
    std::printf("\npoint lookup %.4f ms, the engine %.4f ms (%d of %d found)\n", each, engineEach, found, lookups);
    // Per lookup: the figure's times are those of one call.
    bench::Timing one = lookup;
    one.programMs = each;
    one.baselineMs = engineEach;
    one.sentMs /= lookups;
    const bool lookupOk = bench::printFigure(
        QStringLiteral("point lookup of a patient by hospital number, %1 in a row").arg(lookups), engineName, one,
        {lookupRatioTarget}, found == lookups, QStringLiteral("%1 of %2 patients not found").arg(lookups - found).arg(lookups),
        QStringLiteral("the database layer's work per call: the statement's names mapped and its text scanned again, "
                       "the time-out watch armed, the row copied into variants"));
    core::session().connection = nullptr;
    return allPass && lookupOk ? 0 : 1;
}
