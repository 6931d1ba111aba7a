-- The code of a generic's therapeutic class; "I" marks the classes that credit-memo slips name.
ALTER TABLE INVENTORY..tbInvGeneric ADD COLUMN ClassificationCode TEXT;
