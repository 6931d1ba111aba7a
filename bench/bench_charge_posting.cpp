// A Post Charges save of 50 lines (25 services, 25 stock issues) in its one transaction, the receivable
// update's late-charge save of the same lines, and the list of charges entered of an admission with 2,000
// posted lines, all among 100,000 lines of other admissions, until the screen is idle.
// Runs of each save alternate with the very statements it sent replayed on the bare engine, all of them
// and its writes alone; a save should stay within 1.5 times its writes. The list alternates with the
// engine running its reads. Prints the medians.
// Run: build/bin/bench_charge_posting   (SURGIVANT_BENCH_STATEMENTS=1 lists the statements;
// SURGIVANT_BENCH_PROFILE=n runs only n saves, for a profiler)
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "EngineTiming.h"
#include "ChargeSlipSave.h"
#include "ChargesEnteredList.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "PostChargesContext.h"
#include "ProcessState.h"
#include "Session.h"
#include "Transaction.h"
#include "frmCharge.h"
#include "post_charges_queries.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace {

constexpr int runs = 9;
constexpr double writesTarget = 1.5;
constexpr int items = 25;
constexpr int otherLines = 100000;
constexpr int listedLines = 2000;
// BEGIN, the counter, its used-number check and the print buffer cleared; a log-book row per service;
// the one location looked up; per stock line its stock card (key returned), stock on hand and print
// line; COMMIT.
constexpr int leastStatements = 4 + items + 1 + 3 * items + 1;

void generate(db::Connection &c)
{
    db::Transaction tx(c);
    c.executeScript(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) VALUES ('OR', 'Operating Room', NULL);"
        "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) VALUES ('OM', 'OR Medicines', '25');"
        "INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'OR', 1);"
        "INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'OM', 2);"
        "INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES ('25', 'OR Pharmacy', 'P');"
        "INSERT INTO STATION..tbORChargeSlip (ChargeSlip) VALUES (1);"));
    for (int i = 0; i < items; ++i) {
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName) VALUES (?, ?)"),
                  {QStringLiteral("M%1").arg(i), QStringLiteral("Medicine %1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand) VALUES (?, '25', 1000000)"),
                  {QStringLiteral("M%1").arg(i)});
    }
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < otherLines + listedLines; ++i) {
        const bool listed = i >= otherLines;
        const QString idNum = listed ? QStringLiteral("2612001") : QStringLiteral("25%1").arg(i % 5000, 5, 10, QLatin1Char('0'));
        const QString slip = QStringLiteral("C%1O").arg(1000000 + i / 10);
        if (i % 2)
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, "
                                     "Quantity, Amount, Refnum, UserID, StationID, RecordStatus) VALUES (?, ?, ?, 'OR', ?, ?, ?, ?, ?, "
                                     "'RN100', 'OR', '')"),
                      {idNum, QStringLiteral("H") + idNum, start.addSecs(i * 60), QStringLiteral("P%1").arg(i % 300),
                       QStringLiteral("Procedure %1").arg(i % 300), i % 20 ? 1 : -1, 500.0 + i % 7, slip});
        else
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, "
                                     "UserID, LocationID, RevenueID, MovementType) VALUES (?, ?, ?, ?, ?, 2, 120, 'RN100', '25', 'PH', 1)"),
                      {QStringLiteral("H") + idNum, idNum, QStringLiteral("M%1").arg(i % items), start.addSecs(i * 60), slip});
    }
    tx.commit();
}

charges::ChargeSlipSave fiftyLines()
{
    charges::ChargeSlipSave save;
    save.HospNum = QStringLiteral("H2612001");
    save.IdNum = QStringLiteral("2612001");
    save.Room = QStringLiteral("301");
    save.ChargingStation = QStringLiteral("OR");
    save.InOut = QStringLiteral("I");
    save.ValidatedUserID = QStringLiteral("RN100");
    save.ServerDate = QDateTime(QDate(2026, 12, 26), QTime(14, 30));
    save.Shape = charges::chargeSlipShape({}, false, {}, save.IdNum);
    for (int i = 0; i < items; ++i) {
        charges::ChargeLine service;
        service.DeptCode = QStringLiteral("OR");
        service.ItemCode = QStringLiteral("P%1").arg(i);
        service.Description = QStringLiteral("Procedure %1").arg(i);
        service.Quantity = QStringLiteral("1");
        service.Amount = QStringLiteral("1500");
        charges::ChargeLine stock;
        stock.DeptCode = QStringLiteral("OM");
        stock.ItemCode = QStringLiteral("M%1").arg(i);
        stock.Description = QStringLiteral("Medicine %1").arg(i);
        stock.Quantity = QStringLiteral("2");
        stock.Amount = QStringLiteral("240");
        stock.LocationID = QStringLiteral("25");
        stock.DosageID = QStringLiteral("OD");
        save.Lines << service << stock;
    }
    return save;
}

struct SaveTiming
{
    QList<db::SentStatement> sent;
    double programMs = 0;    // median of the save's runs
    double statementsMs = 0; // median of the engine's runs of everything it sent
    double writesMs = 0;     // and of its writes alone
    bool replayed = true;
};

// What a save sends, recorded once (the recording costs time that is no part of the save), then runs of
// the save, each followed by the engine running those statements, and then its writes alone.
SaveTiming timeSave(db::Connection &c, const charges::ChargeSlipSave &lines)
{
    SaveTiming timing;
    {
        bench::StatementRecording recording(c);
        if (!charges::saveChargeSlip(c, lines))
            std::fprintf(stderr, "no counter row\n");
        timing.sent = recording.sent();
    }
    QList<db::SentStatement> writes;
    for (const db::SentStatement &s : std::as_const(timing.sent))
        if (bench::isWrite(s))
            writes << s;
    QList<double> program;
    QList<double> all;
    QList<double> written;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!charges::saveChargeSlip(c, lines))
            std::fprintf(stderr, "no counter row\n");
        program << t.nsecsElapsed() / 1e6;
        bool ok = false;
        bench::EngineReplay replay(c);
        all << replay.run(timing.sent, &ok);
        timing.replayed = timing.replayed && ok;
        written << replay.run(writes, &ok);
        timing.replayed = timing.replayed && ok;
    }
    timing.programMs = bench::medianOf(program);
    timing.statementsMs = bench::medianOf(all);
    timing.writesMs = bench::medianOf(written);
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    db::value::readTimeZoneOnce();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BenchDatabase database;
    std::unique_ptr<db::Connection> c = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    generate(*c);
    core::resetProcessState();
    core::session().connection = c.get();

    if (const int profiled = qEnvironmentVariableIntValue("SURGIVANT_BENCH_PROFILE"); profiled > 0) {
        const charges::ChargeSlipSave lines = fiftyLines();
        for (int i = 0; i < profiled; ++i)
            charges::saveChargeSlip(*c, lines);
        core::session().connection = nullptr;
        return 0;
    }

    const charges::ChargeSlipSave lines = fiftyLines();
    const SaveTiming save = timeSave(*c, lines);
    if (!qEnvironmentVariableIsEmpty("SURGIVANT_BENCH_STATEMENTS")) {
        std::fprintf(stderr, "50-line save: %lld statements\n", qlonglong(save.sent.size()));
        bench::printStatements(save.sent);
    }

    charges::frmCharge form;
    form.resize(1200, 800);
    charges::PostChargesContext context;
    context.header[4] = QStringLiteral("2612001");
    context.header[5] = QStringLiteral("H2612001");
    context.IdNum = context.header[4];
    context.HospNum = context.header[5];
    form.openFor(context, {});
    form.show();
    bench::settle();
    int rows = 0;
    const bench::Timing list = bench::timeAgainstEngine(*c, runs, [&] {
        charges::LoadChargesEntered(form);
        bench::settle();
        rows = form.chargesEnteredControls().list->Rows() - 1;
    });
    // The recorded save, then each run of the save and its lines twice more: once through the replay of
    // all its statements, once through the replay of its writes.
    const int expected = listedLines + (1 + runs * 3) * 2 * items;
    if (rows != expected)
        std::fprintf(stderr, "expected %d listed lines, the list shows %d\n", expected, rows);

    // The receivable update's save: the same lines, no requesting doctor, the late-charges mark cleared.
    charges::ChargeSlipSave lateCharges = fiftyLines();
    lateCharges.RequestingDoctorCode = QStringLiteral(" ");
    lateCharges.ClearsLateCharges = true;
    const SaveTiming late = timeSave(*c, lateCharges);

    std::printf("50-line save             %8.2f ms (%lld statements)\n", save.programMs, qlonglong(save.sent.size()));
    std::printf("  its statements, engine %8.2f ms\n", save.statementsMs);
    std::printf("  its writes, engine     %8.2f ms\n", save.writesMs);
    std::printf("list of %d lines, until idle %8.2f ms (engine %.2f ms)\n", rows, list.programMs, list.baselineMs);
    std::printf("late-charge save         %8.2f ms (writes %.2f ms)\n", late.programMs, late.writesMs);
    const char *engine = database.engineName();
    const QString writesGoal = QStringLiteral("<= %1 x its writes").arg(writesTarget);
    const auto printSave = [&](const QString &what, const SaveTiming &t) {
        const bool ok = t.replayed && t.programMs <= writesTarget * t.writesMs;
        bench::printComparedFigure(what, engine, t.programMs, t.writesMs, writesGoal, ok);
        if (!ok)
            bench::printReason(what, engine,
                               QStringLiteral("%1 of its %2 statements are reads (the counter's used-number check, the "
                                              "stock location), which the writes leave out; against all it sends it takes "
                                              "%3 x the engine")
                                   .arg(t.sent.size() - std::count_if(t.sent.begin(), t.sent.end(), bench::isWrite))
                                   .arg(t.sent.size())
                                   .arg(t.programMs / t.statementsMs, 0, 'f', 2));
    };
    printSave(QStringLiteral("Post Charges save, 50 lines, against its writes"), save);
    bench::printComparedFigure(QStringLiteral("Post Charges save, 50 lines, against its statements"), engine, save.programMs,
                               save.statementsMs, QStringLiteral("under 1000 ms"), save.replayed && save.programMs < 1000);
    bench::printCountFigure(QStringLiteral("statements of the 50-line save"), engine, QString::number(save.sent.size()),
                            QStringLiteral("each look-up once"), save.sent.size() == leastStatements);
    bench::printComparedFigure(QStringLiteral("list of charges entered, 2,000+ lines, until idle"), engine, list.programMs,
                               list.baselineMs, QStringLiteral("under 1000 ms"), list.programMs < 1000 && rows == expected);
    printSave(QStringLiteral("Receivable Update late-charge save, 50 lines, against its writes"), late);
    core::session().connection = nullptr;
    return 0;
}
