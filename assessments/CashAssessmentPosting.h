#pragma once

#include "PostChargesContext.h"

#include <QString>
#include <QVariantList>

namespace assessments {

class frmCashAssessment;

// The "&Save" of the cash assessment: the checks, the transaction user and the requesting doctor first,
// then one transaction that writes every complete line under one new assessment number, then the reset
// and the slip. A failure writes nothing, forgets the number and keeps the grid for another try. A
// commit the database leaves unanswered is settled by looking the assessment up: the user is told
// whether it was saved, and Save stays off while that cannot be found out.
void SaveCashAssessment(frmCashAssessment &form);
// The checks and the last question; true = go on.
bool CheckCashAssessmentBeforeSave(frmCashAssessment &form);

// What the slip of a cash assessment is given, position by position.
struct CashAssessmentSlip
{
    QString AssessmentNumber;
    QString Patient, HospNum, Age, Sex, Membership, AccountHolder, Room, IdNum;
    QString Date;
    QString RequestingDoctorName, ADMType;
    QString UserID, UserName;
    QString Copy = QStringLiteral("ORIGINAL COPY");
};
QVariantList cashAssessmentSlipParameters(const CashAssessmentSlip &slip);
// The patient's part of the slip, from the admission the screen was opened for.
CashAssessmentSlip patientAssessmentSlip(const charges::PostChargesContext &context);
// Fills the print buffer for the assessment and shows "Assessment_Slip_BlankForm.rpt" in a viewer under
// the caption. A template that cannot be opened throws to the caller; the lines stand.
void PrintCashAssessmentSlip(const CashAssessmentSlip &slip, const QString &caption = QStringLiteral("Print Assessment Slip"));

} // namespace assessments
