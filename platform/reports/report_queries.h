#pragma once

#include <QString>

namespace db {
class Connection;
}

// The report engine's own reads of the hospital database.
namespace reports {

struct HospitalHeading
{
    QString company;
    QString address;
};

// The hospital's name and address from its information row; empty when the row is missing.
HospitalHeading hospitalHeading(db::Connection &connection);

} // namespace reports
