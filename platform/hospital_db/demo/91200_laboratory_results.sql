-- The first admission's laboratory results, completed to five sections: a serology result on the third
-- day, and the values of the first two days' requests that had none.
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ('LB020', 'Dengue NS1 antigen', 'SER', 950, 1045, 1188, 1330, 1520, 950, 1140, 1235, 1425);

INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, PrintedByStation) VALUES ('91030', '2612001', 'LB020', '2026-12-03 09:10:00.000', 'LB-2612-0058', 'N');

INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Specific gravity', '1.020', NULL, '1.005 - 1.030' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91022';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Protein', 'Negative', NULL, 'Negative' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91022';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Blood type', 'O Rh positive', NULL, NULL FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91025';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Prothrombin time', '12.8', 'sec', '11.0 - 13.5' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91026';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Crossmatch', 'Compatible', NULL, NULL FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91027';
INSERT INTO LABORATORY..tbLabResultValue (LogBookID, Parameter, ResultValue, Unit, NormalValues)
SELECT LogBookID, 'Dengue NS1 antigen', 'Non-reactive', NULL, 'Non-reactive' FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = '91030';
