-- The operating room lists the orders billing has not forwarded, a few among all the hospital has had.
CREATE INDEX ix_TBNURSEDISCHARGENOTICE_NotForwarded ON STATION..TBNURSEDISCHARGENOTICE (NOTICEDATE, NoticeID)
    WHERE RECORDSTATUS <> 'Y' OR RECORDSTATUS IS NULL;
