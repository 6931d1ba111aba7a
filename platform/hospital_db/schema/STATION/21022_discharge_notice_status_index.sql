-- The discharge-notice poll counts the notices still preliminary or final, a few among years of
-- forwarded ones; the index on the status finds them without reading the others.
CREATE INDEX ix_TBNURSEDISCHARGENOTICE_Status ON STATION..TBNURSEDISCHARGENOTICE (RECORDSTATUS, IDNUM);
