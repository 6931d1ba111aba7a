-- The departments of the Post Charges screen: the operating room, oxygen, the doctors' fee
-- departments, the laboratory, the operating room's medicines (a stock department) and its packages.
UPDATE BUILD_FILE..tbCoRevenueCode SET ORCharging = 1 WHERE RevenueID IN ('OR', 'OM');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, ORCharging) VALUES ('OX', 'Oxygen', NULL, NULL, 1);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, ORCharging) VALUES ('MD', 'Medical Doctors Fee', NULL, NULL, 1);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, ORCharging) VALUES ('SU', 'Surgeons Fee', NULL, NULL, 1);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, ORCharging) VALUES ('AN', 'Anesthesiologists Fee', NULL, NULL, 1);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, ORCharging) VALUES ('OB', 'Obstetricians Fee', NULL, NULL, 1);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, ORCharging) VALUES ('LB', 'Laboratory', NULL, NULL, 1);
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, ORCharging, Ispackage) VALUES ('PK', 'OR Packages', NULL, NULL, 1, 1);
