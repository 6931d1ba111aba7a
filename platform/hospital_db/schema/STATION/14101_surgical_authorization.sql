-- The patient's consent for a surgical operation: one row per admission, replaced whole by each save.
-- Texts are kept as typed. "Exception" is quoted wherever it is named, being a reserved word of SQL.
CREATE TABLE STATION..tbSurgicalAuthorization (
    IDNum TEXT PRIMARY KEY,
    Surgeon TEXT,
    "Exception" TEXT,
    Witness TEXT,
    DateSigned DATE,
    Reason TEXT,
    Representative TEXT,
    Relation TEXT,
    Transdate DATETIME,
    HostName TEXT,
    UserID TEXT,
    Operation TEXT
);
