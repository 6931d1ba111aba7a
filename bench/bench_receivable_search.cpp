// The receivable update's patient search on a generated hospital (300,000 patients and 600,000
// admissions by default, so that a last name lists 300 admissions), on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL: the search by last name until the window is idle, its rows
// coloured (billed ones blue, the others checked for cash basis one by one), against the engine itself
// running the statements the search sent; medians. The search should be done in under 500 ms.
// Figures go out as FIGURE lines for bench/run.sh. Run: build/bin/bench_receivable_search [patients]
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "Session.h"
#include "frmSearchRecievable.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

namespace {

constexpr int runs = 15;
constexpr double targetMs = 500;

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300000;

    BenchDatabase database;
    const char *engineName = database.engineName();
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    core::session().connection = connection.get();
    if (!database.reused())
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));

    receivables::frmSearchRecievable search;
    search.resize(1280, 600);
    search.show();
    bench::settle();
    // A last name is one patient's in 2,000, with two admissions each.
    search.findChild<QLineEdit *>(QStringLiteral("txtSearch0"))->setText(QStringLiteral("NAME0042"));
    const QList<bench::Timing> laps = bench::timeLaps(*connection, runs, [&](bench::Laps &l) {
        search.SearchPatient();
        bench::settle();
        l.lap();
    });
    const bench::Timing &idle = laps.at(0);
    controls::FlexGrid &list = *search.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexList"));
    int rows = 0;
    int blue = 0;
    for (int row = 1; row < list.Rows(); ++row) {
        if (list.TextMatrix(row, 2).isEmpty())
            continue;
        ++rows;
        blue += list.CellForeColor(row, 1) == QColor(0, 0, 255) ? 1 : 0;
    }
    std::printf("\n%d rows (%d billed), %d statements: %.3f ms, the engine %.3f ms\n", rows, blue, idle.statements,
                idle.programMs, idle.baselineMs);
    const QString what = QStringLiteral("receivable search by last name, coloured (%1 rows)").arg(rows);
    const bool ok = idle.programMs < targetMs && rows > 0;
    bench::printComparedFigure(what, engineName, idle.programMs, idle.baselineMs, QStringLiteral("< %1 ms").arg(targetMs), ok);
    if (!ok)
        bench::printReason(what, engineName,
                           rows == 0 ? QStringLiteral("the search listed nothing")
                                     : QStringLiteral("%1 statements: the list and one cash-basis check per row not billed")
                                           .arg(idle.statements));
    core::session().connection = nullptr;
    return ok ? 0 : 1;
}
