-- The departments whose charges billing has put on cash basis for an admission or visit, beyond the
-- departments that carry a charge flag of their own on the admission: one row per department.
CREATE TABLE BILLING..tbCashBasisDepartment (
    IDNum TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    PlacedBy TEXT,
    PlacedDate DATETIME,
    PRIMARY KEY (IDNum, RevenueID)
);
