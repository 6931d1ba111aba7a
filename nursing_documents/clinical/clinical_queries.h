#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace nursing_documents {

struct PatientNames
{
    QString last;
    QString first;
    QString middle;
};

// The patient's names of the master row of the hospital number, each Null as empty; all empty
// without the row.
PatientNames patientNames(db::Connection &c, const QString &hospNum);

} // namespace nursing_documents
