-- What the service entry of the charge screens reads beside the catalogue: whether a service may be
-- charged to a cash-basis patient, the items of each package, and the operating-room procedures a
-- charged procedure is tagged with.
ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN Unrestricted BIT;

CREATE TABLE BUILD_FILE..tbCoPackageItems (
    PackageItemID IDENTITY,
    PackageID TEXT NOT NULL,
    RevenueID TEXT,
    SummaryCode TEXT,
    ItemID TEXT NOT NULL,
    Quantity FLOAT,
    Amount MONEY,
    LocationID TEXT
);
CREATE INDEX ix_tbCoPackageItems_PackageID ON BUILD_FILE..tbCoPackageItems (PackageID);

CREATE TABLE BUILD_FILE..tbCoORProcedures (
    ItemID TEXT PRIMARY KEY,
    ItemName TEXT NOT NULL
);
