-- The folded names of vessels and hospitals in columns of their own, indexed plainly, so that any
-- SQLite program can check and change the file (see PATIENT_DATA/0711).
DROP INDEX IF EXISTS ix_tbCoVessel_FoldedName;
DROP INDEX IF EXISTS ix_tbcoHospital_FoldedName;
ALTER TABLE BUILD_FILE..tbCoVessel ADD COLUMN FoldedVesselName VARCHAR;
ALTER TABLE BUILD_FILE..tbcoHospital ADD COLUMN FoldedHospitalName VARCHAR;
UPDATE BUILD_FILE..tbCoVessel SET FoldedVesselName = FOLDED(vesselname);
UPDATE BUILD_FILE..tbcoHospital SET FoldedHospitalName = FOLDED(HospitalName);
CREATE INDEX ix_tbCoVessel_FoldedName ON BUILD_FILE..tbCoVessel (FoldedVesselName);
CREATE INDEX ix_tbcoHospital_FoldedName ON BUILD_FILE..tbcoHospital (FoldedHospitalName, HospitalID);
CREATE TRIGGER tr_tbCoVessel_Unfolded AFTER UPDATE OF vesselname ON BUILD_FILE..tbCoVessel
BEGIN
    UPDATE BUILD_FILE..tbCoVessel SET FoldedVesselName = NULL WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER tr_tbcoHospital_Unfolded AFTER UPDATE OF HospitalName ON BUILD_FILE..tbcoHospital
BEGIN
    UPDATE BUILD_FILE..tbcoHospital SET FoldedHospitalName = NULL WHERE rowid = NEW.rowid;
END;
