-- The price list that health-maintenance organisations pay, by department, item and price class.
CREATE TABLE BUILD_FILE..tbCoHMORate (
    DepartmentCode TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    RateClass TEXT NOT NULL,
    HMORate MONEY,
    PRIMARY KEY (DepartmentCode, ItemID, RateClass)
);
