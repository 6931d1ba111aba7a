-- Billing leaves a department's charge flag Null as well as on or off; a new admission's flags are
-- still on. The embedded engine changes a column's constraint only by building the table anew.
CREATE TABLE PATIENT_DATA..tbPatient2New (
    IDNum TEXT PRIMARY KEY,
    PackageID TEXT,
    PatientsMed BIT NOT NULL DEFAULT 0,
    transplantID TEXT,
    dialysisID TEXT,
    VIP BIT NOT NULL DEFAULT 0,
    PatientClass TEXT,
    AdmissionTypeID TEXT,
    DietID TEXT,
    DietRemarks TEXT,
    CreditLine MONEY,
    OkeyLab BIT DEFAULT 1,
    OkeyXray BIT DEFAULT 1,
    OkeyUltra BIT DEFAULT 1,
    OkeyPH BIT DEFAULT 1,
    OkeyCS BIT DEFAULT 1,
    OkeyCT BIT DEFAULT 1,
    OkeyPT BIT DEFAULT 1,
    OkeyHS BIT DEFAULT 1,
    OkeyRTS BIT DEFAULT 1,
    OkeyNU BIT DEFAULT 1,
    OkeyAU BIT DEFAULT 1,
    OkeyOR BIT DEFAULT 1,
    OkeyMammo BIT DEFAULT 1,
    isSpecial INTEGER
);
INSERT INTO PATIENT_DATA..tbPatient2New (IDNum, PackageID, PatientsMed, transplantID, dialysisID, VIP, PatientClass,
    AdmissionTypeID, DietID, DietRemarks, CreditLine, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, OkeyCT, OkeyPT,
    OkeyHS, OkeyRTS, OkeyNU, OkeyAU, OkeyOR, OkeyMammo, isSpecial)
SELECT IDNum, PackageID, PatientsMed, transplantID, dialysisID, VIP, PatientClass, AdmissionTypeID, DietID,
    DietRemarks, CreditLine, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, OkeyCT, OkeyPT, OkeyHS, OkeyRTS, OkeyNU,
    OkeyAU, OkeyOR, OkeyMammo, isSpecial
FROM PATIENT_DATA..tbPatient2;
DROP TABLE PATIENT_DATA..tbPatient2;
ALTER TABLE PATIENT_DATA..tbPatient2New RENAME TO PATIENT_DATA..tbPatient2;
