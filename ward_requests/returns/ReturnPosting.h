#pragma once

#include "UserRights.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {
class Connection;
}

namespace ward_requests {

// One returned item as the returns screen hands it to the posting: the texts of its row.
struct ReturnLine
{
    QString ChargeSlip;
    QString Code;
    QString Description;
    QString QtyIssued;
    QString QtyReturned;
    QString Amount;
};

// Everything one posting run writes with: the admission's header values, the signatures the dialogs
// left, the number the screen showed and the settings that shape the run.
struct ReturnRun
{
    bool supplies = false;
    QString HospNum;
    QString IdNum;
    QString Doctor;
    QString RoomID;
    // The credit-memo number shown; the run takes another when the stock card already holds it.
    QString CreditMemoNum;
    QString ValidatedUserID;
    QString SupervisorID;
    QString ValidationRemarks;
    QString StationCode;
    // Only the department's communication file is written; the department posts the return itself.
    bool NoDirectReturnSupplies = false;
    // The log-book mark, the bill adjustment and the stock-card remarks go with each line.
    bool WritesBilling = true;
    // The validated user's earlier print lines of the memo go first; this run's lines are staged for its slip.
    bool ErasesSlipLines = true;
    bool StagesSlipLines = true;
    QList<ReturnLine> lines;
    // The signed-in user with the right "1" the chart opened the pharmacy or supplies menu with.
    core::SignedInRight SignedIn;
};

// A row the run refuses: what its slip issued, less what came back of it before, is less than the row
// returns. Nothing of the run is written.
class ReturnRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Posts the run in one transaction: the credit-memo number drawn from the counter (skipping numbers
// the stock card holds), then per line its stock-card return, log-book mark, communication-file row,
// bill adjustment and remarks, and the memo's print lines staged for the validated user. Gives the
// number posted under. Throws ReturnRefused or the database's error (a refused right, user or
// supervisor among them, with the screen's refusal); either way nothing is written.
QString PostReturnedItems(db::Connection &c, const ReturnRun &run);

} // namespace ward_requests
