-- Searches compare folded text (FOLDED: lower case in every script); these indexes serve the patient
-- list's last-name search in its order, and the patient pick list's hospital-number prefix.
CREATE INDEX ix_tbMaster_FoldedName ON PATIENT_DATA..tbMaster (FOLDED(LastName), FirstName, MiddleName, HospNum);
CREATE INDEX ix_tbMaster_FoldedHospNum ON PATIENT_DATA..tbMaster (FOLDED(HospNum));
