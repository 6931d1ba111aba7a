-- Everything a station posted to its patients, one row per movement: its log book's charge lines and the
-- stock it issued from the locations of its charging departments, each under its department. A revocation
-- is a counter-entry of negative quantity and amount, so sums over this view net it out.
CREATE VIEW STATION..vwStationPostings AS
    SELECT 'L' AS Source, l.LogBookID AS RowID, l.StationID, l.IDNum, l.HospNum, l.TransDate, l.RevenueID, l.ItemID,
           l.Description, l.Quantity, l.Amount, l.Refnum AS RefNum, l.UserID, l.PackageID, l.RequestDocID,
           l.RequestDocName, l.SupervisorID, l.Remarks, l.PatientType, l.RoomID, '' AS LocationID,
           l.RevenueID AS SummaryCode
    FROM STATION..tbNurseLogBook l
    -- a request's line in the log book is the department's to charge, not the station's
    WHERE l.StationID IS NOT NULL AND l.RequestNum IS NULL
    UNION ALL
    SELECT 'S', s.SequenceNumber, d.StationID, s.IDNum, s.HospNum, s.TransDate, d.RevenueID, s.ItemId,
           COALESCE(m.ItemName, s.ItemId), s.Quantity, s.Amount, s.RefNum, s.UserID, s.PackageID, s.DoctorID,
           NULL, NULL, NULL, s.PatientType, s.RoomID, s.LocationID, COALESCE(s.SummaryCode, s.RevenueID)
    FROM INVENTORY..tbInvStockcard s
    JOIN (SELECT cc.StationID, r.LocationID, MIN(r.RevenueID) AS RevenueID
          FROM BUILD_FILE..tbCoRevenueCode r
          JOIN STATION..tbNurseChargingCodes cc ON cc.RevenueID = r.RevenueID AND cc.Purpose = 'C'
          WHERE r.LocationID IS NOT NULL
          GROUP BY cc.StationID, r.LocationID) d ON d.LocationID = s.LocationID
    LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemId
    WHERE s.MovementType = 1;
