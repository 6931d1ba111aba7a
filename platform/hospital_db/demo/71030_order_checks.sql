-- What the order tab's checks meet in the demo hospital: an admission without an admitting diagnosis
-- (the nursing settings require one), an admission that billing put on cash basis for CT, physical
-- therapy, audiometry, the women's centre and endoscopy, and the international rate. The closed
-- accounts, the cleared departments, the final discharge order and the international patients are
-- those of the account rules.
UPDATE PATIENT_DATA..tbPatientHistory SET AdmDiagnosis = NULL WHERE IDNum = '2612017';
UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = 0, OkeyPT = 0, OkeyAU = 0, OkeyMammo = 0 WHERE IDNum = '2612016';
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('EN', 'Endoscopy', NULL, NULL);
INSERT INTO BILLING..tbCashBasisDepartment (IDNum, RevenueID, PlacedBy, PlacedDate) VALUES ('2612016', 'EN', '1002', '2026-12-17 09:00:00.000');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('ORAllowInternationalRate', '1', 'International patients pay 1.1 times the exam price');
