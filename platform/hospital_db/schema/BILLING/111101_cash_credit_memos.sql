-- Billing's counters: the cash credit-memo advice series and the medicine transcription series, one
-- row, each the next number to give out. The transcription may have made the table already.
CREATE TABLE IF NOT EXISTS BILLING..tbAssessmentNum (
    CounterID IDENTITY,
    AssessmentNum BIGINT NOT NULL DEFAULT 1,
    CMAdvisenum BIGINT NOT NULL DEFAULT 1
);

-- The advice lines of the cash credit memos: the items of a receipt to be credited back, which the
-- cashier then processes. An item of a receipt is credited once.
CREATE TABLE BILLING..tbCashCMAdvise (
    AdviceID IDENTITY,
    ItemID TEXT NOT NULL,
    AdviseNum TEXT NOT NULL,
    ORNumber TEXT NOT NULL,
    PatientName TEXT,
    RevenueID TEXT NOT NULL,
    UnitPrice MONEY,
    Quantity FLOAT,
    Amount MONEY,
    UserID TEXT,
    TransDate DATETIME,
    ProcessedBy TEXT,
    ProcessedDate DATETIME
);
CREATE UNIQUE INDEX ux_tbCashCMAdvise_Item ON BILLING..tbCashCMAdvise (ORNumber, RevenueID, ItemID);
CREATE INDEX ix_tbCashCMAdvise_AdviseNum ON BILLING..tbCashCMAdvise (AdviseNum);
CREATE INDEX ix_tbCashAssessment_ORNumber ON BILLING..tbCashAssessment (IDNum, ORNumber);
