-- The surgical team of one cardiovascular operating-room case (a posted operating-room procedure of a
-- patient tagged CVOR/RR), keyed as the case list identifies the case. Names are free text, not codes.
CREATE TABLE STATION..tbCVORInfo (
    IDNum TEXT NOT NULL,
    RefNum TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    TransDate DATETIME,
    Surgeon TEXT,
    AsstSurgeon TEXT,
    Anesthesiologist TEXT,
    AssocAnest TEXT,
    Intensivist TEXT,
    Perfutionist TEXT,
    ScrubNurse1 TEXT,
    ScrubNurse2 TEXT,
    Circulator1 TEXT,
    Circulator2 TEXT,
    UserID TEXT,
    LastModified DATETIME,
    PRIMARY KEY (IDNum, RefNum, ItemID)
);
