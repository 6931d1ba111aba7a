// The cash assessment screen's list of one admission's 2,000 assessment lines among 200,000 lines of
// other admissions: the status read and the grid filled from it. Runs alternate with the very
// statements replayed on the bare engine; the list should stay under half a second. Prints the medians.
// Run: build/bin/bench_assessment_list
#include "BenchDatabase.h"
#include "Connection.h"
#include "EngineReplay.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "ResultSet.h"
#include "Transaction.h"
#include "assessment_queries.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

constexpr int runs = 9;
constexpr int ownLines = 2000;
constexpr int allLines = 200000;

void generate(db::Connection &c)
{
    db::Transaction tx(c);
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < allLines; ++i) {
        const bool own = i % (allLines / ownLines) == 0;
        c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, "
                                 "Refnum, Quantity, Amount, UserID, Description, ORNumber) VALUES (?, ?, 'PATIENT', ?, 'LB', ?, ?, 1, 300, "
                                 "'RN100', ?, ?)"),
                  {own ? QStringLiteral("2612001") : QStringLiteral("25%1").arg(i % 9000, 5, 10, QLatin1Char('0')),
                   QStringLiteral("H%1").arg(i % 9000), start.addSecs(i * 60), QStringLiteral("S%1").arg(i % 45),
                   QStringLiteral("OR%1").arg(1000000 + i / 10), QStringLiteral("Service %1").arg(i % 45),
                   i % 3 == 0 ? QVariant(QStringLiteral("OR-%1").arg(i)) : QVariant()});
    }
    tx.commit();
}

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDatabase database;
    std::unique_ptr<db::Connection> c = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    generate(*c);

    controls::FlexGrid list;
    list.resize(1200, 300);
    QList<double> load;
    QList<double> engine;
    int rows = 0;
    bool replayed = true;
    for (int i = 0; i < runs; ++i) {
        QList<db::SentStatement> sent;
        {
            bench::StatementRecording recording(*c);
            QElapsedTimer t;
            t.start();
            list.Clear();
            list.setRows(2);
            list.setCols(12);
            db::ResultSet status = assessments::assessmentStatus(*c, QStringLiteral("2612001"));
            list.fill(status, 1, controls::FlexGrid::Headings::FromColumns);
            rows = list.Rows() - 1;
            load << t.nsecsElapsed() / 1e6;
            sent = recording.sent();
        }
        bool ok = false;
        bench::EngineReplay replay(*c);
        engine << replay.run(sent, &ok);
        replayed = replayed && ok;
    }

    const double listed = bench::medianOf(load);
    const double all = bench::medianOf(engine);
    std::printf("assessment list          %8.2f ms (%d lines)\n", listed, rows);
    std::printf("  its statements, engine %8.2f ms\n", all);
    bench::printComparedFigure(QStringLiteral("cash assessment list, 2,000 of 200,000 lines, against its statements"),
                               database.engineName(), listed, all, QStringLiteral("under 500 ms"),
                               replayed && rows == ownLines && listed < 500);
    return 0;
}
