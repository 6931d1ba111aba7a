-- The nurses' free-text notes of an admission. Transdate is the moment the note is about, chosen by the
-- nurse; UserID is its author, which an update leaves as it is.
CREATE TABLE STATION..tbNurseNotes (
    TransNum IDENTITY,
    IdNum TEXT NOT NULL,
    Transdate DATETIME NOT NULL,
    Dayshift TEXT,
    Notes TEXT,
    UserID TEXT,
    StationID TEXT
);
CREATE INDEX ix_tbNurseNotes_IdNum ON STATION..tbNurseNotes (IdNum, Transdate);

-- The station's nursing shifts; Status "1" marks a shift in use.
CREATE TABLE STATION..tbNurseShifts (
    ShiftID IDENTITY,
    Shift TEXT NOT NULL,
    Status TEXT
);
