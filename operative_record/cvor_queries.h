#pragma once

#include "ResultSet.h"

#include <QString>
#include <array>

namespace db {
class Connection;
}

namespace operative_record {

// One case of the cardiovascular operating room as the case list shows it; the admission number, the
// reference number and the item code identify it.
struct CVORCase
{
    QString PName;
    QString PNo;
    QString ID;
    QString TransDate;
    QString Procedure;
    QString RefNo;
    QString ItemID;
};

// The ten names of a case's surgical team, in the order of TeamMember.
enum class TeamMember {
    Surgeon,
    AsstSurgeon,
    Anesthesiologist,
    AssocAnest,
    Intensivist,
    Perfutionist,
    ScrubNurse1,
    ScrubNurse2,
    Circulator1,
    Circulator2,
};
inline constexpr int TeamSize = 10;
using CVORCaseTeam = std::array<QString, TeamSize>;

// The team's column of the load procedure.
QString teamColumn(TeamMember member);

// The cases found for the kind ("A" hospital number, "B" admission number, "C" last name) and the key
// as typed. Columns by position: name, hospital number, admission number, transaction date, procedure,
// reference number, item code.
db::ResultSet cvorCases(db::Connection &c, const QString &kind, const QString &key);

// The team kept for the case, empty names when none was kept.
CVORCaseTeam cvorCaseTeam(db::Connection &c, const CVORCase &theCase);

enum class TeamSaved { Saved, ChangedElsewhere };

// Keeps the team as one unit with its station-log row, unless the stored team is no longer `loaded`
// (another workstation saved it meanwhile): then nothing is written. Throws on a database failure,
// with everything rolled back.
TeamSaved saveCVORCaseTeam(db::Connection &c, const CVORCase &theCase, const CVORCaseTeam &loaded,
                           const CVORCaseTeam &team, const QString &userId, const QString &station);

} // namespace operative_record
