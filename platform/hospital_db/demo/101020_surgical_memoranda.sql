-- Surgical memoranda of December 2026, opened from the operations index once the station keeps its
-- records in the memorandum: Beatriz De Leon's caesarean section (procedure "428", the code that shows
-- the caesarean page) with her baby's data, and Rowena Salvador's inguinal herniorrhaphy; both with their
-- counts and pre-operative vital signs, each signed by one nurse so far.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('428', 'Caesarean section, low transverse', 'OR', 38000, 41800, 47500, 53200, 60800, 38000, 45600, 49400, 57000);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612018', '2026-12-03 12:10:00.000', 'OR', '428', 'OR-0000201', 1, 38000);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612014', '2026-12-11 13:40:00.000', 'OR', 'OR003', 'OR-0000202', 1, 16000);

INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, PHICCode, RVSPoints, Category, ORNumber,
    SurgeonID1, SurgeonID2, AnestheID, Anesth1, Anesthesia, CnurseID1, SnurseID1, SnurseID2, Nurse3,
    OperationDate, PatientIn, AnesthesiaDate, AnesthesiaTime, CuttingDate, OperationTime1, ClosingDate, OperationTime2,
    OperationDateEnd, PatientOut, SC, Prophylaxis, Remarks,
    prod, psod, procnd, psoc, meds, drains, PF, ot, SpecificDesc,
    TotalFluids, BloodLoss, BloodProducts, SuturesText,
    InstrumentsInitial, InstrumentsFinal, Sponge4, Sponge4Final, Sponge8, Sponge8Final, Peanuts, PeanutsFinal,
    VisceralPack, VisceralPackFinal, Needles, NeedlesFinal, AnestheticAgent,
    PreOPBP, PreOPHR, PreOPRR, PreOPTemp, PreOPO2Sat, PreOPWt,
    Menarche, LMP, Gravida, Para, Abortion, Living, FDIU, StillBirth, Babyout, PlacentaOut, Gender, BirthWeight,
    BodyLength, ApgarScore, SMAnd, PresentationCBF, PresentationDS, TimeOfInduction,
    SNurseSignID, SNurseDateSign)
VALUES ('2612018', '100018', 'OR-0000201', '1001', '2026-12-03 12:30:00', '2026-12-03 09:50:00', 'I', 'OR',
    '428', '59514', '80', '3', 'OR 2',
    'D004', 'D008', 'D007', 'D002', 'Spinal anesthesia', '1001', '1002', '1003', '1003',
    '2026-12-03', '09:55:00', '2026-12-03', '10:05:00', '2026-12-03', '10:20:00', '2026-12-03', '11:10:00',
    '2026-12-03', '11:30:00', 'Y', 'Cefazolin 2 g IV before incision', 'Mother and baby stable, rooming-in',
    'G2P1 pregnancy uterine 38 weeks, previous caesarean section', 'Delivered, live baby girl', 'Dextrose 5% LR 1 L',
    'Sutures: chromic 1-0, vicryl 2-0', 'Oxytocin 20 units in 1 L LR', 'BP 120/80, HR 84', 'Baby out at 10:42',
    'Pfannenstiel incision; low transverse hysterotomy; baby delivered cephalic; placenta by Schultz; uterus closed in two layers',
    'Repeat low transverse caesarean section',
    '1.5 L', '600 mL', 'None', 'Chromic 1-0, vicryl 2-0, nylon 3-0',
    '42', '42', '10', '10', '5', '5', '6', '6', '2', '2', '8', '8', 'Bupivacaine 0.5% heavy 2 mL',
    '120/80', '84', '18', '36.8', '99', '68 kg',
    '1999-06-15', '2026-03-10', '2', '1', '0', '1', '0', '0', '10:42:00', '10:47:00', 'F', '3.1 kg',
    '49 cm', '8', '9', 'C', 'S', '10:05:00',
    '1002', '2026-12-03 12:40:00');

INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, PHICCode, RVSPoints, Category, ORNumber,
    SurgeonID1, AnestheID, Anesthesia, CnurseID1, CnurseID2, SnurseID1, Nurse3,
    OperationDate, PatientIn, AnesthesiaDate, AnesthesiaTime, CuttingDate, OperationTime1, ClosingDate, OperationTime2,
    OperationDateEnd, PatientOut, SC, Prophylaxis, Remarks,
    prod, psod, procnd, psoc, meds, ot, SpecificDesc,
    TotalFluids, BloodLoss, BloodProducts, SuturesText,
    InstrumentsInitial, InstrumentsFinal, Sponge4, Sponge4Final, Sponge8, Sponge8Final, Needles, NeedlesFinal,
    AnestheticAgent, PreOPBP, PreOPHR, PreOPRR, PreOPTemp, PreOPO2Sat, PreOPWt,
    CNurseSignID, CNurseDateSign)
VALUES ('2612014', '100014', 'OR-0000202', '1001', '2026-12-11 14:20:00', '2026-12-11 10:00:00', 'I', 'OR',
    'OR003', '49505', '50', '1', 'OR 1',
    'D012', 'D002', 'Spinal anesthesia', '1001', '1003', '1002', '1002',
    '2026-12-11', '10:05:00', '2026-12-11', '10:15:00', '2026-12-11', '10:30:00', '2026-12-11', '11:25:00',
    '2026-12-11', '11:45:00', 'Y', 'Cefazolin 1 g IV', 'Discharge planned the next day',
    'Indirect inguinal hernia, right', 'Indirect inguinal hernia, right', 'PLR 1 L', 'Nylon 3-0 skin',
    'Ketorolac 30 mg IV', 'Lichtenstein tension-free mesh repair', 'Right inguinal herniorrhaphy with mesh',
    '1 L', '50 mL', 'None', 'Polypropylene 2-0, vicryl 3-0, nylon 3-0',
    '28', '28', '10', '10', '2', '2', '5', '5',
    'Bupivacaine 0.5% heavy 2.5 mL', '130/85', '78', '16', '36.6', '98', '61 kg',
    '1001', '2026-12-11 14:30:00');
