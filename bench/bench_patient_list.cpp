// The patient list's search on a generated hospital of 1,000,000 patients and 2,000,000 admissions,
// beside the same statement run directly on the embedded engine. For each search it prints the median
// of several runs: the direct query reading every row, and the list showing its first screen of rows
// (procedure, grid, colours, first row entered, painted). The list should stay within twice the direct
// query and under 100 ms. Run: build/bin/bench_patient_list [patients]
#include "Connection.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "PatientList.h"
#include "Session.h"
#include "Transaction.h"
#include "frmSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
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

void generate(db::Connection &c, int patients)
{
    QElapsedTimer timer;
    timer.start();
    db::Transaction tx(c);
    // 2,000 last names, so that a name matches one patient in 2,000; every patient has two admissions,
    // one in 2,000 still in the hospital, one in ten billed, one in twenty on cash basis.
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                             "SELECT printf('H%07d', i), printf('NAME%04d', i % 2000), printf('FIRST%05d', i / 2000), "
                             "CASE WHEN i % 7 = 0 THEN NULL ELSE 'MIDDLE' END, CASE WHEN i % 2 = 0 THEN 'F' ELSE 'M' END, "
                             "date('1940-01-01', '+' || (i % 25000) || ' days') FROM n"),
              {patients});
    std::printf("patients generated       %8lld ms\n", static_cast<long long>(timer.restart()));
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID) "
                             "SELECT printf('A%08d', i), printf('H%07d', (i - 1) % ? + 1), "
                             "datetime('2020-01-01', '+' || (i % 2500) || ' days'), "
                             "CASE WHEN i % 2000 = 0 THEN NULL ELSE datetime('2020-01-04', '+' || (i % 2500) || ' days') END, "
                             "CASE WHEN i % 10 = 0 THEN datetime('2020-01-03', '+' || (i % 2500) || ' days') END, '301' FROM n"),
              {2 * patients, patients});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyLab, OkeyPH) "
                             "SELECT IDNum, CASE WHEN rowid % 20 = 0 THEN 0 ELSE 1 END, 1 FROM PATIENT_DATA..tbPatient"));
    std::printf("admissions generated     %8lld ms\n", static_cast<long long>(timer.restart()));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

struct Search
{
    const char *name;
    int box;
    QString text;
};

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath(QStringLiteral("bench.db"));
    auto connection = hospital_db::open(settings, hospital_db::Demo::Never);
    core::session().connection = connection.get();
    generate(*connection, patients);

    shell::frmSearch list;
    list.resize(1280, 800);
    list.show();
    const std::array<QLineEdit *, 3> boxes = {list.findChild<QLineEdit *>(QStringLiteral("txtSearch0")),
                                              list.findChild<QLineEdit *>(QStringLiteral("txtSearch1")),
                                              list.findChild<QLineEdit *>(QStringLiteral("txtSearch2"))};

    const Search searches[] = {
        {"last name", 0, QStringLiteral("NAME0042")},
        {"hospital number", 1, QStringLiteral("H0004242")},
        {"admission number", 2, QStringLiteral("A00424242")},
        {"in the hospital", -1, QString()},
    };
    std::printf("\n%-18s %6s %12s %12s %7s  %s\n", "search", "rows", "direct ms", "list ms", "ratio", "verdict");
    bool allPass = true;
    for (const Search &s : searches) {
        const hospital_db::PatientListStatement statement = hospital_db::patientListStatement(
            connection->dialect(), QStringLiteral("A"), s.box == 0 ? s.text : QString(), s.box == 1 ? s.text : QString(),
            s.box == 2 ? s.text : QString());
        QList<double> direct;
        QList<double> shown;
        int rows = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            db::ResultSet rs = connection->query(statement.sql, statement.params);
            rows = 0;
            while (rs.next()) {
                for (int col = 0; col < rs.columnCount(); ++col)
                    (void)rs.text(col);
                ++rows;
            }
            direct.append(timer.nsecsElapsed() / 1e6);
            if (qEnvironmentVariableIsSet("BENCH_PROFILE")) {
                timer.restart();
                connection->call(QStringLiteral("STATION..sp_Get_OR_PatientList"),
                                 {QStringLiteral("A"), s.box == 0 ? s.text : QString(), s.box == 1 ? s.text : QString(),
                                  s.box == 2 ? s.text : QString()});
                std::printf("  procedure %.2f ms\n", timer.nsecsElapsed() / 1e6);
            }

            for (int i = 0; i < 3; ++i)
                boxes[i]->setText(i == s.box ? s.text : QString());
            timer.restart();
            list.Command1_Click();
            list.grid().viewport()->repaint();
            shown.append(timer.nsecsElapsed() / 1e6);
        }
        const double d = median(direct);
        const double l = median(shown);
        const bool pass = l <= 2 * qMax(d, 1.0) && l < 100;
        allPass = allPass && pass;
        std::printf("%-18s %6d %12.2f %12.2f %7.2f  %s\n", s.name, rows, d, l, l / qMax(d, 0.001),
                    pass ? "ok" : "TOO SLOW");
        if (list.grid().Rows() - 1 != qMax(rows, 1))
            std::printf("  the list shows %d rows, the query gave %d\n", list.grid().Rows() - 1, rows);
    }
    return allPass ? 0 : 1;
}
