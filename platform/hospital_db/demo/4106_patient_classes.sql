-- The demo hospital books ahead for its private and service patients.
INSERT INTO BUILD_FILE..tbcoPatientClass (PatientClassID, Classification, Status) VALUES (1, 'PRIVATE', 1);
INSERT INTO BUILD_FILE..tbcoPatientClass (PatientClassID, Classification, Status) VALUES (2, 'SERVICE', 1);
INSERT INTO BUILD_FILE..tbcoPatientClass (PatientClassID, Classification, Status) VALUES (3, 'CHARITY', 0);
