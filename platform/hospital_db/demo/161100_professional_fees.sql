-- The case-rate order works on its fee grids and offers Save beside Send.
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('UseFeeGrids', '1', 'The case-rate order lists the doctors'' fees in grids');
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('ShowSaveButton', '1', 'The case-rate order may be saved before it is sent');
-- The final order waits for complete discharge instructions.
UPDATE STATION..tbNursing_Settings SET RequireDcrInstructionsBeforeClearance = 1;

-- The doctors' roles in the insurer's claim, with the colours their rows take.
INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES ('R01', 'SURGEON', '128', 'Y');
INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES ('R02', 'ANESTHESIOLOGIST', '32768', 'Y');
INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES ('R03', 'PHYSICIAN', '8388608', 'Y');
INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES ('R04', 'ASSISTANT SURGEON', '8421376', 'N');
UPDATE BUILD_FILE..tbCoDoctor SET PHICRole = 'R01' WHERE DoctorID IN ('D003', 'D005');
UPDATE BUILD_FILE..tbCoDoctor SET PHICRole = 'R02' WHERE DoctorID = 'D009';

-- The saved preliminary order of 2612011 lists its case-rate 1 doctor and two other doctors.
INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE, RoleID) VALUES ('2612011', 'D005', 'Torres, Miguel Ocampo', 9000, 1, '1', NULL);
INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE, RoleID) VALUES ('2612011', 'D009', 'Pascual, Gabriel Cruz', 3500, 1, '', 'R02');
INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE, RoleID) VALUES ('2612011', '0', 'DR. JUAN DELA PAZ', 0, 2, '', NULL);
-- A sent order's fees of both case types.
INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE, RoleID) VALUES ('2612017', 'D003', 'Ramos, Antonio Dizon', 10200, 1, '1', NULL);
INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE, RoleID) VALUES ('2612017', 'D004', 'Flores, Carmela Santiago', 4200, 1, '2', NULL);

-- 2612001 has no saved fees: its order proposes the admission's doctors, a further attending and a
-- referring doctor, and the doctors who saw the patient besides.
UPDATE PATIENT_DATA..tbPatient SET AttendingDr5 = 'D006', ReferringDr = 'D010' WHERE IDNum = '2612001';
INSERT INTO PATIENT_DATA..tbPatientAdditionalDoctor (IDNum, DoctorID) VALUES ('2612001', 'D011');
INSERT INTO PATIENT_DATA..tbPatientAdditionalDoctor (IDNum, DoctorID) VALUES ('2612001', 'D002');

-- Discharge instructions: complete for 2612001 and 2612011, without medications for 2612002.
INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications, UserID, TransDate) VALUES ('2612001', 'REST AT HOME FOR ONE WEEK', 'PARACETAMOL 500 MG EVERY 6 HOURS', '1001', '2026-12-21 08:30:00.000');
INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications, UserID, TransDate) VALUES ('2612011', 'KEEP THE WOUND DRY', 'CEFUROXIME 500 MG TWICE A DAY', '1001', '2026-12-21 08:40:00.000');
INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications, UserID, TransDate) VALUES ('2612002', 'DIET AS TOLERATED', NULL, '1001', '2026-12-21 08:50:00.000');
