-- The results of the departments outside radiology and the laboratory, one row per result of a
-- request, each read by admission. The heart station's log book also tells which report form the
-- result was written on (FormType, one letter) and, for a treadmill test, its protocol (TreadmillType).
CREATE TABLE CARDIO..tbHrtLogBook (
    LogBookID IDENTITY,
    RequestNum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    FormType TEXT,
    TreadmillType INTEGER,
    AttendingDoctorID TEXT,
    ReaderID TEXT,
    Findings TEXT,
    Impression TEXT
);
CREATE INDEX ix_tbHrtLogBook_RequestNum ON CARDIO..tbHrtLogBook (RequestNum);
CREATE INDEX ix_tbHrtLogBook_IdNum ON CARDIO..tbHrtLogBook (IdNum, LogBookID);

-- Pulmonary function results; FormType picks the printed form.
CREATE TABLE CARDIO..tbPulmoResult (
    ResultID IDENTITY,
    Requestnum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    RadCode TEXT,
    FormType TEXT,
    Interpretation TEXT
);
CREATE INDEX ix_tbPulmoResult_IdNum ON CARDIO..tbPulmoResult (IdNum, ResultID);

-- Neurology examinations (EEG, EMG and the like), filed by section and file number.
CREATE TABLE CARDIO..tbNeuroResult (
    ResultID IDENTITY,
    RequestNum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ExamCode TEXT,
    ExamName TEXT,
    RequestDate DATETIME,
    ChargeSlip TEXT,
    Section TEXT,
    FileNumber TEXT
);
CREATE INDEX ix_tbNeuroResult_IdNum ON CARDIO..tbNeuroResult (IdNum, ResultID);
