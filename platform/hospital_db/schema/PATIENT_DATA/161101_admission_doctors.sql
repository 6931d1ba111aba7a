-- The further attending and the referring doctors of an admission, beside its first two attending
-- doctors and its admitting doctor.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr3 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr4 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr5 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr6 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr7 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr8 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr9 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr10 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr11 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr12 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr13 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr14 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr15 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr16 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN AttendingDr17 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN ReferringDr TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN ReferringDr2 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN ReferringDr3 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN ReferringDr4 TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN ReferringDr5 TEXT;

-- Doctors who saw the patient during the stay without being named on the admission, in their order.
CREATE TABLE PATIENT_DATA..tbPatientAdditionalDoctor (
    AdditionalDoctorKey IDENTITY,
    IDNum TEXT NOT NULL,
    DoctorID TEXT
);
CREATE INDEX ix_tbPatientAdditionalDoctor_IDNum ON PATIENT_DATA..tbPatientAdditionalDoctor (IDNum, AdditionalDoctorKey);
