-- Standard reasons of the operating room's cancellations (kind 7).
INSERT INTO STATION..tbNurseCMRemarks (RemarksType, Code, Remarks, Status) VALUES (7, '01', 'WRONG ENTRY', 'A');
INSERT INTO STATION..tbNurseCMRemarks (RemarksType, Code, Remarks, Status) VALUES (7, '02', 'DUPLICATE CHARGE', 'A');
INSERT INTO STATION..tbNurseCMRemarks (RemarksType, Code, Remarks, Status) VALUES (7, '03', 'ITEM NOT USED', 'A');
INSERT INTO STATION..tbNurseCMRemarks (RemarksType, Code, Remarks, Status) VALUES (7, '04', 'PROCEDURE CANCELLED', 'A');
INSERT INTO STATION..tbNurseCMRemarks (RemarksType, Code, Remarks, Status) VALUES (7, '05', 'WRONG PATIENT', 'A');
INSERT INTO STATION..tbNurseCMRemarks (RemarksType, Code, Remarks, Status) VALUES (7, '06', 'DOCTOR''S ORDER', 'A');
INSERT INTO STATION..tbNurseCMRemarks (RemarksType, Code, Remarks, Status) VALUES (3, '01', 'RETURNED TO PHARMACY', 'A');
