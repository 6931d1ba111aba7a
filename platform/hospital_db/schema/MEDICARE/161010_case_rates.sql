-- The insurer's case rates: the package an ICD-10 code or an RVS procedure is billed under, and each
-- package's amount with its professional-fee part and the percentages that split a second case rate.
CREATE TABLE MEDICARE..tbMed_MedicalCaseRates (
    CaseRateKey IDENTITY,
    ICDCode TEXT NOT NULL,
    PackageId TEXT,
    Description TEXT
);
CREATE INDEX ix_tbMed_MedicalCaseRates_ICDCode ON MEDICARE..tbMed_MedicalCaseRates (ICDCode);

ALTER TABLE MEDICARE..TBMED_PROCEDURES ADD COLUMN PackageID TEXT;

CREATE TABLE MEDICARE..tbMedPackage (
    PackageID TEXT PRIMARY KEY,
    Package TEXT,
    isAllowSecondCR BIT,
    Amount MONEY,
    PF MONEY,
    HCIPercentage FLOAT,
    PFPercentage FLOAT,
    CaseRatePercentage FLOAT
);

-- Billing's computation of the insurer's benefits, one row per admission once computed.
CREATE TABLE MEDICARE..TBMEDACTUAL (
    ActualKey IDENTITY,
    IDNUM TEXT NOT NULL,
    HospitalBenefit MONEY,
    ProfessionalBenefit MONEY,
    ComputedOn DATETIME
);
CREATE INDEX ix_TBMEDACTUAL_IDNUM ON MEDICARE..TBMEDACTUAL (IDNUM);
