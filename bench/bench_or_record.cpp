// The out-patient discharge record on a generated hospital (1,000,000 patients by default, with 100,000
// out-patient visits, each with its emergency record): loading one visit into the record, and listing the
// past consultations of a patient with 50 visits. Runs alternate: the program, then the statements it
// needed replayed on the warm bare engine. Prints the medians; each should stay within three times the
// engine. Run: build/bin/bench_or_record [patients]   (SURGIVANT_BENCH_SHOW_STATEMENTS=1 lists them)
#include "BenchStart.h"
#include "Component.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "PrintedBoxes.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "Transaction.h"
#include "frmPastConsultaion.h"
#include "frmUpdateORRecord.h"

#include <QApplication>
#include <functional>

namespace {

constexpr int runs = 9;
constexpr int visits = 50;

// Every generated visit gets its emergency record; one patient gets 50 visits of their own.
void addVisits(db::Connection &c, const QString &hospNum)
{
    db::Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification) "
                             "SELECT HospNum, IDNum, 'ER-' || IDNum, '8' FROM PATIENT_DATA..tbOutPatient WHERE IDNum LIKE 'O%'"));
    for (int i = 0; i < visits; ++i) {
        const QString idNum = QStringLiteral("Q%1B").arg(i, 6, 10, QLatin1Char('0'));
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, OPDType, OPDStatus, ERNum, RateType) "
                                 "VALUES (?, ?, ?, 'O', ?, ?, 'A')"),
                  {idNum, hospNum, QDateTime(QDate(2022, 1, 1).addDays(i * 20), QTime(9, 0)), i + 1 == visits ? QStringLiteral(" ") : QStringLiteral("E"),
                   QStringLiteral("ER-") + idNum});
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, ChiefComplaints, BriefHistory, Findings) "
                                 "VALUES (?, 'FEVER', 'TWO DAYS', 'VIRAL')"),
                  {idNum});
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification) VALUES (?, ?, ?, '8')"),
                  {hospNum, idNum, QStringLiteral("ER-") + idNum});
    }
    tx.commit();
}

bool measure(db::Connection &c, const char *engine, const QString &what, bench::PrintedBoxes &boxes, const std::function<void()> &action)
{
    action(); // warm
    const int boxesBefore = boxes.shown;
    bench::PaintClock paints;
    const bench::Timing t = bench::timeAgainstEngine(c, runs, action);
    std::printf("%-45s %10.2f ms  engine %8.2f ms  %d of %d statements needed\n", qPrintable(what), t.programMs, t.baselineMs,
                t.needed, t.statements);
    return bench::printFigure(what, engine, t, {3.0}, boxes.shown == boxesBefore,
                              QStringLiteral("%1 box(es) shown").arg(boxes.shown - boxesBefore), paints.where(runs + 1));
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    bench::PrintedBoxes boxes;
    const int patients = bench::argumentOr(argc, argv, 1, 1000000);

    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    database.signIn();
    bench::generateHospital(c, bench::HospitalSize::ofPatients(patients));
    const QString hospNum = bench::hospNum(patients / 3);
    addVisits(c, hospNum);
    auto search = std::make_unique<components::clsPatientSearch>();
    search->InitConnection(c, QString());
    core::sharedComponents().PatientSearch = std::move(search);

    core::PatientContext &p = core::session().CurrentPatient;
    p.HospNum = hospNum;
    p.IdNum = QStringLiteral("Q%1B").arg(visits - 1, 6, 10, QLatin1Char('0'));
    core::session().ORRecordResetPending = false;
    discharge::frmUpdateORRecord record;
    bool ok = measure(c, database.engineName(), QStringLiteral("the discharge record loads a visit"), boxes, [&] { record.LoadORRecord(); });
    discharge::frmPastConsultaion past;
    ok = measure(c, database.engineName(), QStringLiteral("past consultations of a 50-visit patient"), boxes, [&] { past.Form_Load(); }) && ok;
    core::sharedComponents().PatientSearch.reset();
    core::session().connection = nullptr;
    return ok ? 0 : 1;
}
