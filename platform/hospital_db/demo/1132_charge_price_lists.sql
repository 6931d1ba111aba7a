-- The charge screens' price lists: sections and relative units of the operating room's services, the
-- value of a unit per class, accounts-receivable codes, doctors' rates and bills, inventory packages
-- and the inventory's rate switch.
UPDATE BUILD_FILE..tbCoOtherRevenue SET ORSection = 'MAJOR', SectionID = 'PRC' WHERE OtherRevenueID IN ('OR001', 'OR002', 'OR004', 'OR005', 'OR007');
UPDATE BUILD_FILE..tbCoOtherRevenue SET ORSection = 'MINOR', SectionID = 'PRC' WHERE OtherRevenueID IN ('OR003', 'OR006', 'OR008');
UPDATE BUILD_FILE..tbCoOtherRevenue SET ORSection = 'ROOM', SectionID = 'USE' WHERE OtherRevenueID IN ('OR009', 'OR010');
UPDATE BUILD_FILE..tbCoOtherRevenue SET RUV = 90 WHERE OtherRevenueID = 'OR001';
UPDATE BUILD_FILE..tbCoOtherRevenue SET RUV = 210 WHERE OtherRevenueID = 'OR002';
UPDATE BUILD_FILE..tbCoOtherRevenue SET RUV = 80 WHERE OtherRevenueID = 'OR003';
UPDATE BUILD_FILE..tbCoOtherRevenue SET RUV = 175 WHERE OtherRevenueID = 'OR004';
INSERT INTO BUILD_FILE..tbCoRUVFactor (RateClass, Factor) VALUES ('A', 200);
INSERT INTO BUILD_FILE..tbCoRUVFactor (RateClass, Factor) VALUES ('B', 220);
INSERT INTO BUILD_FILE..tbCoRUVFactor (RateClass, Factor) VALUES ('C', 250);
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OR', 'OR', '1', '4010');
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OR', 'OR', '2', '4011');
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OR', 'OR', '3', '4012');
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OR', 'ERM', '1', '4020');
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OM', 'OR', '1', '4110');
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OM', 'OR', '2', '4111');
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OS', 'OR', '1', '4210');
INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentCode, Kind, ARCode) VALUES ('OS', 'OR', '2', '4211');
INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D001', 'A', 15000);
INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D001', 'B', 18000);
INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D001', 'C', 22000);
INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D002', 'A', 8000);
INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D002', 'B', 9500);
INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D003', 'A', 17500);
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Status, Amount) VALUES ('D001', 1, 15000);
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Status, Amount) VALUES ('D002', 0, 8000);
INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Status, Amount) VALUES ('D003', 1, 0);
INSERT INTO INVENTORY..tbInvPackage (packageid, Description, RateA, RateB, RateC, RateD, RateE) VALUES ('PKG01', 'Normal delivery package', 25000, 28000, 32000, 36000, 40000);
INSERT INTO INVENTORY..tbInvPackage (packageid, Description, RateA, RateB, RateC, RateD, RateE) VALUES ('PKG02', 'Caesarean section package', 65000, 70000, 78500.5, 85000, NULL);
INSERT INTO INVENTORY..tbInvPackage (packageid, Description, RateA, RateB, RateC, RateD, RateE) VALUES ('PKG03', 'Cataract package', 1500, 1650, 1800, 1950, 2100);
INSERT INTO INVENTORY..tbInvSwitch (IDKey, KeyValue, Description) VALUES ('89', 1, 'Price drugs and supplies by the room class of the admission');
