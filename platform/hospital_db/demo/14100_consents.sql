-- Consents of a few admissions, their patients' ages worked out at each consent's own date: a newborn of
-- twelve days, an infant of five months, a patient who signed the treatment consent at 17 and the
-- surgical consent at 18, an adult, and a sterilization consent of a patient with an address. The
-- three younger patients' stays ended in September, before the reports' months.
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Barangay, Town, Province, AccountNum) VALUES ('100113', 'Lacson', 'Baby Boy', NULL, 'M', '2026-09-01', '113 Magsaysay St.', 'Poblacion', 'Northfield', 'Riverside', '100113');
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Barangay, Town, Province, AccountNum) VALUES ('100114', 'Estrada', 'Bianca', 'Ramos', 'F', '2026-04-02', '114 Magsaysay St.', 'San Roque', 'Northfield', 'Riverside', '100114');
INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Barangay, Town, Province, AccountNum) VALUES ('100115', 'Valdez', 'Miguel', 'Santos', 'M', '2008-09-15', '115 Magsaysay St.', 'Santa Cruz', 'Eastbrook', 'Riverside', '100115');
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AdmittingDoctorID, AttendingDoctorID1, HowAdmittedID, isCVOR) VALUES ('2609113', '100113', '2026-09-01 10:00:00.000', '2026-09-21 10:00:00.000', '2026-09-21 09:00:00.000', 'PED-1', '100113', 'D001', 'D001', 'WI', 0);
INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientsMed, VIP, PatientClass, OkeyOR) VALUES ('2609113', 0, 0, 'P', 1);
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AdmittingDoctorID, AttendingDoctorID1, HowAdmittedID, isCVOR) VALUES ('2609114', '100114', '2026-09-08 14:00:00.000', '2026-09-18 10:00:00.000', '2026-09-18 09:00:00.000', 'PED-2', '100114', 'D005', 'D005', 'AMB', 0);
INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientsMed, VIP, PatientClass, OkeyOR) VALUES ('2609114', 0, 0, 'S', 1);
INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AdmittingDoctorID, AttendingDoctorID1, HowAdmittedID, isCVOR) VALUES ('2609115', '100115', '2026-09-10 08:30:00.000', '2026-09-25 10:00:00.000', '2026-09-25 09:00:00.000', '203', '100115', 'D003', 'D003', 'REF', 0);
INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientsMed, VIP, PatientClass, OkeyOR) VALUES ('2609115', 0, 0, 'P', 1);

-- Twelve days old when his parents signed for the operation.
INSERT INTO STATION..tbSurgicalAuthorization (IDNum, Surgeon, "Exception", Witness, DateSigned, Reason, Representative, Relation, Transdate, HostName, UserID, Operation) VALUES ('2609113', 'Castillo, Roberto', '', 'TERESA MENDOZA', '2026-09-13', 'PATIENT IS A NEWBORN', 'MARIA LACSON', 'MOTHER', '2026-09-13 07:40:00.000', 'OR-STATION-1', '1001', 'HERNIORRHAPHY, INGUINAL, RIGHT');
-- Five months old at the special consent's save.
INSERT INTO STATION..tbSpecialTreatmentConsent (IDnum, Doctor, "Procedure", Witness, Reason, Representative, Relation, MinorAge, Transdate, HostName, UserID) VALUES ('2609114', 'Torres, Miguel', 'BLOOD TRANSFUSION', 'TERESA MENDOZA', 'PATIENT IS AN INFANT', 'JOSE ESTRADA', 'FATHER', '5 months', '2026-09-10 10:15:00.000', 'OR-STATION-1', '1001');
-- The treatment consent at admission, at 17; the surgical consent after his 18th birthday.
INSERT INTO STATION..tbConsentTreatment (IDNum, Witness, DateSigned, Reason, Representative, Relation, Transdate, HostName, UserID) VALUES ('2609115', 'TERESA MENDOZA', '2026-09-10', 'PATIENT IS A MINOR', 'ROSARIO VALDEZ', 'MOTHER', '2026-09-10 09:05:00.000', 'OR-STATION-1', '1001');
INSERT INTO STATION..tbSurgicalAuthorization (IDNum, Surgeon, "Exception", Witness, DateSigned, Reason, Representative, Relation, Transdate, HostName, UserID, Operation) VALUES ('2609115', 'Ramos, Antonio', 'NONE', 'TERESA MENDOZA', '2026-09-16', '', '', '', '2026-09-16 13:20:00.000', 'OR-STATION-2', '1001', 'OPEN REDUCTION, INTERNAL FIXATION, LEFT TIBIA');
-- An adult's consents.
INSERT INTO STATION..tbSurgicalAuthorization (IDNum, Surgeon, "Exception", Witness, DateSigned, Reason, Representative, Relation, Transdate, HostName, UserID, Operation) VALUES ('2612001', 'Castillo, Roberto', 'NONE', 'TERESA MENDOZA', '2026-12-02', '', '', '', '2026-12-02 08:10:00.000', 'OR-STATION-1', '1001', 'APPENDECTOMY');
INSERT INTO STATION..tbSterilizationConsent (IDnum, "Procedure", Witness, Authorized, ConsentingSpouse, Transdate, HostName, UserID) VALUES ('2612008', 'BILATERAL TUBAL LIGATION', 'TERESA MENDOZA', 'DR. FLORES, CARMELA', 'JUN GONZALES', '2026-12-12 15:30:00.000', 'OR-STATION-1', '1001');
