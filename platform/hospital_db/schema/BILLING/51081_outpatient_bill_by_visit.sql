-- The CVOR case list and census read a visit's operating-room charges by its number.
CREATE INDEX ix_tbBillOPDailyOut_IDNum ON BILLING..tbBillOPDailyOut (IDNum);
