-- The patient classes an operation may be booked under before admission; Status 1 offers the class.
CREATE TABLE BUILD_FILE..tbcoPatientClass (
    PatientClassID INTEGER PRIMARY KEY,
    Classification VARCHAR(50) NOT NULL,
    Status INTEGER NOT NULL DEFAULT 1
);
