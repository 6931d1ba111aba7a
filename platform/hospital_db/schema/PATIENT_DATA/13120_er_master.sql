-- The emergency room's record of a visit: its ER number, how the visit ended (ERClassification, or the
-- ticked ER procedures ERClassID1 to ERClassID5), the referral, the discharge remarks and condition.
CREATE TABLE PATIENT_DATA..tbERMaster (
    ERMasterID IDENTITY,
    HospNum TEXT NOT NULL,
    IDNum TEXT NOT NULL,
    ERNum TEXT,
    ERClassification TEXT,
    ERClassID1 TEXT,
    ERClassID2 TEXT,
    ERClassID3 TEXT,
    ERClassID4 TEXT,
    ERClassID5 TEXT,
    ReasonofReferral TEXT,
    ReferredTo TEXT,
    DischargeRemarks TEXT,
    DateTimeTransferred DATETIME,
    DischargeCondition TEXT
);
CREATE INDEX ix_tbERMaster_Visit ON PATIENT_DATA..tbERMaster (IDNum, HospNum);

-- Who closed the visit with its discharge record.
ALTER TABLE PATIENT_DATA..tbOutPatient ADD COLUMN DischargedBy TEXT;

-- What was done to a visit's emergency profile, by whom and when (an admitting request withdrawn).
CREATE TABLE PATIENT_DATA..tbERProfileHistory (
    HistoryID IDENTITY,
    HospNum TEXT NOT NULL,
    IDNum TEXT NOT NULL,
    UserID TEXT,
    Remarks TEXT,
    TransDate DATETIME
);
CREATE INDEX ix_tbERProfileHistory_Visit ON PATIENT_DATA..tbERProfileHistory (IDNum);

-- The admission types that the admitting department offers.
CREATE TABLE PATIENT_DATA..tbAdmissionType (
    AdmissionTypeID TEXT PRIMARY KEY,
    AdmissionType TEXT NOT NULL
);
