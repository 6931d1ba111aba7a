-- What a Post Charges save records beside the charge itself: the patient type, room, requesting doctor,
-- AR code, package and mark-up of each log-book line (the second-operation tag comes with the mark-ups).
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN PatientType TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN RoomID TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN RequestDocID TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN RequestDocName TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN ARCode TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN PackageID TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN MarkUp FLOAT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN TransCode TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN ChargeType TEXT;
CREATE INDEX ix_tbNurseLogBook_Refnum ON STATION..tbNurseLogBook (Refnum, ItemID, IDNum);
CREATE INDEX ix_tbNurseLogBook_Station ON STATION..tbNurseLogBook (IDNum, StationID);

-- Oxygen tank readings charged by the station.
CREATE TABLE STATION..tbNurseOxygenMonitoring (
    OxygenID IDENTITY,
    IDNum TEXT NOT NULL,
    RefNum TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    InitialR FLOAT,
    LastR FLOAT,
    Quantity TEXT,
    Amount TEXT,
    TankNum TEXT,
    UserID TEXT,
    StationID TEXT,
    TransDate DATETIME NOT NULL
);
CREATE INDEX ix_tbNurseOxygenMonitoring_RefNum ON STATION..tbNurseOxygenMonitoring (RefNum);

-- A supervisor's approval of a changed price, one row per approved line.
CREATE TABLE STATION..tbNurseSupervisorTransaction (
    SupervisorTransID IDENTITY,
    IDNum TEXT NOT NULL,
    RevenueID TEXT,
    ItemID TEXT,
    SupervisorID TEXT,
    RefNum TEXT NOT NULL,
    TransactionName TEXT,
    ORSection TEXT,
    NewPrice TEXT,
    UserID TEXT,
    TransDate DATETIME NOT NULL
);
CREATE INDEX ix_tbNurseSupervisorTransaction_RefNum ON STATION..tbNurseSupervisorTransaction (RefNum);

-- The items of the packages posted on a slip, as the package held them when it was charged.
CREATE TABLE STATION..tbNursePackageItemsUnused (
    UnusedID IDENTITY,
    IDNum TEXT NOT NULL,
    PackageID TEXT,
    RevenueID TEXT,
    SummaryCode TEXT,
    Quantity TEXT,
    Amount TEXT,
    LocationID TEXT,
    UserID TEXT,
    RefNum TEXT NOT NULL,
    TransDate DATETIME NOT NULL
);
CREATE INDEX ix_tbNursePackageItemsUnused_RefNum ON STATION..tbNursePackageItemsUnused (RefNum);
