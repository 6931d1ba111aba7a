-- The pharmacy gives the admission the senior citizens' discount; Null where nobody said.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN PharmaSeniorDiscounted BIT;
