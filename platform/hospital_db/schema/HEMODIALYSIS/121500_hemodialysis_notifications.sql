-- The hemodialysis unit's catalogues: dialyzers and access types (Status 1 = active; AccessID is numeric
-- text and gives the order of the list).
CREATE TABLE HEMODIALYSIS..tbHemoDialyzer (
    DialyzerID TEXT PRIMARY KEY,
    Description TEXT NOT NULL,
    Status INTEGER
);
CREATE INDEX ix_tbHemoDialyzer_Description ON HEMODIALYSIS..tbHemoDialyzer (FOLDED(Description));

CREATE TABLE HEMODIALYSIS..tbHemoAccess (
    AccessID TEXT PRIMARY KEY,
    Description TEXT,
    STATUS INTEGER
);

-- A notification for hemodialysis as a ward sent it, with the values of its form.
CREATE TABLE HEMODIALYSIS..tbHemodialysisRequest (
    RequestID IDENTITY,
    HospNum TEXT NOT NULL,
    IDNum TEXT NOT NULL,
    DateSent DATETIME NOT NULL,
    Ward TEXT,
    Room TEXT,
    PatientClass TEXT,
    ScheduleDate DATETIME NOT NULL,
    Duration TEXT,
    AccessType TEXT,
    DialyzerID TEXT,
    ConsultantID TEXT,
    ResidentID TEXT,
    Diagnosis TEXT,
    Dialyzate TEXT,
    Heparin TEXT,
    Others TEXT,
    ProtamineSulfate TEXT,
    TransactionType TEXT,
    PatientType TEXT,
    TreatmentType TEXT,
    PriorityLevel TEXT,
    BloodFlowRate TEXT,
    DialysateFlowRate TEXT,
    UserID TEXT NOT NULL,
    RevokedDate DATETIME
);
CREATE INDEX ix_tbHemodialysisRequest_Ward ON HEMODIALYSIS..tbHemodialysisRequest (Ward, DateSent);

-- The notifications as the unit receives them; a row without a status is pending until the unit takes
-- it up ("R" when the ward revoked it). One admission has at most one pending notification, however many
-- workstations send at once.
CREATE TABLE HEMODIALYSIS..tbHemo_Communication (
    CommunicationID IDENTITY,
    RequestID INTEGER NOT NULL,
    idnum TEXT NOT NULL,
    Transdate DATETIME NOT NULL,
    recordstatus TEXT
);
CREATE INDEX ix_tbHemo_Communication_Request ON HEMODIALYSIS..tbHemo_Communication (RequestID);
CREATE UNIQUE INDEX ux_tbHemo_Communication_Pending ON HEMODIALYSIS..tbHemo_Communication (idnum)
    WHERE COALESCE(TRIM(recordstatus), '') = '';
