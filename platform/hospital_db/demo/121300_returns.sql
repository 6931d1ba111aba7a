-- Medicines and supplies issued to admission 2612010 on two pharmacy slips (paracetamol on both), one issue
-- reversed, a return under credit memo 1, and the patient's pharmacy senior discount.
UPDATE PATIENT_DATA..tbPatient SET PharmaSeniorDiscounted = 1 WHERE IDNum = '2612010';
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '10001', '2026-12-15 08:00:00.000', 'PH2010-1', 10, 10, 32.5, '1001', 'QID', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '10006', '2026-12-15 08:00:00.000', 'PH2010-1', 2, 2, 364, '1001', 'OD', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '10001', '2026-12-16 09:30:00.000', 'PH2010-2', 6, 6, 19.5, '1001', 'QID', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '10004', '2026-12-16 09:30:00.000', 'PH2010-2', 3, 3, 370.5, '1001', 'TID', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '10004', '2026-12-16 11:00:00.000', 'PH2010-2', -1, -1, -123.5, '1001', 'TID', '20', 'PH', 'D', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '50001', '2026-12-15 10:15:00.000', 'CS2010-1', 4, 4, 182, '1001', '21', 'CS', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '50005', '2026-12-15 10:15:00.000', 'CS2010-1', 10, 10, 156, '1001', '21', 'CS', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType, CreditMemoNum, ReturnedBy)
VALUES ('100010', '2612010', '10001', '2026-12-17 14:00:00.000', 'PH2010-1', 2, 10, 6.5, '1001', '20', 'PC', 'C', 'I', 2, '1', '1001');
UPDATE INVENTORY..tbInvCounter SET CreditMemo = 2 WHERE CounterID = 1;
-- A second line of credit memo 1 whose item has since been taken off the catalogue.
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, DosageID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100010', '2612010', '10099', '2026-12-15 08:00:00.000', 'PH2010-1', 2, 2, 150, '1001', 'OD', '20', 'PH', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType, CreditMemoNum, ReturnedBy)
VALUES ('100010', '2612010', '10099', '2026-12-17 14:00:00.000', 'PH2010-1', 1, 2, 75, '1001', '20', 'PC', 'C', 'I', 2, '1', '1001');
INSERT INTO BILLING..tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RefNum, Remarks, TransDate)
VALUES ('2612010', 'PC', '10001', 6.5, NULL, 2, '1', 'NOT GIVEN, PATIENT NPO', '2026-12-17 14:00:00.000');
INSERT INTO BILLING..tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RefNum, Remarks, TransDate)
VALUES ('2612010', 'PC', '10099', 75, NULL, 1, '1', 'NOT GIVEN, PATIENT NPO', '2026-12-17 14:00:00.000');
