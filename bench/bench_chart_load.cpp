// Opening the patient's chart on a generated hospital (1,000,000 patients and 2,000,000 admissions by
// default, with their histories, diets and memberships, and 100,000 out-patient visits). For an in-patient
// and an out-patient, runs alternate: the chart from its creation until its window is idle (painted, no
// event or due timer left), then the very statements that opening sent, replayed on the bare engine.
// Prints the medians, their ratio, and the number of statements an opening sends.
// Run: build/bin/bench_chart_load [patients]   (SURGIVANT_BENCH_STATEMENTS=1 lists the statements)
#include "AllScreens.h"
#include "BenchDatabase.h"
#include "Component.h"
#include "EngineReplay.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "MessageBox.h"
#include "Session.h"
#include "frmFinal.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

namespace {

constexpr int runs = 9;
constexpr double openTargetMs = 60;
constexpr int statementTarget = 12;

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

// Runs the event loop until nothing is left to do now: no posted event, no paint, no due timer.
void untilIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QCoreApplication::sendPostedEvents();
    while (dispatcher->processEvents(QEventLoop::AllEvents))
        QCoreApplication::sendPostedEvents();
}

// Counts the paints of the watched widget, and when the last one began.
class Paints : public QObject
{
public:
    explicit Paints(const QElapsedTimer &clock) : m_clock(clock) {}
    int count = 0;
    double lastMs = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            lastMs = m_clock.nsecsElapsed() / 1e6;
        }
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

struct Opening
{
    double ms = 0;
    double readyMs = 0;     // the patient loaded
    double paintedMs = 0;   // the last paint of the chart began
    bool loaded = false;
};

// The chart as the patient list opens it, timed from its creation until the window is idle.
Opening openChart(const QString &idNum, const QString &hospNum)
{
    QElapsedTimer timer;
    timer.start();
    chart::frmFinal chart;
    Paints paints(timer);
    chart.installEventFilter(&paints);
    chart.resize(1280, 720);
    core::ScreenProperties properties{{QStringLiteral("txtId"), idNum}, {QStringLiteral("txtPno"), hospNum},
                                      {QStringLiteral("tabSSTab1"), 0}};
    for (const char *flag : {"ReloadResultsTab", "ReloadUltrasoundResults", "ReloadCTResults", "ReloadLabResults",
                             "ReloadHeartResults", "ReloadPTResults", "ReloadNuclearResults", "ReloadPulmoResults",
                             "ReloadClinicalSummary", "ReloadNeuroResults"})
        properties.insert(QString::fromLatin1(flag), true);
    chart.openFor(properties);
    chart.show();
    // Loaded, shown by the window system (on a real display the exposure comes back from the server) and
    // painted, then everything else the showing set off.
    Opening o;
    const auto exposed = [&chart] { return chart.windowHandle() && chart.windowHandle()->isExposed(); };
    while (!chart.isReady() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    o.readyMs = timer.nsecsElapsed() / 1e6;
    // A paint that shows the loaded patient: one that began after the load.
    while ((!exposed() || paints.lastMs < o.readyMs) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    untilIdle();
    o.paintedMs = paints.lastMs;
    o.ms = timer.nsecsElapsed() / 1e6;
    o.loaded = chart.isReady() && paints.lastMs >= o.readyMs && !chart.chartContext().PatientName.trimmed().isEmpty();
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does at its start.
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrintedBoxes boxes;
    ui::installSeam(&boxes);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const bool listStatements = !qEnvironmentVariableIsEmpty("SURGIVANT_BENCH_STATEMENTS");

    BenchDatabase database;
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    // As signing in leaves it: the session and the in-house components share the one connection.
    core::session().connection = connection.get();
    components::setSignedInConnection(connection.get());
    if (!database.reused())
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));
    // The pages other subsystems fill, as the program wires them, and a nurse signed in.
    app::registerAllScreens();
    core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
    core::session().CurrentUser.EmployeeName = QStringLiteral("NURSE, BENCH");

    const std::pair<const char *, std::pair<QString, QString>> openings[] = {
        {"in-patient", {bench::idNum(patients + qMin(4242, patients / 2)), bench::hospNum(qMin(4242, patients / 2))}},
        {"out-patient", {QStringLiteral("O%1B").arg(patients / 20, 7, 10, QLatin1Char('0')), bench::hospNum(patients / 2)}},
    };
    // A first opening of each kind outside the figures: the look-ups' catalogues and the style are warm.
    for (const auto &[name, numbers] : openings)
        (void)openChart(numbers.first, numbers.second);

    std::printf("\n%-12s %10s %12s %8s %11s  %s\n", "patient", "chart ms", "engine ms", "ratio", "statements", "verdict");
    bool allPass = true;
    for (const auto &[name, numbers] : openings) {
        QList<double> program;
        QList<double> ready;
        QList<double> painted;
        QList<double> engine;
        bool loaded = true;
        bool replayed = true;
        qsizetype statements = 0;
        const int boxesBefore = boxes.shown;
        for (int run = 0; run < runs; ++run) {
            QList<db::SentStatement> sent;
            {
                bench::StatementRecording recording(*connection);
                const Opening o = openChart(numbers.first, numbers.second);
                program << o.ms;
                ready << o.readyMs;
                painted << o.paintedMs;
                loaded = loaded && o.loaded;
                sent = recording.sent();
            }
            statements = sent.size();
            if (run == 0 && listStatements) {
                std::fprintf(stderr, "%s: %lld statements\n", name, qlonglong(sent.size()));
                bench::printStatements(sent);
            }
            bool ok = false;
            bench::EngineReplay replay(*connection);
            engine << replay.run(sent, &ok);
            replayed = replayed && ok;
        }
        loaded = loaded && replayed && boxes.shown == boxesBefore;
        const double p = bench::medianOf(program);
        const double e = bench::medianOf(engine);
        const bool fast = loaded && p < openTargetMs;
        const bool few = statements <= statementTarget;
        allPass = allPass && fast && few;
        std::printf("%-12s %10.2f %12.2f %8.1f %11lld  %s   (loaded at %.1f ms, last paint began at %.1f ms)\n", name, p,
                    e, e > 0 ? p / e : 0.0, qlonglong(statements), !loaded ? "NOT LOADED" : fast && few ? "ok" : "over",
                    bench::medianOf(ready), bench::medianOf(painted));
        const QString kind = QString::fromLatin1(name);
        bench::printComparedFigure(QStringLiteral("chart opened until idle, ") + kind, database.engineName(), p, e,
                                   QStringLiteral("< %1 ms").arg(openTargetMs), fast);
        bench::printComparedFigure(QStringLiteral("statements the chart sends to open, ") + kind,
                                   database.engineName(), double(statements), double(statementTarget),
                                   QStringLiteral("<= %1 statements").arg(statementTarget), few);
    }
    core::session().connection = nullptr;
    return allPass ? 0 : 1;
}
