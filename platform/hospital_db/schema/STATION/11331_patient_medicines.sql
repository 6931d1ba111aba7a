-- What an admission was issued of each medicine, and how much of it the nurses have given or sent back.
CREATE TABLE STATION..tbNursePatientMedicines (
    IdNum TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    QtyIssued FLOAT NOT NULL DEFAULT 0,
    QtyAdministered FLOAT NOT NULL DEFAULT 0,
    QtyReturned FLOAT NOT NULL DEFAULT 0,
    PRIMARY KEY (IdNum, ItemID)
);
