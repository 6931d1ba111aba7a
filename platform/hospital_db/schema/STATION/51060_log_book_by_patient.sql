-- The operations index reads a patient's operating-room charges still waiting in the log book by the
-- patient's hospital number.
CREATE INDEX ix_tbNurseLogBook_HospNum ON STATION..tbNurseLogBook (HospNum, RevenueID);
