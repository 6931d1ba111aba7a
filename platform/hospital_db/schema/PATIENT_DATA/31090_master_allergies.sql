-- A patient's allergies, kept per patient across admissions: five allergy codes and a free text.
CREATE TABLE PATIENT_DATA..tbMasterAllergies (
    Hospnum TEXT PRIMARY KEY,
    AllergyID1 TEXT,
    AllergyID2 TEXT,
    AllergyID3 TEXT,
    AllergyID4 TEXT,
    AllergyID5 TEXT,
    Others TEXT
);
