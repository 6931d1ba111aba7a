/*
 * Wraps each ward request statement in a function that binds its values and turns the result into
 * a plain type, so callers handle no result sets. Lookups that find no row return nullopt, an
 * empty string or false.
 */
#include "ward_request_queries.h"

#include "Connection.h"
#include "FirstValue.h"
#include "ValueConversion.h"

namespace ward_requests {

void refreshPatientMedicines(db::Connection &c, const QString &idNum)
{
    c.call(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {idNum});
}

std::optional<AlertTags> alertTags(db::Connection &c, const QString &itemId)
{
    // Only the first row is read, and its flags are taken by column name, so the procedure's
    // column order does not matter.
    db::ResultSet rows = c.call(QStringLiteral("INVENTORY..CheckHAlertRefrigerated"), {itemId});
    if (!rows.next())
        return std::nullopt;
    return AlertTags{rows.flag(QStringLiteral("HighAlert")), rows.flag(QStringLiteral("Refrigerated"))};
}

std::optional<AntibioticClass> antibioticClass(db::Connection &c, const QString &itemId)
{
    // The outer join keeps an item that has no class: it returns a class with empty text, while
    // nullopt is left for an item not in the master table.
    db::ResultSet rs = c.query(QStringLiteral("SELECT m.ItemID, m.AntiBioticClassID, a.AntiBioticClass FROM INVENTORY..tbInvMaster m "
                                              "LEFT OUTER JOIN INVENTORY..tbinvantibioticclass a ON a.AntiBioticClassID = m.AntiBioticClassID "
                                              "WHERE m.ItemID = ?"),
                               {itemId});
    if (!rs.next())
        return std::nullopt;
    return AntibioticClass{convert::text(rs.value(QStringLiteral("AntiBioticClassID"))),
                           convert::text(rs.value(QStringLiteral("AntiBioticClass")))};
}

QString appendNurseLogBook(db::Connection &c, const QVariantList &values)
{
    const std::optional<QVariant> number =
        core::firstValue(c.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), values), QStringLiteral("RequestNum"));
    return number ? convert::text(*number) : QString();
}

void appendBypassNote(db::Connection &c, const QVariantList &values)
{
    c.call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"), values);
}

bool requestStands(db::Connection &c, const QString &requestNum)
{
    // The text is bound as an integer: "1205" becomes 1205, and text that is not a number becomes
    // 0. One row is enough for true.
    return c.query(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                   {requestNum.toLongLong()})
        .next();
}

} // namespace ward_requests
