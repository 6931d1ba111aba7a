-- Whether a medicine or supply may be charged to a cash-basis patient.
ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN Unrestricted BIT;
