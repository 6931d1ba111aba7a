-- The lines a charge slip prints from, each row under its own slip.
CREATE TABLE STATION..tbORChargePrint (
    PrintID IDENTITY,
    ItemID TEXT,
    Amount MONEY,
    Quantity FLOAT,
    RevenueID TEXT,
    Description TEXT,
    StationID TEXT,
    ChargeSlip TEXT
);
CREATE INDEX ix_tbORChargePrint_ChargeSlip ON STATION..tbORChargePrint (ChargeSlip);
