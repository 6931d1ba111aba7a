-- What the Post Charges entry prices services, packages and doctors' fees with: the operating room's
-- package codes and their items, the procedures a charged procedure is tagged with, the doctors' fee
-- lists (D001 and D008 bill fees; the others are charged at their rate), both mark-up lists, and the
-- cash-basis restrictions.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('PKG01', 'Normal delivery package', 'PK', 25000, 28000, 32000, 36000, 40000, 25000, 30000, 33000, 38000);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('PKG03', 'Cataract package', 'PK', 1500, 1650, 1800, 1950, 2100, 1500, 1800, 1950, 2250);
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) VALUES ('PKG01', 'PH', 'MED', '10001', 10, 55, '25');
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) VALUES ('PKG01', 'PH', 'MED', '10003', 2, 480, '25');
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) VALUES ('PKG01', 'CS', 'SUP', '10002', 1, NULL, '21');
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) VALUES ('PKG03', 'PH', 'MED', '10001', 4, 22, '25');
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) VALUES ('PKG03', 'PH', 'MED', '10002', 1, 95, NULL);
INSERT INTO BUILD_FILE..tbCoORProcedures (ItemID, ItemName) VALUES ('P01', 'Appendectomy, open');
INSERT INTO BUILD_FILE..tbCoORProcedures (ItemID, ItemName) VALUES ('P02', 'Appendectomy, laparoscopic');
INSERT INTO BUILD_FILE..tbCoORProcedures (ItemID, ItemName) VALUES ('P03', 'Cholecystectomy');
INSERT INTO BUILD_FILE..tbCoORProcedures (ItemID, ItemName) VALUES ('P04', 'Caesarean section, low transverse');
INSERT INTO BUILD_FILE..tbCoORProcedures (ItemID, ItemName) VALUES ('P05', 'Herniorrhaphy');
UPDATE BUILD_FILE..tbCoDoctorBill SET Description = 'Surgeon''s fee, major operation' WHERE DoctorID = 'D001';
UPDATE BUILD_FILE..tbCoDoctorBill SET Description = 'Anesthesia, general' WHERE DoctorID = 'D002';
UPDATE BUILD_FILE..tbCoDoctorBill SET Description = 'Surgeon''s fee' WHERE DoctorID = 'D003';
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Status, Amount) VALUES ('D001', 'Surgeon''s fee, minor operation', 1, 7500);
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Status, Amount) VALUES ('D001', 'Assistant surgeon', 1, 1500);
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Status, Amount) VALUES ('D008', 'Surgeon''s fee', 1, 12000);
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Status, Amount) VALUES ('D008', 'Second look', 0, 3000);
INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES ('Scheduled, 30%', 1.3);
INSERT INTO STATION..tbMarkUp (MarkupName, MarkUp) VALUES ('STAT, 60%', 1.6);
INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) VALUES ('M01', 0.3, 'Scheduled after office hours, 30%', 'A', '*');
INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) VALUES ('M02', 0.6, 'STAT operation, 60%', 'A', '*');
INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) VALUES ('M03', 2500, 'Isolation room handling', 'A', '+');
INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) VALUES ('M04', 0.5, 'Holiday, 50% (no longer used)', 'I', '*');
UPDATE BUILD_FILE..tbCoOtherRevenue SET Unrestricted = 1;
UPDATE BUILD_FILE..tbCoOtherRevenue SET Unrestricted = 0 WHERE OtherRevenueID IN ('OR005', 'OR007');
UPDATE INVENTORY..tbInvMaster SET Unrestricted = 1;
