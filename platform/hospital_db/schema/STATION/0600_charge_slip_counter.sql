-- The one counter row of the operating room's charge slips: Chargeslip is the number the next slip gets.
CREATE TABLE STATION..tbORChargeSlip (
    CounterID IDENTITY,
    Chargeslip TEXT
);
