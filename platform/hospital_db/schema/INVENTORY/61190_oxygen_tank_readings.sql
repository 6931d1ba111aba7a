-- Each recorded use of an oxygen tank: the item, the tank and its pressure in PSI before and after.
CREATE TABLE INVENTORY..tbCSROxygen (
    SequenceNumber IDENTITY,
    ItemID TEXT NOT NULL,
    TankNum TEXT NOT NULL,
    TransDate DATETIME NOT NULL,
    InitialR FLOAT,
    LastR FLOAT
);
CREATE INDEX ix_tbCSROxygen_Tank ON INVENTORY..tbCSROxygen (TankNum, ItemID, TransDate);
