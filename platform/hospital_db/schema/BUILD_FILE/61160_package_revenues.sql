-- A package revenue's charge line stands for a whole package of items.
ALTER TABLE BUILD_FILE..tbCoRevenueCode ADD COLUMN Ispackage BIT;
