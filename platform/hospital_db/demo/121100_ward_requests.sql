-- What the pharmacy request warns of and finds pending: Oxytocin (10008) is high alert and kept
-- refrigerated, Bupivacaine (10009) high alert, Cefazolin (10003) a cephalosporin; 2612004's company
-- pays its own price for Cefazolin (above). Admission 2612002 has Ketorolac still pending at the
-- pharmacy and had Paracetamol processed on the morning of the demo day.
UPDATE INVENTORY..tbInvMaster SET HighAlert = 1, Refrigerated = 1 WHERE ItemID = '10008';
UPDATE INVENTORY..tbInvMaster SET HighAlert = 1, Refrigerated = 0 WHERE ItemID = '10009';
INSERT INTO INVENTORY..tbinvantibioticclass (AntiBioticClassID, AntiBioticClass) VALUES ('AB01', 'CEPHALOSPORIN');
INSERT INTO INVENTORY..tbinvantibioticclass (AntiBioticClassID, AntiBioticClass) VALUES ('AB02', 'PENICILLIN');
UPDATE INVENTORY..tbInvMaster SET AntiBioticClassID = 'AB01' WHERE ItemID IN ('10003', '10010');
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, Amount, RequestDate, StationID, UserID, RecordStatus, Description, DosageID, Stat, IsGeneric, PatientType, ToInclude) VALUES ('2612002', '100002', '10004', 'PH', 2, 90, '2026-12-26 21:10:00.000', 'OR', '1001', '', 'Ketorolac 30 mg/mL ampule', 'Q8', 'N', '0', 'I', 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, Amount, RequestDate, StationID, UserID, RecordStatus, ProcessBy, ProcessDate, Description, DosageID, Stat, IsGeneric, PatientType, ToInclude) VALUES ('2612002', '100002', '10001', 'PH', 4, 20, '2026-12-27 06:40:00.000', 'OR', '1002', 'X', 'PHARM1', '2026-12-27 07:05:00.000', 'Paracetamol 500 mg tablet', 'Q6', 'N', '0', 'I', 0);
-- Its central-supply requests of two saves, one of them with a STAT line, to reprint.
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, Amount, RequestDate, StationID, UserID, RecordStatus, Description, Remarks, Stat, IsGeneric, PatientType, ToInclude) VALUES ('2612002', '100002', '50001', 'CS', 2, 60, '2026-12-26 10:00:00.000', 'OR', '1002', '', 'Surgical gloves, sterile, size 7', 'for dressing', 'Y', '0', 'I', 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, Amount, RequestDate, StationID, UserID, RecordStatus, Description, Remarks, Stat, IsGeneric, PatientType, ToInclude) VALUES ('2612002', '100002', '50002', 'CS', 5, 75, '2026-12-26 10:00:00.000', 'OR', '1002', '', 'Gauze pad 4 x 4, sterile', '', 'N', '0', 'I', 0);
INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, Amount, RequestDate, StationID, UserID, RecordStatus, Description, Remarks, Stat, IsGeneric, PatientType, ToInclude) VALUES ('2612002', '100002', '50006', 'CS', 1, 180, '2026-12-26 15:00:00.000', 'OR', '1002', '', 'Foley catheter Fr 16', '', 'N', '0', 'I', 0);
