// The chart's result lists of the heart station, rehabilitation medicine, nuclear medicine, the pulmonary
// laboratory, neurology, the women's centre and MRI for an admission with 300 results in each, among
// 20,000 of each department over the generated hospital's admissions (1,000,000 patients by default), and
// the laboratory's table by day of an admission's 200 examinations over 60 days; on the embedded engine
// or (SURGIVANT_BENCH_PG) on PostgreSQL, each read and shown until the page is idle, against the engine
// on the statements they needed: a list within five times the warm engine, the table by day within twice.
// Run: build/bin/bench_department_lists [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Component.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "ResultsPage.h"
#include "Session.h"
#include "Transaction.h"
#include "clsLaboratoryTabularFormat.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

const QString busyAdmission = QStringLiteral("D00000001");
const QString labAdmission = QStringLiteral("D00000002");
constexpr int perDepartment = 20000;
constexpr int busyResults = 300;
constexpr int labExams = 200;
constexpr int labDays = 60;

QString when(int i)
{
    return QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 1537).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Each department's rows over the admissions, then the busy admission's; request numbers are the
// department's letter and the row number.
void generateDepartmentResults(db::Connection &c, int patients)
{
    QElapsedTimer clock;
    clock.start();
    const auto admissionOf = [patients](int i) {
        return i < perDepartment ? bench::idNum(1 + int((qint64(i) * 7919) % (2LL * patients))) : busyAdmission;
    };
    db::Transaction tx(c);
    for (int i = 0; i < perDepartment + busyResults; ++i) {
        const QString adm = admissionOf(i);
        const QString n = QString::number(i);
        const QString doctor = QStringLiteral("GR%1").arg(1 + i % 10, 2, 10, QLatin1Char('0'));
        c.execute(QStringLiteral("INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, "
                                 "FormType, AttendingDoctorID, ReaderID, Findings) VALUES (?, ?, 'HS001', ?, ?, ?, ?, ?, "
                                 "'Normal study.')"),
                  {u'H' + n, adm, when(i), when(i + 1), i % 7 == 0 ? QVariant() : QVariant(QString(QChar(u'A' + i % 13))),
                   doctor, i % 5 == 0 ? QStringLiteral("E") : doctor});
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPTResult (RefNum, RequestNum, IdNum, ItemCode, ResultDate, "
                                 "Result, InitialEvaluation, Endorsement) VALUES (?, ?, ?, 'PT001', ?, 'Improving', ?, "
                                 "'Continue')"),
                  {u'R' + n, u'P' + n, adm, when(i), i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("Weak grip"))});
        for (const char *table : {"RADIOLOGY..tbNucResult", "CARDIO..tbPulmoResult"})
            c.execute(QStringLiteral("INSERT INTO %1 (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, "
                                     "Interpretation) VALUES (?, ?, 'NU001', ?, ?, ?, 'No abnormality.')")
                          .arg(QLatin1String(table)),
                      {QLatin1Char(table[0]) + n, adm, when(i), when(i + 1), doctor});
        c.execute(QStringLiteral("INSERT INTO CARDIO..tbNeuroResult (RequestNum, IdNum, ExamCode, ExamName, RequestDate, "
                                 "ChargeSlip, Section, FileNumber) VALUES (?, ?, 'NE001', 'Electroencephalogram', ?, ?, ?, ?)"),
                  {u'N' + n, adm, when(i), u'S' + n, i % 2 ? QStringLiteral("A") : QStringLiteral("B"), u'F' + n});
        for (const char *table : {"RADIOLOGY..tbobulresult", "RADIOLOGY..tbMRIResult"})
            c.execute(QStringLiteral("INSERT INTO %1 (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, XrayNum, "
                                     "Interpretation) VALUES (?, ?, 'GC001', ?, ?, ?, 'FILM', ?)")
                          .arg(QLatin1String(table)),
                      {QLatin1Char(table[13]) + n, adm, when(i), when(i + 1), doctor,
                       i % 3 == 0 ? QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b IMPRESSION:} Normal.\\par}")
                                  : QStringLiteral("Normal.")});
    }
    // The laboratory's admission: 200 examinations a day over 60 days, one value each.
    for (int day = 0; day < labDays; ++day)
        for (int exam = 0; exam < labExams; ++exam) {
            const QString code = QStringLiteral("GL%1").arg(1 + exam, 3, 10, QLatin1Char('0'));
            const QString done = QDateTime(QDate(2026, 3, 1).addDays(day), QTime(6, 0).addSecs(exam * 10))
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const qint64 logBook = c.insertReturningKey(
                QStringLiteral("INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, "
                               "PrintedByStation) VALUES (?, ?, ?, ?, ?, 'N')"),
                {QStringLiteral("T%1-%2").arg(day).arg(exam), labAdmission, code, done, QStringLiteral("LB%1").arg(day)},
                QStringLiteral("LogBookID"));
            c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, "
                                     "NormalValues) VALUES (?, ?, ?, 'mg/dL', '10 - 20')"),
                      {logBook, QStringLiteral("Parameter %1").arg(exam, 3, 10, QLatin1Char('0')), QString::number(10 + (day + exam) % 11)});
        }
    tx.commit();
    // Statistics on the new rows, as the server gathers them in its own time.
    c.executeScript(QStringLiteral("ANALYZE"));
    std::printf("department results and the laboratory's admission generated in %.1f s\n", clock.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const int patients = bench::argumentOr(argc, argv, 1, 1000000);

    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    database.signIn();
    if (!database.reused()) {
        database.generateHospital(patients);
        generateDepartmentResults(c, patients);
    }

    results::ResultsTab page;
    bench::showResultsPage(page, busyAdmission);

    bool allPass = true;
    bench::PaintClock paints;
    const auto report = [&](const QString &what, const bench::Timing &t, double ratio, int rows, int expected) {
        allPass = bench::printListFigure(what, database.engineName(), t, {ratio}, rows, expected, paints.where(10)) && allPass;
    };

    struct List
    {
        const char *what;
        int tab;
        const char *grid;
        void (results::ResultsTab::*load)();
    };
    const List lists[] = {
        {"heart station", 4, "mshflexHeart", &results::ResultsTab::Get_HeartResults},
        {"rehabilitation medicine", 5, "mshflexPT", &results::ResultsTab::Get_PTResults},
        {"nuclear medicine", 6, "mshflexNuclear", &results::ResultsTab::Get_NuclearResults},
        {"pulmonary", 7, "mshflexPulmo", &results::ResultsTab::Get_PulmoResults},
        {"neurology", 8, "mshflexNeuro", &results::ResultsTab::Get_NeuroResults},
        {"women's centre", 9, "mshWCResults", &results::ResultsTab::Get_WCResults},
        {"MRI", 10, "MSHFlexMRI", &results::ResultsTab::Get_MRIResults},
    };
    for (const List &list : lists) {
        const bench::Timing t = bench::timeResultList(c, page, list.tab, list.load, paints);
        auto *grid = page.findChild<controls::FlexGrid *>(QString::fromLatin1(list.grid));
        report(QStringLiteral("department list: %1 (%2 results)").arg(QLatin1String(list.what)).arg(busyResults), t, 5,
               grid->Rows() - 1, busyResults);
    }

    // The laboratory's table by day, laid out in a grid of its own as the laboratory tab shows it.
    controls::FlexGrid tabular;
    tabular.resize(1280, 600);
    tabular.show();
    results::clsLaboratoryTabularFormat &format = results::LabTabularFormat();
    format.setAdmissionNumber(labAdmission);
    paints.reset();
    const bench::Timing t = bench::timeAgainstEngine(c, 9, [&] {
        format.Load_Results(tabular, c);
        bench::settle();
    });
    // A heading row and a section's title row above each section's examinations.
    int examinations = 0;
    for (int r = 1; r < tabular.Rows(); ++r)
        examinations += !tabular.TextMatrix(r, tabular.Cols() - 1).isEmpty();
    report(QStringLiteral("laboratory table by day (%1 examinations over %2 days)").arg(labExams).arg(labDays), t, 2,
           examinations, labExams);
    std::printf("laboratory table: %d rows, %d columns\n", tabular.Rows(), tabular.Cols());

    core::session().connection = nullptr;
    components::setSignedInConnection(nullptr);
    return allPass ? 0 : 1;
}
