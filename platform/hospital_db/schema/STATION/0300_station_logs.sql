-- The station log: one row per significant action, only ever inserted.
CREATE TABLE STATION..tbStationLogs (
    StationLogID IDENTITY,
    Idnum TEXT,
    Transdate DATETIME NOT NULL,
    Remarks TEXT,
    UserID TEXT,
    Hostname TEXT,
    StationID TEXT
);
CREATE INDEX ix_tbStationLogs_Transdate ON STATION..tbStationLogs (Transdate);
CREATE INDEX ix_tbStationLogs_UserID ON STATION..tbStationLogs (UserID, Transdate);
