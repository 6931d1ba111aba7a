#include "catalogue_queries.h"

#include "Connection.h"
#include "ExamCatalogues.h"
#include "ResultSet.h"

namespace orders {

namespace {

// The catalogue's name comes from the order tab's own table, never from outside.
db::ResultSet wholeCatalogue(db::Connection &c, const ExamCatalogue &catalogue)
{
    return c.query(QStringLiteral("SELECT * FROM ") + catalogue.source);
}

} // namespace

QList<CatalogueRow> examCatalogueRows(db::Connection &c, const ExamCatalogue &catalogue)
{
    db::ResultSet rs = wholeCatalogue(c, catalogue);
    const bool common = rs.hasColumn(QStringLiteral("Common"));
    const bool section = rs.hasColumn(QStringLiteral("sectioncode"));
    QList<CatalogueRow> rows;
    while (rs.next()) {
        CatalogueRow row;
        row.status = rs.text(QStringLiteral("Status"));
        if (common)
            row.common = rs.text(QStringLiteral("Common"));
        row.description = rs.value(QStringLiteral("Description"));
        row.code = rs.text(QStringLiteral("Code"));
        if (section)
            row.section = rs.text(QStringLiteral("sectioncode"));
        rows.append(row);
    }
    return rows;
}

QList<DepartmentRow> otherDepartmentRows(db::Connection &c, const ExamCatalogue &catalogue)
{
    db::ResultSet rs = wholeCatalogue(c, catalogue);
    QList<DepartmentRow> rows;
    while (rs.next())
        rows.append({rs.text(QStringLiteral("ItemName")), rs.text(QStringLiteral("RevenueID"))});
    return rows;
}

} // namespace orders
