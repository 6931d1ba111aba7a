-- Stock locations: inventory type "P" for a pharmacy, "C" for central supply.
CREATE TABLE INVENTORY..tbInvLocation (
    LocationID TEXT PRIMARY KEY,
    Location TEXT NOT NULL,
    InventoryType TEXT
);

CREATE TABLE INVENTORY..tbInvGeneric (
    GenericID TEXT PRIMARY KEY,
    GenericName TEXT NOT NULL,
    ClassificationName TEXT
);
CREATE INDEX ix_tbInvGeneric_GenericName ON INVENTORY..tbInvGeneric (GenericName);

-- Drugs and supplies.
CREATE TABLE INVENTORY..tbInvMaster (
    ItemID TEXT PRIMARY KEY,
    ItemName TEXT NOT NULL,
    Description TEXT,
    GenericID TEXT,
    IsInactive BIT NOT NULL DEFAULT 0
);
CREATE INDEX ix_tbInvMaster_ItemName ON INVENTORY..tbInvMaster (ItemName);

-- What each location holds of an item, and its prices there.
CREATE TABLE INVENTORY..tbInvent (
    ItemID TEXT NOT NULL,
    LocationID TEXT NOT NULL,
    OnHand FLOAT NOT NULL DEFAULT 0,
    SellingPriceIn MONEY,
    SellingPriceOut MONEY,
    AverageCost MONEY,
    PRIMARY KEY (ItemID, LocationID)
);
CREATE INDEX ix_tbInvent_LocationID ON INVENTORY..tbInvent (LocationID);

-- In-patient prices of an item by the room class of the admission, where they differ.
CREATE TABLE INVENTORY..tbInvRoomClassRate (
    ItemID TEXT NOT NULL,
    RoomClassID TEXT NOT NULL,
    SellingPrice MONEY NOT NULL,
    PRIMARY KEY (ItemID, RoomClassID)
);

-- Every movement of stock to and back from a patient: MovementType 1 issues (a negative quantity
-- reverses an issue), 2 returns; TransType "C" posts, "D" revokes.
CREATE TABLE INVENTORY..tbInvStockcard (
    SequenceNumber IDENTITY,
    HospNum TEXT,
    IDNum TEXT,
    ItemId TEXT NOT NULL,
    TransDate DATETIME NOT NULL,
    RefNum TEXT,
    Quantity FLOAT NOT NULL,
    QuantityIssued FLOAT,
    Amount MONEY,
    UserID TEXT,
    DosageID TEXT,
    DoctorID TEXT,
    LocationID TEXT NOT NULL,
    RoomID TEXT,
    RevenueID TEXT,
    SummaryCode TEXT,
    PackageID TEXT,
    TransType TEXT,
    PatientType TEXT,
    MovementType INTEGER NOT NULL DEFAULT 1,
    CreditMemoNum TEXT,
    ReturnedBy TEXT
);
CREATE INDEX ix_tbInvStockcard_Charge ON INVENTORY..tbInvStockcard (IDNum, ItemId, RefNum);
CREATE INDEX ix_tbInvStockcard_CreditMemoNum ON INVENTORY..tbInvStockcard (CreditMemoNum);

-- The next credit-memo and adjustment-slip numbers, one row.
CREATE TABLE INVENTORY..tbInvCounter (
    CounterID INTEGER PRIMARY KEY,
    CreditMemo INTEGER NOT NULL,
    AdjustmentSlip INTEGER NOT NULL
);
INSERT INTO INVENTORY..tbInvCounter (CounterID, CreditMemo, AdjustmentSlip) VALUES (1, 1, 1);
