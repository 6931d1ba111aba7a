-- What the tour of every screen meets that the steps before leave out.
-- Angela Gonzales (hospital number 100008) was booked before admission and has been admitted since: the toolbar's
-- admissions button (client XZ) shows until the operating room takes note of it.
INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, PatientName, StartTime, Length, RecordStatus, UserID, TransDate, ToBeAdmitted) VALUES (3, NULL, '100008', 'Gonzales, Angela', '2026-12-22 08:00:00.000', 60, 'C', '1003', '2026-12-19 16:00:00.000', 1);
-- A CDF for a patient still in the ward, so that Post Charges and the assessments show their CDF button
-- (client ZOVA) on a chart the patient list opens.
INSERT INTO BILLING..tbParsCDFTransaction (hospnum, TransDate, Amount, Remarks) VALUES ('100003', '2026-12-14 10:00:00.000', 10000, 'CDF credited');
INSERT INTO BILLING..tbParsCDFUtilized (hospnum, IDNum, TransDate, Amount) VALUES ('100003', '2612003', '2026-12-16 11:00:00.000', 1500);
-- The insurer's CF4 entry is an outside component that this version does not include: the demo keeps its
-- Inquiry item hidden, as the setting does on a workstation without it.
UPDATE STATION..tbNurseSetup SET value = '0' WHERE Field = 'ORShowCF4';
