-- What the other departments' result reports of the demo's first admission print: a heart-station
-- package of three examinations (one on a form the chart has no report for), an ECG and a pulmonary
-- reading to hand over, the blood gases of the pulmonary result and the neurology studies.
INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, HSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('HS010', 'Cardiovascular work-up package', 6000, 6600, 7500, 8400, 9600, 6000, 7200, 7800, 9000);
INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, HSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('HS011', 'Pulmonary function test', 1200, 1320, 1500, 1680, 1920, 1200, 1440, 1560, 1800);

INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, AttendingDoctorID, ReaderID, Findings, Impression)
VALUES ('91104', '2612001', 'HS010', '2026-12-04 08:00:00.000', '2026-12-04 12:00:00.000', NULL, 'D001', 'D022', NULL, NULL);
INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, AttendingDoctorID, ReaderID, Findings, Impression, PackageRequestNum)
VALUES ('91105', '2612001', 'HS010', '2026-12-04 08:10:00.000', '2026-12-04 11:00:00.000', 'B', 'D001', 'D022', 'Abdominal aorta of normal calibre, 1.8 cm at its widest. No aneurysm, no mural thrombus.', 'Normal abdominal aorta.', '91104');
INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, AttendingDoctorID, ReaderID, Findings, Impression, PackageRequestNum)
VALUES ('91106', '2612001', 'HS010', '2026-12-04 08:40:00.000', '2026-12-04 11:30:00.000', 'X', 'D001', 'D022', 'Recorded on a form of the former system.', NULL, '91104');
INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, AttendingDoctorID, ReaderID, Findings, Impression, PackageRequestNum)
VALUES ('91107', '2612001', 'HS001', '2026-12-04 09:00:00.000', '2026-12-04 12:00:00.000', 'I', 'D001', 'D022', 'Sinus rhythm at 72 per minute. Normal axis.', 'Normal electrocardiogram.', '91104');

INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, AttendingDoctorID, ReaderID, Findings, Impression)
VALUES ('91108', '2612001', 'HS001', '2026-12-05 07:00:00.000', '2026-12-05 07:40:00.000', 'I', 'D001', 'E', 'Sinus tachycardia at 104 per minute.', 'Sinus tachycardia, otherwise normal.');
INSERT INTO CARDIO..tbECGReading (RequestNum, rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, interpret, ExamTime, ResidentID, bp, WT)
VALUES ('91108', 'Sinus tachycardia', '104', '104', 'Normal', '0.16', '0.08', 'Isoelectric', 'Upright', '0.34', 'Sinus tachycardia, otherwise normal ECG', '07:05 AM', NULL, '130/80', '58');
INSERT INTO CARDIO..tbHrtLogBook (RequestNum, IdNum, ItemCode, TransDate, ResultDate, FormType, AttendingDoctorID, ReaderID, Findings, Impression)
VALUES ('91109', '2612001', 'HS011', '2026-12-05 09:00:00.000', '2026-12-05 09:50:00.000', 'K', 'D001', 'R', 'FEV1/FVC 0.82.', 'Normal spirometry.');
INSERT INTO CARDIO..tbPulmoReading (RequestNum, Transtime, Height, result)
VALUES ('91109', '09:10 AM', '150', 'Normal spirometry; no obstruction, no restriction.');

INSERT INTO CARDIO..tbPulmoABG (Requestnum, Parameter, Value, Unit, NormalValues) VALUES ('91131', 'pH', '7.47', NULL, '7.35 - 7.45');
INSERT INTO CARDIO..tbPulmoABG (Requestnum, Parameter, Value, Unit, NormalValues) VALUES ('91131', 'pCO2', '31', 'mmHg', '35 - 45');
INSERT INTO CARDIO..tbPulmoABG (Requestnum, Parameter, Value, Unit, NormalValues) VALUES ('91131', 'pO2', '92', 'mmHg', '80 - 100');
INSERT INTO CARDIO..tbPulmoABG (Requestnum, Parameter, Value, Unit, NormalValues) VALUES ('91131', 'HCO3', '22', 'mmol/L', '22 - 26');
INSERT INTO CARDIO..tbPulmoABG (Requestnum, Parameter, Value, Unit, NormalValues) VALUES ('91131', 'O2 saturation', '97', '%', '95 - 100');

-- The EEG is filed under section A; the EMG-NCV study of the same admission under B.
UPDATE CARDIO..tbNeuroResult SET Section = 'A' WHERE RequestNum = '91141';
INSERT INTO CARDIO..tbNeuroResult (RequestNum, IdNum, ExamCode, ExamName, RequestDate, ChargeSlip, Section, FileNumber)
VALUES ('91142', '2612001', 'NE002', 'EMG-NCV, both lower extremities', '2026-12-03 09:00:00.000', 'NE-2612-0015', 'B', 'EMG-26-0031');
INSERT INTO CARDIO..tbNeuroStudy (FileNumber, HospNum, StudyDate, History, Findings, Impression, NeurologistID)
VALUES ('EEG-26-0144', '100001', '2026-12-02 15:30:00.000', 'One episode of syncope on the ward.', 'Posterior dominant rhythm of 10 Hz, reactive to eye opening. No epileptiform discharges.', 'Normal awake EEG.', 'D022');
INSERT INTO CARDIO..tbNeuroStudy (FileNumber, HospNum, StudyDate, History, Findings, Impression, NeurologistID)
VALUES ('EMG-26-0031', '100001', '2026-12-03 09:30:00.000', 'Numbness of both feet for three months.', 'Prolonged distal latencies of both peroneal and tibial nerves.', 'Mild sensorimotor polyneuropathy of the lower extremities.', 'D022');
INSERT INTO CARDIO..tbNCVData (FileNumber, HospNum, Nerve, Site, Latency, Amplitude, Velocity) VALUES ('EMG-26-0031', '100001', 'Peroneal (R)', 'Ankle', '6.1', '2.4', '39');
INSERT INTO CARDIO..tbNCVData (FileNumber, HospNum, Nerve, Site, Latency, Amplitude, Velocity) VALUES ('EMG-26-0031', '100001', 'Tibial (R)', 'Ankle', '6.4', '3.1', '38');
INSERT INTO CARDIO..tbEMGData (FileNumber, HospNum, Muscle, Insertional, Spontaneous, MUAP, Recruitment) VALUES ('EMG-26-0031', '100001', 'Tibialis anterior (R)', 'Normal', 'None', 'Normal', 'Full');
INSERT INTO CARDIO..tbEMGData (FileNumber, HospNum, Muscle, Insertional, Spontaneous, MUAP, Recruitment) VALUES ('EMG-26-0031', '100001', 'Gastrocnemius (R)', 'Normal', 'None', 'Polyphasic', 'Reduced');
