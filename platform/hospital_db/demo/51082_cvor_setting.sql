-- The demo station tags CVOR/RR patients, so the CVOR census and the tag are on its menus.
INSERT INTO STATION..tbNurseSetup (Field, value, Description) VALUES ('EnableCVORTag', '1', 'Tag CVOR/RR patients; the CVOR census');
