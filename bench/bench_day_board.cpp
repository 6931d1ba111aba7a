// The day board on the generated year of bookings (30 rooms, 150 operations a day, 1,000,000 patients
// by default), on the embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL: a day picked on the board's
// calendar, until the board is idle (read, laid out, painted), against the engine itself running the
// statements the pick sent. Medians of several runs alternating with the engine; the board should show
// the day within 50 ms. Run: build/bin/bench_day_board [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Connection.h"
#include "DaySchedule.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "PrintedBoxes.h"
#include "Session.h"
#include "frmSchedule.h"

#include <QApplication>
#include <QCalendarWidget>
#include <cstdio>

namespace {

constexpr int runs = 15;

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    bench::PrintedBoxes boxes;
    const int patients = bench::argumentOr(argc, argv, 1, 1000000);

    const bench::OpenedDatabase database;
    const char *engineName = database.engineName();
    db::Connection &c = database.connection();
    core::session().connection = &c;
    const bench::HospitalSize size = bench::HospitalSize::ofPatients(patients);
    database.generateHospital(patients);

    // The board opens on the server's day; the benchmark picks a day in the middle of the year.
    const QDate day(2026, 6, 15);
    core::session().ServerDate = QDateTime(day.addDays(-7), QTime(8, 0));
    scheduling::frmSchedule board;
    board.resize(1366, 768);
    board.show();
    bench::settle();
    auto *calendar = board.findChild<QCalendarWidget *>(QStringLiteral("MonthView1"));
    auto *schedule = board.findChild<controls::DaySchedule *>();
    bench::PaintWatch dayPainted(schedule->viewport());
    const int boxesBefore = boxes.shown;

    bench::PaintClock clock;
    const bench::Timing t = bench::timeAgainstEngine(c, runs, [&] {
        calendar->setSelectedDate(day);
        board.MonthView1_DateClick();
        bench::settle();
    });
    const int bookings = schedule->bookingCount();
    const double paints = dayPainted.paints / double(runs + 1);
    std::printf("\nday picked, %d bookings: %.2f ms until idle (%.1f paintings), the engine %.3f ms on %d statements, %d rows\n",
                bookings, t.programMs, paints, t.baselineMs, t.statements, t.rows);
    const QString what = QStringLiteral("day board, a day of %1 bookings in %2 rooms picked, until idle")
                             .arg(bookings)
                             .arg(size.rooms);
    // Every booking the day's statement read is on the board, and no box interrupted the pick.
    const bool shownAll = bookings == t.rows && bookings > 0 && boxes.shown == boxesBefore;
    const bool pass = bench::printFigure(what, engineName, t, {3.0}, shownAll,
                                         QStringLiteral("the board showed %1 of %3 bookings and %2 boxes")
                                             .arg(bookings)
                                             .arg(boxes.shown - boxesBefore)
                                             .arg(t.rows),
                                         QStringLiteral("%1 paintings of the day a pick, %2")
                                             .arg(paints, 0, 'f', 1)
                                             .arg(clock.where(runs + 1)));
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
