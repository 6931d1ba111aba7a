-- The operating room's package list: the two entry packages with their gross, and a laboratory
-- package whose exams have three, one and no specimens and whose antibiotic asks for more vials than
-- the OR pharmacy holds. A package line of slip C4122O stands at amount 0, as a client that revokes
-- packages by amount (KAVIN) sees one already revoked.
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package, PackageGroup, TotalGross) VALUES ('PKG01', 'Normal delivery package', 7, 25000);
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package, PackageGroup, TotalGross) VALUES ('PKG03', 'Cataract package', 7, 1500);
INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package, PackageGroup, TotalGross) VALUES ('PKG05', 'Pre-operative laboratory package', 7, NULL);
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Description, Quantity, Amount, LocationID) VALUES ('PKG05', 'LB', 'LB', 'LB001', 'Complete blood count', 1, 350, NULL);
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Description, Quantity, Amount, LocationID) VALUES ('PKG05', 'LB', 'LB', 'LB002', 'Urinalysis', 1, 150, NULL);
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Description, Quantity, Amount, LocationID) VALUES ('PKG05', 'LB', 'LB', 'LB003', 'Fasting blood sugar', 1, 180, NULL);
INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Description, Quantity, Amount, LocationID) VALUES ('PKG05', 'OM', 'MED', '10003', 'Cefazolin 1 g vial', 60, 14040, '25');
INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('LB001', 'BLD');
INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('LB001', 'SER');
INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('LB001', 'PLS');
INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('LB002', 'URN');
INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Refnum, UserID, StationID, RecordStatus, PatientType, RoomID, ARCode, PackageID, MarkUp, TransCode, ChargeType) VALUES ('2612002', '100002', '2026-12-16 08:30:00.000', 'PK', 'PKG03', 'Cataract package', 1, 0, 'C4122O', '1001', 'OR', '', 'I', '202', '', 'PKG03', 0, 'X', 'D');
