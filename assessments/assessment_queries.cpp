/*
 * Sends the assessment and credit-memo statements to the database, each function making one call
 * on the connection it is handed. Saves and the print buffer go through stored procedures with
 * positional arguments, so the order of each list must match the procedure; the yes-or-no checks
 * count rows in the BILLING tables instead. The listing functions hand back their result set
 * unread for the caller to step through. Failures are not caught here and no transaction is
 * opened, so both are the caller's concern.
 */
#include "assessment_queries.h"

#include "Connection.h"

namespace assessments {

void appendAssessmentEntry(db::Connection &c, const AssessmentEntry &e)
{
    QVariantList arguments = {e.HospNum, e.IdNum, e.PatientName, e.TransDate, e.ItemID, e.Quantity, e.AssessNum,
                              e.Amount, e.UserID, e.RevenueID, e.RequestDocID, e.RequestDocName};
    // The two optional arguments go last and together: a line without remarks sends 12 values, one
    // with them 14.
    if (e.WithRemarks)
        arguments << e.Remarks << e.Specimen;
    c.call(QStringLiteral("STATION..sp_OR_AssessmentEntry"), arguments);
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
    // COUNT gives one row even when nothing matches, so the number decides, not the presence of a
    // row.
    return rs.next() && rs.integer64(QStringLiteral("Lines")) > 0;
}

db::ResultSet labExamSpecimenRows(db::Connection &c, const QString &examId)
{
    return c.call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {examId});
}

db::ResultSet clinicalAssessmentStatus(db::Connection &c, const QString &idNum, const QString &station)
{
    return c.call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {idNum, station});
}

db::ResultSet assessmentStatus(db::Connection &c, const QString &idNum)
{
    return c.call(QStringLiteral("STATION..sp_OR_AssessmentStatus"), {idNum});
}

db::ResultSet assessmentStatusPage(db::Connection &c, const QString &idNum, int first, int count)
{
    return c.call(QStringLiteral("STATION..sp_OR_AssessmentStatus"), {idNum, first, count});
}

int assessmentLineCount(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT COUNT(*) AS Lines FROM BILLING..tbCashAssessment WHERE IDNum = ?"), {idNum.trimmed()});
    return rs.next() ? int(rs.integer64(QStringLiteral("Lines"))) : 0;
}

QString assessmentLineStatus(db::Connection &c, const QString &idNum, const QString &reference)
{
    // The status as the list has it, from the one place that says what a status is.
    db::ResultSet rs = assessmentStatus(c, idNum);
    // Both references are trimmed, so padding on either side does not hide a match: "A12 " finds
    // "A12". The first matching row settles the answer and the rest stay unread.
    while (rs.next())
        if (rs.text(QStringLiteral("RefNo")).trimmed() == reference.trimmed())
            return rs.text(QStringLiteral("Status")).trimmed();
    return {};
}

bool revokeAssessment(db::Connection &c, const QString &idNum, const QString &reference, const QString &userId,
                      const QString &remarks)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), {idNum, reference, userId, remarks});
    // True needs a row with Revoked above 0; an answer without rows counts as not revoked.
    return rs.next() && rs.integer64(QStringLiteral("Revoked")) > 0;
}

db::ResultSet patientCashCM(db::Connection &c, const QString &idNum, const QString &orNumber)
{
    return c.call(QStringLiteral("PATIENT_DATA..sp_Get_Patient_CashCM"), {idNum, QStringLiteral("OR"), orNumber});
}

void saveCMAdvise(db::Connection &c, const CMAdvice &a)
{
    c.call(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
           {a.ItemID, a.AdviseNum, a.ORNumber, a.PatientName, a.RevenueID, a.UnitPrice, a.Quantity, a.Amount, a.UserID});
}

bool itemFreeForCM(db::Connection &c, const QString &orNumber, const QString &revenueId, const QString &itemId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT COUNT(*) AS Lines FROM BILLING..tbCashCMAdvise "
                                              "WHERE ORNumber = ? AND RevenueID = ? AND ItemID = ?"),
                               {orNumber, revenueId, itemId});
    // The test is for exactly 0: one line with the same receipt, revenue and item makes it false,
    // and so does an answer without a row, so the item is then held as taken.
    return rs.next() && rs.integer64(QStringLiteral("Lines")) == 0;
}

bool adviceLinesStand(db::Connection &c, const QString &adviseNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT COUNT(*) AS Lines FROM BILLING..tbCashCMAdvise WHERE AdviseNum = ?"), {adviseNum});
    return rs.next() && rs.integer64(QStringLiteral("Lines")) > 0;
}

} // namespace assessments
