-- The folded description of a dialyzer in a column of its own, indexed plainly, so that any SQLite
-- program can check and change the file (see PATIENT_DATA/0711).
DROP INDEX IF EXISTS ix_tbHemoDialyzer_Description;
ALTER TABLE HEMODIALYSIS..tbHemoDialyzer ADD COLUMN FoldedDescription VARCHAR;
UPDATE HEMODIALYSIS..tbHemoDialyzer SET FoldedDescription = FOLDED(Description);
CREATE INDEX ix_tbHemoDialyzer_Description ON HEMODIALYSIS..tbHemoDialyzer (FoldedDescription);
CREATE TRIGGER tr_tbHemoDialyzer_Unfolded AFTER UPDATE OF Description ON HEMODIALYSIS..tbHemoDialyzer
BEGIN
    UPDATE HEMODIALYSIS..tbHemoDialyzer SET FoldedDescription = NULL WHERE rowid = NEW.rowid;
END;
