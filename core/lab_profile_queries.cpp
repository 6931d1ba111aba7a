/*
 * Reads a profile's member exams through a stored procedure into a list, one entry per row in the
 * order returned, and an empty list without rows.
 */
#include "lab_profile_queries.h"

#include "Connection.h"

namespace core {

QList<ProfileMember> profileMembers(db::Connection &c, const QString &examId)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {examId});
    QList<ProfileMember> members;
    while (rs.next())
        members.append({rs.text(QStringLiteral("ExamID")), rs.text(QStringLiteral("ExamName")),
                        rs.text(QStringLiteral("ProfileID")), rs.text(QStringLiteral("ProfileName"))});
    return members;
}

} // namespace core
