-- Why the items of a credit memo came back, as the user or the approving supervisor gave it.
ALTER TABLE INVENTORY..tbInvStockcard ADD COLUMN Remarks TEXT;
