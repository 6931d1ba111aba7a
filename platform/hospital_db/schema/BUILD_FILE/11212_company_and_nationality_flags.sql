-- Companies that are health-maintenance organisations, and nationalities whose patients the hospital
-- counts as international.
ALTER TABLE BUILD_FILE..tbCoCompany ADD COLUMN IsHMO BIT NOT NULL DEFAULT 0;
ALTER TABLE BUILD_FILE..tbCoNationality ADD COLUMN IsInternational BIT NOT NULL DEFAULT 0;
