-- The bookings of the operating rooms. A booking holds its room from StartTime for Length minutes while
-- RecordStatus is "C" (confirmed).
CREATE TABLE SCHEDULE..tbORScheduleDetails (
    TransNum IDENTITY,
    RoomID INTEGER NOT NULL,
    IdNum TEXT,
    HospNum TEXT,
    StartTime DATETIME NOT NULL,
    Length INTEGER,
    RecordStatus TEXT,
    UserID TEXT,
    TransDate DATETIME
);
CREATE INDEX ix_tbORScheduleDetails_Room ON SCHEDULE..tbORScheduleDetails (RoomID, StartTime);
