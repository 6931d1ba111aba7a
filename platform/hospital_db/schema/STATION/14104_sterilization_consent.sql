-- The consent for a sterilization procedure: one row per admission, replaced whole by each save.
-- "Procedure" is quoted wherever it is named, being a reserved word of SQL.
CREATE TABLE STATION..tbSterilizationConsent (
    IDnum TEXT PRIMARY KEY,
    "Procedure" TEXT,
    Witness TEXT,
    Authorized TEXT,
    ConsentingSpouse TEXT,
    Transdate DATETIME,
    HostName TEXT,
    UserID TEXT
);
