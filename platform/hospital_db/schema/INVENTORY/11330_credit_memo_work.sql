-- The lines of a credit memo as the returns lay them out for its slip, kept per user, credit memo and
-- admission, so that two users preparing slips never touch each other's lines.
CREATE TABLE INVENTORY..tbInvCreditMemoWork (
    LineID IDENTITY,
    UserID TEXT NOT NULL,
    RefNum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    Description TEXT,
    Quantity FLOAT,
    Amount MONEY,
    ChargeSlip TEXT,
    QtyIssued INTEGER
);
CREATE INDEX ix_tbInvCreditMemoWork_Memo ON INVENTORY..tbInvCreditMemoWork (RefNum, IdNum, UserID);

-- Items on the national formulary list.
ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN IsPNF BIT;
