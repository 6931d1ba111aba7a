-- Operations whose team wrote down the technique: two on Carlos Santos's admission, one on an out-patient
-- registration. After the appendectomy of 5101_operative_records.sql, which keeps its operating number.
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, SurgeonID1, SurgeonID2, AnestheID, Anesthesia, OperationDate, PatientIn, PatientOut,
    prod, psod, ot, Opfindings)
VALUES ('2612003', '100003', '0000102', '1001', '2026-12-09 12:10:00', '2026-12-09 08:00:00', 'I', 'OR',
    'OR003', 'D004', 'D001', 'D002', 'Spinal anesthesia', '2026-12-09', '08:05:00', '09:40:00',
    'Inguinal hernia, right, reducible', 'Indirect inguinal hernia, right',
    'Right inguinal incision; the sac was dissected off the cord, ligated at its neck and excised. Lichtenstein mesh repair with polypropylene mesh fixed by 2-0 polypropylene. Layered closure, skin with 4-0 subcuticular sutures.',
    'Indirect sac, no bowel in it');
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, SurgeonID1, SurgeonID2, AnestheID, Anesthesia, OperationDate, PatientIn, PatientOut,
    prod, psod, ot, Opfindings)
VALUES ('2612003', '100003', '0000103', '1002', '2026-12-11 10:30:00', '2026-12-11 09:00:00', 'I', 'OR',
    'OR008', 'D004', NULL, 'D007', 'Local anesthesia with sedation', '2026-12-11', '09:10:00', '09:55:00',
    'Soft tissue mass, left forearm', 'Lipoma, left forearm',
    'Elliptical incision over the mass; blunt dissection around the capsule, mass delivered whole. Haemostasis by cautery, skin closed with 4-0 nylon.',
    'Encapsulated fatty mass, 4 x 3 cm');
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, SurgeonID1, SurgeonID2, AnestheID, Anesthesia, OperationDate, PatientIn, PatientOut,
    prod, psod, ot, Opfindings)
VALUES ('2615001B', '100036', '0000104', '1001', '2026-12-15 16:00:00', '2026-12-15 14:40:00', 'O', 'OR',
    'OR007', 'D011', NULL, 'D002', 'Topical anesthesia', '2026-12-15', '14:45:00', '15:30:00',
    'Senile cataract, right eye', 'Senile cataract, right eye',
    'Temporal clear-corneal incision, continuous curvilinear capsulorhexis, phacoemulsification of the nucleus, foldable lens implanted in the bag. Wound self-sealing.',
    'Dense nuclear cataract');
