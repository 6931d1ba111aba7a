-- The catalogue of rights the rights editor lists, in the order of its key; only rows of status "A"
-- are offered.
CREATE TABLE STATION..tbNurseUserSettings (
    UserSettingID IDENTITY,
    ItemID TEXT NOT NULL UNIQUE,
    Description TEXT NOT NULL,
    Status TEXT NOT NULL DEFAULT 'A'
);

-- Who last changed a user's rights, and when.
ALTER TABLE STATION..tbNurseUserRights ADD COLUMN UpdatedBy TEXT;
ALTER TABLE STATION..tbNurseUserRights ADD COLUMN UpdatedOn DATETIME;
