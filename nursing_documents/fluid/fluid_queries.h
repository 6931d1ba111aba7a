#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace db {
class Connection;
}

namespace nursing_documents {

// One column of the fluid sheet: the seven measurements of a shift (0-2) or of the 24 hours (3), as
// typed, in the order Oral, Parenteral, InputTotal, Urine, Drainage, Others, OutputTotal.
using FluidColumn = std::array<QString, 7>;
constexpr int FluidShifts = 4;

// The admission's stored columns of `day`, by shift; a shift without a row (or a Null measurement)
// is empty, and a row of a shift outside 0-3 is not shown.
std::array<FluidColumn, FluidShifts> fluidEntries(db::Connection &c, const QString &idNum, const QDate &day);

// Replaces the admission's row of `day` and `shift` with `column`, stamped with the user, the server's
// clock and this workstation: the old row and the new one in one transaction, so a failure keeps the
// old row. A database error reaches the caller.
void saveFluidShift(db::Connection &c, const QString &idNum, const QDate &day, int shift, const FluidColumn &column,
                    const QString &userId);

} // namespace nursing_documents
