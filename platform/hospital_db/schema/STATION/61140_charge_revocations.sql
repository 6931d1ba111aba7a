-- A revocation's counter-entry names who revoked with which reason and, where one was needed, the
-- supervisor who approved it.
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN SupervisorID TEXT;
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN Remarks TEXT;
