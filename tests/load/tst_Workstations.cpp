#include "HospitalDatabase.h"
#include "HospitalDay.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ThrowawayServer.h"
#include "WorkstationSimulator.h"

#include <QThread>

class tst_Workstations : public QObject
{
    Q_OBJECT

private slots:
    // A few seconds of several workstations at once on the run's engine, each doing a day's every kind of
    // work: what each was told is stored, once and whole.
    void workstationsAtOnceLoseAndDuplicateNothing()
    {
        TestDatabase database;
        QVERIFY(database.open());
        QVERIFY(database.loadDemo());
        load::SimulationOptions options;
        options.database = database.settings();
        options.workstations = 4;
        options.seconds = 3;
        const load::SimulationReport report = load::simulate(options);
        qInfo("%s", qPrintable(report.text()));
        QVERIFY2(report.sound(), qPrintable(report.text()));
        // Every kind of the day went through at least once.
        QCOMPARE(report.kinds.size(), 6 + load::DayKinds.size());
        for (const load::KindFigures &k : report.kinds)
            QVERIFY2(k.count > 0, qPrintable(k.kind));
    }

    // The server restarted under the workstations: they say so, carry on when it is back, and what they
    // were told is stored is there, once.
    void workstationsCarryOnAfterTheServerRestarts()
    {
        if (TestDatabase::engineName() != QLatin1String("postgresql"))
            return; // the server of its own runs once, in the PostgreSQL run
        ThrowawayServer server;
        QVERIFY(server.start());
        {
            auto c = hospital_db::open(server.settings(), hospital_db::Demo::Never);
            hospital_db::loadDemoData(*c, 1000);
        }
        load::SimulationOptions options;
        options.database = server.settings();
        options.workstations = 4;
        options.seconds = 6;
        options.midwaySeconds = 2;
        bool restarted = false;
        options.midway = [&] {
            restarted = server.stop();
            QThread::msleep(500);
            restarted = server.start() && restarted;
        };
        const load::SimulationReport report = load::simulate(options);
        qInfo("%s", qPrintable(report.text()));
        QVERIFY(restarted);
        QVERIFY2(report.sound(), qPrintable(report.text()));
        QVERIFY2(!report.lostConnections.isEmpty(), "the restart went unnoticed");
    }
};

SURGIVANT_TEST_MAIN(tst_Workstations)
#include "tst_Workstations.moc"
