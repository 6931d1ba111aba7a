-- The diet orders posted from the stations, oldest first; the admission's current diet is the
-- latest one, kept in PATIENT_DATA..tbPatient2.
CREATE TABLE STATION..tbNurseDietOrder (
    DietOrderID IDENTITY,
    IDNum TEXT NOT NULL,
    HospNum TEXT,
    DietID TEXT NOT NULL,
    OrderDate DATETIME NOT NULL,
    Remarks TEXT,
    OrderedBy TEXT,
    ExtraMeal TEXT
);
CREATE INDEX ix_tbNurseDietOrder_IDNum ON STATION..tbNurseDietOrder (IDNum, OrderDate);
