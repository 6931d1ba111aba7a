-- A doctor's usual role in the insurer's claim, a RoleID of the roles; Null for none.
ALTER TABLE BUILD_FILE..tbCoDoctor ADD COLUMN PHICRole TEXT;
