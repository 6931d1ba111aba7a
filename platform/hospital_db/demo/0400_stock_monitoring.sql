-- The operating room's own stock: medicines in its satellite pharmacy, supplies in its stockroom, and
-- what has been issued from them to patients.
INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES ('26', 'OR Supply Stockroom', 'C');

INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('OM', 'OR Medicines', '25', 'PH');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('OS', 'OR Supplies', '26', 'CS');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('PH', 'Pharmacy', '20', 'PH');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('CS', 'Central Supply', '21', 'CS');
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID) VALUES ('OR', 'Operating Room', NULL, NULL);

INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut, AverageCost) VALUES ('50001', '26', 120, 45.5, 40.25, 35);
INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut, AverageCost) VALUES ('50002', '26', 200, 78.0, 69.0, 60);
INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut, AverageCost) VALUES ('50003', '26', 36, 156.0, 138.0, 120);
INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut, AverageCost) VALUES ('50004', '26', 48, 97.5, 86.25, 75);
INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut, AverageCost) VALUES ('50005', '26', 1500, 15.6, 13.8, 12);
INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut, AverageCost) VALUES ('50007', '26', 0, 26.0, 23.0, 20);

INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '10003', '2026-03-02 09:15:00.000', 'OR-2612001', 2, 2, 468, '1001', '25', 'OM', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '10009', '2026-03-02 09:15:00.000', 'OR-2612001', 1, 1, 416, '1001', '25', 'OM', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100002', '2612002', '10003', '2026-03-04 13:40:00.000', 'OR-2612002', 1, 1, 234, '1002', '25', 'OM', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100002', '2612002', '10003', '2026-03-04 15:05:00.000', 'OR-2612002', 1, 1, 234, '1002', '25', 'OM', 'C', 'I', 2);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '50001', '2026-03-02 09:20:00.000', 'OR-2612001', 6, 6, 273, '1001', '26', 'OS', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '50002', '2026-03-02 09:20:00.000', 'OR-2612001', 10, 10, 780, '1001', '26', 'OS', 'C', 'I', 1);
INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)
VALUES ('100001', '2612001', '50002', '2026-03-02 11:00:00.000', 'OR-2612001', -2, -2, -156, '1001', '26', 'OS', 'D', 'I', 1);
