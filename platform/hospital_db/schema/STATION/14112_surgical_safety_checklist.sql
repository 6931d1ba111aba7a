-- The surgical safety checklist of the three phases: one row per admission, written whole by each
-- save of STATION..Nurse_SSC. ChkBoxes is an item list of the thirty boxes ("1" checked, "0" not).
CREATE TABLE STATION..tbORSSC (
    IDNum TEXT PRIMARY KEY,
    SurgeonSignIn TEXT,
    AnesthesiologistSignIn TEXT,
    NurseSignIn TEXT,
    SurgeonTimeOut TEXT,
    AnesthesiologistTimeOut TEXT,
    NurseTimeOut TEXT,
    SurgeonSignOut TEXT,
    AnesthesiologistSignOut TEXT,
    NurseSignOut TEXT,
    Operation TEXT,
    ChkBoxes TEXT,
    SignIn DATETIME,
    TimeOut DATETIME,
    SignOut DATETIME,
    UserID TEXT,
    Transdate DATETIME
);
