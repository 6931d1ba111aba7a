-- What a company-carried account pays for an item drawn from a location.
CREATE TABLE INVENTORY..tbInvCompanyPrice (
    ItemID TEXT NOT NULL,
    LocationID TEXT NOT NULL,
    CompanyPrice MONEY NOT NULL,
    PRIMARY KEY (ItemID, LocationID)
);
