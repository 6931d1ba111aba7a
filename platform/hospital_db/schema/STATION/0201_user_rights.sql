-- Each user's rights: the right codes, each after a "|".
CREATE TABLE STATION..tbNurseUserRights (
    EmployeeID TEXT PRIMARY KEY,
    EmployeeRights TEXT
);
