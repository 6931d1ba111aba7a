-- What the department exam pickers meet in the demo hospital: a CT exam whose cash-basis flag was never
-- set and whose rate F is below its other rates, and the neurology exams' prices, which the price
-- procedure finds among the other revenue items.
INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status, Unrestricted) VALUES ('CT005', 'CT scan of the abdomen, with contrast', 8000, 8800, 10000, 11200, 12800, 7200, 9600, 10400, 12000, 'A', NULL);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('NE001', 'Electroencephalogram', 'NE', 2500, 2750, 3125, 3500, 4000, 2500, 3000, 3250, 3750);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('NE002', 'Nerve conduction velocity', 'NE', 3000, 3300, 3750, 4200, 4800, 3000, 3600, 3900, 4500);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('NE003', 'Electromyography', 'NE', 3500, 3850, 4375, 4900, 5600, 3500, 4200, 4550, 5250);
