// The returns' two lists of one admission with 2,000 stock-card lines (issues on 500 slips, their
// reversals and returns), on a generated hospital (100,000 patients by default), on the embedded engine
// or (SURGIVANT_BENCH_PG) on PostgreSQL: the posted items listed (ListPostedDrugs, then the grid), and
// the issued items read and shown in their pick window, each within three times the warm engine on the
// statements it needed; then a posting run of 30 returned lines, within one and a half times.
// Run: build/bin/bench_returns_lists [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Component.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "Transaction.h"
#include "clsDrug.h"
#include "frmPickList.h"
#include "ReturnPosting.h"
#include "WardRequestSave.h"
#include "issued_queries.h"

#include <QApplication>

namespace {

const QString Admission = QStringLiteral("RB0000001");
constexpr int Lines = 2000;

// 500 slips of three issues each, every fourth issue reversed once, and the rest returned in part.
void addAdmission(db::Connection &c)
{
    db::Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('RB01', 'BENCH', 'RETURNS')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'RB01', '2026-12-01 08:00:00')"),
              {Admission});
    for (int i = 0; i < 40; ++i) {
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, Description) VALUES (?, ?, 'bench')"),
                  {QStringLiteral("RB%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Bench medicine %1").arg(i)});
    }
    const QString insert = QStringLiteral(
        "INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, "
        "UserID, LocationID, RevenueID, TransType, PatientType, MovementType, CreditMemoNum) "
        "VALUES ('RB01', ?, ?, ?, ?, ?, ?, ?, '1001', '20', ?, ?, 'I', ?, ?)");
    int written = 0;
    for (int slip = 0; written < Lines; ++slip) {
        const QString ref = QStringLiteral("RB-%1").arg(slip);
        const QString when = QStringLiteral("2026-12-%1 08:00:00").arg(1 + slip % 28, 2, 10, QChar(u'0'));
        for (int k = 0; k < 3 && written < Lines; ++k, ++written) {
            const QString item = QStringLiteral("RB%1").arg((slip * 3 + k) % 40, 3, 10, QChar(u'0'));
            const int kind = written % 4; // 0..1 issue, 2 reversal, 3 return
            const bool back = kind == 3;
            c.execute(insert, {Admission, item, when, ref, kind == 2 ? -1 : 4, 4, kind == 2 ? -10 : 40,
                               back ? QStringLiteral("PC") : QStringLiteral("PH"), kind == 2 ? QStringLiteral("D") : QStringLiteral("C"),
                               back ? 2 : 1, back ? QVariant(QString::number(written)) : QVariant()});
        }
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
    components::setSignedInConnection(&c);
    if (!database.reused()) {
        database.generateHospital(bench::argumentOr(argc, argv, 1, 100000));
        addAdmission(c);
    }
    components::clsDrug drug;
    drug.InitConnect(components::ConnectionString(c));
    controls::FlexGrid grid;
    grid.resize(1000, 500);
    grid.show();
    bench::settle();

    bool allPass = true;
    bench::PaintClock paints;
    const auto report = [&](const QString &what, const bench::Timing &t, bench::Target target, int rows, int expected) {
        allPass = bench::printListFigure(what, database.engineName(), t, target, rows, expected, paints.where(10)) && allPass;
    };

    paints.reset();
    const bench::Timing posted = bench::timeAgainstEngine(c, 9, [&] {
        db::ResultSet rows = drug.Drug().ListPostedDrugs(Admission, 2);
        grid.fill(rows);
        bench::settle();
    });
    report(QStringLiteral("returns: posted items of %1 stock-card lines").arg(Lines), posted, {3.0}, grid.Rows() - 1, Lines);

    int shown = 0;
    paints.reset();
    const bench::Timing issued = bench::timeAgainstEngine(c, 9, [&] {
        const QList<components::IssuedItem> items = components::issuedItems(c, Admission, QStringLiteral("PH"));
        components::frmPickList list(QStringLiteral("List of Issued Medicines"), {{QStringLiteral("Code"), 80}},
                                     [&items](const QString &) {
                                         QList<QStringList> rows;
                                         for (const components::IssuedItem &item : items)
                                             rows.append({item.ItemID, item.Description, item.ChargeSlip,
                                                          QString::number(item.Quantity)});
                                         return rows;
                                     });
        list.setSearchText({});
        list.show();
        bench::settle();
        shown = list.rowCount();
    });
    // The issues net of their reversals, by slip and item: every line but the reversals and returns.
    const int expectedIssued = int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT RefNum, ItemId FROM "
                                                                       "INVENTORY..tbInvStockcard WHERE IDNum = ? AND MovementType = 1 "
                                                                       "AND RevenueID = 'PH' GROUP BY RefNum, ItemId "
                                                                       "HAVING SUM(Quantity) > 0) x"),
                                                        {Admission})
                                         .toInt());
    report(QStringLiteral("returns: issued items of %1 stock-card lines").arg(Lines), issued, {3.0}, shown, expectedIssued);
    // Thirty lines of one unit each from the admission's issues, posted again and again: the checks take the
    // earlier runs' returns into account, so each run returns what is still left.
    ward_requests::ReturnRun run;
    run.HospNum = QStringLiteral("RB01");
    run.IdNum = Admission;
    run.StationCode = QStringLiteral("OR");
    run.ValidationRemarks = QStringLiteral("BENCH");
    db::ResultSet lines = c.query(QStringLiteral("SELECT RefNum, ItemId FROM INVENTORY..tbInvStockcard WHERE IDNum = ? "
                                                           "AND MovementType = 1 AND Quantity > 0 ORDER BY SequenceNumber")
                                                + c.dialect().limit(30),
                                            {Admission});
    while (lines.next())
        run.lines.append({lines.text(0), lines.text(1), QStringLiteral("BENCH LINE"), QStringLiteral("4"), QStringLiteral("0.25"),
                          QStringLiteral("2.50")});
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand) SELECT ItemID, '20', 0 "
                                       "FROM INVENTORY..tbInvMaster WHERE ItemID LIKE 'RB%'"));
    run.ValidatedUserID = QStringLiteral("RBUSER");
    run.SignedIn = {QStringLiteral("RBUSER"), ward_requests::requestingRight(QStringLiteral("PH"))};
    bench::addStationUser(c, QStringLiteral("RBUSER"), QStringLiteral("|1|22|"));
    // Each run returns a quarter of each line's four issued, and so does each of the engine's replays of
    // it: four runs (with the recorded one and the replays, fourteen returns) leave the last one enough.
    QString failure;
    const bench::Timing posting = bench::timeAgainstEngine(c, 4, [&] {
        try {
            ward_requests::PostReturnedItems(c, run);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    const QString what = QStringLiteral("returns: a posting run of %1 lines").arg(run.lines.size());
    std::printf("%s: %.1f ms, the engine %.2f ms on %d of %d statements\n", qPrintable(what), posting.programMs,
                posting.baselineMs, posting.needed, posting.statements);
    allPass = bench::printFigure(what, database.engineName(), posting, {1.5}, failure.isEmpty() && run.lines.size() == 30,
                                 failure.isEmpty() ? QStringLiteral("%1 lines").arg(run.lines.size()) : failure)
              && allPass;
    components::setSignedInConnection(nullptr);
    return allPass ? 0 : 1;
}
