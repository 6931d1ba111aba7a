-- What the CDF summary reads of a patient's bill: each billing row's debit or credit, ledger group,
-- stock location and whether it came of a hemodialysis request; the patient's CDF entries and what has
-- been used of the fund, by hospital number.
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN DrCr TEXT;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN LGRP TEXT;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN LocationID TEXT;
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN hemorequest INTEGER;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN DrCr TEXT;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN LGRP TEXT;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN LocationID TEXT;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN hemorequest INTEGER;

CREATE TABLE BILLING..tbParsCDFTransaction (
    CDFID IDENTITY,
    hospnum TEXT NOT NULL,
    TransDate DATETIME,
    Amount MONEY,
    Remarks TEXT
);
CREATE INDEX ix_tbParsCDFTransaction_hospnum ON BILLING..tbParsCDFTransaction (hospnum);

CREATE TABLE BILLING..tbParsCDFUtilized (
    UtilizedID IDENTITY,
    hospnum TEXT NOT NULL,
    IDNum TEXT,
    TransDate DATETIME,
    Amount MONEY
);
CREATE INDEX ix_tbParsCDFUtilized_hospnum ON BILLING..tbParsCDFUtilized (hospnum);
