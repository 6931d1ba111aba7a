-- What a ward request carries beyond what the orders' requests carry: its dosage and whether a generic
-- was asked for; the request form lists one save
-- (one time, one user) of an admission and department.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN DosageID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN IsGeneric TEXT;
CREATE INDEX ix_tbNurseCommunicationFile_Save ON STATION..tbNurseCommunicationFile (IdNum, RevenueID, UserID, RequestDate);
