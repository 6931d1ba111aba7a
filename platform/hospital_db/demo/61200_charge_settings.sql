-- The mark-up settings, procedure tags and piped oxygen of the demo operating room: an inactive
-- adding mark-up beside the settings of the service entry, the piped oxygen item charged by the hour
-- with its supply on for one admission, and a delivery package charged to another.
INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) VALUES ('M05', 1000, 'Weekend call-in fee (no longer used)', 'I', '+');
UPDATE STATION..tbORMarkUpCounter SET NextMarkupNumber = 6;

INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, IsOpenCLose) VALUES ('OX010', 'Oxygen, piped, per hour', 'OX', 180, 190, 200, 210, 220, 180, 200, 210, 230, '1');
INSERT INTO STATION..tbopenclosetank (IDNUM, HospNum, StationID, ItemID, STATUS, openingtime, ChargeSlip, OpenedBy) VALUES ('2612002', '100002', 'OR', 'OX010', 1, '2026-12-26 07:30:00', 'C4100O', '1001');

INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, PackageID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '10001', '2026-12-20 10:15:00', 'C4110O', 10, 10, 55, '1001', '20', 'PH', 'PKG01', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, PackageID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '10003', '2026-12-20 10:15:00', 'C4110O', 2, 2, 480, '1001', '20', 'PH', 'PKG01', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, PackageID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '10002', '2026-12-20 10:15:00', 'C4110O', 1, 1, 95, '1001', '21', 'CS', 'PKG01', 'C', 'I', 1);
