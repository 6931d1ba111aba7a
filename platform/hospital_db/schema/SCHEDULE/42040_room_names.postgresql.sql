-- No two rooms share a name, whatever its letter case and the blanks around it.
CREATE UNIQUE INDEX ux_tbORRoom_RoomName ON SCHEDULE..tbORRoom (lower(btrim(CAST(RoomName AS VARCHAR))));
