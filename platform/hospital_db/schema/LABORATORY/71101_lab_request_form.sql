-- The laboratory request form being printed: one row per request, the rows of one user at one
-- workstation, emptied by that user's next form there.
CREATE TABLE LABORATORY..tbLabRequestForm (
    FormRowID IDENTITY,
    UserID TEXT NOT NULL,
    Workstation TEXT NOT NULL,
    FormKind TEXT,
    ExamID TEXT,
    SpecimenID TEXT,
    SectionID TEXT,
    ProcessedBy TEXT,
    RequestType TEXT,
    AccountNum TEXT,
    RequestNum TEXT,
    RequestDocID TEXT,
    RequestDate DATETIME,
    EnteredBy TEXT
);
CREATE INDEX ix_tbLabRequestForm_User ON LABORATORY..tbLabRequestForm (UserID, Workstation);
