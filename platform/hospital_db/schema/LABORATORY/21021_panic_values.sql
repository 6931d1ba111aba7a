-- Laboratory results outside the panic limits, for the station whose patient they belong to; ReadDate
-- stays empty until a nurse of that station has read the value.
CREATE TABLE LABORATORY..tbLBPanicValues (
    PanicID IDENTITY,
    RequestNum INTEGER,
    IdNum TEXT NOT NULL,
    HospNum TEXT,
    LabExamID TEXT NOT NULL,
    Result TEXT NOT NULL,
    ResultDate DATETIME NOT NULL,
    StationID TEXT NOT NULL,
    ReadBy TEXT,
    ReadDate DATETIME
);
CREATE INDEX ix_tbLBPanicValues_Station ON LABORATORY..tbLBPanicValues (StationID, ReadDate);
