#pragma once

#include "ResultSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace charges {

// The operating room's package group.
inline constexpr int OperatingRoomPackages = 7;

// Code, Description, TotalGross of every package of the group.
db::ResultSet admPackages(db::Connection &c, int group);
// A package's items in the item grid's columns 1 to 10.
db::ResultSet admPackageItems(db::Connection &c, const QString &packageCode, int group);
// SpecimenID and Specimen of the exam's specimens by name; "47" for an exam row without a code, "NONE"
// for a code without a name.
db::ResultSet examSpecimens(db::Connection &c, const QString &labExamId);

} // namespace charges
