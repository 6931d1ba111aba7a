// A Post Charges save of 50 lines (25 services, 25 stock issues) in its one transaction, the receivable
// update's late-charge save of the same lines, and the list of charges entered of an admission with 2,000
// posted lines, all among 100,000 lines of other admissions, until the screen is idle.
// Runs of each save alternate with the statements it needed replayed on the warm bare engine; a save
// should stay within 1.5 times the engine, the list within three times. Prints the medians.
// Run: build/bin/bench_charge_posting   (SURGIVANT_BENCH_SHOW_STATEMENTS=1 lists the statements;
// SURGIVANT_BENCH_PROFILE=n runs only n saves, for a profiler)
#include "BenchFigures.h"
#include "BenchStart.h"
#include "EngineTiming.h"
#include "ChargeSlipSave.h"
#include "ChargesEnteredList.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "PaintWatch.h"
#include "PostChargesContext.h"
#include "ProcessState.h"
#include "Session.h"
#include "Transaction.h"
#include "frmCharge.h"
#include "post_charges_queries.h"

#include <QApplication>

namespace {

constexpr int runs = 9;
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
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    generate(c);
    core::resetProcessState();
    core::session().connection = &c;

    if (const int profiled = qEnvironmentVariableIntValue("SURGIVANT_BENCH_PROFILE"); profiled > 0) {
        const charges::ChargeSlipSave lines = fiftyLines();
        for (int i = 0; i < profiled; ++i)
            charges::saveChargeSlip(c, lines);
        core::session().connection = nullptr;
        return 0;
    }

    const char *engine = database.engineName();
    const charges::ChargeSlipSave lines = fiftyLines();
    bool counted = true;
    const auto timeSave = [&](const charges::ChargeSlipSave &save) {
        return bench::timeAgainstEngine(c, runs, [&] { counted = charges::saveChargeSlip(c, save) && counted; });
    };
    // A save is its writes and the look-ups they hang on: within one and a half times the engine's.
    const bench::Timing save = timeSave(lines);
    bool pass = bench::printFigure(QStringLiteral("Post Charges save, 50 lines"), engine, save, {1.5}, counted,
                                   QStringLiteral("no counter row to number the slip"));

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
    bench::PaintClock paints;
    const bench::Timing list = bench::timeAgainstEngine(c, runs, [&] {
        charges::LoadChargesEntered(form);
        bench::settle();
        rows = form.chargesEnteredControls().list->Rows() - 1;
    });
    // The recorded save, each run of the save and the engine's warm-up and two replays of each (what it
    // needs, all it sent), each of 50 lines.
    const int expected = listedLines + (1 + 1 + runs * 3) * 2 * items;
    pass = bench::printFigure(QStringLiteral("list of charges entered, 2,000+ lines, until idle"), engine, list, {3.0},
                              rows == expected, QStringLiteral("%1 lines listed where %2 were posted").arg(rows).arg(expected),
                              paints.where(runs + 1))
           && pass;

    // The receivable update's save: the same lines, no requesting doctor, the late-charges mark cleared.
    charges::ChargeSlipSave lateCharges = fiftyLines();
    lateCharges.RequestingDoctorCode = QStringLiteral(" ");
    lateCharges.ClearsLateCharges = true;
    const bench::Timing late = timeSave(lateCharges);
    pass = bench::printFigure(QStringLiteral("Receivable Update late-charge save, 50 lines"), engine, late, {1.5}, counted,
                              QStringLiteral("no counter row to number the slip"))
           && pass;
    std::printf("50-line save %.2f ms (%d statements, %d needed, engine %.2f ms); list of %d lines %.2f ms (engine %.2f ms); "
                "late-charge save %.2f ms (engine %.2f ms)\n",
                save.programMs, save.statements, save.needed, save.baselineMs, rows, list.programMs, list.baselineMs,
                late.programMs, late.baselineMs);
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
