// A Post Charges save of 50 lines (25 services, 25 stock issues) in its one transaction, the receivable
// update's late-charge save of the same lines, and the list of charges entered of an admission with 2,000
// posted lines, all among 100,000 lines of other admissions.
// Runs of the save alternate with the very statements it sent replayed on the bare engine, all of them
// and its writes alone; the save should stay within 1.5 times its writes. Prints the medians.
// Run: build/bin/bench_charge_posting   (SURGIVANT_BENCH_STATEMENTS=1 lists the statements;
// SURGIVANT_BENCH_PROFILE=n runs only n saves, for a profiler)
#include "BenchDatabase.h"
#include "EngineReplay.h"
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

    QList<double> save;
    QList<double> engineAll;
    QList<double> engineWrites;
    bool replayed = true;
    const charges::ChargeSlipSave lines = fiftyLines();
    // What a save sends, recorded once: the recording itself costs time that is no part of the save.
    QList<db::SentStatement> sent;
    {
        bench::StatementRecording recording(*c);
        if (!charges::saveChargeSlip(*c, lines))
            std::fprintf(stderr, "no counter row\n");
        sent = recording.sent();
    }
    const qsizetype statements = sent.size();
    if (!qEnvironmentVariableIsEmpty("SURGIVANT_BENCH_STATEMENTS")) {
        std::fprintf(stderr, "50-line save: %lld statements\n", qlonglong(sent.size()));
        bench::printStatements(sent);
    }
    QList<db::SentStatement> writes;
    for (const db::SentStatement &s : std::as_const(sent))
        if (bench::isWrite(s))
            writes << s;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!charges::saveChargeSlip(*c, lines))
            std::fprintf(stderr, "no counter row\n");
        save << t.nsecsElapsed() / 1e6;
        bool ok = false;
        bench::EngineReplay replay(*c);
        engineAll << replay.run(sent, &ok);
        replayed = replayed && ok;
        engineWrites << replay.run(writes, &ok);
        replayed = replayed && ok;
    }

    charges::frmCharge form;
    form.resize(1200, 800);
    charges::PostChargesContext context;
    context.header[4] = QStringLiteral("2612001");
    context.header[5] = QStringLiteral("H2612001");
    context.IdNum = context.header[4];
    context.HospNum = context.header[5];
    form.openFor(context, {});
    QList<double> list;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        charges::LoadChargesEntered(form);
        rows = form.chargesEnteredControls().list->Rows() - 1;
        list << t.nsecsElapsed() / 1e6;
    }
    // The recorded save, then each run of the save and its lines twice more: once through the replay of
    // all its statements, once through the replay of its writes.
    const int expected = listedLines + (1 + runs * 3) * 2 * items;
    if (rows != expected)
        std::fprintf(stderr, "expected %d listed lines, the list shows %d\n", expected, rows);

    // The receivable update's save: the same lines, no requesting doctor, the late-charges mark cleared.
    charges::ChargeSlipSave lateCharges = fiftyLines();
    lateCharges.RequestingDoctorCode = QStringLiteral(" ");
    lateCharges.ClearsLateCharges = true;
    QList<double> late;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!charges::saveChargeSlip(*c, lateCharges))
            std::fprintf(stderr, "no counter row\n");
        late << t.nsecsElapsed() / 1e6;
    }

    const double saved = bench::medianOf(save);
    const double all = bench::medianOf(engineAll);
    const double written = bench::medianOf(engineWrites);
    std::printf("50-line save             %8.2f ms (%lld statements)\n", saved, qlonglong(statements));
    std::printf("  its statements, engine %8.2f ms\n", all);
    std::printf("  its writes, engine     %8.2f ms\n", written);
    std::printf("list of %d lines       %8.2f ms\n", rows, bench::medianOf(list));
    const char *engine = database.engineName();
    bench::printComparedFigure(QStringLiteral("Post Charges save, 50 lines, against its writes"), engine, saved, written,
                               QStringLiteral("<= %1 x its writes").arg(writesTarget),
                               replayed && saved <= writesTarget * written);
    bench::printComparedFigure(QStringLiteral("Post Charges save, 50 lines, against its statements"), engine, saved, all,
                               QStringLiteral("under 1000 ms"), replayed && saved < 1000);
    bench::printComparedFigure(QStringLiteral("statements of the 50-line save"), engine, double(statements), 0,
                               QStringLiteral("each look-up once"), true);
    printFigure("list of charges entered, 2,000+ lines", engine,
                QStringLiteral("%1 ms").arg(bench::medianOf(list), 0, 'f', 2), QStringLiteral("under 1000 ms"),
                bench::medianOf(list) < 1000 && rows == expected);
    printFigure("Receivable Update late-charge save, 50 lines", engine, QStringLiteral("%1 ms").arg(bench::medianOf(late), 0, 'f', 2),
                QStringLiteral("under 1000 ms"), bench::medianOf(late) < 1000);
    core::session().connection = nullptr;
    return 0;
}
