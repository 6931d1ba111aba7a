-- The radiology departments' results, one table per department and one shape for all: the request the
-- result answers (Requestnum, the station's request number as text), the admission, the catalogue exam
-- (ItemCode), the radiologist (RadCode, a doctor's code; RadCode2 a second reader) and the
-- interpretation as the department wrote it, in RTF. The results of the former single table move here.
CREATE TABLE RADIOLOGY..tbXRResult (
    ResultID IDENTITY,
    Requestnum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    Interpretation TEXT,
    XrayNum TEXT,
    ControlNum TEXT,
    TelNum TEXT,
    Radiologist2 TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    RadCode TEXT,
    RadCode2 TEXT,
    Encoder TEXT,
    Remarks TEXT
);
CREATE INDEX ix_tbXRResult_Requestnum ON RADIOLOGY..tbXRResult (Requestnum);
CREATE INDEX ix_tbXRResult_IdNum ON RADIOLOGY..tbXRResult (IdNum, ResultID);

CREATE TABLE RADIOLOGY..tbUlResult (
    ResultID IDENTITY,
    Requestnum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    Interpretation TEXT,
    XrayNum TEXT,
    ControlNum TEXT,
    TelNum TEXT,
    Radiologist2 TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    RadCode TEXT,
    RadCode2 TEXT,
    Encoder TEXT,
    Remarks TEXT
);
CREATE INDEX ix_tbUlResult_Requestnum ON RADIOLOGY..tbUlResult (Requestnum);
CREATE INDEX ix_tbUlResult_IdNum ON RADIOLOGY..tbUlResult (IdNum, ResultID);

CREATE TABLE RADIOLOGY..tbCTResult (
    ResultID IDENTITY,
    Requestnum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    Interpretation TEXT,
    XrayNum TEXT,
    ControlNum TEXT,
    TelNum TEXT,
    Radiologist2 TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    RadCode TEXT,
    RadCode2 TEXT,
    Encoder TEXT,
    Remarks TEXT
);
CREATE INDEX ix_tbCTResult_Requestnum ON RADIOLOGY..tbCTResult (Requestnum);
CREATE INDEX ix_tbCTResult_IdNum ON RADIOLOGY..tbCTResult (IdNum, ResultID);

CREATE TABLE RADIOLOGY..tbMRIResult (
    ResultID IDENTITY,
    Requestnum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    Interpretation TEXT,
    XrayNum TEXT,
    ControlNum TEXT,
    TelNum TEXT,
    Radiologist2 TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    RadCode TEXT,
    RadCode2 TEXT,
    Encoder TEXT,
    Remarks TEXT
);
CREATE INDEX ix_tbMRIResult_Requestnum ON RADIOLOGY..tbMRIResult (Requestnum);
CREATE INDEX ix_tbMRIResult_IdNum ON RADIOLOGY..tbMRIResult (IdNum, ResultID);

CREATE TABLE RADIOLOGY..tbobulresult (
    ResultID IDENTITY,
    Requestnum TEXT NOT NULL,
    IdNum TEXT NOT NULL,
    ItemCode TEXT,
    TransDate DATETIME,
    ResultDate DATETIME,
    Interpretation TEXT,
    XrayNum TEXT,
    ControlNum TEXT,
    TelNum TEXT,
    Radiologist2 TEXT,
    Radiologist3 TEXT,
    Radiologist4 TEXT,
    RadCode TEXT,
    RadCode2 TEXT,
    Encoder TEXT,
    Remarks TEXT
);
CREATE INDEX ix_tbobulresult_Requestnum ON RADIOLOGY..tbobulresult (Requestnum);
CREATE INDEX ix_tbobulresult_IdNum ON RADIOLOGY..tbobulresult (IdNum, ResultID);

-- A result of the former table keeps its number as its request number: it had no other.
INSERT INTO RADIOLOGY..tbXRResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, Interpretation)
SELECT 'R' || ResultID, IdNum, ExamID, ExamDate, ExamDate, Interpretation
FROM RADIOLOGY..tbRadiologyResult WHERE RevenueID = 'XR' ORDER BY ResultID;
INSERT INTO RADIOLOGY..tbUlResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, Interpretation)
SELECT 'R' || ResultID, IdNum, ExamID, ExamDate, ExamDate, Interpretation
FROM RADIOLOGY..tbRadiologyResult WHERE RevenueID = 'US' ORDER BY ResultID;
INSERT INTO RADIOLOGY..tbCTResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, Interpretation)
SELECT 'R' || ResultID, IdNum, ExamID, ExamDate, ExamDate, Interpretation
FROM RADIOLOGY..tbRadiologyResult WHERE RevenueID = 'CT' ORDER BY ResultID;
DROP TABLE RADIOLOGY..tbRadiologyResult;
