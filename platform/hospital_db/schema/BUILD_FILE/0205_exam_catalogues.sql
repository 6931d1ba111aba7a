-- The ancillary departments' exam catalogues, each exam with one rate per price class.
CREATE TABLE BUILD_FILE..tbCoLabExam (
    LabExamID TEXT PRIMARY KEY,
    LabExam TEXT NOT NULL,
    LabSectionID TEXT,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoLabExam_LabExam ON BUILD_FILE..tbCoLabExam (LabExam);

CREATE TABLE BUILD_FILE..tbCoXrayExam (
    XrayExamID TEXT PRIMARY KEY,
    XrayExam TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoXrayExam_XrayExam ON BUILD_FILE..tbCoXrayExam (XrayExam);

CREATE TABLE BUILD_FILE..tbCoUltraExam (
    UltraExamID TEXT PRIMARY KEY,
    UltraExam TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoUltraExam_UltraExam ON BUILD_FILE..tbCoUltraExam (UltraExam);

CREATE TABLE BUILD_FILE..tbCoCTExam (
    CTExamID TEXT PRIMARY KEY,
    CTExam TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoCTExam_CTExam ON BUILD_FILE..tbCoCTExam (CTExam);

CREATE TABLE BUILD_FILE..tbCoHSExam (
    HSExamID TEXT PRIMARY KEY,
    HSExam TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoHSExam_HSExam ON BUILD_FILE..tbCoHSExam (HSExam);

CREATE TABLE BUILD_FILE..tbCoNucExam (
    NucExamID TEXT PRIMARY KEY,
    NuclearExam TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoNucExam_NuclearExam ON BUILD_FILE..tbCoNucExam (NuclearExam);

CREATE TABLE BUILD_FILE..tbCoPTExam (
    PTExamID TEXT PRIMARY KEY,
    PTExam TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoPTExam_PTExam ON BUILD_FILE..tbCoPTExam (PTExam);

CREATE TABLE BUILD_FILE..tbCoRtsExam (
    RTSExamID TEXT PRIMARY KEY,
    RTSExam TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoRtsExam_RTSExam ON BUILD_FILE..tbCoRtsExam (RTSExam);
