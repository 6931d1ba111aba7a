-- The demo station works in case-rate mode: the chart's discharge-order button opens the case-rate order.
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('CaseRateMode', '1', 'Discharge orders carry the insurer''s case rates');
UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowBillingCheckListEntry = 1;

-- Case-rate packages: the appendectomy package may be billed as a second case rate and is split half
-- and half between its percentages then; the pneumonia package may not; the cholecystectomy package may,
-- at its full rate.
INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, isAllowSecondCR, Amount, PF, HCIPercentage, PFPercentage, CaseRatePercentage) VALUES ('CR001', 'Appendectomy', 1, 24000, 8400, 70, 30, 50);
INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, isAllowSecondCR, Amount, PF, HCIPercentage, PFPercentage, CaseRatePercentage) VALUES ('CR002', 'Pneumonia, moderate risk', 0, 15000, 4500, NULL, NULL, NULL);
INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, isAllowSecondCR, Amount, PF, HCIPercentage, PFPercentage, CaseRatePercentage) VALUES ('CR003', 'Cholecystectomy', 1, 31000, 10200, 60, 40, 100);
INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId, Description) VALUES ('K35.8', 'CR001', 'Acute appendicitis; Appendicitis, unspecified');
INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId, Description) VALUES ('J18.9', 'CR002', 'Pneumonia, unspecified organism');
INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId, Description) VALUES ('K80.2', 'CR003', 'Calculus of gallbladder without cholecystitis');
UPDATE MEDICARE..TBMED_PROCEDURES SET PackageID = 'CR001' WHERE RVSCODE IN ('44950', '44960');
UPDATE MEDICARE..TBMED_PROCEDURES SET PackageID = 'CR003' WHERE RVSCODE IN ('47562', '47600');

-- Dr. Castillo (3001) signs in as a doctor.
UPDATE PASSWORD..tbpasswordmain SET DoctorID = 'D001' WHERE EmployeeID = '3001';

-- A preliminary order beside the notices of the discharge demo ("P", "Y", "R", "F"); the other
-- admissions have none.
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID, OrderedDate, BillUpTo, Procedures, FinalDiagnosis, MedicalFees, Remarks, PatientName, InOut) VALUES ('2612011', '100011', 'S', '2026-12-21 09:10:00.000', '1001', '2026-12-21 09:00:00.000', '2026-12-21 00:00:00.000', 'APPENDECTOMY', 'ACUTE APPENDICITIS', 'DR. CASTILLO     9000', NULL, NULL, 'I');

-- What billing needs before it processes a discharge.
INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemID, Description) VALUES (1, 'PHILHEALTH MEMBER DATA RECORD');
INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemID, Description) VALUES (2, 'PHILHEALTH CLAIM FORM 1');
INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemID, Description) VALUES (3, 'PHILHEALTH CLAIM FORM 2');
INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemID, Description) VALUES (4, 'NO PHILHEALTH ID');
INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemID, Description) VALUES (5, 'NO MEDICAL ABSTRACT');
INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemID, Description) VALUES (6, 'OPERATIVE RECORD');
INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemID, Description) VALUES (7, 'DISCHARGE INSTRUCTIONS');
INSERT INTO STATION..tbNurse_BillingCheckList (IDNUM, ItemID, UserID, TransDate) VALUES ('2612011', 1, '1001', '2026-12-21 09:05:00.000');
INSERT INTO STATION..tbNurse_BillingCheckList (IDNUM, ItemID, UserID, TransDate) VALUES ('2612017', 1, '1001', '2026-12-20 07:20:00.000');
INSERT INTO STATION..tbNurse_BillingCheckList (IDNUM, ItemID, UserID, TransDate) VALUES ('2612017', 2, '1001', '2026-12-20 07:20:00.000');

-- Final diagnoses kept with earlier orders, for the most common ICD-10 codes.
INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES ('2612009', 'K80.2', 1, 'Y');
INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES ('2612011', 'K35.8', 1, 'Y');
INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES ('2612017', 'K40.9', 1, 'Y');
INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription, CaseType) VALUES ('2612011', 'K35.8', '44950', 'Acute appendicitis', 'Appendectomy', '1');
