-- The discharge order of an admission as the station sends it: "S" preliminary, "F" final, "P" processing
-- sheet printed, "R", "Y" forwarded. Written only through stored procedures.
CREATE TABLE STATION..TBNURSEDISCHARGENOTICE (
    NoticeID IDENTITY,
    IDNUM TEXT NOT NULL,
    HOSPNUM TEXT,
    RECORDSTATUS TEXT,
    NOTICEDATE DATETIME,
    USERID TEXT
);
CREATE INDEX ix_TBNURSEDISCHARGENOTICE_IDNUM ON STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS);

-- The departments that have cleared an admission for discharge; ClearDate stays empty until they do.
CREATE TABLE STATION..tbNurseDepartmentClearance (
    IDNum TEXT NOT NULL,
    DepartmentCode TEXT NOT NULL,
    ClearDate DATETIME,
    ClearedBy TEXT,
    PRIMARY KEY (IDNum, DepartmentCode)
);
