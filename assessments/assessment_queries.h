#pragma once

#include <QString>

namespace db {
class Connection;
class ResultSet;
}

// The statements of the cashier assessments' saves and slips, one function each; values are bound.
namespace assessments {

// One line of an assessment, the arguments of STATION..sp_OR_AssessmentEntry in their order; the
// clinical screen's remarks and specimen are its two optional ones.
struct AssessmentEntry
{
    QString HospNum, IdNum, PatientName, TransDate, ItemID, Quantity, AssessNum, Amount, UserID, RevenueID,
        RequestDocID, RequestDocName;
    // The clinical screen's line passes its remarks and specimen as well.
    bool WithRemarks = false;
    QString Remarks, Specimen;
};
void appendAssessmentEntry(db::Connection &c, const AssessmentEntry &entry);
// Fills the slip print buffer with the assessment's lines (STATION..sp_OR_PrintAssessment).
void fillAssessmentPrint(db::Connection &c, const QString &assessNum);
// True when the admission's lines of the assessment stand, entered by the user.
bool assessmentLinesStand(db::Connection &c, const QString &idNum, const QString &assessNum, const QString &userId);

// The examination's specimens, Code and Description (STATION..sp_Nurse_GetLabExam_Specimen).
db::ResultSet labExamSpecimenRows(db::Connection &c, const QString &examId);
// The admission's clinical assessment lines entered by the station's users
// (STATION..sp_Nurse_Clinical_AssessmentStatus).
db::ResultSet clinicalAssessmentStatus(db::Connection &c, const QString &idNum, const QString &station);

// The admission's assessment lines with their status (STATION..sp_OR_AssessmentStatus).
db::ResultSet assessmentStatus(db::Connection &c, const QString &idNum);
// One page of them, from the first row (0) on.
db::ResultSet assessmentStatusPage(db::Connection &c, const QString &idNum, int first, int count);
// How many lines the admission has.
int assessmentLineCount(db::Connection &c, const QString &idNum);
// The status of one line of the admission as the list shows it; empty when there is no such line.
QString assessmentLineStatus(db::Connection &c, const QString &idNum, const QString &reference);
// Revokes the line while it is pending (STATION..sp_Nurse_Revoke_Assessment); false when it was not.
bool revokeAssessment(db::Connection &c, const QString &idNum, const QString &reference, const QString &userId,
                      const QString &remarks);

// The items of one receipt with their credit-memo status (PATIENT_DATA..sp_Get_Patient_CashCM).
db::ResultSet patientCashCM(db::Connection &c, const QString &idNum, const QString &orNumber);
// One advice line of a cash credit memo (BILLING..spCash_SaveCMAdvise), the arguments in their order.
struct CMAdvice
{
    QString ItemID, AdviseNum, ORNumber, PatientName, RevenueID;
    double UnitPrice = 0, Quantity = 0, Amount = 0;
    QString UserID;
};
void saveCMAdvise(db::Connection &c, const CMAdvice &advice);
// True when the receipt's item stands on no credit memo yet.
bool itemFreeForCM(db::Connection &c, const QString &orNumber, const QString &revenueId, const QString &itemId);
// True when advice lines stand under the number.
bool adviceLinesStand(db::Connection &c, const QString &adviseNum);

} // namespace assessments
