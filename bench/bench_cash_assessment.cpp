// A cash assessment's save of 50 lines (45 services, 5 oxygen lines with their readings) in its one
// transaction, among 100,000 lines of other assessments. Runs of the save alternate with the statements it
// needed replayed on the warm bare engine; the save should stay within one and a half times the engine.
// Then the screen's item look-up: a service's code entered in its grid, looked up and priced, until idle,
// within three times the engine. Prints the medians.
// Run: build/bin/bench_cash_assessment   (SURGIVANT_BENCH_SHOW_STATEMENTS=1 lists the statements)
#include "AssessmentsScreens.h"
#include "BenchFigures.h"
#include "BenchStart.h"
#include "ChargeEntryGrid.h"
#include "Component.h"
#include "ComponentFactory.h"
#include "HospitalGenerator.h"
#include "CashAssessmentSave.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "HospitalDatabase.h"
#include "PaintWatch.h"
#include "PrintedBoxes.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "Transaction.h"
#include "clsCodeSearch.h"
#include "frmCashAssessment.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>

namespace {

// An odd number of runs gives each median a middle run of its own. Both figures use it, the save
// and the item look-up.
constexpr int runs = 9;
constexpr int services = 45;
constexpr int oxygenLines = 5;
// Spread below over 5,000 admissions, 20 lines each, with ten consecutive lines sharing a
// reference number.
constexpr int otherLines = 100000;

void generate(db::Connection &c)
{
    db::Transaction tx(c);
    // The save takes its number from this counter row. Without it the save returns false and the
    // figure fails with "no counter row to number the assessment".
    c.executeScript(QStringLiteral("INSERT INTO STATION..tbORChargeSlip (ChargeSlip, AssessNum) VALUES (1, 1);"));
    // Codes S0 to S44 in section LB, the same ones fiftyLines() charges, so each service line has
    // its catalogue row.
    for (int i = 0; i < services; ++i)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) VALUES (?, ?, 'LB')"),
                  {QStringLiteral("S%1").arg(i), QStringLiteral("Service %1").arg(i)});
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) "
                             "VALUES ('OX01', 'Oxygen per 100 PSI', 'OX')"));
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    // The admission numbers run from 2500000 to 2504999 and so never meet 2612001, the one the
    // save writes to. The lines are a minute apart from 1 January 2026, about 69 days in all, so
    // they end well before the save's date in December.
    for (int i = 0; i < otherLines; ++i)
        c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, TransDate, RevenueID, ItemID, Refnum, "
                                 "Quantity, Amount, UserID, Description) VALUES (?, ?, ?, 'LB', ?, ?, 1, 300, 'RN100', ?)"),
                  {QStringLiteral("25%1").arg(i % 5000, 5, 10, QLatin1Char('0')), QStringLiteral("H%1").arg(i % 5000),
                   start.addSecs(i * 60), QStringLiteral("S%1").arg(i % services), QStringLiteral("OR%1").arg(1000000 + i / 10),
                   QStringLiteral("Service %1").arg(i % services)});
    tx.commit();
}

// Builds the save in memory: 45 service lines, then 5 oxygen lines. The codes and departments must
// match the rows generate() inserts.
assessments::CashAssessmentSave fiftyLines()
{
    assessments::CashAssessmentSave save;
    save.HospNum = QStringLiteral("H2612001");
    save.IdNum = QStringLiteral("2612001");
    save.PatientName = QStringLiteral("DELA CRUZ, JUAN");
    save.ValidatedUserID = QStringLiteral("RN100");
    save.ServerDate = QDateTime(QDate(2026, 12, 26), QTime(14, 30));
    // Worked out here, while the save is being built, so its cost stays outside the timed runs.
    save.Shape = assessments::cashAssessmentShape({}, false, {});
    for (int i = 0; i < services; ++i) {
        charges::ChargeLine line;
        line.DeptCode = QStringLiteral("LB");
        line.ItemCode = QStringLiteral("S%1").arg(i);
        line.Quantity = QStringLiteral("1");
        line.UnitPrice = line.Amount = QStringLiteral("300");
        save.Lines << line;
    }
    // The figures of an oxygen line agree with each other: 2000 less 1850 is the 150 used, and at
    // 40 per 100 PSI that makes 60. The five lines share one item code and differ only in their
    // tank, T-0 to T-4.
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
    // Comes before QApplication because Qt chooses its platform plugin while that object is
    // constructed.
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    bench::PrintedBoxes boxes;
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    generate(c);
    bench::addStationUser(c, QStringLiteral("RN100"), QStringLiteral("|9|"));
    database.signIn();

    // Built once and passed to each run, so the clock covers the save and not the making of its
    // lines.
    const assessments::CashAssessmentSave lines = fiftyLines();
    bool counted = true;
    // The save stands to the left of &&, so it still runs after an earlier one has failed. With
    // the operands swapped, one failure would skip the later saves and the median would time
    // nothing.
    const bench::Timing t = bench::timeAgainstEngine(c, runs, [&] { counted = assessments::saveCashAssessment(c, lines) && counted; });
    std::printf("50-line assessment       %8.2f ms (%d statements, %d needed)\n", t.programMs, t.statements, t.needed);
    std::printf("  what it needs, engine  %8.2f ms (all it sends %.2f ms)\n", t.baselineMs, t.sentMs);
    // A save is its writes: within one and a half times the engine's.
    bool pass = bench::printFigure(QStringLiteral("cash assessment save, 50 lines"), database.engineName(), t, {1.5}, counted,
                                   QStringLiteral("no counter row to number the assessment"));

    // The cashier assessment's grid: a service's code entered on a line of the laboratory, looked up and
    // priced by the patient's room class, until the screen is idle.
    c.executeScript(QStringLiteral(
        "INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', 'H', 1);"
        "INSERT INTO STATION..tbNursing_Settings (AssessmentMaxItems) VALUES (0);"
        "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'Laboratory');"
        "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('R1', 'B');"
        "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC) "
        "VALUES ('CBC', 'Complete blood count', 'LB', 100, 200, 300);"));
    // Called after the insert above, so that the hospital and nursing settings rows exist when the
    // settings are loaded.
    core::LoadHospitalSettings();
    // The shared components are filled in before the screen is opened, and emptied again at the
    // end of main.
    components::SharedComponents &shared = core::sharedComponents();
    shared.CodeSearch = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
    shared.CodeSearch->setConnection(c);
    shared.CodeSearch->setSearchMode(false);
    shared.DrugCatalog = components::CreateComponentAs<components::clsDrug>(QStringLiteral("Tessavar.clsDrug"));
    shared.DrugCatalog->InitConnect(components::ConnectionString(c));
    shared.ChargeDrugList = components::CreateComponentAs<components::clsListDrugs>(QStringLiteral("Valdrune.clsListDrugs"));
    shared.ChargeDrugList->InitConnection(components::ConnectionString(c));
    assessments::registerAssessmentsScreens();
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.resize(1366, 768);
    main.show();
    // The room decides the expected price: R1 is of class B, and CBC's RateB is 200. LB is the one
    // department handed to the screen, the same one typeCode enters.
    core::screens().open(QStringLiteral("frmCashAssessment"), &main,
                         {{QStringLiteral("txtId"), QStringLiteral("2612001")}, {QStringLiteral("txtPno"), QStringLiteral("H2612001")},
                          {QStringLiteral("txtRoom"), QStringLiteral("R1")}, {QStringLiteral("IdNum"), QStringLiteral("2612001")},
                          {QStringLiteral("lvwDepartments"), QVariantList{QStringList{QStringLiteral("LB"), QStringLiteral("Laboratory")}}}});
    bench::settle();
    auto *screen = main.findChild<assessments::frmCashAssessment *>();
    if (!screen) {
        std::fprintf(stderr, "the cash assessment did not open\n");
        return 1;
    }
    charges::ChargeEntryGrid &entry = screen->entryGrid();
    controls::FlexGrid &grid = entry.grid();
    // The line's department, then its code typed, outside the clock.
    const auto typeCode = [&] {
        grid.setRow(1);
        grid.setCol(1);
        entry.EnterCell();
        grid.editor()->setText(QStringLiteral("LB"));
        entry.KeyDown(Qt::Key_Return);
        // The cell is set again in full, so the code lands in row 1, column 2, wherever the Return
        // moved the grid.
        grid.setRow(1);
        grid.setCol(2);
        entry.EnterCell();
        // The code is left in the editor without a Return, since that key press is what the timed
        // part begins with.
        grid.editor()->setText(QStringLiteral("CBC"));
    };
    // Readies the line for the first run; the second callback below clears and retypes it for
    // another.
    typeCode();
    // Boxes shown before this point are left out of the look-up's check.
    const int boxesBefore = boxes.shown;
    bench::PaintClock paints;
    QString price;
    const bench::Timing lookUp = bench::timeAgainstEngine(
        c, runs,
        [&] {
            entry.KeyDown(Qt::Key_Return);
            // Inside the clock, so the figure includes the events and painting that the look-up
            // sets off.
            bench::settle();
            price = grid.TextMatrix(1, 5);
        },
        [&] {
            entry.ClearCurrentRow();
            typeCode();
        });
    std::printf("item look-up             %8.2f ms (%d statements, %d needed), engine %.2f ms, priced %s\n", lookUp.programMs,
                lookUp.statements, lookUp.needed, lookUp.baselineMs, qPrintable(price));
    // printFigure comes before && pass, so this figure is printed even when the save missed its
    // target. The price checked is the last run's.
    pass = bench::printFigure(QStringLiteral("cash assessment item look-up, a service's code entered, until idle"),
                              database.engineName(), lookUp, {3.0}, price == u"200" && boxes.shown == boxesBefore,
                              QStringLiteral("priced \"%1\" where the room's class prices 200, %2 box(es) shown")
                                  .arg(price)
                                  .arg(boxes.shown - boxesBefore),
                              paints.where(runs + 1))
           && pass;
    // The shared components outlive main's locals, and CodeSearch was given this connection, so
    // they are released before the database closes on return.
    shared.CodeSearch.reset();
    shared.DrugCatalog.reset();
    shared.ChargeDrugList.reset();
    // Cleared so that the session keeps no pointer to a connection that ends with main.
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
