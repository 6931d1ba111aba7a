-- Why a department revoked a request, and when and by whom the requesting station acknowledged it.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RevokeRemarks TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RevAcknow_Date DATETIME;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RevAcknow_UserID TEXT;
CREATE INDEX ix_tbNurseCommunicationFile_Revoked ON STATION..tbNurseCommunicationFile (StationID, RecordStatus, RevAcknow_Date);
