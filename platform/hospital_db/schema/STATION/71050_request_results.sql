-- What the station wrote with a request, and when and by whom the department released its result;
-- the chart lists an admission's requests by their state.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN Remarks TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN ResultDate DATETIME;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN ResultBy TEXT;
CREATE INDEX ix_tbNurseCommunicationFile_State ON STATION..tbNurseCommunicationFile (IdNum, RecordStatus, RequestNum);
