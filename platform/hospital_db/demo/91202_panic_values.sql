-- The first admission's two panic values: the alert's creatinine, now with its request, and a low
-- haemoglobin of the fourth day.
UPDATE LABORATORY..tbLBPanicValues SET RequestNum = 91164, ReferenceNum = 'LB-2612-0063', PanicLimit = '> 7.0', Unit = 'mg/dL', Result = '7.9' WHERE RequestNum IS NULL AND IdNum = '2612001' AND LabExamID = 'LB004';
INSERT INTO LABORATORY..tbLBPanicValues (RequestNum, IdNum, HospNum, LabExamID, Result, ResultDate, StationID, ReferenceNum, PanicLimit, Unit) VALUES (91163, '2612001', '100001', 'LB001', '6.8', '2026-12-20 10:20:00.000', 'OR', 'LB-2612-0063', '< 7.0', 'g/dL');
