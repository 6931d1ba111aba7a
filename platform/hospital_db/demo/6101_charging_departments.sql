-- The departments of the Post Charges screen beyond the operating room's own: oxygen, the doctors' fee
-- departments, the laboratory and the operating room's packages.
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('OX', 'Oxygen', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('MD', 'Medical Doctors Fee', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('SU', 'Surgeons Fee', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('AN', 'Anesthesiologists Fee', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('OB', 'Obstetricians Fee', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('LB', 'Laboratory', NULL, NULL);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, Ispackage) VALUES ('PK', 'OR Packages', NULL, NULL, 1);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'OX', 10);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'MD', 11);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'SU', 12);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'AN', 13);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'OB', 14);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'LB', 15);
INSERT INTO STATION..tbNurseChargingCodes (StationID, Purpose, RevenueID, SortOrder) VALUES ('OR', 'C', 'PK', 16);
