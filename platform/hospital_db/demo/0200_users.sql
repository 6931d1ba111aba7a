-- Demo users. 1004 belongs to the delivery room and may also sign in to the operating room; as a
-- supervisor of every station ("ALL") he may pick the station in the charge-slip setting. 2001 is a
-- ward nurse without access to it. Access codes are hashed by the demo step in C++.
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings, Station) VALUES ('1001', 'Santos', 'Maria', 'Clara', 'MCS', 'OR Head Nurse', '29', 1, 'OR');
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings, Station) VALUES ('1002', 'Reyes', 'Jose', 'Miguel', 'JMR', 'Scrub Nurse', '29', 0, 'OR');
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings, Station) VALUES ('1003', 'Villanueva', 'Ana', 'Lucia', 'ALV', 'OR Scheduler', '29', 0, 'OR');
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings, Station) VALUES ('1004', 'Bautista', 'Ramon', 'Cruz', 'RCB', 'Delivery Room Supervisor', '30', 0, 'ALL');
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings, Station) VALUES ('2001', 'Mendoza', 'Liza', 'Perez', 'LPM', 'Ward Nurse', '15', 0, '2N');
INSERT INTO PASSWORD..tbPasswordDepartment (EmployeeID, DepartmentCode) VALUES ('1004', '29');
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('1001', '|1|2|3|4|5|6|9|10|11|13|18|19|20|21|22|25|29|36|37|38');
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('1002', '|1|3|10|11|25|36');
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('1003', '|1|9|13|18|21');
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('1004', '|1|2|3|6|20|22|29|37|38');
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('2001', '|1|3');
