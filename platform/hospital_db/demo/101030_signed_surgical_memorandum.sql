-- Ana Garcia's cholecystectomy, signed by the surgeon, the anaesthesiologist and both nurses (every role
-- printing needs), as a surgical memorandum: its counts, the anaesthetic agent and the vital signs the
-- memorandum keeps.
UPDATE STATION..tbORMasterFile SET SuturesText = 'Vicryl 2-0, nylon 3-0', InstrumentsInitial = '36', InstrumentsFinal = '36',
    Sponge4 = '10', Sponge4Final = '10', Sponge8 = '5', Sponge8Final = '5', Peanuts = '4', PeanutsFinal = '4',
    Needles = '6', NeedlesFinal = '6', AnestheticAgent = 'Sevoflurane 2% in oxygen', TimeOfInduction = '09:25:00',
    PreOPHR = '84', PreOPO2Sat = '99', PreOPWt = '58 kg'
WHERE IdNum = '2612002' AND RefNum = 'OR-0000102';
