-- The admissions poll looks up, for each booking waiting for it, the patient's admission still open; the
-- patients in the hospital are a few among years of admissions, so the index holds just theirs.
CREATE INDEX ix_tbPatient_InHospital ON PATIENT_DATA..tbPatient (HospNum, IDNum) WHERE DcrDate IS NULL;
