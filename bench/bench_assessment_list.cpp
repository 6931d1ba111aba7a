// The cash assessment screen's list of one admission's 2,000 assessment lines among 200,000 lines of
// other admissions: the status read and the grid filled and painted from it, until idle. Runs alternate
// with the statements it needed replayed on the warm bare engine; the list should stay within three times
// the engine. Prints the medians.
// Run: build/bin/bench_assessment_list
#include "BenchStart.h"
#include "Connection.h"
#include "BenchFigures.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "PaintWatch.h"
#include "ResultSet.h"
#include "Transaction.h"
#include "assessment_queries.h"

#include <QApplication>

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
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    generate(c);

    controls::FlexGrid list;
    list.resize(1200, 300);
    list.show();
    bench::settle();
    int rows = 0;
    bench::PaintClock paints;
    const bench::Timing t = bench::timeAgainstEngine(c, runs, [&] {
        list.Clear();
        list.setRows(2);
        list.setCols(12);
        db::ResultSet status = assessments::assessmentStatus(c, QStringLiteral("2612001"));
        list.fill(status, 1, controls::FlexGrid::Headings::FromColumns);
        bench::settle();
        rows = list.Rows() - 1;
    });
    bench::printProgramAndEngine("assessment list", t, QStringLiteral("%1 lines").arg(rows));
    const bool pass = bench::printFigure(QStringLiteral("cash assessment list, 2,000 of 200,000 lines, until idle"),
                                         database.engineName(), t, {3.0}, rows == ownLines,
                                         QStringLiteral("%1 lines listed of %2").arg(rows).arg(ownLines), paints.where(runs + 1));
    return pass ? 0 : 1;
}
