-- The ward nurse's pre-operative checklist: one row per admission, written whole by each save of
-- STATION..Nurse_SavePreOp. The answers, remarks, medicines and signatories are item lists (":;A:;B").
-- "Time" is quoted wherever it is named, being a keyword of SQL.
CREATE TABLE STATION..tbNursePreOp (
    IDNum TEXT PRIMARY KEY,
    Surgeon TEXT,
    Anesthesiologist TEXT,
    TimeSched TEXT,
    DateSched TEXT,
    Operation TEXT,
    Spiritual TEXT,
    ByWhom TEXT,
    YesNo TEXT,
    Remarks TEXT,
    Medicine TEXT,
    Dose TEXT,
    "Time" TEXT,
    Signs TEXT,
    UserID TEXT,
    Transdate DATETIME
);
