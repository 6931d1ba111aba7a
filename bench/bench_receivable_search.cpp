// The receivable update's patient search on a generated hospital (300,000 patients and 600,000
// admissions by default, so that a last name lists 300 admissions), on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL: the search by last name until the window is idle, its rows
// coloured (billed ones blue, cash-basis ones red, read with the list), against the warm engine
// running the statements the search needed; medians. The search should be done within three times it.
// Then Receivable Update's "Search Patient" with that list: its first admission chosen and loaded until
// the screen is idle, within three times the engine.
// Figures go out as FIGURE lines for bench/run.sh. Run: build/bin/bench_receivable_search [patients]
#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "PaintWatch.h"
#include "PrintedBoxes.h"
#include "Session.h"
#include "MessageBox.h"
#include "ReceivablesScreens.h"
#include "ScreenRegistry.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "clsPatientSearch.h"
#include "frmRecievable.h"
#include "frmSearchRecievable.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <cstdio>

namespace {

constexpr int runs = 15;

// The user of "Search Patient": the first time the last name typed and searched, then every time the
// first admission listed chosen. Boxes take their default answer and are counted.
class ChoosingUser : public bench::PrintedBoxes
{
public:
    int modal(QDialog &dialog) override
    {
        auto *search = qobject_cast<receivables::frmSearchRecievable *>(&dialog);
        if (!search)
            return PrintedBoxes::modal(dialog);
        auto *list = search->findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexList"));
        if (!m_searched) {
            search->findChild<QLineEdit *>(QStringLiteral("txtSearch0"))->setText(QStringLiteral("NAME0042"));
            search->SearchPatient();
            m_searched = true;
        }
        list->setRow(1);
        search->ChoosePatient();
        return search->result();
    }

private:
    bool m_searched = false;
};

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300000;

    BenchDatabase database;
    const char *engineName = database.engineName();
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    core::session().connection = connection.get();
    if (!database.reused())
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));

    receivables::frmSearchRecievable search;
    search.resize(1280, 600);
    search.show();
    bench::settle();
    // A last name is one patient's in 2,000, with two admissions each.
    search.findChild<QLineEdit *>(QStringLiteral("txtSearch0"))->setText(QStringLiteral("NAME0042"));
    bench::PaintClock paints;
    const QList<bench::Timing> laps = bench::timeLaps(*connection, runs, [&](bench::Laps &l) {
        search.SearchPatient();
        bench::settle();
        l.lap();
    });
    const bench::Timing &idle = laps.at(0);
    controls::FlexGrid &list = *search.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexList"));
    int rows = 0;
    int blue = 0;
    for (int row = 1; row < list.Rows(); ++row) {
        if (list.TextMatrix(row, 2).isEmpty())
            continue;
        ++rows;
        blue += list.CellForeColor(row, 1) == QColor(0, 0, 255) ? 1 : 0;
    }
    std::printf("\n%d rows (%d billed), %d statements: %.3f ms, the engine %.3f ms\n", rows, blue, idle.statements,
                idle.programMs, idle.baselineMs);
    const QString what = QStringLiteral("receivable search by last name, coloured (%1 rows), until idle").arg(rows);
    const bool ok = bench::printFigure(what, engineName, idle, {3.0}, rows > 0, QStringLiteral("the search listed nothing"),
                                       paints.where(runs + 1));

    // Receivable Update's "Search Patient": the list of that search shown again and its first admission
    // chosen, until the screen is idle with the patient loaded and its posted charges listed.
    auto patientSearch = std::make_unique<components::clsPatientSearch>();
    patientSearch->InitConnection(*connection, QString());
    core::sharedComponents().PatientSearch = std::move(patientSearch);
    receivables::registerReceivablesScreens();
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    QMenu *inquiry = main.menuBar()->addMenu(QStringLiteral("Inquiry"));
    for (const char *name : {"mnuInfo", "mnuLedger", "mnuRS"})
        inquiry->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
    main.resize(1366, 740);
    main.show();
    core::screens().open(QStringLiteral("frmRecievable"), &main);
    bench::settle();
    auto *screen = main.findChild<receivables::frmRecievable *>();
    auto *searchButton = screen ? screen->findChild<QPushButton *>(QStringLiteral("Command13")) : nullptr;
    if (!searchButton) {
        std::fprintf(stderr, "Receivable Update did not open\n");
        return 1;
    }
    ChoosingUser user;
    searchButton->click(); // the search itself, outside the figures
    bench::settle();
    const QString chosen = screen->findChild<QLineEdit *>(QStringLiteral("txtId"))->text();
    const int boxesBefore = user.shown;
    paints.reset();
    const bench::Timing load = bench::timeAgainstEngine(*connection, runs, [&] {
        searchButton->click();
        bench::settle();
    });
    const QString loaded = screen->findChild<QLineEdit *>(QStringLiteral("txtId"))->text();
    std::printf("choose and load %s: %.3f ms (%d statements, %d needed), the engine %.3f ms\n", qPrintable(loaded),
                load.programMs, load.statements, load.needed, load.baselineMs);
    const bool loadOk = bench::printFigure(QStringLiteral("Receivable Update, a patient chosen and loaded, until idle"), engineName,
                                           load, {3.0}, !chosen.isEmpty() && loaded == chosen && user.shown == boxesBefore,
                                           QStringLiteral("the admission loaded is \"%1\", %2 box(es) shown")
                                               .arg(loaded)
                                               .arg(user.shown - boxesBefore),
                                           paints.where(runs + 1));
    core::sharedComponents().PatientSearch.reset();
    core::session().connection = nullptr;
    return ok && loadOk ? 0 : 1;
}
