-- The demo station's next charge slip.
INSERT INTO STATION..tbORChargeSlip (Chargeslip) VALUES ('0004127');
