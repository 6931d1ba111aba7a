-- The folded description of a dialyzer as a column the server computes, indexed plainly.
DROP INDEX IF EXISTS HEMODIALYSIS..ix_tbHemoDialyzer_Description;
ALTER TABLE HEMODIALYSIS..tbHemoDialyzer
    ADD COLUMN FoldedDescription VARCHAR COLLATE "C" GENERATED ALWAYS AS (FOLDED(Description)) STORED;
CREATE INDEX ix_tbHemoDialyzer_Description ON HEMODIALYSIS..tbHemoDialyzer (FoldedDescription);
