// The day board's day on a generated schedule of 30 rooms and 150 confirmed operations: the raw read of
// the day beside the board's read and lay-out of it into the day-schedule control. Prints the medians;
// the board should stay within twice the raw read and under 50 ms. Run: build/bin/bench_day_board
#include "BenchDatabase.h"
#include "Connection.h"
#include "DayBoardSource.h"
#include "DaySchedule.h"
#include "HospitalDatabase.h"
#include "Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace {

constexpr int runs = 15;
constexpr int rooms = 30;
constexpr int bookings = 150;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void generate(db::Connection &c, const QDate &day)
{
    db::Transaction tx(c);
    for (int r = 1; r <= rooms; ++r)
        c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder) VALUES (?, ?, ?)"),
                  {r, QStringLiteral("OR %1").arg(r, 2, 10, QLatin1Char('0')), r});
    for (int b = 0; b < bookings; ++b) {
        const QDateTime start(day, QTime(7 + (b / rooms) * 2, (b % 4) * 15));
        c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, StartTime, ScheduleDate, Length, Description, "
                                 "RecordStatus) VALUES (?, ?, ?, ?, ?, 'C')"),
                  {b % rooms + 1, start, start, 60 + (b % 3) * 30, QStringLiteral("Patient Name :PATIENT %1 Procedure :PROCEDURE").arg(b)});
    }
    tx.commit();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BenchDatabase database;
    std::unique_ptr<db::Connection> c = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    const QDate day(2026, 6, 15);
    generate(*c, day);

    QList<double> raw, board;
    controls::DaySchedule schedule;
    schedule.resize(1200, 700);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        // The same three reads the board makes, read straight through.
        int rows = 0;
        db::ResultSet roomRows = c->call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
        while (roomRows.next())
            roomRows.text(QStringLiteral("Room Name"));
        db::ResultSet parameters = c->query(QStringLiteral("SELECT StartTime, DayLength, ScheduleIncrement FROM SCHEDULE..tbORApplication"));
        parameters.next();
        db::ResultSet rs = c->call(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {day.toString(QStringLiteral("MM/dd/yyyy "))});
        while (rs.next()) {
            rs.text(QStringLiteral("RoomName"));
            rs.dateTime(QStringLiteral("StartTime"));
            rs.text(QStringLiteral("Description"));
            rs.text(QStringLiteral("CategoryName"));
            rows += rs.integer(QStringLiteral("Length")) > 0;
        }
        raw << t.nsecsElapsed() / 1e6;

        t.restart();
        scheduling::showDayRooms(schedule, *c);
        scheduling::showDayParameters(schedule, *c);
        scheduling::showDayBookings(schedule, *c, day);
        const qsizetype placed = schedule.placedBookings().size();
        board << t.nsecsElapsed() / 1e6;
        if (rows != bookings || schedule.bookingCount() != bookings || placed != bookings)
            std::fprintf(stderr, "expected %d bookings, read %d, shown %d\n", bookings, rows, schedule.bookingCount());
    }
    std::printf("raw day read             %8.2f ms\n", median(raw));
    std::printf("board read and layout    %8.2f ms (%.2fx)\n", median(board), median(board) / median(raw));
    const double ratio = median(board) / median(raw);
    printFigure("day board, 30 rooms x 150 bookings", database.engineName(), QStringLiteral("%1 ms").arg(median(board), 0, 'f', 2),
                QStringLiteral("under 50 ms, within 2x of the raw read"), median(board) < 50 && ratio <= 2);
    return 0;
}
