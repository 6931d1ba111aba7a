#pragma once

#include <QDateTime>
#include <QString>

namespace core {

// The hospital-information row of PATIENT_DATA..tbHospitalInfo, fields named as its columns (ClientCode
// is the column clientname). LoadHospitalSettings fills it; a few screens change single fields.
struct HospitalInfoRecord
{
    QString Company;
    QString Address1;
    bool Bygeneric = false;
    QString MTSServerName;
    bool IsNursePrint = false;
    QString PhoneNum;
    // Taken as stored, trailing blanks included, and compared exactly.
    QString ClientCode;
    bool IsLBDirectCharging = false;
    bool IsXRDirectCharging = false;
    bool IsUSDirectCharging = false;
    bool IsCTDirectCharging = false;
    bool IsHSDirectCharging = false;
    bool IsShowAmount = false;
    bool IsPrintChargeSlip = false;
    bool IsCutoffClearance = false;
    QDateTime CutoffClearanceTime;
    bool IsValidateRoomTransfer = false;
    bool IsShowBillClaimSlip = false;
    bool IsAllowRoomTransferWithPendingRequest = false;
    bool IsAllowBillingCheckListEntry = false;
    bool IsAllowZeroAmountForORProcedures = false;
    bool IsAllowORPostChargesIfCashBasis = false;
    bool IsAllowSupervisorCodeForCancellationOfCharges = false;
    bool IsAllowPostReturnMedicinesInOR = false;
    bool IsAllowClinicalAssessmentWithoutValidation = false;
    bool IsAllowEntryOfReasonForCancellation = false;
    bool IsAllowByPassClinicalDepartmentCashBasis = false;
    qint16 PSIOxygenComputationType = 0;
    bool isallowopenclosetank = false;
    bool isstat = false;
    double CashStatRate = 0;
    double chargeStatRate = 0;
    // The settings key ORAllowZeroOnHand, when present, overrides the column.
    bool AllowZeroOnHand = false;
    bool isORTechPrint = false;
    bool isListCost = false;
    bool IsCompanyPrice = false;
    bool IsAllowEditAmount = false;
    bool IsAllowTaggingORPrc = false;
    bool IsShowMarkUp = false;
    bool IsAllowOREntry = false;
    bool IsAntiBiotic = false;
    bool isAllowLowerUnitPrice = false;
    bool blnRequireRadioReason = false;
    bool HighAlert = false;
    bool IsAllowOPDShowLabSpecimen = false;
    bool OREditSchedProcedure = false;
    bool OR_AllowEditScheduleDateTime = false;
    bool VSAllowINC = false;
};

} // namespace core
