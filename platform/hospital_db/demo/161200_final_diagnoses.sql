-- The case-rate order lists its final diagnoses in the ICD grid, with the case rates and their fees.
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('UseICDGrid', '1', 'The case-rate order takes its final diagnoses as ICD-10 codes');

-- Juan Dela Cruz's second admission: the appendectomy, a laparoscopic cholecystectomy and a
-- tonsillectomy posted by the operating room, each with its operative record.
INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID) VALUES ('2612011', '100011', '2026-12-12 10:15:00.000', 'OR', 'OR001', 'Appendectomy', 1, 18000, '0000311', '1001', 'OR');
INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID) VALUES ('2612011', '100011', '2026-12-14 13:40:00.000', 'OR', 'OR002', 'Cholecystectomy, laparoscopic', 1, 42000, '0000312', '1001', 'OR');
INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID) VALUES ('2612011', '100011', '2026-12-15 09:05:00.000', 'OR', 'OR006', 'Tonsillectomy', 1, 14000, '0000313', '1001', 'OR');
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, PatientType, StationID, ProcedureID, PHICCode, RVSPoints, OperationDate) VALUES ('2612011', '100011', '0000311', '1001', '2026-12-12 12:00:00', 'I', 'OR', 'OR001', '44950', '90', '2026-12-12');
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, PatientType, StationID, ProcedureID, PHICCode, RVSPoints, OperationDate) VALUES ('2612011', '100011', '0000312', '1001', '2026-12-14 15:30:00', 'I', 'OR', 'OR002', '47562', '120', '2026-12-14');
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, PatientType, StationID, ProcedureID, PHICCode, RVSPoints, OperationDate) VALUES ('2612011', '100011', '0000313', '1001', '2026-12-15 10:20:00', 'I', 'OR', 'OR006', '42826', '30', '2026-12-15');

-- Its saved order: appendicitis with the appendectomy as first case rate, pneumonia untagged, the
-- cholecystectomy as second case rate; the tonsillectomy has no case rate.
INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) VALUES ('2612011', 'J18.9', 2, 'N');
INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription, CaseType) VALUES ('2612011', 'J18.9', NULL, 'Pneumonia, unspecified organism', NULL, NULL);
INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription, CaseType) VALUES ('2612011', NULL, '47562', NULL, 'Laparoscopic cholecystectomy', '2');

-- The insurer's sub-descriptions of pneumonia, offered in their order when the code is entered.
INSERT INTO STATION..TBPHICSUBDESC (CODE, SubDesc, "Order") VALUES ('J18.9', 'Pneumonia, moderate risk, community-acquired', 1);
INSERT INTO STATION..TBPHICSUBDESC (CODE, SubDesc, "Order") VALUES ('J18.9', 'Pneumonia, moderate risk, hospital-acquired', 2);
