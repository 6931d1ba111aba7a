-- The operating rooms and the procedures assigned to each.
CREATE TABLE SCHEDULE..tbORRoom (
    RoomID INTEGER PRIMARY KEY,
    RoomName TEXT NOT NULL,
    SortOrder INTEGER,
    RevenueID TEXT,
    Status TEXT
);

CREATE TABLE SCHEDULE..tbProcedureRoom (
    RoomID INTEGER NOT NULL,
    RoomName TEXT,
    Code TEXT NOT NULL,
    ProcedureDesc TEXT,
    PRIMARY KEY (Code, RoomID)
);
CREATE INDEX ix_tbProcedureRoom_RoomID ON SCHEDULE..tbProcedureRoom (RoomID);
