-- The hospital's holidays, each with the greeting the workstations show on that day.
CREATE TABLE BUILD_FILE..tbHolidays (
    HolidayID IDENTITY,
    HolidayDate DATE NOT NULL,
    HolidayName TEXT NOT NULL,
    HolidayGreeting TEXT
);
CREATE INDEX ix_tbHolidays_HolidayDate ON BUILD_FILE..tbHolidays (HolidayDate);
