-- The sponge and instrument counts of Juan Dela Cruz's appendectomy, as the nurses' record keeps them:
-- six sponge rows (one left empty) and the instruments, needles and sutures; the counting sheet reads them too.
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT '8x4', '10', '0', '10', '9', '1', '10', 1, OperatingNum, IdNum, 1 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT '4x4', '20', '0', '20', '20', '0', '20', 2, OperatingNum, IdNum, 1 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT '', '', '', '', '', '', '', 3, OperatingNum, IdNum, 1 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT 'ABDOMINAL PACK', '4', '0', '4', '4', '0', '4', 4, OperatingNum, IdNum, 1 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT 'CHERRIES', '6', '0', '6', '6', '0', '6', 5, OperatingNum, IdNum, 1 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT 'PEANUTS', '5', '0', '5', '5', '0', '5', 6, OperatingNum, IdNum, 1 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT 'INSTRUMENT COUNT', '36', '36', '36', '', '', '', 1, OperatingNum, IdNum, 2 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT 'NEEDLE COUNT', '6', '6', '6', '', '', '', 2, OperatingNum, IdNum, 2 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
INSERT INTO STATION..tbspongecount (Column1, Column2, Column3, Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, TYPE)
    SELECT 'SUTURES', '4', '4', '4', '', '', '', 3, OperatingNum, IdNum, 2 FROM STATION..tbORMasterFile WHERE IdNum = '2612001' AND RefNum = '0000101';
