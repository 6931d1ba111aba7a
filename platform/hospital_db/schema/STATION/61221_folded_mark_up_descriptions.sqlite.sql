-- The folded description of a mark-up in a column of its own, indexed plainly, so that any SQLite
-- program can check and change the file (see PATIENT_DATA/0711).
DROP INDEX IF EXISTS ix_tbORMarkUp_FoldedDescription;
ALTER TABLE STATION..tbORMarkUp ADD COLUMN FoldedDescription VARCHAR;
UPDATE STATION..tbORMarkUp SET FoldedDescription = FOLDED(Description);
CREATE INDEX ix_tbORMarkUp_FoldedDescription ON STATION..tbORMarkUp (FoldedDescription);
CREATE TRIGGER tr_tbORMarkUp_Unfolded AFTER UPDATE OF Description ON STATION..tbORMarkUp
BEGIN
    UPDATE STATION..tbORMarkUp SET FoldedDescription = NULL WHERE rowid = NEW.rowid;
END;
