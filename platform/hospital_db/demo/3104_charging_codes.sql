INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'OR', 1);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'OM', 2);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'OS', 3);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'OR', 1);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'PH', 2);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'A', 'CS', 3);
