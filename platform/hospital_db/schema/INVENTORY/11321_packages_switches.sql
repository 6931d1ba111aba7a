-- Inventory packages with one rate per price class, and the inventory's switches by key.
CREATE TABLE INVENTORY..tbInvPackage (
    packageid TEXT PRIMARY KEY,
    Description TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY
);

CREATE TABLE INVENTORY..tbInvSwitch (
    IDKey TEXT PRIMARY KEY,
    KeyValue INTEGER,
    Description TEXT
);
CREATE INDEX ix_tbInvStockcard_RefNum ON INVENTORY..tbInvStockcard (RefNum);
