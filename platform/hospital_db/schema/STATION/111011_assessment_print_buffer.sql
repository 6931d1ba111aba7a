-- The lines an assessment slip prints from, each row under its own assessment, so that workstations
-- printing at the same time never take or empty each other's.
CREATE TABLE STATION..tbORAssessPrint (
    PrintID IDENTITY,
    AssessNum TEXT NOT NULL,
    RevenueID TEXT,
    ItemID TEXT,
    Description TEXT,
    Quantity FLOAT,
    Amount MONEY
);
CREATE INDEX ix_tbORAssessPrint_AssessNum ON STATION..tbORAssessPrint (AssessNum);
