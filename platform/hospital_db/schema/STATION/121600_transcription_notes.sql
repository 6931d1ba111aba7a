-- The medicines a ward transcribed for the pharmacy, one row per line, the lines of one save under one
-- transcription number ("AS" and the billing counter's number; empty where the hospital keeps no
-- counter). Status: empty while pending, "REVOKED" once the ward revoked it, the pharmacy's charge
-- reference ("OR" and a number) once processed.
CREATE TABLE STATION..tbNurseTranscription (
    TransNum IDENTITY,
    HospNum TEXT,
    IdNum TEXT NOT NULL,
    PatientType TEXT,
    ItemID TEXT NOT NULL,
    Amount MONEY,
    Quantity FLOAT,
    DosageID TEXT,
    SectionID TEXT,
    TransDate DATETIME NOT NULL,
    RevenueID TEXT,
    RequestDocID TEXT,
    Reserved2 TEXT,
    UserID TEXT,
    Remarks TEXT,
    Description TEXT,
    StationID TEXT,
    Flag TEXT,
    IsGeneric TEXT,
    AssessNum TEXT,
    RoomID TEXT,
    Status TEXT,
    RevokedDate DATETIME
);
CREATE INDEX ix_tbNurseTranscription_IdNum ON STATION..tbNurseTranscription (IdNum, ItemID, AssessNum);
CREATE INDEX ix_tbNurseTranscription_AssessNum ON STATION..tbNurseTranscription (AssessNum);
