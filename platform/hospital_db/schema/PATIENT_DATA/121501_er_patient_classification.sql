-- The emergency room's classification of the visit's patient ("P" pay, else service).
ALTER TABLE PATIENT_DATA..tbERMaster ADD COLUMN patientclassification TEXT;
