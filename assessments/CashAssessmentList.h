#pragma once

#include "AssessmentPackageItems.h"
#include "CommitOutcome.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace controls {
class FlexGrid;
}

namespace assessments {

class frmCashAssessment;

// One line of the list of assessments entered, read before an action's first dialog so that a reload
// of the list meanwhile does not change the line acted on.
struct AssessmentListRow
{
    QString Reference;
    QString Patient;
    QString DeptCode;
    QString ItemCode;
    QString Text;
    QString AssessmentNumber;
    QString Date;
    QString Status;
};
// The list's row; nullopt for a row that holds no line.
std::optional<AssessmentListRow> assessmentListRow(const controls::FlexGrid &list, int row);

// "PENDING" in any letter case, "REVOKED", or processed by the cashier ("Given" or a receipt number).
enum class LineStatus { Pending, Revoked, Processed };
LineStatus lineStatus(const QString &status);

// The list for the screen's admission, with the buttons as a load leaves them.
void LoadAssessmentList(frmCashAssessment &form);
// The buttons for the clicked line.
void SetAssessmentListButtons(frmCashAssessment &form, const AssessmentListRow &row);
// "Reprint": the slip of the line's assessment again, after the transaction user signs.
void ReprintCashAssessment(frmCashAssessment &form, const AssessmentListRow &row);
// "Revoke" and the double click: the line, after the question, the cancelling user and right "22".
void RevokeCashAssessmentLine(frmCashAssessment &form, const AssessmentListRow &row);

// Everything one revocation writes.
struct AssessmentRevocation
{
    QString IdNum;
    QString Reference;
    QString UserID;
    QString Remarks;
    QString DeptCode;
    QString ItemCode;
    QString AssessmentNumber;
    PackageItemOwner Owner;
    QDateTime ServerDate;
};
struct RevocationResult
{
    // Empty once revoked; else the status that stopped it, nothing written.
    QString RefusedStatus;
    db::CommitResult Commit;
};
// Revokes the line and writes its package's recorded items negated, in one transaction that finds the
// line still pending; a failure throws after the roll-back.
RevocationResult revokeAssessmentLine(db::Connection &c, const AssessmentRevocation &r);

} // namespace assessments
