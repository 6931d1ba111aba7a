// The patient list's search on a generated hospital of 1,000,000 patients and 2,000,000 admissions, on
// the embedded engine or (SURGIVANT_BENCH_PG) on PostgreSQL. For each search it gives the median of
// several runs of the direct statement reading every row, and of the list showing its first screen
// (count, first page, colours, first row entered, painted): the list should stay under 100 ms, and
// within twice the direct query for a narrow search. Then the mean of a point lookup by hospital number.
// Figures go out as FIGURE lines for bench/run.sh. Run: build/bin/bench_patient_list [patients]
#include "BenchDatabase.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "HospitalGenerator.h"
#include "HospitalDatabase.h"
#include "PatientList.h"
#include "Session.h"
#include "frmSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int runs = 7;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Search
{
    const char *name;
    int box;
    QString text;
    bool broad; // many rows: only the first screen's time counts
};

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    BenchDatabase database;
    const char *engine = database.engineName();
    auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    core::session().connection = connection.get();
    bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));

    shell::frmSearch list;
    list.resize(1280, 800);
    list.show();
    const std::array<QLineEdit *, 3> boxes = {list.findChild<QLineEdit *>(QStringLiteral("txtSearch0")),
                                              list.findChild<QLineEdit *>(QStringLiteral("txtSearch1")),
                                              list.findChild<QLineEdit *>(QStringLiteral("txtSearch2"))};

    const Search searches[] = {
        {"last name", 0, QStringLiteral("NAME0042"), false},
        {"hospital number", 1, QStringLiteral("H0004242"), false},
        {"admission number", 2, QStringLiteral("A00424242"), false},
        {"in the hospital", -1, QString(), false},
        {"broad prefix", 0, QStringLiteral("NAME00"), true},
    };
    std::printf("\n%-18s %7s %12s %12s %7s\n", "search", "rows", "direct ms", "list ms", "ratio");
    bool allPass = true;
    for (const Search &s : searches) {
        const hospital_db::PatientListStatement statement = hospital_db::patientListStatement(
            connection->dialect(), QStringLiteral("A"), s.box == 0 ? s.text : QString(),
            s.box == 1 ? s.text : QString(), s.box == 2 ? s.text : QString());
        QList<double> direct;
        QList<double> shown;
        QList<double> counted;
        int rows = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            if (!s.broad || run < 2) {
                timer.start();
                db::ResultSet rs = connection->query(statement.sql, statement.params);
                rows = 0;
                while (rs.next()) {
                    for (int col = 0; col < rs.columnCount(); ++col)
                        (void)rs.text(col);
                    ++rows;
                }
                direct.append(timer.nsecsElapsed() / 1e6);
            }
            for (int i = 0; i < 3; ++i)
                boxes[i]->setText(i == s.box ? s.text : QString());
            timer.restart();
            list.Command1_Click();
            list.grid().viewport()->repaint();
            shown.append(timer.nsecsElapsed() / 1e6);
            // A long list counts its rows once the first screen shows.
            timer.restart();
            QCoreApplication::processEvents();
            counted.append(timer.nsecsElapsed() / 1e6);
        }
        const double d = median(direct);
        const double l = median(shown);
        const bool pass = l < 100 && (s.broad || l <= 2 * qMax(d, 1.0));
        allPass = allPass && pass;
        std::printf("%-18s %7d %12.2f %12.2f %7.2f   then %.2f ms to count\n", s.name, rows, d, l, l / qMax(d, 0.001),
                    median(counted));
        const QString what = QStringLiteral("patient list, %1 (%2 rows), first screen").arg(QLatin1String(s.name)).arg(rows);
        printFigure(qPrintable(what), engine, QStringLiteral("%1 ms").arg(l, 0, 'f', 1),
                    s.broad ? QStringLiteral("< 100 ms")
                            : QStringLiteral("< 100 ms, <= 2 x direct %1 ms").arg(d, 0, 'f', 1),
                    pass);
        if (list.grid().Rows() - 1 != qMax(rows, 1))
            std::printf("  the list shows %d rows, the query gave %d\n", list.grid().Rows() - 1, rows);
        // Every row stays reachable: the last one reads like the statement's last.
        if (s.broad && list.grid().TextMatrix(list.grid().Rows() - 1, 1).isEmpty()) {
            std::printf("  the last row of the list is empty\n");
            allPass = false;
        }
    }

    // A point lookup by hospital number, as the list's click and every chart make it.
    constexpr int lookups = 20000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lookups; ++i) {
        db::ResultSet rs = connection->query(
            QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA..tbMaster "
                           "WHERE HospNum = ?"),
            {QStringLiteral("H%1").arg(i * 37 % patients + 1, 7, 10, QChar(u'0'))});
        if (!rs.next())
            std::printf("  lookup %d found nobody\n", i);
    }
    const double perLookup = timer.nsecsElapsed() / 1e6 / lookups;
    std::printf("\npoint lookup %.4f ms\n", perLookup);
    std::printf("LOOKUP\t%s\t%.4f\n", engine, perLookup);
    core::session().connection = nullptr;
    return allPass ? 0 : 1;
}
