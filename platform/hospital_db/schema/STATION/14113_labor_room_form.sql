-- The labor room admission note: one row per admission, written whole by each save of
-- STATION..SaveLRForm. Of the two moments only the one in use is kept; the other is Null.
CREATE TABLE STATION..tbLRForm (
    IDNum TEXT PRIMARY KEY,
    HospNum TEXT,
    Gravida TEXT,
    Para TEXT,
    DTAdmittedLR DATETIME,
    DTAdmittedDR DATETIME,
    NotifiedBy TEXT,
    ReceivedBy TEXT,
    UserID TEXT,
    Transdate DATETIME
);
