-- The hospital's users. An access code is kept only as a salted, slow hash of its enciphered text.
CREATE TABLE PASSWORD..tbpasswordmain (
    EmployeeID TEXT PRIMARY KEY,
    LastName TEXT NOT NULL,
    FirstName TEXT,
    MiddleName TEXT,
    Initial TEXT,
    Position TEXT,
    originaldepartment TEXT,
    DoctorID TEXT,
    AllowUserSettings BIT NOT NULL DEFAULT 0,
    AccessCodeHash TEXT
);
CREATE INDEX ix_tbpasswordmain_department ON PASSWORD..tbpasswordmain (originaldepartment, LastName);

-- Departments a user may sign in to besides the one the user belongs to.
CREATE TABLE PASSWORD..tbPasswordDepartment (
    EmployeeID TEXT NOT NULL,
    DepartmentCode TEXT NOT NULL,
    PRIMARY KEY (EmployeeID, DepartmentCode)
);
