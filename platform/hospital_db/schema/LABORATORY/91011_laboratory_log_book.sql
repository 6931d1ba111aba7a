-- The laboratory's results, one row per examination of a request: the section that did it, the charge
-- slip (Reference) it was charged under, and whether the station has printed it (PrintedByStation "Y").
-- The values of a result stand beside it, one row per value.
CREATE TABLE LABORATORY..tbLabSection (
    LabSectionID TEXT PRIMARY KEY,
    SectionName TEXT NOT NULL
);

CREATE TABLE LABORATORY..TBLABLOGBOOK (
    LogBookID IDENTITY,
    RequestNum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    LabExamID TEXT NOT NULL,
    LabSectionID TEXT,
    Resultdate DATETIME,
    Reference TEXT,
    PrintedByStation TEXT
);
CREATE INDEX ix_TBLABLOGBOOK_IdNum ON LABORATORY..TBLABLOGBOOK (IdNum, LogBookID);
CREATE INDEX ix_TBLABLOGBOOK_RequestNum ON LABORATORY..TBLABLOGBOOK (RequestNum);

CREATE TABLE LABORATORY..tbLabResultValue (
    ValueID IDENTITY,
    LogBookID INTEGER NOT NULL,
    Parameter TEXT NOT NULL,
    ResultValue TEXT,
    Unit TEXT,
    NormalValues TEXT
);
CREATE INDEX ix_tbLabResultValue_LogBook ON LABORATORY..tbLabResultValue (LogBookID);
