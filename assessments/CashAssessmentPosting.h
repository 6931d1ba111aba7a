#pragma once

#include "PostChargesContext.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace charges {
class ChargeEntryGrid;
struct ChargeLine;
}

class QWidget;

namespace assessments {

class frmCashAssessment;
struct CashAssessmentSave;

// The save of the grid's complete lines for the patient, by the session's validated user and requesting
// doctor, at the server time last read.
CashAssessmentSave patientAssessmentSave(const QString &hospNum, const QString &idNum, const QString &patientName,
                                         const charges::ChargeEntryGrid &entry);
// Runs the one assessment save and tells the user what stands (the error box, a missing counter row,
// a commit left unanswered as its look-up found it, in words naming the screen of that title); the
// number when the assessment stands.
std::optional<QString> settleAssessmentSave(QWidget *screen, const CashAssessmentSave &save, const QString &screenTitle,
                                            const std::function<void(bool)> &setSaveEnabled);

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
    // The clinical slip's remarks of its lines; empty on a cash slip.
    QString Remarks;
};
QVariantList cashAssessmentSlipParameters(const CashAssessmentSlip &slip);
// The patient's part of the slip, from the admission the screen was opened for.
CashAssessmentSlip patientAssessmentSlip(const charges::PostChargesContext &context);
// Fills the print buffer for the assessment and shows "Assessment_Slip_BlankForm.rpt" in a viewer under
// the caption: a child window, or the modal viewer for a screen that is itself modal. A template that
// cannot be opened throws to the caller; the lines stand.
void PrintCashAssessmentSlip(const CashAssessmentSlip &slip, const QString &caption = QStringLiteral("Print Assessment Slip"),
                             bool modalViewer = false);

} // namespace assessments
