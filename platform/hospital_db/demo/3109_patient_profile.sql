-- A patient whose allergies and profile the nurses have filled in.
INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others)
VALUES ('100003', 'F3', 'M1', NULL, NULL, NULL, 'Latex gloves');
INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, PH1, PH2, PH3, PH4, FH1, FH2, FH3, FH4, PSH1, PSH2, PSH3, BriefHistory,
    PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal, PEneurological, PEOthers,
    Others, TransDate, UserID)
VALUES ('100003', '2612003', '1', '4', NULL, NULL, '5', NULL, NULL, NULL, '1', NULL, NULL,
    'Groin swelling for three months, larger on standing.', 'Warm, no lesions', 'No masses', 'Clear breath sounds',
    'Soft, reducible right inguinal mass', 'Full range of motion', 'Not enlarged', 'Normal', 'Deferred', 'Intact',
    NULL, 'Father diabetic', '2026-12-07 19:10:00.000', '1001');
UPDATE PATIENT_DATA..tbPatientHistory SET BriefHistory = 'Groin swelling for three months, larger on standing.'
WHERE IDNum = '2612003';
