-- The demo hospital's laboratory profiles.
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('LB100', 'Pre-operative panel', 'CHM', 1400, 1540, 1750, 1960, 2240, 1400, 1680, 1820, 2100);
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('LB101', 'Renal panel', 'CHM', 1000, 1100, 1250, 1400, 1600, 1000, 1200, 1300, 1500);
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID) VALUES ('LB100', 'LB001');
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID) VALUES ('LB100', 'LB002');
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID) VALUES ('LB100', 'LB003');
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID) VALUES ('LB100', 'LB005');
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID) VALUES ('LB100', 'LB006');
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID) VALUES ('LB101', 'LB004');
INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID) VALUES ('LB101', 'LB007');
