-- The demo hospital's configuration.
INSERT INTO PATIENT_DATA..tbHospitalInfo (
    Company, Address1, Bygeneric, MTSServerName, IsNursePrint, PhoneNum, clientname,
    IsLBDirectCharging, IsXRDirectCharging, IsUSDirectCharging, IsCTDirectCharging, IsHSDirectCharging,
    IsShowAmount, IsPrintChargeSlip, IsCutoffClearance, CutoffClearanceTime, IsValidateRoomTransfer,
    IsShowBillClaimSlip, IsAllowRoomTransferWithPendingRequest, IsAllowBillingCheckListEntry,
    IsAllowZeroAmountForORProcedures, IsAllowORPostChargesIfCashBasis, IsAllowSupervisorCodeForCancellationOfCharges,
    IsAllowPostReturnMedicinesInOR, IsAllowClinicalAssessmentWithoutValidation, IsAllowEntryOfReasonForCancellation,
    IsAllowByPassClinicalDepartmentCashBasis, PSIOxygenComputationType, isallowopenclosetank, isstat, CashStatRate,
    chargeStatRate, AllowZeroOnHand, isORTechPrint, isListCost, IsCompanyPrice, IsAllowEditAmount, IsAllowTaggingORPrc,
    IsShowMarkUp, IsAllowOREntry, IsAntiBiotic, isAllowLowerUnitPrice, blnRequireRadioReason, HighAlert,
    IsAllowOPDShowLabSpecimen, OREditSchedProcedure, OR_AllowEditScheduleDateTime, VSAllowINC)
VALUES (
    'Mercy Valley General Hospital', '1200 Riverside Avenue, Northfield', 1, '', 1, '(555) 014-2200', 'DEMO',
    0, 0, 0, 0, 0,
    1, 1, 0, '2026-01-01 17:00:00.000', 0,
    0, 0, 1,
    0, 0, 1,
    1, 0, 1,
    0, 1, 0, 1, 30,
    0, 1, 1, 0, 0, 0, 1,
    1, 1, 1, 0, 1, 1,
    1, 1, 1, 0);

INSERT INTO STATION..tbNursing_Settings (
    ORNoPreprinted, ValidateUnusedMedClearance, isRequireAdmittingDiagnosis, AllowAfterTimeRate, ORAfterTime,
    ORAfterTimeRate, AutoORMarkUp, AfterTimeStatHours, SecProcPercentDiscount, ORProceduresAllSection, ShowPrecautions,
    ORCategoryAuto, NoRequestingAfterFinalNotice, PrintPHCSRequest, AppendDrugDescCharge, AssessmentMaxItems,
    ORHidePatientClass, EditVSByAuthor, AllowEditDeleteVitalSigns, OREditSchedProcedure, OR_AllowEditScheduleDateTime,
    ORDRMealDoctors, RequireDcrInstructionsBeforeClearance)
VALUES (1, 0, 1, 1, '1700', 30, 0, 15, 50, 0, 1, 0, 1, 1, 1, 20, 0, 1, 1, 1, 1, 0, 0);

INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('CSlipFormat', 'OR-0000000', 'Charge-slip number mask');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('SystolicMax', '180', 'Highest systolic pressure without a notice');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('DiastolicMin', '60', 'Lowest diastolic pressure without a notice');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('ORUnderMaintenance', '0', 'Surgivant is being upgraded. Please try again in thirty minutes.');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('HideServerIP', '0', 'Show the server role instead of its name');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('LiveServerIP', 'hisdb01', 'The live database server');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('TestServerIP', 'hisdb-test', 'The test database server');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('NurseNotifyRevokedNote', '1', 'Please acknowledge each revoked request.');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('ORShowSignature', '1', 'Print signatures on operative records');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('ORClinicalAssessmentRate', 'A', 'Clinical assessment rate class');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('ORAllowZeroOnHand', '0', 'Refuse items without stock');
