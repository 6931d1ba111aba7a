// A pharmacy request of 30 lines saved in its one transaction, the Enter on a medicine's code with
// every check of the item entry switched on, and the reprint screen's list of an admission's 1,000
// saves, among 200,000 requests of other admissions. Runs of each alternate with the statements they
// needed replayed on the warm bare engine. Prints the medians; the save should stay within one and a half
// times the engine, the Enter and the list within three times.
// Run: build/bin/bench_ward_requests [patients]   (SURGIVANT_BENCH_SHOW_STATEMENTS=1 lists the statements)
#include "BenchStart.h"
#include "ChargeEntryGrid.h"
#include "Component.h"
#include "ComponentFactory.h"
#include "BenchFigures.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "RequestEntryGridPolicy.h"
#include "Session.h"
#include "SharedComponents.h"
#include "Transaction.h"
#include "WardRequestSave.h"
#include "frmPHEntry.h"
#include "frmRequestReprint.h"

#include <QApplication>
#include <QLineEdit>

namespace {

constexpr int runs = 9;
// Medicines 1 to 30 go into the saved request; medicine 0 is kept for the code typed in the item
// entry.
constexpr int lines = 30;
constexpr int otherRequests = 200000;
constexpr int reprintSaves = 1000;

// Every box is answered with its default and every notice window closed, so a run never waits; both
// are counted.
class AnsweringBoxes : public ui::Seam
{
public:
    // The object installs itself for as long as it lives, so it has to be made before the first
    // form and outlive the last. Only one may exist at a time, since the destructor installs null
    // and not the seam that stood before.
    AnsweringBoxes() { ui::installSeam(this); }
    ~AnsweringBoxes() override { ui::installSeam(nullptr); }

    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &request) override
    {
        ++shown;
        // A request that names no default button is answered with Ok.
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }
    // The dialog is never run: the caller at once gets the answer of a window closed without
    // accepting.
    int modal(QDialog &) override
    {
        ++notices;
        return QDialog::Rejected;
    }

    int shown = 0;
    int notices = 0;
};

// The one source of medicine codes, 90000 to 90030, so that the stock, the old requests, the saved
// lines and the typed code all mean the same items.
QString item(int i)
{
    return QString::number(90000 + i);
}

void generate(db::Connection &c, const QString &idNum)
{
    db::Transaction tx(c);
    // These rows switch the item entry's checks on. They work together with the flags given to
    // each medicine below, and AB01 has to match the class on the medicines; otherwise the Enter
    // would not show the box and the notice that main counts.
    c.executeScript(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES ('20', 'Pharmacy', 'P');"
        "INSERT INTO INVENTORY..tbinvantibioticclass (AntiBioticClassID, AntiBioticClass) VALUES ('AB01', 'CEPHALOSPORIN');"
        "INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, AllowZeroOnHand, HighAlert, IsAntiBiotic) "
        "VALUES ('BENCH HOSPITAL', 'H', 1, 1, 1);"
        "INSERT INTO STATION..tbNursing_Settings (ValidateUnusedMedClearance) VALUES (1);"
        "INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('CheckPNF', '1');"));
    // One medicine more than a request has lines, hence "<=": 31 are made.
    for (int i = 0; i <= lines; ++i) {
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, IsPNF, HighAlert, Refrigerated, "
                                 "AntiBioticClassID) VALUES (?, ?, 1, 1, 0, 'AB01')"),
                  {item(i), QStringLiteral("Medicine %1").arg(i)});
        // The stock is far above what the bench asks for, 2 of each medicine in a save, so no run
        // meets a shortage.
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                                 "VALUES (?, '20', 1000000, 12.5, 10)"),
                  {item(i)});
    }
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < otherRequests; ++i) {
        // Admissions 2 to 50,001 get four requests each. Admission 1 is left out because the save,
        // the Enter and the reprint list are measured on it.
        const QString other = bench::idNum(i % 50000 + 2);
        // One request in three (i = 0, 3, 6) has no status and no process date; the others are
        // marked X and processed ten minutes after they were made.
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, Quantity, Amount, "
                                 "RequestDate, StationID, UserID, RecordStatus, ProcessDate) VALUES (?, ?, 'PH', 1, 12.5, ?, "
                                 "'OR', 'RN100', ?, ?)"),
                  {other, item(i % lines), start.addSecs(i * 60), i % 3 ? QStringLiteral("X") : QString(),
                   i % 3 ? QVariant(start.addSecs(i * 60 + 600)) : QVariant()});
        // Gives 50,000 stock movements, each 15 minutes after its request. As 50,000 is itself a
        // multiple of 4, they gather on 12,500 admissions with four apiece.
        if (i % 4 == 0)
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (IDNum, ItemId, TransDate, Quantity, LocationID, "
                                     "MovementType, RevenueID, TransType) VALUES (?, ?, ?, 1, '20', 1, 'PH', 'C')"),
                      {other, item(i % lines), start.addSecs(i * 60 + 900)});
    }
    tx.commit();
}

// The values are given by position, so their order has to follow the members of WardRequestSave,
// and a member added in the middle shifts those after it.
ward_requests::WardRequestSave thirtyLines(const QString &idNum, const QString &hospNum)
{
    ward_requests::WardRequestSave save{hospNum, idNum, QStringLiteral("I"), QStringLiteral("PH"), QStringLiteral("D100"),
                                        QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("RN100"), QStringLiteral("OR"),
                                        QStringLiteral("SUP1"), QStringLiteral("Allowed "), {}, QStringLiteral("RN100")};
    // Counts from 1 to leave medicine 0 out. The 25 is 2 at the SellingPriceIn of 12.5 that
    // generate stores, so a change of that price has to be made here too.
    for (int i = 1; i <= lines; ++i)
        save.Lines.append({item(i), QStringLiteral("Medicine %1").arg(i), QStringLiteral("PRN"), QStringLiteral("2"),
                           QStringLiteral("25"), QStringLiteral("PRN/REPLACEMENT"), QStringLiteral("0"), QStringLiteral("N")});
    return save;
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    AnsweringBoxes boxes;
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    database.signIn();
    bench::generateHospital(c, bench::HospitalSize::ofPatients(bench::argumentOr(argc, argv, 1, 100000)));
    // RN100 and SUP1 are the names thirtyLines writes into the request, so they have to be entered
    // before the first save.
    bench::addStationUser(c, QStringLiteral("RN100"), QStringLiteral("|1|"));
    bench::addStationUser(c, QStringLiteral("SUP1"), QStringLiteral("|29|"));
    core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
    const QString idNum = bench::idNum(1);
    const QString hospNum = bench::hospNum(1);
    generate(c, idNum);

    components::SharedComponents &shared = core::sharedComponents();
    const QString cs = components::ConnectionString(c);
    // The catalog goes into the shared components, from which it is reached without being passed
    // on, so it is made and connected before the entry form is opened.
    shared.DrugCatalog = components::CreateComponentAs<components::clsDrug>(QStringLiteral("Tessavar.clsDrug"));
    shared.DrugCatalog->InitConnect(cs);

    const char *engineName = database.engineName();
    // thirtyLines is called inside the timed body, so building the lines counts as the program's
    // time. Each run leaves its requests on admission 1, where the reprint list later finds them.
    const bench::Timing save =
        bench::timeAgainstEngine(c, runs, [&] { ward_requests::SendWardRequests(c, thirtyLines(idNum, hospNum)); });
    std::printf("30-line pharmacy request save %8.2f ms (%d statements, %d needed), engine %8.2f ms\n", save.programMs,
                save.statements, save.needed, save.baselineMs);
    // A save is its writes: within one and a half times the engine's.
    bool pass = bench::printFigure(QStringLiteral("pharmacy request save, 30 lines"), engineName, save, {1.5});

    {
        ward_requests::frmPHEntry form;
        ward_requests::WardRequestContext context;
        context.header[0] = idNum;
        context.header[1] = hospNum;
        context.header[2] = QStringLiteral("PATIENT ONE");
        context.InOut = QStringLiteral("I");
        form.openFor(context);
        form.show();
        // Lets the opening finish here, so that its painting and statements do not fall into the
        // first Enter.
        bench::settle();
        controls::FlexGrid &grid = form.entry().grid();
        // The code typed in the first row, outside the clock, before each Enter.
        const auto typeCode = [&] {
            // The order matters: EnterCell acts on the current row and column, and the editor is
            // written to only after the cell has been entered.
            grid.setRow(1);
            grid.setCol(ward_requests::CodeColumn);
            form.entry().EnterCell();
            grid.editor()->setText(item(0));
        };
        typeCode();
        // Counted from here, so that boxes shown by the saves or by the form's opening are not
        // taken for those of the Enter.
        const int shownBefore = boxes.shown;
        const int noticesBefore = boxes.notices;
        bench::PaintClock paints;
        const bench::Timing enter = bench::timeAgainstEngine(
            c, runs,
            [&] {
                form.entry().KeyDown(Qt::Key_Return);
                bench::settle();
            },
            [&] {
                // The Enter has filled the row, so it is emptied before the code is typed again;
                // each run then starts from a bare code as the first did.
                form.entry().ClearCurrentRow();
                typeCode();
            });
        // One high-alert notice and one antibiotic notice per Enter, nothing else.
        const bool quiet = boxes.notices - noticesBefore == runs + 1 && boxes.shown - shownBefore == runs + 1;
        std::printf("Enter on a code with its checks %6.2f ms (%d statements, %d needed), engine %8.2f ms%s\n", enter.programMs,
                    enter.statements, enter.needed, enter.baselineMs, quiet ? "" : "  UNEXPECTED BOXES");
        // A wrong number of boxes fails the figure however fast it was: 9 runs have to show 10 of
        // each kind, as the timed body is run once more than runs.
        pass = bench::printFigure(QStringLiteral("pharmacy item entry, Enter on a code with every check, until idle"), engineName,
                                  enter, {3.0}, quiet,
                                  QStringLiteral("%1 boxes and %2 notices where each Enter shows one of each")
                                      .arg(boxes.shown - shownBefore)
                                      .arg(boxes.notices - noticesBefore),
                                  paints.where(runs + 1))
               && pass;
        form.close();
    }

    // The admission's earlier saves, two lines each, one a minute.
    {
        db::Transaction tx(c);
        const QDateTime first(QDate(2025, 6, 1), QTime(7, 0));
        // The two lines of a save share one RequestDate through i / 2: i = 0 and 1 fall on 07:00,
        // i = 2 and 3 on 07:01, and the last pair on 23:39 of the same day.
        for (int i = 0; i < reprintSaves * 2; ++i)
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, Quantity, "
                                     "Amount, RequestDate, StationID, UserID, RecordStatus, Description) "
                                     "VALUES (?, ?, 'PH', 1, 12.5, ?, 'OR', 'RN100', 'X', ?)"),
                      {idNum, item(i % lines), first.addSecs((i / 2) * 60), QStringLiteral("Medicine %1").arg(i % lines)});
        tx.commit();
    }
    // Kept outside the timed body because each run's form, and its grid, is gone when the run
    // ends.
    int listed = 0;
    bench::PaintClock paints;
    const bench::Timing list = bench::timeAgainstEngine(c, runs, [&] {
        // A new form in each run, so building, filling and painting it are all in the figure.
        ward_requests::frmRequestReprint form;
        form.setRevenueID(QStringLiteral("PH"));
        ward_requests::WardRequestContext context;
        context.header[0] = idNum;
        form.openFor(context);
        form.show();
        bench::settle();
        listed = form.findChild<controls::FlexGrid *>(QStringLiteral("mshPerTransaction"))->Rows() - 1;
    });
    std::printf("reprint list of %d saves        %6.2f ms (%d statements, %d needed), engine %8.2f ms\n", listed,
                list.programMs, list.statements, list.needed, list.baselineMs);
    // At least 1,000 and not exactly 1,000, because the saves timed earlier belong to the same
    // admission and may be listed too.
    pass = bench::printFigure(QStringLiteral("request form reprint opened on a list of %1 saves, until idle").arg(reprintSaves),
                              engineName, list, {3.0}, listed >= reprintSaves,
                              QStringLiteral("%1 saves listed").arg(listed), paints.where(runs + 1))
           && pass;
    // The shared components and the session are not locals of main, so both let go of the
    // connection while the database is still open.
    shared.DrugCatalog.reset();
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
