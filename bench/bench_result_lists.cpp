// The chart's result lists of an admission with 300 results in each radiology department and 3,000 in the
// laboratory, on a generated hospital (1,000,000 patients by default, with their results spread over the
// admissions), on the embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL: each list read and shown, the
// laboratory one coloured by section, until the page is idle, against the warm engine on the statements
// it needed.
// Run: build/bin/bench_result_lists [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Component.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "ResultsPage.h"
#include "Session.h"

#include <QApplication>

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    database.signIn();
    database.generateHospital(bench::argumentOr(argc, argv, 1, 1000000));

    results::ResultsTab page;
    bench::showResultsPage(page, bench::busyResultsAdmission());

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
    for (const List &list : lists) {
        const bench::Timing t = bench::timeResultList(c, page, list.tab, list.load, paints);
        auto *grid = page.findChild<controls::FlexGrid *>(QString::fromLatin1(list.grid));
        const bool complete = grid->Rows() == list.rows + 1;
        const QString what = QStringLiteral("result list: %1 (%2 results), until idle").arg(QLatin1String(list.what)).arg(list.rows);
        const QString listed = QStringLiteral("%1 rows listed").arg(grid->Rows() - 1);
        allPass = bench::printShownFigure(what, database.engineName(), t, {ratioTarget}, listed, complete, listed, paints.where(10))
                  && allPass;
    }
    core::session().connection = nullptr;
    components::setSignedInConnection(nullptr);
    return allPass ? 0 : 1;
}
