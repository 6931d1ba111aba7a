-- The patient master: one row per person, keyed by the hospital number.
CREATE TABLE PATIENT_DATA..tbMaster (
    HospNum TEXT PRIMARY KEY,
    LastName TEXT NOT NULL,
    FirstName TEXT,
    MiddleName TEXT,
    Sex TEXT,
    BirthDate DATE,
    BirthPlace TEXT,
    CivilStatusID TEXT,
    NationalityID TEXT,
    ReligionID TEXT,
    BloodType TEXT,
    HouseStreet TEXT,
    Barangay TEXT,
    Town TEXT,
    Province TEXT,
    SpouseName TEXT,
    FatherName TEXT,
    MotherName TEXT,
    AccountNum TEXT
);
CREATE INDEX ix_tbMaster_Name ON PATIENT_DATA..tbMaster (LastName, FirstName);

-- In-patient admissions. An admission is open while DcrDate is empty, and billed once BillingDate is set.
CREATE TABLE PATIENT_DATA..tbPatient (
    IDNum TEXT PRIMARY KEY,
    HospNum TEXT NOT NULL,
    AdmDate DATETIME NOT NULL,
    DcrDate DATETIME,
    BillingDate DATETIME,
    RoomID TEXT,
    AccountNum TEXT,
    AccountNumII TEXT,
    AdmittingDoctorID TEXT,
    AttendingDoctorID1 TEXT,
    AttendingDoctorID2 TEXT,
    HowAdmittedID TEXT,
    PrecautionID TEXT,
    isCVOR BIT NOT NULL DEFAULT 0,
    ResultID TEXT,
    DispositionID TEXT,
    DischargedBy TEXT,
    DischargeRoomID TEXT,
    DischargeDoctorID TEXT
);
CREATE INDEX ix_tbPatient_HospNum ON PATIENT_DATA..tbPatient (HospNum);
CREATE INDEX ix_tbPatient_DcrDate ON PATIENT_DATA..tbPatient (DcrDate);

-- Further data of an admission: package, diet, classification, and billing's per-department charge
-- flags (0 puts that department's charges on cash basis).
CREATE TABLE PATIENT_DATA..tbPatient2 (
    IDNum TEXT PRIMARY KEY,
    PackageID TEXT,
    PatientsMed BIT NOT NULL DEFAULT 0,
    transplantID TEXT,
    dialysisID TEXT,
    VIP BIT NOT NULL DEFAULT 0,
    PatientClass TEXT,
    AdmissionTypeID TEXT,
    DietID TEXT,
    DietRemarks TEXT,
    CreditLine MONEY,
    OkeyLab BIT NOT NULL DEFAULT 1,
    OkeyXray BIT NOT NULL DEFAULT 1,
    OkeyUltra BIT NOT NULL DEFAULT 1,
    OkeyPH BIT NOT NULL DEFAULT 1,
    OkeyCS BIT NOT NULL DEFAULT 1,
    OkeyCT BIT NOT NULL DEFAULT 1,
    OkeyPT BIT NOT NULL DEFAULT 1,
    OkeyHS BIT NOT NULL DEFAULT 1,
    OkeyRTS BIT NOT NULL DEFAULT 1,
    OkeyNU BIT NOT NULL DEFAULT 1,
    OkeyAU BIT NOT NULL DEFAULT 1,
    OkeyOR BIT NOT NULL DEFAULT 1,
    OkeyMammo BIT NOT NULL DEFAULT 1
);

CREATE TABLE PATIENT_DATA..tbPatientHistory (
    IDNum TEXT PRIMARY KEY,
    ChiefComplaint TEXT,
    AdmDiagnosis TEXT,
    AdmittingImpression TEXT,
    FinalDiagnosis TEXT,
    Procedures TEXT,
    BriefHistory TEXT,
    PhysicalExamination TEXT,
    Precautions TEXT,
    Height FLOAT,
    Weight FLOAT
);

-- Out-patient and emergency registrations; their numbers end in "B".
CREATE TABLE PATIENT_DATA..tbOutPatient (
    IDNum TEXT PRIMARY KEY,
    HospNum TEXT NOT NULL,
    AdmDate DATETIME NOT NULL,
    DcrDate DATETIME,
    BillingDate DATETIME,
    AccountNum TEXT,
    OPDType TEXT,
    OPDStatus TEXT,
    RecordStatus TEXT,
    ERNum TEXT,
    PatientType TEXT,
    PackageID TEXT,
    PrecautionID TEXT,
    isCVOR BIT NOT NULL DEFAULT 0,
    HowAdmittedID TEXT,
    DoctorID1 TEXT,
    DoctorID2 TEXT,
    DoctorID3 TEXT,
    DoctorID4 TEXT,
    DoctorID5 TEXT,
    ServiceID1 TEXT,
    ServiceID2 TEXT,
    ServiceID3 TEXT,
    ServiceID4 TEXT,
    ServiceID5 TEXT
);
CREATE INDEX ix_tbOutPatient_HospNum ON PATIENT_DATA..tbOutPatient (HospNum);
CREATE INDEX ix_tbOutPatient_DcrDate ON PATIENT_DATA..tbOutPatient (DcrDate);

-- The history of an out-patient visit; the diagnoses are ICD-10 codes.
CREATE TABLE PATIENT_DATA..tbOutpatientHistory (
    IDNum TEXT PRIMARY KEY,
    ChiefComplaints TEXT,
    ChiefComplaintID1 TEXT,
    ChiefComplaintID2 TEXT,
    ChiefComplaintID3 TEXT,
    BriefHistory TEXT,
    Findings TEXT,
    Medications TEXT,
    Precautions TEXT,
    Height FLOAT,
    Weight FLOAT,
    Diagnosis1 TEXT,
    Diagnosis2 TEXT,
    Diagnosis3 TEXT,
    Diagnosis4 TEXT,
    Diagnosis5 TEXT
);
