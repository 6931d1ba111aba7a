#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shell {

// Counts the operations of the period by procedure and category into the rows of that period, which
// the statistical report prints; another workstation's period stays as it was. The period is two
// "mm/dd/yyyy" texts.
void prepareMonthlyReport(db::Connection &c, const QString &from, const QString &to);

} // namespace shell
