-- A few of the insurer's procedures and their relative-value-scale units.
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('44950', 'Appendectomy', 90);
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('47562', 'Laparoscopy, surgical; cholecystectomy', 120);
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('49505', 'Repair initial inguinal hernia, age 5 years or older; reducible', 60);
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('59514', 'Cesarean delivery only', 80);
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('42826', 'Tonsillectomy, primary or secondary; age 12 or over', 30);
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('66984', 'Extracapsular cataract removal with insertion of intraocular lens prosthesis', 70);
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('27236', 'Open treatment of femoral fracture, proximal end, neck; internal fixation', 110);
INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('33533', 'Coronary artery bypass, using arterial graft; single arterial graft', 250);

INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('44950', 'Appendectomy');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('44960', 'Appendectomy; for ruptured appendix with abscess or generalized peritonitis');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('47562', 'Laparoscopic cholecystectomy');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('47600', 'Cholecystectomy, open');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('49505', 'Repair of inguinal hernia, reducible');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('59514', 'Cesarean delivery only');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('59510', 'Routine obstetric care including cesarean delivery');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('42826', 'Tonsillectomy, age 12 or over');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('66984', 'Cataract extraction with intraocular lens');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('27236', 'Open reduction and internal fixation, femoral neck');
INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION) VALUES ('11400', 'Excision, benign lesion, trunk, arms or legs; 0.5 cm or less');
