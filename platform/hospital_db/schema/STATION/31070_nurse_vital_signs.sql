-- The vital-sign readings of an admission, one row per reading. TRANSDATE and NInitial are those of the
-- save that wrote the reading last; Remarks and Remarks2 keep the status texts the save hands over.
CREATE TABLE STATION..tbNurseVitalSigns (
    TransNum IDENTITY,
    IDNUM TEXT NOT NULL,
    TRANSDATE DATETIME NOT NULL,
    BP TEXT,
    TEMPERATURE TEXT,
    PULSERATE TEXT,
    RESPRATE TEXT,
    O2Sat TEXT,
    NInitial TEXT,
    Protocol TEXT,
    ProcItemID TEXT,
    Remarks TEXT,
    Remarks2 TEXT,
    ScheduleTime DATETIME
);
CREATE INDEX ix_tbNurseVitalSigns_IdNum ON STATION..tbNurseVitalSigns (IDNUM, TRANSDATE);

-- The latest reading of each admission under monitoring, which the ward's monitor shows.
CREATE TABLE STATION..tbNurseMonitorMarker (
    IdNum TEXT PRIMARY KEY,
    BP TEXT,
    TEMPERATURE TEXT,
    PULSERATE TEXT,
    RESPRATE TEXT,
    UserID TEXT,
    Protocol TEXT,
    ProcItemID TEXT,
    Status TEXT,
    LastReading DATETIME NOT NULL
);
