-- The former hospital number of a patient whose records were merged under a new one.
ALTER TABLE PATIENT_DATA..tbMaster ADD COLUMN OldHospNum TEXT;

-- The emergency room's requests to admit a patient of an emergency visit; open while RecordStatus is empty.
CREATE TABLE PATIENT_DATA..tbER_Admitting_Communication (
    CommunicationID IDENTITY,
    HospNum TEXT NOT NULL,
    OPDIDnum TEXT NOT NULL,
    RequestDate DATETIME,
    RecordStatus TEXT
);
CREATE INDEX ix_tbER_Admitting_Communication_Visit ON PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDnum);
