/*
 * Reads who a patient is and what was issued to them, from the admission tables and the stock
 * cards. The kind of admission is decided by the number's ending, which selects the table to read.
 * Issued quantities are sums over stock-card rows with movement type 1, in which negative rows
 * cancel earlier ones. The posted list instead keeps every selected row, labels it as issued,
 * adjusted or returned, and rebuilds the result under display headings.
 */
#include "issued_queries.h"

#include "Connection.h"

#include <QLocale>

namespace components {

namespace {

// The comma appears only when a first or middle name follows. The outer trim removes the joining
// space when one of the two is missing, so "Last" with just a middle name "M" becomes "Last, M".
QString personName(const QString &last, const QString &first, const QString &middle)
{
    QString name = last.trimmed();
    if (!first.trimmed().isEmpty() || !middle.trimmed().isEmpty())
        name += QStringLiteral(", ") + (first.trimmed() + u' ' + middle.trimmed()).trimmed();
    return name;
}

// Counts calendar years and takes one off while this year's birthday is still ahead: someone born
// 20 calendar years ago is 19 until that day and 20 from it on. A birth date in the future gives
// 0, and an invalid date gives an empty text.
QString yearsOld(const QDate &born, const QDate &today)
{
    if (!born.isValid() || !today.isValid())
        return {};
    int years = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    return QString::number(qMax(0, years));
}

// The returns of a revenue are posted under its own return revenue.
QStringList postedRevenues(bool supplies)
{
    // Each list must hold exactly two codes, because postedItems binds them to two fixed
    // placeholders.
    return supplies ? QStringList{QStringLiteral("CS"), QStringLiteral("CC")}
                    : QStringList{QStringLiteral("PH"), QStringLiteral("PC")};
}

} // namespace

std::optional<PatientInfo> patientInfo(db::Connection &c, const QString &idNum, const QDate &today)
{
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    // A number ending in B, in either case, is looked up among the out-patients and any other
    // among the in-patients. So "1234B" reads tbOutPatient and "1234" reads tbPatient.
    const bool visit = id.endsWith(u'B', Qt::CaseInsensitive);
    // Both variants must deliver the same column names, since the outer query selects from either
    // one. A visit has no room, so its room and station columns are filled with NULL. The closing
    // space in each text separates it from the WHERE that follows.
    const QString admission = visit
                                  ? QStringLiteral("SELECT a.IDNum, a.HospNum, a.DoctorID1 AS DoctorID, NULL AS RoomID, "
                                                   "NULL AS StationID, NULL AS Station, NULL AS Accomodation "
                                                   "FROM PATIENT_DATA..tbOutPatient a ")
                                  : QStringLiteral("SELECT a.IDNum, a.HospNum, a.AttendingDoctorID1 AS DoctorID, a.RoomID, "
                                                   "r.StationID, s.Station, ac.Accomodation "
                                                   "FROM PATIENT_DATA..tbPatient a "
                                                   "LEFT OUTER JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = a.RoomID "
                                                   "LEFT OUTER JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID "
                                                   "LEFT OUTER JOIN BUILD_FILE..tbCoAccomodation ac "
                                                   "ON ac.AccomodationID = r.AccomodationID ");
    // The left joins keep the admission even when its master record or doctor is not found; those
    // fields are then simply without data. An empty result therefore means that the admission
    // number itself is unknown.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT x.IDNum, x.HospNum, x.RoomID, x.StationID, x.Station, x.Accomodation, m.LastName, "
                       "m.FirstName, m.MiddleName, m.Sex, m.BirthDate, d.LastName AS DrLastName, "
                       "d.FirstName AS DrFirstName, d.MiddleName AS DrMiddleName "
                       "FROM (%1WHERE a.IDNum = ?) x "
                       "LEFT OUTER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = x.HospNum "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = x.DoctorID")
            .arg(admission),
        {id});
    if (!rs.next())
        return std::nullopt;
    PatientInfo p;
    p.AdmissionNumber = rs.text(QStringLiteral("IDNum"));
    p.HospitalNumber = rs.text(QStringLiteral("HospNum"));
    p.StationID = rs.text(QStringLiteral("StationID"));
    p.Station = rs.text(QStringLiteral("Station"));
    p.PatientName = personName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                               rs.text(QStringLiteral("MiddleName")));
    p.Doctor = personName(rs.text(QStringLiteral("DrLastName")), rs.text(QStringLiteral("DrFirstName")),
                          rs.text(QStringLiteral("DrMiddleName")));
    p.RoomNumber = rs.text(QStringLiteral("RoomID"));
    p.Room = rs.text(QStringLiteral("Accomodation"));
    p.Age = yearsOld(rs.dateTime(QStringLiteral("BirthDate")).date(), today);
    p.Sex = rs.text(QStringLiteral("Sex"));
    return p;
}

QList<IssuedItem> issuedItems(db::Connection &c, const QString &idNum, const QString &revenueId, const QString &chargeSlip)
{
    // A blank charge slip means all slips of the admission. Its placeholder comes last in the
    // statement, so its value is appended after the other two.
    const bool oneSlip = !chargeSlip.trimmed().isEmpty();
    db::Params params{idNum.trimmed(), revenueId};
    if (oneSlip)
        params.append(chargeSlip.trimmed());
    // Adds up the quantities per slip and item, so adjustments posted as negative rows reduce the
    // issue: 5 and -2 give 3, while 5 and -5 give 0 and HAVING drops the line. Rows of movement
    // type 2, the returns, are left out, so the figure does not take them into account. MAX merely
    // satisfies the grouping, as the name and description are the same for one item.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT s.RefNum, s.ItemId, MAX(i.ItemName) AS ItemName, MAX(i.Description) AS Description, "
                       "SUM(s.Quantity) AS Issued "
                       "FROM INVENTORY..tbInvStockcard s "
                       "LEFT OUTER JOIN INVENTORY..tbInvMaster i ON i.ItemID = s.ItemId "
                       "WHERE s.IDNum = ? AND s.RevenueID = ? AND s.MovementType = 1%1 "
                       "GROUP BY s.RefNum, s.ItemId HAVING SUM(s.Quantity) > 0 ORDER BY s.RefNum, s.ItemId")
            .arg(oneSlip ? QStringLiteral(" AND s.RefNum = ?") : QString()),
        params);
    QList<IssuedItem> items;
    while (rs.next())
        items.append({rs.text(QStringLiteral("RefNum")), rs.text(QStringLiteral("ItemId")),
                      (rs.text(QStringLiteral("ItemName")) + u' ' + rs.text(QStringLiteral("Description"))).trimmed(),
                      rs.number(QStringLiteral("Issued"))});
    return items;
}

double issuedQuantity(db::Connection &c, const QString &idNum, const QString &itemId)
{
    // Without an item code there is nothing to add up, so the answer is 0 and no query is sent.
    if (itemId.trimmed().isEmpty())
        return 0;
    // Adds up across all slips and revenues of the admission, unlike issuedItems, which keeps to
    // one revenue and separates the slips.
    return db::value::number(c.scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockcard "
                                                     "WHERE IDNum = ? AND ItemId = ? AND MovementType = 1"),
                                      {idNum.trimmed(), itemId.trimmed()}));
}

db::ResultSet postedItems(db::Connection &c, const QString &idNum, bool supplies, bool issuesOnly)
{
    const QStringList revenues = postedRevenues(supplies);
    // The sequence number orders rows that share the same time. With issuesOnly the returns are
    // filtered out, but adjustments with movement type 1 still come through.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT s.SequenceNumber, s.TransDate, s.RefNum, s.CreditMemoNum, l.Location, s.ItemId, "
                       "i.ItemName, i.Description, s.Quantity, s.Amount, s.UserID, s.DosageID, s.MovementType, "
                       "s.TransType FROM INVENTORY..tbInvStockcard s "
                       "LEFT OUTER JOIN INVENTORY..tbInvLocation l ON l.LocationID = s.LocationID "
                       "LEFT OUTER JOIN INVENTORY..tbInvMaster i ON i.ItemID = s.ItemId "
                       "WHERE s.IDNum = ? AND s.RevenueID IN (?, ?)%1 ORDER BY s.TransDate, s.SequenceNumber")
            .arg(issuesOnly ? QStringLiteral(" AND s.MovementType = 1") : QString()),
        {idNum.trimmed(), revenues.at(0), revenues.at(1)});
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    // The values of each row are appended by position further down, so a heading that is added or
    // moved here needs the same change there. The wording of two headings depends on whether
    // supplies or drugs are listed.
    const QStringList columns{QStringLiteral("Trans. Date"), QStringLiteral("Ref. #"), QStringLiteral("Issued by"),
                              supplies ? QStringLiteral("Supply Name") : QStringLiteral("Drug Name"),
                              supplies ? QStringLiteral("Item Code") : QStringLiteral("Drug Code"),
                              QStringLiteral("Transaction"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
                              QStringLiteral("Encoder"), QStringLiteral("Description"), QStringLiteral("Charge Slip"),
                              QStringLiteral("Dosage"), QStringLiteral("Sequence"), QStringLiteral("Details")};
    QList<QVariantList> rows;
    while (rs.next()) {
        // Movement type 2 is tested first, so a return keeps its label even if its quantity is
        // negative. Among the other rows, a negative quantity or transaction type D marks an
        // adjustment: -2 shows as ADJUSTED, and so does 2 with type D.
        const bool returned = rs.integer(QStringLiteral("MovementType")) == 2;
        const double quantity = rs.number(QStringLiteral("Quantity"));
        const bool reversed = !returned
                              && (quantity < 0 || rs.text(QStringLiteral("TransType")).trimmed().toUpper() == u"D");
        const QString kind = returned ? QStringLiteral("Returned") : reversed ? QStringLiteral("ADJUSTED")
                                                                              : QStringLiteral("ISSUED");
        const QString name = rs.text(QStringLiteral("ItemName"));
        const QString description = rs.text(QStringLiteral("Description"));
        // Adjustments and returns take away from what was issued: their totals are subtracted, so they
        // show what they take away.
        const double amount = std::abs(rs.number(QStringLiteral("Amount")));
        // For a return, the reference is its credit memo, while the Charge Slip column further
        // along still carries RefNum. The quantity keeps its sign, unlike the amount: a row of -2
        // for -50 shows "-2" and "50.00". Fixed locales make dates and amounts look the same
        // whatever the machine's settings, and an item without a name shows its code.
        rows.append({QLocale::c().toString(rs.dateTime(QStringLiteral("TransDate")), QStringLiteral("MM/dd/yyyy hh:mm AP")),
                     returned ? rs.text(QStringLiteral("CreditMemoNum")) : rs.text(QStringLiteral("RefNum")),
                     rs.text(QStringLiteral("Location")), name.isEmpty() ? rs.text(QStringLiteral("ItemId")) : name,
                     rs.text(QStringLiteral("ItemId")), kind, QString::number(quantity, 'g', 15),
                     grouped.toString(amount, 'f', 2), rs.text(QStringLiteral("UserID")), description,
                     rs.text(QStringLiteral("RefNum")), rs.text(QStringLiteral("DosageID")),
                     rs.text(QStringLiteral("SequenceNumber")), (name + u' ' + description).trimmed()});
    }
    // The caller gets a result set built from these formatted rows, to be read by the display
    // headings and not by the table's column names.
    return db::ResultSet::fromRows(columns, rows);
}

} // namespace components
