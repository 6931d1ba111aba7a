-- The items of the packages charged on cash assessments, each under its assessment and package, with
-- an amount of its own of zero; a revoked package line's items stand again with their quantities negated.
CREATE TABLE STATION..tbORAssessmentPackageItems (
    PackageItemID IDENTITY,
    HospNum TEXT,
    IDNum TEXT,
    PatientName TEXT,
    TransDate DATETIME,
    ItemID TEXT,
    Quantity FLOAT,
    AssessNum TEXT,
    Amount MONEY,
    UserID TEXT,
    RevenueID TEXT,
    PackageID TEXT
);
CREATE INDEX ix_tbORAssessmentPackageItems_AssessNum ON STATION..tbORAssessmentPackageItems (AssessNum, PackageID);
