-- What the other departments' result reports print and what the heart station's hand-over reads and
-- writes. An examination of a heart-station package names the package's request in PackageRequestNum;
-- the package's own row has no form type.
ALTER TABLE CARDIO..tbHrtLogBook ADD COLUMN PackageRequestNum TEXT;
CREATE INDEX ix_tbHrtLogBook_Package ON CARDIO..tbHrtLogBook (IdNum, PackageRequestNum, LogBookID);

-- The ECG reading of a request as the heart station recorded it.
CREATE TABLE CARDIO..tbECGReading (
    ReadingID IDENTITY,
    RequestNum TEXT NOT NULL,
    rhythm TEXT,
    atrial TEXT,
    ventric TEXT,
    pwave TEXT,
    pr_inter TEXT,
    qrs TEXT,
    st_seg TEXT,
    twave TEXT,
    qt_inter TEXT,
    interpret TEXT,
    ExamTime TEXT,
    ResidentID TEXT,
    bp TEXT,
    WT TEXT
);
CREATE INDEX ix_tbECGReading_RequestNum ON CARDIO..tbECGReading (RequestNum, ReadingID);

-- The pulmonary reading of a request as the heart station recorded it.
CREATE TABLE CARDIO..tbPulmoReading (
    ReadingID IDENTITY,
    RequestNum TEXT NOT NULL,
    Transtime TEXT,
    Height TEXT,
    result TEXT
);
CREATE INDEX ix_tbPulmoReading_RequestNum ON CARDIO..tbPulmoReading (RequestNum, ReadingID);

-- The ECG and pulmonary results a station handed over with the patient's data, as it sent them.
CREATE TABLE CARDIO..tbNurseECGReport (
    ReportID IDENTITY,
    rhythm TEXT,
    atrial TEXT,
    ventric TEXT,
    pwave TEXT,
    pr_inter TEXT,
    qrs TEXT,
    st_seg TEXT,
    twave TEXT,
    qt_inter TEXT,
    interpret TEXT,
    PatientName TEXT,
    IdNum TEXT,
    Age TEXT,
    ResultDate TEXT,
    ExamTime TEXT,
    RoomID TEXT,
    AttendingDoctor TEXT,
    Cardiologist TEXT,
    ResidentID TEXT,
    bp TEXT,
    WT TEXT,
    SentAt DATETIME
);
CREATE INDEX ix_tbNurseECGReport_IdNum ON CARDIO..tbNurseECGReport (IdNum, ReportID);

CREATE TABLE CARDIO..tbNursePulmoReport (
    ReportID IDENTITY,
    PatientName TEXT,
    Age TEXT,
    Reserved TEXT,
    RoomID TEXT,
    Sex TEXT,
    AttendingDoctor TEXT,
    Transtime TEXT,
    Height TEXT,
    ResultDate TEXT,
    result TEXT,
    Cardiologist TEXT,
    IdNum TEXT,
    SentAt DATETIME
);
CREATE INDEX ix_tbNursePulmoReport_IdNum ON CARDIO..tbNursePulmoReport (IdNum, ReportID);

-- The blood-gas values of a pulmonary result, with the laboratory's normal values, in printed order.
CREATE TABLE CARDIO..tbPulmoABG (
    ValueID IDENTITY,
    Requestnum TEXT NOT NULL,
    Parameter TEXT,
    Value TEXT,
    Unit TEXT,
    NormalValues TEXT
);
CREATE INDEX ix_tbPulmoABG_Requestnum ON CARDIO..tbPulmoABG (Requestnum, ValueID);

-- A neurology study by its file number: the EEG's or EMG-NCV's record, and the nerve conduction and
-- needle examination values of an EMG-NCV study.
CREATE TABLE CARDIO..tbNeuroStudy (
    StudyID IDENTITY,
    FileNumber TEXT NOT NULL,
    HospNum TEXT,
    StudyDate DATETIME,
    History TEXT,
    Findings TEXT,
    Impression TEXT,
    NeurologistID TEXT
);
CREATE INDEX ix_tbNeuroStudy_FileNumber ON CARDIO..tbNeuroStudy (FileNumber, StudyID);

CREATE TABLE CARDIO..tbNCVData (
    NCVID IDENTITY,
    FileNumber TEXT NOT NULL,
    HospNum TEXT,
    Nerve TEXT,
    Site TEXT,
    Latency TEXT,
    Amplitude TEXT,
    Velocity TEXT
);
CREATE INDEX ix_tbNCVData_FileNumber ON CARDIO..tbNCVData (FileNumber, HospNum, NCVID);

CREATE TABLE CARDIO..tbEMGData (
    EMGID IDENTITY,
    FileNumber TEXT NOT NULL,
    HospNum TEXT,
    Muscle TEXT,
    Insertional TEXT,
    Spontaneous TEXT,
    MUAP TEXT,
    Recruitment TEXT
);
CREATE INDEX ix_tbEMGData_FileNumber ON CARDIO..tbEMGData (FileNumber, HospNum, EMGID);
