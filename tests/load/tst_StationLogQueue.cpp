// Two copies of the program for one user share that user's station-log queue: every row that waited in
// it reaches the table exactly once, none twice, none lost.
#include "StationLog.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#ifndef LOAD_QUEUE_WRITER_PROGRAM
#error "LOAD_QUEUE_WRITER_PROGRAM names the queue writer's program"
#endif

// Runs the queue writer as separate processes, so the sharing is tested between programs and not
// between threads of one.
class tst_StationLogQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoCopiesForOneUserWriteEveryWaitingRowOnce()
    {
        constexpr int Copies = 2;
        // Rows for each copy, so 2 copies of 60 must give 120 in the table.
        constexpr int Rows = 60;
        TestDatabase database;
        QVERIFY(database.open());
        QTemporaryDir home;
        QVERIFY(home.isValid());
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int copy = 0; copy < Copies; ++copy) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The same directory for both copies is what makes them share one queue.
            env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            // All copies are started before any is waited for, so that they can work on the queue
            // at the same time.
            p->start(QStringLiteral(LOAD_QUEUE_WRITER_PROGRAM),
                     {QStringLiteral("--database"), database.settings().toString(), QStringLiteral("--copy"),
                      QString::number(copy), QStringLiteral("--rows"), QString::number(Rows)});
            copies.push_back(std::move(p));
        }
        for (auto &p : copies) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }

        // Grouping by Idnum counts on each queued row having an Idnum of its own, across both
        // copies.
        db::ResultSet rs = database.conn().query(
            QStringLiteral("SELECT Idnum, COUNT(*) AS N FROM STATION..tbStationLogs WHERE Remarks = 'QUEUED' GROUP BY Idnum"));
        QStringList twice;
        int written = 0;
        while (rs.next()) {
            ++written;
            if (rs.integer(QStringLiteral("N")) != 1)
                twice.append(rs.text(QStringLiteral("Idnum")));
        }
        QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("written more than once: ") + twice.join(u' ')));
        // Counts distinct Idnums, so a lost row shows here as fewer than 120 even if another was
        // written twice.
        QCOMPARE(written, Copies * Rows);
        // This process needs the copies' data home as well, or the next line would look for a
        // different queue file.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QVERIFY(!QFile::exists(core::StationLogQueueFile()));
        qunsetenv("XDG_DATA_HOME");
    }
};

SURGIVANT_TEST_MAIN(tst_StationLogQueue)
#include "tst_StationLogQueue.moc"
