-- The hourly monitoring sheet: one row per admission, day and time of the sheet, written by
-- STATION..SaveHourlyMonitoringSheet and read, in the sheet's order, by
-- STATION..LoadHourlyMonitoringSheet. The cells are kept as typed.
CREATE TABLE STATION..tbHourlyMonitoringSheet (
    IDnum TEXT NOT NULL,
    "Date" DATETIME NOT NULL,
    TimeLabel TEXT NOT NULL,
    MainlineLA TEXT,
    MainlineRA TEXT,
    Drip1 TEXT,
    Drip2 TEXT,
    Drip3 TEXT,
    Drip4 TEXT,
    OralNGT TEXT,
    Urine TEXT,
    NGT TEXT,
    Drain1 TEXT,
    Drain2 TEXT,
    Others TEXT,
    Remarks TEXT,
    UserID TEXT,
    Transdate DATETIME,
    PRIMARY KEY (IDnum, "Date", TimeLabel)
);
