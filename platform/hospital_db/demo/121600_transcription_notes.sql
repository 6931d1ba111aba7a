-- Transcription notes of the first admission: a save whose paracetamol is still pending and whose
-- cefazolin the ward revoked, and a later one the pharmacy has processed.
INSERT INTO STATION..tbNurseTranscription (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, SectionID,
    TransDate, RevenueID, RequestDocID, Reserved2, UserID, Remarks, Description, StationID, Flag, IsGeneric, AssessNum,
    RoomID, Status, RevokedDate)
VALUES ('100001', '2612001', 'I', '10001', 13, 4, 'Q6', ' ', '2026-12-26 08:15:00', 'PH', 'D001', ' ', '1001',
    'After meals', 'Paracetamol 500 mg tablet', 'OR', 'Y', '0', 'AS1', '201', NULL, NULL);
INSERT INTO STATION..tbNurseTranscription (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, SectionID,
    TransDate, RevenueID, RequestDocID, Reserved2, UserID, Remarks, Description, StationID, Flag, IsGeneric, AssessNum,
    RoomID, Status, RevokedDate)
VALUES ('100001', '2612001', 'I', '10003', 234, 1, 'PRN', ' ', '2026-12-26 08:15:00', 'PH', 'D001', ' ', '1001',
    '', 'Cefazolin 1 g vial', 'OR', 'Y', '0', 'AS1', '201', 'REVOKED', '2026-12-26 09:40:00');
INSERT INTO STATION..tbNurseTranscription (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, SectionID,
    TransDate, RevenueID, RequestDocID, Reserved2, UserID, Remarks, Description, StationID, Flag, IsGeneric, AssessNum,
    RoomID, Status, RevokedDate)
VALUES ('100001', '2612001', 'I', '10004', 123.5, 1, 'PRN', ' ', '2026-12-26 14:02:00', 'PH', 'D001', ' ', '1001',
    'For pain', 'Ketorolac 30 mg/mL ampule', 'OR', 'Y', '0', 'AS2', '201', 'OR004517', NULL);
UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 3 WHERE AssessmentNum < 3;
