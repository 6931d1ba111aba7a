-- Rehabilitation medicine results: the result, the therapist's initial evaluation and the endorsement.
CREATE TABLE PATIENT_DATA..tbPTResult (
    ResultID IDENTITY,
    RefNum TEXT,
    RequestNum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    ResultDate DATETIME,
    Result TEXT,
    InitialEvaluation TEXT,
    Endorsement TEXT
);
CREATE INDEX ix_tbPTResult_IdNum ON PATIENT_DATA..tbPTResult (IdNum, ResultID);
