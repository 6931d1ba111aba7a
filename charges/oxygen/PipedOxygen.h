#pragma once

#include "CommitOutcome.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace charges {

struct OpenCloseTankCall;

// The hours charged for a piped supply: the hour boundaries passed from `start` to `end`, over date and
// time, so 10:59 to 11:01 is one, 10:01 to 10:59 none and 23:30 to 00:30 of the next day one. Negative
// when the end lies before the start.
qint64 hourBoundaries(const QDateTime &start, const QDateTime &end);

// The times of the screen as text ("mm/dd/yyyy hh:mm:ss AM") and back; invalid when unreadable.
QString pipeTimeText(const QDateTime &t);
QDateTime parsePipeTime(const QString &text);

struct PipedSupplyRecord
{
    QString ChargeSlip; // empty when switching off
    // Whether switching on stands: a commit left unanswered is settled by looking for the slip's row.
    db::CommitResult Commit;
};

// Records switching the supply on or off. Switching on draws the slip number "C" + n + "O" from the
// plain charge-slip series for the call, in one transaction with it, so a failed call draws nothing.
PipedSupplyRecord recordPipedSupply(db::Connection &c, OpenCloseTankCall call);

} // namespace charges
