-- The station reports the chart lists; RecordStatus 1 lists a report.
CREATE TABLE STATION..tbNurse_ReportList (
    ReportType TEXT PRIMARY KEY,
    ReportName TEXT NOT NULL,
    RecordStatus INTEGER NOT NULL DEFAULT 1
);

-- The discharged list as STATION..Nurse_dischargeList prepares it: each preparation under a run key
-- of its own, so that workstations printing at the same time never read each other's rows.
CREATE TABLE STATION..tbNurseDischargeList (
    RunKey BIGINT NOT NULL,
    StationCode TEXT NOT NULL,
    DischargeDate DATE NOT NULL,
    PreparedAt DATETIME NOT NULL,
    IDNum TEXT NOT NULL,
    HospNum TEXT,
    PatientName TEXT,
    RoomID TEXT,
    AdmDate DATETIME,
    DcrDate DATETIME,
    DoctorName TEXT,
    DischargedBy TEXT,
    PRIMARY KEY (RunKey, IDNum)
);
CREATE INDEX ix_tbNurseDischargeList_Prepared ON STATION..tbNurseDischargeList (PreparedAt);

-- The next run key of a station report's preparation, one row.
CREATE TABLE STATION..tbNurseReportRun (
    CounterID INTEGER PRIMARY KEY,
    NextRun BIGINT NOT NULL
);
INSERT INTO STATION..tbNurseReportRun (CounterID, NextRun) VALUES (1, 1);
