-- The day board shows the operating rooms from seven in the morning for twelve hours, in quarter hours.
INSERT INTO SCHEDULE..tbORApplication (ApplicationID, StartTime, DayLength, ScheduleIncrement) VALUES (1, '07:00:00', 12, 15);
