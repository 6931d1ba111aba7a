-- The patient's general consent for treatment: one row per admission, replaced whole by each save.
CREATE TABLE STATION..tbConsentTreatment (
    IDNum TEXT PRIMARY KEY,
    Witness TEXT,
    DateSigned DATE,
    Reason TEXT,
    Representative TEXT,
    Relation TEXT,
    Transdate DATETIME,
    HostName TEXT,
    UserID TEXT
);
