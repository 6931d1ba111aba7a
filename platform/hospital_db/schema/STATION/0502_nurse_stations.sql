-- The nursing stations and the department of the user database each one signs its users in to.
CREATE TABLE STATION..tbNurseStations (
    StationCode TEXT PRIMARY KEY,
    StationName TEXT NOT NULL,
    DepartmentCode TEXT NOT NULL
);
