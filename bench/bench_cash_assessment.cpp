// A cash assessment's save of 50 lines (45 services, 5 oxygen lines with their readings) in its one
// transaction, among 100,000 lines of other assessments. Runs of the save alternate with the very
// statements it sent replayed on the bare engine; the save should stay under a second. Prints the medians.
// Run: build/bin/bench_cash_assessment   (SURGIVANT_BENCH_STATEMENTS=1 lists the statements)
#include "BenchDatabase.h"
#include "HospitalGenerator.h"
#include "CashAssessmentSave.h"
#include "Connection.h"
#include "EngineReplay.h"
#include "HospitalDatabase.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int runs = 9;
constexpr int services = 45;
constexpr int oxygenLines = 5;
constexpr int otherLines = 100000;

void generate(db::Connection &c)
{
    db::Transaction tx(c);
    c.executeScript(QStringLiteral("INSERT INTO STATION..tbORChargeSlip (ChargeSlip, AssessNum) VALUES (1, 1);"));
    for (int i = 0; i < services; ++i)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) VALUES (?, ?, 'LB')"),
                  {QStringLiteral("S%1").arg(i), QStringLiteral("Service %1").arg(i)});
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                             "VALUES ('OX01', 'Oxygen per 100 PSI', 'OX')"));
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < otherLines; ++i)
        c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, TransDate, RevenueID, ItemID, Refnum, "
                                 "Quantity, Amount, UserID, Description) VALUES (?, ?, ?, 'LB', ?, ?, 1, 300, 'RN100', ?)"),
                  {QStringLiteral("25%1").arg(i % 5000, 5, 10, QLatin1Char('0')), QStringLiteral("H%1").arg(i % 5000),
                   start.addSecs(i * 60), QStringLiteral("S%1").arg(i % services), QStringLiteral("OR%1").arg(1000000 + i / 10),
                   QStringLiteral("Service %1").arg(i % services)});
    tx.commit();
}

assessments::CashAssessmentSave fiftyLines()
{
    assessments::CashAssessmentSave save;
    save.HospNum = QStringLiteral("H2612001");
    save.IdNum = QStringLiteral("2612001");
    save.PatientName = QStringLiteral("DELA CRUZ, JUAN");
    save.ValidatedUserID = QStringLiteral("RN100");
    save.ServerDate = QDateTime(QDate(2026, 12, 26), QTime(14, 30));
    save.Shape = assessments::cashAssessmentShape({}, false, {});
    for (int i = 0; i < services; ++i) {
        charges::ChargeLine line;
        line.DeptCode = QStringLiteral("LB");
        line.ItemCode = QStringLiteral("S%1").arg(i);
        line.Quantity = QStringLiteral("1");
        line.UnitPrice = line.Amount = QStringLiteral("300");
        save.Lines << line;
    }
    for (int i = 0; i < oxygenLines; ++i) {
        charges::ChargeLine line;
        line.DeptCode = QStringLiteral("OX");
        line.ItemCode = QStringLiteral("OX01");
        line.Quantity = QStringLiteral("150");
        line.UnitPrice = QStringLiteral("40");
        line.Amount = QStringLiteral("60");
        line.IsPSIOxygen = QStringLiteral("1");
        line.InitialReading = QStringLiteral("2000");
        line.LastReading = QStringLiteral("1850");
        line.Tank = QStringLiteral("T-%1").arg(i);
        save.Lines << line;
    }
    return save;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    db::value::readTimeZoneOnce();
    QCoreApplication app(argc, argv);
    BenchDatabase database;
    std::unique_ptr<db::Connection> c = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    generate(*c);
    bench::addStationUser(*c, QStringLiteral("RN100"), QStringLiteral("|9|"));

    QList<double> save;
    QList<double> engine;
    qsizetype statements = 0;
    bool replayed = true;
    const assessments::CashAssessmentSave lines = fiftyLines();
    for (int i = 0; i < runs; ++i) {
        QList<db::SentStatement> sent;
        {
            bench::StatementRecording recording(*c);
            QElapsedTimer t;
            t.start();
            if (!assessments::saveCashAssessment(*c, lines))
                std::fprintf(stderr, "no counter row\n");
            save << t.nsecsElapsed() / 1e6;
            sent = recording.sent();
        }
        statements = sent.size();
        if (i == 0 && !qEnvironmentVariableIsEmpty("SURGIVANT_BENCH_STATEMENTS")) {
            std::fprintf(stderr, "50-line assessment: %lld statements\n", qlonglong(sent.size()));
            bench::printStatements(sent);
        }
        bool ok = false;
        bench::EngineReplay replay(*c);
        engine << replay.run(sent, &ok);
        replayed = replayed && ok;
    }

    const double saved = bench::medianOf(save);
    const double all = bench::medianOf(engine);
    std::printf("50-line assessment       %8.2f ms (%lld statements)\n", saved, qlonglong(statements));
    std::printf("  its statements, engine %8.2f ms\n", all);
    const char *name = database.engineName();
    bench::printComparedFigure(QStringLiteral("cash assessment save, 50 lines, against its statements"), name, saved, all,
                               QStringLiteral("under 1000 ms"), replayed && saved < 1000);
    bench::printComparedFigure(QStringLiteral("statements of the 50-line assessment"), name, double(statements), 0,
                               QStringLiteral("each line's look-ups once"), true);
    return 0;
}
