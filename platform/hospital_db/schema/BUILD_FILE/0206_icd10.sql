-- ICD-10 diagnosis codes.
CREATE TABLE BUILD_FILE..tbicddiagmain (
    code TEXT PRIMARY KEY,
    Description TEXT NOT NULL
);
CREATE INDEX ix_tbicddiagmain_Description ON BUILD_FILE..tbicddiagmain (Description);
