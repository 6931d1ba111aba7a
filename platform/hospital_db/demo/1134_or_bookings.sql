-- The demo hospital's operating-room bookings.
INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, Length, RecordStatus, UserID, TransDate) VALUES (1, '2612001', '100001', '2026-12-21 08:00:00.000', 60, 'C', '1003', '2026-12-20 10:00:00.000');
INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, Length, RecordStatus, UserID, TransDate) VALUES (1, '2612005', '100005', '2026-12-21 10:00:00.000', 120, 'C', '1003', '2026-12-20 10:05:00.000');
INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, Length, RecordStatus, UserID, TransDate) VALUES (2, '2612002', '100002', '2026-12-21 09:00:00.000', 90, 'C', '1003', '2026-12-20 10:10:00.000');
INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, Length, RecordStatus, UserID, TransDate) VALUES (2, '2612007', '100007', '2026-12-21 13:00:00.000', 45, 'R', '1003', '2026-12-20 10:15:00.000');
