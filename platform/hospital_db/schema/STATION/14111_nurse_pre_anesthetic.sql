-- The first page of the pre-anaesthetic evaluation: one row per admission, written whole by each save
-- of STATION..Nurse_PreAnes. The answers, remarks and small figures are item lists.
CREATE TABLE STATION..tbNursePreAnesthetic (
    IDNum TEXT PRIMARY KEY,
    Surgeon TEXT,
    Anesthesiologist TEXT,
    TimeSched TEXT,
    DateSched TEXT,
    Operation TEXT,
    PreOperative TEXT,
    YesNo TEXT,
    Remarks TEXT,
    OtherBoxes TEXT,
    UserID TEXT,
    Transdate DATETIME
);
