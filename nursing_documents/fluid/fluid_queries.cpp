/*
 * Reads and writes the fluid sheet, stored as one row per admission, day and shift. Both
 * directions use the same list of columns and the same midnight form of the day, so a saved column
 * is found again under the key it was written with.
 */
#include "fluid_queries.h"

#include "Connection.h"
#include "Dialect.h"
#include "ResultSet.h"
#include "Transaction.h"

#include <QStringList>

namespace nursing_documents {

namespace {

// The order is that of FluidColumn. Values are matched to these names by position, so a change
// here has to be made in the form's boxes as well.
const QStringList &measurements()
{
    static const QStringList columns{QStringLiteral("Oral"),     QStringLiteral("Parenteral"), QStringLiteral("InputTotal"),
                                     QStringLiteral("Urine"),    QStringLiteral("Drainage"),   QStringLiteral("Others"),
                                     QStringLiteral("OutputTotal")};
    return columns;
}

// The sheet's day as it is stored: its date at midnight.
QDateTime storedDay(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

std::array<FluidColumn, FluidShifts> fluidEntries(db::Connection &c, const QString &idNum, const QDate &day)
{
    std::array<FluidColumn, FluidShifts> entries{};
    db::ResultSet rs = c.query(QStringLiteral("SELECT Shift, %1 FROM STATION..tbNurseFluid WHERE IDNum = ? AND DateEntered = ?")
                                   .arg(measurements().join(QStringLiteral(", "))),
                               {idNum, storedDay(day)});
    while (rs.next()) {
        const int shift = rs.value(QStringLiteral("Shift")).toInt();
        if (shift < 0 || shift >= FluidShifts)
            continue;
        // Index i names both the database column and the place in the shift's array.
        for (int i = 0; i < int(measurements().size()); ++i)
            entries[shift][i] = rs.text(measurements().at(i));
    }
    return entries;
}

void saveFluidShift(db::Connection &c, const QString &idNum, const QDate &day, int shift, const FluidColumn &column,
                    const QString &userId)
{
    // Bound in the order of the insert's placeholders: three keys, seven measurements, the user
    // and the workstation, twelve in all. The server fills Transdate itself, between the last two.
    db::Params values{idNum, storedDay(day), shift};
    for (const QString &typed : column)
        values << typed;
    values << userId << db::Dialect::workstationName();
    // Builds the conflict branch, with entries such as "Oral = excluded.Oral", where excluded is
    // the row the insert proposed. The three key columns are left out, as they already agree.
    QStringList updates;
    for (const QString &m : measurements() + QStringList{QStringLiteral("NurseID"), QStringLiteral("Transdate"),
                                                          QStringLiteral("Hostname")})
        updates << QStringLiteral("%1 = excluded.%1").arg(m);

    db::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseFluid WHERE IDNum = ? AND Shift = ? AND DateEntered = ?"),
              {idNum, shift, storedDay(day)});
    // Another workstation's row of the same shift, committed between the delete and the insert, is
    // replaced rather than failing the save.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, %1, NurseID, Transdate, Hostname) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), ?) "
                             "ON CONFLICT (IDNum, DateEntered, Shift) DO UPDATE SET %2")
                  .arg(measurements().join(QStringLiteral(", ")), updates.join(QStringLiteral(", "))),
              values);
    // Until this line the delete is not final, so an error in the insert leaves the old row
    // standing.
    tx.commit();
}

} // namespace nursing_documents
