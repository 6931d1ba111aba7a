-- Results that an ancillary department has verified for a station's request and that wait to be printed
-- there; PrintedDate stays empty until the station prints them.
CREATE TABLE STATION..tbNurseResultsAutoPrint (
    AutoPrintID IDENTITY,
    RequestNum INTEGER,
    IdNum TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    StationID TEXT NOT NULL,
    VerifiedDate DATETIME NOT NULL,
    VerifiedBy TEXT,
    PrintedDate DATETIME,
    PrintedBy TEXT
);
CREATE INDEX ix_tbNurseResultsAutoPrint_Station ON STATION..tbNurseResultsAutoPrint (StationID, PrintedDate);
