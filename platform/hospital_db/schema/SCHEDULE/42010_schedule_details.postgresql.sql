-- One operation requested for, or booked into, an operating room. A ward's request waits as "R", a
-- confirmed booking is "C", a revoked one "X"; the procedures move an entry from one to the next only
-- from the status they expect, so two workstations acting on one entry cannot both succeed. A request
-- has no room yet, so the room may be missing; the bookings already held keep their numbers.
-- Schedule numbers are 64-bit on every engine (an SQLite integer key already is).
ALTER TABLE SCHEDULE..tbORScheduleDetails ALTER COLUMN TransNum TYPE BIGINT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ALTER COLUMN RoomID DROP NOT NULL;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN PatientName TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ScheduleDate DATETIME;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN Description TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ProcedureCode TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ProcedureDesc TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN DoctorID1 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN DoctorID2 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN AsstSurgeon1 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN AsstSurgeon2 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN AsstSurgeon3 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN AsstSurgeonName1 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN AsstSurgeonName2 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN AsstSurgeonName3 TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ScrubNurse TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN CirculatingNurse TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN Remarks TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN TimeTag TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN StationCode TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN Age TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN Sex TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN PatientClass TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ToBeAdmitted BIT NOT NULL DEFAULT 0;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN RequestedBy TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN RequestDate DATETIME;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ConfirmedBy TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ConfirmedDate DATETIME;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN RevokedBy TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN RevokedDate DATETIME;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN RevokeReason TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ORNotified TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ORNotifiedUser TEXT;
ALTER TABLE SCHEDULE..tbORScheduleDetails ADD COLUMN ORNotifiedDate DATETIME;
UPDATE SCHEDULE..tbORScheduleDetails SET ScheduleDate = StartTime, RequestedBy = UserID, RequestDate = TransDate;
CREATE INDEX ix_tbORScheduleDetails_Status ON SCHEDULE..tbORScheduleDetails (RecordStatus, ScheduleDate);
CREATE INDEX ix_tbORScheduleDetails_IdNum ON SCHEDULE..tbORScheduleDetails (IdNum);
CREATE INDEX ix_tbORScheduleDetails_HospNum ON SCHEDULE..tbORScheduleDetails (HospNum);
