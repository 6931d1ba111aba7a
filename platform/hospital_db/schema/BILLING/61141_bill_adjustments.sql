-- Billing adjustments of revoked stock issues: what the bill takes back, with the approving supervisor
-- and the reason.
CREATE TABLE BILLING..tbBillAdjustInfo (
    AdjustID IDENTITY,
    IDNum TEXT NOT NULL,
    RevenueID TEXT,
    ItemID TEXT,
    Amount MONEY,
    SupervisorID TEXT,
    Quantity FLOAT,
    RefNum TEXT,
    Remarks TEXT,
    TransDate DATETIME NOT NULL
);
CREATE INDEX ix_tbBillAdjustInfo_IDNum ON BILLING..tbBillAdjustInfo (IDNum, RefNum);
