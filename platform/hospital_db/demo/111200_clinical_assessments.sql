-- The clinical departments the station may assess beside OR, PH and CS, a laboratory examination with
-- three specimens (Creatinine keeps one, Blood typing none, Crossmatching its maximum of 4), and a
-- clinical assessment already written with its remarks and specimen.
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('XR', 'X-Ray', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('US', 'Ultrasound', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('CT', 'CT Scan', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('HS', 'Heart Station', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('NU', 'Nuclear Medicine', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('PT', 'Physical Therapy', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('PA', 'Respiratory Therapy', NULL, NULL);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'LB', 4);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'XR', 5);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'US', 6);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'CT', 7);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'HS', 8);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'NU', 9);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'PT', 10);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'PA', 11);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'OX', 12);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'MD', 13);
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB003', 'BLD');
INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, UserID, RequestDocID, RequestDocName, Description, Remarks, Specimen) VALUES ('2612001', '100001', 'DELA CRUZ, JUAN SANTOS', '2026-12-10 09:20:00.000', 'LB', 'LB001', 'OR812', 1, 385, '1001', '', '', 'Complete blood count', 'Repeat after transfusion', 'BLD');
INSERT INTO BILLING..tbCashAssessment (IDNum, HospNum, PatientName, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, UserID, RequestDocID, RequestDocName, Description, Remarks, Specimen) VALUES ('2612001', '100001', 'DELA CRUZ, JUAN SANTOS', '2026-12-10 09:20:00.000', 'XR', 'XR001', 'OR812', 1, 495, '1001', '', '', 'Chest PA', '', '');
