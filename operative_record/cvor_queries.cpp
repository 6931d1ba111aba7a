/*
 * Searches the cases and loads and saves a case's team, which travels as ten names in TeamMember
 * order. A save takes the team as it was loaded along with the new one, and compares the first
 * with the stored row before writing, so that a change made in between is not overwritten.
 */
#include "cvor_queries.h"

#include "Connection.h"
#include "StationLog.h"
#include "Transaction.h"

#include <QStringList>

namespace operative_record {

namespace {

CVORCaseTeam readTeam(db::ResultSet &rows)
{
    CVORCaseTeam team;
    // Without a row the ten names stay empty; only the first row is read.
    if (rows.next())
        for (int i = 0; i < TeamSize; ++i)
            team[i] = rows.text(teamColumn(TeamMember(i)));
    return team;
}

db::ResultSet loadTeam(db::Connection &c, const CVORCase &theCase)
{
    return c.call(QStringLiteral("STATION..LoadCVORInfo"), {theCase.ID, theCase.RefNo, theCase.ItemID});
}

} // namespace

QString teamColumn(TeamMember member)
{
    // Indexed by the enumerator's value, so the order must follow TeamMember. The strings go into
    // the SELECT and the row lookup as spelled here.
    static const char *const columns[TeamSize] = {"Surgeon",      "AsstSurgeon", "Anesthesiologist", "AssocAnest",
                                                  "Intensivist",  "Perfutionist", "ScrubNurse1",     "ScrubNurse2",
                                                  "Circulator1", "Circulator2"};
    return QLatin1String(columns[int(member)]);
}

db::ResultSet cvorCases(db::Connection &c, const QString &kind, const QString &key)
{
    return c.call(QStringLiteral("STATION..SearchCVORCases"), {kind, key});
}

CVORCaseTeam cvorCaseTeam(db::Connection &c, const CVORCase &theCase)
{
    db::ResultSet rows = loadTeam(c, theCase);
    return readTeam(rows);
}

TeamSaved saveCVORCaseTeam(db::Connection &c, const CVORCase &theCase, const CVORCaseTeam &loaded,
                           const CVORCaseTeam &team, const QString &userId, const QString &station)
{
    // A repeated attempt runs the whole block again, so the comparison is made on a fresh read.
    return db::retryOnConflict(c, [&] {
        db::Transaction tx(c, db::Isolation::Serializable);
        // The stored team is held from this read to the commit, so no other save slips in between.
        QStringList columns;
        for (int i = 0; i < TeamSize; ++i)
            columns << teamColumn(TeamMember(i));
        db::ResultSet stored = c.query(QStringLiteral("SELECT %1 FROM STATION..tbCVORInfo WHERE IDNum = ? AND RefNum = ? "
                                                      "AND ItemID = ?%2")
                                           .arg(columns.join(QStringLiteral(", ")), c.dialect().lockRows()),
                                       {theCase.ID, theCase.RefNo, theCase.ItemID});
        // One differing name is enough to refuse, and the return leaves the transaction
        // uncommitted. A case without a row reads as ten empty names and so matches a team that
        // was loaded empty.
        if (readTeam(stored) != loaded)
            return TeamSaved::ChangedElsewhere;
        // The procedure takes its values by position: three keys, the transaction date, ten names
        // and the user, 15 in all.
        db::Params args{theCase.ID, theCase.RefNo, theCase.ItemID, theCase.TransDate};
        for (const QString &name : team)
            args << name;
        args << userId;
        c.call(QStringLiteral("STATION..UpdateCVORInfo"), args);
        core::WriteStationLog(c, theCase.ID, QStringLiteral("Modified CVOR Info"), userId, station);
        tx.commit();
        return TeamSaved::Saved;
    });
}

} // namespace operative_record
