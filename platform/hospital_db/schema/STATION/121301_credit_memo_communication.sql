-- A return sent to the department: the slip it came on, what that slip issued, its amount and the
-- credit memo it is posted under.
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN RefNum TEXT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN QtyIssued FLOAT;
ALTER TABLE STATION..tbNurseCommunicationFile ADD COLUMN CreditMemoNum TEXT;
CREATE INDEX ix_tbNurseCommunicationFile_CreditMemoNum ON STATION..tbNurseCommunicationFile (CreditMemoNum);
