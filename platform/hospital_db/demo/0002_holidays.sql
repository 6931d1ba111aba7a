INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) VALUES ('2026-12-24', 'Christmas Eve', 'Season''s greetings to the whole operating-room team!');
INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) VALUES ('2026-12-25', 'Christmas Day', 'Merry Christmas! Thank you for caring for our patients today.');
INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) VALUES ('2026-12-30', 'Founders'' Day', 'Happy Founders'' Day from Mercy Valley General Hospital.');
INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) VALUES ('2026-12-31', 'New Year''s Eve', 'Have a safe and happy New Year''s Eve.');
INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) VALUES ('2027-01-01', 'New Year''s Day', 'Happy New Year!');
INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) VALUES ('2027-04-01', 'Maundy Thursday', 'A peaceful Holy Week to you and your family.');
INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) VALUES ('2027-05-01', 'Labor Day', 'Happy Labor Day to every hardworking nurse!');
