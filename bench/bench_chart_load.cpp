// Opening the patient's chart on a generated hospital of 1,000,000 patients and 2,000,000 admissions
// (with their histories, diets and memberships, and 100,000 out-patient visits), beside the reads the
// patient load runs done directly on the embedded engine. For an in-patient and an out-patient it prints
// the median of several runs: the reads alone, and the chart from opening to every header field
// filled. The chart should stay under 300 ms. Run: build/bin/bench_chart_load [patients]
#include "AccountRules.h"
#include "Connection.h"
#include "BenchDatabase.h"
#include "HospitalGenerator.h"
#include "HospitalDatabase.h"
#include "PatientLookups.h"
#include "Session.h"
#include "chart_queries.h"
#include "frmFinal.h"
#include "Component.h"
#include "MessageBox.h"
#include "patientsearch_queries.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>

namespace {

constexpr int runs = 9;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The reads of the patient load, one after the other, without the chart.
void readDirectly(db::Connection &c, const QString &idNum, const QString &hospNum)
{
    const bool outpatient = core::IsOutpatientId(idNum);
    if (outpatient) {
        (void)components::outPatientRecord(c, idNum, hospNum);
        (void)chart::outpatientHeight(c, idNum);
        (void)chart::phicFlag(c, hospNum);
    } else {
        (void)components::admissionRecord(c, idNum);
        (void)core::GetAccountCompanies(idNum);
        (void)chart::admissionDiet(c, idNum);
    }
    (void)components::patientRecord(c, hospNum);
    (void)chart::admissionMembership(c, idNum);
    (void)core::GetOPDRateType(idNum);
    core::ChartCaption caption{QStringLiteral("Clinical Procedure"), QStringLiteral("Clinical Procedure")};
    core::LoadPatientSpecialStatus(idNum, caption);
    (void)core::GetPatientPackage(idNum, outpatient ? QStringLiteral("O") : QStringLiteral("I"));
    (void)core::IsOPDStatusOpen(idNum);
}

} // namespace

// Nobody answers boxes in a benchmark: a box the chart shows is printed and taken as its default answer,
// and the opening then counts as not loaded.
class PrintedBoxes : public ui::Seam
{
public:
    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &request) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        ++shown;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }
    int modal(QDialog &) override { return QDialog::Rejected; }
    int shown = 0;
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrintedBoxes boxes;
    ui::installSeam(&boxes);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    BenchDatabase database;
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    // As signing in leaves it: the session and the in-house components share the one connection.
    core::session().connection = connection.get();
    components::setSignedInConnection(connection.get());
    bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));

    const std::pair<const char *, std::pair<QString, QString>> openings[] = {
        {"in-patient", {QStringLiteral("A%1").arg(patients + 4242, 8, 10, QLatin1Char('0')), QStringLiteral("H%1").arg(4242, 7, 10, QLatin1Char('0'))}},
        {"out-patient", {QStringLiteral("O%1B").arg(patients / 20, 7, 10, QLatin1Char('0')), QStringLiteral("H%1").arg(patients / 2, 7, 10, QLatin1Char('0'))}},
    };
    std::printf("\n%-12s %12s %12s  %s\n", "patient", "direct ms", "chart ms", "verdict");
    bool allPass = true;
    for (const auto &[name, numbers] : openings) {
        QList<double> direct;
        QList<double> opened;
        bool filled = true;
        const int boxesBefore = boxes.shown;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            readDirectly(*connection, numbers.first, numbers.second);
            direct.append(timer.nsecsElapsed() / 1e6);

            chart::frmFinal chart;
            chart.resize(1280, 800);
            chart.show();
            timer.restart();
            chart.openFor({{QStringLiteral("txtId"), numbers.first}, {QStringLiteral("txtPno"), numbers.second}});
            while (!chart.isReady() && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            chart.repaint();
            opened.append(timer.nsecsElapsed() / 1e6);
            filled = filled && chart.isReady() && !chart.chartContext().PatientName.trimmed().isEmpty();
        }
        filled = filled && boxes.shown == boxesBefore;
        const double d = median(direct);
        const double o = median(opened);
        const bool pass = filled && o < 300;
        allPass = allPass && pass;
        std::printf("%-12s %12.2f %12.2f  %s\n", name, d, o, !filled ? "NOT LOADED" : pass ? "ok" : "TOO SLOW");
        printFigure(qPrintable(QStringLiteral("chart opened, %1").arg(QLatin1String(name))), database.engineName(),
                    QStringLiteral("%1 ms").arg(o, 0, 'f', 1), QStringLiteral("< 300 ms"), pass);
    }
    return allPass ? 0 : 1;
}
