-- The admission's final diagnoses with their ICD-10 and RVS codes and the final descriptions chosen
-- for them, as the case-rate discharge order keeps them.
CREATE TABLE STATION..tbPxICDRVS (
    PxICDRVSKey IDENTITY,
    IDNUM TEXT NOT NULL,
    ICD TEXT,
    RVS TEXT,
    ICDDescription TEXT,
    RVSDescription TEXT,
    CaseType TEXT,
    HospitalFee MONEY,
    ProfessionalFee MONEY
);
CREATE INDEX ix_tbPxICDRVS_IDNUM ON STATION..tbPxICDRVS (IDNUM, ICD);
CREATE INDEX ix_tbPxICDRVS_RVS ON STATION..tbPxICDRVS (IDNUM, RVS);

-- The items billing needs before it processes a discharge, and the ones marked done per admission.
CREATE TABLE STATION..tbNurse_BillingCheckListItems (
    ItemID INTEGER PRIMARY KEY,
    Description TEXT NOT NULL,
    Active BIT NOT NULL DEFAULT 1
);
CREATE TABLE STATION..tbNurse_BillingCheckList (
    IDNUM TEXT NOT NULL,
    ItemID INTEGER NOT NULL,
    UserID TEXT,
    TransDate DATETIME,
    PRIMARY KEY (IDNUM, ItemID)
);

-- Discharge instructions given to the patient, one or more rows per admission.
CREATE TABLE STATION..tbNurseDischargeInstructions (
    InstructionKey IDENTITY,
    IDNum TEXT NOT NULL,
    Instructions TEXT,
    UserID TEXT,
    TransDate DATETIME
);
CREATE INDEX ix_tbNurseDischargeInstructions_IDNum ON STATION..tbNurseDischargeInstructions (IDNum);

-- The insurer's sub-descriptions of an ICD-10 code, in their order.
CREATE TABLE STATION..TBPHICSUBDESC (
    SubDescKey IDENTITY,
    CODE TEXT NOT NULL,
    SubDesc TEXT NOT NULL,
    "Order" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_TBPHICSUBDESC_CODE ON STATION..TBPHICSUBDESC (CODE, "Order");

-- The roles a doctor may take in the insurer's claim.
CREATE TABLE STATION..tbPHICDxRole (
    RoleID TEXT PRIMARY KEY,
    Role TEXT NOT NULL,
    RoleColor TEXT,
    Status TEXT
);
