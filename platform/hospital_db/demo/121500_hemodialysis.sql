-- The hemodialysis unit's catalogues (one dialyzer withdrawn, one access type without a status), the
-- emergency room's classification of two visits, and a notification the unit has not taken up yet.
INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES ('FX60', 'FX 60 High-flux', 1);
INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES ('FX80', 'FX 80 High-flux', 1);
INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES ('F8', 'F8 Low-flux', 1);
INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES ('RX15', 'Rexeed 15L', 1);
INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES ('PF14', 'Polyflux 14L', 0);
INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES ('10', 'Temporary Catheter (Femoral)', 1);
INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES ('2', 'AV Graft', 1);
INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES ('1', 'AV Fistula', 1);
INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES ('3', 'Permanent Catheter', NULL);
INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES ('4', 'Peritoneal Catheter', 0);
INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, patientclassification) VALUES ('100038', '2615003B', 'ER-0737', 'P');
INSERT INTO PATIENT_DATA..tbERMaster (HospNum, IDNum, ERNum, patientclassification) VALUES ('100042', '2615007B', 'ER-0741', 'S');
INSERT INTO HEMODIALYSIS..tbHemodialysisRequest (HospNum, IDNum, DateSent, Ward, Room, PatientClass, ScheduleDate,
    Duration, AccessType, DialyzerID, ConsultantID, ResidentID, Diagnosis, Dialyzate, Heparin, Others, ProtamineSulfate,
    TransactionType, PatientType, TreatmentType, PriorityLevel, BloodFlowRate, DialysateFlowRate, UserID)
VALUES ('100036', '2615001B', '2026-12-20 09:00:00', 'OR', 'ER/OPD', 'P', '2026-12-28 08:00:00', '4', 'AV Fistula',
    'FX60', 'D001', '', 'End-stage renal disease', 'Bicarb', 'Regular/dose', '', '10 mg', '1', 'O', '0', '1', '300',
    '500', '1001');
INSERT INTO HEMODIALYSIS..tbHemo_Communication (RequestID, idnum, Transdate, recordstatus)
SELECT RequestID, IDNum, DateSent, NULL FROM HEMODIALYSIS..tbHemodialysisRequest WHERE IDNum = '2615001B';
