// Lays out "NurseLogs.RPT" on a generated month of station-log rows, on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL: the median of several runs of reading its data and laying out its
// pages, against the warm engine running the statements the report needed: reading and laying out
// should stay within ten times the engine's read of the rows. Then it draws every page to a picture and to a PDF file once, printing how long each takes.
// Run: build/bin/bench_report_layout [rows]
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "BenchStart.h"
#include "EngineTiming.h"
#include "HospitalGenerator.h"
#include "Connection.h"
#include "HospitalConfiguration.h"
#include "HospitalDatabase.h"
#include "PageDocument.h"
#include "PageOutput.h"
#include "Report.h"
#include "ReportEngine.h"
#include "Session.h"
#include "Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void step(const char *what, QElapsedTimer &timer, const QString &detail = {})
{
    std::printf("%-34s %8lld ms  %s\n", what, static_cast<long long>(timer.restart()), qPrintable(detail));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const int rows = bench::argumentOr(argc, argv, 1, 6000);

    QTemporaryDir dir;
    BenchDatabase database;
    QElapsedTimer timer;
    timer.start();
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    core::session().connection = connection.get();
    step("schema", timer);

    // A small hospital whose station log gives the report's user some `rows` rows in March.
    bench::HospitalSize size = bench::HospitalSize::ofPatients(2000);
    size.stationLogs = int(qint64(rows) * 4 * 365 / 31);
    bench::generateHospital(*connection, size);
    connection->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1) VALUES (?, ?)"),
                        {QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("1200 Riverside Avenue")});
    core::LoadHospitalSettings();
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    reports::setContext({connection.get(), hospital.Company, hospital.Address1, nullptr});
    step("generate rows", timer, QStringLiteral("%1 rows").arg(rows));

    const auto load = [] {
        reports::LoadReport(QStringLiteral("\\Reports\\NurseLogs.RPT"),
                            {QString(), QStringLiteral("1200 Riverside Avenue"), QStringLiteral("V"), QStringLiteral("03/01/2026"),
                             QStringLiteral("03/31/2026"), QStringLiteral("1002"), QString()});
    };
    load();
    step("open template", timer);
    // Each run lays out a report opened afresh (outside the clock): a report keeps the pages it laid out.
    std::shared_ptr<const reports::PageDocument> pages;
    const bench::Timing t = bench::timeAgainstEngine(*connection, 7, [&] { pages = reports::CurrentReport()->pages(*connection); }, load);
    const double pagesPerSecond = pages->pageCount() / (t.programMs / 1e3);
    std::printf("read data and lay out %d pages: %.1f ms (%.0f pages a second), the engine %.2f ms on %d statements, %d rows\n",
                pages->pageCount(), t.programMs, pagesPerSecond, t.baselineMs, t.statements, t.rows);
    timer.restart();
    const QString what = QStringLiteral("report layout, station log of a month (%1 pages, %2 a second)")
                             .arg(pages->pageCount())
                             .arg(pagesPerSecond, 0, 'f', 0);
    // Laying out a page is work of its own beside reading its rows: ten times the engine's read of them.
    const bool pass = bench::printFigure(what, database.engineName(), t, {10.0}, true, {},
                                         QStringLiteral("laying out the pages is %1% of the time")
                                             .arg(qRound(100 * (1 - t.baselineMs / t.programMs))));

    qint64 ink = 0;
    for (int p = 0; p < pages->pageCount(); ++p)
        ink += reports::renderPage(*pages, p, 96).sizeInBytes();
    step("draw every page at 96 dpi", timer, QStringLiteral("%1 MB of pictures").arg(ink / (1024 * 1024)));
    reports::writePdf(*pages, dir.filePath(QStringLiteral("bench.pdf")));
    step("write the PDF", timer, QStringLiteral("%1 KB").arg(QFileInfo(dir.filePath(QStringLiteral("bench.pdf"))).size() / 1024));
    const QString dump = pages->dump();
    step("text dump", timer, QStringLiteral("%1 lines").arg(dump.count(u'\n')));
    reports::resetEngine();
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
