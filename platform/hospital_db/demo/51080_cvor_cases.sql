-- The cardiovascular operating room's cases: the operating-room procedures billed to the two admissions
-- tagged CVOR/RR, with the team of the bypass already kept and its operative record on file.
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('OR012', 'Mitral valve replacement', 'OR', 520000, 572000, 650000, 728000, 832000, 520000, 624000, 676000, 780000);

INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612019', '2026-12-16 07:40:00.000', 'OR', 'OR011', 'OR-0000131', 1, 450000);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612019', '2026-12-18 10:05:00.000', 'OR', 'OR008', 'OR-0000135', 1, 9000);
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES ('2612002', '2026-12-15 09:10:00.000', 'OR', 'OR012', 'OR-0000132', 1, 520000);

INSERT INTO STATION..tbCVORInfo (IDNum, RefNum, ItemID, TransDate, Surgeon, AsstSurgeon, Anesthesiologist, AssocAnest, Intensivist, Perfutionist, ScrubNurse1, ScrubNurse2, Circulator1, Circulator2, UserID, LastModified) VALUES ('2612019', 'OR-0000131', 'OR011', '2026-12-16 07:40:00.000', 'Castillo, Roberto', 'Domingo, Sofia', 'Navarro, Elisa', 'Aguilar, Fernando', 'Torres, Miguel', 'DE LEON, ARTURO', 'Reyes, Jose Miguel', NULL, 'Santos, Maria Clara', NULL, '1001', '2026-12-16 15:30:00.000');

INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, TransDate, EntryTime, PatientType, StationID,
    ProcedureID, Category, ORNumber, SurgeonID1, SurgeonID2, AnestheID, Anesthesia, CnurseID1, SnurseID1,
    OperationDate, PatientIn, AnesthesiaDate, AnesthesiaTime, CuttingDate, OperationTime1, ClosingDate, OperationTime2,
    OperationDateEnd, PatientOut, SC, prod, psod, procnd, psoc, meds, drains, ot)
VALUES ('2612019', '100019', 'OR-0000131', '1001', '2026-12-16 15:20:00', '2026-12-16 07:30:00', 'I', 'OR',
    'OR011', '1', 'OR 2', 'D001', 'D008', 'D002', 'General anesthesia', '1001', '1002',
    '2026-12-16', '07:35:00', '2026-12-16', '07:50:00', '2026-12-16', '08:20:00', '2026-12-16', '12:55:00',
    '2026-12-16', '13:30:00', 'Y', 'Three-vessel coronary artery disease', 'Three-vessel coronary artery disease',
    'Fair', 'Guarded, to the intensive care unit', 'Heparin, protamine, PRBC 2 units', 'Two mediastinal chest tubes',
    'Median sternotomy; LIMA to LAD, vein grafts to OM1 and RCA');
