-- The national health insurer's procedures and its relative value scale, read only. A code may stand in
-- either table, in both, and in several procedure rows.
CREATE TABLE MEDICARE..TBMED_PROCEDURES (
    ProcedureKey IDENTITY,
    RVSCODE TEXT,
    DESCRIPTION TEXT
);
CREATE INDEX ix_TBMED_PROCEDURES_RVSCODE ON MEDICARE..TBMED_PROCEDURES (RVSCODE);

CREATE TABLE MEDICARE..TBMEDRVS (
    NODE_KEY TEXT PRIMARY KEY,
    DESCRIPTION TEXT,
    UNIT FLOAT
);
