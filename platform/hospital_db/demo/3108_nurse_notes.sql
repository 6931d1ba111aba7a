-- Nurse notes of two demo in-patients. The station keeps no shifts of its own, so the entry page
-- proposes the shift by the hour.
INSERT INTO STATION..tbNurseNotes (IdNum, Transdate, Dayshift, Notes, UserID, StationID) VALUES ('2612001', '2026-12-01 09:15:00.000', '6AM-2PM', 'Received from the ward awake and coherent. Consent signed; NPO since midnight.', '1001', 'OR');
INSERT INTO STATION..tbNurseNotes (IdNum, Transdate, Dayshift, Notes, UserID, StationID) VALUES ('2612001', '2026-12-01 13:20:00.000', '6AM-2PM', 'Out of the recovery room; vital signs stable. Patient`s family informed.', '1002', 'OR');
INSERT INTO STATION..tbNurseNotes (IdNum, Transdate, Dayshift, Notes, UserID, StationID) VALUES ('2612002', '2026-12-14 15:05:00.000', '2PM-10PM', 'Febrile on arrival; attending doctor notified. Paracetamol given as ordered.', '1002', 'OR');
