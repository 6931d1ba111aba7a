-- The specimens a laboratory exam may be taken from; an exam row may name no specimen yet.
CREATE TABLE BUILD_FILE..tbCoLabSpecimenExam (
    SpecimenExamID IDENTITY,
    LabExamID TEXT NOT NULL,
    SpecimenID TEXT
);
CREATE INDEX ix_tbCoLabSpecimenExam_LabExamID ON BUILD_FILE..tbCoLabSpecimenExam (LabExamID);
