-- One operation requested for, or booked into, an operating room. A ward's request waits as "R", a
-- confirmed booking is "C", a revoked one "X"; the procedures move an entry from one to the next only
-- from the status they expect, so two workstations acting on one entry cannot both succeed.
CREATE TABLE SCHEDULE..tbORScheduleDetails (
    TransNum IDENTITY,
    IdNum TEXT,
    HospNum TEXT,
    PatientName TEXT,
    RoomID INTEGER,
    StartTime DATETIME,
    ScheduleDate DATETIME,
    Length INTEGER,
    Description TEXT,
    ProcedureCode TEXT,
    ProcedureDesc TEXT,
    DoctorID1 TEXT,
    DoctorID2 TEXT,
    AsstSurgeon1 TEXT,
    AsstSurgeon2 TEXT,
    AsstSurgeon3 TEXT,
    AsstSurgeonName1 TEXT,
    AsstSurgeonName2 TEXT,
    AsstSurgeonName3 TEXT,
    ScrubNurse TEXT,
    CirculatingNurse TEXT,
    Remarks TEXT,
    TimeTag TEXT,
    StationCode TEXT,
    Age TEXT,
    Sex TEXT,
    PatientClass TEXT,
    ToBeAdmitted BIT NOT NULL DEFAULT 0,
    RecordStatus TEXT NOT NULL,
    RequestedBy TEXT,
    RequestDate DATETIME,
    ConfirmedBy TEXT,
    ConfirmedDate DATETIME,
    RevokedBy TEXT,
    RevokedDate DATETIME,
    RevokeReason TEXT,
    ORNotified TEXT,
    ORNotifiedUser TEXT,
    ORNotifiedDate DATETIME
);
CREATE INDEX ix_tbORScheduleDetails_Room ON SCHEDULE..tbORScheduleDetails (RoomID, RecordStatus, StartTime);
CREATE INDEX ix_tbORScheduleDetails_Status ON SCHEDULE..tbORScheduleDetails (RecordStatus, ScheduleDate);
CREATE INDEX ix_tbORScheduleDetails_IdNum ON SCHEDULE..tbORScheduleDetails (IdNum);
CREATE INDEX ix_tbORScheduleDetails_HospNum ON SCHEDULE..tbORScheduleDetails (HospNum);
