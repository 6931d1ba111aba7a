#pragma once

#include <QString>

namespace db {
class Connection;
}

// The statements of the cashier assessments' saves and slips, one function each; values are bound.
namespace assessments {

// One line of an assessment, the arguments of STATION..sp_OR_AssessmentEntry in their order; the
// clinical screen's remarks and specimen are its two optional ones.
struct AssessmentEntry
{
    QString HospNum, IdNum, PatientName, TransDate, ItemID, Quantity, AssessNum, Amount, UserID, RevenueID,
        RequestDocID, RequestDocName;
};
void appendAssessmentEntry(db::Connection &c, const AssessmentEntry &entry);
// Fills the slip print buffer with the assessment's lines (STATION..sp_OR_PrintAssessment).
void fillAssessmentPrint(db::Connection &c, const QString &assessNum);
// True when the admission's lines of the assessment stand, entered by the user.
bool assessmentLinesStand(db::Connection &c, const QString &idNum, const QString &assessNum, const QString &userId);

} // namespace assessments
