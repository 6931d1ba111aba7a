-- The peritoneal-dialysis unit: the items of each package and case rate, and each patient's dialysis
-- transactions (PackageNo counts the patient's packages of the transaction's kind).
CREATE TABLE capd..tbcapdware_Invent (
    TransType TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    PRIMARY KEY (TransType, ItemID)
);

CREATE TABLE capd..tbcapdTransaction (
    TransNum IDENTITY,
    HospNum TEXT NOT NULL,
    TransDate DATETIME NOT NULL,
    TransType TEXT NOT NULL,
    PackageNo INTEGER
);
CREATE INDEX ix_tbcapdTransaction_HospNum ON capd..tbcapdTransaction (HospNum, TransDate);
