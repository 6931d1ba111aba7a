-- Schedule numbers are 64-bit on every engine (an SQLite integer key already is); the number sequence
-- follows the column.
ALTER TABLE SCHEDULE..tbORScheduleDetails ALTER COLUMN TransNum TYPE BIGINT;
