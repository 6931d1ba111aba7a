-- A laboratory profile is an exam of the catalogue that stands for a group of member exams.
CREATE TABLE BUILD_FILE..tbCoLabProfile (
    ProfileID TEXT NOT NULL,
    LabExamID TEXT NOT NULL,
    PRIMARY KEY (ProfileID, LabExamID)
);
