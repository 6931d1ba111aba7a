#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace core {

struct ProfileMember
{
    QString examId;
    QString examName;
    QString profileId;
    QString profileName;
};

// The member exams of the profile; none when the exam is not a profile.
QList<ProfileMember> profileMembers(db::Connection &c, const QString &examId);

} // namespace core
