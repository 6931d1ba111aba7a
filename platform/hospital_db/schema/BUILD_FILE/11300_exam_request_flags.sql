-- What order entry asks of an exam before it joins a request: a laboratory exam's stat default (Stat
-- "Y" stat, "N" routine, anything else by the clock), whether a procedure exam may be ordered in an open
-- quantity up to MaxQty, and whether the exam is charged at a fixed rate (FixRate "Y"; Null counts as
-- fixed). The specimens a laboratory exam is taken from are listed per exam.
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN Stat TEXT;
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN Isprocedure BIT;
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN Openquantity BIT;
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN MaxQty FLOAT;
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN FixRate TEXT;

ALTER TABLE BUILD_FILE..tbCoXrayExam ADD COLUMN Isprocedure BIT;
ALTER TABLE BUILD_FILE..tbCoXrayExam ADD COLUMN Openquantity BIT;
ALTER TABLE BUILD_FILE..tbCoXrayExam ADD COLUMN MaxQty FLOAT;
ALTER TABLE BUILD_FILE..tbCoXrayExam ADD COLUMN FixRate TEXT;

ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN Isprocedure BIT;
ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN Openquantity BIT;
ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN MaxQty FLOAT;
ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN FixRate TEXT;

ALTER TABLE BUILD_FILE..tbCoCTExam ADD COLUMN FixRate TEXT;
ALTER TABLE BUILD_FILE..tbCoHSExam ADD COLUMN FixRate TEXT;
ALTER TABLE BUILD_FILE..tbCoNucExam ADD COLUMN FixRate TEXT;
ALTER TABLE BUILD_FILE..tbCoPTExam ADD COLUMN FixRate TEXT;

CREATE TABLE BUILD_FILE..tbCoLabSpecimen (
    SpecimenID TEXT PRIMARY KEY,
    Specimen TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbCoLabExamSpecimen (
    LabExamID TEXT NOT NULL,
    SpecimenID TEXT NOT NULL,
    PRIMARY KEY (LabExamID, SpecimenID)
);
