-- What a request carries from the order basket, its log-book line and the charge reference its
-- department's direct charging gave it; PRINTGROUP takes the requests of one laboratory form together.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Amount MONEY;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Description TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN SectionID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Stat TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN SpecimenID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN PatientType TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RequestDocID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RequestDocName TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN TransplantID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN DialysisID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN AMPickUp INTEGER;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Portable INTEGER;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Reason TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RequestingDoctor TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN OnCall TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN ChargeRefNum TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN PRINTGROUP TEXT;
CREATE INDEX ix_tbNurseCommunicationFile_PrintGroup ON STATION..tbNurseCommunicationFile (PRINTGROUP);
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN RequestNum INTEGER;
CREATE INDEX ix_tbNurseLogBook_RequestNum ON STATION..tbNurseLogBook (RequestNum);

-- The laboratory lines of a user's last order save at one workstation, which its laboratory request
-- form prints. Two workstations saving under one user keep their rows apart.
CREATE TABLE STATION..tbNurse_StatRequest (
    StatRequestID IDENTITY,
    UserID TEXT NOT NULL,
    Workstation TEXT NOT NULL,
    IdNum TEXT,
    RequestNum INTEGER,
    ExamID TEXT,
    SpecimenID TEXT,
    SectionID TEXT,
    Stat TEXT,
    StationID TEXT,
    RequestDate DATETIME
);
CREATE INDEX ix_tbNurse_StatRequest_User ON STATION..tbNurse_StatRequest (UserID, Workstation, IdNum);

-- Every request of a user's last order save at one workstation, which its departments' direct
-- charging takes up; RefNum is the charge reference once charged.
CREATE TABLE STATION..tbNurse_DepartmentCharging (
    ChargingID IDENTITY,
    UserID TEXT NOT NULL,
    Workstation TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    RequestNum INTEGER NOT NULL,
    RefNum TEXT
);
CREATE INDEX ix_tbNurse_DepartmentCharging_User ON STATION..tbNurse_DepartmentCharging (UserID, Workstation, IdNum, RevenueID);

-- The charge references of the departments charged directly at the order save, one series each.
CREATE TABLE STATION..tbNurseDirectChargeCounter (
    RevenueID TEXT PRIMARY KEY,
    NextRefNum INTEGER NOT NULL
);
INSERT INTO STATION..tbNurseDirectChargeCounter (RevenueID, NextRefNum) VALUES ('LB', 1);
INSERT INTO STATION..tbNurseDirectChargeCounter (RevenueID, NextRefNum) VALUES ('XR', 1);
INSERT INTO STATION..tbNurseDirectChargeCounter (RevenueID, NextRefNum) VALUES ('US', 1);
INSERT INTO STATION..tbNurseDirectChargeCounter (RevenueID, NextRefNum) VALUES ('CT', 1);
INSERT INTO STATION..tbNurseDirectChargeCounter (RevenueID, NextRefNum) VALUES ('HS', 1);
