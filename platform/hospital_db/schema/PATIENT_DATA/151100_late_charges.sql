-- Billing marks an account that takes charges after its bill was made; the receivable update clears the
-- mark in the save that posts them.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN LateCharges INTEGER NULL;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN LateCharges INTEGER NULL;
