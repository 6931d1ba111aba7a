-- The demo counter's out-patient, in-patient and assessment series.
UPDATE STATION..tbORChargeSlip SET OChargeSlip = 1201, IChargeSlip = 3305, AssessNum = 812;
