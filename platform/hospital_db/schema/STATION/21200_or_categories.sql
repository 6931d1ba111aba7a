-- The categories an operative record is filed under, by the code it stores, in the order the reports
-- print them.
CREATE TABLE STATION..tbORCategory (
    CategoryID TEXT PRIMARY KEY,
    Category TEXT NOT NULL,
    SortOrder INTEGER NOT NULL
);
INSERT INTO STATION..tbORCategory (CategoryID, Category, SortOrder) VALUES ('3', 'Major', 1);
INSERT INTO STATION..tbORCategory (CategoryID, Category, SortOrder) VALUES ('1', 'Medium', 2);
INSERT INTO STATION..tbORCategory (CategoryID, Category, SortOrder) VALUES ('2', 'Minor', 3);
INSERT INTO STATION..tbORCategory (CategoryID, Category, SortOrder) VALUES ('5', 'NSVD', 4);
INSERT INTO STATION..tbORCategory (CategoryID, Category, SortOrder) VALUES ('4', 'Open Heart', 5);
