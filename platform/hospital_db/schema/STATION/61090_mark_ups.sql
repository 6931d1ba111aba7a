-- The mark-ups offered for an operating-room procedure: the older list of factors (1.3 raises by 30 per
-- cent) and the newer settings, each multiplying ("*", by 1 + the value) or adding ("+") and active
-- ("A") or not ("I").
CREATE TABLE STATION..tbMarkUp (
    MarkUpID IDENTITY,
    MarkupName TEXT NOT NULL,
    MarkUp FLOAT
);

CREATE TABLE STATION..tbORMarkUp (
    MarkupID TEXT PRIMARY KEY,
    Markup FLOAT,
    Description TEXT NOT NULL,
    Status TEXT NOT NULL DEFAULT 'A',
    Operation TEXT NOT NULL DEFAULT '*'
);

-- Not empty on the charge of an admission's second operation.
ALTER TABLE STATION..tbNurseLogBook ADD COLUMN isSecORProc TEXT;
