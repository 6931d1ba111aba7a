// The chart's result lists of an admission with 300 results in each radiology department and 3,000 in the
// laboratory, on a generated hospital (1,000,000 patients by default, with their results spread over the
// admissions), on the embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL: each list read and shown, the
// laboratory one coloured by section, until the page is idle, against the warm engine on the statements
// it needed.
// Run: build/bin/bench_result_lists [patients]
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "Component.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "ResultsTab.h"
#include "Session.h"

#include <QApplication>
#include <QProgressBar>
#include <QTabWidget>

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    BenchDatabase database;
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    core::session().connection = connection.get();
    components::setSignedInConnection(connection.get());
    if (!database.reused())
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));

    results::ResultsTab page;
    page.resize(1280, 600);
    page.show();
    page.chartOpened();
    core::ChartContext context;
    context.IdNum = bench::busyResultsAdmission();
    QProgressBar meter;
    page.patientLoaded(context, meter);
    bench::settle();

    // A list shows its rows within five times the warm engine's read of them.
    constexpr double ratioTarget = 5;
    bench::PaintClock paints;
    struct List
    {
        const char *what;
        int tab;
        const char *grid;
        int rows;
        void (results::ResultsTab::*load)();
    };
    const List lists[] = {
        {"X-ray", 0, "mshflexXray", bench::busyRadiologyResults, &results::ResultsTab::LoadXrayResults},
        {"ultrasound", 1, "mshflexUltra", bench::busyRadiologyResults, &results::ResultsTab::LoadUltrasoundResults},
        {"CT", 2, "mshflexCT", bench::busyRadiologyResults, &results::ResultsTab::LoadCTResults},
        {"laboratory, coloured", 3, "mshflexLab", bench::busyLabResults, &results::ResultsTab::LoadLabResults},
    };
    bool allPass = true;
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("tabSSTab2"));
    for (const List &list : lists) {
        tabs->setCurrentIndex(list.tab);
        bench::settle();
        auto *grid = page.findChild<controls::FlexGrid *>(QString::fromLatin1(list.grid));
        paints.reset();
        const bench::Timing t = bench::timeAgainstEngine(*connection, 9, [&] {
            (page.*list.load)();
            bench::settle();
        });
        const bool complete = grid->Rows() == list.rows + 1;
        const QString what = QStringLiteral("result list: %1 (%2 results), until idle").arg(QLatin1String(list.what)).arg(list.rows);
        std::printf("%s: %.1f ms, the engine %.2f ms on %d of %d statements, %d rows listed\n", qPrintable(what), t.programMs,
                    t.baselineMs, t.needed, t.statements, grid->Rows() - 1);
        allPass = bench::printFigure(what, database.engineName(), t, {ratioTarget}, complete,
                                     QStringLiteral("%1 rows listed").arg(grid->Rows() - 1), paints.where(10))
                  && allPass;
    }
    core::session().connection = nullptr;
    components::setSignedInConnection(nullptr);
    return allPass ? 0 : 1;
}
