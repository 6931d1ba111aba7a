-- The lines of the operating room's cash assessments as the cashier reads them: who and what was
-- assessed, by whom, at whose request, the clinical remarks and specimen, the official receipt once
-- the cashier has processed the assessment, and the revocation of a line not yet processed.
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN PatientName TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN UserID TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN RequestDocID TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN RequestDocName TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN Description TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN Remarks TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN Specimen TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN ORNumber TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN RevokeDate DATETIME;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN RevokedBy TEXT;
ALTER TABLE BILLING..tbCashAssessment ADD COLUMN RevokeRemarks TEXT;
CREATE INDEX ix_tbCashAssessment_IDNum ON BILLING..tbCashAssessment (IDNum, Refnum);
