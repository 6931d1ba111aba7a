#include "catalogue_queries.h"

#include "Connection.h"
#include "ExamCatalogues.h"
#include "ResultSet.h"

#include <QStringList>

namespace orders {

namespace {

// The columns of one catalogue in the shape every catalogue of the read shares; the columns a catalogue
// has not are Null. Only the lists that filter on Common have it, only the laboratory has sections.
QString selectOf(const ExamCatalogue &catalogue)
{
    QString columns;
    if (catalogue.listed == ListedRows::Every) {
        columns = QStringLiteral("NULL AS Status, NULL AS Common, NULL AS Description, NULL AS Code, NULL AS sectioncode, "
                                 "ItemName, RevenueID");
    } else {
        const bool common = catalogue.listed == ListedRows::ActiveCommon;
        const bool sections = catalogue.department == u"LB";
        columns = QStringLiteral("Status, %1, Description, Code, %2, NULL AS ItemName, NULL AS RevenueID")
                      .arg(common ? QStringLiteral("Common") : QStringLiteral("NULL AS Common"),
                           sections ? QStringLiteral("sectioncode") : QStringLiteral("NULL AS sectioncode"));
    }
    // The catalogue's name comes from the order tab's own table, never from outside.
    return QStringLiteral("SELECT CAST(? AS INTEGER) AS Catalogue, ") + columns + QStringLiteral(" FROM ") + catalogue.source;
}

} // namespace

QList<CatalogueRows> catalogueRows(db::Connection &c, const QList<const ExamCatalogue *> &catalogues)
{
    QList<CatalogueRows> rows(catalogues.size());
    if (catalogues.isEmpty())
        return rows;
    QStringList selects;
    db::Params params;
    for (qsizetype i = 0; i < catalogues.size(); ++i) {
        selects.append(selectOf(*catalogues.at(i)));
        params.append(int(i));
    }
    db::ResultSet rs = c.query(selects.join(QStringLiteral(" UNION ALL ")), params);
    while (rs.next()) {
        const int i = rs.integer(QStringLiteral("Catalogue"));
        if (i < 0 || i >= rows.size())
            continue;
        if (catalogues.at(i)->listed == ListedRows::Every) {
            rows[i].departments.append({rs.text(QStringLiteral("ItemName")), rs.text(QStringLiteral("RevenueID"))});
            continue;
        }
        CatalogueRow row;
        row.status = rs.text(QStringLiteral("Status"));
        row.common = rs.text(QStringLiteral("Common"));
        row.description = rs.value(QStringLiteral("Description"));
        row.code = rs.text(QStringLiteral("Code"));
        row.section = rs.text(QStringLiteral("sectioncode"));
        rows[i].exams.append(row);
    }
    return rows;
}

} // namespace orders
