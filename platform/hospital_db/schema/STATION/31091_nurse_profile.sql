-- The nurses' profile of one admission: past, family and personal-social history codes, the brief
-- history and the physical examination by body region.
CREATE TABLE STATION..tbNurseProfile (
    Hospnum TEXT NOT NULL,
    IDNum TEXT NOT NULL,
    PH1 TEXT, PH2 TEXT, PH3 TEXT, PH4 TEXT,
    FH1 TEXT, FH2 TEXT, FH3 TEXT, FH4 TEXT,
    PSH1 TEXT, PSH2 TEXT, PSH3 TEXT,
    BriefHistory TEXT,
    PEskin TEXT,
    PEheadneck TEXT,
    PEthorax TEXT,
    PEabdomen TEXT,
    PEextremeties TEXT,
    PElympnodes TEXT,
    PEgenitalia TEXT,
    PErectal TEXT,
    PEneurological TEXT,
    PEOthers TEXT,
    Others TEXT,
    TransDate DATETIME,
    UserID TEXT,
    PRIMARY KEY (Hospnum, IDNum)
);
