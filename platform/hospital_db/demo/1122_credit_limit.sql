-- What billing has put on two admissions and what the station has posted that billing has not taken up:
-- Dela Cruz (2612001, credit line 50000) stands 1500 below the limit (the bill counts in whole units).
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612001', '2026-12-02 09:00:00.000', 'RM', '201', 'RB-0001', 14, 16800);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612001', '2026-12-03 10:15:00.000', 'OR', 'OR001', 'OR-0000101', 1, 18000);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612001', '2026-12-03 10:20:00.000', 'OM', 'MED001', 'OR-0000101', 10, 7200.50);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612004', '2026-12-20 13:00:00.000', 'RM', '204', 'RB-0002', 1, 1200);
INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID, RecordStatus) VALUES ('2612001', '100001', '2026-12-19 14:00:00.000', 'OR', 'OR009', 'Use of operating room, per hour', 2, 7000, 'OR-0000102', '1001', 'OR', '');
INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID, RecordStatus) VALUES ('2612001', '100001', '2026-12-19 14:05:00.000', 'OR', 'OR010', 'Recovery room, per hour', 1, 1200, 'OR-0000102', '1001', 'OR', 'R');
INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID, RecordStatus) VALUES ('2612001', '100001', '2026-12-03 10:15:00.000', 'OR', 'OR001', 'Appendectomy', 1, 18000, 'OR-0000101', '1001', 'OR', 'Y');
UPDATE STATION..tbNurseLogBook SET Amount = 6500 WHERE IDNum = '2612001' AND RecordStatus = '';
