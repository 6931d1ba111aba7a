-- The mark-up in per cent that cost-plus admissions pay on the average cost of their medicines and
-- supplies; the first row holds it.
CREATE TABLE STATION..tbCoMarkUp (
    MarkupID INTEGER PRIMARY KEY,
    Markup FLOAT
);
