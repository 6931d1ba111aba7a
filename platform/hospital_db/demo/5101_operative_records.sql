-- One operation already on record: the appendectomy of Juan Dela Cruz's admission, signed by the
-- anaesthesiologist only.
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, PHICCode, RVSPoints, Category, ORNumber,
    SurgeonID1, SurgeonID2, SurgeonID3, OtherSurgeons, AnestheID, Anesth1, Anesth2, Anesthesia,
    CnurseID1, CnurseID2, CNOthers, SnurseID1, SnurseID2, SNOthers, Nurse3,
    OperationDate, PatientIn, AnesthesiaDate, AnesthesiaTime, CuttingDate, OperationTime1, ClosingDate, OperationTime2,
    OperationDateEnd, PatientOut, SC, Prophylaxis, Remarks,
    prod, psod, procnd, psoc, meds, drains, PF, ot, Opfindings, SpecificDesc,
    AnestSignID, AnesDateSign)
VALUES ('2612001', '100001', '0000101', '1001', '2026-12-02 11:20:00', '2026-12-02 08:05:00', 'I', 'OR',
    'OR001', '44950', '90', '3', 'OR 1',
    'D001', 'D008', NULL, NULL, 'D002', NULL, NULL, 'General anesthesia',
    '1001', NULL, NULL, '1002', NULL, NULL, '1002',
    '2026-12-02', '08:10:00', '2026-12-02', '08:25:00', '2026-12-02', '08:40:00', '2026-12-02', '09:35:00',
    '2026-12-02', '10:05:00', 'Y', 'Cefazolin 1 g IV, 30 minutes before incision', 'Patient`s relatives informed',
    'Acute appendicitis', 'Acute suppurative appendicitis', 'Fair', 'Stable', 'D5LR 1 L', 'None',
    'Inflamed appendix, no perforation', 'Appendectomy through a McBurney incision', 'Inflamed, non-perforated appendix',
    'Open appendectomy',
    'D002', '2026-12-02 10:30:00');
