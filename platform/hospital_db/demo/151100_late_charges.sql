-- Billing waits for late charges on the emergency visit 2615002B; the receivable update's save clears
-- the mark.
UPDATE PATIENT_DATA..tbOutPatient SET LateCharges = 1 WHERE IDNum = '2615002B';
