-- Medicines and interpreted radiology of a patient with two confinements.
UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'Indirect inguinal hernia, right' WHERE IDNum = '2612003';
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100003', '2612003', '10003', '2026-12-08 07:30:00.000', 'PH2003-1', 1, 1, 234, '1001', 'OD', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100003', '2612003', '10004', '2026-12-08 13:00:00.000', 'PH2003-2', 3, 3, 195, '1001', 'TID', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100003', '2503002', '10001', '2025-10-31 20:00:00.000', 'PH3002-1', 12, 12, 39, '1001', 'QID', '20', 'PH', 'C', 'I', 1);
INSERT INTO RADIOLOGY..tbXRResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, Interpretation)
VALUES ('31121', '2612003', 'XR001', '2026-12-07 20:15:00.000', '2026-12-07 21:00:00.000', 'D020', '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Clear lung fields. Normal heart size.\par}');
INSERT INTO RADIOLOGY..tbUlResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, Interpretation)
VALUES ('31122', '2612003', 'US001', '2026-12-08 09:00:00.000', '2026-12-08 10:30:00.000', 'D021', 'Right inguinal hernia containing bowel loops; reducible.');
INSERT INTO RADIOLOGY..tbXRResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, Interpretation)
VALUES ('25031', '2503002', 'XR001', '2025-10-31 19:40:00.000', '2025-10-31 20:10:00.000', 'D020', 'No infiltrates. Normal chest.');
