-- Account, clearance and insurer status of the demo patients: an HMO company with an in-patient and an
-- out-patient on it, validated members of the national insurer, an international patient, a special
-- patient, departments that have cleared an admission, and discharge orders sent.
UPDATE BUILD_FILE..tbCoCompany SET IsHMO = 1 WHERE AccountNum = 'C001';
UPDATE BUILD_FILE..tbCoNationality SET IsInternational = 1 WHERE NationalityID IN ('AME', 'JAP');
UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A';
UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = 'C001', RateType = 'H' WHERE IDNum = '2615001B';
UPDATE PATIENT_DATA..tbPatient2 SET isSpecial = 0;
UPDATE PATIENT_DATA..tbPatient2 SET isSpecial = 1 WHERE IDNum = '2612007';
UPDATE PATIENT_DATA..tbOutPatient SET isSpecial = 0;
UPDATE PATIENT_DATA..tbPatient SET AccountNumII = '100004' WHERE IDNum = '2612004';
UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = '2025-11-03 09:00:00.000' WHERE IDNum = '2503002';
INSERT INTO PATIENT_DATA..tbPatientPHIC (IDNum, MembershipNum, IsValidated) VALUES ('2612001', '19-000012345-6', 1);
INSERT INTO PATIENT_DATA..tbPatientPHIC (IDNum, MembershipNum, IsValidated) VALUES ('2612004', '19-000067890-1', 1);
INSERT INTO PATIENT_DATA..tbPatientPHIC (IDNum, MembershipNum, IsValidated) VALUES ('2612005', '19-000011111-2', 0);
INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) VALUES ('2612006', 'OR', '2026-12-09 10:00:00.000', '1001');
INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) VALUES ('2612006', 'LB', '2026-12-09 11:30:00.000', '1002');
INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) VALUES ('2612005', 'PH', '2026-12-19 15:00:00.000', '1002');
INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) VALUES ('2612005', 'OR', NULL, NULL);
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID) VALUES ('2612006', '100006', 'F', '2026-12-09 08:00:00.000', '1001');
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID) VALUES ('2612005', '100005', 'S', '2026-12-19 09:00:00.000', '1001');
INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) VALUES ('OR', 'OR001', 'A', 16200);
INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) VALUES ('OR', 'OR001', 'B', 17800);
INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) VALUES ('OR', 'OR001', 'I', 17100);
INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) VALUES ('OR', 'OR003', 'A', 14400);
INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) VALUES ('OR', 'OR009', 'A', 3150);
