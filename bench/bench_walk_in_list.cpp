// The walk-in screen's list of every walk-in line of the hospital, 200,000 of them among 100,000 lines
// of admissions: the first page shown (the count follows it), and the CDF summary of an admission with 20,000
// billing rows among 1,000,000, each against its statements replayed on the bare engine. The first
// page should take under 100 ms, the summary under 200 ms. Prints the medians.
// Run: build/bin/bench_walk_in_list
#include "BenchDatabase.h"
#include "CdfSummary.h"
#include "Connection.h"
#include "EngineReplay.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "ProcessState.h"
#include "Session.h"
#include "Transaction.h"
#include "frmAssessmentEntry.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

constexpr int runs = 9;
constexpr int walkIns = 200000;
constexpr int admissionLines = 100000;
constexpr int ownBillRows = 20000;
constexpr int allBillRows = 1000000;

void generate(db::Connection &c)
{
    db::Transaction tx(c);
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < walkIns + admissionLines; ++i) {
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
        const bool own = i % (allBillRows / ownBillRows) == 0;
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, "
                                 "DrCr, LGRP, LocationID) VALUES (?, ?, ?, 'I1', 'R1', 1, ?, 'D', 'C', '20')"),
                  {own ? QStringLiteral("2612001") : QStringLiteral("24%1").arg(i % 50000, 5, 10, QLatin1Char('0')),
                   start.addSecs(i), QString::fromLatin1(revenues[i % 10]), 100 + i % 7});
    }
    c.execute(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (hospnum, Amount) VALUES ('H1', 50000)"));
    tx.commit();
}

template<class Run>
std::pair<double, double> timed(db::Connection &c, Run &&run, bool &replayed)
{
    QList<double> own;
    QList<double> engine;
    for (int i = 0; i < runs; ++i) {
        QList<db::SentStatement> sent;
        {
            bench::StatementRecording recording(c);
            QElapsedTimer t;
            t.start();
            run();
            own << t.nsecsElapsed() / 1e6;
            sent = recording.sent();
        }
        bool ok = false;
        bench::EngineReplay replay(c);
        engine << replay.run(sent, &ok);
        replayed = replayed && ok;
    }
    return {bench::medianOf(own), bench::medianOf(engine)};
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
    core::session().connection = c.get();

    assessments::frmAssessmentEntry screen;
    screen.resize(1366, 768);
    screen.show();
    auto *list = screen.findChild<controls::FlexGrid *>(QStringLiteral("mshflexList"));
    int rows = 0;
    bool replayed = true;
    const auto [listed, listEngine] = timed(*c, [&] {
        screen.LoadAssessmentList();
        // The first page as the grid paints it.
        for (int row = 1; row <= 30 && row < list->Rows(); ++row)
            list->TextMatrix(row, 6);
    }, replayed);
    // The count that follows the first screen.
    QCoreApplication::processEvents();
    rows = list->Rows() - 1;
    std::printf("walk-in list first page  %8.2f ms (%d lines)\n", listed, rows);
    std::printf("  its statements, engine %8.2f ms\n", listEngine);
    bench::printComparedFigure(QStringLiteral("walk-in list, first page of 200,000 lines, against its statements"),
                               database.engineName(), listed, listEngine, QStringLiteral("under 100 ms"),
                               replayed && rows == walkIns && listed < 100);

    double bill = 0;
    const auto [summary, summaryEngine] = timed(*c, [&] {
        bill = assessments::computeCdfSummary(*c, QStringLiteral("2612001"), QStringLiteral("H1")).HospBill;
    }, replayed);
    std::printf("CDF summary              %8.2f ms (bill %.2f)\n", summary, bill);
    std::printf("  its statements, engine %8.2f ms\n", summaryEngine);
    bench::printComparedFigure(QStringLiteral("CDF summary, 20,000 of 1,000,000 billing rows, against its statements"),
                               database.engineName(), summary, summaryEngine, QStringLiteral("under 200 ms"),
                               replayed && bill != 0 && summary < 200);
    return 0;
}
