-- The doctor's accreditation with the national health insurer: its number as the insurer writes it
-- (dashes included) and the day it expires; both empty for a doctor who was never accredited.
ALTER TABLE BUILD_FILE..tbCoDoctor ADD COLUMN PhilHealthNum TEXT;
ALTER TABLE BUILD_FILE..tbCoDoctor ADD COLUMN PHICExpireDate DATETIME;
