-- Standard reasons of cancellations and credit memos, grouped by the kind of transaction they serve.
CREATE TABLE STATION..tbNurseCMRemarks (
    RemarksID IDENTITY,
    RemarksType INTEGER NOT NULL,
    Code TEXT NOT NULL,
    Remarks TEXT NOT NULL,
    Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ix_tbNurseCMRemarks_Type ON STATION..tbNurseCMRemarks (RemarksType, Code);
