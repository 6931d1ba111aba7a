-- Nuclear medicine results, read as the other imaging results are.
CREATE TABLE RADIOLOGY..tbNucResult (
    ResultID IDENTITY,
    Requestnum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    RadCode TEXT,
    Interpretation TEXT
);
CREATE INDEX ix_tbNucResult_IdNum ON RADIOLOGY..tbNucResult (IdNum, ResultID);
