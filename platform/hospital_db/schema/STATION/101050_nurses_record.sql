-- The nurses' record of an operation: its description and other anaesthesiologists on the record's row,
-- and the sponge and instrument counts, one row per grid row (TYPE 1 the sponges, 2 the instruments,
-- needles and sutures), in the grid's order by RowNum.
ALTER TABLE STATION..tbORMasterFile ADD COLUMN OperationDescription TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN AnesOthers TEXT;

CREATE TABLE STATION..tbspongecount (
    SpongeCountID IDENTITY,
    Column1 TEXT,
    Column2 TEXT,
    Column3 TEXT,
    Column4 TEXT,
    Column5 TEXT,
    Column6 TEXT,
    Column7 TEXT,
    RowNum INTEGER NOT NULL,
    OPERATINGNUM INTEGER NOT NULL,
    IDNUM TEXT NOT NULL,
    TYPE INTEGER NOT NULL
);
CREATE INDEX ix_tbspongecount_record ON STATION..tbspongecount (OPERATINGNUM, IDNUM, TYPE, RowNum);
