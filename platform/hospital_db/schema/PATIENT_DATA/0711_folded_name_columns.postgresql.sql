-- The folded last name and hospital number as columns the server computes, indexed plainly, as the
-- embedded database keeps them.
DROP INDEX IF EXISTS PATIENT_DATA..ix_tbMaster_FoldedName;
DROP INDEX IF EXISTS PATIENT_DATA..ix_tbMaster_FoldedHospNum;
ALTER TABLE PATIENT_DATA..tbMaster
    ADD COLUMN FoldedLastName VARCHAR COLLATE "C" GENERATED ALWAYS AS (FOLDED(LastName)) STORED,
    ADD COLUMN FoldedHospNum VARCHAR COLLATE "C" GENERATED ALWAYS AS (FOLDED(HospNum)) STORED;
CREATE INDEX ix_tbMaster_FoldedName ON PATIENT_DATA..tbMaster (FoldedLastName, FirstName, MiddleName, HospNum);
CREATE INDEX ix_tbMaster_FoldedHospNum ON PATIENT_DATA..tbMaster (FoldedHospNum);
