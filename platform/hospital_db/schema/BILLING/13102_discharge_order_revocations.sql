-- A revoked discharge order as it stood, with who revoked it, why and when.
CREATE TABLE BILLING..tbBillHBPSRevocation (
    RevocationID IDENTITY,
    IDNUM TEXT NOT NULL,
    RecordStatus TEXT,
    OrderedDate DATETIME,
    BillUpTo DATETIME,
    OperationDate DATETIME,
    Procedures TEXT,
    FinalDiagnosis TEXT,
    MedicalFees TEXT,
    Remarks TEXT,
    NoticeDate DATETIME,
    DischargeNurse TEXT,
    RevokedBy TEXT NOT NULL,
    Reason TEXT,
    RevokeDate DATETIME NOT NULL
);
CREATE INDEX ix_tbBillHBPSRevocation_IDNUM ON BILLING..tbBillHBPSRevocation (IDNUM);
