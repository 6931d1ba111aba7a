-- The hospital's doctors; UserID is the user code of a doctor who also signs in.
CREATE TABLE BUILD_FILE..tbCoDoctor (
    DoctorID TEXT PRIMARY KEY,
    LastName TEXT NOT NULL,
    FirstName TEXT,
    MiddleName TEXT,
    Specialization TEXT,
    UserID TEXT,
    Affiliated BIT NOT NULL DEFAULT 1
);
CREATE INDEX ix_tbCoDoctor_LastName ON BUILD_FILE..tbCoDoctor (LastName, FirstName);
