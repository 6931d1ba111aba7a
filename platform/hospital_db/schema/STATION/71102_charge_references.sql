-- The charge reference a department charged directly takes for one order save, drawn before the save's
-- lines so that each line is written with it: kept per user and workstation until the department's
-- charging of the save.
CREATE TABLE STATION..tbNurse_ChargeReference (
    UserID TEXT NOT NULL,
    Workstation TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    RefNum TEXT NOT NULL,
    WithToInclude BIT NOT NULL,
    PRIMARY KEY (UserID, Workstation, RevenueID)
);
