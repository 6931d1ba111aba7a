-- The hospital's revenue (charging department) codes, each with the inventory location that stocks
-- what it charges and the revenue under which its stock card movements are kept ('PH' pharmacy).
CREATE TABLE BUILD_FILE..tbCoRevenueCode (
    RevenueID TEXT PRIMARY KEY,
    ItemName TEXT NOT NULL,
    LocationID TEXT,
    StockCardRevenueID TEXT
);
