-- Whether an other-revenue item is charged at a fixed rate: "Y" fixed; Null or any other text is not.
ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN FixRate TEXT;
