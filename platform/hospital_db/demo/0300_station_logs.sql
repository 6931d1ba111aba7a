-- A working week of the demo station's log.
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('1001', '2026-03-02 07:02:11.000', 'Log In: Version: 1.0.0', '1001', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('', '2026-03-02 07:40:05.000', 'ADD ROOM: OR 4 ROOM ID: 4 STATUS: 1', '1001', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('', '2026-03-02 07:44:51.000', 'ADD PROCEDURE: APPENDECTOMY CODE: ORP001 ROOM: OR 1 ROOM ID: 1', '1001', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000112', '2026-03-02 09:15:30.000', 'OLDDIET:DAT OLDREMARKS: NEWDIET:NPO NEWREMARKS:NPO POST MIDNIGHT', '1002', 'OR-WS02', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000112', '2026-03-02 09:18:02.000', 'OLDH:160 OLDW:58 NEWH:160 NEWW:61', '1002', 'OR-WS02', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000112', '2026-03-02 13:47:20.000', 'PRINT CLINICAL OPERATION', '1003', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('1002', '2026-03-03 06:58:40.000', 'Log In: Version: 1.0.0', '1002', 'OR-WS02', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000118', '2026-03-03 08:05:12.000', 'SEND REQUEST: CBC, PLATELET COUNT TO LABORATORY', '1002', 'OR-WS02', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000118', '2026-03-03 08:31:44.000', 'CANCEL REQUEST: PLATELET COUNT - DUPLICATE ORDER', '1002', 'OR-WS02', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000118', '2026-03-03 10:12:09.000', 'OR SCHEDULE OPERATION: CHOLECYSTECTOMY 03/04/2026 08:00 AM OR 2', '1001', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000118', '2026-03-03 15:26:37.000', 'EDIT PATIENT PROFILE: ALLERGIES UPDATED', '1003', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000121', '2026-03-04 09:02:55.000', 'RESET OR CHART: WRONG SURGEON ENTERED', '1003', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000121', '2026-03-04 16:40:18.000', 'REVOKE DISCHARGE ORDER: PATIENT FOR RE-OPERATION', '1001', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('', '2026-03-05 07:30:00.000', 'UPDATE ROOM: 3Room: OR 3 (CARDIO) STATUS: 1', '1001', 'OR-WS01', 'OR');
INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES ('26000125', '2026-03-05 11:11:11.000', 'SEND REQUEST: CHEST X-RAY PA TO RADIOLOGY', '1002', 'OR-WS02', 'OR');
