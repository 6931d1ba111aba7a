-- The walk-in list reads every walk-in line ("CASH") of the hospital a page at a time, in the order
-- entered.
CREATE INDEX ix_tbCashAssessment_IDNum_Line ON BILLING..tbCashAssessment (IDNum, AssessmentID);
