-- The rate of the room the admission was last moved to, as billing charges it from the move on.
ALTER TABLE PATIENT_DATA..tbPatient ADD COLUMN RoomRate MONEY;
