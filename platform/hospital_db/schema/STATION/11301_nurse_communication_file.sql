-- The items that the stations request of the ancillary departments, one row each: pending while
-- RecordStatus is empty, "X" once the department has processed it, "R" once it was revoked. ToInclude
-- marks a laboratory request to be done on a sample already taken.
CREATE TABLE STATION..tbNurseCommunicationFile (
    RequestNum IDENTITY,
    IdNum TEXT NOT NULL,
    HospNum TEXT,
    ItemID TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    Quantity FLOAT,
    RequestDate DATETIME NOT NULL,
    StationID TEXT,
    UserID TEXT,
    RecordStatus TEXT,
    ProcessBy TEXT,
    ProcessDate DATETIME,
    RevokeBy TEXT,
    RevokeDate DATETIME,
    ToInclude BIT
);
CREATE INDEX ix_tbNurseCommunicationFile_Item ON STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID);
