-- A row that waited in a workstation's queue carries the id it was queued under, so that writing the
-- queue again (after a commit whose outcome was lost, or from a second copy of the program) adds nothing.
ALTER TABLE STATION..tbStationLogs ADD COLUMN QueueID TEXT;
CREATE UNIQUE INDEX ux_tbStationLogs_QueueID ON STATION..tbStationLogs (QueueID);
