-- The admissions poll asks every five seconds for bookings made before admission that the operating room
-- has not taken note of: a handful among a year of bookings. The index holds just those, under the poll's
-- own condition, so that neither engine walks every confirmed booking to find them.
CREATE INDEX ix_tbORScheduleDetails_AdmittedWaiting ON SCHEDULE..tbORScheduleDetails (StartTime, TransNum)
    WHERE RecordStatus = 'C' AND ToBeAdmitted = 1 AND COALESCE(ORNotified, '') <> 'Y';
