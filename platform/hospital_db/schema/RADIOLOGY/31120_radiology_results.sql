-- The interpreted x-ray ("XR"), ultrasound ("US") and CT-scan ("CT") examinations of an admission or
-- visit; ExamID names the exam in the department's catalogue.
CREATE TABLE RADIOLOGY..tbRadiologyResult (
    ResultID IDENTITY,
    IdNum TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    ExamID TEXT NOT NULL,
    ExamDate DATETIME,
    Interpretation TEXT
);
CREATE INDEX ix_tbRadiologyResult_IdNum ON RADIOLOGY..tbRadiologyResult (IdNum, RevenueID);
