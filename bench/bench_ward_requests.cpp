// A pharmacy request of 30 lines saved in its one transaction, the Enter on a medicine's code with
// every check of the item entry switched on, and the reprint screen's list of an admission's 1,000
// saves, among 200,000 requests of other admissions. Runs of each alternate with the very statements
// they sent replayed on the bare engine. Prints the medians; the save should stay under 500 ms, the
// Enter under 50 ms and the list under 200 ms.
// Run: build/bin/bench_ward_requests [patients]   (SURGIVANT_BENCH_STATEMENTS=1 lists the statements)
#include "BenchDatabase.h"
#include "ChargeEntryGrid.h"
#include "Component.h"
#include "ComponentFactory.h"
#include "EngineReplay.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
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
#include <QElapsedTimer>
#include <QLineEdit>

namespace {

constexpr int runs = 9;
constexpr double saveTargetMs = 500;
constexpr double enterTargetMs = 50;
constexpr int lines = 30;
constexpr int otherRequests = 200000;
constexpr int reprintSaves = 1000;
constexpr double listTargetMs = 200;

// Every box is answered with its default and every notice window closed, so a run never waits; both
// are counted.
class AnsweringBoxes : public ui::Seam
{
public:
    AnsweringBoxes() { ui::installSeam(this); }
    ~AnsweringBoxes() override { ui::installSeam(nullptr); }

    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &request) override
    {
        ++shown;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }
    int modal(QDialog &) override
    {
        ++notices;
        return QDialog::Rejected;
    }

    int shown = 0;
    int notices = 0;
};

QString item(int i)
{
    return QString::number(90000 + i);
}

void generate(db::Connection &c, const QString &idNum)
{
    db::Transaction tx(c);
    c.executeScript(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES ('20', 'Pharmacy', 'P');"
        "INSERT INTO INVENTORY..tbinvantibioticclass (AntiBioticClassID, AntiBioticClass) VALUES ('AB01', 'CEPHALOSPORIN');"
        "INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, AllowZeroOnHand, HighAlert, IsAntiBiotic) "
        "VALUES ('BENCH HOSPITAL', 'H', 1, 1, 1);"
        "INSERT INTO STATION..tbNursing_Settings (ValidateUnusedMedClearance) VALUES (1);"
        "INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('CheckPNF', '1');"));
    for (int i = 0; i <= lines; ++i) {
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, ItemName, IsPNF, HighAlert, Refrigerated, "
                                 "AntiBioticClassID) VALUES (?, ?, 1, 1, 0, 'AB01')"),
                  {item(i), QStringLiteral("Medicine %1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                                 "VALUES (?, '20', 1000000, 12.5, 10)"),
                  {item(i)});
    }
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < otherRequests; ++i) {
        const QString other = bench::idNum(i % 50000 + 2);
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, Quantity, Amount, "
                                 "RequestDate, StationID, UserID, RecordStatus, ProcessDate) VALUES (?, ?, 'PH', 1, 12.5, ?, "
                                 "'OR', 'RN100', ?, ?)"),
                  {other, item(i % lines), start.addSecs(i * 60), i % 3 ? QStringLiteral("X") : QString(),
                   i % 3 ? QVariant(start.addSecs(i * 60 + 600)) : QVariant()});
        if (i % 4 == 0)
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (IDNum, ItemId, TransDate, Quantity, LocationID, "
                                     "MovementType, RevenueID, TransType) VALUES (?, ?, ?, 1, '20', 1, 'PH', 'C')"),
                      {other, item(i % lines), start.addSecs(i * 60 + 900)});
    }
    tx.commit();
}

ward_requests::WardRequestSave thirtyLines(const QString &idNum, const QString &hospNum)
{
    ward_requests::WardRequestSave save{hospNum, idNum, QStringLiteral("I"), QStringLiteral("PH"), QStringLiteral("D100"),
                                        QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("RN100"), QStringLiteral("OR"),
                                        QStringLiteral("SUP1"), QStringLiteral("Allowed "), {}, QStringLiteral("RN100")};
    for (int i = 1; i <= lines; ++i)
        save.Lines.append({item(i), QStringLiteral("Medicine %1").arg(i), QStringLiteral("PRN"), QStringLiteral("2"),
                           QStringLiteral("25"), QStringLiteral("PRN/REPLACEMENT"), QStringLiteral("0"), QStringLiteral("N")});
    return save;
}

struct Timing
{
    QList<double> program;
    QList<double> engine;
    qsizetype statements = 0;
    bool replayed = true;
};

template<class Work>
void timeRun(db::Connection &c, Timing &timing, const char *name, int run, Work &&work)
{
    QList<db::SentStatement> sent;
    {
        bench::StatementRecording recording(c);
        QElapsedTimer t;
        t.start();
        work();
        timing.program << t.nsecsElapsed() / 1e6;
        sent = recording.sent();
    }
    timing.statements = sent.size();
    if (run == 0 && !qEnvironmentVariableIsEmpty("SURGIVANT_BENCH_STATEMENTS")) {
        std::fprintf(stderr, "%s: %lld statements\n", name, qlonglong(sent.size()));
        bench::printStatements(sent);
    }
    bool ok = false;
    bench::EngineReplay replay(c);
    timing.engine << replay.run(sent, &ok);
    timing.replayed = timing.replayed && ok;
}

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnsweringBoxes boxes;
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    BenchDatabase database;
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    db::Connection &c = *connection;
    core::session().connection = connection.get();
    components::setSignedInConnection(connection.get());
    bench::generateHospital(c, bench::HospitalSize::ofPatients(patients));
    bench::addStationUser(c, QStringLiteral("RN100"), QStringLiteral("|1|"));
    bench::addStationUser(c, QStringLiteral("SUP1"), QStringLiteral("|29|"));
    core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
    const QString idNum = bench::idNum(1);
    const QString hospNum = bench::hospNum(1);
    generate(c, idNum);

    components::SharedComponents &shared = core::sharedComponents();
    const QString cs = components::ConnectionString(c);
    shared.DrugCatalog = components::CreateComponentAs<components::clsDrug>(QStringLiteral("Tessavar.clsDrug"));
    shared.DrugCatalog->InitConnect(cs);

    Timing save;
    for (int run = 0; run < runs; ++run)
        timeRun(c, save, "30-line save", run, [&] { ward_requests::SendWardRequests(c, thirtyLines(idNum, hospNum)); });

    Timing enter;
    {
        ward_requests::frmPHEntry form;
        ward_requests::WardRequestContext context;
        context.header[0] = idNum;
        context.header[1] = hospNum;
        context.header[2] = QStringLiteral("PATIENT ONE");
        context.InOut = QStringLiteral("I");
        form.openFor(context);
        form.show();
        controls::FlexGrid &grid = form.entry().grid();
        for (int run = 0; run < runs; ++run) {
            grid.setRow(1);
            grid.setCol(ward_requests::CodeColumn);
            form.entry().EnterCell();
            grid.editor()->setText(item(0));
            timeRun(c, enter, "Enter on a code", run, [&] { form.entry().KeyDown(Qt::Key_Return); });
            form.entry().ClearCurrentRow();
        }
        form.close();
    }

    // The admission's earlier saves, two lines each, one a minute.
    {
        db::Transaction tx(c);
        const QDateTime first(QDate(2025, 6, 1), QTime(7, 0));
        for (int i = 0; i < reprintSaves * 2; ++i)
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, Quantity, "
                                     "Amount, RequestDate, StationID, UserID, RecordStatus, Description) "
                                     "VALUES (?, ?, 'PH', 1, 12.5, ?, 'OR', 'RN100', 'X', ?)"),
                      {idNum, item(i % lines), first.addSecs((i / 2) * 60), QStringLiteral("Medicine %1").arg(i % lines)});
        tx.commit();
    }
    Timing list;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        ward_requests::frmRequestReprint form;
        form.setRevenueID(QStringLiteral("PH"));
        ward_requests::WardRequestContext context;
        context.header[0] = idNum;
        timeRun(c, list, "reprint list", run, [&] { form.openFor(context); });
        listed = form.findChild<controls::FlexGrid *>(QStringLiteral("mshPerTransaction"))->Rows() - 1;
    }

    const char *engineName = database.engineName();
    // One high-alert notice and one antibiotic notice per Enter, nothing else.
    const bool quiet = boxes.notices == runs && boxes.shown == runs;
    const double sp = bench::medianOf(save.program);
    const double ep = bench::medianOf(enter.program);
    std::printf("30-line pharmacy request save %8.2f ms (%lld statements), engine %8.2f ms\n", sp, qlonglong(save.statements),
                bench::medianOf(save.engine));
    std::printf("Enter on a code with its checks %6.2f ms (%lld statements), engine %8.2f ms%s\n", ep,
                qlonglong(enter.statements), bench::medianOf(enter.engine), quiet ? "" : "  UNEXPECTED BOXES");
    bench::printComparedFigure(QStringLiteral("pharmacy request save, 30 lines, %1 statements").arg(save.statements), engineName,
                               sp, bench::medianOf(save.engine), QStringLiteral("under %1 ms").arg(saveTargetMs),
                               save.replayed && sp < saveTargetMs);
    bench::printComparedFigure(QStringLiteral("pharmacy item entry, Enter on a code, %1 statements").arg(enter.statements),
                               engineName, ep, bench::medianOf(enter.engine), QStringLiteral("under %1 ms").arg(enterTargetMs),
                               enter.replayed && quiet && ep < enterTargetMs);
    const double lp = bench::medianOf(list.program);
    std::printf("reprint list of %d saves        %6.2f ms (%lld statements), engine %8.2f ms\n", listed, lp,
                qlonglong(list.statements), bench::medianOf(list.engine));
    bench::printComparedFigure(QStringLiteral("request form reprint, list of %1 saves").arg(reprintSaves), engineName, lp,
                               bench::medianOf(list.engine), QStringLiteral("under %1 ms").arg(listTargetMs),
                               list.replayed && listed >= reprintSaves && lp < listTargetMs);
    shared.DrugCatalog.reset();
    core::session().connection = nullptr;
    return 0;
}
