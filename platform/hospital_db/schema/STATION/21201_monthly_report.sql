-- The statistical report's counts: the operations of one period by procedure and category, kept per
-- period so that workstations preparing different months never touch each other's rows.
CREATE TABLE STATION..tbORMonthlyReport (
    DateFrom DATE NOT NULL,
    DateTo DATE NOT NULL,
    ProcedureID TEXT NOT NULL,
    Category TEXT NOT NULL,
    Cases INTEGER NOT NULL,
    PRIMARY KEY (DateFrom, DateTo, ProcedureID, Category)
);
