-- The nurse station a user belongs to; "ALL" for a user of every station.
ALTER TABLE PASSWORD..tbpasswordmain ADD COLUMN Station TEXT;
