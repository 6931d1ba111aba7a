-- Case-blind text columns (TEXT in the schema steps) are citext on PostgreSQL.
CREATE EXTENSION IF NOT EXISTS citext;
