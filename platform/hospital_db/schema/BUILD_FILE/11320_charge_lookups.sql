-- What the charge screens look up to price and file a line: the operating room's section and
-- procedure class of its services with their relative units, the value of a unit per price class,
-- the accounts-receivable code of a revenue, doctors' rates and the doctors who bill fees.
ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN ORSection TEXT;
ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN SectionID TEXT;
ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN RUV FLOAT;

CREATE TABLE BUILD_FILE..tbCoRUVFactor (
    RateClass TEXT PRIMARY KEY,
    Factor MONEY NOT NULL
);

-- Kind 1 a new charge, 2 a revoked charge, 3 a late charge.
CREATE TABLE BUILD_FILE..tbCoARCode (
    RevenueID TEXT NOT NULL,
    DepartmentCode TEXT NOT NULL,
    Kind TEXT NOT NULL,
    ARCode TEXT NOT NULL,
    PRIMARY KEY (RevenueID, DepartmentCode, Kind)
);

CREATE TABLE BUILD_FILE..tbCoDoctorRate (
    DoctorID TEXT NOT NULL,
    RateClass TEXT NOT NULL,
    Amount MONEY,
    PRIMARY KEY (DoctorID, RateClass)
);

-- Status 1 while the doctor bills the fee.
CREATE TABLE BUILD_FILE..tbCoDoctorBill (
    DoctorBillID IDENTITY,
    DoctorID TEXT NOT NULL,
    Status INTEGER NOT NULL DEFAULT 1,
    Amount MONEY
);
CREATE INDEX ix_tbCoDoctorBill_DoctorID ON BUILD_FILE..tbCoDoctorBill (DoctorID);
