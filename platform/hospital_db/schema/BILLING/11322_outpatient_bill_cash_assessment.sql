-- Out-patient charges billing took up, and the cashier's assessments of cash-basis charges.
CREATE TABLE BILLING..tbBillOPDailyOut (
    BillID IDENTITY,
    IDNum TEXT NOT NULL,
    TransDate DATETIME,
    RevenueID TEXT,
    ItemID TEXT,
    Refnum TEXT,
    Quantity FLOAT,
    Amount MONEY
);
CREATE INDEX ix_tbBillOPDailyOut_Refnum ON BILLING..tbBillOPDailyOut (Refnum);

CREATE TABLE BILLING..tbCashAssessment (
    AssessmentID IDENTITY,
    IDNum TEXT,
    HospNum TEXT,
    TransDate DATETIME,
    RevenueID TEXT,
    ItemID TEXT,
    Refnum TEXT,
    Quantity FLOAT,
    Amount MONEY
);
CREATE INDEX ix_tbCashAssessment_Refnum ON BILLING..tbCashAssessment (Refnum);
