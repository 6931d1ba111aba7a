-- The day's census of each station as PATIENT_DATA..sp_Adm_CensusByStation last counted it.
CREATE TABLE PATIENT_DATA..tbAdmCensusByStation (
    CensusDate DATE NOT NULL,
    StationID TEXT NOT NULL,
    InHouse INTEGER NOT NULL,
    Admitted INTEGER NOT NULL,
    Discharged INTEGER NOT NULL,
    PreparedAt DATETIME NOT NULL,
    PRIMARY KEY (CensusDate, StationID)
);

-- Every move of an admission from one room to another.
CREATE TABLE PATIENT_DATA..tbPatientRoomTransfer (
    TransferID IDENTITY,
    IDNum TEXT NOT NULL,
    TransferDate DATETIME NOT NULL,
    FromRoomID TEXT,
    ToRoomID TEXT NOT NULL,
    Reason TEXT,
    UserID TEXT
);
CREATE INDEX ix_tbPatientRoomTransfer_Date ON PATIENT_DATA..tbPatientRoomTransfer (TransferDate);
