-- What the receivable update prices late charges with: a frozen section of the laboratory (LBS01) at a
-- rate for each price class A to I, the HMO rate of class A of it and of the laparoscopic cholecystectomy
-- (OR002), and the MRI's brain study (MR001) for the company rule. The classes
-- reach the patients by room (2612009 class B, 2612011 C, 2612017 D, 2612021 E), by the visit's rate
-- type (2615009B F, 2615007B G), by the HMO account (2615013B, and 2612025 in a class A room at the HMO
-- rate), by the emergency visit (2615008B, class I) and by nationality (2612017 is international);
-- 2615004B is an out-patient on a company account. The formulary is checked for the insurer's CF4
-- patients (Ondansetron 10006 and Tramadol 10007 are off it); Tramadol has no stock at the operating
-- room's pharmacy, which ORAllowZeroOnHand refuses once it is on. The after-time rate's STAT time frame
-- stays as configured (17:00 for 15 hours, 30%), applied once AutoORMarkUp is on in the nursing settings.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, SectionID, Unrestricted, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('LBS01', 'Frozen section, one specimen', 'LB', 'USE', 1, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800);
UPDATE BUILD_FILE..tbCoOtherRevenue SET SectionID = 'USE', Unrestricted = 1 WHERE OtherRevenueID = 'MR001';
INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) VALUES ('OR', 'OR002', 'A', 44000);
INSERT INTO BUILD_FILE..tbCoHMORate (DepartmentCode, ItemID, RateClass, HMORate) VALUES ('LB', 'LBS01', 'A', 950);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('MR', 'Magnetic Resonance Imaging', NULL, NULL);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'MR', 18);
INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, IsInternational) VALUES ('GBR', 'British', 1);
UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'GBR' WHERE HospNum = '100017';
UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'F' WHERE IDNum = '2615009B';
UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'G' WHERE IDNum = '2615007B';
UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'D' WHERE IDNum = '2615004B';
UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'C', AccountNum = 'C001' WHERE IDNum = '2615013B';
UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'B' WHERE IDNum = '2615008B';
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('EnableORHMORate', '1', 'HMO patients pay the HMO price class');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('ORHMORateByRoomClass', '1', 'HMO in-patients pay the HMO rate of their room class');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('CheckPNF', '1', 'Ask before charging a drug off the formulary');
