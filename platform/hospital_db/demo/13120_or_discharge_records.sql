-- The emergency records of the open emergency visits; the clinic visits have none.
INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification, ReasonofReferral, ReferredTo, DischargeRemarks) VALUES ('100037', '2615002B', 'ER-0736', NULL, NULL, NULL, 'For observation');
INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification, ReasonofReferral, ReferredTo, DischargeRemarks) VALUES ('100040', '2615005B', 'ER-0739', '0', NULL, NULL, NULL);
INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification, ReasonofReferral, ReferredTo, DischargeRemarks, DateTimeTransferred) VALUES ('100043', '2615008B', 'ER-0742', '7', 'Needs a neurosurgeon', 'NORTHFIELD REGIONAL HOSPITAL', NULL, '2026-12-01 12:30:00.000');
-- Three earlier visits of the out-patient of 2615001B, so that Past Consultations lists four.
INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, OPDType, OPDStatus, RecordStatus, ERNum, PatientType, HowAdmittedID, DoctorID1, ServiceID1) VALUES ('2603101B', '100036', '2026-03-10 09:15:00.000', '2026-03-10 11:40:00.000', '2026-03-10 11:00:00.000', '100036', 'N', 'E', NULL, 'ER-0211', 'S', 'WI', 'D009', 'OBG');
INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, OPDType, OPDStatus, RecordStatus, ERNum, PatientType, HowAdmittedID, DoctorID1, ServiceID1) VALUES ('2606221B', '100036', '2026-06-22 14:05:00.000', '2026-06-22 16:00:00.000', '2026-06-22 15:30:00.000', '100036', 'O', 'E', NULL, NULL, 'S', 'AMB', 'D005', 'MED');
INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, OPDType, OPDStatus, RecordStatus, ERNum, PatientType, HowAdmittedID, DoctorID1, ServiceID1) VALUES ('2609183B', '100036', '2026-09-18 20:45:00.000', '2026-09-19 01:10:00.000', '2026-09-19 00:30:00.000', '100036', 'O', 'E', NULL, 'ER-0598', 'S', 'WI', 'D009', 'OBG');
INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, ChiefComplaints, ChiefComplaintID1, BriefHistory, Findings, Medications, Diagnosis1) VALUES ('2603101B', 'Fever', 'AA002', 'Fever for two days', 'Viral infection', 'Paracetamol 500 mg every 4 hours', 'J18.9');
INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, ChiefComplaints, ChiefComplaintID1, BriefHistory, Findings, Medications, Diagnosis1) VALUES ('2606221B', 'Abdominal pain', 'AA001', 'Pain after meals', 'Gastritis', 'Omeprazole 20 mg daily', 'K35.8');
INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, ChiefComplaints, ChiefComplaintID1, BriefHistory, Findings, Medications, Diagnosis1) VALUES ('2609183B', 'Wound on the leg', 'AA003', 'Cut on a fence', 'Lacerated wound, sutured', 'Cefalexin 500 mg every 6 hours', 'I10');
INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification) VALUES ('100036', '2603101B', 'ER-0211', '8');
INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, ERClassification) VALUES ('100036', '2609183B', 'ER-0598', '8');

-- The hospitals patients are referred to, the vessels whose crews the hospital serves, the insurer's
-- membership types and the admission types.
INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES ('H001', 'NORTHFIELD REGIONAL HOSPITAL');
INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES ('H002', 'NORTHFIELD CHILDREN''S HOSPITAL');
INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES ('H003', 'EASTBROOK MEDICAL CENTER');
INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES ('H004', 'RIVERSIDE HEART INSTITUTE');
INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES ('H005', 'WESTMONT GENERAL HOSPITAL');
INSERT INTO BUILD_FILE..tbCoVessel (vesselcode, vesselname) VALUES ('V01', 'MV NORTHERN STAR');
INSERT INTO BUILD_FILE..tbCoVessel (vesselcode, vesselname) VALUES ('V02', 'MV LAKEVIEW PRIDE');
INSERT INTO BUILD_FILE..tbCoVessel (vesselcode, vesselname) VALUES ('V03', 'MT RIVERSIDE');
INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES ('M', 'MEMBER', 1);
INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES ('D', 'DEPENDENT', 1);
INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES ('I', 'INDIGENT MEMBER', 1);
INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES ('S', 'SPONSORED MEMBER', 0);
INSERT INTO PATIENT_DATA..tbAdmissionType (AdmissionTypeID, AdmissionType) VALUES ('1', 'REGULAR');
INSERT INTO PATIENT_DATA..tbAdmissionType (AdmissionTypeID, AdmissionType) VALUES ('2', 'EMERGENCY');
INSERT INTO PATIENT_DATA..tbAdmissionType (AdmissionTypeID, AdmissionType) VALUES ('3', 'DAY SURGERY');
