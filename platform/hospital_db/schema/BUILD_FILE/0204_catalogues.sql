-- Small catalogues of the hospital's build file.
CREATE TABLE BUILD_FILE..tbCoDiet (
    DietID TEXT PRIMARY KEY,
    Diet TEXT NOT NULL,
    Remarks TEXT
);

CREATE TABLE BUILD_FILE..tbCoService (
    ServiceID TEXT PRIMARY KEY,
    Service TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbCoDosage (
    DosageID TEXT PRIMARY KEY,
    Frequency TEXT NOT NULL
);

-- Revenue items outside the exam catalogues (operating-room procedures, anaesthesia types, ...), each
-- in the revenue section it is charged to, with one rate per price class.
CREATE TABLE BUILD_FILE..tbCoOtherRevenue (
    OtherRevenueID TEXT PRIMARY KEY,
    OtherRevenue TEXT NOT NULL,
    OtherSectionID TEXT NOT NULL,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY,
    RateF MONEY, RateG MONEY, RateH MONEY, RateI MONEY
);
CREATE INDEX ix_tbCoOtherRevenue_section ON BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenue);

-- Companies that carry patients' accounts.
CREATE TABLE BUILD_FILE..tbCoCompany (
    AccountNum TEXT PRIMARY KEY,
    Company TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbCoCivilStatus (
    CivilStatusID TEXT PRIMARY KEY,
    CivilStatus TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbCoNationality (
    NationalityID TEXT PRIMARY KEY,
    Nationality TEXT NOT NULL
);

CREATE TABLE BUILD_FILE..tbCoReligion (
    ReligionID TEXT PRIMARY KEY,
    Religion TEXT NOT NULL
);

-- How a patient came in (walk-in, ambulance, referral, ...).
CREATE TABLE BUILD_FILE..tbCoHowAdmitted (
    HowAdmittedID TEXT PRIMARY KEY,
    HowAdmitted TEXT NOT NULL
);
