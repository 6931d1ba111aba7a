// Opening the patient's chart on a generated hospital (1,000,000 patients and 2,000,000 admissions by
// default, with their histories, diets and memberships, and 100,000 out-patient visits). For an in-patient
// and an out-patient, runs alternate: the chart from its creation until its window is idle (painted, no
// event or due timer left), then the statements that opening needed, replayed on the warm bare engine; and
// the same for the in-patient's chart with every tab chosen in turn, each until idle. Prints the medians,
// their ratio, and the statements an opening sent and needed.
// Run: build/bin/bench_chart_load [patients]   (SURGIVANT_BENCH_SHOW_STATEMENTS=1 lists the statements)
#include "AllScreens.h"
#include "BenchDatabase.h"
#include "Component.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "MessageBox.h"
#include "Session.h"
#include "frmFinal.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QWindow>

namespace {

constexpr int runs = 9;
// A screen that reads a patient and shows it: three times the engine's reads.
constexpr double ratioTarget = 3;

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

// The chart as the patient list opens it, timed from its creation until the window is idle; with
// `everyTab`, then each of its other tabs chosen in turn, each until idle.
Opening openChart(const QString &idNum, const QString &hospNum, bool everyTab = false, bench::Laps *laps = nullptr)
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
    o.loaded = chart.isReady() && paints.lastMs >= o.readyMs && !chart.chartContext().PatientName.trimmed().isEmpty();
    if (everyTab) {
        auto *tabs = chart.findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        // Laps around the "Nurses Activity Request" tab, the second.
        if (laps)
            laps->lap();
        for (int tab = 1; tab < tabs->count(); ++tab) {
            // The page is built, loaded and painted by the events the choice posts.
            tabs->setCurrentIndex(tab);
            untilIdle();
            o.loaded = o.loaded && tabs->currentIndex() == tab;
            if (laps && tab == 1)
                laps->lap();
        }
    }
    o.ms = timer.nsecsElapsed() / 1e6;
    if (laps)
        laps->lap();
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

    // The rights the results and the profile tabs ask for.
    connection->execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'RN100'"));
    connection->execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('RN100', '|10|11|')"));

    struct Kind
    {
        const char *name;
        QString idNum;
        QString hospNum;
        bool everyTab;
    };
    const Kind openings[] = {
        {"in-patient", bench::idNum(patients + qMin(4242, patients / 2)), bench::hospNum(qMin(4242, patients / 2)), false},
        {"out-patient", QStringLiteral("O%1B").arg(patients / 20, 7, 10, QLatin1Char('0')), bench::hospNum(patients / 2), false},
        {"in-patient, every tab chosen", bench::idNum(patients + qMin(4242, patients / 2)), bench::hospNum(qMin(4242, patients / 2)),
         true},
    };
    // A first opening of each kind outside the figures: the look-ups' catalogues and the style are warm.
    for (const Kind &k : openings)
        (void)openChart(k.idNum, k.hospNum, k.everyTab);

    std::printf("\n%-30s %10s %12s %8s %6s %7s\n", "patient", "chart ms", "engine ms", "ratio", "sent", "needed");
    bool allPass = true;
    bench::PaintClock paintClock;
    for (const Kind &k : openings) {
        QList<double> ready;
        QList<double> painted;
        bool loaded = true;
        const int boxesBefore = boxes.shown;
        paintClock.reset();
        const QList<bench::Timing> laps = bench::timeLaps(*connection, runs, [&](bench::Laps &laps) {
            const Opening o = openChart(k.idNum, k.hospNum, k.everyTab, &laps);
            ready << o.readyMs;
            painted << o.paintedMs;
            loaded = loaded && o.loaded;
        });
        const bench::Timing &t = laps.last();
        if (laps.size() == 3)
            std::printf("  the Nurses Activity Request tab chosen, until idle: %.2f ms, the engine %.3f ms, %d statements\n",
                        laps.at(1).programMs - laps.at(0).programMs, laps.at(1).baselineMs - laps.at(0).baselineMs,
                        laps.at(1).statements - laps.at(0).statements);
        loaded = loaded && boxes.shown == boxesBefore;
        std::printf("%-30s %10.2f %12.2f %8.1f %6d %7d  %s   (loaded at %.1f ms, last paint of the opening began at %.1f ms)\n",
                    k.name, t.programMs, t.baselineMs, t.baselineMs > 0 ? t.programMs / t.baselineMs : 0.0, t.statements,
                    t.needed, loaded ? "" : "NOT LOADED", bench::medianOf(ready), bench::medianOf(painted));
        const QString kind = QString::fromLatin1(k.name);
        allPass = bench::printFigure(QStringLiteral("chart opened until idle, ") + kind, database.engineName(), t,
                                     {ratioTarget}, loaded,
                                     QStringLiteral("the chart did not load the patient, or showed %1 box(es)")
                                         .arg(boxes.shown - boxesBefore),
                                     paintClock.where(runs + 1))
                  && allPass;
    }
    core::session().connection = nullptr;
    return allPass ? 0 : 1;
}
