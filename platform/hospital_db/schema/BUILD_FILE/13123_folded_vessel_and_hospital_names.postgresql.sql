-- The folded names of vessels and hospitals as columns the server computes, indexed plainly.
DROP INDEX IF EXISTS BUILD_FILE..ix_tbCoVessel_FoldedName;
DROP INDEX IF EXISTS BUILD_FILE..ix_tbcoHospital_FoldedName;
ALTER TABLE BUILD_FILE..tbCoVessel
    ADD COLUMN FoldedVesselName VARCHAR COLLATE "C" GENERATED ALWAYS AS (FOLDED(vesselname)) STORED;
ALTER TABLE BUILD_FILE..tbcoHospital
    ADD COLUMN FoldedHospitalName VARCHAR COLLATE "C" GENERATED ALWAYS AS (FOLDED(HospitalName)) STORED;
CREATE INDEX ix_tbCoVessel_FoldedName ON BUILD_FILE..tbCoVessel (FoldedVesselName);
CREATE INDEX ix_tbcoHospital_FoldedName ON BUILD_FILE..tbcoHospital (FoldedHospitalName, HospitalID);
