-- The fluid intake and output sheet: one row per admission, day and shift (0-2 the three shifts, 3 the
-- 24 hours). The seven measurements are kept as the nurse typed them.
CREATE TABLE STATION..tbNurseFluid (
    IDNum TEXT NOT NULL,
    DateEntered DATETIME NOT NULL,
    Shift INTEGER NOT NULL,
    Oral TEXT,
    Parenteral TEXT,
    InputTotal TEXT,
    Urine TEXT,
    Drainage TEXT,
    Others TEXT,
    OutputTotal TEXT,
    NurseID TEXT,
    Transdate DATETIME,
    Hostname TEXT,
    PRIMARY KEY (IDNum, DateEntered, Shift)
);
