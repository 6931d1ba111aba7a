-- The national health insurer's membership types; Status 1 marks the ones in use.
CREATE TABLE MEDICARE..tbAdmPHICTable (
    PHICCode TEXT PRIMARY KEY,
    PHICDescription TEXT NOT NULL,
    Status INTEGER NOT NULL DEFAULT 1
);
