-- Verified results of the first admission waiting for the operating room to print them: its first
-- complete blood count (the alert's result, now with its request) and urinalysis, and its X-ray, CT and
-- ultrasound results.
UPDATE STATION..tbNurseResultsAutoPrint SET RequestNum = 91021 WHERE RequestNum IS NULL AND IdNum = '2612001' AND RevenueID = 'LB' AND ItemID = 'LB001';
INSERT INTO STATION..tbNurseResultsAutoPrint (RequestNum, IdNum, RevenueID, ItemID, StationID, VerifiedDate, VerifiedBy) VALUES (91022, '2612001', 'LB', 'LB002', 'OR', '2026-12-20 09:45:00.000', 'MEDTECH1');
INSERT INTO STATION..tbNurseResultsAutoPrint (RequestNum, IdNum, RevenueID, ItemID, StationID, VerifiedDate, VerifiedBy) VALUES (91012, '2612001', 'XR', 'XR002', 'OR', '2026-12-20 10:10:00.000', 'RADTECH1');
INSERT INTO STATION..tbNurseResultsAutoPrint (RequestNum, IdNum, RevenueID, ItemID, StationID, VerifiedDate, VerifiedBy) VALUES (91014, '2612001', 'CT', 'CT002', 'OR', '2026-12-20 10:20:00.000', 'RADTECH1');
INSERT INTO STATION..tbNurseResultsAutoPrint (RequestNum, IdNum, RevenueID, ItemID, StationID, VerifiedDate, VerifiedBy) VALUES (91013, '2612001', 'US', 'US001', 'OR', '2026-12-20 10:30:00.000', 'RADTECH1');
