-- What the medicine and supply entry of Post Charges prices with. The stock of the OR satellite pharmacy
-- (OM, location 25) already holds items in stock, Tramadol out of stock (10007), an inactive Cefuroxime
-- (10010) and items off the national formulary (10006, 10007); every visit but 2615001B has rate type
-- "A". Admission 2612012 is of admission type 9, which a hospital of client FUB with cost-plus pricing
-- charges at average cost plus the mark-up below; 2612004 is carried by a company, which pays its own
-- price for Cefazolin where company prices are on.
INSERT INTO STATION..tbCoMarkUp (MarkupID, Markup) VALUES (1, 10);
UPDATE PATIENT_DATA..tbPatient2 SET AdmissionTypeID = '9' WHERE IDNum = '2612012';
INSERT INTO INVENTORY..tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ('10003', '25', 215);
INSERT INTO INVENTORY..tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ('10003', '20', 215);
