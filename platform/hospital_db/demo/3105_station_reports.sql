-- The station reports the chart lists, and the rows they print: the operating room's charges,
-- discharges, room transfers, diet orders and discharge notices of December 2026.
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('0', 'Diet List', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('1', 'Census Report by Station', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('2', 'Discharged List', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('3', 'List of Request and Orders', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('4', 'Posted Medicines', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('5', 'Posted Supplies', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('6', 'List of Processed Request', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('7', 'Patient Discharge Notice Status', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('8', 'Income Report (Detailed)', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('9', 'Income Report (Summary)', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('14', 'Room Transfer (By Date)', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('16', 'Patient List (Group by doctor)', 1);
INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('12', 'Ward Census (retired)', 0);

UPDATE BILLING..tbBillDailyBill SET StationID = 'OR' WHERE Refnum LIKE 'OR-%';
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, StationID) VALUES ('2612013', '2026-12-19 08:30:00.000', 'OR', 'OR002', 'OR-0000102', 1, 12500, 'OR');
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, StationID) VALUES ('2612013', '2026-12-19 08:35:00.000', 'OS', '50002', 'OR-0000102', 4, 312, 'OR');
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, StationID) VALUES ('2612007', '2026-12-20 07:50:00.000', 'OR', 'OR001', 'OR-0000103', 1, 18000, 'OR');
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, StationID) VALUES ('2612007', '2026-12-20 08:05:00.000', 'OM', '10003', 'OR-0000103', 2, 468, 'OR');
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, StationID) VALUES ('2612007', '2026-12-20 08:05:00.000', 'OX', 'OX001', 'OR-0000103', 2, 950, 'OR');
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, StationID) VALUES ('2612027', '2026-12-20 09:00:00.000', 'OR', 'OR002', 'OR-0000104', 1, 12500, 'OR');
INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount, StationID) VALUES ('2612019', '2026-12-20 09:30:00.000', 'LB', 'LB001', 'IC-0000311', 1, 350, 'ICU');

UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-12-20 16:10:00.000', DischargedBy = '1002', DischargeRoomID = '301', DischargeDoctorID = 'D001' WHERE IDNum = '2612011';
UPDATE PATIENT_DATA..tbPatient SET DischargedBy = '1001' WHERE IDNum = '2612013';

INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, TransferDate, FromRoomID, ToRoomID, Reason, UserID) VALUES ('2612001', '2026-12-03 14:00:00.000', 'ICU-1', '201', 'Out of intensive care', '1001');
INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, TransferDate, FromRoomID, ToRoomID, Reason, UserID) VALUES ('2612007', '2026-12-20 11:30:00.000', '205', '207', 'Upgraded to semi-private', '1002');
INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, TransferDate, FromRoomID, ToRoomID, Reason, UserID) VALUES ('2612019', '2026-12-20 15:45:00.000', '304', 'ICU-1', 'After the operation', '1001');
INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, TransferDate, FromRoomID, ToRoomID, Reason, UserID) VALUES ('2612016', '2026-12-21 09:10:00.000', '302', '306', 'Isolation', '1002');

INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy) VALUES ('2612001', '100001', 'REG', '2026-12-01 09:00:00.000', NULL, '1001');
INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy) VALUES ('2612001', '100001', 'NPO', '2026-12-02 20:00:00.000', 'Before the operation', '1002');
INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy) VALUES ('2612001', '100001', 'CL', '2026-12-03 16:00:00.000', 'After the operation', '1001');
INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy) VALUES ('2612001', '100001', 'REG', '2026-12-05 07:00:00.000', NULL, '1001');

INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID) VALUES ('2612007', '100007', 'S', '2026-12-20 08:40:00.000', '1002');
INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID, OrderedDate, BillUpTo, OperationDate, Procedures, FinalDiagnosis, MedicalFees, Remarks, PatientName, InOut) VALUES ('2612001', '100001', 'F', '2026-12-20 09:15:00.000', '1001', '2026-12-20 09:00:00.000', '2026-12-20 00:00:00.000', '2026-12-03 10:00:00.000', 'APPENDECTOMY', 'ACUTE APPENDICITIS', 'DR. REYES     5000', 'FOR HOME MEDICATION', 'DELA CRUZ, JUAN SANTOS', 'I');

INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, ToInclude) VALUES ('2612007', '100007', 'LB003', 'LB', 1, '2026-12-19 18:00:00.000', 'OR', '1002', 'X', 'MEDTECH1', '2026-12-19 19:10:00.000', 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, ToInclude) VALUES ('2612007', '100007', 'XR002', 'XR', 1, '2026-12-20 06:30:00.000', 'OR', '1002', NULL, NULL, NULL, 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, ToInclude) VALUES ('2612001', '100001', 'LB002', 'LB', 1, '2026-12-18 08:00:00.000', 'OR', '1001', 'X', 'MEDTECH1', '2026-12-18 09:30:00.000', 0);
