-- The insurer desk's records that the chart's header shows: memberships and admission types of a few
-- admissions and visits, and the PHIC flag of a few out-patients (one member, one not).
INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) VALUES ('2612001', 'EMPLOYED', 'REGULAR');
INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) VALUES ('2612002', 'INDIGENT', 'REGULAR');
INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) VALUES ('2612004', 'VOLUNTARY', 'ELECTIVE');
INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) VALUES ('2615001B', 'EMPLOYED', 'OUT-PATIENT');
INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) VALUES ('2615002B', NULL, 'EMERGENCY');
INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES ('100036', '1');
INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES ('100037', '0');
INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES ('100038', '1');
