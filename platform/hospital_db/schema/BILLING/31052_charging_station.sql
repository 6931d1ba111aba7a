-- The nursing station that posted a charge, for the stations' income reports.
ALTER TABLE BILLING..tbBillDailyBill ADD COLUMN StationID TEXT;
ALTER TABLE BILLING..tbBillOPDailyOut ADD COLUMN StationID TEXT;
CREATE INDEX ix_tbBillDailyBill_Station ON BILLING..tbBillDailyBill (StationID, TransDate);
CREATE INDEX ix_tbBillOPDailyOut_Station ON BILLING..tbBillOPDailyOut (StationID, TransDate);
