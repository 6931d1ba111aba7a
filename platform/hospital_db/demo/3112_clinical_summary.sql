-- Medicines and interpreted radiology of a patient with two confinements.
UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'Indirect inguinal hernia, right' WHERE IDNum = '2612003';
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100003', '2612003', '10003', '2026-12-08 07:30:00.000', 'PH-2612003-1', 1, 1, 234, '1001', 'OD', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100003', '2612003', '10004', '2026-12-08 13:00:00.000', 'PH-2612003-2', 3, 3, 195, '1001', 'TID', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100003', '2503002', '10001', '2025-10-31 20:00:00.000', 'PH-2503002-1', 12, 12, 39, '1001', 'QID', '20', 'PH', 'C', 'I', 1);
INSERT INTO RADIOLOGY..tbRadiologyResult (IdNum, RevenueID, ExamID, ExamDate, Interpretation)
VALUES ('2612003', 'XR', 'XR001', '2026-12-07 20:15:00.000', 'Clear lung fields. Normal heart size.');
INSERT INTO RADIOLOGY..tbRadiologyResult (IdNum, RevenueID, ExamID, ExamDate, Interpretation)
VALUES ('2612003', 'US', 'US001', '2026-12-08 09:00:00.000', 'Right inguinal hernia containing bowel loops; reducible.');
INSERT INTO RADIOLOGY..tbRadiologyResult (IdNum, RevenueID, ExamID, ExamDate, Interpretation)
VALUES ('2503002', 'XR', 'XR001', '2025-10-31 19:40:00.000', 'No infiltrates. Normal chest.');
