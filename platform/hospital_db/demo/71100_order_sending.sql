-- The demo hospital charges its laboratory and X-ray requests at the order save.
UPDATE PATIENT_DATA..tbHospitalInfo SET IsLBDirectCharging = 1, IsXRDirectCharging = 1;
