-- The folded description of a mark-up as a column the server computes, indexed plainly.
DROP INDEX IF EXISTS STATION..ix_tbORMarkUp_FoldedDescription;
ALTER TABLE STATION..tbORMarkUp
    ADD COLUMN FoldedDescription VARCHAR COLLATE "C" GENERATED ALWAYS AS (FOLDED(Description)) STORED;
CREATE INDEX ix_tbORMarkUp_FoldedDescription ON STATION..tbORMarkUp (FoldedDescription);
