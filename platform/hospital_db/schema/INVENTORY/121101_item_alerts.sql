-- The tags a medicine's request warns of: high alert, kept refrigerated, and its antibiotic class.
ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN HighAlert BIT;
ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN Refrigerated BIT;
ALTER TABLE INVENTORY..tbInvMaster ADD COLUMN AntiBioticClassID TEXT;
CREATE TABLE INVENTORY..tbinvantibioticclass (
    AntiBioticClassID TEXT PRIMARY KEY,
    AntiBioticClass TEXT
);
