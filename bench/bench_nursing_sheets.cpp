// The nursing sheets on the embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL: the hourly sheet's
// save (the day's delete and its 28 rows in one transaction) within one and a half times the warm
// engine on the statements it needed, and "Print All" of the fluid sheet of a 90-day admission (360 shift
// rows among those of other admissions, read and laid out on pages) within ten times: medians. Figures go out as FIGURE lines for bench/run.sh.
// Run: build/bin/bench_nursing_sheets
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "PageDocument.h"
#include "Report.h"
#include "ReportEngine.h"
#include "Transaction.h"
#include "fluid_queries.h"
#include "hourly_queries.h"

#include <QApplication>
#include <cstdio>

namespace {

bool timed(db::Connection &c, const char *engineName, const QString &what, int runs, bench::Target target,
           const std::function<void()> &action, const std::function<void()> &after = {})
{
    const bench::Timing t = bench::timeAgainstEngine(c, runs, action, after);
    std::printf("%-45s %10d %6d %6d %12.3f %12.3f\n", qPrintable(what), t.statements, t.needed, t.rows, t.programMs,
                t.baselineMs);
    return bench::printFigure(what + QStringLiteral(", median"), engineName, t, target);
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const bench::OpenedDatabase database;
    const char *engineName = database.engineName();
    db::Connection &c = database.connection();
    const QString idNum = QStringLiteral("2612001");
    const QDate first(2026, 9, 1);
    if (!database.reused()) {
        db::Transaction tx(c);
        // The admission's 90 days and 99 other admissions' as many, so that the report picks its rows out.
        for (int admission = 0; admission < 100; ++admission)
            for (int day = 0; day < 90; ++day)
                for (int shift = 0; shift < 4; ++shift)
                    nursing_documents::saveFluidShift(c, admission == 0 ? idNum : QStringLiteral("26%1").arg(admission, 5, 10, QLatin1Char('0')),
                                                      first.addDays(day), shift,
                                                      {QStringLiteral("300"), QStringLiteral("500"), QStringLiteral("800"),
                                                       QStringLiteral("450"), QStringLiteral("0"), QStringLiteral("0"),
                                                       QStringLiteral("450")},
                                                      QStringLiteral("1001"));
        tx.commit();
    }
    reports::setContext({&c, QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("1200 Riverside Avenue"), nullptr});

    std::printf("\n%-45s %10s %6s %6s %12s %12s\n", "action", "statements", "needed", "rows", "program ms", "engine ms");
    QList<QStringList> rows;
    {
        db::ResultSet rs = nursing_documents::hourlySheet(c, idNum, QStringLiteral("12/26/2026 08:00:00 AM"));
        while (rs.next()) {
            QStringList cells{rs.text(0)};
            for (int i = 0; i < 13; ++i)
                cells << QString::number(i * 10);
            rows << cells;
        }
    }
    bool pass = timed(c, engineName, QStringLiteral("hourly sheet save (28 rows)"), 51, {1.5}, [&] {
        nursing_documents::saveHourlySheet(c, idNum, QDate(2026, 12, 26), QStringLiteral("12/26/2026 08:00:00 AM"), rows,
                                           QStringLiteral("1001"));
    });
    const auto load = [&] {
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\FluidInOut.RPT"),
                            {idNum, QStringLiteral("ALL"), QStringLiteral("REYES, TERESA LOPEZ")});
    };
    load();
    int pages = 0;
    pass = timed(c, engineName, QStringLiteral("fluid sheet, Print All of 90 days"), 11, {10.0},
                 [&] { pages = reports::CurrentReport()->pages(c)->pageCount(); }, load)
           && pass;
    std::printf("the 90 days print on %d pages\n", pages);
    return pass ? 0 : 1;
}
