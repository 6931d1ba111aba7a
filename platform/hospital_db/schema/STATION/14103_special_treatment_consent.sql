-- The patient's consent for a special treatment or procedure: one row per admission, replaced whole by
-- each save. MinorAge keeps the minor box as it stood at the save. "Procedure" is quoted wherever it is
-- named, being a reserved word of SQL.
CREATE TABLE STATION..tbSpecialTreatmentConsent (
    IDnum TEXT PRIMARY KEY,
    Doctor TEXT,
    "Procedure" TEXT,
    Witness TEXT,
    Reason TEXT,
    Representative TEXT,
    Relation TEXT,
    MinorAge TEXT,
    Transdate DATETIME,
    HostName TEXT,
    UserID TEXT
);
