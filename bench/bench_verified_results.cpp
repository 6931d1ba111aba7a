// The "Verified Results" screen's four lists and the panic values' list of the operating room on a generated
// hospital (1,000,000 patients by default, a year of verified results and panic values over every station),
// on the embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL, against the engine on the same statements.
// Each list is read through its procedure as the screen reads it; the screen's opening (all four lists bound)
// and the panic values' Refresh run until the window is idle. The results waiting at the operating room are
// added for the run and taken away after it.
// Run: build/bin/bench_verified_results [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Component.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "Session.h"
#include "frmAutoPrint.h"
#include "frmPanicValues.h"

#include <QApplication>
#include <QPushButton>

namespace {

constexpr int waitingPerKind = 50;
constexpr int unreadPanicValues = 30;
constexpr qlonglong firstRequest = 990000001;

// Results verified for the operating room and not printed yet, of every kind, and panic values not read.
void addWaiting(db::Connection &c)
{
    const QString admission = bench::busyResultsAdmission();
    const char *const revenues[] = {"LB", "XR", "CT", "US"};
    qlonglong request = firstRequest;
    for (const char *revenue : revenues)
        for (int i = 0; i < waitingPerKind; ++i, ++request)
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseResultsAutoPrint (RequestNum, IdNum, RevenueID, ItemID, "
                                     "StationID, VerifiedDate, VerifiedBy) VALUES (?, ?, ?, ?, 'OR', ?, 'MEDTECH1')"),
                      {request, admission, QString::fromLatin1(revenue), QStringLiteral("%1%2").arg(QLatin1String(revenue)).arg(i % 7),
                       QDateTime(QDate(2026, 12, 20), QTime(8, 0)).addSecs(60LL * i)});
    for (int i = 0; i < unreadPanicValues; ++i)
        c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLBPanicValues (RequestNum, IdNum, LabExamID, Result, ResultDate, "
                                 "StationID) VALUES (?, ?, ?, '7.9 mg/dL', ?, 'OR')"),
                  {firstRequest + i, admission, QStringLiteral("LB%1").arg(i % 300, 3, 10, QLatin1Char('0')),
                   QDateTime(QDate(2026, 12, 20), QTime(9, 0)).addSecs(60LL * i)});
}

void removeWaiting(db::Connection &c)
{
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseResultsAutoPrint WHERE RequestNum >= ?"), {firstRequest});
    c.execute(QStringLiteral("DELETE FROM LABORATORY..tbLBPanicValues WHERE RequestNum >= ? AND StationID = 'OR' AND ReadBy IS NULL"),
              {firstRequest});
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    database.signIn();
    core::session().StationCode = QStringLiteral("OR");
    database.generateHospital(bench::argumentOr(argc, argv, 1, 1000000));
    removeWaiting(c);
    addWaiting(c);

    bool allPass = true;
    bench::PaintClock paints;
    const auto figure = [&](const QString &what, const bench::Timing &t, int runs, bench::Target target, bool complete,
                            const QString &shown) {
        allPass = bench::printShownFigure(what, database.engineName(), t, target, shown, complete, shown, paints.where(runs + 1))
                  && allPass;
    };

    // Each list as the screen reads it: the procedure, every row read.
    struct List
    {
        const char *what;
        const char *procedure;
        int kind; // 0: the laboratory's, which takes the station only
    };
    const List lists[] = {{"laboratory", "STATION..sp_Nurse_Get_LabAutoPrint", 0},
                          {"X-ray", "STATION..sp_Nurse_Get_RadiologyAutoPrint", 1},
                          {"CT", "STATION..sp_Nurse_Get_RadiologyAutoPrint", 2},
                          {"ultrasound", "STATION..sp_Nurse_Get_RadiologyAutoPrint", 3}};
    for (const List &list : lists) {
        int rows = 0;
        const db::Params args = list.kind ? db::Params{QStringLiteral("OR"), list.kind} : db::Params{QStringLiteral("OR")};
        paints.reset();
        const bench::Timing t = bench::timeAgainstEngine(c, 15, [&] {
            rows = 0;
            db::ResultSet rs = c.call(QString::fromLatin1(list.procedure), args);
            while (rs.next())
                ++rows;
        });
        figure(QStringLiteral("verified results list: %1").arg(QLatin1String(list.what)), t, 15, {3.0, 0.05},
               rows >= waitingPerKind, QStringLiteral("%1 rows").arg(rows));
    }

    // The screen opened on its four lists until idle: each list within its own target.
    {
        int laboratoryRows = 0;
        paints.reset();
        const bench::Timing t = bench::timeAgainstEngine(c, 9, [&] {
            results::frmAutoPrint screen;
            screen.show();
            bench::settle();
            laboratoryRows = screen.findChild<controls::FlexGrid *>(QStringLiteral("grdResults"))->Rows() - 1;
        });
        figure(QStringLiteral("Verified Results opened, four lists, until idle"), t, 9, {3.0}, laboratoryRows >= waitingPerKind,
               QStringLiteral("%1 laboratory rows listed").arg(laboratoryRows));
    }

    // The panic values' list refreshed and shaded until idle.
    {
        results::frmPanicValues screen;
        screen.resize(1280, 600);
        screen.show();
        bench::settle();
        auto *grid = screen.findChild<controls::FlexGrid *>(QStringLiteral("mshPx"));
        auto *refresh = screen.findChild<QPushButton *>(QStringLiteral("cmdRefresh"));
        paints.reset();
        const bench::Timing t = bench::timeAgainstEngine(c, 15, [&] {
            refresh->click();
            bench::settle();
        });
        figure(QStringLiteral("panic values list, until idle"), t, 15, {3.0}, grid->Rows() - 1 >= unreadPanicValues,
               QStringLiteral("%1 rows listed").arg(grid->Rows() - 1));
    }

    removeWaiting(c);
    core::session().connection = nullptr;
    components::setSignedInConnection(nullptr);
    return allPass ? 0 : 1;
}
