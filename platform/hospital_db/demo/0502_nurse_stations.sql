INSERT INTO STATION..tbNurseStations (StationCode, StationName, DepartmentCode) VALUES ('OR', 'Operating Room', '29');
INSERT INTO STATION..tbNurseStations (StationCode, StationName, DepartmentCode) VALUES ('DR', 'Delivery Room', '30');
