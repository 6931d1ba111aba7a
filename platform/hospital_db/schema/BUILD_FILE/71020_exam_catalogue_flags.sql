-- What the stations may order of each catalogue: Status "A" an active exam, Common "Y" one of the chart's
-- own lists (laboratory, X-ray, ultrasound), Unrestricted 0 or Null an exam that a patient on cash basis
-- may not order. The flags are compared exactly as stored. Audiometry and neurology have catalogues of
-- their own, and the departments the chart orders from by department are listed with their revenue code.
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN Status TEXT;
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN Common TEXT;
ALTER TABLE BUILD_FILE..tbCoLabExam ADD COLUMN Unrestricted BIT;
ALTER TABLE BUILD_FILE..tbCoXrayExam ADD COLUMN Status TEXT;
ALTER TABLE BUILD_FILE..tbCoXrayExam ADD COLUMN Common TEXT;
ALTER TABLE BUILD_FILE..tbCoXrayExam ADD COLUMN Unrestricted BIT;
ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN Status TEXT;
ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN Common TEXT;
ALTER TABLE BUILD_FILE..tbCoUltraExam ADD COLUMN Unrestricted BIT;
ALTER TABLE BUILD_FILE..tbCoCTExam ADD COLUMN Status TEXT;
ALTER TABLE BUILD_FILE..tbCoCTExam ADD COLUMN Unrestricted BIT;
ALTER TABLE BUILD_FILE..tbCoHSExam ADD COLUMN Status TEXT;
ALTER TABLE BUILD_FILE..tbCoNucExam ADD COLUMN Status TEXT;
ALTER TABLE BUILD_FILE..tbCoPTExam ADD COLUMN Status TEXT;
ALTER TABLE BUILD_FILE..tbCoRtsExam ADD COLUMN Status TEXT;

CREATE TABLE BUILD_FILE..tbCoAudioExam (
    AudioExamID TEXT PRIMARY KEY,
    AudioExam TEXT NOT NULL,
    Status TEXT
);

CREATE TABLE BUILD_FILE..tbCoNeuroExam (
    NeuroExamID TEXT PRIMARY KEY,
    NeuroExam TEXT NOT NULL,
    Status TEXT
);

CREATE TABLE BUILD_FILE..tbCoOtherDepartment (
    RevenueID TEXT PRIMARY KEY,
    ItemName TEXT NOT NULL
);
