/*
 * Writes one order save to the database as a single transaction. Send_Requests checks the line
 * values and the rights, clears the scratch rows, takes the charge references, writes the lines
 * and then runs the direct charging. That order matters, because the lines are written with the
 * references and the charging follows the finished lines. An exception on the way leaves without a
 * commit, so nothing stands. A lost answer to the commit does not throw but is reported in the
 * result, which the caller has to examine.
 */
#include "SendRequests.h"

#include "Connection.h"
#include "LineValues.h"
#include "NumberReading.h"
#include "OrderGate.h"
#include "Transaction.h"
#include "exam_request_queries.h"
#include "send_queries.h"

#include <QLocale>

namespace orders {

namespace {

QString trimmed(const QString &cell)
{
    return cell.trimmed();
}

// Empty text and text that is not a whole number both give 0: "" and "Y" become 0, "1" becomes 1.
QVariant flagNumber(const QString &cell)
{
    return trimmed(cell).isEmpty() ? 0 : trimmed(cell).toInt();
}

const QString ByPassNote = QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.");

// The line's request will be held back from the laboratory's form: the form leaves out the requests to
// be included, and the line sends that flag (only client ZOVA's lines send one).
bool heldBackFromLabForm(const OrderSend &send, const OrderLine &line)
{
    return send.DontPrintToInclude && send.Zova && trimmed(line.ToInclude).toInt() == 1;
}

// The line's laboratory record for the request form, unless the rule holds it back.
bool recordForLabForm(db::Connection &c, const OrderSend &send, const OrderLine &line, const QString &requestNum,
                      const QDateTime &serverDate)
{
    // Asks the database about the stored request, so the line must already be in the log book and
    // have its number.
    if (send.DontPrintToInclude && core::requestToInclude(c, requestNum))
        return false;
    saveStatRequest(c, {trimmed(line.Code), trimmed(line.Specimen), trimmed(line.Section), send.ValidatedUserID,
                        trimmed(line.Stat), send.StationCode, stationDateText(serverDate)});
    return true;
}

} // namespace

QString stationDateText(const QDateTime &t)
{
    // The C locale keeps digits and the AM/PM mark the same on every workstation. With AP the hour
    // runs from 01 to 12, so 15:04:05 is sent as "03:04:05 PM". An invalid date gives an empty
    // text.
    return QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

QVariantList logBookArguments(const OrderSend &send, const OrderLine &line, const QDateTime &serverDate)
{
    // The procedure takes these by position, so the blanks and the "0" must keep their places even
    // though no line fills them.
    QVariantList a{send.HospNum,
                   send.IdNum,
                   send.InOut,
                   trimmed(line.Code),
                   trimmed(line.Amount),
                   trimmed(line.Qty),
                   QStringLiteral(" "),
                   trimmed(line.Section),
                   stationDateText(serverDate),
                   trimmed(line.Dept),
                   send.RequestingDoctorCode,
                   QStringLiteral(" "),
                   send.ValidatedUserID,
                   trimmed(line.Remarks),
                   trimmed(line.Description),
                   send.StationCode,
                   trimmed(line.Stat),
                   QStringLiteral("0"),
                   trimmed(line.Specimen),
                   send.TransplantID.trimmed(),
                   send.DialysisID.trimmed(),
                   flagNumber(line.AMPickUp),
                   send.RequestingDoctorName,
                   flagNumber(line.Portable),
                   trimmed(line.Reason),
                   trimmed(line.RequestingDoctor),
                   trimmed(line.OnCall)};
    // Four more values bring the 27 to 31; an empty to-include cell is sent as "0".
    if (send.Zova)
        a << 0 << 0 << QString() << (trimmed(line.ToInclude).isEmpty() ? QStringLiteral("0") : trimmed(line.ToInclude));
    return a;
}

SentRequests Send_Requests(db::Connection &connection, const OrderSend &send)
{
    // A line the basket should have refused stops the save before anything is written.
    for (const OrderLine &line : send.Lines)
        core::CheckedLineValues(line.Qty, line.Amount, core::LineName(line.Description, line.Code));
    SentRequests sent;
    db::OneAction action(connection);
    sent.ServerDate = connection.serverNow();
    const QString idNum = send.IdNum.trimmed();
    const QString userId = send.ValidatedUserID.trimmed();
    // Nothing of a save is recovered: a failed step rolls all of it back.
    db::Transaction tx(connection, db::Isolation::Default, db::Steps::AllOrNothing);
    if (!send.Lines.isEmpty())
        core::RequireRight(connection, send.SignedInUserID, orderingRight(send.Lines.first().Dept));
    core::RequireStationUser(connection, userId);
    core::RequireSupervisor(connection, send.SupervisorID);
    // Clears what an earlier save left for this user and workstation, and so must come before this
    // save takes its references and writes its records.
    deleteSaveScratchRows(connection, send.ValidatedUserID);
    // `departments`, `departmentCodes` and `charges` share one index: 0 is XR, 1 US, 2 CT, 3 HS. A
    // change of order has to be made in all three.
    bool departments[4] = {};
    bool labCharged = false;
    const QString departmentCodes[4] = {QStringLiteral("XR"), QStringLiteral("US"), QStringLiteral("CT"), QStringLiteral("HS")};
    for (const OrderLine &line : send.Lines) {
        const QString dept = trimmed(line.Dept);
        // Judged from the line's own flag, since no request number exists yet. After the line is
        // written, recordForLabForm asks the database instead.
        labCharged = labCharged || (dept == u"LB" && !heldBackFromLabForm(send, line));
        for (int d = 0; d < 4; ++d)
            departments[d] = departments[d] || dept == departmentCodes[d];
    }
    // Each department charged directly takes its reference before its lines, which are written with it.
    const bool charges[4] = {send.Charging.xray, send.Charging.ultrasound, send.Charging.ct, send.Charging.heartStation};
    if (send.Charging.laboratory && labCharged)
        takeChargeReference(connection, QStringLiteral("LB"), idNum, userId, !send.DontPrintToInclude);
    for (int d = 0; d < 4; ++d)
        if (charges[d] && departments[d])
            takeChargeReference(connection, departmentCodes[d], idNum, userId, true);
    for (const OrderLine &line : send.Lines) {
        const QString dept = trimmed(line.Dept);
        // Comes first for the line, because the laboratory record and the by-pass note both need
        // the request number it returns.
        const QString requestNum = appendNurseLogBook(connection, logBookArguments(send, line, sent.ServerDate));
        sent.RequestNums.append(requestNum);
        if (dept == u"LB" && recordForLabForm(connection, send, line, requestNum, sent.ServerDate))
            sent.LabRecorded = true;
        if (!send.SupervisorID.trimmed().isEmpty())
            appendBillAdjustInfo(connection, {idNum, dept, trimmed(line.Code), db::number::leading(line.Amount),
                                              send.SupervisorID.trimmed(), 1, requestNum.trimmed(),
                                              send.ValidationRemarks.trimmed() + ByPassNote});
    }
    // The first lookup finds the request number. The charging must run before the second lookup,
    // which reads the charge reference for that number. If either lookup finds no row, its field
    // stays empty and the save goes on.
    if (send.Charging.laboratory && sent.LabRecorded) {
        if (const auto first = requestNumReferenceNum(connection, send.IdNum, send.ValidatedUserID, {}, {}))
            sent.LabRequestNum = first->RequestNum;
        labNurseCharging(connection, idNum);
        if (const auto charged =
                requestNumReferenceNum(connection, send.IdNum, send.ValidatedUserID, sent.LabRequestNum, QStringLiteral("X")))
            sent.LabReferenceNum = charged->ReferenceNum;
    }
    // Charges once per department, however many lines it has. With X-ray and CT charged directly,
    // a basket of XR, XR, CT and US makes one XR call and one CT call, and none for US.
    for (int d = 0; d < 4; ++d)
        if (charges[d] && departments[d])
            departmentCharging(connection, departmentCodes[d], idNum, userId);
    // All lines commit together, so the first request can speak for the whole save. Without a
    // number the lookup answers that the save does not stand.
    const QString firstRequest = sent.RequestNums.value(0);
    sent.Commit = db::commitOrLookUp(tx, connection, [&firstRequest](db::Connection &c) {
        return !firstRequest.isEmpty() && requestStands(c, firstRequest);
    });
    return sent;
}

} // namespace orders
