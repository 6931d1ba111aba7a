#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace nursing_documents {

// The doctor's accreditation with the national health insurer, from the doctor master's first row
// of the code: its number as stored, and when it expires, as read. Empty (a null date) for a Null
// value, a value that is no date, or without a row.
struct DoctorAccreditation
{
    QString number;
    QDateTime expires;
};
DoctorAccreditation doctorAccreditation(db::Connection &c, const QString &doctorCode);

} // namespace nursing_documents
