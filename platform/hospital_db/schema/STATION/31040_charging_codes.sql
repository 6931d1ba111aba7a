-- The departments a nurse station may charge (Purpose 'C') and the clinical departments it may assess
-- for cash (Purpose 'A'), in the order the station lists them.
CREATE TABLE STATION..tbNurseChargingCodes (
    StationID TEXT NOT NULL,
    Purpose TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    SortOrder INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (StationID, Purpose, RevenueID)
);
