-- The results of the demo's first admission in every department the chart lists, with the hospital's
-- two radiologists, and the laboratory's sections.
INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Affiliated) VALUES ('D020', 'Villanueva', 'Teresa', 'Bautista', 'Radiology', 1);
INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, Affiliated) VALUES ('D021', 'Mendoza', 'Ramon', NULL, 'Radiology', 1);

INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('CHM', 'BLOOD CHEMISTRY');
INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('HEM', 'HEMATOLOGY');
INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('SER', 'SEROLOGY');
INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('HIS', 'HISTOPATHOLOGY');
INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('MIC', 'MICBIOLOGY');
INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('BB', 'BLOOD BANK');
INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('VIR', 'VIROLOGY');
INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) VALUES ('CM', 'CLINICAL MICROSCOPY');

INSERT INTO RADIOLOGY..tbXRResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, XrayNum, ControlNum, TelNum, Radiologist2, Encoder, Remarks, Interpretation)
VALUES ('91011', '2612001', 'XR001', '2026-12-01 09:10:00.000', '2026-12-01 11:45:00.000', 'D020', 'XR-26-0415', 'C-26-0981', '555-0142', 'Mendoza, Ramon', '1001', 'Pre-operative', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}\viewkind4\uc1\pard\f0\fs20 {\b CHEST PA}\par The lung fields are clear. The heart is not enlarged.\par The costophrenic angles are sharp; the hemidiaphragms are intact.\par\par {\b IMPRESSION:} Normal chest.\par}');
INSERT INTO RADIOLOGY..tbXRResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, XrayNum, ControlNum, TelNum, Encoder, Remarks, Interpretation)
VALUES ('91012', '2612001', 'XR002', '2026-12-03 14:20:00.000', '2026-12-03 16:05:00.000', 'D021', 'XR-26-0462', 'C-26-1033', '555-0142', '1001', NULL, '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Gas pattern is nonspecific. No free air under the diaphragm.\par {\i Follow-up study advised if symptoms persist.}\par}');
INSERT INTO RADIOLOGY..tbUlResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, XrayNum, ControlNum, TelNum, Encoder, Interpretation)
VALUES ('91013', '2612001', 'US001', '2026-12-02 08:30:00.000', '2026-12-02 10:00:00.000', 'D020', 'US-26-0207', 'C-26-0995', '555-0142', '1001', '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 The liver is normal in size with homogeneous echotexture. The gallbladder shows no stones.\par {\b IMPRESSION:} Normal whole abdominal ultrasound.\par}');
INSERT INTO RADIOLOGY..tbCTResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, XrayNum, ControlNum, TelNum, Encoder, Interpretation)
VALUES ('91014', '2612001', 'CT002', '2026-12-04 10:00:00.000', '2026-12-04 15:30:00.000', 'D020', 'CT-26-0088', 'C-26-1050', '555-0142', '1001', 'No focal lesion of the liver, spleen or pancreas. No intra-abdominal collection.');
INSERT INTO RADIOLOGY..tbMRIResult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, XrayNum, ControlNum, Encoder, Interpretation)
VALUES ('91015', '2612001', 'MR001', '2026-12-05 09:00:00.000', '2026-12-05 13:00:00.000', 'D021', 'MR-26-0019', 'C-26-1061', '1001', 'No acute intracranial abnormality.');
INSERT INTO RADIOLOGY..tbobulresult (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, RadCode2, XrayNum, ControlNum, Encoder, Interpretation)
VALUES ('91016', '2612004', 'US002', '2026-12-20 14:00:00.000', '2026-12-20 15:10:00.000', 'D020', 'D021', 'OB-26-0031', 'C-26-1102', '1001', '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Uterus normal in size. Both ovaries unremarkable.\par}');

INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91021', '2612001', 'LB001', '2026-12-01 10:15:00.000', 'LB-2612-0031', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91022', '2612001', 'LB002', '2026-12-01 10:40:00.000', 'LB-2612-0031', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91023', '2612001', 'LB003', '2026-12-01 11:05:00.000', 'LB-2612-0031', 'Y');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91024', '2612001', 'LB004', '2026-12-01 11:05:00.000', 'LB-2612-0031', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91025', '2612001', 'LB005', '2026-12-02 07:50:00.000', 'LB-2612-0044', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91026', '2612001', 'LB006', '2026-12-02 08:20:00.000', 'LB-2612-0044', 'N');
INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91027', '2612001', 'LB008', '2026-12-02 09:00:00.000', 'LB-2612-0044', 'N');
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Hemoglobin', '14.2', 'g/dL', '13.5 - 17.5' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91021';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'WBC count', '7.8', 'x10^9/L', '4.5 - 11.0' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91021';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Glucose', '5.1', 'mmol/L', '3.9 - 6.1' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91023';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Creatinine', '88', 'umol/L', '62 - 115' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91024';
