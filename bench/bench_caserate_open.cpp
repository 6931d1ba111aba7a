// The case-rate order's final-diagnosis grid opened on the generated hospital, on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL: 20 saved diagnoses and 10 posted procedures, some 200 look-ups of
// case rates, descriptions and fees, should load under 500 ms. Timed against the bare engine running the
// statements it sent, alternately in one run: medians. Figures go out as FIGURE lines for bench/run.sh.
// Run: build/bin/bench_caserate_open [patients]
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "Connection.h"
#include "EngineReplay.h"
#include "FinalDiagnosisGrid.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PrintedBoxes.h"
#include "Session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

constexpr int runs = 31;
constexpr double targetMs = 500;

// The admission's order: 20 diagnoses under 5 packages, every other one with a saved case type, and 10
// posted procedures with their operative records, half of them under a package.
void writeOrder(db::Connection &c, const QString &idNum)
{
    for (int p = 0; p < 5; ++p)
        c.execute(QStringLiteral("INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, isAllowSecondCR, Amount, PF, CaseRatePercentage) "
                                 "VALUES (?, ?, 1, ?, ?, 50)"),
                  {QStringLiteral("BP%1").arg(p), QStringLiteral("Bench package %1").arg(p), 20000 + 1000 * p, 6000 + 100 * p});
    for (int i = 0; i < 20; ++i) {
        const QString code = QStringLiteral("BX%1.0").arg(i, 2, 10, QLatin1Char('0'));
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES (?, ?)"), {code, QStringLiteral("Diagnosis %1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId, Description) VALUES (?, ?, ?)"),
                  {code, QStringLiteral("BP%1").arg(i % 5), QStringLiteral("Diagnosis %1; Diagnosis %1, other").arg(i)});
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER) VALUES (?, ?, ?)"), {idNum, code, i + 1});
        c.execute(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, ICDDescription, CaseType) VALUES (?, ?, ?, ?)"),
                  {idNum, code, QStringLiteral("DIAGNOSIS %1").arg(i), i == 0 ? QStringLiteral("1") : QString()});
    }
    for (int i = 0; i < 10; ++i) {
        const QString rvs = QStringLiteral("B%1").arg(47000 + i);
        const QString item = QStringLiteral("BOR%1").arg(i);
        c.execute(QStringLiteral("INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION, PackageID) VALUES (?, ?, ?)"),
                  {rvs, QStringLiteral("Procedure %1").arg(i), i % 2 ? QVariant() : QVariant(QStringLiteral("BP%1").arg(i % 5))});
        c.execute(QStringLiteral("INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES (?, ?, ?)"), {rvs, QStringLiteral("Procedure %1").arg(i), 10 + i});
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount) "
                                 "VALUES (?, 'B1', ?, 'OR', ?, ?, 1, 10000)"),
                  {idNum, c.serverNow(), item, QStringLiteral("Procedure %1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, ProcedureID, PHICCode, RVSPoints, OperationDate) "
                                 "VALUES (?, 'B1', ?, ?, ?, ?)"),
                  {idNum, item, rvs, QString::number(10 + i), c.serverNow().date()});
    }
}

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::PrintedBoxes boxes;
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    BenchDatabase database;
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    if (!database.reused())
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));
    db::Connection &c = *connection;
    core::session().connection = &c;
    const QString idNum = QStringLiteral("BENCHCR1");
    c.execute(QStringLiteral("DELETE FROM STATION..tbPxICDRVS WHERE IDNUM = ?"), {idNum});
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {idNum});
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook WHERE IDNum = ?"), {idNum});
    c.execute(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE IdNum = ?"), {idNum});
    for (const char *table : {"MEDICARE..tbMedPackage WHERE PackageID LIKE 'BP%'", "BUILD_FILE..tbicddiagmain WHERE code LIKE 'BX%'",
                              "MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode LIKE 'BX%'", "MEDICARE..TBMED_PROCEDURES WHERE RVSCODE LIKE 'B4%'",
                              "MEDICARE..TBMEDRVS WHERE NODE_KEY LIKE 'B4%'"})
        c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    writeOrder(c, idNum);

    // The grid and what it writes beside it, as the screen lays them out.
    QWidget form;
    auto *icd = new controls::FlexGrid(&form);
    auto *procedures = new controls::FlexGrid(&form);
    auto *search = new QPushButton(QStringLiteral("..."), &form);
    QLabel case1, hf, pf;
    controls::FlexGrid first, second;
    case_rate::FinalDiagnosisGrid::Screen screen;
    screen.form = &form;
    screen.sendEnabled = [] { return true; };
    screen.idNum = [&] { return idNum; };
    screen.lblCase1 = &case1;
    screen.lblHF = &hf;
    screen.lblPF = &pf;
    screen.flxCaseRate1Dr = &first;
    screen.flxCaseRate2Dr = &second;
    screen.flxRVS = procedures;
    auto *grid = new case_rate::FinalDiagnosisGrid(screen, *icd, *search);
    form.resize(1000, 600);
    icd->setGeometry(30, 0, 960, 400);
    form.show();
    auto open = [&] {
        grid->layOutProcedures();
        grid->LoadPostedProcedures();
        grid->open();
    };
    open(); // outside the figures: the statements are prepared and the catalogues warm

    QList<double> program;
    QList<double> engine;
    qsizetype statements = 0;
    bool replayed = true;
    bool loaded = true;
    for (int run = 0; run < runs; ++run) {
        QList<db::SentStatement> sent;
        {
            bench::StatementRecording recording(c);
            QElapsedTimer t;
            t.start();
            open();
            program << t.nsecsElapsed() / 1e6;
            sent = recording.sent();
        }
        loaded = loaded && icd->TextMatrix(20, 1) == u"BX19.0" && icd->TextMatrix(30, 2) == u"B47009" && boxes.shown == 0;
        statements = sent.size();
        bool ok = false;
        bench::EngineReplay replay(c);
        engine << replay.run(sent, &ok);
        replayed = replayed && ok;
    }
    const double p = bench::medianOf(program);
    const double e = bench::medianOf(engine);
    const bool pass = replayed && loaded && p < targetMs;
    std::printf("case-rate diagnosis grid open %8.2f ms (%lld statements), engine %8.2f ms%s\n", p, qlonglong(statements), e,
                loaded ? "" : "  NOT LOADED");
    const QString what = QStringLiteral("case-rate diagnosis grid opened, 20 diagnoses, 10 procedures, median");
    bench::printComparedFigure(what, database.engineName(), p, e, QStringLiteral("< %1 ms").arg(targetMs), pass);
    if (!pass)
        bench::printReason(what, database.engineName(), QStringLiteral("%1 look-ups").arg(statements));
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
