-- Further data of a patient kept by the insurer's desk: the PHIC flag ("0" not a member).
CREATE TABLE PATIENT_DATA..tbMaster2 (
    HospNum TEXT PRIMARY KEY,
    Philhealth TEXT
);

-- The insurer membership and the admission type of an admission or out-patient registration.
CREATE TABLE PATIENT_DATA..tbPatientMembership (
    IDNum TEXT PRIMARY KEY,
    Membership TEXT,
    ADMType TEXT
);
