-- The mark-up settings screen searches by the beginning of the description and gives new settings
-- codes "M" and a number drawn from this row, so that two workstations adding at once never meet.
CREATE INDEX ix_tbORMarkUp_FoldedDescription ON STATION..tbORMarkUp (FOLDED(Description));

CREATE TABLE STATION..tbORMarkUpCounter (
    CounterID INTEGER PRIMARY KEY,
    NextMarkupNumber INTEGER NOT NULL
);
INSERT INTO STATION..tbORMarkUpCounter (CounterID, NextMarkupNumber) VALUES (1, 1);
