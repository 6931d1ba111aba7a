-- A station's verified results find their log-book row by request number and admission and read only its
-- charge slip. Keyed on the request number alone, PostgreSQL may take the admission's index instead and
-- walk every result of a long stay for each waiting result; with both keys and the charge slip in one
-- index the look-up reads the index alone, on either engine.
CREATE INDEX ix_TBLABLOGBOOK_RequestIdNum ON LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, Reference);
