-- A booking's check for clashes looks only at the room's bookings that can reach the new one: those that
-- start at most the room's longest confirmed booking before it. The index gives that length at once, so
-- that the check, made while the booking holds the room (and the whole embedded file), reads a few rows
-- instead of a year of them.
CREATE INDEX ix_tbORScheduleDetails_RoomLength ON SCHEDULE..tbORScheduleDetails (RoomID, Length) WHERE RecordStatus = 'C';
