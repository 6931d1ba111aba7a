-- The surgical memorandum's own entries of an operation: the sutures, the initial and final counts of
-- instruments, sponges, peanuts, visceral packs and needles, the anaesthetic agent, the pre-operative vital
-- signs the anaesthesia record lacks, and the caesarean section's data. Dates are DATE, times of day TEXT
-- "HH:mm:ss", the presentations one letter: "C", "B" or "F", and "D" or "S".
ALTER TABLE STATION..tbORMasterFile ADD COLUMN SuturesText TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN InstrumentsInitial TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN InstrumentsFinal TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Sponge4 TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Sponge4Final TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Sponge8 TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Sponge8Final TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Peanuts TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN PeanutsFinal TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN VisceralPack TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN VisceralPackFinal TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Needles TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN NeedlesFinal TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN AnestheticAgent TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN PreOPHR TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN PreOPO2Sat TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN PreOPWt TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Menarche DATE;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN LMP DATE;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN PlacentaOut TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Babyout TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Gravida TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Para TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Abortion TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Living TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN FDIU TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN StillBirth TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN Gender TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN BirthWeight TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN BodyLength TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN ApgarScore TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN SMAnd TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN PresentationCBF TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN PresentationDS TEXT;
ALTER TABLE STATION..tbORMasterFile ADD COLUMN TimeOfInduction TEXT;
