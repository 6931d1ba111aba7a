-- Nearly every booking made before admission has been taken note of, which PostgreSQL cannot tell from
-- the columns one by one: without statistics on the three together it expects thousands of waiting
-- bookings and reads every patient to join their names, where a handful wait.
CREATE STATISTICS SCHEDULE..st_tbORScheduleDetails_AdmittedWaiting (mcv)
    ON RecordStatus, ToBeAdmitted, (COALESCE(ORNotified, '')) FROM SCHEDULE..tbORScheduleDetails;
ANALYZE SCHEDULE..tbORScheduleDetails;
