/*
 * Reads and changes the section of one other-revenue item; both statements are held to
 * OtherSectionID 'OR', so the same code under another section is neither found nor changed.
 */
#include "procedure_tagging_queries.h"

#include "Connection.h"

namespace charges {

std::optional<QString> orItemSection(db::Connection &c, const QString &code)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT SectionID FROM BUILD_FILE..tbCoOtherRevenue "
                                              "WHERE OtherSectionID = 'OR' AND OtherRevenueID = ?"),
                               {code});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("SectionID"));
}

// Gives 0 when no OR item has the code.
int setORItemSection(db::Connection &c, const QString &code, const QString &section)
{
    return c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET SectionID = ? "
                                    "WHERE OtherSectionID = 'OR' AND OtherRevenueID = ?"),
                     {section, code});
}

} // namespace charges
