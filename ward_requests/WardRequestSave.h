#pragma once

#include "CommitOutcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace core {
struct ScreenRight;
}

namespace charges {
class ChargeEntryGrid;
}

class QWidget;

namespace ward_requests {

// One complete line of a request grid, its cells as they stand.
struct WardRequestLine
{
    QString Code;
    QString Description;
    QString Dosage;
    QString Quantity;
    QString Amount;
    QString Remarks;
    QString Generic;
    QString Stat;
};

// Everything one pharmacy or central-supply save sends, taken from the screen once its checks and
// dialogs are done.
struct WardRequestSave
{
    QString HospNum;
    QString IdNum;
    QString InOut;
    QString RevenueID;
    QString RequestingDoctorCode;
    QString RequestingDoctorName;
    QString ValidatedUserID;
    QString StationCode;
    // The approval held since the supervisor dialog last gave one; empty: no by-pass notes.
    QString SupervisorID;
    QString ValidationRemarks;
    QList<WardRequestLine> Lines;
    // Whoever is signed in: the chart opened the request entry for this user's right "1".
    QString SignedInUserID;
};

struct SentWardRequests
{
    // The server's time that every line of the save carries.
    QDateTime RequestDate;
    // Each line's request number, in line order.
    QStringList RequestNums;
    db::CommitResult Commit;
};

// The complete lines of the grid (Code, Dosage, Quantity and Amount present), in grid order.
QList<WardRequestLine> completeLines(const charges::ChargeEntryGrid &entry);

// Sends every line as one request of the log book under one server time and, while an approval is held,
// its by-pass note, all in one transaction: either every line stands or none does. The signed-in user's
// right "1" (refused with the chart's words for the revenue), the transaction user and an approving
// supervisor's right "29" are tested first. A database failure
// throws after the roll-back; a commit left unanswered is settled by looking for the first request.
SentWardRequests SendWardRequests(db::Connection &connection, const WardRequestSave &save);

// The right the chart tested before it opened the requests of the revenue ("PH" pharmacy, else central
// supplies), with its refusal.
const core::ScreenRight &requestingRight(const QString &revenue);

// Tells the user how a save's commit ended when it was not plainly committed; true when the requests
// stand. An unknown outcome disables `saveButton`, since a second Save could send the lines twice.
bool ReportCommitOutcome(QWidget *parent, const db::CommitResult &commit, QWidget &saveButton);

} // namespace ward_requests
