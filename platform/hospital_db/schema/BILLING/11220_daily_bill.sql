-- What billing has put on an in-patient account, one row per charge it took up.
CREATE TABLE BILLING..tbBillDailyBill (
    BillID IDENTITY,
    IDNum TEXT NOT NULL,
    TransDate DATETIME,
    RevenueID TEXT,
    ItemID TEXT,
    Refnum TEXT,
    Quantity FLOAT,
    Amount MONEY
);
CREATE INDEX ix_tbBillDailyBill_IDNum ON BILLING..tbBillDailyBill (IDNum);
CREATE INDEX ix_tbBillDailyBill_Refnum ON BILLING..tbBillDailyBill (Refnum);
