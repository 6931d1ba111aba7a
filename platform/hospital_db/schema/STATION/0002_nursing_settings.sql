-- The nursing-settings row of the station.
CREATE TABLE STATION..tbNursing_Settings (
    NursingSettingsID IDENTITY,
    ORNoPreprinted BIT,
    ValidateUnusedMedClearance BIT,
    isRequireAdmittingDiagnosis BIT,
    AllowAfterTimeRate BIT,
    ORAfterTime TEXT,
    ORAfterTimeRate INTEGER,
    AutoORMarkUp BIT,
    AfterTimeStatHours INTEGER,
    SecProcPercentDiscount INTEGER,
    ORProceduresAllSection BIT,
    ShowPrecautions BIT,
    ORCategoryAuto BIT,
    NoRequestingAfterFinalNotice BIT,
    PrintPHCSRequest BIT,
    AppendDrugDescCharge BIT,
    AssessmentMaxItems INTEGER,
    ORHidePatientClass BIT,
    EditVSByAuthor BIT,
    AllowEditDeleteVitalSigns BIT,
    OREditSchedProcedure BIT,
    OR_AllowEditScheduleDateTime BIT,
    ORDRMealDoctors BIT,
    RequireDcrInstructionsBeforeClearance BIT
);

-- The station's key/value settings; a key may stand on several rows, applied in key order.
CREATE TABLE STATION..tbNurseSetup (
    SetupID IDENTITY,
    Field TEXT,
    value TEXT,
    Description TEXT
);
