-- What the patient list and the patient look-ups show: packages, executive packages, transplant and
-- dialysis codes, VIP and senior-citizen patients, precaution colours, consultations, former hospital
-- numbers, an open emergency admitting request and a doctor without a middle name.
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('PKG-ND', 'Normal Delivery Package');
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('PKG-CAT', 'Cataract Surgery Package');
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('PKG-APP', 'Appendectomy Package');
INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES ('EXEC-A', 'Executive Check-up A');
INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES ('EXEC-B', 'Executive Check-up B');

UPDATE PATIENT_DATA..tbPatient2 SET PackageID = 'PKG-ND' WHERE IDNum = '2612003';
UPDATE PATIENT_DATA..tbPatient2 SET PackageID = 'PKG-APP' WHERE IDNum = '2612008';
UPDATE PATIENT_DATA..tbPatient2 SET PackageID = 'EXEC-A', VIP = 1 WHERE IDNum = '2612009';
UPDATE PATIENT_DATA..tbPatient2 SET PackageID = 'EXEC-B' WHERE IDNum = '2612011';
UPDATE PATIENT_DATA..tbPatient2 SET transplantID = '1', dialysisID = '2' WHERE IDNum = '2612012';
UPDATE PATIENT_DATA..tbPatient2 SET transplantID = NULL, dialysisID = NULL WHERE IDNum = '2612014';
UPDATE PATIENT_DATA..tbPatient2 SET dialysisID = '1', PatientsMed = 1 WHERE IDNum = '2612017';
UPDATE PATIENT_DATA..tbOutPatient SET PackageID = 'PKG-CAT' WHERE IDNum = '2615007B';
UPDATE PATIENT_DATA..tbOutPatient SET PatientType = 'PAY' WHERE IDNum = '2615003B';
UPDATE PATIENT_DATA..tbOutPatient SET RecordStatus = 'R' WHERE IDNum = '2615010B';

INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color) VALUES ('1', 'Standard', '16777215');
INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color) VALUES ('2', 'Contact', '16711680');
INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color) VALUES ('3', 'Droplet', '65280');
INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color) VALUES ('4', 'Airborne', '255');
INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color) VALUES ('5', 'Fall Risk', '65535');
INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color) VALUES ('6', 'Bleeding', '8388736');
UPDATE PATIENT_DATA..tbPatient SET PrecautionID = '6' WHERE IDNum = '2612015';
UPDATE PATIENT_DATA..tbPatient SET PrecautionID = '9' WHERE IDNum = '2612018';
UPDATE PATIENT_DATA..tbPatient SET PrecautionID = NULL WHERE IDNum = '2612016';
UPDATE PATIENT_DATA..tbPatient SET isCVOR = 1 WHERE IDNum IN ('2612002', '2612019');
UPDATE PATIENT_DATA..tbOutPatient SET isCVOR = 1 WHERE IDNum = '2615001B';
UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'Contact precautions: MRSA' WHERE IDNum = '2612002';
UPDATE PATIENT_DATA..tbOutpatientHistory SET Precautions = 'Allergic to latex' WHERE IDNum = '2615003B';

INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES ('AA001', 'Abdominal pain');
INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES ('AA002', 'Fever');
INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES ('AA003', 'Wound');
INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES ('AA004', 'Follow-up after operation');
INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES ('AA005', 'Blurred vision');

INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, UserID, Affiliated) VALUES ('D013', 'Ilagan', 'Rafael', NULL, 'General Surgery', NULL, 1);
UPDATE BUILD_FILE..tbCoDoctor SET UserID = '1001' WHERE DoctorID = 'D001';
INSERT INTO BUILD_FILE..tbDBImage (TableName, FieldName, IDKey, Image) VALUES ('tbCoDoctor', 'Signature', '1001', NULL);

INSERT INTO doctors..Consultation (IdNum, DoctorID, ConsultationDate, ChiefComplaint) VALUES ('2612001', 'D001', '2026-12-01 09:00:00.000', 'Right lower quadrant pain');
INSERT INTO doctors..Consultation (IdNum, DoctorID, ConsultationDate, ChiefComplaint) VALUES ('2612001', 'D005', '2026-12-02 10:00:00.000', 'Fever after operation');
INSERT INTO doctors..Consultation (IdNum, DoctorID, ConsultationDate, ChiefComplaint) VALUES ('2615001B', 'D013', '2026-12-15 14:40:00.000', 'Abdominal pain');

UPDATE PATIENT_DATA..tbMaster SET OldHospNum = '0-88421' WHERE HospNum = '100007';
UPDATE PATIENT_DATA..tbMaster SET OldHospNum = '0-90117' WHERE HospNum = '100027';

INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDnum, RequestDate, RecordStatus) VALUES ('100037', '2615002B', '2026-12-01 09:10:00.000', NULL);
INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDnum, RequestDate, RecordStatus) VALUES ('100040', '2615005B', '2026-12-01 08:30:00.000', 'A');
