-- The counter row holds one next number per series, as numbers so that a draw is one atomic update.
-- The slip number stood as text; the table is rebuilt, keeping it, because a column's type cannot
-- change in place on every engine.
CREATE TABLE STATION..tbORChargeSlipText AS SELECT Chargeslip FROM STATION..tbORChargeSlip;
DROP TABLE STATION..tbORChargeSlip;
CREATE TABLE STATION..tbORChargeSlip (
    CounterID IDENTITY,
    ChargeSlip BIGINT NOT NULL DEFAULT 1,
    OChargeSlip BIGINT NOT NULL DEFAULT 1,
    IChargeSlip BIGINT NOT NULL DEFAULT 1,
    AssessNum BIGINT NOT NULL DEFAULT 1
);
INSERT INTO STATION..tbORChargeSlip (ChargeSlip)
    SELECT COALESCE(CAST(NULLIF(TRIM(Chargeslip), '') AS BIGINT), 1) FROM STATION..tbORChargeSlipText;
DROP TABLE STATION..tbORChargeSlipText;
