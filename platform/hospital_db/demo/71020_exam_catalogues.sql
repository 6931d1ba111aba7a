-- The demo hospital's exam catalogues as the chart's order entry lists them: the common exams of the
-- laboratory, X-ray and ultrasound, a retired and a not-common exam in each, the exams of the department
-- pickers, and the departments of the other-departments list.
UPDATE BUILD_FILE..tbCoLabExam SET Status = 'A', Common = 'Y', Unrestricted = 1;
UPDATE BUILD_FILE..tbCoLabExam SET Unrestricted = 0 WHERE LabExamID = 'LB007';
UPDATE BUILD_FILE..tbCoLabExam SET Common = 'N' WHERE LabExamID = 'LB008';
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status, Common, Unrestricted) VALUES ('LB009', 'BLEEDING TIME', 'HEM', 120, 132, 150, 168, 192, 120, 144, 156, 180, 'I', 'Y', 1);
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status, Common, Unrestricted) VALUES ('LB010', 'SERUM POTASSIUM', 'CHM', 250, 275, 312, 350, 400, 250, 300, 325, 375, 'A', 'Y', 1);

UPDATE BUILD_FILE..tbCoXrayExam SET Status = 'A', Common = 'Y', Unrestricted = 1;
UPDATE BUILD_FILE..tbCoXrayExam SET Common = 'N' WHERE XrayExamID = 'XR004';
INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status, Common, Unrestricted) VALUES ('XR005', 'Chest lateral decubitus', 500, 550, 625, 700, 800, 500, 600, 650, 750, 'I', 'Y', 1);

UPDATE BUILD_FILE..tbCoUltraExam SET Status = 'A', Common = 'Y', Unrestricted = 1;
UPDATE BUILD_FILE..tbCoUltraExam SET Status = 'I' WHERE UltraExamID = 'US003';
INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status, Common, Unrestricted) VALUES ('US004', 'Transvaginal', 1600, 1760, 2000, 2240, 2560, 1600, 1920, 2080, 2400, 'A', 'N', 1);

UPDATE BUILD_FILE..tbCoCTExam SET Status = 'A', Unrestricted = 1;
INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status, Unrestricted) VALUES ('CT003', 'CT scan of the chest, plain', 6500, 7150, 8125, 9100, 10400, 6500, 7800, 8450, 9750, 'A', 0);
INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status, Unrestricted) VALUES ('CT004', 'CT myelography', 9000, 9900, 11250, 12600, 14400, 9000, 10800, 11700, 13500, 'I', 1);
UPDATE BUILD_FILE..tbCoHSExam SET Status = 'A';
INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, HSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES ('HS003', 'Treadmill stress test', 3000, 3300, 3750, 4200, 4800, 3000, 3600, 3900, 4500, 'A');
UPDATE BUILD_FILE..tbCoNucExam SET Status = 'A';
UPDATE BUILD_FILE..tbCoPTExam SET Status = 'A';
INSERT INTO BUILD_FILE..tbCoPTExam (PTExamID, PTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES ('PT003', 'Ultrasound therapy', 450, 495, 562, 630, 720, 450, 540, 585, 675, 'I');
UPDATE BUILD_FILE..tbCoRtsExam SET Status = 'A';
INSERT INTO BUILD_FILE..tbCoRtsExam (RTSExamID, RTSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, Status) VALUES ('RT003', 'Spirometry', 900, 990, 1125, 1260, 1440, 900, 1080, 1170, 1350, 'A');

INSERT INTO BUILD_FILE..tbCoAudioExam (AudioExamID, AudioExam, Status) VALUES ('AU001', 'Pure tone audiometry', 'A');
INSERT INTO BUILD_FILE..tbCoAudioExam (AudioExamID, AudioExam, Status) VALUES ('AU002', 'Tympanometry', 'A');
INSERT INTO BUILD_FILE..tbCoAudioExam (AudioExamID, AudioExam, Status) VALUES ('AU003', 'Speech audiometry', 'I');
INSERT INTO BUILD_FILE..tbCoNeuroExam (NeuroExamID, NeuroExam, Status) VALUES ('NE001', 'Electroencephalogram', 'A');
INSERT INTO BUILD_FILE..tbCoNeuroExam (NeuroExamID, NeuroExam, Status) VALUES ('NE002', 'Nerve conduction velocity', 'A');
INSERT INTO BUILD_FILE..tbCoNeuroExam (NeuroExamID, NeuroExam, Status) VALUES ('NE003', 'Electromyography', 'A');

INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('PT', 'Physical Therapy');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('CT', 'CT Scan');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('PA', 'Pulmonary');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('AU', 'Audiometry');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('NU', 'Nuclear Medicine');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('NE', 'Neurology');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('HS', 'Heart Station');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('MR', 'MRI');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('WC', 'Center for Women');
INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES ('EN', 'Endoscopy');
