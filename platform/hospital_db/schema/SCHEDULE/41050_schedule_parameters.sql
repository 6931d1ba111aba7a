-- The day board's parameters: where its day starts, how many hours it shows and the size of its steps.
-- One row; ApplicationID 1 is the only key it may hold.
CREATE TABLE SCHEDULE..tbORApplication (
    ApplicationID INTEGER PRIMARY KEY CHECK (ApplicationID = 1),
    StartTime TEXT NOT NULL DEFAULT '07:00:00',
    DayLength INTEGER NOT NULL DEFAULT 12 CHECK (DayLength BETWEEN 1 AND 24),
    ScheduleIncrement INTEGER NOT NULL DEFAULT 15 CHECK (ScheduleIncrement BETWEEN 1 AND 60)
);
