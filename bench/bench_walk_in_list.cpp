// The walk-in screen's list of every walk-in line of the hospital, 200,000 of them among 100,000 lines
// of admissions: the first page shown until idle (the count follows it), and the CDF summary of an
// admission with 20,000 billing rows among 1,000,000, each within three times the statements it needed
// replayed on the warm bare engine. Prints the medians.
// Run: build/bin/bench_walk_in_list
#include "BenchStart.h"
#include "CdfSummary.h"
#include "Connection.h"
#include "BenchFigures.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "PaintWatch.h"
#include "ProcessState.h"
#include "Session.h"
#include "Transaction.h"
#include "frmAssessmentEntry.h"

#include <QApplication>

namespace {

constexpr int runs = 9;
// generate makes two walk-in lines to each admission line, so this must stay twice admissionLines,
// or the check of the listed rows against it fails. The figure's title spells the 200,000 out as
// well.
constexpr int walkIns = 200000;
constexpr int admissionLines = 100000;
constexpr int ownBillRows = 20000;
// A whole multiple of ownBillRows: 1,000,000 / 20,000 = 50, so every 50th row is the admission's
// own. With 30,000 the quotient would be cut to 33 and give 30,304 rows.
constexpr int allBillRows = 1000000;

void generate(db::Connection &c)
{
    // One transaction holds the 1.3 million inserts, so that they are not committed one by one.
    db::Transaction tx(c);
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < walkIns + admissionLines; ++i) {
        // Rows go in threes that share one Refnum: i = 3 and 4 are CASH lines and i = 5 belongs to
        // admission 2500005, all under C1O.
        const bool walkIn = i % 3 != 2;
        c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, "
                                 "Refnum, Quantity, Amount, UserID, Description) VALUES (?, ?, ?, ?, 'LB', ?, ?, 1, 300, 'RN100', ?)"),
                  {walkIn ? QStringLiteral("CASH") : QStringLiteral("25%1").arg(i % 9000, 5, 10, QLatin1Char('0')),
                   walkIn ? QStringLiteral("CASH") : QStringLiteral("H%1").arg(i % 9000), QStringLiteral("PATIENT %1").arg(i),
                   start.addSecs(i * 60), QStringLiteral("S%1").arg(i % 45), QStringLiteral("C%1O").arg(i / 3),
                   QStringLiteral("Service %1").arg(i % 45)});
    }
    const char *const revenues[] = {"LB", "PH", "CS", "OR", "XR", "MD", "Z1", "CP", "SS", "RM"};
    for (int i = 0; i < allBillRows; ++i) {
        // Own rows are i = 0, 50, 100 and so on. The others take numbers beginning with 24, which
        // cannot meet 2612001.
        const bool own = i % (allBillRows / ownBillRows) == 0;
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, "
                                 "DrCr, LGRP, LocationID) VALUES (?, ?, ?, 'I1', 'R1', 1, ?, 'D', 'C', '20')"),
                  {own ? QStringLiteral("2612001") : QStringLiteral("24%1").arg(i % 50000, 5, 10, QLatin1Char('0')),
                   start.addSecs(i), QString::fromLatin1(revenues[i % 10]), 100 + i % 7});
    }
    // H1 is the hospital number main passes to computeCdfSummary together with 2612001, so the two
    // places change together.
    c.execute(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (hospnum, Amount) VALUES ('H1', 50000)"));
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
    // The screen is built without being handed a connection, so the session has to hold one first.
    core::session().connection = &c;

    assessments::frmAssessmentEntry screen;
    screen.resize(1366, 768);
    screen.show();
    // Found by object name: findChild returns null if the form's grid is renamed.
    auto *list = screen.findChild<controls::FlexGrid *>(QStringLiteral("mshflexList"));
    bench::PaintClock paints;
    const bench::Timing listed = bench::timeAgainstEngine(c, runs, [&] {
        screen.LoadAssessmentList();
        // The first page as the grid paints it.
        bench::settle();
    });
    // The count that follows the first screen.
    QCoreApplication::processEvents();
    // The heading row is not a line. The test for exactly walkIns lines also shows that the
    // admissions' 100,000 were left out.
    const int rows = list->Rows() - 1;
    bench::printProgramAndEngine("walk-in list first page", listed, QStringLiteral("%1 lines").arg(rows));
    bool pass = bench::printFigure(QStringLiteral("walk-in list, first page of 200,000 lines, until idle"), database.engineName(),
                                   listed, {3.0}, rows == walkIns, QStringLiteral("%1 lines of %2").arg(rows).arg(walkIns),
                                   paints.where(runs + 1));

    double bill = 0;
    // The amounts run from 100 to 106, so a bill of zero means that no row reached the sum.
    const bench::Timing summary = bench::timeAgainstEngine(c, runs, [&] {
        bill = assessments::computeCdfSummary(c, QStringLiteral("2612001"), QStringLiteral("H1")).HospBill;
    });
    bench::printProgramAndEngine("CDF summary", summary, QStringLiteral("bill %1").arg(bill, 0, 'f', 2));
    // The call stands before "&& pass", so this figure is printed even when the list has already
    // failed.
    pass = bench::printFigure(QStringLiteral("CDF summary, 20,000 of 1,000,000 billing rows"), database.engineName(), summary,
                              {3.0}, bill != 0, QStringLiteral("no bill summed"))
           && pass;
    return pass ? 0 : 1;
}
