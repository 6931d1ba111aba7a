-- The rows a radiology result report prints from, staged for one user (UserID) and admission (AdmNum)
-- by the radiology print procedure; the next print of that user and admission replaces them.
CREATE TABLE RADIOLOGY..tbRadioResult (
    RadioResultID IDENTITY,
    UserID TEXT NOT NULL,
    AdmNum TEXT NOT NULL,
    PatientName TEXT,
    HospNum TEXT,
    AttendingDoctor TEXT,
    ExamName TEXT,
    CivilStatus TEXT,
    Age TEXT,
    Sex TEXT,
    XrayNum TEXT,
    RoomID TEXT,
    TransDate TEXT,
    Interpretation TEXT,
    Radiologist TEXT,
    Address TEXT,
    TelNum TEXT,
    FilmNum TEXT,
    ControlNum TEXT,
    Radiologist2 TEXT,
    Remarks TEXT,
    Reserved TEXT,
    RadCode TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    StagedAt DATETIME
);
CREATE INDEX ix_tbRadioResult_User ON RADIOLOGY..tbRadioResult (UserID, AdmNum);
