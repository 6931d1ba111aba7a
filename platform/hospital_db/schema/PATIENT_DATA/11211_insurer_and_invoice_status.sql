-- Pricing and insurer status of admissions and visits: the special-patient code (0 none, 1 or 9
-- special), the out-patient rate type ("A" plain, "H" HMO), the national insurer's validated
-- membership, and the invoice that ends late charges to the account.
ALTER TABLE PATIENT_DATA..tbPatient2 ADD COLUMN isSpecial INTEGER;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN isSpecial INTEGER;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN RateType TEXT;
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN InvoiceDate DATETIME;
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN InvoiceDate DATETIME;
CREATE INDEX ix_tbPatient_AccountNum ON PATIENT_DATA..tbPatient (AccountNum);

CREATE TABLE PATIENT_DATA..tbPatientPHIC (
    IDNum TEXT PRIMARY KEY,
    MembershipNum TEXT,
    IsValidated BIT NOT NULL DEFAULT 0
);
