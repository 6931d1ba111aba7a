-- The demo hospital's exam flags, laboratory specimens and a few requests of its admissions.
UPDATE BUILD_FILE..tbCoLabExam SET Stat = 'Y' WHERE LabExamID = 'LB005';
UPDATE BUILD_FILE..tbCoLabExam SET Stat = 'Y', Isprocedure = 1, Openquantity = 1, MaxQty = 4 WHERE LabExamID = 'LB008';
UPDATE BUILD_FILE..tbCoLabExam SET Stat = 'N' WHERE LabExamID IN ('LB002', 'LB003');
UPDATE BUILD_FILE..tbCoLabExam SET FixRate = 'N' WHERE LabExamID = 'LB007';
UPDATE BUILD_FILE..tbCoXrayExam SET Isprocedure = 1, Openquantity = 1, MaxQty = 2 WHERE XrayExamID = 'XR003';
UPDATE BUILD_FILE..tbCoXrayExam SET Isprocedure = 1, Openquantity = 0, MaxQty = 3 WHERE XrayExamID = 'XR004';
UPDATE BUILD_FILE..tbCoUltraExam SET Isprocedure = 1, Openquantity = 1 WHERE UltraExamID = 'US002';
UPDATE BUILD_FILE..tbCoCTExam SET FixRate = 'Y' WHERE CTExamID = 'CT001';
UPDATE BUILD_FILE..tbCoCTExam SET FixRate = 'N' WHERE CTExamID = 'CT002';

INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Specimen) VALUES ('BLD', 'Whole blood (EDTA)');
INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Specimen) VALUES ('SER', 'Serum');
INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Specimen) VALUES ('PLS', 'Citrated plasma');
INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Specimen) VALUES ('URN', 'Urine, midstream');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB001', 'BLD');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB002', 'URN');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB003', 'SER');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB003', 'PLS');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB004', 'SER');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB006', 'PLS');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB007', 'SER');
INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('LB008', 'BLD');

INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, RevokeBy, RevokeDate, ToInclude) VALUES ('2612001', '100001', 'LB001', 'LB', 1, '2026-12-20 07:45:00.000', 'OR', '1001', NULL, NULL, NULL, NULL, NULL, 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, RevokeBy, RevokeDate, ToInclude) VALUES ('2612001', '100001', 'LB006', 'LB', 1, '2026-12-20 07:46:00.000', 'OR', '1001', NULL, NULL, NULL, NULL, NULL, 1);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, RevokeBy, RevokeDate, ToInclude) VALUES ('2612001', '100001', 'XR001', 'XR', 1, '2026-12-19 09:10:00.000', 'OR', '1001', 'X', 'RADTECH1', '2026-12-19 10:02:00.000', NULL, NULL, 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, RevokeBy, RevokeDate, ToInclude) VALUES ('2612002', '100002', 'US001', 'US', 1, '2026-12-18 14:00:00.000', 'OR', '1002', 'R', NULL, NULL, '1002', '2026-12-18 15:30:00.000', 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, RevokeBy, RevokeDate, ToInclude) VALUES ('2612003', '100003', 'LB004', 'LB', 1, '2026-12-19 22:15:00.000', 'ER', '2001', NULL, NULL, NULL, NULL, NULL, 0);
