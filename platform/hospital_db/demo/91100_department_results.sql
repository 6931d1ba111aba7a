-- The demo's first admission as the other departments report it: the heart station (an ECG, an
-- echocardiogram and a treadmill test of the modified Bruce protocol), rehabilitation medicine,
-- nuclear medicine, the pulmonary laboratory and neurology.
INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Affiliated) VALUES ('D022', 'Bautista', 'Leonardo', 'Sison', 'Cardiology', 1);
INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('MR001', 'MRI of the brain, plain', 12000, 13200, 15000, 16800, 19200, 12000, 14400, 15600, 18000);

INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, TreadmillType, AttendingDoctorID, ReaderID, Findings, Impression)
VALUES ('91101', '2612001', 'HS001', '2026-12-01 08:40:00.000', '2026-12-01 09:30:00.000', 'D', NULL, 'D001', 'D022', 'Sinus rhythm at 78 per minute. Normal axis. No ST-T changes.', 'Normal electrocardiogram.');
INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, TreadmillType, AttendingDoctorID, ReaderID, Findings, Impression)
VALUES ('91102', '2612001', 'HS002', '2026-12-02 10:00:00.000', '2026-12-02 11:20:00.000', 'A', NULL, 'D001', 'D022', 'Normal chamber dimensions. Ejection fraction 64%. No regional wall motion abnormality.', 'Normal 2D echocardiogram.');
INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, TreadmillType, AttendingDoctorID, ReaderID, Findings, Impression)
VALUES ('91103', '2612001', 'HS003', '2026-12-03 07:30:00.000', '2026-12-03 08:45:00.000', 'E', 2, 'D001', 'D022', 'Exercised 9 minutes on the modified Bruce protocol; 88% of the predicted heart rate. No chest pain.', 'Negative for inducible ischaemia.');

INSERT INTO PATIENT_DATA..tbPTResult (RefNum, RequestNum, IdNum, ItemCode, ResultDate, Result, InitialEvaluation, Endorsement)
VALUES ('PT-2612-007', '91111', '2612001', 'PT001', '2026-12-04 14:00:00.000', 'Good air entry after the session; productive cough.', NULL, 'Continue twice daily until discharge.');

INSERT INTO RADIOLOGY..tbNucResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, Interpretation)
VALUES ('91121', '2612001', 'NU001', '2026-12-02 13:00:00.000', '2026-12-03 09:00:00.000', 'D020', 'Normal-sized thyroid with homogeneous tracer uptake. No cold nodule.');

INSERT INTO CARDIO..tbPulmoResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, FormType, Interpretation)
VALUES ('91131', '2612001', 'RT002', '2026-12-01 09:00:00.000', '2026-12-01 09:25:00.000', 'D005', 'A', 'Compensated respiratory alkalosis; adequate oxygenation on room air.');

INSERT INTO CARDIO..tbNeuroResult (RequestNum, IdNum, ExamCode, ExamName, RequestDate, ChargeSlip, Section, FileNumber)
VALUES ('91141', '2612001', 'NE001', 'Electroencephalogram, routine', '2026-12-02 15:00:00.000', 'NE-2612-0012', 'EEG', 'EEG-26-0144');

INSERT INTO RADIOLOGY..tbobulresult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, XrayNum, ControlNum, Encoder, Interpretation)
VALUES ('91151', '2612001', 'US002', '2026-12-03 10:30:00.000', '2026-12-03 11:15:00.000', 'D020', 'OB-26-0027', 'C-26-1041', '1001', '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Uterus and adnexae unremarkable.\par}');

-- Later laboratory results of the first admission, so that its table by day spans four days of two
-- sections.
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91161', '2612001', 'LB001', '2026-12-02 06:30:00.000', 'LB-2612-0051', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91162', '2612001', 'LB003', '2026-12-03 06:30:00.000', 'LB-2612-0058', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91163', '2612001', 'LB001', '2026-12-04 06:30:00.000', 'LB-2612-0063', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91164', '2612001', 'LB004', '2026-12-04 06:45:00.000', 'LB-2612-0063', 'N');
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Hemoglobin', '13.1', 'g/dL', '13.5 - 17.5' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91161';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'WBC count', '11.6', 'x10^9/L', '4.5 - 11.0' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91161';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Glucose', '6.4', 'mmol/L', '3.9 - 6.1' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91162';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Hemoglobin', '13.6', 'g/dL', '13.5 - 17.5' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91163';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'WBC count', '9.2', 'x10^9/L', '4.5 - 11.0' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91163';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Creatinine', '91', 'umol/L', '62 - 115' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91164';
