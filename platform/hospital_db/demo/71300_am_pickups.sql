-- Two of the operating room's laboratory requests were marked for the morning pick-up; one of them was
-- revoked since.
UPDATE STATION..tbNurseCommunicationFile SET AMPickUp = 1 WHERE IdNum = '2612001' AND ItemID = 'LB001' AND RequestDate = '2026-12-20 07:45:00.000';
UPDATE STATION..tbNurseCommunicationFile SET AMPickUp = 1 WHERE IdNum = '2612002' AND ItemID = 'LB002' AND RequestDate = '2026-12-17 08:00:00.000';
