-- The next room id that the workstations draw; ids already taken are skipped at the draw.
CREATE TABLE SCHEDULE..tbORRoomCounter (
    CounterID INTEGER PRIMARY KEY CHECK (CounterID = 1),
    NextRoomID INTEGER NOT NULL
);
INSERT INTO SCHEDULE..tbORRoomCounter (CounterID, NextRoomID) VALUES (1, 1);
