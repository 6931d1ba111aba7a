#pragma once

#include "OrderLine.h"

#include "CommitOutcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace orders {

// The departments the hospital charges directly at the order save.
struct DirectCharging
{
    bool laboratory = false;
    bool xray = false;
    bool ultrasound = false;
    bool ct = false;
    bool heartStation = false;
};

// Everything one order save sends, taken from the chart once its checks and dialogs are done.
struct OrderSend
{
    // The chart header's texts as shown.
    QString HospNum;
    QString IdNum;
    QString InOut;
    QString StationCode;
    // Whoever is signed in: the basket took its lines for this user's right "1".
    QString SignedInUserID;
    QString ValidatedUserID;
    QString RequestingDoctorCode;
    QString RequestingDoctorName;
    QString TransplantID;
    QString DialysisID;
    // A supervisor's approval standing: every line then gets its by-pass note.
    QString SupervisorID;
    QString ValidationRemarks;
    // Client ZOVA sends the to-include flag with each line.
    bool Zova = false;
    bool DontPrintToInclude = false;
    DirectCharging Charging;
    QList<OrderLine> Lines;
};

struct SentRequests
{
    // The server's time that every line of the save carries.
    QDateTime ServerDate;
    // Each line's own request number, in basket order.
    QStringList RequestNums;
    // At least one laboratory line was recorded for the request form.
    bool LabRecorded = false;
    // The laboratory direct charging's first request and its charge reference; empty when it did not run.
    QString LabRequestNum;
    QString LabReferenceNum;
    db::CommitResult Commit;
};

// "MM/dd/yyyy hh:mm:ss AP", the text in which the station sends a date and time.
QString stationDateText(const QDateTime &t);

// The log-book call's arguments of one line: 27, or 31 for client ZOVA.
QVariantList logBookArguments(const OrderSend &send, const OrderLine &line, const QDateTime &serverDate);

// Sends every line in one transaction: the signed-in user's right "1", the transaction user and an
// approving supervisor's right "29" tested again (a refusal throws before anything is written), the user's scratch rows emptied, each line's request, its
// laboratory record unless held back, the by-pass notes and the direct charging. Nothing stands when a
// step fails (it throws after the roll-back). A commit left unanswered is settled by looking for the
// first request, and `Commit` tells what was found.
SentRequests Send_Requests(db::Connection &connection, const OrderSend &send);

} // namespace orders
