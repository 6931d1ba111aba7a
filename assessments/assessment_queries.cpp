#include "assessment_queries.h"

#include "Connection.h"

namespace assessments {

void appendAssessmentEntry(db::Connection &c, const AssessmentEntry &e)
{
    c.call(QStringLiteral("STATION..sp_OR_AssessmentEntry"),
           {e.HospNum, e.IdNum, e.PatientName, e.TransDate, e.ItemID, e.Quantity, e.AssessNum, e.Amount, e.UserID,
            e.RevenueID, e.RequestDocID, e.RequestDocName});
}

void fillAssessmentPrint(db::Connection &c, const QString &assessNum)
{
    c.call(QStringLiteral("STATION..sp_OR_PrintAssessment"), {assessNum});
}

bool assessmentLinesStand(db::Connection &c, const QString &idNum, const QString &assessNum, const QString &userId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT COUNT(*) AS Lines FROM BILLING..tbCashAssessment "
                                              "WHERE IDNum = ? AND Refnum = ? AND UserID = ?"),
                               {idNum, assessNum, userId});
    return rs.next() && rs.integer64(QStringLiteral("Lines")) > 0;
}

} // namespace assessments
