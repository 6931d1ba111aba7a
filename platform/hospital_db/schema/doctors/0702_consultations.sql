-- Doctors' consultations of an admission or visit, in the order they were written.
CREATE TABLE doctors..Consultation (
    ConsultationID IDENTITY,
    IdNum TEXT NOT NULL,
    DoctorID TEXT,
    ConsultationDate DATETIME,
    ChiefComplaint TEXT
);
CREATE INDEX ix_Consultation_IdNum ON doctors..Consultation (IdNum);
