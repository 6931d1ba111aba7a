-- Nursing stations, accommodations and rooms; a room's class is the price class of its patients.
CREATE TABLE BUILD_FILE..tbCoStation (
    StationID TEXT PRIMARY KEY,
    Station TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbCoAccomodation (
    AccomodationID TEXT PRIMARY KEY,
    Accomodation TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbCoRoom (
    RoomID TEXT PRIMARY KEY,
    RoomClassID TEXT NOT NULL,
    StationID TEXT,
    AccomodationID TEXT,
    RoomRate MONEY NOT NULL DEFAULT 0
);
