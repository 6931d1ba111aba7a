#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace nursing_documents {

// The doctor's accreditation with the national health insurer, from the doctor master's first row
// of the code: its number as stored, and the day it expires. Empty (a null date) for a Null value, a
// value that is no date, or without a row.
struct DoctorAccreditation
{
    QString number;
    QDate expires;
};
DoctorAccreditation doctorAccreditation(db::Connection &c, const QString &doctorCode);

} // namespace nursing_documents
