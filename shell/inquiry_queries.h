#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shell {

// Sets the CVOR/RR flag of the admission (in-patient) or registration (number ending in "B"); gives the
// number of rows it changed, 0 when no such admission exists.
int setCVORFlag(db::Connection &c, const QString &idNum, int value);

} // namespace shell
