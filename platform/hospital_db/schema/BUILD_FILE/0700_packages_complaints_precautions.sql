-- Admission packages, the executive packages, chief complaints, precaution colours and the images
-- (doctors' signatures) of the build file.
CREATE TABLE BUILD_FILE..tbCoADmPackage (
    PackageID TEXT PRIMARY KEY,
    Package TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbExecPackageCode (
    PackageID TEXT PRIMARY KEY,
    Description TEXT
);

CREATE TABLE BUILD_FILE..tbCoChiefComplaint (
    ChiefComplaintID TEXT PRIMARY KEY,
    ChiefComplaint TEXT
);

-- Color is a Windows colour number: red in the low byte, blue in the high byte.
CREATE TABLE BUILD_FILE..tbCoPrecautions (
    PrecautionID TEXT PRIMARY KEY,
    Precaution TEXT,
    Color TEXT
);

CREATE TABLE BUILD_FILE..tbDBImage (
    TableName TEXT NOT NULL,
    FieldName TEXT NOT NULL,
    IDKey TEXT NOT NULL,
    Image BLOB,
    PRIMARY KEY (TableName, FieldName, IDKey)
);
