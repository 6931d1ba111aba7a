-- The doctors who sign operative records sign in as users of the operating room: Dr. Castillo (3001,
-- access code "castillo"), Dr. Navarro (3002, "navarro") and Dr. Domingo (3008, "sofia"). Each signer,
-- doctor or nurse, has a signature on file under the user code.
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings) VALUES ('3001', 'Castillo', 'Roberto', 'Aquino', 'RAC', 'Surgeon', '29', 0);
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings) VALUES ('3002', 'Navarro', 'Elisa', 'Marquez', 'EMN', 'Anesthesiologist', '29', 0);
INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, MiddleName, Initial, Position, originaldepartment, AllowUserSettings) VALUES ('3008', 'Domingo', 'Sofia', 'Reyes', 'SRD', 'Surgeon', '29', 0);
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('3001', '|1');
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('3002', '|1');
INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('3008', '|1');
UPDATE BUILD_FILE..tbCoDoctor SET UserID = '3001' WHERE DoctorID = 'D001';
UPDATE BUILD_FILE..tbCoDoctor SET UserID = '3002' WHERE DoctorID = 'D002';
UPDATE BUILD_FILE..tbCoDoctor SET UserID = '3008' WHERE DoctorID = 'D008';
INSERT INTO BUILD_FILE..tbDBImage (TableName, FieldName, IDKey, Image) VALUES ('tbCoDoctor', 'Signature', '1002', NULL);
INSERT INTO BUILD_FILE..tbDBImage (TableName, FieldName, IDKey, Image) VALUES ('tbCoDoctor', 'Signature', '3001', NULL);
INSERT INTO BUILD_FILE..tbDBImage (TableName, FieldName, IDKey, Image) VALUES ('tbCoDoctor', 'Signature', '3002', NULL);
INSERT INTO BUILD_FILE..tbDBImage (TableName, FieldName, IDKey, Image) VALUES ('tbCoDoctor', 'Signature', '3008', NULL);

-- The appendectomy on record is the one posted to the admission, and its anaesthesiologist signed as
-- the user she is.
UPDATE STATION..tbORMasterFile SET RefNum = 'OR-0000101', AnestSignID = '3002' WHERE IdNum = '2612001' AND RefNum = '0000101';

-- A second operation, signed by everyone that printing needs: Ana Garcia's cholecystectomy.
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612002', '2026-12-15 14:40:00.000', 'OR', 'OR002', 'OR-0000102', 1, 25000);
INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, PHICCode, RVSPoints, Category, ORNumber,
    SurgeonID1, SurgeonID2, AnestheID, Anesthesia, CnurseID1, SnurseID1, Nurse3,
    OperationDate, PatientIn, AnesthesiaDate, AnesthesiaTime, CuttingDate, OperationTime1, ClosingDate, OperationTime2,
    AnesDoneDate, AnesthesiaEndTime, OperationDateEnd, PatientOut, SC, Instrument, Sutures, Prophylaxis, Remarks,
    prod, psod, procnd, psoc, meds, drains, PF, ot, Opfindings, SpecificDesc,
    OperationProposed, FoodIntake, ManualORNo, TotalFluids, BloodLoss, BloodProducts,
    PreOPBP, PreOPTemp, PreOPPR, PreOPRR, PostOPRR, PostOPPR, PostOPO2Sat, PostOPBP, PostOPStatus, PostOPTO,
    SystemReview, Premedication, Inductions, Maintenance,
    SurgeonSignID, SurgeonDateSign, AnestSignID, AnesDateSign, CNurseSignID, CNurseDateSign, SNurseSignID, SNurseDateSign)
VALUES ('2612002', '100002', 'OR-0000102', '1001', '2026-12-15 13:05:00', '2026-12-15 09:00:00', 'I', 'OR',
    'OR002', '47562', '120', '3', 'OR 2',
    'D001', 'D008', 'D002', 'General anesthesia', '1001', '1002', '1002',
    '2026-12-15', '09:10:00', '2026-12-15', '09:25:00', '2026-12-15', '09:45:00', '2026-12-15', '11:05:00',
    '2026-12-15', '11:15:00', '2026-12-15', '11:35:00', 'Y', 'Y', 'Y', 'Cefuroxime 1.5 g IV at induction', 'None',
    'Symptomatic cholelithiasis', 'Chronic calculous cholecystitis', 'Fair', 'Stable', 'PLR 1 L', 'None',
    'Gallbladder with multiple stones', 'Four-port laparoscopic cholecystectomy', 'Thick-walled gallbladder, no bile leak',
    'Laparoscopic cholecystectomy',
    'Laparoscopic cholecystectomy', 'NPO since 10 PM', 'OR-2', '1.2 L', '80 mL', 'None',
    '130/80', '36.7', '84', '18', '16', '80', '99', '120/70', 'Awake, stable', '0',
    'Unremarkable', 'Midazolam 2 mg IV 09:15', 'Propofol 120 mg IV, rocuronium 40 mg IV', 'Sevoflurane 2% in oxygen',
    '3001', '2026-12-15 13:20:00', '3002', '2026-12-15 13:10:00', '1001', '2026-12-15 13:12:00', '1002', '2026-12-15 13:14:00');
