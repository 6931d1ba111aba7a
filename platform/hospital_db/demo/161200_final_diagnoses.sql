-- The case-rate order lists its final diagnoses in the ICD grid, with the case rates and their fees.
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('UseICDGrid', '1', 'The case-rate order takes its final diagnoses as ICD-10 codes');

-- Juan Dela Cruz's second admission: appendicitis saved as the first case rate and pneumonia untagged;
-- his first admission (2612001) brings its posted appendectomy with the RVS code of its operative record.
UPDATE STATION..tbPxICDRVS SET RVS = NULL, RVSDescription = NULL WHERE IDNUM = '2612011' AND ICD = 'K35.8';
INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES ('2612011', 'J18.9', 2, 'N');
INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription, CaseType) VALUES ('2612011', 'J18.9', NULL, 'Pneumonia, unspecified organism', NULL, NULL);

-- The insurer's sub-descriptions of pneumonia, offered in their order when the code is entered.
INSERT INTO STATION..TBPHICSUBDESC (CODE, SubDesc, "Order") VALUES ('J18.9', 'Pneumonia, moderate risk, community-acquired', 1);
INSERT INTO STATION..TBPHICSUBDESC (CODE, SubDesc, "Order") VALUES ('J18.9', 'Pneumonia, moderate risk, hospital-acquired', 2);
