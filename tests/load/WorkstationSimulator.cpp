/*
 * Loads one hospital database from many processes at once, then compares what it holds with what
 * each process was told. simulate reads the rooms, prepares the day, starts one process per
 * workstation and waits for them. Each process runs runWorkstation, which loops over timed
 * operations, drains its station-log queue and leaves a JSON file. simulate merges those files
 * into one SimulationReport and queries the database for duplicates and losses. The JSON keys, the
 * kind names and the row tags are the contract between the two sides, so a change on one side
 * needs the same change on the other.
 */
#include "WorkstationSimulator.h"

#include "ChargeSlipCounter.h"
#include "ChargeSlipSave.h"
#include "Connection.h"
#include "DbError.h"
#include "HospitalDatabase.h"
#include "HospitalDay.h"
#include "RoomBooking.h"
#include "Session.h"
#include "StationLog.h"
#include "Component.h"
#include "clsDrug.h"
#include "room_booking_queries.h"
#include "user_validation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <memory>

#ifndef LOAD_WORKSTATION_PROGRAM
#error "LOAD_WORKSTATION_PROGRAM names the workstation's program"
#endif

namespace load {

namespace {

// The days the workstations book on, few enough that they run into each other's bookings.
const QDate BookingFrom(2027, 3, 1);
// random.bounded(BookingDays) yields 0 to 2, so bookings fall on 1, 2 and 3 March 2027.
constexpr int BookingDays = 3;
// Kept per kind so that a run that fails all the time still gives a readable report.
constexpr int MessagesKept = 5;

// These strings must equal the ones runWorkstation hands to timed, because simulate looks the
// latencies up by name.
const char *const Kinds[] = {"sign-in", "poll", "patient list", "booking", "credit memo number", "station log"};
// Kept out of Kinds because charge slips are saved only when the option asks for them; simulate
// appends it to the table under the same condition.
const char *const ChargeSlipKind = "charge slip";

// The kinds the report tabulates, in the order of its rows: those timed directly by
// runWorkstation, then DayKinds. A kind that is timed but absent here gets no row and is not added
// to the report's operations.
QStringList allKinds()
{
    QStringList kinds;
    for (const char *kind : Kinds)
        kinds.append(QLatin1String(kind));
    return kinds + DayKinds;
}

// Sorts a database error into one of four names that serve as JSON keys. simulate reads exactly
// these four back, so a new name needs a pair there too or its messages would not reach the
// report. A timeout counts as a lost connection.
QString kindOf(const db::DbError &e)
{
    switch (e.kind()) {
    case db::ErrorKind::Serialization:
        return QStringLiteral("deadlock");
    case db::ErrorKind::Busy:
        return QStringLiteral("busy");
    case db::ErrorKind::LostConnection:
    case db::ErrorKind::Timeout:
        return QStringLiteral("lost");
    default:
        return QStringLiteral("other");
    }
}

// Everything one workstation process remembers about its run. The operations fill it through
// timed, and runWorkstation writes it out as JSON once the loop and the draining are over.
struct Workstation
{
    int number = 0;
    // Milliseconds of each operation that went through, by kind.
    QHash<QString, QJsonArray> latencies;
    QJsonArray drawn;
    QJsonArray booked; // [transNum, room, start, length]
    // Also the number of the newest row: rows run from 1 to logRows without a gap, so simulate can
    // rebuild every expected tag from this count alone.
    int logRows = 0;
    // Sum of the rises in the queue's length, not the length itself.
    int queuedLogRows = 0;
    // Each charge slip save by its tag (the line's description) and the slip number it drew, by what the
    // workstation was told: saved, not saved (rolled back or failed), or unknown.
    int slips = 0;
    // Pairs of [tag, slip number]; the number is empty when the save ended in an error before any
    // was returned.
    QJsonArray slipsSaved, slipsNotSaved;
    int slipsUnknown = 0;
    // The first MessagesKept messages of each error name, while errorCounts goes on counting past
    // them.
    QHash<QString, QJsonArray> errors;
    QHash<QString, int> errorCounts;
    QMap<qint64, int> donePerSecond; // epoch second: operations that went through

    // Runs one operation and books the result. Only work that returns adds a latency and a tick in
    // donePerSecond; a DbError is recorded under its name and swallowed, so the caller's loop
    // carries on with the next operation. Any other exception passes through.
    template<class Work>
    void timed(const char *kind, Work &&work)
    {
        QElapsedTimer timer;
        timer.start();
        try {
            work();
            latencies[QLatin1String(kind)].append(timer.nsecsElapsed() / 1e6);
            ++donePerSecond[QDateTime::currentSecsSinceEpoch()];
        } catch (const db::DbError &e) {
            const QString k = kindOf(e);
            // The count rises before the comparison, so messages 1 to 5 are kept and the sixth is
            // only counted. Passing kind and message in one arg call replaces both in a single
            // pass, which leaves a "%1" inside a database message untouched.
            if (++errorCounts[k] <= MessagesKept)
                errors[k].append(QStringLiteral("workstation %1, %2: %3").arg(number).arg(QLatin1String(kind), e.message()));
        }
    }
};

// Builds the tag that ties a row to its workstation: workstation 3, row 12 gives WS03-000012. The
// workstation uses it when writing and simulate when listing the rows it expects, so both must go
// through this function. The zero padding also makes text order follow row order within a
// workstation.
QString subject(int workstation, int row)
{
    return QStringLiteral("WS%1-%2").arg(workstation, 2, 10, QLatin1Char('0')).arg(row, 6, 10, QLatin1Char('0'));
}

// One line of the demo's operating-room use on admission 2612001, tagged so that the save can be found.
charges::ChargeSlipSave demoSlip(db::Connection &c, const QString &tag)
{
    charges::ChargeSlipSave save;
    save.HospNum = QStringLiteral("100001");
    save.IdNum = QStringLiteral("2612001");
    save.Room = QStringLiteral("201");
    save.ChargingStation = QStringLiteral("OR");
    save.InOut = QStringLiteral("I");
    save.ValidatedUserID = QStringLiteral("1001");
    save.ServerDate = c.serverNow();
    save.Shape = charges::chargeSlipShape({}, false, {}, save.IdNum);
    charges::ChargeLine line;
    line.DeptCode = QStringLiteral("OR");
    line.ItemCode = QStringLiteral("OR009");
    // checkSlips finds the save again by this text, so it has to stay unique to one save.
    line.Description = tag;
    line.Quantity = QStringLiteral("1");
    line.UnitPrice = line.Amount = QStringLiteral("6500");
    save.Lines = {line};
    return save;
}

double percentile(QList<double> &sorted, double p)
{
    if (sorted.isEmpty())
        return 0;
    // The bounds keep the index inside the list, for instance when p is 0 and the formula gives
    // -1.
    const qsizetype at = qBound<qsizetype>(0, qsizetype(std::ceil(p * sorted.size())) - 1, sorted.size() - 1);
    return sorted.at(at);
}

// The charge slips in the log book against what the workstations were told: each save told it is saved
// stands once under its number, no save told otherwise stands, and no number serves two saves.
void checkSlips(db::Connection &c, const QHash<QString, QString> &saved, const QHash<QString, QString> &notSaved,
                SimulationReport &report)
{
    // The two maps hold the same lines seen from both ends: numbersOf shows a save posted more
    // than once, tagsOf a number shared by several saves.
    QHash<QString, QStringList> numbersOf; // tag: the slip numbers its lines stand under
    QHash<QString, QStringList> tagsOf;    // slip number: the saves under it
    // Selects by tag alone, not by run, so any log-book line whose description starts with WS
    // takes part in the check.
    db::ResultSet rs = c.query(QStringLiteral("SELECT Description, Refnum FROM STATION..tbNurseLogBook "
                                              "WHERE Description LIKE 'WS%' ORDER BY LogBookID"));
    while (rs.next()) {
        const QString tag = rs.text(QStringLiteral("Description"));
        const QString number = rs.text(QStringLiteral("Refnum"));
        numbersOf[tag].append(number);
        // Two lines of one save under one number are a repeated posting, which numbersOf reports;
        // listing the tag once keeps them from also looking like two saves.
        if (!tagsOf[number].contains(tag))
            tagsOf[number].append(tag);
    }
    // A save told "saved" is lost in two ways: no line carries its tag, or lines do but none
    // stands under the number it was told.
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        const QStringList numbers = numbersOf.value(it.key());
        if (numbers.isEmpty())
            report.lost.append(QStringLiteral("charge slip %1 of save %2").arg(it.value(), it.key()));
        else if (!numbers.contains(it.value()))
            report.lost.append(QStringLiteral("save %1 told slip %2, stands under %3").arg(it.key(), it.value(), numbers.join(u',')));
    }
    // Walks what is in the database rather than what was told, so saves with an unknown outcome
    // are covered as well: they may stand or not, but not twice.
    for (auto it = numbersOf.cbegin(); it != numbersOf.cend(); ++it) {
        if (it.value().size() > 1)
            report.duplicates.append(QStringLiteral("save %1 posted %2 times").arg(it.key()).arg(it.value().size()));
        // Only the tag is looked up, since a save that failed has no slip number to compare.
        if (notSaved.contains(it.key()))
            report.duplicates.append(QStringLiteral("save %1 was told it is not saved, yet it stands").arg(it.key()));
    }
    for (auto it = tagsOf.cbegin(); it != tagsOf.cend(); ++it)
        if (it.value().size() > 1)
            report.duplicates.append(QStringLiteral("charge slip number %1 drawn for saves %2")
                                         .arg(it.key(), it.value().join(QStringLiteral(", "))));
}

} // namespace

// Signs in, repeats a round of work until the time is up, drains the queue and writes the results
// to the --out file. Operation failures go into that file and do not change the exit code; 2 means
// there was no usable database or the file could not be written, and simulate reports any exit
// code but 0.
int runWorkstation(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QHash<QString, QString> args;
    const QStringList list = app.arguments();
    // Arguments are read as name and value pairs; a last name without a value is left out, and a
    // missing option later reads as an empty string or 0.
    for (qsizetype i = 1; i + 1 < list.size(); i += 2)
        args.insert(list.at(i), list.at(i + 1));
    const auto settings = db::ConnectionSettings::parse(args.value(QStringLiteral("--database")));
    if (!settings) {
        std::fprintf(stderr, "No database.\n");
        return 2;
    }
    Workstation ws;
    ws.number = args.value(QStringLiteral("--number")).toInt();
    const int seconds = args.value(QStringLiteral("--seconds")).toInt();
    const bool chargeSlips = args.value(QStringLiteral("--charge-slips")) == u"1";
    QStringList rooms = args.value(QStringLiteral("--rooms")).split(u',', Qt::SkipEmptyParts);
    // A seed of its own per workstation makes the choices repeatable from run to run yet different
    // between workstations: number 0 starts from 1000, number 1 from 1001.
    QRandomGenerator random(quint32(1000 + ws.number));

    std::unique_ptr<db::Connection> connection;
    try {
        connection = hospital_db::open(*settings, hospital_db::Demo::Never);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "workstation %d cannot open the database: %s\n", ws.number, e.what());
        return 2;
    }
    db::Connection &c = *connection;
    // Each simulated workstation is a machine of its own to the database, scratch rows and all.
    c.setWorkstationName(QStringLiteral("WS%1").arg(ws.number, 3, 10, QLatin1Char('0')));
    core::session().connection = &c;
    int waiting = 0;
    // The observer is given the queue's length, so only a rise counts as newly queued rows.
    // Lengths 1, 2, 0, 1 add 1 + 1 + 0 + 1 = 3. It refers to ws and waiting by reference and must
    // be removed before they go.
    core::setStationLogQueueObserver([&ws, &waiting](int pending) {
        ws.queuedLogRows += qMax(0, pending - waiting);
        waiting = pending;
    });
    const QString user = QStringLiteral("1001");
    // Goes through timed like any other operation, so a refused sign-in is recorded as an error
    // and the rounds still run.
    ws.timed("sign-in", [&] {
        if (!core::CheckUserAccess(user, QStringLiteral("demo")))
            throw db::DbError(QStringLiteral("The demo nurse was refused."), QStringLiteral("TEST"));
    });
    components::setSignedInConnection(&c);
    components::clsDrug drugs;
    HospitalDay day(c, ws.number, user);
    // Lets HospitalDay time its own kinds of work into the same latencies, errors and per-second
    // counts as the operations below.
    const TimedAction timed = [&ws](const char *kind, const std::function<void()> &work) { ws.timed(kind, work); };

    QElapsedTimer running;
    running.start();
    int booking = 0;
    // The clock is read only between rounds, so a round begun just before the limit is finished
    // and the loop can outlast the given seconds. The LL suffix keeps the product out of int range
    // trouble.
    while (running.elapsed() < seconds * 1000LL) {
        // Four calls make one operation: if one throws, the rest of this poll are skipped and a
        // single error is counted.
        ws.timed("poll", [&] {
            c.call(QStringLiteral("STATION..sp_Nurse_Get_ResultsAutoPrint"), {QStringLiteral("OR")});
            c.call(QStringLiteral("STATION..GetLBAbnormalResult"), {QStringLiteral("OR")});
            c.call(QStringLiteral("STATION..LoadRevokedRequests"), {QStringLiteral("OR"), 1});
            c.call(QStringLiteral("STATION..spOR_LoadDischargeNoticeCount"));
        });
        ws.timed("patient list", [&] {
            const QString name = QStringLiteral("NAME%1").arg(random.bounded(2000), 4, 10, QLatin1Char('0'));
            // Reading through to the last row makes the fetching part of the measured time.
            db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Get_OR_PatientList"), {QStringLiteral("A"), name, QString(), QString()});
            while (rs.next()) {
            }
        });
        ws.timed("booking", [&] {
            // Needs at least one room; simulate refuses to start workstations without any.
            const QString room = rooms.at(random.bounded(int(rooms.size())));
            // Starts lie on quarter hours from 07:00 to 18:45, as the largest step is 47 times 15
            // minutes.
            const QDateTime start(BookingFrom.addDays(random.bounded(BookingDays)), QTime(7, 0).addSecs(60 * 15 * random.bounded(48)));
            // Lengths run from 30 to 135 minutes in steps of 15.
            const int length = 30 + 15 * random.bounded(8);
            const core::ORBooking b{{}, room, start, length, QStringLiteral("WS%1").arg(ws.number), {}, user};
            const core::BookingOutcome outcome = core::bookRoom(c, b, false);
            // A refused booking is an ordinary answer when workstations compete for a room: it
            // counts as a completed operation, but only a booking told as made is handed over for
            // checking.
            if (outcome.booked)
                ws.booked.append(QJsonArray{outcome.transNum, room, start.toString(Qt::ISODate), length});
            ++booking;
        });
        // The number is noted only if the call returns, so a failed draw leaves nothing to
        // compare.
        ws.timed("credit memo number", [&] { ws.drawn.append(drugs.Drug().Chargeslip().UpdateCreditMemo()); });
        if (chargeSlips) {
            const QString tag = subject(ws.number, ++ws.slips);
            // Tells a save that returned an outcome from one that threw. Without it, a save that
            // was already filed under an outcome could also be filed as not saved.
            bool told = false;
            ws.timed(ChargeSlipKind, [&] {
                const std::optional<charges::SavedChargeSlip> saved = charges::saveChargeSlip(c, demoSlip(c, tag));
                if (!saved)
                    throw db::DbError(QStringLiteral("The database has no charge-slip counter."), QStringLiteral("TEST"));
                told = true;
                // The commit has three outcomes, and only the unknown one keeps its tag out of the
                // report: the workstation cannot say whether that slip should stand, so it is
                // merely counted.
                if (saved->Commit.outcome == db::CommitOutcome::Committed)
                    ws.slipsSaved.append(QJsonArray{tag, saved->SlipNumber});
                else if (saved->Commit.outcome == db::CommitOutcome::RolledBack)
                    ws.slipsNotSaved.append(QJsonArray{tag, saved->SlipNumber});
                else
                    ++ws.slipsUnknown;
            });
            // A save that failed told the user nothing was saved.
            if (!told)
                ws.slipsNotSaved.append(QJsonArray{tag, QString()});
        }
        for (int i = 0; i < 2; ++i)
            ws.timed("station log", [&] {
                // Never fails: a row the database cannot take waits in this workstation's queue.
                core::WriteStationLog(c, subject(ws.number, ++ws.logRows), QStringLiteral("LOAD"), user, QStringLiteral("OR"));
            });
        day.round(timed);
    }
    // The rows still waiting are written once the database answers again.
    QElapsedTimer draining;
    draining.start();
    int pending = core::PendingStationLogRows();
    // Retries every 200 ms for up to 30 seconds, to outlast a server that is still coming back.
    // Whatever remains is handed over as pending, which simulate reports as lost.
    while (pending > 0 && draining.elapsed() < 30000) {
        pending = core::FlushStationLog(c);
        if (pending > 0)
            QThread::msleep(200);
    }

    QJsonObject out;
    QJsonObject latencies;
    for (auto it = ws.latencies.cbegin(); it != ws.latencies.cend(); ++it)
        latencies.insert(it.key(), it.value());
    QJsonObject errors;
    for (auto it = ws.errors.cbegin(); it != ws.errors.cend(); ++it)
        errors.insert(it.key(), it.value());
    QJsonObject counts;
    for (auto it = ws.errorCounts.cbegin(); it != ws.errorCounts.cend(); ++it)
        counts.insert(it.key(), it.value());
    QJsonObject perSecond;
    // JSON keys are text, so the epoch second is written as digits here and parsed back in
    // simulate.
    for (auto it = ws.donePerSecond.cbegin(); it != ws.donePerSecond.cend(); ++it)
        perSecond.insert(QString::number(it.key()), it.value());
    out.insert(QStringLiteral("latencies"), latencies);
    out.insert(QStringLiteral("drawn"), ws.drawn);
    out.insert(QStringLiteral("booked"), ws.booked);
    out.insert(QStringLiteral("logRows"), ws.logRows);
    out.insert(QStringLiteral("pending"), pending);
    out.insert(QStringLiteral("queuedLogRows"), ws.queuedLogRows);
    out.insert(QStringLiteral("slipsSaved"), ws.slipsSaved);
    out.insert(QStringLiteral("slipsNotSaved"), ws.slipsNotSaved);
    out.insert(QStringLiteral("slipsUnknown"), ws.slipsUnknown);
    out.insert(QStringLiteral("errors"), errors);
    out.insert(QStringLiteral("errorCounts"), counts);
    out.insert(QStringLiteral("perSecond"), perSecond);
    // The day's own account of what it was told; simulate takes the memos from it and passes the
    // whole object to checkHospitalDay.
    out.insert(QStringLiteral("day"), day.told());
    QFile file(args.value(QStringLiteral("--out")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(out).toJson(QJsonDocument::Compact)) <= 0)
        return 2;
    // The observer refers to local variables, and the components and the session point at a
    // connection owned by this function, so all three are cleared before those objects end.
    core::setStationLogQueueObserver(nullptr);
    components::setSignedInConnection(nullptr);
    core::session().connection = nullptr;
    return 0;
}

// Runs in three stages: prepare the database, run the workstation processes, then merge and check
// their reports. Problems are gathered in the report instead of thrown as DbError; a failed
// preparation returns early, before any process starts.
SimulationReport simulate(const SimulationOptions &options)
{
    SimulationReport report;
    report.workstations = options.workstations;
    // Returns a copy of the report with the reason in otherErrors, which is enough for sound() to
    // be false.
    auto fail = [&report](const QString &why) {
        report.otherErrors.append(why);
        return report;
    };
    QStringList rooms;
    try {
        auto c = hospital_db::open(options.database, hospital_db::Demo::Never);
        db::ResultSet rs = c->query(QStringLiteral("SELECT RoomID FROM SCHEDULE..tbORRoom ORDER BY RoomID"));
        // At most the first 30 rooms by RoomID are shared out among the workstations.
        while (rs.next() && rooms.size() < 30)
            rooms.append(rs.text(0));
    } catch (const db::DbError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    if (rooms.isEmpty())
        return fail(QStringLiteral("The database has no operating room."));
    // The admissions and the stock have to be there before the first process starts, since the
    // workstations draw on them at once.
    try {
        auto c = hospital_db::open(options.database, hospital_db::Demo::Never);
        addWorkstationAdmissions(*c, options.workstations);
        stockTheDay(*c);
    } catch (const db::DbError &e) {
        return fail(QStringLiteral("preparing the day: ") + QString::fromUtf8(e.what()));
    }

    // Holds each workstation's queue and JSON file, and is deleted with its contents when simulate
    // returns. Being declared before processes, it is destroyed after them.
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < options.workstations; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each workstation keeps its own station-log queue, as each machine does.
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("ws%1").arg(i)));
        p->setProcessEnvironment(env);
        // Error output of the workstations appears directly on this program's own error output.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Does not wait for the process to end, so the workstations overlap. Their numbers start
        // at 0, and the same i names the JSON file read back below.
        p->start(QStringLiteral(LOAD_WORKSTATION_PROGRAM),
                 {QStringLiteral("--database"), options.database.toString(), QStringLiteral("--number"), QString::number(i),
                  QStringLiteral("--seconds"), QString::number(options.seconds), QStringLiteral("--rooms"), rooms.join(u','),
                  QStringLiteral("--charge-slips"), options.chargeSlips ? QStringLiteral("1") : QStringLiteral("0"),
                  QStringLiteral("--out"), dir.filePath(QStringLiteral("ws%1.json").arg(i))});
        processes.push_back(std::move(p));
    }
    // Both the callback and a time of 0 or more are needed; the default of -1 leaves the midway
    // call out.
    if (options.midway && options.midwaySeconds >= 0) {
        // Sleeps only for what is left since the first start: with midwaySeconds 5 and 400 ms
        // spent on starting, 4600 ms. If the moment has passed already, the call follows at once.
        QThread::msleep(qMax<qint64>(0, options.midwaySeconds * 1000LL - wall.elapsed()));
        options.midway();
        // Taken after the callback returns, so the idle check below judges the time after a
        // restart, not the restart itself.
        report.midwayEpochMs = QDateTime::currentMSecsSinceEpoch();
    }
    // The 90 extra seconds leave room for starting up, the last round and up to 30 seconds of
    // draining. The limit applies to each process from the moment its turn to be awaited comes.
    for (auto &p : processes)
        if (!p->waitForFinished((options.seconds + 90) * 1000) || p->exitCode() != 0)
            report.otherErrors.append(QStringLiteral("a workstation did not finish well: exit %1").arg(p->exitCode()));
    // Wall time from the first start to the last end, start-up and draining included, so the rate
    // in text() is lower than that of the working loop alone.
    report.seconds = wall.elapsed() / 1000.0;

    QHash<QString, QList<double>> latencies;
    QHash<qint64, int> drawn;
    QList<QJsonArray> booked;
    // Used as a set of tags. Each row a workstation says it wrote goes in, each one found in the
    // database comes out, and what is left at the end is lost.
    QHash<QString, int> expectedRows;
    QList<QJsonObject> days;
    QHash<QString, QString> slipsSaved, slipsNotSaved; // tag: slip number
    for (int i = 0; i < options.workstations; ++i) {
        QFile file(dir.filePath(QStringLiteral("ws%1.json").arg(i)));
        if (!file.open(QIODevice::ReadOnly)) {
            report.otherErrors.append(QStringLiteral("workstation %1 left no report").arg(i));
            continue;
        }
        const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        days.append(o.value(QLatin1String("day")).toObject());
        // A return's credit memo comes from the counter the drawn numbers come from.
        for (const QJsonValue &v : days.last().value(QLatin1String("memos")).toArray())
            ++drawn[v.toObject().value(QLatin1String("memo")).toString().toLongLong()];
        const QJsonObject l = o.value(QLatin1String("latencies")).toObject();
        for (auto it = l.begin(); it != l.end(); ++it)
            for (const QJsonValue &v : it.value().toArray())
                latencies[it.key()].append(v.toDouble());
        // Shares one map with the memos above, so a number given both to a return and to a plain
        // draw shows up as drawn twice.
        for (const QJsonValue &v : o.value(QLatin1String("drawn")).toArray())
            ++drawn[v.toString().toLongLong()];
        for (const QJsonValue &v : o.value(QLatin1String("booked")).toArray())
            booked.append(v.toArray());
        report.logRows += o.value(QLatin1String("logRows")).toInt();
        // Three rows from workstation 2 become WS02-000001 to WS02-000003.
        for (int row = 1; row <= o.value(QLatin1String("logRows")).toInt(); ++row)
            expectedRows.insert(subject(i, row), 0);
        for (const auto &[key, into] : {std::pair{"slipsSaved", &slipsSaved}, std::pair{"slipsNotSaved", &slipsNotSaved}})
            for (const QJsonValue &v : o.value(QLatin1String(key)).toArray())
                into->insert(v.toArray().at(0).toString(), v.toArray().at(1).toString());
        report.slipsUnknown += o.value(QLatin1String("slipsUnknown")).toInt();
        report.queuedLogRows += o.value(QLatin1String("queuedLogRows")).toInt();
        if (const int pending = o.value(QLatin1String("pending")).toInt())
            report.lost.append(QStringLiteral("workstation %1: %2 station-log rows still waiting in its queue").arg(i).arg(pending));
        const QJsonObject errors = o.value(QLatin1String("errors")).toObject();
        const QJsonObject counts = o.value(QLatin1String("errorCounts")).toObject();
        // Pairs each name from kindOf with its list in the report.
        for (auto [kind, into] : {std::pair{"deadlock", &report.deadlocks}, std::pair{"busy", &report.busy},
                                  std::pair{"lost", &report.lostConnections}, std::pair{"other", &report.otherErrors}}) {
            for (const QJsonValue &v : errors.value(QLatin1String(kind)).toArray())
                into->append(v.toString());
            // Uses the same limit as timed: of 8 errors, 5 messages came over and the line added
            // here says "3 more".
            const int more = counts.value(QLatin1String(kind)).toInt() - MessagesKept;
            if (more > 0)
                into->append(QStringLiteral("workstation %1: %2 more").arg(i).arg(more));
        }
        if (report.midwayEpochMs > 0) {
            int after = 0;
            const QJsonObject perSecond = o.value(QLatin1String("perSecond")).toObject();
            // Counts only seconds that began after the midway call. With the call ending at 10500
            // ms, second 10 is left out, as part of it lay before, and second 11 counts.
            for (auto it = perSecond.begin(); it != perSecond.end(); ++it)
                if (it.key().toLongLong() * 1000 > report.midwayEpochMs)
                    after += it.value().toInt();
            if (after == 0)
                report.idle.append(QStringLiteral("workstation %1 did nothing after the midway call").arg(i));
        }
    }
    report.slipsSaved = int(slipsSaved.size());
    QStringList kinds = allKinds();
    if (options.chargeSlips)
        kinds.append(QLatin1String(ChargeSlipKind));
    for (const QString &kind : std::as_const(kinds)) {
        // The lookup creates an empty list for a kind without a single success, so that kind still
        // gets its row, with a count of 0 and zeros for the percentiles.
        QList<double> &values = latencies[kind];
        std::sort(values.begin(), values.end());
        report.operations += values.size();
        report.kinds.append({kind, int(values.size()), percentile(values, 0.50), percentile(values, 0.95),
                             percentile(values, 0.99)});
    }

    // What the database holds against what the workstations were told.
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
        if (it.value() > 1)
            report.duplicates.append(QStringLiteral("credit memo number %1 drawn %2 times").arg(it.key()).arg(it.value()));
    // Compares the numbers the workstations were told with one another; checkSlips later looks for
    // shared numbers among the lines actually in the log book.
    QHash<QString, int> slipNumbers;
    for (const QString &number : std::as_const(slipsSaved))
        ++slipNumbers[number];
    for (auto it = slipNumbers.cbegin(); it != slipNumbers.cend(); ++it)
        if (it.value() > 1)
            report.duplicates.append(QStringLiteral("charge slip number %1 given to %2 saves").arg(it.key()).arg(it.value()));
    try {
        // A connection of its own: one held through a restart would first report the server gone.
        auto c = hospital_db::open(options.database, hospital_db::Demo::Never);
        for (const QJsonArray &b : std::as_const(booked)) {
            // Reads each booking back by its TransNum and compares room, start, length and status.
            // The row must be fetched first: when there is none, the short-circuit keeps the other
            // columns from being read.
            db::ResultSet rs = c->query(QStringLiteral("SELECT RoomID, StartTime, Length, RecordStatus FROM SCHEDULE..tbORScheduleDetails "
                                                       "WHERE TransNum = ?"),
                                        {b.at(0).toString().toLongLong()});
            if (!rs.next() || rs.text(QStringLiteral("RoomID")) != b.at(1).toString()
                || rs.dateTime(QStringLiteral("StartTime")) != QDateTime::fromString(b.at(2).toString(), Qt::ISODate)
                || rs.integer(QStringLiteral("Length")) != b.at(3).toInt() || rs.text(QStringLiteral("RecordStatus")) != u"C")
                report.lost.append(QStringLiteral("booking %1 of room %2 at %3").arg(b.at(0).toString(), b.at(1).toString(), b.at(2).toString()));
        }
        // The database dialect writes the expression for the end of a booking, as date arithmetic
        // differs between databases.
        const QString endA = c->dialect().addMinutes(QStringLiteral("a.StartTime"), QStringLiteral("a.Length"));
        const QString endB = c->dialect().addMinutes(QStringLiteral("b.StartTime"), QStringLiteral("b.Length"));
        // Two bookings overlap when each starts before the other ends. One from 07:00 for 60
        // minutes clashes with a start at 07:45 but not with one at 08:00. Requiring the second
        // TransNum to be greater reports each pair once and keeps a booking from matching itself;
        // bookings that start before BookingFrom are left aside.
        db::ResultSet overlaps = c->query(
            QStringLiteral("SELECT a.TransNum AS First, b.TransNum AS Second, a.RoomID AS RoomID FROM SCHEDULE..tbORScheduleDetails a "
                           "JOIN SCHEDULE..tbORScheduleDetails b ON b.RoomID = a.RoomID AND b.TransNum > a.TransNum "
                           "AND b.StartTime < %1 AND a.StartTime < %2 "
                           "WHERE a.RecordStatus = 'C' AND b.RecordStatus = 'C' AND a.Length > 0 AND b.Length > 0 "
                           "AND a.StartTime >= ? AND b.StartTime >= ?")
                .arg(endA, endB),
            {QDateTime(BookingFrom, QTime(0, 0)), QDateTime(BookingFrom, QTime(0, 0))});
        while (overlaps.next())
            report.duplicates.append(QStringLiteral("room %1 booked twice at once: bookings %2 and %3")
                                         .arg(overlaps.text(QStringLiteral("RoomID")), overlaps.text(QStringLiteral("First")),
                                              overlaps.text(QStringLiteral("Second"))));
        db::ResultSet rows = c->query(QStringLiteral("SELECT Idnum, COUNT(*) AS N FROM STATION..tbStationLogs "
                                                     "WHERE Idnum LIKE 'WS%' GROUP BY Idnum"));
        while (rows.next()) {
            const QString id = rows.text(QStringLiteral("Idnum"));
            const int n = rows.integer(QStringLiteral("N"));
            if (n > 1)
                report.duplicates.append(QStringLiteral("station-log row %1 written %2 times").arg(id).arg(n));
            expectedRows.remove(id);
        }
        // Missing reports are told above; the rest are checked in workstation order.
        if (days.size() == options.workstations)
            checkHospitalDay(*c, days, report.duplicates, report.lost);
        if (options.chargeSlips)
            checkSlips(*c, slipsSaved, slipsNotSaved, report);
    } catch (const db::DbError &e) {
        report.otherErrors.append(QStringLiteral("checking the database: ") + QString::fromUtf8(e.what()));
    }
    // Hash keys come in no fixed order; sorting them keeps the report comparable between runs.
    QStringList missing = expectedRows.keys();
    missing.sort();
    for (const QString &id : std::as_const(missing))
        report.lost.append(QStringLiteral("station-log row ") + id);
    return report;
}

// A run without one completed operation is not sound, however clean its lists are. lostConnections
// and slipsUnknown are left out of the verdict and appear only in text(), so a run with a server
// restart can still pass.
bool SimulationReport::sound() const
{
    return operations > 0 && duplicates.isEmpty() && lost.isEmpty() && deadlocks.isEmpty() && busy.isEmpty()
           && otherErrors.isEmpty() && idle.isEmpty();
}

// Lays the report out for reading: a summary line, the optional charge-slip and queue lines, the
// table of kinds, then each list of findings with its size, even when that is 0.
QString SimulationReport::text() const
{
    QString t = QStringLiteral("%1 workstations, %2 s: %3 operations, %4 a second\n")
                    .arg(workstations)
                    .arg(seconds, 0, 'f', 1)
                    .arg(operations)
                    .arg(seconds > 0 ? operations / seconds : 0, 0, 'f', 0);
    if (slipsSaved > 0 || slipsUnknown > 0)
        t += QStringLiteral("charge slips told saved: %1, outcome unknown: %2\n").arg(slipsSaved).arg(slipsUnknown);
    if (queuedLogRows > 0)
        t += QStringLiteral("station-log rows that waited in a queue: %1\n").arg(queuedLogRows);
    // A negative width aligns left and a positive one right; the widths must match those of the
    // rows below to keep the columns straight.
    t += QStringLiteral("%1 %2 %3 %4 %5\n").arg(QStringLiteral("kind"), -20).arg(QStringLiteral("count"), 8)
             .arg(QStringLiteral("p50 ms"), 9).arg(QStringLiteral("p95 ms"), 9).arg(QStringLiteral("p99 ms"), 9);
    for (const KindFigures &k : kinds)
        t += QStringLiteral("%1 %2 %3 %4 %5\n").arg(k.kind, -20).arg(k.count, 8).arg(k.p50, 9, 'f', 2).arg(k.p95, 9, 'f', 2).arg(k.p99, 9, 'f', 2);
    for (const auto &[what, list] : {std::pair{"duplicates", &duplicates}, std::pair{"lost rows", &lost},
                                     std::pair{"deadlocks left to a workstation", &deadlocks},
                                     std::pair{"\"database is locked\" left to a workstation", &busy},
                                     std::pair{"lost connections", &lostConnections}, std::pair{"other errors", &otherErrors},
                                     std::pair{"idle workstations", &idle}}) {
        t += QStringLiteral("%1: %2\n").arg(QLatin1String(what)).arg(list->size());
        for (const QString &line : *list)
            t += QStringLiteral("  ") + line + u'\n';
    }
    return t;
}

} // namespace load
