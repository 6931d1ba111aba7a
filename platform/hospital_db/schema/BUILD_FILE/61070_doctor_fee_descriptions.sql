-- The doctors' professional fees are picked by what each fee is for.
ALTER TABLE BUILD_FILE..tbCoDoctorBill ADD COLUMN Description TEXT;
CREATE INDEX ix_tbCoDoctorBill_Description ON BUILD_FILE..tbCoDoctorBill (DoctorID, Description);
