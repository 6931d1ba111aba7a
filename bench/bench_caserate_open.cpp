// The case-rate discharge order's window opened on the generated hospital, on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL, for an admission with 20 saved diagnoses and 10 posted procedures:
// its grids of diagnoses, procedures and fees read, laid out and painted until the window is idle,
// within three times the warm engine running the statements it needed, alternately in one run: medians.
// Figures go out as FIGURE lines for bench/run.sh.
// Run: build/bin/bench_caserate_open [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Connection.h"
#include "Component.h"
#include "EngineTiming.h"
#include "HospitalConfiguration.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "PrintedBoxes.h"
#include "Session.h"
#include "frmHBPSCaseRate.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr int runs = 31;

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
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    bench::PrintedBoxes boxes;
    const bench::OpenedDatabase database;
    database.generateHospital(bench::argumentOr(argc, argv, 1, 1000000));
    db::Connection &c = database.connection();
    database.signIn();
    // A generated admission without a discharge order yet: the window opens a new one on its diagnoses.
    const QString idNum = bench::idNum(9);
    const QString hospNum = bench::hospNum(9);
    c.execute(QStringLiteral("DELETE FROM STATION..tbPxICDRVS WHERE IDNUM = ?"), {idNum});
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {idNum});
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook WHERE IDNum = ?"), {idNum});
    c.execute(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE IdNum = ?"), {idNum});
    c.execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ?"), {idNum});
    for (const char *table : {"MEDICARE..tbMedPackage WHERE PackageID LIKE 'BP%'", "BUILD_FILE..tbicddiagmain WHERE code LIKE 'BX%'",
                              "MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode LIKE 'BX%'", "MEDICARE..TBMED_PROCEDURES WHERE RVSCODE LIKE 'B4%'",
                              "MEDICARE..TBMEDRVS WHERE NODE_KEY LIKE 'B4%'", "STATION..tbNurseSetup WHERE Field IN ('UseICDGrid', 'UseFeeGrids')"})
        c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    writeOrder(c, idNum);
    // The grids of diagnoses and fees, as the hospitals that send case-rate orders use them.
    for (const char *key : {"UseICDGrid", "UseFeeGrids"})
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES (?, '1')"), {QLatin1String(key)});
    core::LoadHospitalSettings();
    core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");

    // The window as the chart opens it, until it is idle (read, laid out, painted).
    int diagnoses = 0;
    int procedures = 0;
    bench::PaintClock paints;
    const auto open = [&] {
        case_rate::frmHBPSCaseRate order;
        order.setIdNum(idNum);
        order.setHospNum(hospNum);
        order.setPName(QStringLiteral("BENCH, PATIENT"));
        order.setInOut(QStringLiteral("I"));
        order.resize(1280, 900);
        order.show();
        bench::settle();
        auto *icd = order.findChild<controls::FlexGrid *>(QStringLiteral("mshflxICD"));
        auto *rvs = order.findChild<controls::FlexGrid *>(QStringLiteral("flxRVS"));
        diagnoses = 0;
        procedures = 0;
        for (int row = 1; icd && row < icd->Rows(); ++row)
            diagnoses += icd->TextMatrix(row, 1).startsWith(u"BX");
        for (int row = 1; rvs && row < rvs->Rows(); ++row)
            procedures += !rvs->TextMatrix(row, 1).trimmed().isEmpty();
    };
    open(); // outside the figures: the catalogues and the style are warm
    const int boxesBefore = boxes.shown;
    paints.reset();
    const bench::Timing t = bench::timeAgainstEngine(c, runs, open);
    const bool loaded = diagnoses == 20 && procedures >= 10 && boxes.shown == boxesBefore;
    std::printf("case-rate order window opened %8.2f ms (%d statements, %d needed), engine %8.2f ms; %d diagnoses, %d procedures%s\n",
                t.programMs, t.statements, t.needed, t.baselineMs, diagnoses, procedures, loaded ? "" : "  NOT LOADED");
    const QString what = QStringLiteral("case-rate discharge order window opened, 20 diagnoses, 10 procedures, until idle");
    const bool pass = bench::printFigure(what, database.engineName(), t, {3.0}, loaded,
                                         QStringLiteral("%1 of 20 diagnoses and %2 of 10 procedures shown, %3 box(es)")
                                             .arg(diagnoses)
                                             .arg(procedures)
                                             .arg(boxes.shown - boxesBefore),
                                         paints.where(runs + 1));
    components::setSignedInConnection(nullptr);
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
