-- The vessels whose crews the hospital serves, and the hospitals it refers patients to.
CREATE TABLE BUILD_FILE..tbCoVessel (
    vesselcode TEXT PRIMARY KEY,
    vesselname TEXT NOT NULL
);
CREATE INDEX ix_tbCoVessel_FoldedName ON BUILD_FILE..tbCoVessel (FOLDED(vesselname));

CREATE TABLE BUILD_FILE..tbcoHospital (
    HospitalID TEXT PRIMARY KEY,
    HospitalName TEXT NOT NULL
);
CREATE INDEX ix_tbcoHospital_FoldedName ON BUILD_FILE..tbcoHospital (FOLDED(HospitalName), HospitalID);
