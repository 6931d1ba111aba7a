-- Oxygen from tanks, priced per 100 PSI: tank 101 was used twice and now reads 1500, 102 was
-- emptied, 201 holds the small tanks' oxygen; 103 is new and has no reading yet.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Unrestricted) VALUES ('OX001', 'Oxygen, large tank (per 100 PSI)', 'OX', 200, 200, 220, 240, 260, 200, 220, 230, 250, 1);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Unrestricted) VALUES ('OX002', 'Oxygen, small tank (per 100 PSI)', 'OX', 150, 150, 165, 180, 195, 150, 165, 170, 185, 1);
INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ('OX001', '101', '2026-12-10 09:15:00.000', 2200, 1800);
INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ('OX001', '101', '2026-12-18 14:40:00.000', 1800, 1500);
INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ('OX001', '102', '2026-12-15 07:05:00.000', 2200, 0);
INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ('OX002', '201', '2026-12-19 11:30:00.000', 1000, 650);
