-- The revenues that the operating room charges on its Post Charges screen.
ALTER TABLE BUILD_FILE..tbCoRevenueCode ADD COLUMN ORCharging BIT;
