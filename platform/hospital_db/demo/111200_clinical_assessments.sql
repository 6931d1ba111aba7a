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
-- A CDF for the sixth admission's patient, and billing rows of its groups, which the CDF summary shows
-- while the client code is ZOVA.
INSERT INTO BILLING..tbParsCDFTransaction (hospnum, TransDate, Amount, Remarks) VALUES ('100006', '2026-11-20 10:00:00.000', 15000, 'CDF credited');
INSERT INTO BILLING..tbParsCDFTransaction (hospnum, TransDate, Amount, Remarks) VALUES ('100006', '2026-12-01 09:00:00.000', 5000, 'CDF top-up');
INSERT INTO BILLING..tbParsCDFUtilized (hospnum, IDNum, TransDate, Amount) VALUES ('100006', '2612006', '2026-12-05 11:00:00.000', 2500);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-02 08:00:00.000', 'RM', 'RM201', 'RB1201', 1, 3500, 'D', 'C', NULL, 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-02 09:00:00.000', 'PH', '10001', 'RB1202', 2, 110, 'D', 'C', '20', 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-02 09:30:00.000', 'CS', '50001', 'RB1203', 1, 45.5, 'D', 'C', '21', 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-03 10:00:00.000', 'LB', 'LB001', 'RB1204', 1, 385, 'D', 'C', NULL, 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-03 11:00:00.000', 'XR', 'XR001', 'RB1205', 1, 495, 'D', 'C', NULL, 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-04 08:00:00.000', 'OR', 'OR001', 'RB1206', 1, 19800, 'D', 'C', NULL, 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-04 09:00:00.000', 'MD', 'D001', 'RB1207', 1, 8000, 'P', 'C', NULL, 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-05 10:00:00.000', 'SS', 'SS1', 'RB1208', 1, -1200, 'C', 'D', NULL, 0);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr, LGRP, LocationID, hemorequest) VALUES ('2612006', '2026-12-05 11:00:00.000', 'CP', 'CDF', 'RB1209', 1, -1000, 'C', 'D', NULL, 0);
