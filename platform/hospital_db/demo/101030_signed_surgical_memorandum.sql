-- Ana Garcia's cholecystectomy as a surgical memorandum signed by every role: its counts, the anaesthetic
-- agent and the vital signs the memorandum keeps, and the assistant surgeon's sign-off beside those of the
-- surgeon, the anaesthesiologist and both nurses, so that it prints.
UPDATE STATION..tbORMasterFile SET SuturesText = 'Vicryl 2-0, nylon 3-0', InstrumentsInitial = '36', InstrumentsFinal = '36',
    Sponge4 = '10', Sponge4Final = '10', Sponge8 = '5', Sponge8Final = '5', Peanuts = '4', PeanutsFinal = '4',
    Needles = '6', NeedlesFinal = '6', AnestheticAgent = 'Sevoflurane 2% in oxygen', TimeOfInduction = '09:25:00',
    PreOPHR = '84', PreOPO2Sat = '99', PreOPWt = '58 kg',
    ASurgeonSignID = '3008', ASurgeonDateSign = '2026-12-15 13:18:00'
WHERE IdNum = '2612002' AND RefNum = 'OR-0000102';
