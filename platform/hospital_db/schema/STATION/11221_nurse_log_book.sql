-- The station's ledger of charges and requests. RecordStatus stays empty until billing takes the
-- charge up.
CREATE TABLE STATION..tbNurseLogBook (
    LogBookID IDENTITY,
    IDNum TEXT NOT NULL,
    HospNum TEXT,
    TransDate DATETIME,
    RevenueID TEXT,
    ItemID TEXT,
    Description TEXT,
    Quantity FLOAT,
    Amount MONEY,
    Refnum TEXT,
    UserID TEXT,
    StationID TEXT,
    RecordStatus TEXT
);
CREATE INDEX ix_tbNurseLogBook_IDNum ON STATION..tbNurseLogBook (IDNum, RecordStatus);
