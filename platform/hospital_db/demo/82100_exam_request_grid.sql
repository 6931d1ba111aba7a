-- What the exam request grid meets in the demo hospital: a laboratory procedure of up to five at once
-- (the other exams take one), and the MRI's and the women's centre's exams, which the grid finds among
-- the other revenue items of their sections.
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Isprocedure, Openquantity, MaxQty) VALUES ('LB061', 'Capillary blood glucose', 'CHM', 120, 132, 150, 168, 192, 110, 144, 156, 180, 1, 1, 5);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('MR001', 'MRI of the brain, plain', 'MR', 9000, 9900, 11250, 12600, 14400, 8500, 10800, 11700, 13500);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('MR002', 'MRI of the lumbar spine, with contrast', 'MR', 14000, 15400, 17500, 19600, 22400, 13000, 16800, 18200, 21000);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('WC001', 'Pelvic ultrasound', 'WC', 1200, 1320, 1500, 1680, 1920, 1100, 1440, 1560, 1800);
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('WC002', 'Screening mammography', 'WC', 1800, 1980, 2250, 2520, 2880, 1700, 2160, 2340, 2700);
