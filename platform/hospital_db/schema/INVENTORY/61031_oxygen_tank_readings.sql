-- One row per recorded use of an oxygen tank; the next reading of the tank starts from its LastR.
CREATE TABLE INVENTORY..tbCSROxygen (
    CSROxygenID IDENTITY,
    ItemID TEXT NOT NULL,
    TankNum TEXT NOT NULL,
    TransDate DATETIME NOT NULL,
    InitialR FLOAT,
    LastR FLOAT,
    IDNum TEXT,
    RefNum TEXT,
    UserID TEXT
);
CREATE INDEX ix_tbCSROxygen_Tank ON INVENTORY..tbCSROxygen (TankNum, ItemID, TransDate);
