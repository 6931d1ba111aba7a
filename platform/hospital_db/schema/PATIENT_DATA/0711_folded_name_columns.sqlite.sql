-- The folded last name and hospital number live in columns of their own, indexed plainly: an index on
-- the program's folding function would leave the file to this program alone, as no other SQLite
-- program (the stock client's integrity check, VACUUM, an UPDATE, the restore of a dump) can evaluate
-- it. The program's connections keep the copies; a change made by another program empties them, and
-- the program folds the emptied ones again when it next opens the file.
DROP INDEX IF EXISTS ix_tbMaster_FoldedName;
DROP INDEX IF EXISTS ix_tbMaster_FoldedHospNum;
ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN FoldedLastName VARCHAR;
ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN FoldedHospNum VARCHAR;
UPDATE PATIENT_DATA..tbMaster SET FoldedLastName = FOLDED(LastName), FoldedHospNum = FOLDED(HospNum);
CREATE INDEX ix_tbMaster_FoldedName ON PATIENT_DATA..tbMaster (FoldedLastName, FirstName, MiddleName, HospNum);
CREATE INDEX ix_tbMaster_FoldedHospNum ON PATIENT_DATA..tbMaster (FoldedHospNum);
CREATE TRIGGER tr_tbMaster_Unfolded AFTER UPDATE OF LastName, HospNum ON PATIENT_DATA..tbMaster
BEGIN
    UPDATE PATIENT_DATA..tbMaster SET FoldedLastName = NULL, FoldedHospNum = NULL WHERE rowid = NEW.rowid;
END;
