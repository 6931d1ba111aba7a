// The final case-rate discharge order sent to billing on the generated hospital, on the embedded engine
// or (SURGIVANT_BENCH_PG) on PostgreSQL: 20 doctors' fees, 20 final diagnoses with their ICD/RVS rows,
// the notice and 10 checklist items rewritten in one transaction should take within one and a half times
// the warm engine running the statements it needed, alternately in one run: medians. Figures go out as
// FIGURE lines for bench/run.sh.
// Run: build/bin/bench_caserate_send [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "CaseRateOrderSave.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int runs = 51;

case_rate::CaseRateOrder sentOrder(const QString &idNum, const QDateTime &now)
{
    using namespace case_rate;
    CaseRateOrder o;
    discharge::DischargeOrder &n = o.notice;
    n.IdNum = idNum;
    n.UserID = QStringLiteral("RN100");
    n.SignedInUserID = QStringLiteral("RN100");
    n.ServerDate = now;
    n.Ordered = now;
    n.BillUpTo = now.date();
    n.Operation = now;
    n.RecordStatus = QStringLiteral("F");
    n.PatientName = QStringLiteral("BENCH, PATIENT");
    n.InOut = QStringLiteral("I");
    n.AutoOrderTime = false;
    FeeGrids fees;
    fees.firstCaseRate = {{QStringLiteral("BD0"), QStringLiteral("DOCTOR 0"), QStringLiteral("9,000"), {}, 1}};
    fees.secondCaseRate = {{QStringLiteral("BD1"), QStringLiteral("DOCTOR 1"), QStringLiteral("4,500"), {}, 1}};
    for (int i = 2; i < 20; ++i)
        fees.otherDoctors.append({QStringLiteral("BD%1").arg(i), QStringLiteral("DOCTOR %1").arg(i), QStringLiteral("1,500"), {}, i - 1});
    o.fees = fees;
    n.MedicalFees = feesText(fees);
    QList<DiagnosisLine> diagnoses;
    for (int i = 0; i < 20; ++i)
        diagnoses.append({QStringLiteral("K%1.0").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? QStringLiteral("4%1").arg(4950 + i) : QString(),
                          QStringLiteral("DIAGNOSIS %1").arg(i), i % 2 ? QStringLiteral("PROCEDURE %1").arg(i) : QString(),
                          i == 0 ? QStringLiteral("1") : i == 1 ? QStringLiteral("2") : QString()});
    o.diagnoses = diagnoses;
    n.FinalDiagnosis = diagnosisText(diagnoses);
    n.Procedures = operationsText(diagnoses);
    QList<int> done;
    for (int item = 1; item <= 10; ++item)
        done << item;
    o.doneCheckListItems = done;
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QCoreApplication app(argc, argv);
    const bench::OpenedDatabase database;
    const char *engineName = database.engineName();
    database.generateHospital(bench::argumentOr(argc, argv, 1, 1000000));
    db::Connection &c = database.connection();
    bench::addStationUser(c, QStringLiteral("RN100"), QStringLiteral("|6|"));
    const QString idNum = bench::idNum(7);
    const case_rate::CaseRateOrder order = sentOrder(idNum, c.serverNow());
    // The first send creates the rows; the timed ones rewrite them, as a send after a save does.
    case_rate::saveCaseRateOrder(c, order);

    const bench::Timing t = bench::timeAgainstEngine(c, runs, [&] { case_rate::saveCaseRateOrder(c, order); });
    std::printf("case-rate order send %8.2f ms (%d statements, %d needed), engine %8.2f ms\n", t.programMs, t.statements,
                t.needed, t.baselineMs);
    const QString what = QStringLiteral("case-rate order send, 20 doctors, 20 diagnoses, 10 checklist items, median");
    // A save is its writes: within one and a half times the engine's.
    const bool pass = bench::printFigure(what, engineName, t, {1.5});
    return pass ? 0 : 1;
}
