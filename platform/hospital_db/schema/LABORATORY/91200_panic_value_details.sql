-- What a panic value's list shows beside the result: the reference number (charge slip) it was charged
-- under, the panic limit it passed and the result's unit.
ALTER TABLE LABORATORY..tbLBPanicValues ADD COLUMN ReferenceNum TEXT;
ALTER TABLE LABORATORY..tbLBPanicValues ADD COLUMN PanicLimit TEXT;
ALTER TABLE LABORATORY..tbLBPanicValues ADD COLUMN Unit TEXT;
