-- One row per use of the piped supply of an admission: STATUS 1 from switching it on until it is
-- switched off. An admission has at most one supply on, whichever workstation switched it on.
CREATE TABLE STATION..tbopenclosetank (
    TankID IDENTITY,
    IDNUM TEXT NOT NULL,
    HospNum TEXT,
    StationID TEXT,
    ItemID TEXT,
    STATUS BIT NOT NULL DEFAULT 1,
    openingtime DATETIME NOT NULL,
    closingtime DATETIME,
    ChargeSlip TEXT,
    Amount MONEY,
    OpenedBy TEXT,
    ClosedBy TEXT
);
CREATE UNIQUE INDEX ux_tbopenclosetank_On ON STATION..tbopenclosetank (IDNUM) WHERE STATUS = 1;
