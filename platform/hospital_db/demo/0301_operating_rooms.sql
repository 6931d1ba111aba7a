-- The demo hospital's operating rooms and the procedures each one takes.
INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder, RevenueID, Status) VALUES (1, 'OR 1', 0, 'OR', 'Y');
INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder, RevenueID, Status) VALUES (2, 'OR 2', 0, 'OR', 'Y');
INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder, RevenueID, Status) VALUES (3, 'OR 3 (CARDIO)', 0, 'OR', NULL);
INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder, RevenueID, Status) VALUES (4, 'OR 4', 0, 'OR', 'X');

INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (1, 'OR 1', 'ORP001', 'APPENDECTOMY');
INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (1, 'OR 1', 'ORP002', 'HERNIORRHAPHY, INGUINAL');
INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (1, 'OR 1', 'ORP005', 'EXPLORATORY LAPAROTOMY');
INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (2, 'OR 2', 'ORP003', 'CHOLECYSTECTOMY, LAPAROSCOPIC');
INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (2, 'OR 2', 'ORP004', 'CESAREAN SECTION');
INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (2, 'OR 2', 'ORP001', 'APPENDECTOMY');
INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (3, 'OR 3', 'ORP010', 'CORONARY ARTERY BYPASS GRAFT');
INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (3, 'OR 3', 'ORP011', 'MITRAL VALVE REPLACEMENT');
