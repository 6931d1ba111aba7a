/*
 * Reads single-row answers from the database that order rules need about an exam or an admission.
 * Each function runs one statement on the caller's connection and looks at the first row only. A
 * missing row comes back as nothing, apart from a Null or an off flag, except in the catalogue's
 * cash-basis test, where all three mean no.
 */
#include "pick_queries.h"

#include "Connection.h"

namespace orders {

std::optional<QVariant> examAmount(db::Connection &c, const QString &department, const QString &roomClass,
                                   const QString &code)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..Nurse_GetExamAmount"), {department, roomClass, code});
    if (!rs.next())
        return std::nullopt;
    return rs.value(QStringLiteral("Amount"));
}

bool isUnrestrictedForCashBasis(db::Connection &c, const QString &table, const QString &key, const QString &code)
{
    // Placeholders cannot stand for table or column names, so these two go into the text itself,
    // while the code is bound as a value.
    db::ResultSet rs = c.query(QStringLiteral("SELECT Unrestricted FROM %1 WHERE %2 = ?").arg(table, key), {code});
    return rs.next() && !rs.isNull(QStringLiteral("Unrestricted")) && rs.flag(QStringLiteral("Unrestricted"));
}

std::optional<bool> mammographyFlag(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT COALESCE(okeymammo, 0) AS okeymammo FROM PATIENT_DATA..tbPatient2 "
                                              "WHERE IDNum = ?"),
                               {idNum.trimmed()});
    if (!rs.next())
        return std::nullopt;
    return rs.flag(QStringLiteral("okeymammo"));
}

std::optional<OtherDepartmentBasis> otherDepartmentBasis(db::Connection &c, const QString &idNum, const QString &code)
{
    db::ResultSet rs =
        c.call(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"), {idNum.trimmed(), code.trimmed()});
    if (!rs.next())
        return std::nullopt;
    // A Null CashBasis reads as off, the same as a stored zero.
    return OtherDepartmentBasis{!rs.isNull(QStringLiteral("CashBasis")) && rs.flag(QStringLiteral("CashBasis")),
                                rs.text(QStringLiteral("Department")).trimmed()};
}

} // namespace orders
