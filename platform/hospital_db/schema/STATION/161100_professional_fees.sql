-- The professional fees a case-rate discharge order lists for the admission: the case-rate 1 and 2
-- doctors ("1", "2") and the other doctors (empty), each in its grid's row order.
CREATE TABLE STATION..tbNurseProfFees (
    ProfFeeKey IDENTITY,
    IDNUM TEXT NOT NULL,
    DoctorID TEXT,
    DoctorName TEXT,
    PF MONEY,
    ORDERNUMBER INTEGER,
    CASETYPE TEXT,
    RoleID TEXT
);
CREATE INDEX ix_tbNurseProfFees_IDNUM ON STATION..tbNurseProfFees (IDNUM, CASETYPE, ORDERNUMBER);

-- The medications given with the discharge instructions, which a complete instruction carries.
ALTER TABLE STATION..tbNurseDischargeInstructions ADD COLUMN Medications TEXT;
