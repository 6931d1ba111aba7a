-- What a ward request carries beyond the item: its dosage, price, description, STAT choice, whether a
-- generic was asked for, the requesting doctor and the patient's type; the request form lists one save
-- (one time, one user) of an admission and department.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Description TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN DosageID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Amount MONEY;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Stat TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN IsGeneric TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RequestDocID TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RequestDocName TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN PatientType TEXT;
CREATE INDEX ix_tbNurseCommunicationFile_Save ON STATION..tbNurseCommunicationFile (IdNum, RevenueID, UserID, RequestDate);
