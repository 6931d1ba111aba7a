#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
class ResultSet;
}

namespace charges {

// Every line posted to the admission from the station, revocations included.
db::ResultSet chargesEntered(db::Connection &c, const QString &hospNum, const QString &idNum, const QString &station);

struct PostedLineBalance
{
    double Amount = 0;
    double Qty = 0;
};
// What is left of one posted line; nothing when the slip holds no such line.
std::optional<PostedLineBalance> postedLineBalance(db::Connection &c, const QString &idNum, const QString &itemId,
                                                   const QString &slip, const QString &departmentCode);

} // namespace charges
