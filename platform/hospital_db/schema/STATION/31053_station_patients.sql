-- The admissions a station has served: those in its rooms, and those it sent requests or charges for.
CREATE VIEW STATION..vwNurseStationPatients AS
    SELECT r.StationID AS StationCode, p.IDNum
    FROM PATIENT_DATA..tbPatient p
    JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = COALESCE(p.DischargeRoomID, p.RoomID)
    UNION
    SELECT StationID, IdNum FROM STATION..tbNurseCommunicationFile WHERE StationID IS NOT NULL
    UNION
    SELECT StationID, IDNum FROM BILLING..tbBillDailyBill WHERE StationID IS NOT NULL
    UNION
    SELECT StationID, IDNum FROM BILLING..tbBillOPDailyOut WHERE StationID IS NOT NULL;

-- The name of every exam the stations can request, whichever department's catalogue holds it.
CREATE VIEW BUILD_FILE..vwCoExamName AS
    SELECT LabExamID AS ItemID, LabExam AS ItemName FROM BUILD_FILE..tbCoLabExam
    UNION ALL SELECT XrayExamID, XrayExam FROM BUILD_FILE..tbCoXrayExam
    UNION ALL SELECT UltraExamID, UltraExam FROM BUILD_FILE..tbCoUltraExam
    UNION ALL SELECT CTExamID, CTExam FROM BUILD_FILE..tbCoCTExam
    UNION ALL SELECT HSExamID, HSExam FROM BUILD_FILE..tbCoHSExam
    UNION ALL SELECT NucExamID, NuclearExam FROM BUILD_FILE..tbCoNucExam
    UNION ALL SELECT PTExamID, PTExam FROM BUILD_FILE..tbCoPTExam
    UNION ALL SELECT RTSExamID, RTSExam FROM BUILD_FILE..tbCoRtsExam;
