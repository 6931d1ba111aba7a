-- The exam catalogues the chart's order entry lists, every row with its flags; the station decides
-- which rows it lists. The other departments are listed by name and revenue code.
CREATE VIEW STATION..LaboratoryExams AS
    SELECT LabExamID AS Code, LabExam AS Description, LabSectionID AS sectioncode, Status, Common
    FROM BUILD_FILE..tbCoLabExam;

CREATE VIEW STATION..XrayExams AS
    SELECT XrayExamID AS Code, XrayExam AS Description, Status, Common FROM BUILD_FILE..tbCoXrayExam;

CREATE VIEW STATION..UltraExams AS
    SELECT UltraExamID AS Code, UltraExam AS Description, Status, Common FROM BUILD_FILE..tbCoUltraExam;

CREATE VIEW STATION..OtherExams AS
    SELECT ItemName, RevenueID FROM BUILD_FILE..tbCoOtherDepartment;

CREATE VIEW STATION..PTExams AS
    SELECT PTExamID AS Code, PTExam AS Description, Status FROM BUILD_FILE..tbCoPTExam;

CREATE VIEW STATION..CTExams AS
    SELECT CTExamID AS Code, CTExam AS Description, Status FROM BUILD_FILE..tbCoCTExam;

CREATE VIEW STATION..RTSExams AS
    SELECT RTSExamID AS Code, RTSExam AS Description, Status FROM BUILD_FILE..tbCoRtsExam;

CREATE VIEW STATION..AudioExams AS
    SELECT AudioExamID AS Code, AudioExam AS Description, Status FROM BUILD_FILE..tbCoAudioExam;

CREATE VIEW STATION..HSExams AS
    SELECT HSExamID AS Code, HSExam AS Description, Status FROM BUILD_FILE..tbCoHSExam;

CREATE VIEW STATION..NuclearExams AS
    SELECT NucExamID AS Code, NuclearExam AS Description, Status FROM BUILD_FILE..tbCoNucExam;

CREATE VIEW STATION..NeuroExams AS
    SELECT NeuroExamID AS Code, NeuroExam AS Description, Status FROM BUILD_FILE..tbCoNeuroExam;
