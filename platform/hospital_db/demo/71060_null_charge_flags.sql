-- An admission whose laboratory, X-ray, ultrasound and CT flags billing has left Null: the chart
-- leaves their lists and buttons enabled, and each order of theirs meets the cash basis.
UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = NULL, OkeyXray = NULL, OkeyUltra = NULL, OkeyCT = NULL WHERE IDNum = '2612028';
