/*
 * Reads what medicine and supply entry needs about the admission, the mark-up and the item's
 * price, one independent statement per function; an empty optional means no row was found.
 */
#include "stock_entry_queries.h"

#include "Connection.h"
#include "FirstValue.h"

namespace charges {

std::optional<QVariant> admissionTypeId(db::Connection &c, const QString &idNum)
{
    return core::firstValue(c.query(QStringLiteral("SELECT AdmissiontypeID FROM Patient_data..tbPatient2 WHERE idnum = ?"),
                                    {idNum}),
                            QStringLiteral("AdmissiontypeID"));
}

std::optional<QVariant> costPlusMarkUp(db::Connection &c)
{
    // The table is read without a filter, so the ordering alone decides which mark-up applies: the
    // one with the lowest MarkupID.
    return core::firstValue(c.query(QStringLiteral("SELECT Markup FROM Station..tbCoMarkUp ORDER BY MarkupID")),
                            QStringLiteral("Markup"));
}

std::optional<AccountHolder> accountHolder(db::Connection &c, const QString &idNum, bool outpatient)
{
    // A table name cannot be bound as a parameter, so it is chosen from two fixed literals and put
    // into the text; the ID itself stays bound.
    const QString table = outpatient ? QStringLiteral("Patient_data..tboutpatient") : QStringLiteral("Patient_data..tbpatient");
    db::ResultSet rows = c.query(QStringLiteral("SELECT HospNum, AccountNum FROM %1 WHERE Idnum = ?").arg(table), {idNum});
    if (!rows.next())
        return std::nullopt;
    return AccountHolder{rows.text(QStringLiteral("HospNum")), rows.text(QStringLiteral("AccountNum"))};
}

std::optional<double> companyPrice(db::Connection &c, const QString &itemId, const QString &locationId)
{
    db::ResultSet rows = c.call(QStringLiteral("Inventory..sp_Get_CompanyPrice"), {itemId, locationId});
    if (!rows.next())
        return std::nullopt;
    return rows.number(QStringLiteral("CompanyPrice"));
}

} // namespace charges
