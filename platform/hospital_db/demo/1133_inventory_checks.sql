-- The demo hospital's formulary items, medicines still in the admissions' hands and its
-- peritoneal-dialysis Z-package.
UPDATE INVENTORY..tbInvMaster SET IsPNF = 1 WHERE ItemID IN ('10001', '10002', '10003', '10004', '10005', '10008', '10009');

INSERT INTO STATION..tbNursePatientMedicines (IdNum, ItemID, QtyIssued, QtyAdministered, QtyReturned) VALUES ('2612001', '10001', 10, 6, 0);
INSERT INTO STATION..tbNursePatientMedicines (IdNum, ItemID, QtyIssued, QtyAdministered, QtyReturned) VALUES ('2612001', '10003', 3, 3, 0);
INSERT INTO STATION..tbNursePatientMedicines (IdNum, ItemID, QtyIssued, QtyAdministered, QtyReturned) VALUES ('2612002', '10004', 4, 2, 2);

INSERT INTO capd..tbcapdware_Invent (TransType, ItemID) VALUES ('ZPACKAGE AND CASERATE', '10003');
INSERT INTO capd..tbcapdware_Invent (TransType, ItemID) VALUES ('ZPACKAGE AND CASERATE', '50004');
INSERT INTO capd..tbcapdware_Invent (TransType, ItemID) VALUES ('ZPACKAGE AND CASERATE', '50005');
INSERT INTO capd..tbcapdTransaction (HospNum, TransDate, TransType, PackageNo) VALUES ('100005', '2026-12-02 09:00:00.000', 'ZPACKAGE AND CASERATE', 1);
INSERT INTO capd..tbcapdTransaction (HospNum, TransDate, TransType, PackageNo) VALUES ('100007', '2026-10-05 09:00:00.000', 'ZPACKAGE AND CASERATE', 1);
INSERT INTO capd..tbcapdTransaction (HospNum, TransDate, TransType, PackageNo) VALUES ('100007', '2026-11-04 09:00:00.000', 'ZPACKAGE AND CASERATE', 2);
